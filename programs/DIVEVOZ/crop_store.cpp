/*
 * Writes a crop and its commitments at one shared record number, over the old record or at a new
 * one. For a new crop it goes through the member's crop numbers and, holding the lock of a free
 * key slot, takes a record from the counter, writes both records and sets the key last, so the key
 * is filled in only after the data it leads to.
 */
#include "programs/DIVEVOZ/crop_store.h"

#include <string>

#include "archives/counters.h"
#include "archives/numtext.h"
#include "parties/citrus_files.h"

namespace qira::divevoz {

namespace {

void write_crop(archives::Archive& archive, long record, const archives::Coltur& crop,
                const archives::Impegn& commitments) {
    archive.get(archives::Coltur_slot, record);
    archives::W_312(crop, archive.buffer(archives::Coltur_slot));
    archive.put(archives::Coltur_slot, record);
    // The bytes after the quantities are carried from the record on disk.
    archive.get(archives::Impegn_slot, record);
    archives::W_313(commitments, archive.buffer(archives::Impegn_slot));
    archive.put(archives::Impegn_slot, record);
}

}  // namespace

SavedCrop save_crop(archives::Archive& archive, long member, long per_member, long crop_number, long record,
                    archives::Coltur crop, const archives::Impegn& commitments) {
    // The crop is a copy, so the caller's own is left unchanged.
    crop.grower = {std::to_string(member), static_cast<float>(member)};
    if (record > 0) {
        write_crop(archive, record, crop, commitments);
        return {record, crop_number};
    }
    for (long step = 0; step < per_member; ++step) {
        // Starts at the wanted number and wraps round once: with five per member and crop 4 the
        // order is 4, 5, 1, 2, 3.
        const long n = (crop_number - 1 + step) % per_member + 1;
        const long key = partydesk::crop_key_record(member, n, per_member);
        SavedCrop saved;
        archive.while_locked(archives::Kcolt_slot, key, [&] {
            archive.get(archives::Kcolt_slot, key);
            archives::Kcolt slot;
            archives::L_314(archive.buffer(archives::Kcolt_slot), slot);
            // Leaves only the locked step; saved.record stays 0 and the loop tries the next
            // number.
            if (slot.crop_record.value != 0) return;
            long taken = 0;
            try {
                taken = archives::take_next(archive, archives::Indagr_slot, 1, "crops");
            } catch (const std::runtime_error& full) {
                throw CropRefused(full.what());
            }
            write_crop(archive, taken, crop, commitments);
            slot.crop_record = {std::to_string(taken), static_cast<float>(taken)};
            archive.get(archives::Kcolt_slot, key);
            archives::W_314(slot, archive.buffer(archives::Kcolt_slot));
            archive.put(archives::Kcolt_slot, key);
            saved = {taken, n};
        });
        if (saved.record > 0) return saved;
    }
    throw CropRefused("Nessun numero di coltura libero per il socio " + std::to_string(member));
}

}  // namespace qira::divevoz
