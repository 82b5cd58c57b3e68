// PARAME: the last receipt numbers of the three delivery types and the two
// quintals-per-hectare values. Each pass over the five fields writes, under
// its record's lock, only the fields whose text was changed; ESC leaves.
#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "archives/counters.h"
#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/boxes.h"
#include "framework/numbers.h"
#include "programs/citrustools/citrustools.h"

namespace qira::citrustools {

namespace {

// One field of the form: slot and field name say where the value is kept, in record 1 of that
// slot; row, column and mask say where and how it is shown.
struct Parameter {
    int slot;
    const char* field;
    int row, column;
    const char* mask;
};

// The fields are edited in this order, and the position here is also the index into shown and
// typed in PARAME, whose arrays must keep the same length. Both masks are five places wide, the
// width edit is given.
constexpr std::array<Parameter, 5> parameters = {{
    {archives::Indfat_slot, "citrus_receipt_1", 14, 33, "#####"},
    {archives::Indfat_slot, "citrus_receipt_2", 15, 33, "#####"},
    {archives::Indfat_slot, "citrus_receipt_3", 16, 33, "#####"},
    {archives::Indagr_slot, "yield_1", 22, 41, "##.##"},
    {archives::Indagr_slot, "yield_2", 23, 41, "##.##"},
}};

// A value in its mask, or, when the mask cannot hold it (300 quintals in
// "##.##"), its five characters as typed: the box stays whole.
std::string parameter_shown(const Parameter& p, const std::string& text) {
    // A '%' in the masked text is the sign that the number did not fit.
    const std::string masked = framework::format_mask(p.mask, archives::read_single(text));
    if (masked.find('%') == std::string::npos) return masked;
    const std::string digits = archives::trim(text);
    // "300" gets two blanks in front. The min keeps the unsigned subtraction from wrapping when
    // the text is longer than five characters.
    return std::string(5 - std::min<size_t>(5, digits.size()), ' ') + digits.substr(0, 5);
}

}  // namespace

// Reads record 1 of the slot again at each call, so every pass of PARAME starts from what is
// stored then. The text comes back trimmed, as the typed text is, so that padding alone never
// counts as a change.
std::string CitrusTools::stored_parameter(int slot, const char* name) {
    archive.get(slot, 1);
    const archives::FieldLayout& f = archives::field_layout(slot, name);
    return archives::trim(archives::nul_to_blank(archive.buffer(slot).text(f.offset, f.width)));
}

void CitrusTools::PARAME() {
    trace.enter("PARAME");
    framework::SavedScreen saved = open_job_window(10, 20, 27, 80, "PARAMETRI");
    auto box = [&](const char* coordinates, const char* title) {
        screen.box_coordinates = coordinates;
        screen.box_title = title;
        framework::r10700(screen);
    };
    box("12,21,17,46", "Bollette di Carico");
    box("20,21,25,46", "Colture");
    show(14, 22, "Industria: ", 11, 0);
    show(15, 22, "Commercio: ", 11, 0);
    show(16, 22, "Altro    : ", 11, 0);
    show(22, 22, "Q.li per Ettaro 1: ", 11, 0);
    show(23, 22, "                2: ", 11, 0);
    show_bar("");
    for (;;) {
        std::array<std::string, 5> shown, typed;
        for (size_t k = 0; k < parameters.size(); ++k) {
            const Parameter& p = parameters[k];
            // Both copies start equal; shown stays as read and is what the save compares with.
            shown[k] = typed[k] = stored_parameter(p.slot, p.field);
            show(p.row, p.column, parameter_shown(p, shown[k]), 11, 0);
        }
        size_t at = 0;
        bool leave = false;
        while (at < parameters.size()) {
            const Parameter& p = parameters[at];
            const int exit = edit(p.row, p.column, 5, typed[at]);
            // ESC ends the form before the save below, so whatever was typed in this pass is
            // dropped, while earlier passes are already written.
            if (exit == framework::kExitEsc) {
                leave = true;
                break;
            }
            // Up goes back before edited() is read, so the text just typed in this field is not
            // taken. On the first field Up falls through and works as a confirm.
            if (exit == framework::kExitUp && at > 0) {
                --at;
                continue;
            }
            typed[at] = archives::trim(edited());
            show(p.row, p.column, parameter_shown(p, typed[at]), 11, 0);
            ++at;
        }
        if (leave) break;
        save_whole([&] {
            // Texts are compared, not numbers: "05" over "5" is written. An untouched field is
            // skipped, so a receipt number raised elsewhere during the pass is not put back.
            for (size_t k = 0; k < parameters.size(); ++k)
                if (typed[k] != shown[k])
                    archives::change_field(archive, parameters[k].slot, 1, parameters[k].field,
                                           [&](std::string_view) { return typed[k]; });
        });
    }
    framework::FINCHIU(screen.screen(), std::move(saved));
}

}  // namespace qira::citrustools
