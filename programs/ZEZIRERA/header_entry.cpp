// Choosing a list and entering its header: date, customer, delivered mark,
// consignee; the save, the deletion and the removal of a date's marks.

#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/dates.h"
#include "framework/numbers.h"
#include "programs/ZEZIRERA/code_field.h"
#include "programs/ZEZIRERA/screen_layout.h"
#include "programs/ZEZIRERA/row_values.h"
#include "programs/ZEZIRERA/zezirera.h"

namespace qira::zezirera {

using archives::trim;
using framework::format_mask;

namespace {

// The text a code field opens with: a stored 25 gives "25", while 0 or blank gives an empty field
// instead of a zero to be deleted.
std::string number_default(const archives::Num& n) {
    const long v = archives::whole(trim(n.text));
    return v > 0 ? std::to_string(v) : std::string();
}

}  // namespace

// 20: the count of lists in the code box.
int Zezirera::r20() {
    trace.enter(20);
    show_bar(bar_blank_);
    refresh_counts();
    show(4, 113, format_mask("#####", static_cast<int>(counts_.lists)), 8, 14);
    return step::list_number;
}

// 100: the list number, the keys of the tables, prints and delivery notes.
int Zezirera::r100() {
    trace.enter(100);
    show_bar(bar_main_);
    const int exit = edit(2, 113, 5, "", 1);
    // Read after the key, not before: another terminal may have added lists while this one waited,
    // and the cases below compare with the count.
    refresh_counts();
    switch (exit) {
        case framework::kExitUp: {
            // The counter may be raised, never lowered below a list in use.
            const long last = last_used_list(archive, counts_.lists);
            // The last list in use is handed over as the floor for the new count. With 12 lists in
            // use, a counter of 10 would make new entries fall on lists that exist.
            retype_counter(4, 113, counts_.lists, last, archives::Indist_slot, 1, "pallet_list_count");
            archive.O(archives::Indist_slot);
            return step::counter;
        }
        case 2:
        case 7: r1000(); return step::redraw;
        case 3: r41000(); return step::redraw;
        case 4: r42000(); return step::redraw;
        case 8:
        case 9: {
            const long chosen = r6200(exit);
            // A table left without a choice keeps current_ as it was.
            if (chosen < 1) return step::list_number;
            current_ = chosen;
            return step::show_list;
        }
        case framework::kExitEsc: return framework::kExitStep;
        case framework::kExitPageUp:
            if (current_ <= 1) return step::list_number;
            // current_ may stand above the count, on a new list not yet saved: with 12 lists,
            // going back from 13 gives 12, and the minimum also brings a number far above the
            // count down to the last list.
            current_ = std::min(current_ - 1, counts_.lists);
            return step::show_list;
        case framework::kExitPageDown:
            // Paging stops at the last list; a new one is reached only by its number or an empty
            // field.
            if (current_ >= counts_.lists) return step::list_number;
            ++current_;
            return step::show_list;
        default: break;
    }
    const std::string typed = trim(edited());
    const long wanted = typed.empty() ? 0 : archives::whole(typed);
    // The highest number accepted is the next free one. With 12 lists, 13 opens a new list and 14
    // beeps; an empty field or 0 also gives 13 below.
    if (wanted > counts_.lists + 1) {
        beep();
        return step::list_number;
    }
    current_ = wanted <= 0 ? counts_.lists + 1 : wanted;
    return step::show_list;
}

// 105: the chosen list read and shown.
int Zezirera::r105() {
    trace.enter(105);
    r10100();
    show(2, 113, format_mask("#####", static_cast<int>(current_)), 8, 15);
    show(2, 5, format_mask("#####", static_cast<int>(current_)), 8, 15);
    // Decides what happens later: r400 takes a number for a new list, and ANDIS has nothing stored
    // to empty.
    new_list_ = current_ > counts_.lists;
    // A new number has no record yet; its NUL bytes are read as blanks, so the form starts empty.
    list_ = read_list(archive, current_);
    r25000(false);
    return step::date;
}

// 110: the list date, and the keys that print or delete the list.
int Zezirera::r110() {
    trace.enter(110);
    show_bar(bar_date_);
    std::string& date = list_.header.pallet_date;
    // A list without a date, as a new one is, takes the work date. It goes straight into list_,
    // since date is a reference to the header's field.
    if (archives::read_number(trim(date)) == 0) date = work.work_date;
    const int exit = edit_date(6, 2, trim(date), layout::shown_fg, layout::shown_bg, 1);
    switch (exit) {
        case framework::kExitUp: return step::rows;
        case 2:
        case 3:
        case 7: DISTPDF(exit); return step::redraw;
        case 5: return ANDIS();
        case framework::kExitEsc: return step::redraw;
        case framework::kExitPageUp:
        case framework::kExitPageDown:
            // Turning the page saves nothing: entries not yet stored by r400 are given up when the
            // other list is read. At the first or last list the key only asks for the date again.
            refresh_counts();
            if (exit == framework::kExitPageUp && current_ > 1) current_ = std::min(current_ - 1, counts_.lists);
            else if (exit == framework::kExitPageDown && current_ < counts_.lists) ++current_;
            else return step::date;
            return step::show_list;
        default: break;
    }
    const std::string typed = edited();
    if (typed.empty() || framework::r21000(typed) != 0) {
        beep();
        return step::date;
    }
    date = typed;
    return step::customer;
}

// 120: the customer, its record, balance and panel.
int Zezirera::r120() {
    trace.enter(120);
    show_bar(bar_search_);
    const int exit = edit(2, 22, 4, number_default(list_.header.pallet_customer));
    if (exit == framework::kExitUp) return step::date;
    if (exit == framework::kExitEsc) return step::redraw;
    const CodeAnswer answer =
        code_answer(exit, trim(edited()), 1, customers_, [&] { return r6000(exit, customers_); });
    if (answer.refused) beep();
    if (!answer.code) return step::customer;
    const long n = *answer.code;
    // The header holds the number as text and as value, and both are set together: code 25 gives
    // "25" and 25.0. The methods here read it back from the text.
    list_.header.pallet_customer = {std::to_string(n), static_cast<float>(n)};
    // The record must be in place before r26000, which takes the name, address and balance from
    // customer_record_ and not from the code.
    customer_record_ = read_party(n);
    local_party_ = trim(customer_record_.party_type) == "S";
    r26000();
    show(2, 22, format_mask("####", static_cast<int>(n)), 15, 1);
    show_bar(bar_blank_);
    return step::mark;
}

// 130: the delivered mark, blank or "X"; F2 takes off the marks of a date.
int Zezirera::r130() {
    trace.enter(130);
    show_bar(bar_mark_);
    field.upper_case = 1;
    const int exit = edit(11, 26, -1, list_.header.pallet_delivery_note_made);
    if (exit == framework::kExitUp) return step::customer;
    if (exit == 2) return r133();
    if (exit == framework::kExitEsc) return step::redraw;
    const std::string typed = trim(edited());
    if (!typed.empty() && typed != "X") {
        beep();
        return step::mark;
    }
    // Blank is stored as one space, not as an empty text. Only the exact "X" makes clear_marks
    // regard the list as delivered.
    list_.header.pallet_delivery_note_made = typed.empty() ? " " : "X";
    return step::consignee;
}

// XDEST: the consignee, another customer; 0 for none.
int Zezirera::XDEST() {
    trace.enter("XDEST");
    show_bar(bar_search_);
    const int exit = edit(8, 84, 4, number_default(list_.header.pallet_destination));
    if (exit == framework::kExitUp) return step::mark;
    if (exit == framework::kExitEsc) return step::redraw;
    const CodeAnswer answer =
        code_answer(exit, trim(edited()), 0, customers_, [&] { return r6000(exit, customers_); });
    // Tested before the missing code, because the two go different ways: a refused code asks for
    // the consignee again, a pick list left with ESC goes back to the customer.
    if (answer.refused) {
        beep();
        return step::consignee;
    }
    if (!answer.code) return step::customer;  // the pick list left with ESC
    const long n = *answer.code;
    list_.header.pallet_destination = {std::to_string(n), static_cast<float>(n)};
    show_consignee_panel();
    return step::rows;
}

// The consignee box of the list's consignee; also sets the local flag from
// the party read last.
void Zezirera::show_consignee_panel() {
    const long n = archives::whole(trim(list_.header.pallet_destination.text));
    // Cleared first, so that " LOCALE " of the previous consignee does not stay when the new one
    // is not local.
    show(11, 84, std::string(25, ' '), 7, 1);
    if (n <= 0) {
        // With no consignee the old record is emptied and the local flag falls back to the
        // customer's; otherwise both would still describe the consignee just removed.
        consignee_record_ = archives::Party{};
        local_party_ = trim(customer_record_.party_type) == "S";
        show(8, 84, std::string(4, ' '), 7, 1);
        show(8, 89, std::string(20, ' '), 11, 0);
        show(9, 84, std::string(25, ' '), 11, 0);
        show(10, 84, std::string(25, ' '), 11, 0);
        return;
    }
    consignee_record_ = read_party(n);
    local_party_ = trim(consignee_record_.party_type) == "S";
    show(8, 84, format_mask("####", static_cast<int>(n)), 7, 1);
    show(8, 89, archives::fit(consignee_record_.party_name, 20), 11, 0);
    show(9, 84, archives::fit(consignee_record_.party_address, 25), 11, 0);
    show(10, 84, archives::fit(consignee_record_.party_town, 25), 11, 0);
    if (local_party_) show(11, 84, " LOCALE ", 12, 15);
}

// 26000: the customer panel with its balance, then the consignee's.
void Zezirera::r26000() {
    trace.enter(26000);
    const archives::Party& c = customer_record_;
    balance_.opening = c.party_opening_balance.value;
    balance_.debit = static_cast<float>(c.party_turnover1.value);
    balance_.credit = static_cast<float>(c.party_turnover2.value);
    // Opening 1000, debit 500 and credit 1800 give -300, side "A"; a balance of 0 or more is side
    // "D".
    balance_.balance = balance_.opening + balance_.debit - balance_.credit;
    balance_.side = balance_.balance < 0 ? 'A' : 'D';
    show(2, 27, archives::fit(c.party_name, 40), 11, 0);
    show(3, 27, archives::fit(c.party_address, 40), 11, 0);
    show(4, 27,
         archives::fit(c.party_cap + " " + archives::fit(c.party_town, 29) + " (" + c.party_province + ")", 40), 11,
         0);
    show(6, 27, c.party_tax_code, 11, 0);
    show(6, 47, c.party_vat_no, 11, 0);
    const char* mask = "#,###,###,###";
    show(2, 95, format_mask(mask, balance_.opening), 7, 1);
    show(3, 95, format_mask(mask, balance_.debit), 7, 1);
    show(4, 95, format_mask(mask, balance_.credit), 7, 1);
    show(5, 95, format_mask(mask, balance_.balance), 12, 14);
    show(5, 91, std::string(1, balance_.side), 12, 14);
    // Called last because it settles local_party_: a consignee's type prevails over the customer's
    // set in r120.
    show_consignee_panel();
}

// 133: the delivered marks of a date taken off the lists of the list's
// customer, after a question: the lists of other customers stay delivered.
int Zezirera::r133() {
    trace.enter(133);
    // The customer comes from the list on screen, so one must have been entered first; without it
    // there is nothing to limit the clearing to.
    const long customer = archives::whole(trim(list_.header.pallet_customer.text));
    if (customer < 1) {
        notice("ATTENZIONE", "Scegliere prima il cliente");
        return step::mark;
    }
    for (;;) {
        show(11, 30, "Togli le X alle Distinte della Data: ", 11, 1);
        const int exit = edit_date(11, 67, work.work_date, 11, 1);
        // The question is wiped before the key is examined, so the line is clean on ESC and also
        // when a wrong date makes the loop ask again.
        show(11, 30, std::string(47, ' '), 7, 0);
        if (exit == framework::kExitEsc) return step::redraw;
        const std::string date = edited();
        if (date.empty() || framework::r21000(date) != 0) {
            beep();
            continue;
        }
        show(11, 30, "Cliente " + std::to_string(customer) + ", data " + framework::DATBAR(date) + ": procedo [S/N]: ",
             11, 1);
        field.upper_case = 1;
        const int answer = edit(11, 75, -1, "N");
        show(11, 30, std::string(47, ' '), 7, 0);
        // Only "S" goes on. The field opens with "N", so a plain Enter changes nothing.
        if (answer == framework::kExitEsc || trim(edited()) != "S") return step::redraw;
        refresh_counts();
        int cleared = 0;
        // All marks of the date are taken off within one save_whole; the number cleared comes out
        // through the reference for the notice.
        save_whole([&] { cleared = clear_marks(archive, counts_.lists, customer, date); });
        notice("DISTINTE", "Distinte riaperte: " + std::to_string(cleared));
        return step::redraw;
    }
}

// ANDIS: the list emptied after a question; a delivered list is said first.
int Zezirera::ANDIS() {
    trace.enter("ANDIS");
    framework::SavedScreen saved =
        framework::FINAPRI(screen.screen(), framework::message_window(10, 10, 14, 35), "ANNULLA ZEZIRERA");
    if (trim(list_.header.pallet_delivery_note_made) == "X") show(11, 12, "DDT gia' emesso!", 12, 14);
    for (;;) {
        show(12, 12, "Sei sicuro [S/N]: ", 12, 14);
        field.upper_case = 1;
        const int exit = edit(12, 30, -1, "N");
        const std::string answer = trim(edited());
        if (exit == framework::kExitEsc || answer == "N") break;
        if (answer != "S") {
            beep();
            continue;
        }
        refresh_counts();
        // A new list has no record to empty, so for it "S" only closes the window. A stored one is
        // overwritten under its own number, and the numbers of the other lists do not move.
        if (!new_list_) save_whole([&] { delete_list(archive, current_); });
        break;
    }
    framework::FINCHIU(screen.screen(), std::move(saved));
    return step::redraw;
}

// 400: the list saved; a new one takes its number now, under the lock.
int Zezirera::r400(int key) {
    trace.enter(400);
    // Checked before anything is written. Only rows with an article count, and a tare equal to the
    // gross passes: gross 100 with tare 100 is saved, with tare 101 the cursor goes to that row
    // through r199, counted from 1.
    for (int k = 0; k < kRowsPerList; ++k) {
        const archives::Distin& row = list_.rows[static_cast<size_t>(k)];
        if (row_article(row) > 0 && row_tare(row) > row_gross(row)) {
            notice("ATTENZIONE", "Riga " + std::to_string(k + 1) + ": tara superiore al peso lordo");
            return r199(k + 1);
        }
    }
    // Remembered because save_list may give another number. Two terminals may both show 13 for a
    // new list; the second to save gets the next one and is told so below.
    const long wanted = current_;
    // The list's number, header and rows, whole or not at all.
    save_whole([&] { current_ = save_list(archive, list_, wanted, new_list_); });
    // From here the list exists, so a further save rewrites the same number instead of taking
    // another. If the save throws, this line is not reached and the list still counts as new.
    new_list_ = false;
    refresh_counts();
    if (current_ != wanted)
        notice("NUMERO PRESO DA UN ALTRO TERMINALE", "Distinta registrata con il numero " + std::to_string(current_));
    // The print keys pass on to DISTPDF only now, after the save, so that what is printed is also
    // what is stored.
    if (key == 2 || key == 3 || key == 7) DISTPDF(key);
    else r500();
    return step::redraw;
}

}  // namespace qira::zezirera
