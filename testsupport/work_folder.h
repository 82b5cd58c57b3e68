// Scratch folders for tests. A TempFolder is made fresh under the system's
// temporary folder and removed with everything in it when it goes out of
// scope; a WorkFolder is also entered, and the former working folder is
// restored on leaving.
#pragma once

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace qira::testsupport {

// The whole file as bytes; empty when it cannot be read.
inline std::string read_file(const std::filesystem::path& name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Writes the bytes as the whole file, replacing it.
inline void write_file(const std::filesystem::path& name, std::string_view bytes) {
    std::ofstream(name, std::ios::binary) << bytes;
}

// The file's lines, without their line ends; none when it cannot be read.
inline std::vector<std::string> read_lines(const std::filesystem::path& name) {
    std::ifstream in(name);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// Every plain file directly in the folder, by name, with its bytes: taken
// before and after a run, they show what the run wrote.
inline std::map<std::string, std::string> folder_files(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file()) files[entry.path().filename().string()] = read_file(entry.path());
    return files;
}

// Polls until `done` holds, for up to ten seconds; false when it never does.
inline bool eventually(const std::function<bool()>& done) {
    for (int i = 0; i < 200; ++i) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

// Waits up to five seconds for a file that a program started beside the
// test writes, then a moment more so that it has finished writing it.
// Whether the file is there.
inline bool wait_for_file(const std::filesystem::path& name) {
    for (int i = 0; i < 500 && !std::filesystem::exists(name); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return std::filesystem::exists(name);
}

class TempFolder {
public:
    // The folder is named <prefix>-XXXXXX, so that one left behind by a
    // crashed test says whose it was.
    explicit TempFolder(std::string_view prefix = "qira-test") {
        std::string pattern = (std::filesystem::temp_directory_path() / prefix).string() + "-XXXXXX";
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a folder like " + pattern);
        path_ = pattern;
    }
    ~TempFolder() {
        // A test may have taken away the folder's own permissions to see
        // a refusal; without them nothing in it could be removed.
        std::error_code ignored;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

    static std::string read(const std::filesystem::path& name) { return read_file(name); }
    static void write(const std::filesystem::path& name, std::string_view bytes) { write_file(name, bytes); }

private:
    std::filesystem::path path_;
};

class WorkFolder : public TempFolder {
public:
    explicit WorkFolder(std::string_view prefix = "qira-test")
        : TempFolder(prefix), previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(path());
    }
    ~WorkFolder() {
        std::error_code ignored;
        std::filesystem::current_path(previous_, ignored);
    }

private:
    std::filesystem::path previous_;
};

// Sets (or, given nullptr, removes) an environment variable for the scope
// and puts the former value back afterwards.
class EnvVar {
public:
    EnvVar(const char* name, const char* value) : name_(name) {
        if (const char* old = getenv(name)) {
            old_ = old;
            had_ = true;
        }
        if (value) setenv(name, value, 1); else unsetenv(name);
    }
    ~EnvVar() {
        if (had_) setenv(name_.c_str(), old_.c_str(), 1); else unsetenv(name_.c_str());
    }
    EnvVar(const EnvVar&) = delete;
    EnvVar& operator=(const EnvVar&) = delete;

private:
    std::string name_;
    std::string old_;
    bool had_ = false;
};

// The folders a program finds on a machine: its working folder work/, which
// is entered, and beside it the install root root/ (with the company folder
// root/C/<company>) that QIRA_ROOT names for the scope.
class WorkAndRoot : public TempFolder {
public:
    explicit WorkAndRoot(std::string_view prefix = "qira-test", std::string_view company = "QIRA")
        : TempFolder(prefix), previous_(std::filesystem::current_path()) {
        std::filesystem::create_directories(work());
        std::filesystem::create_directories(root() / "C" / company);
        root_env_.emplace("QIRA_ROOT", root().c_str());
        std::filesystem::current_path(work());
    }
    ~WorkAndRoot() {
        std::error_code ignored;
        std::filesystem::current_path(previous_, ignored);
    }

    std::filesystem::path work() const { return path() / "work"; }
    std::filesystem::path root() const { return path() / "root"; }

private:
    std::filesystem::path previous_;
    std::optional<EnvVar> root_env_;
};

}  // namespace qira::testsupport
