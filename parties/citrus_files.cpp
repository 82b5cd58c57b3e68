/*
 * Finds places in the growers' crop keys and rewrites the season's deliveries without the dropped
 * ones. Compaction reads the season file through a DataFile of its own while slot 302 is open on
 * the terminal's work copy, so one slot's buffer and layout serve the writing. The work copy is
 * synced, renamed over the season file, and only then is the delivery counter updated.
 */
#include "parties/citrus_files.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <unistd.h>

#include "archives/counters.h"
#include "archives/layouts.h"
#include "archives/numtext.h"
#include "platform/paths/paths.h"

namespace qira::partydesk {

namespace {

// Writes what the file holds to the disk before it takes another's place.
void sync_file(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    const bool synced = fd >= 0 && ::fsync(fd) == 0;
    // Saved before close, which may change errno.
    const int error = errno;
    if (fd >= 0) ::close(fd);
    if (!synced)
        throw archives::DataFileError("Errore di scrittura su " + path.string() + ": " + std::strerror(error),
                                      path, error, false);
}

}  // namespace

// With 10 slots for each grower, slot 2 of grower 3 is record 2 * 10 + 2 = 22.
long crop_key_record(long grower, long slot, long per_grower) { return (grower - 1) * per_grower + slot; }

// Reads the grower's keys in slot order; a crop record number of 0 marks a free slot.
long first_free_crop_slot(archives::Archive& files, long grower, long per_grower) {
    archives::Kcolt key;
    for (long k = 1; k <= per_grower; ++k) {
        files.get(archives::Kcolt_slot, crop_key_record(grower, k, per_grower));
        archives::L_314(files.buffer(archives::Kcolt_slot), key);
        if (key.crop_record.value == 0) return k;
    }
    return 0;
}

long compact_deliveries(archives::Archive& files, std::string_view terminal) {
    // Every save of a delivery takes this lock, so none runs while the
    // records move; the count is read under it.
    if (!files.is_open(archives::Indagr_slot)) files.O(archives::Indagr_slot);
    const auto held = files.file(archives::Indagr_slot).hold_lock(1);
    const archives::FieldLayout& count_field = archives::field_layout(archives::Indagr_slot, "deliveries");
    files.get(archives::Indagr_slot, 1);
    // A blank or negative count becomes 0: the loop is skipped and the season file stays as it is.
    const long count =
        std::max(0L, archives::whole(archives::nul_to_blank(
                         files.buffer(archives::Indagr_slot).text(count_field.offset, count_field.width))));

    const std::string season_name = archives::file_name(archives::Movagr_slot, files.codes());
    const std::filesystem::path work = paths::resolve(std::string(archives::citrus_work_name) + std::string(terminal));
    // This terminal's own copy left by an interrupted run may hold more
    // records than this one writes: it starts empty.
    std::filesystem::remove(work);

    // Slot 302 must be free before it is opened again on the work copy.
    files.close(archives::Movagr_slot);
    const archives::DataFile season(paths::resolve(season_name), archives::Movagr_length);
    files.O_302_X(terminal);
    long kept = 0;
    archives::Movagr delivery;
    for (long k = 1; k <= count; ++k) {
        const archives::Record record = season.get(k);
        archives::L_302(record, delivery);
        if (delivery.delivery_type.value <= 0) continue;
        // The record is copied whole as read; the decoded delivery serves only the type test.
        files.buffer(archives::Movagr_slot) = record;
        files.put(archives::Movagr_slot, ++kept);
    }
    files.close(archives::Movagr_slot);
    if (kept == 0) {
        std::filesystem::remove(work);
        return 0;
    }

    // Synced before the rename: otherwise a crash could leave the season's name on data that never
    // reached the disk.
    sync_file(work);
    archives::rename_into_place(work, season.path());

    // Read again so that the put changes only the count and keeps the record's other fields.
    files.get(archives::Indagr_slot, 1);
    files.buffer(archives::Indagr_slot).set_text(count_field.offset, count_field.width, std::to_string(kept));
    files.put(archives::Indagr_slot, 1);
    return kept;
}

}  // namespace qira::partydesk
