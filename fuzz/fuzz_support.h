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

#include <unistd.h>

namespace qira::fuzz {

inline std::string_view as_text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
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
