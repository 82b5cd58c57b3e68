// A program's working folder filled by a test with records written through
// the record layouts: the company builder of company.h on the folder's own
// archive.
#pragma once

#include <filesystem>
#include <string>

#include "archives/archive.h"
#include "archives/layouts.h"
#include "testsupport/company.h"
#include "testsupport/work_folder.h"

namespace qira::testsupport {

// The folder and its archive, made before the builder that writes into it.
struct FolderAndArchive {
    explicit FolderAndArchive(const std::string& name) : folder_(name) {}
    WorkAndRoot folder_;
    archives::Archive archive_;
};

// A fresh working folder with its install root (QIRA_ROOT points into it)
// entered until the object goes, and an archive on company 001 of `year`
// that the builder writes the test's records into; its files are closed
// before the folder goes.
class RecordFolder : protected FolderAndArchive, public Company {
public:
    RecordFolder(const std::string& name, const std::string& year) : FolderAndArchive(name), Company(archive_) {
        archives::Codes codes;
        codes.year = year;
        codes.company = "001";
        codes.archive = "001";
        archive_.codes() = codes;
    }
    ~RecordFolder() { archive_.close_all(); }
    RecordFolder(const RecordFolder&) = delete;
    RecordFolder& operator=(const RecordFolder&) = delete;

    std::filesystem::path work() const { return folder_.work(); }
    std::filesystem::path root() const { return folder_.root(); }
    // The bytes of file `name` in the working folder.
    std::string file(const std::string& name) const { return read_file(work() / name); }
    using Company::archive;

    // TTY.DAT of a colour terminal of company 001.
    void write_terminal_001() { terminal(); }
};

}  // namespace qira::testsupport
