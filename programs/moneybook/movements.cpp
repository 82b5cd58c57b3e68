// The movement number field of moneybook, the counter, the movement form
// and its save.
#include <array>

#include "archives/counters.h"
#include "archives/numtext.h"
#include "framework/dates.h"
#include "framework/numbers.h"
#include "programs/moneybook/moneybook.h"

namespace qira::moneybook {

namespace {

// The five amounts in the order of the form, with their screen columns.
constexpr std::array<int, 5> kAmountColumns{5, 18, 41, 54, 67};

// The pointers lead into the movement passed in, so the form stores through them. Their order must
// match kAmountColumns: one index picks both the amount and its column.
std::array<archives::Num*, 5> amounts(archives::Cassa& m) {
    return {&m.cash_in, &m.cash_out, &m.cash_bank, &m.cash_suppliers, &m.cash_customers};
}

std::string amount_text(float value) { return framework::format_mask("###,###.##", value); }

}  // namespace

// The movement in slot 45's buffer, its date's sortable number with it.
void MoneyBook::read_movement(archives::Cassa& m) {
    archives::LayoutContext context;
    context.date_sort_number = framework::DATNUM;
    archives::L_45(archive.buffer(archives::Cassa_slot), m, context);
}

// The count as INDCAS holds it now: another terminal may have added.
long MoneyBook::stored_count() { return archives::stored_count(archive, archives::Indcas_slot, 1, "cash_movement_count"); }

// Returns the step to run next: the form once a movement is open, this field again after the
// counter, the register or a search without a choice. The count is read afresh on each entry,
// since load() judges by it whether a number is new.
int MoneyBook::number_field() {
    trace.enter(100);
    count_ = stored_count();
    show(1, 33, framework::format_mask("#####", static_cast<int>(count_)), 0, 7);
    show_bar(bar_number_);
    const int exit = edit(1, 11, 5, "", 1);
    const auto open = [this](long record) { load(record); };
    switch (exit) {
        case framework::kExitUp:
            retype_counter(1, 33, count_, archive.file(archives::Cassa_slot).count(), archives::Indcas_slot, 1,
                           "cash_movement_count");
            return step::number;
        case 2:
            print_register();
            draw_main_screen();
            return step::number;
        case 8: return reset();
        case 9: return opened_from_search(search(), open) ? step::form : step::number;
        case framework::kExitEsc: return framework::kExitStep;
        default: return opened_by_number(exit, current_, count_, open) ? step::form : step::number;
    }
}

void MoneyBook::load(long record) {
    trace.enter("LEGGI");
    current_ = record;
    // With 12 movements stored, number 13 opens as a new one and number 12 as a stored one.
    new_record_ = record > count_;
    show(1, 11, framework::format_mask("#####", static_cast<int>(record)), 0, 7);
    archive.get(archives::Cassa_slot, record);
    movement_ = {};
    read_movement(movement_);
    redisplay();
}

void MoneyBook::redisplay() {
    // A date that reads as 0 is not drawn, so the date of a record never filled leaves its field
    // as it is.
    if (archives::whole(movement_.cash_date) != 0) show(4, 19, framework::DATBAR(movement_.cash_date), 0, 7);
    for (int line = 0; line < 3; ++line)
        show(8 + line, 16, archives::fit(movement_.cash_description[static_cast<size_t>(line)], 50), 0, 7);
    const auto values = amounts(movement_);
    for (size_t a = 0; a < values.size(); ++a) show(16, kAmountColumns[a], amount_text(values[a]->value), 0, 7);
}

// Field 0 is the date, 1 to 3 are the description lines and 4 to 8 the amounts. Entries go into
// movement_ only; save() runs once Enter has passed the last field, and Esc leaves without it.
int MoneyBook::walk_form() {
    trace.enter(200);
    constexpr int kFields = 1 + 3 + 5;
    int i = 0;
    while (i < kFields) {
        int exit = framework::kExitEnter;
        bool ok = true;
        show_bar(i == 0 ? bar_date_ : bar_none_);
        if (i == 0) {
            std::string initial = archives::trim(movement_.cash_date);
            if (archives::whole(initial) == 0) initial = work.work_date;
            exit = edit_date(4, 19, initial, 0, 7, 1);
            if (exit == framework::kExitPageUp || exit == framework::kExitPageDown) {
                const long next = current_ + (exit == framework::kExitPageUp ? -1 : 1);
                // Paging works from the date field alone and stays on it. Past either end nothing
                // is loaded; from new movement 13 with 12 stored, page up loads 12. load()
                // replaces movement_, so entries not yet saved are dropped.
                if (next >= 1 && next <= count_) load(next);
                continue;
            }
            if (exit == framework::kExitUp) exit = framework::kExitEnter;  // nothing before the date
            if (exit == framework::kExitEnter) {
                const std::string typed = edited();
                // r21000 returns 0 for a date it accepts. Any other result blanks the field and
                // leaves movement_ as it was; the beep follows below and i stays on the date.
                ok = framework::r21000(typed) == 0;
                if (ok) movement_.cash_date = typed;
                else show(4, 19, std::string(8, ' '), 0, 7);
            }
        } else if (i <= 3) {
            std::string& line = movement_.cash_description[static_cast<size_t>(i - 1)];
            // Line i is on row 7 + i, so the three lines take rows 8 to 10, where redisplay()
            // draws them.
            exit = edit(7 + i, 16, -50, archives::trim(line));
            if (exit == framework::kExitEnter) line = edited();
        } else {
            const size_t a = static_cast<size_t>(i - 4);
            archives::Num& amount = *amounts(movement_)[a];
            // The formatted amount is blanked first, because the edit starts from the text as
            // typed and not from the masked figure.
            show(16, kAmountColumns[a], std::string(10, ' '), 0, 7);
            exit = edit(16, kAmountColumns[a], -9, archives::trim(amount.text));
            if (exit == framework::kExitEnter) {
                // Stored as typed; its value is the number the text starts with.
                amount = {edited(), archives::read_single(edited())};
                show(16, kAmountColumns[a], amount_text(amount.value), 0, 7);
            }
        }
        if (exit == framework::kExitEsc) {
            draw_main_screen();
            return step::number;
        }
        // Going back comes before the other cases and stores nothing typed in the field being
        // left. An exit that matches no case leaves i alone, so the same field is edited again.
        if (exit == framework::kExitUp && i > 0) {
            --i;
        } else if (!ok) {
            beep();
        } else if (exit == framework::kExitEnter) {
            ++i;
        }
    }
    save();
    draw_main_screen();
    return step::number;
}

// A new movement takes its number under the counter's lock: another
// terminal may have taken the one shown.
void MoneyBook::save() {
    trace.enter(300);
    try {
        // The number and the movement, both or neither.
        long number = current_;
        save_whole([&] {
            if (new_record_) {
                number = archives::take_next(archive, archives::Indcas_slot, 1, "cash_movement_count");
                archive.close(archives::Indcas_slot);
            }
            // The record is read before W_45 fills the buffer, so the put writes back this
            // record's own bytes wherever W_45 sets none.
            archive.get(archives::Cassa_slot, number);
            archives::W_45(movement_, archive.buffer(archives::Cassa_slot));
            archive.put(archives::Cassa_slot, number);
        });
        // Reached only when save_whole has returned: after an exception current_ and new_record_
        // keep their values. With 13 on screen and 13 taken elsewhere, the movement may be stored
        // as 14, and the notice tells the user.
        if (new_record_) {
            if (number != current_) notice("MOVIMENTO", "Movimento salvato come n. " + std::to_string(number));
            current_ = number;
            new_record_ = false;
        }
    } catch (const std::exception& error) {
        notice("ERRORE", std::string("Movimento non registrato: ") + error.what());
    }
}

}  // namespace qira::moneybook
