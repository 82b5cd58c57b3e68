// What the fuzz targets share: the input as text, a scratch folder for the
// readers that work on files, and a check that stops the run on a fault
// the sanitizers cannot see (a wrong result rather than a bad access).
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

namespace qira::fuzz {

inline std::string_view as_text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// The input cut at each "||" into `count` pieces (the last ones empty when
// there are fewer cuts), for a reader of several files.
inline std::vector<std::string_view> pieces(std::string_view input, size_t count) {
    std::vector<std::string_view> out;
    while (out.size() + 1 < count) {
        const size_t at = input.find("||");
        if (at == std::string_view::npos) break;
        out.push_back(input.substr(0, at));
        input.remove_prefix(at + 2);
    }
    out.push_back(input);
    out.resize(count);
    return out;
}

// A file of the scratch folder holding exactly `bytes`.
inline void write_bytes(const std::filesystem::path& path, std::string_view bytes) {
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
}

// A folder of this process's own, made the working folder on first use
// and removed at exit (so the fuzzer is given absolute paths, as
// scripts/fuzz does).
inline const std::filesystem::path& scratch_folder() {
    static const std::filesystem::path folder = [] {
        std::string name = (std::filesystem::temp_directory_path() / "qira-fuzz-XXXXXX").string();
        if (!::mkdtemp(name.data()) || ::chdir(name.c_str()) != 0) {
            std::perror("scratch folder");
            std::abort();
        }
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(scratch_folder(), ec);
        });
        return std::filesystem::path(name);
    }();
    return folder;
}

// Stops the run when a property of the result does not hold.
inline void require(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "property broken: %s\n", what);
        std::abort();
    }
}

}  // namespace qira::fuzz
