// 2400: the carrier, packages and pallets asked just before a delivery note
// or an accompanying invoice prints, and for a delivery note whether it
// prints prices and offers the voucher copy. A carrier chosen is stored in
// the transport data; ESC anywhere prints nothing.
#include "archives/numtext.h"
#include "archives/record.h"
#include "documents/picklists.h"
#include "framework/legend.h"
#include "framework/numbers.h"
#include "programs/docdesk/docdesk.h"
#include "programs/docdesk/print_dialog.h"

namespace qira::documents {

namespace {

// Asks the questions before printing as a small state machine: r2400 loops on a Question, and each
// accepted answer names the next one, while arrow up on the later questions goes back. Answers for
// this print gather in the caller's TransportAnswers; the carrier code and pallets are also kept
// in s_ and offered as starting values. choose_carrier writes the chosen carrier to the transport
// record at once, so an ESC on a later question cancels the print but not that change.
enum Question { kCarrier, kPackages, kPallets, kPrices, kVoucher, kDone };

}  // namespace

// The qualified call reaches the shared pick list, not this method again. A result below 1 becomes
// -1, so the caller need only test for a negative number.
int PrintDialog::r6010() {
    const long count = archives::whole(desk_.settings.par_carrier_count);
    desk_.archive.O(archives::Vettor_slot);
    const int chosen = documents::r6010(desk_.screen, desk_.archive, count);
    return chosen >= 1 ? chosen : -1;
}

// Returns true only when every question asked was answered. On false the caller must not use
// answers, which may be half filled.
bool PrintDialog::r2400(output::TransportAnswers& answers) {
    desk_.trace.enter(2400);
    DocDeskState& st = desk_.state_;
    // Starts from the stored transport data, which is what prints if the list is left without a
    // choice.
    answers.data = s_.transport;
    desk_.show_bar(framework::function_tags({}, {}, {}, "99 cessione gratuita"));
    const long carriers = archives::whole(desk_.settings.par_carrier_count);
    float packages = 0;
    for (const LineSlot& line : st.lines) packages += archives::read_single(line.fatdor.line_packages);
    // Summed once, before the loop, so going back to the question offers what was typed last.
    // Lines of 12 and 8 offer "20"; a sum of zero offers a blank field.
    answers.packages = packages == 0 ? "" : std::to_string(static_cast<long>(packages));
    std::string prices = "N", voucher = "N";
    // Reset before the first question, so that leaving with ESC cannot keep an "S" from an earlier
    // print.
    s_.voucher = "N";
    const bool delivery_note = archives::trim(st.tipfat.doc_type) == "DD";
    Question q = kCarrier;
    while (q != kDone) {
        switch (q) {
            case kCarrier: {
                const int exit = desk_.edit(25, 89, 4, s_.carrier_code);
                if (exit == framework::kExitEsc) return false;
                std::string typed = archives::trim(desk_.edited());
                if (exit == 9) {
                    const int chosen = r6010();
                    if (chosen < 0) {  // the carrier stays as it was
                        q = kPackages;
                        break;
                    }
                    typed = std::to_string(chosen);
                }
                const long code = archives::whole(typed);
                // The break leaves only the switch and q is unchanged, so the same question comes
                // round again. With 12 carriers, 0 to 12 pass and 13 beeps.
                if (code < 0 || code > carriers) {  // asked again: the screen and the print agree
                    desk_.beep();
                    break;
                }
                s_.carrier_code = typed;
                desk_.show(25, 89, framework::format_mask("####", static_cast<int>(code)), 0, 11);
                if (code == 0) {  // no carrier lines on this print; the stored ones stay
                    answers.data.carrier_line1 = answers.data.carrier_line2 = answers.data.carrier_line3 = "";
                } else if (!choose_carrier(code, answers)) {
                    return false;
                }
                q = kPackages;
                break;
            }
            case kPackages: {
                desk_.show(29, 79, "N\xF8 Colli: ", 0, 11);
                const int exit = desk_.edit(29, 89, 6, answers.packages);
                if (exit == framework::kExitEsc) return false;
                if (exit == framework::kExitUp) {
                    q = kCarrier;
                    break;
                }
                answers.packages = archives::trim(desk_.edited());
                desk_.show(29, 89,
                           framework::format_mask("######", static_cast<int>(archives::whole(answers.packages))),
                           0, 11);
                q = kPallets;
                break;
            }
            case kPallets: {
                desk_.show(30, 79, "N\xF8 Bancali: ", 0, 11);
                const int exit = desk_.edit(30, 91, 4, s_.pallets);
                if (exit == framework::kExitEsc) return false;
                if (exit == framework::kExitUp) {
                    q = kPackages;
                    break;
                }
                s_.pallets = archives::trim(desk_.edited());
                // Other document types end here, with the voucher still "N" and price_answer
                // untouched.
                q = delivery_note ? kPrices : kDone;
                break;
            }
            case kPrices:
            case kVoucher: {
                // Both S/N questions share this branch, and q picks the row, the label and the
                // variable that takes the answer.
                const int row = q == kPrices ? 29 : 30;
                desk_.show(row, 96, q == kPrices ? "Prezzo S/N: " : "Buono  S/N: ", 0, 11);
                const int exit = desk_.edit(row, 108, -1, q == kPrices ? prices : voucher);
                if (exit == framework::kExitEsc) return false;
                if (exit == framework::kExitUp) {
                    q = q == kPrices ? kPackages : kPrices;
                    break;
                }
                std::string typed = desk_.edited();
                if (!one_of("SN")(typed)) {
                    desk_.beep();
                    break;
                }
                (q == kPrices ? prices : voucher) = typed;
                q = q == kPrices ? kVoucher : kDone;
                break;
            }
            case kDone: break;
        }
    }
    answers.pallets = s_.pallets;
    if (delivery_note) answers.price_answer = prices;
    answers.date = s_.transport_date;
    answers.time = s_.transport_time;
    s_.voucher = voucher;
    return true;
}

// A carrier of the list: it carries the goods, its name, address and town
// become the carrier's lines, shown and stored in the transport data.
bool PrintDialog::choose_carrier(long code, output::TransportAnswers& answers) {
    archives::Vettor carrier;
    // Edited as a copy, so a failed open, read or write leaves s_.transport as it was.
    archives::Parfatac transport = s_.transport;
    try {
        desk_.archive.O(archives::Vettor_slot);
        // The code must already lie between 1 and the carrier count; r2400 checks this before
        // calling.
        desk_.archive.get(archives::Vettor_slot, code);
        archives::L_23(desk_.archive.buffer(archives::Vettor_slot), carrier);
        transport.transport_by = archives::fit("Vettore", 30);
        transport.carrier_line1 = carrier.carrier_name;
        transport.carrier_line2 = carrier.carrier_address;
        transport.carrier_line3 = carrier.carrier_town;
        desk_.write_record_1(archives::Parfatac_slot, transport, archives::W_32);
        // Read back after the write, so the lines shown and printed are the ones the record holds.
        desk_.read_record_1(archives::Parfatac_slot, s_.transport, archives::L_32);
    } catch (const archives::DataFileError& e) {
        show_answer_message(std::string("Vettore non salvato: ") + e.what());
        // Ends r2400 as ESC does: nothing prints after a failed save.
        return false;
    }
    // The three lines take rows 26 to 28, just above the packages question on row 29.
    int row = 26;
    for (const std::string* line : {&s_.transport.carrier_line1, &s_.transport.carrier_line2,
                                    &s_.transport.carrier_line3})
        desk_.show(row++, 79, archives::fit(*line, 30), 0, 11);
    // Copies the whole record, which also restores carrier lines blanked by an earlier answer of
    // 0.
    answers.data = s_.transport;
    return true;
}

}  // namespace qira::documents
