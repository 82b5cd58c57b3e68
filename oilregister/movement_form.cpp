// The register movement form both editions share: the movement number, the
// loop over the fields, and the fields placed and checked alike.
#include "oilregister/movement_form.h"

#include <array>

#include "archives/counters.h"
#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/boxes.h"
#include "framework/dates.h"
#include "framework/numbers.h"
#include "framework/windows.h"
#include "oilregister/register_moves.h"
#include "stock/counters.h"
#include "stock/tank_check.h"

namespace qira::oilregister {

using archives::fit;
using archives::Num;
using archives::trim;
using framework::DATBAR;
using framework::format_mask;

namespace form {

const std::string kBar(1, static_cast<char>(179));

// A zero or negative n gives an empty string; cast directly, a negative one would become a huge
// length.
std::string dots(int n) { return std::string(static_cast<size_t>(n > 0 ? n : 0), static_cast<char>(250)); }
std::string date_dots() { return dots(2) + "/" + dots(2) + "/" + dots(2); }

// Keeps the trimmed text beside its float value; codes are later read from the text, quantities
// from the value.
Num number(const std::string& text) { return Num{trim(text), static_cast<float>(archives::read_number(text))}; }

bool is_flag(const std::string& text) { return trim(text).empty() || trim(text) == "X"; }

// Blank text passes, since there is no character to refuse. A caller that needs a value must test
// for blank itself.
bool digits_only(const std::string& text) {
    for (char c : trim(text))
        if (c < '0' || c > '9') return false;
    return true;
}

// Reads the text and not the float, which cannot hold every whole number above 16,777,216.
long whole(const Num& n) { return archives::whole(n.text); }
long whole(const std::string& text) { return archives::whole(text); }

}  // namespace form

using form::digits_only;
using form::is_flag;
using form::number;

namespace {
long whole(const Num& n) { return archives::whole(n.text); }
long whole(const std::string& text) { return archives::whole(text); }
}  // namespace

// Runs the form as a state machine: each step returns the field to ask next, and a step that
// refuses its input returns its own field. Field::number restarts the cycle by drawing the form,
// asking a number and loading that movement; ESC in a field leads there. Only Field::leave, from
// ESC on the number itself, ends the loop. The movement archive stays open for the whole loop and
// is closed before the screen underneath is restored.
int MovementForm::MOVREG() {
    trace.enter("MOVREG");
    archive.O(archives::Morego_slot);
    framework::SavedScreen under = framework::FINAPRI(screen.screen(), framework::form_window(1, 1, 47, 120),
                                                      "MOVIMENTI REGISTRO CARICO/SCARICO OLI");
    Field f = Field::number;
    for (;;) {
        if (f == Field::number) {
            MO005();
            f = MO010();
            if (f == Field::leave) break;
            MO050();
            // MO010 has set f to the first field, which is asked on the next turn, after the
            // movement has been loaded and shown.
            continue;
        }
        f = ask(f);
    }
    archive.close(archives::Morego_slot);  // MOFIN
    framework::FINCHIU(screen.screen(), std::move(under));
    return step::main;
}

// Chooses the movement to work on and sets number_ and new_move_ for the steps that follow. The
// choice comes from a typed number, the F9 list or the page keys; a choice that leads nowhere asks
// again.
MoveField MovementForm::MO010() {
    trace.enter("MO010");
    for (;;) {
        archive.O(archives::Indfat_slot);
        // Read again on each turn, so the limits below follow a count just retyped with F1 or
        // changed by another terminal.
        moves_count_ = stock::read_document_counts(archive).register_moves;
        show(2, 20, format_mask("####", static_cast<int>(moves_count_)), 0, 7);
        show_bar(bars_.search);
        const int exit = edit(2, 14, 4, number_ > 0 ? std::to_string(number_) : "", 1);
        long v = -1;
        switch (exit) {
            case framework::kExitUp:  // F1
                retype_counter(2, 20, moves_count_, oilregister::last_movement(archive), archives::Indfat_slot, 1,
                               "register_move_count");
                continue;
            case 9:
                if (moves_count_ > 0) v = r4100(moves_count_);
                // Covers both an empty archive, where v is still -1, and a list left without a
                // choice.
                if (v <= 0) continue;
                break;
            case framework::kExitEsc: return Field::leave;
            case framework::kExitPageUp:
                if (number_ <= 1) continue;
                v = number_ - 1;
                break;
            case framework::kExitPageDown:
                if (number_ >= moves_count_) continue;
                v = number_ + 1;
                break;
            case framework::kExitEnter: {
                const double typed = archives::read_number(edited());
                // One past the count is allowed because it means a new movement. With 12 stored, 0
                // and 13 both open movement 13, 5 opens the fifth, and 14 is refused.
                if (!digits_only(edited()) || typed > moves_count_ + 1) {
                    beep();
                    continue;
                }
                v = typed == 0 ? moves_count_ + 1 : static_cast<long>(typed);
                break;
            }
            default: continue;
        }
        number_ = v;
        // The number of a new movement is provisional: save passes 0 in its place and takes the
        // final number from the result.
        new_move_ = v > moves_count_;
        return Field::date;
    }
}

void MovementForm::show_party(long code, int column) {
    show(6, column, format_mask("####", static_cast<int>(code)), 0, 7);
    show(6, column + 5, fit(party_name(code), 25), 0, 7);
}

void MovementForm::show_article(const Num& article, int row) {
    const long a = whole(article);
    std::string description;
    // Only a code within the article count is read from the archive; with any other, such as 0 for
    // no article, the description stays blank.
    if (a > 0 && a <= articles_) {
        archive.get(archives::Artico_slot, a);
        archives::Artico art;
        archives::L_6(archive.buffer(archives::Artico_slot), art, stock_.layout);
        description = art.art_description;
    }
    show(row, 34, format_mask("#####", static_cast<int>(a)), 0, 7);
    show(row, 40, fit(description, article_description_width()), 0, 7);
}

// Asks one date and returns the field to go to. The caller's date changes only after the check
// passes, so ESC, going back or a wrong date leaves it as it was.
MoveField MovementForm::ask_date(Field f, std::string& date, int row, int column, Field back, Field next) {
    const int exit = edit_date(row, column, trim(date), 0, 7);
    if (exit == framework::kExitEsc) return Field::number;
    if (exit == framework::kExitUp) return back;
    if (!valid_date(edited())) {
        beep();
        return f;
    }
    date = edited();
    return next;
}

// Accepts blank or X. The flag is stored trimmed, so a typed space becomes an empty string.
MoveField MovementForm::ask_flag(Field f, std::string& flag, int row, int column, Field back, Field next) {
    const int exit = edit(row, column, -1, flag);
    if (exit == framework::kExitEsc) return Field::number;
    if (exit == framework::kExitUp) return back;
    if (!is_flag(edited())) {
        beep();
        return f;
    }
    flag = trim(edited());
    return next;
}


// Handles the two exits that many fields treat alike. An empty result means neither key was
// pressed and the caller goes on to check the input.
std::optional<MoveField> MovementForm::back_or_esc(int exit, Field back) {
    if (exit == framework::kExitEsc) return Field::number;
    if (exit == framework::kExitUp) return back;
    return std::nullopt;
}

MoveField MovementForm::ask_movement_date() {
    show_bar(bars_.cancel);
    // The work date is put into move_ itself, not just offered on screen, so it remains there even
    // when the user leaves the field by going back.
    if (trim(move_.reg_operation_date).empty()) move_.reg_operation_date = work.work_date.substr(0, 6);
    const int exit = edit_date(6, 3, trim(move_.reg_operation_date), 0, 7, 1);
    if (exit == framework::kExitEsc) return Field::number;
    if (exit == framework::kExitUp) return Field::priority;
    if (exit == 3) return cancel();
    if (exit == framework::kExitPageUp || exit == framework::kExitPageDown) {
        // The page keys step to a neighbouring stored movement without returning to the number
        // field. From new movement 13 with 12 stored, page up shows 12, while page down would need
        // 14 and stays put.
        const long to = number_ + (exit == framework::kExitPageUp ? -1 : 1);
        if (to >= 1 && to <= moves_count_) {
            number_ = to;
            // The target is within the count, so it is a stored movement even if the user was
            // entering a new one. This must be cleared before MO050 runs, because loading depends
            // on it.
            new_move_ = false;
            // The 2009 form is drawn again under the movement shown.
            if (edition() == Edition::y2009) MO005();
            MO050();
        }
        return Field::date;
    }
    if (edited().empty() || !valid_date(edited())) {
        beep();
        return Field::date;
    }
    move_.reg_operation_date = edited();
    return Field::doc_number;
}

MoveField MovementForm::ask_tank(Field f, std::string& tank, int row, Field back, Field next) {
    show_bar(bars_.tank);
    // The 2009 form takes digits only, from the code as it stands trimmed.
    const bool y2009 = edition() == Edition::y2009;
    // Works on a copy, so a tank picked from the list can be offered for editing while the
    // movement still holds the old one.
    std::string text = y2009 ? trim(tank) : tank;
    for (;;) {
        const int exit = edit(row, 106, -4, text);
        if (exit == framework::kExitEsc) return Field::number;
        if (exit == framework::kExitUp) return back;
        if (exit == 8) {
            const stock::TankCheckResult r = stock::LCIST(stock_, 0, 0);
            if (!r.error.empty()) notice("ATTENZIONE", r.error);
            if (r.choice > 0) text = std::to_string(r.choice);
            // Returns to the edit with the picked tank as its text; the choice is stored only once
            // confirmed there and checked like typed input.
            continue;
        }
        if ((y2009 && !digits_only(edited())) ||
            (f == Field::end_tank && archives::whole(edited()) > 0 && trim(move_.reg_movement_kind) != "X")) {
            beep();
            continue;
        }
        tank = trim(edited());
        show(row, 106, fit(tank, 4), 0, 7);
        return next;
    }
}

MoveField MovementForm::ask_text(std::string& value, int row, int column, int width, Field back, Field next,
                                 size_t keep) {
    const int exit = edit(row, column, -width, value);
    if (auto to = back_or_esc(exit, back)) return *to;
    // Cuts the text to keep characters, whatever the screen width, and leaves its spaces
    // untrimmed.
    value = edited().substr(0, keep);
    return next;
}

MoveField MovementForm::ask_send(int row, int column, Field back, Field next) {
    const int exit = edit(row, column, -1, move_.reg_send_to_registry);
    if (auto to = back_or_esc(exit, back)) return *to;
    const std::string t = trim(edited());
    // Only blank or N can be entered, so the field serves to exclude a movement from sending.
    if (!t.empty() && t != "N") {
        beep();
        return Field::send;
    }
    move_.reg_send_to_registry = t;
    return next;
}

// Loads the movement into two copies: shown_ keeps the record as read, move_ takes the edits. save
// hands both to save_movement, and cancel hands over shown_, so shown_ must not be edited along
// with move_.
void MovementForm::read_and_show_move() {
    trace.enter("MO050");
    // Clears the fields of the movement shown before; for a new movement this empty record is also
    // the starting point.
    shown_ = archives::Morego{};
    if (!new_move_) {
        archive.get(archives::Morego_slot, number_);
        archives::L_84(archive.buffer(archives::Morego_slot), shown_);
    }
    move_ = shown_;
    show(2, 14, format_mask("####", static_cast<int>(number_)), 0, 7);
    show(2, 46, fit(move_.reg_insert_priority, 1), 0, 7);
    show(6, 3, DATBAR(move_.reg_operation_date), 0, 7);
    show(6, 12, fit(move_.reg_document_number, 5), 0, 7);
    show(6, 19, DATBAR(move_.reg_document_date), 0, 7);
    show_party(archives::whole(move_.reg_party_code.text), 28);
    show_party(archives::whole(move_.reg_principal_code.text), 59);
    show(8, 25, fit(move_.reg_movement_kind, 1), 0, 7);
    show(9, 25, fit(move_.reg_operation_code, 5), 0, 7);
    show(8, 54, format_mask("###,###.##", move_.reg_bulk_kg.value), 0, 7);
    show(9, 54, format_mask("###,###.##", move_.reg_packaged_litres.value), 0, 7);
    show(9, 72, fit(move_.reg_lot, 10), 0, 7);
    show(12, category_column(), fit(move_.reg_category, static_cast<size_t>(category_width())), 0, 7);
    show_article(move_.reg_article, 12);
    show(12, 106, fit(move_.reg_tank, 4), 0, 7);
    show(15, category_column(), fit(move_.reg_end_category, static_cast<size_t>(category_width())), 0, 7);
    show_article(move_.reg_end_article, 15);
    show(15, 106, fit(move_.reg_end_tank, 4), 0, 7);
}

void MovementForm::show_form_places() {
    show(6, 3, form::date_dots(), 8, 7);
    show(6, 12, form::dots(5), 8, 7);
    show(6, 19, form::date_dots(), 8, 7);
    show(6, 28, form::dots(4), 8, 7);
    show(6, 59, form::dots(4), 8, 7);
}

void MovementForm::show_quantity_box() {
    // The box coordinates travel through the screen object, so they have to be set before each
    // r10700 call.
    screen.box_coordinates = "7,31,10,119";
    framework::r10700(screen);
    show(8, 32, "Qta' Olio Sfuso   Kg: " + form::dots(10), 0, 7);
    show(9, 32, "Qta' Confezionato Lt: " + form::dots(10) + " Lotto: " + form::dots(10), 0, 7);
    show(8, 84, "alternativi o Sfuso o Confezionato ", 4, 7);
    show(9, 84, "Lotto solo per il Confezionato     ", 4, 7);
    screen.box_coordinates = "11,2,16,119";
    framework::r10700(screen);
}

void MovementForm::show_texts(std::initializer_list<TextPlace> places) {
    // Each place names its field by member pointer, so one loop prints any text fields of the
    // current movement.
    for (const TextPlace& p : places) show(p.row, p.column, fit(move_.*(p.field), p.width), 0, 7);
}

// Prints one side's attributes as a column: four marks on consecutive rows, then the macro area
// and the specific origin. With at.row 20 the marks take rows 20 to 23 and the origins rows 24 and
// 25.
void MovementForm::show_marks(bool end_side, Place at, size_t macro_width) {
    const archives::Morego& m = move_;
    // The order has to match the row offsets in ask_marks, or a mark would be shown on one row and
    // edited on another.
    const std::array<const std::string*, 4> marks =
        end_side ? std::array{&m.reg_end_cold_extracted, &m.reg_end_organic, &m.reg_end_pdo, &m.reg_end_pgi}
                 : std::array{&m.reg_cold_extracted, &m.reg_organic, &m.reg_pdo, &m.reg_pgi};
    for (int i = 0; i < 4; ++i) show(at.row + i, at.column, fit(*marks[static_cast<size_t>(i)], 1), 0, 7);
    show(at.row + 4, at.column, fit(end_side ? m.reg_end_origin_macro_area : m.reg_origin_macro_area.text, macro_width),
         0, 7);
    // The specific origin gets one character more than the macro area.
    show(at.row + 5, at.column,
         fit(end_side ? m.reg_end_origin_specific : m.reg_origin_specific.text, macro_width + 1), 0, 7);
}

void MovementForm::show_shared(const SharedPlaces& at) {
    show_marks(false, at.marks, at.macro_width);
    using M = archives::Morego;
    show_texts({{at.third_party.row, at.third_party.column, &M::reg_for_third_party, 1},
                {at.other_plant.row, at.other_plant.column, &M::reg_other_plant, 10},
                {at.send.row, at.send.column, &M::reg_send_to_registry, 1},
                {at.notes.row, at.notes.column, &M::reg_note1, 60},
                {at.notes.row + 1, at.notes.column, &M::reg_note2, 60}});
}

// Asks the four starting-side marks in a chain entered from the destination tank and left towards
// the macro area. An empty result tells the caller that the field is not one of these.
std::optional<MoveField> MovementForm::ask_marks(Field f, Place at) {
    switch (f) {
        case Field::cold:
            show_bar(bars_.empty);
            return ask_flag(f, move_.reg_cold_extracted, at.row, at.column, Field::end_tank, Field::organic);
        case Field::organic: return ask_flag(f, move_.reg_organic, at.row + 1, at.column, Field::cold, Field::pdo);
        case Field::pdo: return ask_flag(f, move_.reg_pdo, at.row + 2, at.column, Field::organic, Field::pgi);
        case Field::pgi: return ask_flag(f, move_.reg_pgi, at.row + 3, at.column, Field::pdo, Field::macro);
        default: return std::nullopt;
    }
}

MoveField MovementForm::ask_category(Field f, std::string& category, int row, Field back, Field next) {
    framework::SavedScreen window = category_window(row);
    const int exit = edit(row, category_column(), -category_width(), category);
    // Closed before the exit key is examined, so every way out of this method leaves the screen
    // restored.
    framework::FINCHIU(screen.screen(), std::move(window));
    if (auto to = back_or_esc(exit, back)) return *to;
    const std::string t = trim(edited());
    // The digits are checked first and the category rule second, which also receives the field, so
    // the two sides can allow different categories.
    if (!digits_only(t) || !category_allowed(f, archives::whole(t))) {
        beep();
        return f;
    }
    category = t;
    show(row, category_column(), fit(t, static_cast<size_t>(category_width())), 0, 7);
    return next;
}

MoveField MovementForm::ask_article(Num& article, int row, Field back, Field next) {
    show_bar(bars_.article);
    std::string text = trim(article.text);
    for (;;) {
        const int exit = edit(row, 34, 5, text);
        if (exit == framework::kExitEsc) return Field::number;
        if (exit == framework::kExitUp) return back;
        if (exit == 7 || exit == 8 || exit == 9) {
            // The article count is fetched only while it is still zero; if it stays zero there is
            // nothing to list and the edit resumes.
            if (articles_ > 0 || (articles_ = article_count()) > 0) {
                const int chosen = r6000(exit);
                if (chosen > 0) text = std::to_string(chosen);
            }
            continue;
        }
        const long a = whole(edited());
        // A code above the remembered count triggers a fresh count before it is refused, so an
        // article added meanwhile is accepted. With 150 remembered and 152 typed, the code passes
        // if the new count is at least 152.
        if (!digits_only(edited()) || (a > articles_ && a > (articles_ = article_count()))) {
            beep();
            continue;
        }
        article = number(edited());
        show_article(article, row);
        return next;
    }
}


// A party code: 1 to 8999 a customer, 9000 + n supplier n, 0 none. F8 and
// F9 list customers, or suppliers when 9000 was typed first.
MoveField MovementForm::ask_party(Field f, Num& code, int column) {
    show_bar(bars_.party);
    std::string text = trim(code.text);
    for (;;) {
        const int exit = edit(6, column, 4, text);
        if (exit == framework::kExitEsc) return Field::number;
        // The party and the principal share this method, so the fields before and after depend on
        // which one is being asked.
        if (exit == framework::kExitUp) return f == Field::party ? Field::doc_date : Field::party;
        if (exit == 8 || exit == 9) {
            // The base comes from what is on screen at the key press, not from the stored code.
            // With 9000 typed, choosing supplier 15 gives 9015; with a number below 9000, choosing
            // 15 gives customer 15.
            const long base = whole(edited()) >= 9000 ? 9000 : 0;
            const int chosen = r6200(base, exit);
            if (chosen > 0) text = std::to_string(base + chosen);
            continue;
        }
        const long v = whole(edited());
        if (!digits_only(edited()) || !party_code_known(v)) {
            beep();
            continue;
        }
        code = number(edited());
        show_party(v, column);
        return f == Field::party ? Field::principal : Field::kind;
    }
}


// Asks for confirmation with N as the default. ESC or an answer other than S returns to the date
// with the movement untouched.
MoveField MovementForm::cancel() {
    trace.enter("ANNULLA");
    const framework::WindowDescriptor w = framework::alert_window(10, 10, 14, 56, 4);
    framework::SavedScreen under = framework::FINAPRI(screen.screen(), w, "CANCELLAZIONE");
    show(12, 12, "ATTENZIONE! VUOI ANNULLARE LA RIGA [S/N]: ", 15, 4);
    const int exit = edit(12, 54, -1, "N");
    const std::string answer = trim(edited());
    framework::FINCHIU(screen.screen(), std::move(under));
    if (exit == framework::kExitEsc || answer != "S") return Field::date;
    if (new_move_) return Field::number;  // nothing stored yet
    std::string refusal;
    // The refusal is carried out of the callback by reference and shown only after save_whole has
    // returned. Refused or not, the form goes back to the number field.
    save_whole([&] { refusal = cancel_movement(stock_, number_, shown_, edition()); });
    if (!refusal.empty()) notice("ATTENZIONE", refusal);
    return Field::number;
}

MoveField MovementForm::save() {
    // The movement, its numbers and the tank and article quantities it
    // moves, whole or not at all.
    SavedMove saved;
    save_whole([&] { saved = save_movement(stock_, new_move_ ? 0 : number_, shown_, move_, edition()); });
    if (!saved.refusal.empty()) {
        notice("ATTENZIONE", saved.refusal);
        // After a refusal move_ still holds everything typed, so the user can correct it from the
        // article field onwards.
        return Field::article;
    }
    // The number may differ from the one shown while a new movement was being typed. Keeping it
    // here makes the number field propose the movement just saved.
    number_ = saved.number;
    new_move_ = false;
    return Field::number;
}

// Asks the fields common to both editions and returns the next one. An empty result means the
// field is not handled here and the caller has to ask it.
std::optional<MoveField> MovementForm::ask_shared(Field f, Place marks) {
    if (std::optional<Field> next = ask_marks(f, marks)) return next;
    switch (f) {
        case Field::category:
            show_bar(bars_.empty);
            return ask_category(f, move_.reg_category, 12, Field::lot, Field::article);
        case Field::article: return ask_article(move_.reg_article, 12, Field::category, Field::tank);
        case Field::tank: return ask_tank(f, move_.reg_tank, 12, Field::article, Field::end_category);
        case Field::end_category:
            show_bar(bars_.empty);
            return ask_category(f, move_.reg_end_category, 15, Field::tank, Field::end_article);
        case Field::end_article:
            return ask_article(move_.reg_end_article, 15, Field::end_category, Field::end_tank);
        case Field::end_tank: return ask_tank(f, move_.reg_end_tank, 15, Field::end_article, Field::cold);
        case Field::priority: {
            show_bar(bars_.empty);
            const int exit = edit(2, 46, -1, move_.reg_insert_priority);
            if (exit == framework::kExitEsc) return Field::number;
            if (exit == framework::kExitUp) return Field::date;
            if (!is_flag(edited())) {
                beep();
                return Field::priority;
            }
            move_.reg_insert_priority = trim(edited());
            // A stored movement takes its priority at once; a new one keeps it
            // until it is saved and numbered.
            if (!new_move_) {
                archives::change_field(archive, archives::Morego_slot, number_, "reg_insert_priority",
                                       [&](std::string_view) { return move_.reg_insert_priority; });
                // The stored record has just changed, so shown_ has to follow; it would otherwise
                // no longer match the record when passed to save or cancel.
                shown_.reg_insert_priority = move_.reg_insert_priority;
            }
            return Field::date;
        }
        case Field::doc_number: {
            show_bar(bars_.empty);
            const int exit = edit(6, 12, -5, move_.reg_document_number);
            if (auto to = back_or_esc(exit, Field::date)) return *to;
            move_.reg_document_number = edited();
            return Field::doc_date;
        }
        case Field::party: return ask_party(f, move_.reg_party_code, 28);
        case Field::principal: return ask_party(f, move_.reg_principal_code, 59);
        case Field::kind: {
            show_bar(bars_.empty);
            const int exit = edit(8, 25, -1, move_.reg_movement_kind);
            if (auto to = back_or_esc(exit, Field::principal)) return *to;
            const std::string k = trim(edited());
            if (k != "C" && k != "S" && k != "X") {
                beep();
                return f;
            }
            move_.reg_movement_kind = k;
            return Field::code;
        }
        case Field::code: {
            show_bar(bars_.search);
            const int exit = edit(9, 25, -5, move_.reg_operation_code);
            if (auto to = back_or_esc(exit, Field::kind)) return *to;
            if (exit == 9) {
                const int row = reflists::XCAUSA(lists_);
                // A choice of 0 or a row beyond the table is ignored.
                if (row > 0 && static_cast<size_t>(row) < lists_.pick_table.size()) {
                    const std::string code = trim(lists_.pick_table[static_cast<size_t>(row)].substr(0, 3));
                    // The code is the first three characters of the row, trimmed. A row where
                    // these are blank or contain a dot leaves the current code in place.
                    if (!code.empty() && code.find('.') == std::string::npos) move_.reg_operation_code = code;
                }
                show(9, 25, fit(move_.reg_operation_code, 5), 0, 7);
                // Stays on the code field, so a picked code is seen and confirmed before moving
                // on.
                return f;
            }
            move_.reg_operation_code = edited();
            return Field::bulk;
        }
        case Field::bulk: {
            show_bar(bars_.litres_to_kg);
            const int exit = edit(8, 54, 9, trim(move_.reg_bulk_kg.text));
            if (auto to = back_or_esc(exit, Field::code)) return *to;
            // Converts the stored litres to kg, for packing codes only; with another code F9 falls
            // through and the input is checked as if confirmed. Text and value are set together
            // because the edit reads the text while sums and masks use the value.
            if (exit == 9 && packing_code(move_.reg_operation_code)) {
                const float kg = framework::ROUND(move_.reg_packaged_litres.value * form::kKgPerLitre, 2);
                move_.reg_bulk_kg = Num{archives::number_text(kg), kg};
                show(8, 54, format_mask("###,###.##", kg), 0, 7);
                return f;
            }
            if (archives::read_number(edited()) < 0) {
                beep();
                return f;
            }
            move_.reg_bulk_kg = number(edited());
            show(8, 54, format_mask("###,###.##", move_.reg_bulk_kg.value), 0, 7);
            return Field::packed;
        }
        case Field::packed: {
            show_bar(bars_.kg_to_litres);
            const int exit = edit(9, 54, 9, trim(move_.reg_packaged_litres.text));
            if (auto to = back_or_esc(exit, Field::bulk)) return *to;
            if (exit == 9 && packing_code(move_.reg_operation_code)) {
                // The kg stay in place after the conversion, so both quantities are then positive
                // and confirming this field leads back to the bulk one. The user zeroes the kg
                // there to keep the litres.
                const float l = framework::ROUND(move_.reg_bulk_kg.value / form::kKgPerLitre, 2);
                move_.reg_packaged_litres = Num{archives::number_text(l), l};
                show(9, 54, format_mask("###,###.##", l), 0, 7);
                return f;
            }
            const Num litres = number(edited());
            // Bulk and packed exclude each other, and one of them must be positive. Kg 120 with
            // litres 0 passes; kg 120 with litres 50 returns to the bulk field, where one can be
            // cleared; 0 and 0 asks for the litres again.
            if (litres.value > 0 && move_.reg_bulk_kg.value > 0) {
                beep();
                return Field::bulk;
            }
            if (litres.value < 0 || (litres.value == 0 && move_.reg_bulk_kg.value == 0)) {
                beep();
                return f;
            }
            // Stored only after both checks, so refused litres never reach the movement.
            move_.reg_packaged_litres = litres;
            show(9, 54, format_mask("###,###.##", litres.value), 0, 7);
            return Field::lot;
        }
        case Field::lot: {
            const int exit = edit(9, 72, -10, move_.reg_lot);
            if (auto to = back_or_esc(exit, Field::packed)) return *to;
            // Stored as typed, without trimming and without a check against the packed quantity.
            move_.reg_lot = edited();
            return Field::category;
        }
        default: return std::nullopt;
    }
}

}  // namespace qira::oilregister
