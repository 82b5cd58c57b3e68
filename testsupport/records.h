// A program's working folder filled by a test with records written through
// the record layouts.
#pragma once

#include <filesystem>
#include <string>

#include "archives/archive.h"
#include "archives/layouts.h"
#include "testsupport/work_folder.h"

namespace qira::testsupport {

// A fresh working folder with its install root (QIRA_ROOT points into it)
// entered until the object goes, and an archive on company 001 that writes
// the fixture's records; its files are closed before the folder goes.
class RecordFolder {
public:
    RecordFolder(const std::string& name, const std::string& year) : folder_(name) {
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
    archives::Archive& archive() { return archive_; }

    // Record k of the slot (opened when it is not) read, packed with
    // `fields` by the layout's writer and written back.
    template <typename Fields>
    void put(int slot, long k, const Fields& fields, void (*writer)(const Fields&, archives::Record&)) {
        if (!archive_.is_open(slot)) archive_.O(slot);
        archive_.get(slot, k);
        writer(fields, archive_.buffer(slot));
        archive_.put(slot, k);
    }

    // TTY.DAT of a colour terminal of company 001.
    void write_terminal_001() {
        archive_.O(archives::Tty_slot);
        for (long k = 1; k <= 37; ++k) {
            archives::Tty c;
            c.tty_char.assign(1, k == 1 ? 'C' : k == 10 || k == 11 ? '0' : k == 12 ? '1' : ' ');
            put(10, k, c, archives::W_10);
        }
    }

protected:
    WorkAndRoot folder_;
    archives::Archive archive_;
};

}  // namespace qira::testsupport
