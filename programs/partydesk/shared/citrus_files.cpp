/*
 * Opens, reads and writes a company's fixed-length citrus archives by slot number, and packs the
 * deliveries file. A table gives the slots their name stem and record length; the file name is
 * built from it and open_named ties that file to the slot's buffer. get and put move one record
 * between file and buffer, which callers decode and fill with the L_ and W_ functions. Opening
 * comes first, since a slot used without it has a buffer but no file.
 */
#include "programs/partydesk/shared/citrus_files.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include <fcntl.h>
#include <unistd.h>

#include "archives/numtext.h"
#include "platform/paths/paths.h"
#include "programs/partydesk/shared/citrus_layouts.h"

namespace qira::partydesk {

namespace {

struct CitrusEntry {
    int slot;
    std::string_view stem;  // empty: the caller's declaration stem
    bool per_season;        // the year code follows the stem
    size_t length;
};

constexpr std::array<CitrusEntry, 8> citrus_entries{{
    {counters_slot, "INDAGR", true, Indagr_length},
    {deliveries_slot, "MOVAGR", true, Movagr_length},
    {declaration_slot, "", false, Desline_length},
    {crate_types_slot, "CESTEL", false, Cestel_length},
    {centres_slot, "CERACC", false, Ceracc_length},
    {crops_slot, "COLTUR", true, Coltur_length},
    {commitments_slot, "IMPEGN", true, Impegn_length},
    {crop_keys_slot, "K-COLT", true, Kcolt_length},
}};

// Searched by slot number, not by index, because the numbers have gaps. The returned reference
// stays valid, as the table is static.
const CitrusEntry& entry(int slot) {
    for (const CitrusEntry& e : citrus_entries)
        if (e.slot == slot) return e;
    throw std::out_of_range("Archivio " + std::to_string(slot) + " inesistente");
}

// Writes what the file holds to the disk before it takes another's place.
void sync_file(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    const bool synced = fd >= 0 && ::fsync(fd) == 0;
    // Kept before the close, which may overwrite errno; it belongs to the open or to the fsync,
    // whichever failed.
    const int error = errno;
    if (fd >= 0) ::close(fd);
    if (!synced)
        throw archives::DataFileError("Errore di scrittura su " + path.string() + ": " + std::strerror(error),
                                      path, error, false);
}

}  // namespace

std::string citrus_file_name(int slot, const archives::Codes& codes, std::string_view stem) {
    const CitrusEntry& e = entry(slot);
    // The caller's stem counts only for the entry without one of its own; for other slots it is
    // ignored.
    const std::string_view base = e.stem.empty() ? stem : e.stem;
    if (base.empty()) throw std::logic_error("Archivio " + std::to_string(slot) + " aperto senza il nome scelto");
    std::string name(base);
    // With year code "24" and company code "01", slot 302 gives "MOVAGR24.01" and slot 310
    // "CESTEL.01".
    if (e.per_season) name += codes.year;
    name += ".";
    name += codes.company;
    return name;
}

size_t citrus_record_length(int slot) { return entry(slot).length; }

CitrusFiles::Slot& CitrusFiles::slot(int n) {
    // Looked up before the insertion, so an unknown slot throws without leaving an entry in the
    // map.
    const size_t length = citrus_record_length(n);  // refuses slots that do not exist
    auto [it, added] = slots_.try_emplace(n);
    if (added) it->second.buffer = archives::Record(length);
    return it->second;
}

void CitrusFiles::open_named(int n, std::string name) {
    Slot& s = slot(n);
    s.file.close();
    // The name is cleared before the open and set only after it succeeds, so a throwing open does
    // not leave the old name behind.
    s.name.clear();
    s.file.open(paths::resolve(name), citrus_record_length(n));
    s.name = std::move(name);
}

// No stem is passed, so O(303) throws std::logic_error; that slot is opened with O_303.
void CitrusFiles::O(int n) { open_named(n, citrus_file_name(n, codes_)); }
void CitrusFiles::O_303(std::string_view stem) {
    open_named(declaration_slot, citrus_file_name(declaration_slot, codes_, stem));
}
void CitrusFiles::O_302_X() { open_named(deliveries_slot, std::string(deliveries_work_name)); }

void CitrusFiles::close(int n) {
    Slot& s = slot(n);
    s.file.close();
    s.name.clear();
}

bool CitrusFiles::is_open(int n) const {
    // Looks without slot(), which would create an entry; a slot never used, or one that does not
    // exist, is simply not open.
    const auto it = slots_.find(n);
    return it != slots_.end() && it->second.file.is_open();
}

archives::Record& CitrusFiles::buffer(int n) { return slot(n).buffer; }
void CitrusFiles::get(int n, long k) {
    Slot& s = slot(n);
    s.file.get(k, s.buffer);
}
void CitrusFiles::put(int n, long k) {
    Slot& s = slot(n);
    s.file.put(k, s.buffer);
}
archives::DataFile& CitrusFiles::file(int n) { return slot(n).file; }

const std::string& CitrusFiles::name(int n) const {
    static const std::string closed;
    const auto it = slots_.find(n);
    return it == slots_.end() ? closed : it->second.name;
}

// With 10 slots per grower, slot 2 of grower 3 is record 2 * 10 + 2 = 22. Growers' ranges do not
// overlap as long as `slot` stays within 1 to `per_grower`.
long crop_key_record(long grower, long slot, long per_grower) { return (grower - 1) * per_grower + slot; }

long first_free_crop_slot(CitrusFiles& files, long grower, long per_grower) {
    Kcolt key;
    for (long k = 1; k <= per_grower; ++k) {
        files.get(crop_keys_slot, crop_key_record(grower, k, per_grower));
        L_314(files.buffer(crop_keys_slot), key);
        // The free slot's record is still in the buffer of slot 314 on return.
        if (key.crop_record.value == 0) return k;
    }
    return 0;
}

long compact_deliveries(CitrusFiles& files) {
    const std::string season_name = citrus_file_name(deliveries_slot, files.codes());
    const std::filesystem::path work = paths::resolve(deliveries_work_name);
    // A work copy left by an interrupted run may hold more records than
    // this one writes: it starts empty.
    std::filesystem::remove(work);

    // The season file is read through its own DataFile, which frees slot 302 to write the work
    // copy at the same time.
    files.close(deliveries_slot);
    const archives::DataFile season(paths::resolve(season_name), Movagr_length);
    files.O_302_X();
    long kept = 0;
    Movagr delivery;
    for (long k = 1, last = season.count(); k <= last; ++k) {
        const archives::Record record = season.get(k);
        L_302(record, delivery);
        // With types 1, 0 and 2 in records 1 to 3, record 2 is dropped and record 3 becomes record
        // 2.
        if (delivery.delivery_type.value <= 0) continue;
        // The record is copied whole; decoding serves only the type test, so bytes outside the
        // fields survive.
        files.buffer(deliveries_slot) = record;
        files.put(deliveries_slot, ++kept);
    }
    files.close(deliveries_slot);
    if (kept == 0) {
        std::filesystem::remove(work);
        return 0;
    }

    // The order matters: the work copy is closed, then synced, and only then renamed, so the
    // season's name never points to data still waiting to be written.
    sync_file(work);
    archives::rename_into_place(work, season.path());

    if (!files.is_open(counters_slot)) files.O(counters_slot);
    files.file(counters_slot).locked_update(1, [&](archives::Record& r) {
        Indagr counters;
        L_301(r, counters);
        // The text is what W_301 writes; setting only the value would leave the old count in the
        // file.
        counters.deliveries.text = archives::number_text(static_cast<float>(kept));
        W_301(counters, r);
    });
    files.get(counters_slot, 1);
    return kept;
}

}  // namespace qira::partydesk
