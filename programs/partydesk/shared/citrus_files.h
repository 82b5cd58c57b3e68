// The citrus season files (slots 301 to 314) of a company: their names,
// their open routines O_n with one record buffer each, the crop keys of the
// growers and the compaction of the deliveries.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "archives/catalogue.h"
#include "archives/datafile.h"
#include "archives/record.h"

namespace qira::partydesk {

inline constexpr int counters_slot = 301;
inline constexpr int deliveries_slot = 302;
inline constexpr int declaration_slot = 303;
inline constexpr int crate_types_slot = 310;
inline constexpr int centres_slot = 311;
inline constexpr int crops_slot = 312;
inline constexpr int commitments_slot = 313;
inline constexpr int crop_keys_slot = 314;

// The deliveries' work copy while they are compacted.
inline constexpr std::string_view deliveries_work_name = "MOVAGRXXX";

// The name of citrus slot n: stem, the year code and "." for the season
// files, the company code. Slot 303 takes the declaration stem ("DESIMP",
// "DESATN", ...). Throws std::out_of_range for a slot that does not exist
// (304 to 309 among them) and std::logic_error for 303 without a stem.
std::string citrus_file_name(int slot, const archives::Codes& codes, std::string_view stem = {});
size_t citrus_record_length(int slot);

class CitrusFiles {
public:
    // codes.year: the season's year code (the work date's in the party
    // program); codes.company: the company code.
    explicit CitrusFiles(archives::Codes codes) : codes_(std::move(codes)) {}

    const archives::Codes& codes() const { return codes_; }

    // O_n: closes slot n when open and opens its file, created empty when
    // missing. A failed open throws DataFileError and leaves the slot closed.
    void O(int n);
    void O_303(std::string_view stem);
    // Slot 302 on the work copy: every read and write of 302 goes there
    // until O(302) runs again.
    void O_302_X();
    void close(int n);
    bool is_open(int n) const;

    // Slot n's buffer: the record last read, or the one to write.
    archives::Record& buffer(int n);
    void get(int n, long k);
    void put(int n, long k);
    archives::DataFile& file(int n);
    // The name slot n was opened under; empty while closed.
    const std::string& name(int n) const;

private:
    struct Slot {
        archives::DataFile file;
        archives::Record buffer;
        std::string name;
    };
    Slot& slot(int n);
    void open_named(int n, std::string name);

    archives::Codes codes_;
    std::map<int, Slot> slots_;
};

// The K-COLT record of crop slot k (from 1) of grower m (from 1) with
// `per_grower` slots each: (m - 1) * per_grower + k.
long crop_key_record(long grower, long slot, long per_grower);
// The grower's first free crop slot (1 to per_grower) in the open K-COLT,
// or 0 when all are taken.
long first_free_crop_slot(CitrusFiles& files, long grower, long per_grower);

// Compacts the season's deliveries: every delivery whose type is above 0
// goes, in record order, to records 1, 2, ... of the work copy, which then
// takes the place of MOVAGR by a rename once it is complete and on disk, so
// that an interruption leaves either the old file or the new one; the
// INDAGR delivery counter becomes the number kept (read again into slot
// 301's buffer). When none is kept nothing changes. Leaves slot 302 closed
// and returns the number kept.
long compact_deliveries(CitrusFiles& files);

}  // namespace qira::partydesk
