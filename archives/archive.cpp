#include "archives/archive.h"

#include <stdexcept>

#include "archives/delivered_tables.h"
#include "platform/paths/paths.h"
#include "platform/paths/suite_files.h"

namespace qira::archives {

bool delivered_with_suite(int slot) { return slot == 50 || slot == 52; }

std::filesystem::path delivered_table(int slot, const Codes& codes) {
    return paths::delivered_file(file_name(slot, codes));
}

Archive::Archive(Codes codes) : codes_(std::move(codes)) {
    slots_.resize(static_cast<size_t>(catalogue().back().slot) + 1);
}

Archive::Slot& Archive::slot(int n) {
    const CatalogueEntry& entry = catalogue_entry(n);  // refuses numbers not catalogued
    auto& s = slots_[static_cast<size_t>(n)];
    if (!s) {
        s = std::make_unique<Slot>();
        s->buffer = Record(entry.length);
    }
    return *s;
}

const Archive::Slot* Archive::find(int n) const {
    catalogue_entry(n);
    return slots_[static_cast<size_t>(n)].get();
}

void Archive::set_stem(int n, std::string stem) { slot(n).stem = std::move(stem); }

void Archive::set_party_type(int party_type) {
    const PartyStems& stems = party_stems(party_type);
    set_stem(2, std::string(stems.party));
    set_stem(22, std::string(stems.additional));
    set_stem(33, std::string(stems.notes));
    set_stem(34, std::string(stems.advances));
}

void Archive::O(int n) {
    if (n == 91 && is_open(91)) return;
    open_named(n, file_name(n, codes_, slot(n).stem));
}

void Archive::O_71_X() { open_named(71, std::string(pomace_work_name)); }
void Archive::O_302_X(std::string_view terminal) {
    open_named(302, std::string(citrus_work_name) + std::string(terminal));
}

void Archive::open_named(int n, const std::string& name) {
    Slot& s = slot(n);
    s.file.close();
    s.name.clear();
    // The name as mapped is nearly always the file itself: opened as it
    // stands, it needs no look at the folder first. Otherwise the name is
    // resolved (a file that differs only in case) and created when missing.
    const size_t length = catalogue_entry(n).length;
    // A delivered table is read from the firm's own copy or the suite's;
    // the suite's is never written.
    if (delivered_with_suite(n)) {
        const std::filesystem::path table = paths::delivered_file(name);
        if (s.file.open_existing(table, length)) {
            s.name = name;
            return;
        }
    }
    if (!s.file.open_existing(paths::map_windows_path(name), length)) s.file.open(paths::resolve(name), length);
    s.name = name;
}

void Archive::close(int n) {
    Slot& s = slot(n);
    s.file.close();
    s.name.clear();
}

bool Archive::reopen_if_replaced(int n) {
    Slot& s = slot(n);
    if (!s.file.replaced()) return false;
    const std::string name = s.name;
    open_named(n, name);
    return true;
}

void Archive::close_all() {
    for (auto& s : slots_)
        if (s) {
            s->file.close();
            s->name.clear();
        }
}

bool Archive::is_open(int n) const {
    const Slot* s = find(n);
    return s && s->file.is_open();
}

Record& Archive::buffer(int n) { return slot(n).buffer; }

void Archive::get(int n, long k) {
    Slot& s = slot(n);
    s.file.get(k, s.buffer);
}

void Archive::put(int n, long k) {
    Slot& s = slot(n);
    s.file.put(k, s.buffer);
}

DataFile& Archive::file(int n) { return slot(n).file; }

const std::string& Archive::name(int n) const {
    static const std::string closed;
    const Slot* s = find(n);
    return s ? s->name : closed;
}

}  // namespace qira::archives
