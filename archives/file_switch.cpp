/*
 * Puts a group of rewritten files in place of the old ones so that an interruption leaves a
 * journal from which the switch can be undone or finished. A FileSwitch writes the journal at
 * stage P, the caller fills the work files, and switch_in moves the journal to stage S before it
 * renames them one by one. At the next start settle_switch reads what was left: stage S is carried
 * to its end, any other stage has its work files deleted. settled_message words the result.
 */
#include "archives/file_switch.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include "platform/paths/work_file.h"

namespace qira::archives {

namespace fs = std::filesystem;

namespace {

// Journal: a first line "P" (work files being written) or "S" (all whole,
// switching), then one line "<target>\t<work>" a file.
constexpr char kPreparing = 'P', kSwitching = 'S';

void write_journal(const fs::path& journal, char stage, const std::vector<SwitchedFile>& files) {
    std::string text(1, stage);
    text += '\n';
    for (const SwitchedFile& f : files) text += f.target + '\t' + f.work + '\n';
    std::string error;
    if (!paths::replace_file(journal, journal.string() + ".nuovo", text, 0600, error))
        throw std::runtime_error(error);
}

// Names read back from the journal are joined to the folder, then renamed or deleted, so one that
// could lead out of it is dropped.
bool plain(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\\t\n") == std::string::npos;
}

// lstat does not follow a symbolic link, so a link under a work name counts as not regular.
bool regular_file(const fs::path& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

void remove_journal(const fs::path& journal) {
    ::unlink((journal.string() + ".nuovo").c_str());
    if (::unlink(journal.c_str()) == 0) paths::sync_folder(journal);
}

}  // namespace

FileSwitch::FileSwitch(fs::path folder, fs::path journal, std::vector<SwitchedFile> files)
    : folder_(std::move(folder)), journal_(std::move(journal)), files_(std::move(files)) {
    write_journal(journal_, kPreparing, files_);
}

// Undoes a switch that never reached stage S; the targets are still untouched then.
FileSwitch::~FileSwitch() {
    if (done_) return;
    for (const SwitchedFile& f : files_) ::unlink((folder_ / f.work).c_str());
    remove_journal(journal_);
}

void FileSwitch::switch_in(const std::function<void()>& step) {
    const auto stepped = [&] {
        if (step) step();
    };
    write_journal(journal_, kSwitching, files_);
    // Set only after the stage S journal is written: if that write throws, the destructor still
    // undoes. A rename failing later leaves the journal for settle_switch.
    done_ = true;  // from here the switch is only ever completed
    stepped();
    for (const SwitchedFile& f : files_) {
        if (::rename((folder_ / f.work).c_str(), (folder_ / f.target).c_str()) != 0)
            throw std::runtime_error("Impossibile sostituire " + f.target + ": " + std::strerror(errno));
        stepped();
    }
    // The renames are synced before the journal goes, since it is the only record of them.
    paths::sync_folder(folder_ / "x");
    remove_journal(journal_);
    stepped();
}

Settled settle_switch(const fs::path& folder, const fs::path& journal) {
    Settled s;
    std::ifstream in(journal);
    std::string stage;
    if (!in || !std::getline(in, stage)) {
        // A journal never written whole was never followed by any change.
        if (in.is_open() || fs::exists(journal.string() + ".nuovo")) {
            remove_journal(journal);
        }
        return s;
    }
    s.found = true;
    std::vector<SwitchedFile> files;
    for (std::string line; std::getline(in, line);) {
        const size_t tab = line.find('\t');
        if (tab == std::string::npos) continue;
        SwitchedFile f{line.substr(0, tab), line.substr(tab + 1)};
        if (plain(f.target) && plain(f.work)) files.push_back(std::move(f));
    }
    in.close();
    s.completed = stage.size() == 1 && stage[0] == kSwitching;
    for (const SwitchedFile& f : files) {
        // Counts every file listed, even one renamed before the interruption: with two listed and
        // the first already switched, its work file is missing, only the second is renamed, and
        // the message says 2.
        s.files.push_back(f.target);
        const fs::path work = folder / f.work;
        if (!s.completed) {
            ::unlink(work.c_str());
        } else if (regular_file(work) && ::rename(work.c_str(), (folder / f.target).c_str()) != 0) {
            s.error = "Impossibile sostituire " + f.target + ": " + std::strerror(errno);
            return s;  // the journal stays for the next start
        }
    }
    paths::sync_folder(folder / "x");
    remove_journal(journal);
    return s;
}

std::string settled_message(const Settled& settled, const std::string& what) {
    if (!settled.error.empty())
        return what + " interrotto: non completato (" + settled.error + "), sara' ripreso al prossimo avvio.";
    if (settled.completed)
        return what + " interrotto: completato ora, " + std::to_string(settled.files.size()) + " file sostituiti.";
    return what + " interrotto: annullato, i file sono come prima.";
}

}  // namespace qira::archives
