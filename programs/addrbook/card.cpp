// The contact-number prompt, the contact card and its walk, saving,
// cancelling, the town list and the phone extraction.
#include <array>
#include <filesystem>

#include "archives/catalogue.h"
#include "archives/delivered_tables.h"
#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/picklist.h"
#include "platform/paths/installation.h"
#include "platform/paths/paths.h"
#include "programs/addrbook/addrbook.h"
#include "programs/addrbook/phone_extraction.h"
#include "programs/addrbook/town_list.h"

namespace qira::addrbook {

using archives::trim_right;

namespace {

// The fields of the card in the order of the walk; phone line i (0-based)
// is its number at kPhones + 2i and its note one after.
enum Field {
    // The order is shared with the tables in place() and value(), so a field added here needs its
    // entry at the same position in both. The fields before the phones are 0 to 16, the phones
    // take 17 to 56, the free texts are 57 and 58, and kEnd is 59.
    kSurname, kFirstName, kCompany, kGroup, kPrivate, kPhoneFlag, kAddress, kPostCode, kTown, kProvince,
    kEmail, kReference1, kReference2, kReference3, kNote1, kNote2, kNote3,
    kPhones, kFreeText1 = kPhones + 40, kFreeText2, kEnd
};

struct Place {
    int row, column, width;
    bool numeric;
    int label;  // the routine that edits it, for the error window
};

// Field 23 is phone number (23 - 17) / 2 = 3, on row 30 at column 22; its note is field 24, same
// row, column 38. The caller must stay below kEnd, as no range is checked.
Place place(int f) {
    static const Place fixed[] = {
        {2, 21, 40, false, 1005}, {3, 21, 20, false, 1007}, {4, 21, 20, false, 1008}, {2, 79, 15, false, 1010},
        {3, 79, 1, false, 1012},  {4, 79, 1, false, 1013},  {6, 21, 30, false, 1015}, {8, 21, 5, true, 1020},
        {8, 28, 30, false, 1030}, {8, 60, 2, false, 1040},  {12, 21, 50, false, 1055}, {16, 21, 10, false, 1060},
        {16, 33, 10, false, 1062}, {16, 45, 10, false, 1065}, {20, 21, 50, false, 1070}, {21, 21, 50, false, 1080},
        {22, 21, 50, false, 1090}};
    if (f < kPhones) return fixed[f];
    if (f == kFreeText1) return {50, 100, 50, false, 1050};
    if (f == kFreeText2) return {51, 100, 50, false, 1052};
    const int line = (f - kPhones) / 2;
    const bool note = (f - kPhones) % 2 == 1;
    return {27 + line, note ? 38 : 22, 15, false, note ? 1110 : 1100};
}

// Returns the string inside the card itself, so an assignment through it changes the card.
std::string& value(Card& card, int f) {
    Contact& c = card.contact;
    std::string* fixed[] = {&c.surname,     &c.first_name,  &c.company,     &c.group,   &c.private_flag,
                            &c.phone_flag,  &c.address,     &c.post_code,   &c.town,    &c.province,
                            &c.email,       &c.reference_1, &c.reference_2, &c.reference_3,
                            &c.note[0],     &c.note[1],     &c.note[2]};
    if (f < kPhones) return *fixed[f];
    if (f == kFreeText1) return c.free_text_1;
    if (f == kFreeText2) return c.free_text_2;
    const size_t line = static_cast<size_t>((f - kPhones) / 2);
    return (f - kPhones) % 2 ? card.phones.phone_note[line] : card.phones.phone_number[line];
}

int phone_number(int line) { return kPhones + 2 * line; }
bool is_phone_number(int f) { return f >= kPhones && f < kFreeText1 && (f - kPhones) % 2 == 0; }

// A card with every field blank at its width, as an unwritten record reads.
Card blank_card() {
    Card card;
    archives::addrbook::L_2(archives::Record(archives::addrbook::Contact_length), card.contact);
    archives::addrbook::L_3(archives::Record(archives::addrbook::Phones_length), card.phones);
    return card;
}

// 42 becomes "   42", which wipes a longer number shown before; more than five digits come out
// whole.
std::string five_places(long n) {
    const std::string text = std::to_string(n);
    return std::string(text.size() < 5 ? 5 - text.size() : 0, ' ') + text;
}

constexpr const char* kTownTitle =
    "Comune                                            Zon Addiz  Pr Reg Cap   Istat  Cod";

}  // namespace

void AddrBook::show_counts(int background) {
    show(2, 143, five_places(current_), 8, background);
    show(4, 143, five_places(book_.working_count()), 8, 15);
}

// Answers with the next step of the entry loop. The function keys and the page keys are settled
// first; what is left is read as a contact number.
int AddrBook::r200() {
    trace.enter(200);
    bar(legends_.main);
    show(4, 143, five_places(book_.working_count()), 8, 14);
    const int exit = edit(2, 143, 5, "", 1);
    switch (exit) {
        case 2: r4000(); return step::main_screen;
        case 3: search(); return step::main_screen;
        case 5: search_mode_ = 2; return step::result_file;
        // The book may have changed in the window, so its files are opened again.
        case 8: r3000(); return step::open_book;
        case 9: r2000(); return step::open_book;
        case framework::kExitEsc: return restart();
        case framework::kExitPageUp: return current_ > 1 ? move_to(current_ - 1) : step::prompt;
        case framework::kExitPageDown: return current_ < book_.working_count() ? move_to(current_ + 1) : step::prompt;
        default: break;
    }
    // With 7 contacts, 1 to 7 open a stored one, 0 and 8 both open a new card numbered 8, and 9
    // beeps. The count is read anew because other terminals add to it.
    const long count = book_.working_count();
    const long typed = archives::whole(edited());
    if (typed == 0) {
        current_ = count + 1;
        new_contact_ = true;
        return step::show;
    }
    if (typed < 1 || typed > count + 1) {
        beep();
        return step::prompt;
    }
    current_ = typed;
    new_contact_ = typed == count + 1;
    return step::show;
}

// Only sets the number; the show step then reads the card, which drops changes not saved. The
// callers check that the number lies within the count, so it is never a new contact.
int AddrBook::move_to(long contact) {
    current_ = contact;
    new_contact_ = false;
    return step::show;
}

int AddrBook::r350() {
    trace.enter(350);
    show_counts(15);
    // A new contact starts from blanks and is not read, since another terminal may have written
    // that record in the meantime.
    card_ = new_contact_ ? blank_card() : book_.read(current_);
    r23000();
    bar(legends_.card);
    return walk(kSurname);
}

void AddrBook::r23000() {
    trace.enter(23000);
    for (int f = kSurname; f < kEnd; ++f) {
        const Place p = place(f);
        // Fitted to the full width, so a short value also wipes what the contact before left on
        // the screen.
        show(p.row, p.column, archives::fit(value(card_, f), static_cast<size_t>(p.width)), field.finished_foreground,
             field.finished_background);
    }
}

// Edits one field per pass, starting at f, until a key leads to another step, which it returns.
// Changes stay in the card in memory; they reach the files only through r1500() or are dropped
// when the card is read again.
int AddrBook::walk(int f) {
    for (;;) {
        // Enter on the last field ends here, which saves the card without a further key.
        if (f == kEnd) {
            r1500();
            return step::prompt;
        }
        const Place p = place(f);
        trace.enter(p.label);
        bar(f == kSurname ? legends_.card : f == kGroup ? legends_.save_cancel : legends_.save);
        // Bound to the field this pass began with: it still means that field after f has moved on.
        std::string& v = value(card_, f);
        const bool flag = f == kPrivate || f == kPhoneFlag;
        // A flag with no valid answer is offered as "N" for the private flag and "S" for the phone
        // flag.
        if (flag && v != "S" && v != "N") v = f == kPrivate ? "N" : "S";
        // The modes go with the keys handled below: 1 where the page keys act, 2 where exit 12
        // does.
        const int mode = f == kSurname || is_phone_number(f) ? 1 : f == kGroup || f == kAddress ? 2 : 0;
        field.upper_case = flag ? 1 : 0;
        const int exit = edit(p.row, p.column, p.numeric ? p.width : -p.width, trim_right(v), mode);
        // Switched off again at once, or the fields after a flag would be edited in capitals too.
        field.upper_case = 0;
        auto keep = [&] { v = archives::fit(edited(), static_cast<size_t>(p.width)); };
        auto redraw = [&](int g) {
            const Place q = place(g);
            show(q.row, q.column, archives::fit(value(card_, g), static_cast<size_t>(q.width)),
                 field.finished_foreground, field.finished_background);
        };

        if (exit == framework::kExitEsc) return step::main_screen;
        // Up drops what was typed and shows the stored value again. From the surname and the first
        // free text it jumps to the first phone number. Among the numbers it skips the notes, as
        // from field 21 to 19, and from the first number it goes to the last note above.
        if (exit == framework::kExitUp) {
            redraw(f);
            if (f == kSurname || f == kFreeText1) f = phone_number(0);
            else if (is_phone_number(f) && f > phone_number(0)) f -= 2;
            else f -= 1;
            continue;
        }
        if (f == kSurname) {
            switch (exit) {
                case 3: search(); return step::main_screen;
                case 5: search_mode_ = 2; return step::result_file;
                // The extraction replaces all twenty phone lines on the card, but only in memory,
                // so Esc still gives the old ones back.
                case 8:
                    keep();
                    extract_phones();
                    f = phone_number(0);
                    continue;
                case 9: r2000(); return step::open_book;
                case framework::kExitPageUp:
                    if (current_ > 1) return move_to(current_ - 1);
                    redraw(f);
                    continue;
                case framework::kExitPageDown:
                    // A new card has the number count + 1, so it does not pass this test and stays
                    // where it is.
                    if (current_ < book_.working_count()) return move_to(current_ + 1);
                    redraw(f);
                    continue;
                case framework::kExitEnter:
                    if (archives::trim(edited()).empty()) continue;  // a contact needs a surname
                    keep();
                    f = kFirstName;
                    continue;
                default:
                    // Other keys keep the text and stay here, exit 2 among them: saving by that
                    // key works from the other fields only.
                    keep();
                    continue;
            }
        }
        // Kept before the keys are looked at, so a save from this field includes what was just
        // typed in it.
        keep();
        if (exit == 2) {
            r1500();
            f = kSurname;
            continue;
        }
        if (f == kGroup && exit == 12) return cancel_contact();
        if (f == kAddress && exit == 12) {
            // After a compaction the contact numbers have changed, so the program begins again
            // from the start step instead of going on with this card.
            if (compaction_code()) return step::start;
            continue;
        }
        if (f == kTown && exit == 9) {
            r6500();
            continue;
        }
        if (is_phone_number(f) && (exit == framework::kExitPageDown || exit == framework::kExitPageUp)) {
            const int line = (f - kPhones) / 2;
            const int other = exit == framework::kExitPageDown ? line + 1 : line - 1;
            if (other < 0 || other > 19) continue;
            std::swap(v, value(card_, phone_number(other)));
            redraw(f);
            redraw(phone_number(other));
            f = phone_number(other);
            continue;
        }
        if (exit != framework::kExitEnter) continue;
        // Only Enter checks the answer. An "X" in the private flag beeps, and the next pass offers
        // "N" in its place.
        if (flag && v != "S" && v != "N") {
            beep();
            continue;
        }
        ++f;
    }
}

void AddrBook::r1500() {
    trace.enter(1500);
    // The contact, its phones and the count, whole or not at all.
    long saved = current_;
    // The number goes to a local first: if the save throws, the card keeps its number and is still
    // marked as new.
    save_whole([&] { saved = book_.save(current_, new_contact_, card_); });
    current_ = saved;
    // From here on the card is a stored contact; left as new, a second save would add it again
    // under another number.
    new_contact_ = false;
    show_counts(15);
}

int AddrBook::cancel_contact() {
    trace.enter("ZZNOME");
    // A new contact not yet saved has nothing to cancel, and its number may
    // meanwhile be another terminal's.
    if (new_contact_) {
        beep();
        // Back to the group field in a walk of its own, whose answer is passed on as the next
        // step.
        return walk(kGroup);
    }
    // The returned card is not needed, because the show step reads the contact again.
    save_whole([&] { book_.cancel(current_); });
    return step::show;
}

void AddrBook::r6500() {
    trace.enter(6500);
    const std::string name = archives::file_name(archives::ComInps_slot, {});
    archives::DataFile table;
    if (!table.open_existing(archives::delivered_table(archives::ComInps_slot), archives::ComInps_length)) {
        notice("ATTENZIONE", "Elenco dei comuni " + name + " non trovato");
        return;
    }
    const std::vector<std::string> lines = town_lines(table);
    framework::WindowDescriptor w = box(1, 1, 60, 0);
    w.title_position = 2;
    w.shadow = 0;
    w.text_colour = 240;
    w.frame_colour = 112;
    w.title_colour = 112;
    // The choice counts from 1 and is used below as the record number, so line k of the list has
    // to stand for record k of the table.
    const int choice = framework::SCELTA(console, lines, 1, 1, w, kTownTitle, 1, 207);
    if (choice < 1) return;
    // Changes the card in memory only; the three fields are redrawn and the walk goes on at the
    // town.
    take_town(table.get(choice), card_.contact);
    for (int f : {kPostCode, kProvince, kTown})
        show(place(f).row, place(f).column, value(card_, f), field.finished_foreground, field.finished_background);
}

void AddrBook::extract_phones() {
    trace.enter("ANALISI");
    const std::array<std::string, 20> found = addrbook::extract_phones(card_.contact);
    for (int line = 0; line < 20; ++line) {
        // Every line is set, found or not: lines without a number become blank, and all the notes
        // are cleared because they belonged to the old numbers.
        value(card_, phone_number(line)) = archives::fit(found[static_cast<size_t>(line)], 15);
        value(card_, phone_number(line) + 1) = std::string(15, ' ');
        for (int f : {phone_number(line), phone_number(line) + 1})
            show(place(f).row, place(f).column, value(card_, f), field.finished_foreground,
                 field.finished_background);
    }
}

bool AddrBook::compaction_code() {
    trace.enter("compaction_code");
    // Three keys, not shown; the code is a setting of the installation, and
    // without one the compaction is not offered.
    std::string typed;
    // Every key counts, even one without a character, which adds a NUL; there is no way to correct
    // a key, and the third one ends the input.
    while (typed.size() < 3) {
        const console::Event event = console.read_event();
        if (event.type == console::Event::Type::Close) throw framework::ConsoleClosed();
        if (event.type == console::Event::Type::Key)
            typed += event.key == console::Key::Char ? static_cast<char>(event.ch) : '\0';
    }
    const paths::InstallationSetting code = paths::installation_setting("addrbook.compaction_code");
    if (!code.problem.empty()) notice("ATTENZIONE", code.problem);
    // A missing setting and a different code both end here, and the walk stays on the address.
    if (!code.value || *code.value != typed) return false;
    trace.enter(25000);
    try {
        // True goes back only when the book was really rewritten; a refusal or an error is shown
        // and the card stays in use.
        const CompactionResult result = book_.compact(terminal_suffix());
        if (!result.done) {
            notice("ATTENZIONE", result.message);
            return false;
        }
    } catch (const std::exception& error) {
        notice("ATTENZIONE", std::string("Compattazione non riuscita: ") + error.what());
        return false;
    }
    return true;
}

}  // namespace qira::addrbook
