// A fresh working folder for one test: the test runs inside it and the
// folder goes away afterwards.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace qira::framework::testing_support {

// The working directory belongs to the whole process, so two of these must not overlap in
// different threads, and nested ones have to end in reverse order.
class WorkFolder {
public:
    WorkFolder() : old_(std::filesystem::current_path()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "qira-fw-XXXXXX").string();
        // mkdtemp fills in the X's inside the buffer itself, so the pattern must be a writable
        // string.
        dir_ = mkdtemp(pattern.data());
        std::filesystem::current_path(dir_);
    }
    ~WorkFolder() {
        // Step out of the folder before deleting it.
        std::filesystem::current_path(old_);
        std::error_code ignored;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::filesystem::remove_all(dir_, ignored);
    }
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

    const std::filesystem::path& path() const { return dir_; }

    static void write(const std::filesystem::path& name, std::string_view bytes) {
        // The temporary stream closes at the end of the statement, so a following read sees the
        // bytes.
        std::ofstream(name, std::ios::binary) << bytes;
    }
    static std::string read(const std::filesystem::path& name) {
        std::ifstream in(name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    std::filesystem::path old_;
    std::filesystem::path dir_;
};

}  // namespace qira::framework::testing_support
