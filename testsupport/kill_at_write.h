// Kill tests of a save that must be whole or absent: the save runs in a
// child process that dies (SIGKILL) just before its n-th data-file write,
// for n = 1, 2, ... until a run ends by itself; after each, the test starts
// the program again and compares the folder with the one before the save and
// the one after it.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <string>

#include "archives/datafile.h"
#include "testsupport/work_folder.h"

namespace qira::testsupport {

// The process stops dead at its n-th data-file write, before making it.
class KillAtWrite : public archives::WriteObserver {
public:
    explicit KillAtWrite(long n) : left_(n) {}
    void before_write(const archives::DataFile&, off_t, std::string_view, std::string_view) override {
        if (--left_ == 0) ::kill(::getpid(), SIGKILL);
    }

private:
    long left_;
};

// Runs `work` in a child process killed before its n-th data-file write
// (0: never); true when it was killed, false when it ended by itself.
// Anything else (a crash, a failed run) fails the test.
inline bool killed_at_write(long n, const std::function<void()>& work) {
    const pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("fork");
    if (pid == 0) {
        KillAtWrite killer(n);
        if (n > 0) archives::set_write_observer(&killer);
        // A throw ends the child as a failed run rather than unwinding into
        // the rest of the parent's test.
        try {
            work();
        } catch (...) {
            ::_exit(1);
        }
        ::_exit(0);
    }
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid) throw std::runtime_error("waitpid");
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return true;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("the run failed");
    return false;
}

// The folder's plain files by name; an empty file counts as absent (a data
// file is created empty when first opened).
inline std::map<std::string, std::string> data_files(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files = folder_files(folder);
    std::erase_if(files, [](const auto& file) { return file.second.empty(); });
    return files;
}

// The names of the files that `a` and `b` hold differently.
inline std::set<std::string> differing_files(const std::map<std::string, std::string>& a,
                                             const std::map<std::string, std::string>& b) {
    std::set<std::string> names;
    for (const auto& [name, bytes] : a)
        if (!b.count(name) || b.at(name) != bytes) names.insert(name);
    for (const auto& [name, bytes] : b)
        if (!a.count(name)) names.insert(name);
    return names;
}

// The names one after another, each followed by a blank, for a message.
inline std::string names(const std::set<std::string>& files) {
    std::string out;
    for (const std::string& name : files) out += name + " ";
    return out;
}

// The folder made to hold exactly `files` again, for the next run.
inline void restore_folder(const std::filesystem::path& folder, const std::map<std::string, std::string>& files) {
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file()) std::filesystem::remove(entry.path());
    for (const auto& [name, bytes] : files) write_file(folder / name, bytes);
}

// What a kill test compares with, from one whole run of the save.
struct SaveStates {
    std::map<std::string, std::string> start;   // the folder as a start leaves it
    std::map<std::string, std::string> before;  // its data files before the save
    std::map<std::string, std::string> after;   // and after the whole save
};

// `save` run whole in `work`, which holds what a start writes, with the
// folder kept before and after it; a save that fails or is killed throws.
inline SaveStates whole_save(const std::filesystem::path& work, const std::function<void()>& save) {
    SaveStates states{folder_files(work), data_files(work), {}};
    if (killed_at_write(0, save)) throw std::runtime_error("the whole save was killed");
    states.after = data_files(work);
    return states;
}

// The save killed before each of its writes in turn, from the first until a
// run ends by itself. Before each run the folder is made to hold `start`
// again (the folder as a start leaves it); after it, `next_start` starts the
// program again and says whether it told the user a save was cut short,
// which it must exactly when the kill left the undo journal SALVA.JNL (the
// terminal without a suffix). The data files must then be those `before` the
// save or those `after` a whole one. Returns how many runs left the journal.
inline long kill_at_each_write(const std::filesystem::path& work, const std::map<std::string, std::string>& start,
                               const std::map<std::string, std::string>& before,
                               const std::map<std::string, std::string>& after, const std::function<void()>& save,
                               const std::function<bool()>& next_start) {
    long taken_back = 0;
    for (long n = 1;; ++n) {
        restore_folder(work, start);
        const bool killed = killed_at_write(n, save);
        const bool cut_short = std::filesystem::exists(work / "SALVA.JNL");
        EXPECT_EQ(next_start(), cut_short) << "write " << n;
        const auto now = data_files(work);
        EXPECT_TRUE(now == before || now == after)
            << "killed before write " << n << ": " << names(differing_files(now, before)) << "differ from before, "
            << names(differing_files(now, after)) << "from after";
        taken_back += cut_short;
        if (!killed) break;
        if (n >= 100) {
            ADD_FAILURE() << "the save never ended";
            break;
        }
    }
    return taken_back;
}

}  // namespace qira::testsupport
