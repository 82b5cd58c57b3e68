// CALRA: a professional-fee invoice is not entered line by line. Before its
// first line a small window asks the fee, the base of the withholding, the
// expenses advanced and the stamp duty, and the eight fixed lines are built
// from them and the settings' percentages.
#include "archives/numtext.h"
#include "documents/fee_lines.h"
#include "framework/field_editor.h"
#include "framework/numbers.h"
#include "framework/windows.h"
#include "programs/docdesk/docdesk.h"

namespace qira::documents {

namespace {

using framework::format_mask;
using framework::ROUND;

constexpr int kText = 0, kBackground = 11;  // the message window's text colours

// The base under its label; one of 100,000 or more as its number text, as
// the mask has no room for it.
std::string base_text(float base) {
    // The value is rounded to cents before it becomes text. 99999.5 still takes the mask; 100000
    // takes the second form, fitted to the same 8 columns as the input field.
    return base < 100000 ? format_mask("#####.##", base) : archives::fit(archives::number_text(ROUND(base, 2)), 8);
}

// A zero price opens the field empty instead of with a 0 to be deleted.
std::string initial_amount(const archives::Num& price) {
    return price.value == 0 ? "" : archives::number_text(price.value);
}

}  // namespace

// Runs the questions as a small state machine: setting `question` and breaking moves to another
// one, while `continue` asks the same one again. Fee and expenses go into their lines as soon as
// they are confirmed, so going back shows them; the lines are built only after the last answer.
void DocDesk::CALRA() {
    trace.enter("CALRA");
    LineSlot& fee_line = state_.lines[0];
    // The array counts from 0, so these are the first and seventh lines. Their prices also serve
    // as the starting values of the two questions.
    LineSlot& expenses_line = state_.lines[6];
    // ESC at any question leaves the document as it came.
    const archives::Num kept_fee = fee_line.fattur.line_price, kept_expenses = expenses_line.fattur.line_price;
    FeeAnswers answers;
    framework::SavedScreen saved =
        framework::FINAPRI(screen.screen(), framework::message_window(10, 10, 17, 45), "PRESTAZIONE PROFESSIONALE");
    const auto label = [&](int row, std::string_view text) { show(row, 11, text, kText, kBackground); };
    // Puts both prices back and closes the window. It moves `saved` away, so the caller must
    // return at once and not reach the closing call after the loop.
    const auto give_up = [&] {
        fee_line.fattur.line_price = kept_fee;
        expenses_line.fattur.line_price = kept_expenses;
        framework::FINCHIU(screen.screen(), std::move(saved));
    };
    enum { fee, base, expenses, stamp, done } question = fee;
    while (question != done) {
        switch (question) {
            case fee: {  // CAL10
                trace.enter("CAL10");
                show_bar(state_.bars.empty);
                label(11, "Importo Prestazione     : ");
                const int exit = edit(11, 37, 8, initial_amount(fee_line.fattur.line_price));
                if (exit == framework::kExitEsc) return give_up();
                // Other keys ask again. Inside the switch, `continue` acts on the while loop.
                if (exit != framework::kExitEnter) continue;
                const float typed = archives::read_single(edited());
                // Zero or less is refused before anything is stored, so the line keeps its earlier
                // price.
                if (typed <= 0) continue;
                fee_line.fattur.line_price = archives::number_field(typed);
                // The base starts as the whole fee. Going back and confirming the fee again
                // therefore discards a base that was halved or typed.
                answers.fee = answers.base = typed;
                label(13, "Importo x Calcolo Riten : " + base_text(answers.base));
                question = base;
                break;
            }
            case base: {  // CAL15
                trace.enter("CAL15");
                show_bar(state_.bars.half_amount);
                const int exit = edit(13, 37, 8, archives::number_text(answers.base));
                if (exit == framework::kExitEsc) return give_up();
                if (exit == framework::kExitUp) {
                    question = fee;
                    break;
                }
                // F5 halves the last base taken, not the text being typed, and asks again. From
                // 1000 one press gives 500 and a second 250.
                if (exit == 5) {
                    answers.base = ROUND(answers.base / 2, 2);
                    label(13, "Importo x Calcolo Riten : " + base_text(answers.base));
                    continue;
                }
                if (exit != framework::kExitEnter) continue;
                const float typed = archives::read_single(edited());
                if (typed <= 0) continue;
                answers.base = typed;
                label(13, "Importo x Calcolo Riten : " + base_text(answers.base));
                question = expenses;
                break;
            }
            case expenses: {  // CAL20
                trace.enter("CAL20");
                show_bar(state_.bars.empty);
                label(15, "Importo Spese Anticipate: ");
                const int exit = edit(15, 37, 8, initial_amount(expenses_line.fattur.line_price));
                if (exit == framework::kExitEsc) return give_up();
                if (exit == framework::kExitUp) {
                    question = base;
                    break;
                }
                if (exit != framework::kExitEnter) continue;
                // Unlike the fee and the base, this amount may be 0, for an invoice without
                // expenses.
                answers.expenses = archives::read_single(edited());
                expenses_line.fattur.line_price = archives::number_field(answers.expenses);
                question = stamp;
                break;
            }
            case stamp: {  // CAL30
                trace.enter("CAL30");
                show_bar(state_.bars.empty);
                std::string& flag = state_.intfat.stamp_duty;
                // A blank mark is offered as S, so Enter alone asks for the stamp.
                if (archives::trim(flag).empty()) flag = "S";
                label(16, "                Bollo SN: ");
                const int exit = edit(16, 37, -1, flag);
                if (exit == framework::kExitEsc) return give_up();
                if (exit == framework::kExitUp) {
                    question = expenses;
                    break;
                }
                if (exit != framework::kExitEnter) continue;
                const std::string answer = archives::trim(edited());
                if (answer != "S" && answer != "N" && !answer.empty()) {
                    beep();
                    continue;
                }
                // An emptied answer is kept as one blank, neither S nor N. The next time the
                // window opens, that blank is offered as S again.
                flag = answer.empty() ? " " : answer;
                question = done;
                break;
            }
            case done: break;
        }
    }
    // Closed before the lines are worked out, because restoring the covered screen would overwrite
    // anything drawn there in the meantime.
    framework::FINCHIU(screen.screen(), std::move(saved));
    const std::string& kind = state_.party.party_type;
    // The last member is a yes/no that holds for party types N and P.
    const FeeRates rates{settings.par_pension_rate.value, settings.par_fee_vat_rate.value,
                         settings.par_withholding_rate.value, kind == "N" || kind == "P"};
    // The stamp answer is not among `answers`; it stays in the header's stamp_duty.
    build_fee_lines(state_.lines, rates, answers);
    trace.enter("CALFI");
    r39000(1, 25);
}

}  // namespace qira::documents
