// The member code (100), the crop number (3000), loading a crop (3050),
// the member's crop list (6700) and leaving a crop or a member.
#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/dates.h"
#include "framework/legend.h"
#include "framework/numbers.h"
#include "framework/picklist.h"
#include "programs/DIVEVOZ/divevoz.h"
#include "parties/citrus_files.h"

namespace qira::divevoz {

using archives::fit;
using archives::trim;

// Crop codes and article codes are stored in four characters.
constexpr long kMostCode = 9999;

// The slot depends on member_ as well as the crop number, so r100 must have accepted a member
// before this gives a meaningful place.
long Divevoz::crop_key_record(long crop_number) const {
    return partydesk::crop_key_record(member_, crop_number, per_member_);
}

// Returns 0 for a crop number with no crop behind it; a negative stored value is raised to 0 too,
// so callers can read zero as free. The lookup refills the key archive's buffer.
long Divevoz::stored_crop_record(long crop_number) {
    archive.get(archives::Kcolt_slot, crop_key_record(crop_number));
    archives::Kcolt key;
    archives::L_314(archive.buffer(archives::Kcolt_slot), key);
    return std::max(0L, archives::whole(key.crop_record.value));
}

// Asks until a usable member code is given, then loads and shows that member's data. ESC is the
// way out of the step; a refused code goes back to the same prompt with member_ unchanged.
int Divevoz::r100() {
    trace.enter(100);
    for (;;) {
        show(2, 17, framework::format_mask("#####", static_cast<int>(supplier_count)), 15, 1);
        show_bar(member_bar_);
        const int exit = edit(2, 10, 5, member_text_, 1);
        if (exit == framework::kExitEsc) return framework::kExitStep;
        long code = archives::whole(edited());
        // These exits open the supplier lookup instead of using the typed text; a result below 1
        // means nothing was picked and the prompt comes back.
        if (exit >= 7 && exit <= 9) {
            code = r6000(exit);
            if (code < 1) continue;
        }
        if (code < 1 || code > supplier_count) {
            beep();
            continue;
        }
        // supplier_count may exceed what a crop can hold: r3350 puts the member's code into the
        // crop as its grower, so code 10000 has to stop here, before crops are entered for it.
        if (code > kMostCode) {
            notice("ATTENZIONE", "Socio oltre il codice 9999: le sue colture non sono registrabili");
            continue;
        }
        // Set only after the range checks, because the crop steps and the declarations use member_
        // as a record number without checking it again.
        member_ = code;
        member_text_ = std::to_string(code);
        archive.get(archives::Party_slot, code);
        archives::Party m;
        archives::L_2(archive.buffer(archives::Party_slot), m);
        archive.get(archives::PartyAdditional_slot, code);
        archives::PartyAdditional extra;
        archives::L_22(archive.buffer(archives::PartyAdditional_slot), extra);
        show(2, 10, framework::format_mask("#####", static_cast<int>(code)), 15, 1);
        show(2, 24, fit(archives::nul_to_blank(m.party_name), 40), 15, 1);
        show(2, 65, framework::DATBAR(extra.birth_date), 15, 1);
        show(2, 77, fit(archives::nul_to_blank(m.party_tax_code), 16), 15, 1);
        show(2, 94, fit(archives::nul_to_blank(m.party_vat_no), 11), 15, 1);
        show(3, 24, fit(archives::nul_to_blank(m.party_address), 40), 15, 1);
        show(3, 65, fit(archives::nul_to_blank(m.party_town), 40), 15, 1);
        show(3, 106, fit(archives::nul_to_blank(m.party_province), 2), 15, 1);
        show(3, 109, fit(archives::nul_to_blank(m.party_cap), 5), 15, 1);
        const long centre = archives::whole(extra.collection_centre.value);
        show(5, 24, framework::format_mask("#####", static_cast<int>(centre)), 15, 1);
        // Starts as 40 blanks so that a member without a collection centre wipes the name left on
        // screen by the previous member.
        std::string centre_name(40, ' ');
        if (centre > 0) {
            archive.get(archives::Ceracc_slot, centre);
            archives::Ceracc c;
            archives::L_311(archive.buffer(archives::Ceracc_slot), c);
            centre_name = fit(c.name, 40);
        }
        show(5, 30, centre_name, 15, 1);
        // Forgets the previous member's crop, so r3000 opens with an empty field and not with a
        // number that belonged to someone else.
        crop_number_ = 0;
        return kCropNumber;
    }
}

// Turns the key that closed the field into the next step. Prints, totals and a cancelled list come
// back to this prompt; a chosen, stepped or typed number goes on to kLoad.
int Divevoz::r3000() {
    trace.enter(3000);
    new_crop_ = false;
    show_bar(crop_number_bar_);
    const int exit = edit(7, 10, 3, crop_number_ > 0 ? std::to_string(crop_number_) : std::string(), 1);
    switch (exit) {
        case framework::kExitEsc: return kLeaveMember;
        case 2:
        case 3:
        case 4:
            if (member_ > 0) exit == 2 ? r64000() : exit == 3 ? r64100() : r64200();
            return kCropNumber;
        case 8:
            if (member_ > 0) X65000();
            return kCropNumber;
        case 9: {
            const int chosen = r6700();
            if (chosen < 1) return kCropNumber;
            crop_number_ = chosen;
            return kLoad;
        }
        // Page up and page down step through crop numbers, used or not, and stay put at the ends.
        // From an empty field (0) page up does nothing, while page down opens crop 1.
        case framework::kExitPageUp:
            if (crop_number_ <= 1) return kCropNumber;
            --crop_number_;
            return kLoad;
        case framework::kExitPageDown:
            if (crop_number_ >= per_member_) return kCropNumber;
            ++crop_number_;
            return kLoad;
        // The typed number is passed on unchecked: r3050 tests the range and takes zero as a
        // request for the first free number.
        default: crop_number_ = archives::whole(edited()); return kLoad;
    }
}

// Makes crop_, commitments_, crop_record_ and new_crop_ agree on one crop before the field steps
// run. The save in r3350 relies on these four being set together here.
int Divevoz::r3050() {
    trace.enter(3050);
    // Zero asks for the member's first free number; if it is still zero after the search, all
    // numbers are taken and the prompt returns.
    if (crop_number_ == 0) {
        crop_number_ = partydesk::first_free_crop_slot(archive, member_, per_member_);
        if (crop_number_ == 0) {
            beep();
            return kCropNumber;
        }
    }
    // With per_member_ at 200, for example, 201 is refused here, before it can be turned into a
    // key slot.
    if (crop_number_ < 1 || crop_number_ > per_member_) {
        beep();
        return kCropNumber;
    }
    show(7, 10, framework::format_mask("###", static_cast<int>(crop_number_)), 15, 1);
    crop_record_ = stored_crop_record(crop_number_);
    new_crop_ = crop_record_ == 0;
    // A new crop is blank in memory only: its record number is taken when
    // it is first saved, so nothing on disk changes until then.
    if (new_crop_) {
        // Unpacking an empty record of full length resets both structures, so no field of the crop
        // shown before carries over into the new one.
        archives::L_312(archives::Record(archives::Coltur_length), crop_);
        archives::L_313(archives::Record(archives::Impegn_length), commitments_);
    } else {
        // A crop and its commitments share one record number across two archives, so both reads
        // must use the same crop_record_.
        archive.get(archives::Coltur_slot, crop_record_);
        archives::L_312(archive.buffer(archives::Coltur_slot), crop_);
        archive.get(archives::Impegn_slot, crop_record_);
        archives::L_313(archive.buffer(archives::Impegn_slot), commitments_);
    }
    r31500();
    return kCropFields;
}

// 6700: the member's used crops first, in crop-number order, then empty
// lines; an empty line opens the first free crop number.
int Divevoz::r6700() {
    trace.enter(6700);
    show_bar(framework::function_tags({}, {}, {}, "INVIO selezione"));
    std::vector<std::string> lines;
    std::vector<long> numbers;
    // lines and numbers grow together, which lets a chosen line be turned back into its crop
    // number. With crops 1, 2 and 5 in use, numbers holds 1, 2, 5.
    for (long n = 1; n <= per_member_; ++n) {
        const long record = stored_crop_record(n);
        if (record <= 0) continue;
        archive.get(archives::Coltur_slot, record);
        archives::Coltur c;
        archives::L_312(archive.buffer(archives::Coltur_slot), c);
        const std::string number = framework::format_mask("###", static_cast<int>(n));
        std::string line;
        // A used crop without a town is drawn as dots but keeps its number, so it can still be
        // picked and completed.
        if (trim(c.land_town).empty()) {
            line = "\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xB3"
                   "\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xB3\xFA\xFA\xFA\xFA\xFA\xFA\xB3"
                   "\xFA\xFA\xFA\xFA\xFA\xFA\xB3 \xFA\xFA\xFA\xFA\xFA \xB3 \xFA\xFA\xFA\xFA\xFA\xFA \xB3"
                   "\xFA\xFA\xFA.\xFA\xFA.\xFA\xFA\xB3 " + number;
        } else {
            line = fit(c.land_town, 15) + "\xB3" + fit(c.locality, 14) + "\xB3" + fit(c.register_page, 6) + "\xB3" +
                   fit(c.register_sheet, 6) + "\xB3 " + fit(c.parcels[0], 5) + " \xB3 " + fit(c.plants.text, 6) +
                   " \xB3" + fit(c.area_mark, 1) + fit(c.area, 8) + "\xB3 " + number;
        }
        lines.push_back(line);
        numbers.push_back(n);
    }
    // Taken before the list is padded with empty lines; it is the border between lines that stand
    // for a crop and lines that ask for a new one.
    const size_t used = lines.size();
    while (lines.size() < static_cast<size_t>(std::min(per_member_, 20000L))) lines.emplace_back();
    framework::WindowDescriptor w = framework::window_at(1, 1, 50, 0);
    w.style = 1;
    w.title_position = 1;
    w.shadow = 0;
    w.shadow_colour = 8;
    w.text_colour = 240;
    w.frame_colour = 248;
    w.title_colour = 248;
    const int chosen = framework::SCELTA(console, lines, 1, 0, w,
                                         "comune         \xB3" "denominazione \xB3pagina\xB3" "foglio\xB3partic.\xB3 piante \xB3Superfice\xB3",
                                         0, 79);
    console.screen().mark_all_dirty();
    if (chosen < 1) return -1;
    if (static_cast<size_t>(chosen) <= used) return static_cast<int>(numbers[static_cast<size_t>(chosen - 1)]);
    const long free_number = partydesk::first_free_crop_slot(archive, member_, per_member_);
    if (free_number == 0) {
        beep();
        return -1;
    }
    return static_cast<int>(free_number);
}

// The season label goes back to the current season before the crop area is redrawn, so stepping it
// on one crop does not affect the next.
int Divevoz::r3400() {
    trace.enter(3400);
    X65200();
    r10100();
    return kCropNumber;
}

// member_text_ is kept, so the member prompt offers the code just left.
int Divevoz::r3500() {
    trace.enter(3500);
    r10000();
    return kMember;
}

}  // namespace qira::divevoz
