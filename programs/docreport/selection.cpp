// The selection fields, in order: up goes back as each field says, ESC
// leaves, a refused value beeps and edits the same field again.
#include "archives/numtext.h"
#include "archives/record.h"
#include "documents/picklists.h"
#include "framework/dates.h"
#include "framework/numbers.h"
#include "framework/picklist.h"
#include "programs/docreport/docreport.h"

namespace qira::docreport {

using archives::trim;
using documents::PartyArchive;
using framework::kExitEsc;
using framework::kExitStep;
using framework::kExitUp;

namespace {

// The column where the answers start, except the output letter on row 5; it depends on the
// 25-character labels.
constexpr int kField = 28;

// A whole number typed into a code field, or -1 when it is not one.
long typed_code(std::string_view text) {
    const std::string t = trim(text);
    // An emptied field counts as 0, the code shown as "Tutti".
    if (t.empty()) return 0;
    // Signs and decimal points are refused as well, so "12a" and "-3" both give -1 and a negative
    // result can only mean a refusal.
    for (char c : t)
        if (c < '0' || c > '9') return -1;
    return archives::whole(t);
}

}  // namespace

// Edits one date and returns the exit code, or -1 after a beep when the date is refused. Text and
// number change together and only for an accepted date; ESC, up and exits 2 to 9 leave both as
// they were.
int DocReport::date_field(int row, std::string& text, float& number) {
    const int exit = edit_date(row, kField, text, 0, 11);
    if (exit == kExitEsc || exit == kExitUp || (exit >= 2 && exit <= 9)) return exit;
    std::string typed = trim(edited());
    // A date typed without its leading zero is completed on the left: "10125" becomes "010125".
    if (typed.size() < 6) typed.insert(0, 6 - typed.size(), '0');
    if (framework::r21000(typed) != 0) {
        beep();
        return -1;
    }
    text = typed;
    number = framework::DATNUM(typed);
    show(row, kField, framework::DATBAR(typed), 0, 11);
    return exit;
}

int DocReport::r120() {
    trace.enter(120);
    show_bar(bar_main_);
    // The first visit proposes 1 January of the year in use; later visits keep the date already
    // accepted.
    if (selection_.from_text.empty()) selection_.from_text = "0101" + year_code;
    const int exit = date_field(4, selection_.from_text, selection_.range.from);
    switch (exit) {
        case kExitEsc: return kExitStep;
        case 2: return step::cleanup;
        case 5: return step::exchange;
        case 8: r51000(); return step::title;
        case 9: return step::job_cards;
        case -1: return step::from_date;
    }
    // Exits 3, 4, 6 and 7 have no case above and edit the field again.
    if (exit >= 2 && exit <= 9) return step::from_date;
    return step::to_date;
}

int DocReport::r130() {
    trace.enter(130);
    show_bar(bar_plain_);
    if (selection_.to_text.empty()) selection_.to_text = work.work_date;
    const int exit = date_field(5, selection_.to_text, selection_.range.to);
    if (exit == kExitEsc) return kExitStep;
    if (exit == kExitUp) return step::from_date;
    // Any exit other than 0, including the -1 of a refused date, stays on this field.
    if (exit != 0) return step::to_date;
    // The comparison uses the DATNUM numbers, since the texts begin with the day and would not
    // sort by date. Equal dates pass as a range of one day. Changing the first date leads back
    // through this field, so the order is checked again.
    if (selection_.range.from > selection_.range.to) {
        beep();
        return step::to_date;
    }
    return step::output;
}

// A one-letter answer among `allowed` at (row, 28), upper-cased; 0 when the
// field gave no letter (exit code in `exit`).
static char letter_of(std::string_view typed, std::string_view allowed) {
    // The letter is compared as it stands, so a caller must set field.upper_case before edit() for
    // a lower-case answer to be accepted.
    const std::string t = trim(typed);
    if (t.size() != 1 || allowed.find(t[0]) == std::string_view::npos) return 0;
    return t[0];
}

int DocReport::SEX() {
    trace.enter("SEX");
    field.upper_case = 1;
    const int exit = edit(5, 67, -1, std::string(1, selection_.output));
    if (exit == kExitEsc) return kExitStep;
    if (exit == kExitUp) return step::to_date;
    const char answer = letter_of(edited(), "SCE");
    if (!answer) {
        beep();
        return step::output;
    }
    selection_.output = answer;
    // The list for C and E is built from the date range alone, so the remaining fields are asked
    // only for the printed summary.
    return answer == 'S' ? step::side : step::document_list;
}

// Replaces the dotted label of row 9 once the side is known; both texts are 25 characters, so the
// field beside them stays in place.
void DocReport::open_side(char side) {
    show(9, 3, side == 'F' ? "Fornitore    [0= Tutti]: " : "Cliente      [0= Tutti]: ", 0, 11);
}

int DocReport::r135() {
    trace.enter(135);
    field.upper_case = 1;
    const int exit = edit(7, kField, -1, std::string(1, selection_.side));
    if (exit == kExitEsc) return kExitStep;
    if (exit == kExitUp) return step::to_date;
    const char answer = letter_of(edited(), "CF");
    if (!answer) {
        beep();
        return step::side;
    }
    // The same code means another party in the other archive, so a change of side resets it to 0.
    // The test must come before the new side is stored.
    if (answer != selection_.side) selection_.party = 0;
    selection_.side = answer;
    // Suppliers skip the destination field, so a destination left from an earlier customer
    // selection would otherwise still be set.
    if (answer == 'F') selection_.destination = 0;
    open_side(answer);
    return step::party;
}

void DocReport::show_code_and_name(int row, long code, std::string_view name) {
    std::string text = code > 0 ? std::string(name) : std::string("Tutti");
    // Padding to 40 wipes the rest of a longer name shown before, and cuts one that would run past
    // the field.
    text.resize(40, ' ');
    show(row, kField, code > 0 ? framework::format_mask("#####", static_cast<int>(code)) : "    0", 0, 11);
    show(row, 34, text, 0, 11);
}

// Shows the rows in a pick window and returns SCELTA's result unchanged. Callers take a negative
// result as nothing chosen and otherwise use it as the code.
long DocReport::r6100(const std::vector<std::string>& rows) {
    trace.enter(6100);
    show_bar(bar_pick_);
    framework::WindowDescriptor window = framework::window_at(1, 1, 50, 0);
    window.style = 1;
    window.title_position = 2;
    window.text_colour = 240;
    window.frame_colour = window.title_colour = 112;
    const long chosen = framework::SCELTA(console, rows, 1, 1, window, "", 0, 207);
    return chosen;
}

// An empty archive beeps and returns -1, the same answer as a list left without a choice, so
// callers need only one test.
long DocReport::r6000(int key, PartyArchive side) {
    trace.enter(6000);
    const long count = parties_.count(side);
    if (count == 0) {
        beep();
        return -1;
    }
    return r6100(documents::party_pick_rows(parties_.of(side), count, key));
}

long DocReport::r6300() {
    trace.enter(6300);
    std::vector<std::string> rows = documents::payment_term_rows(archive, payment_count_);
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i] = framework::format_mask("####", static_cast<int>(i + 1)) + " " + rows[i];
    if (rows.empty()) {
        beep();
        return -1;
    }
    return r6100(rows);
}

int DocReport::r140() {
    trace.enter(140);
    show_bar(bar_search_);
    const PartyArchive side = selection_.side == 'F' ? PartyArchive::suppliers : PartyArchive::customers;
    const int exit = edit(9, kField, 5, std::to_string(selection_.party));
    if (exit == kExitEsc) return kExitStep;
    if (exit == kExitUp) return step::side;
    long code = typed_code(edited());
    // A choice from the list replaces what was typed, so text that is not a number does not matter
    // here. Leaving the list without a choice edits the field again.
    if (exit == 8 || exit == 9) {
        code = r6000(exit, side);
        if (code < 0) return step::party;
    }
    // 0 passes and selects every party; the highest valid code is the side's count.
    if (code < 0 || code > parties_.count(side)) {
        beep();
        return step::party;
    }
    selection_.party = code;
    show_code_and_name(9, code, parties_.read(side, code).party_name);
    return selection_.side == 'F' ? step::zone : step::destination;
}

// Destinations are looked up among the customers, and only a customer selection gets here. The
// name is stored beside the code, empty for 0.
int DocReport::DESTI() {
    trace.enter("DESTI");
    show_bar(bar_search_);
    const int exit = edit(11, kField, 5, std::to_string(selection_.destination));
    if (exit == kExitEsc) return kExitStep;
    if (exit == kExitUp) return step::party;
    long code = typed_code(edited());
    if (exit == 8 || exit == 9) {
        code = r6000(exit, PartyArchive::customers);
        if (code < 0) return step::destination;
    }
    if (code < 0 || code > customer_count_) {
        beep();
        return step::destination;
    }
    selection_.destination = code;
    selection_.destination_name = code > 0 ? trim(parties_.read(PartyArchive::customers, code).party_name) : "";
    show_code_and_name(11, code, selection_.destination_name);
    return step::zone;
}

int DocReport::r143() {
    trace.enter(143);
    show_bar(bar_plain_);
    const int exit = edit(13, kField, -5, selection_.zone);
    if (exit == kExitEsc) return kExitStep;
    // Up goes to the party for both sides, passing over the destination even when it was asked.
    if (exit == kExitUp) return step::party;
    selection_.zone = trim(edited());
    return step::payment;
}

int DocReport::r145() {
    trace.enter(145);
    show_bar(bar_search_);
    const int exit = edit(15, kField, 5, std::to_string(selection_.payment));
    if (exit == kExitEsc) return kExitStep;
    if (exit == kExitUp) return step::zone;
    long code = typed_code(edited());
    // Only exit 9 opens the list of payment terms; unlike the party fields, 8 takes the typed
    // code.
    if (exit == 9) {
        code = r6300();
        if (code < 0) return step::payment;
    }
    if (code < 0 || code > payment_count_) {
        beep();
        return step::payment;
    }
    selection_.payment = code;
    std::string name;
    // Code 0 has no record to read: the name stays empty and the row shows "Tutti".
    if (code > 0) {
        archive.get(archives::Pagame_slot, code);
        archives::Pagame term;
        archives::L_13(archive.buffer(archives::Pagame_slot), term);
        name = trim(term.pay_description);
    }
    show_code_and_name(15, code, name);
    return step::quantities;
}

int DocReport::r147() {
    trace.enter(147);
    show_bar(bar_plain_);
    field.upper_case = 1;
    const int exit = edit(17, kField, -1, selection_.quantities ? "S" : "N");
    if (exit == kExitEsc) return kExitStep;
    if (exit == kExitUp) return step::payment;
    const char answer = letter_of(edited(), "SN");
    if (!answer) {
        beep();
        return step::quantities;
    }
    selection_.quantities = answer == 'S';
    return step::kind;
}

int DocReport::r148() {
    trace.enter(148);
    field.upper_case = 1;
    const int exit = edit(19, kField, -1, std::string(1, selection_.kind));
    if (exit == kExitEsc) return kExitStep;
    if (exit == kExitUp) return step::quantities;
    // The letters are the initials of the choices in the row 19 label, so the two must change
    // together.
    const char answer = letter_of(edited(), "FDCPTB");
    if (!answer) {
        beep();
        return step::kind;
    }
    selection_.kind = answer;
    return step::suffix;
}

int DocReport::r149() {
    trace.enter(149);
    const int exit = edit(21, kField, -5, selection_.suffix);
    if (exit == kExitEsc) return kExitStep;
    if (exit == kExitUp) return step::kind;
    // No check is made: an empty suffix is accepted as well.
    selection_.suffix = trim(edited());
    return step::order;
}

// Asks the last field; a valid answer leads to the report, with every choice by then held in
// selection_.
int DocReport::A149() {
    trace.enter("A149");
    field.upper_case = 1;
    const int exit = edit(23, kField, -1, selection_.by_alt_code ? "S" : "N");
    if (exit == kExitEsc) return kExitStep;
    if (exit == kExitUp) return step::suffix;
    const char answer = letter_of(edited(), "SN");
    if (!answer) {
        beep();
        return step::order;
    }
    selection_.by_alt_code = answer == 'S';
    return step::report;
}

}  // namespace qira::docreport
