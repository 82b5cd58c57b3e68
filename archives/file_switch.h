// Several files of the working folder replaced together (a restore, an
// update): each new file is first written whole under its work name beside
// its target, a journal naming every pair is kept meanwhile, and only then
// are the work files renamed onto their targets. A switch cut short
// anywhere is settled at the next start: while the work files were still
// being written they are removed and the folder stays as it was; once they
// were all whole the renames are completed. One journal per terminal.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace qira::archives {

struct SwitchedFile {
    std::string target;  // plain names in the folder
    std::string work;
};

class FileSwitch {
public:
    // The journal written (the work files about to be made); throws
    // std::runtime_error when it cannot be.
    FileSwitch(std::filesystem::path folder, std::filesystem::path journal, std::vector<SwitchedFile> files);
    ~FileSwitch();  // a switch never made: the work files and the journal go
    FileSwitch(const FileSwitch&) = delete;
    FileSwitch& operator=(const FileSwitch&) = delete;

    // Every work file is whole and synced: the journal says so, the renames
    // are made, the journal goes. `step` is called after each change of the
    // folder. Throws std::runtime_error when a rename fails; the journal then
    // stays, and the next start completes the switch.
    void switch_in(const std::function<void()>& step = {});

private:
    std::filesystem::path folder_, journal_;
    std::vector<SwitchedFile> files_;
    bool done_ = false;
};

struct Settled {
    bool found = false;      // a switch had been cut short
    bool completed = false;  // its new files put in place; otherwise the folder left as before
    std::vector<std::string> files;  // its targets
    std::string error;       // a rename that failed again
};

// What a journal left behind says, carried out (see above); without a
// journal nothing happens.
Settled settle_switch(const std::filesystem::path& folder, const std::filesystem::path& journal);

// The message the next start shows for a settled switch, in Italian.
std::string settled_message(const Settled& settled, const std::string& what);

}  // namespace qira::archives
