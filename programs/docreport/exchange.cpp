// The exchange-file screen ("GENERAZIONE FILCONAD"): the range, the
// customer, the confirmation, then both files written and copied into the
// chain's folder, or the reason they were not.
#include "archives/catalogue.h"
#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/dates.h"
#include "framework/numbers.h"
#include "platform/paths/paths.h"
#include "programs/docreport/docreport.h"
#include "programs/docreport/exchange_files.h"
#include "programs/docreport/screen_text.h"

namespace qira::docreport {

using archives::trim;
using documents::PartyArchive;
using framework::kExitEsc;
using framework::kExitStep;
using framework::kExitUp;

// Runs the four fields as a small state machine: `at` names the field being edited, and an exit
// that no branch handles leaves it unchanged, so the same field is edited again. Up goes back one
// field and Esc leaves without generating anything. The dates are edited directly in selection_
// and so outlast an Esc; the customer is held in `code` until the confirmation.
int DocReport::FILCONAD() {
    trace.enter("FILCONAD");
    for (const auto& [row, text] : exchange_labels()) show(row, 3, text, 0, 11);
    enum { from, to, customer, confirm } at = from;
    // The files are for one customer, so a selection of 0 (all) cannot be carried over and 1 is
    // offered instead.
    long code = selection_.party > 0 ? selection_.party : 1;
    for (;;) {
        if (at == from) {
            trace.enter("F120");
            show_bar(bar_main_);
            // Day and month come first: the default is 1 January of the year in year_code, given
            // only when no date was entered before.
            if (selection_.from_text.empty()) selection_.from_text = "0101" + year_code;
            const int exit = date_field(4, selection_.from_text, selection_.range.from);
            if (exit == kExitEsc) return kExitStep;
            if (exit == 0) at = to;
            continue;
        }
        if (at == to) {
            trace.enter("F130");
            show_bar(bar_plain_);
            if (selection_.to_text.empty()) selection_.to_text = work.work_date;
            const int exit = date_field(5, selection_.to_text, selection_.range.to);
            if (exit == kExitEsc) return kExitStep;
            // Equal dates pass, giving a range of one day. A reversed range beeps and stays on
            // this field; Up is tested first, so the starting date can still be corrected.
            if (exit == kExitUp) at = from;
            else if (exit == 0 && selection_.range.from > selection_.range.to) beep();
            else if (exit == 0) at = customer;
            continue;
        }
        if (at == customer) {
            trace.enter("F140");
            show_bar(bar_search_);
            const int exit = edit(15, 28, 5, std::to_string(code));
            if (exit == kExitEsc) return kExitStep;
            if (exit == kExitUp) {
                at = to;
                continue;
            }
            double typed = archives::read_number(trim(edited()));
            // Both keys open the pick list. A negative result means nothing was chosen and returns
            // to the field; a chosen code goes through the same range test as a typed one.
            if (exit == 8 || exit == 9) {
                const long chosen = r6000(exit, PartyArchive::customers);
                if (chosen < 0) continue;
                typed = static_cast<double>(chosen);
            }
            // The last test refuses fractions: 12.5 differs from 12. The range is tested first, so
            // the conversion to long only meets values that fit.
            if (typed < 1 || typed > customer_count_ || typed != static_cast<long>(typed)) {
                beep();
                continue;
            }
            code = static_cast<long>(typed);
            show_code_and_name(15, code, parties_.read(PartyArchive::customers, code).party_name);
            at = confirm;
            continue;
        }
        trace.enter("F150");
        show_bar(bar_plain_);
        field.upper_case = 1;
        const int exit = edit(17, 28, -1, "N");
        if (exit == kExitEsc) return kExitStep;
        if (exit == kExitUp) {
            at = customer;
            continue;
        }
        const std::string answer = trim(edited());
        // The field opens with N, so confirming it unchanged generates nothing; only S goes on.
        if (answer == "N") return kExitStep;
        if (answer != "S") {
            beep();
            continue;
        }
        break;
    }
    selection_.party = code;

    ExchangeRequest request;
    request.customer = code;
    request.range = selection_.range;
    request.id_a = company.chain_supplier_code;
    request.id_b = company.chain_customer_code;
    const ExchangeFiles files = build_exchange_files(archive, parties_, document_count_, request);
    // On a refusal write_exchange_files is not reached, so the files of an earlier run stay as
    // they were.
    if (!files.refusal.empty()) {
        say("FILCONAD NON GENERATO", files.refusal);
        return step::reset;
    }
    ExchangeTargets targets;
    targets.ricezft = paths::map_windows_path(archives::file_name(86, archive.codes()));
    targets.filconad = paths::map_windows_path(archives::file_name(87, archive.codes()));
    targets.folder = paths::map_windows_path("C:\\1OLV");
    std::string message;
    if (!write_exchange_files(files, targets, message)) {
        say("FILCONAD NON GENERATO", message);
        return step::reset;
    }
    // A period without documents is no failure: both files have been replaced by empty ones, and
    // the message says so.
    say("FILCONAD", files.documents == 0 ? std::string("Nessun documento nel periodo: file vuoti in C:\\1OLV")
                                         : "Documenti: " + std::to_string(files.documents) +
                                               ". RICEZFT.TXT e FILCONAD.TXT in C:\\1OLV");
    return step::reset;
}

}  // namespace qira::docreport
