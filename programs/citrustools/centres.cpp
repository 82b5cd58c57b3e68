// CERAX: the collection centres, on the same code form as the crate types.
// The fiscal code and the VAT number are checked whenever they are shown;
// a code that fails is shown red on white and stored as typed.
#include <utility>

#include "archives/record.h"
#include "framework/numbers.h"
#include "citrus/list_window.h"
#include "citrus/pick_rows.h"
#include "programs/citrustools/citrustools.h"
#include "programs/citrustools/code_form.h"
#include "programs/citrustools/crate_store.h"
#include "parties/taxchecks.h"

namespace qira::citrustools {

using archives::trim;

namespace {

// The sign of the width is kept for the edit call and also settles the storing: edit_centre trims
// the text typed where the width is positive, and stores it as it comes where it is negative.
struct CentreField {
    int column, row, width;  // width below 0: text
    std::string archives::Ceracc::*value;
};

// Must equal the code_row default of CodeForm, which CERAX leaves unset: edit_centre draws the
// code here after a page key, over the field that run_code_form edits.
constexpr int code_row = 12;

// The order of the rows is the order of editing, and the positions fit the labels CERAX draws.
// Labels start at column 12 and take 17 characters, so values start at 29; on row 18 the 40
// characters of the town and the 5 of " Pr: " put the province at 74.
const CentreField centre_fields[] = {
    {29, 14, -40, &archives::Ceracc::name},       {29, 16, -40, &archives::Ceracc::address},
    {29, 18, -40, &archives::Ceracc::town},       {74, 18, -2, &archives::Ceracc::province},
    {82, 18, 5, &archives::Ceracc::postal_code}, {29, 20, -16, &archives::Ceracc::tax_code},
    {29, 22, -11, &archives::Ceracc::vat_number},
};
// Positions in centre_fields counted from 0. A row added or moved there must be followed here, or
// the town list and the two checks would work on the wrong field.
constexpr size_t town_field = 2, tax_code_field = 5, vat_field = 6;

}  // namespace

// Line k is centre k, from 1 to the stored count with none left out, because the caller takes the
// result as a code.
int CitrusTools::r6520() {
    trace.enter(6520);
    show_bar("");
    std::vector<std::string> lines;
    archives::Ceracc centre;
    for (long k = 1, count = stored_centre_count(); k <= count; ++k) {
        archive.get(archives::Ceracc_slot, k);
        archives::L_311(archive.buffer(archives::Ceracc_slot), centre);
        lines.push_back(citrus::centre_row(k, centre));
    }
    return citrus::pick_line(console, lines, citrus::centre_heading(), citrus::Look::small);
}

// Field k of the centre at its place; the fiscal code and the VAT number
// in warning colours when their check fails.
void CitrusTools::show_centre_field(size_t k, const archives::Ceracc& centre) {
    const CentreField& f = centre_fields[k];
    const std::string& value = centre.*f.value;
    bool failed = false;
    // An empty code is not checked, so a centre without one shows in the ordinary colours.
    if (!trim(value).empty()) {
        if (k == tax_code_field) failed = partydesk::r53000(trim(value), tables) != partydesk::check_passed;
        if (k == vat_field) failed = partydesk::r54000(trim(value)) != partydesk::check_passed;
    }
    const size_t width = static_cast<size_t>(f.width < 0 ? -f.width : f.width);
    show(f.row, f.column, archives::fit(value, width), failed ? 12 : 15, failed ? 15 : 8);
}

void CitrusTools::show_centre(const archives::Ceracc& centre) {
    for (size_t k = 0; k < std::size(centre_fields); ++k) show_centre_field(k, centre);
}

void CitrusTools::CERAX() {
    trace.enter("CERAX");
    framework::SavedScreen saved = open_job_window(10, 10, 24, 90, "CENTRI DI RACCOLTA");
    show(12, 12, "Codice         : ..... [.....]", 11, 0);
    show(14, 12, "Ragione Sociale: ........................................", 11, 0);
    show(16, 12, "Indirizzo      : ........................................", 11, 0);
    show(18, 12, "Citta'         : ........................................ Pr: .. Cap: .....", 11, 0);
    show(20, 12, "Codice Fiscale : ................", 11, 0);
    show(22, 12, "Partita IVA    : ...........", 11, 0);
    // The one record the callbacks share by reference: load fills it, edit changes it, save writes
    // it. It has to live until run_code_form returns.
    archives::Ceracc centre;
    CodeForm form;
    form.code_column = 29;
    form.count_column = 36;
    form.count = [&] { return stored_centre_count(); };
    form.pick = [&] { return r6520(); };
    form.load = [&](long code) {
        archive.get(archives::Ceracc_slot, code);
        archives::L_311(archive.buffer(archives::Ceracc_slot), centre);
        show_centre(centre);
    };
    form.edit = [&](long& code) { return edit_centre(code, centre); };
    form.save = [&](long code) {
        long saved = 0;
        save_whole([&] { saved = save_centre(archive, code, centre); });
        return saved;
    };
    run_code_form(form);
    framework::FINCHIU(screen.screen(), std::move(saved));
}

// Returns true only once the last field is confirmed. Confirmed fields go straight into `centre`,
// so after ESC it may be half changed, and run_code_form loads the record again. `code` follows
// the page keys, so that the save goes to the record on the screen.
bool CitrusTools::edit_centre(long& code, archives::Ceracc& centre) {
    size_t at = 0;
    while (at < std::size(centre_fields)) {
        const CentreField& f = centre_fields[at];
        std::string& value = centre.*f.value;
        show_bar(at == 0 ? page_bar_ : std::string());
        const int exit = edit(f.row, f.column, f.width, trim(value));
        if (exit == framework::kExitEsc) return false;
        // Page keys change record only from the name. The move reads the other record into
        // `centre`, replacing whatever was edited there.
        if (at == 0) {
            const PageStep step = page_step(exit, code, stored_centre_count());
            if (step == PageStep::moved) {
                show(code_row, 29, framework::format_mask("#####", static_cast<int>(code)), 15, 8);
                archive.get(archives::Ceracc_slot, code);
                archives::L_311(archive.buffer(archives::Ceracc_slot), centre);
                show_centre(centre);
            }
            // After a page key the name is edited again, of the new record or, at either end, of
            // the same one.
            if (step != PageStep::none) continue;
            if (trim(edited()).empty()) continue;
        }
        // Going up drops what was typed in this field, since the value is stored only further
        // down.
        if (exit == framework::kExitUp && at > 0) {
            --at;
            continue;
        }
        // A town picked fills three fields at once, its name cut to the 40 characters of the
        // field. The cursor stays on the town, which still has to be confirmed; with no pick the
        // values stay as they were and are only drawn again.
        if (at == town_field && exit == 9) {
            if (const std::optional<archives::ComInps> town = r6600()) {
                centre.town = trim(town->town_name.substr(0, 40));
                centre.province = town->town_province;
                centre.postal_code = town->town_post_code;
            }
            show_centre(centre);
            continue;
        }
        // The postcode stays the text typed, so a leading zero is kept.
        value = f.width > 0 ? trim(edited()) : edited();
        show_centre_field(at, centre);
        ++at;
    }
    return true;
}

}  // namespace qira::citrustools
