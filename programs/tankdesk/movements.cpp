// The movement window (MOVIMENTI DI MAGAZZINO): choosing a movement, its
// fields, and the save, which numbers a new movement under the INCIST lock
// and moves the tanks' loads and unloads field by field under their locks.
#include <algorithm>

#include "archives/counters.h"
#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/boxes.h"
#include "framework/dates.h"
#include "framework/numbers.h"
#include "framework/windows.h"
#include "programs/tankdesk/tank_values.h"
#include "programs/tankdesk/screen_text.h"
#include "programs/tankdesk/tankdesk.h"
#include "stock/oil_categories.h"
#include "stock/tank_moves.h"

namespace qira::tankdesk {

using archives::Cister;
using archives::Movcist;
using archives::trim;
using framework::format_mask;

namespace {

// r3000 tests F6 to F9 as one range and hands the key on to r6300, so F7 and F8 are taken too
// although they have no constant.
constexpr int kF2 = 2, kF6 = 6, kF9 = 9;

// The record comes in through the slot's shared buffer, the same one save_movement fills before
// its write. A read placed between that filling and the put would replace the record about to be
// written.
Movcist read_move(archives::Archive& archive, long n) {
    archive.get(archives::Movcist_slot, n);
    Movcist m;
    archives::L_85(archive.buffer(archives::Movcist_slot), m);
    return m;
}

Cister read_tank(archives::Archive& archive, long n) {
    archive.get(archives::Cister_slot, n);
    Cister t;
    archives::L_82(archive.buffer(archives::Cister_slot), t);
    return t;
}

// A blank date is shown as dots between the slashes and does not reach DATBAR, so an empty form
// and a movement without a date look the same.
std::string date_shown(const std::string& ddmmyy) {
    return trim(ddmmyy).empty() ? dots(2) + "/" + dots(2) + "/" + dots(2) : framework::DATBAR(ddmmyy);
}

}  // namespace

// 3000: the window until ESC on the movement number.
int TankDesk::r3000() {
    trace.enter(3000);
    framework::SavedScreen under =
        framework::FINAPRI(screen.screen(), framework::form_window(1, 1, 40, 90), "MOVIMENTI DI MAGAZZINO");
    for (;;) {
        // The form is drawn again on each turn, which clears the movement just left and shows the
        // count as it stands after a save or a reset.
        r3010();
        screen.function_tags = bars_.movements;
        show_bar(bars_.movements);
        const int key = edit(3, 22, 5, "", 0);
        // The count is read after the operator has answered, so the range check below uses the
        // present count and not the one drawn on the form before the wait.
        const long counter = stock::tank_movement_count(archive);
        long n = archives::whole(edited());
        if (key == framework::kExitEsc) break;
        if (key == kF2) {
            reset_movements();
            continue;
        }
        // The list needs at least one movement. When r6300 gives back zero or less, nothing was
        // chosen and the number is asked again.
        if (key >= kF6 && key <= kF9) {
            if (counter == 0) {
                beep();
                continue;
            }
            n = r6300(key);
            if (n <= 0) continue;
        } else if (key != framework::kExitEnter) {
            // With 12 movements on file the numbers 0 to 13 pass: 1 to 12 open a stored movement,
            // while 0 and 13 both ask for a new one.
            continue;
        } else if (n < 0 || n > counter + 1) {
            beep();
            continue;
        }
        // A new movement is held as 0 whichever way it was asked for. The number typed is not
        // carried on, because save_movement takes one from the counter at the moment of writing.
        move_number_ = n == 0 || n == counter + 1 ? 0 : n;
        r25000(move_number_);
        // Leaving the fields with ESC skips the save. What was typed is still in move_, but r25000
        // replaces it before the next edit.
        if (edit_movement()) save_movement();
    }
    framework::FINCHIU(screen.screen(), std::move(under));
    r10010();
    return step::main;
}

// 3010: the counter and the empty form.
void TankDesk::r3010() {
    framework::PULAREA(screen.screen(), 2, 2, 39, 89, console::make_attr(0, 7));
    screen.box_coordinates = "2,2,4,38";
    framework::r10700(screen);
    // The label is 19 characters long and starts at column 3, so the first dotted field falls at
    // column 22, where r3000 edits the number, and the second at column 31, where the count is
    // written next.
    show(3, 3, "Codice Movimento : " + dots(5) + "  [ " + dots(5) + " ]", 0, 7);
    show(3, 31, format_mask("#####", static_cast<int>(stock::tank_movement_count(archive))), 0, 7);
    const std::string b = kBar;
    show(5, 2, " CA..SC" + b + "  Data  " + b + "gio" + b + "N\xF8 Lotto    " + b + "N\xF8 Doc    " + b +
                   "Cliente / Fornitore                ", 0, 7);
    // The widths in this line fix the columns that r25000 and edit_movement use: kind at 5, date
    // at 10, day number at 19, lot at 23, document at 36, party at 47 and its name at 52. A change
    // of width here has to be made there too.
    show(6, 2, "   " + dots(2) + "  " + b + date_shown("") + b + dots(3) + b + dots(12) + b + dots(10) + b +
                   dots(4) + " " + dots(30), 0, 7);
    show(8, 2, " Tipo OLIO", 0, 7);
    show(9, 2, " " + dots(1) + "                     [1 Vergine -2 ExtraVergine 3-da Classificare 4-Lampante] ", 0, 7);
    show(11, 2, " Cisterna                           " + b + "Acidit\x85" + b + " Kg.    " + b + "Prezzo Kg." + b +
                    "TOTALE         ", 0, 7);
    // Same rule as the line above the oil type: tank at column 3, description at 8, acidity at 39,
    // kilos at 48, price at 56 and total at 67.
    show(12, 2, " " + dots(4) + " " + dots(29) + " " + b + dots(4) + "." + dots(2) + b + " " + dots(6) + " " + b +
                    dots(9) + " " + b + dots(11) + "    ", 0, 7);
    show(14, 2, " Note", 0, 7);
    show(15, 2, " " + dots(50), 0, 7);
    r10020();
}

// The description is blanked before the range check, so a number with no tank behind it, such as
// the 0 of a new movement, does not leave the previous tank's name on the screen. The early return
// also keeps the read within the records 1 to tank_count().
void TankDesk::show_move_tank(long tank) {
    show(12, 3, format_mask("####", static_cast<int>(tank)), 0, 7);
    show(12, 8, std::string(30, ' '), 0, 7);
    if (tank <= 0 || tank > tank_count()) return;
    const Cister t = read_tank(archive, tank);
    show(12, 8, archives::fit(t.tank_description, 30), 0, 7);
    VISQ(t);
}

void TankDesk::show_move_party(long code) {
    show(6, 47, format_mask("####", static_cast<int>(code)), 0, 7);
    show(6, 52, archives::fit(party_name(code), 35), 0, 7);
}

// 25000: movement n (0: a new one) shown.
void TankDesk::r25000(long n) {
    trace.enter(25000);
    // move_ is the working copy that edit_movement changes and save_movement writes, so this has
    // to run before either of them. For a new movement it is a default record, which clears what
    // the previous movement left.
    move_ = n > 0 ? read_move(archive, n) : Movcist{};
    show(3, 22, format_mask("#####", static_cast<int>(n)), 0, 7);
    show(6, 5, archives::fit(move_.tank_move_kind, 2), 0, 7);
    show(6, 10, date_shown(move_.tank_move_date), 0, 7);
    show(6, 19, format_mask("###", day_number(move_.tank_move_date)), 0, 7);
    show(6, 23, archives::fit(move_.tank_move_lot, 12), 0, 7);
    show(6, 36, archives::fit(move_.tank_move_document, 10), 0, 7);
    show_move_party(archives::whole(move_.tank_move_party));
    show(9, 3, archives::fit(move_.tank_move_oil_type, 1), 0, 7);
    show_move_tank(archives::whole(move_.tank_move_tank));
    const float kg = archives::read_single(move_.tank_move_kg);
    const float price = archives::read_single(move_.tank_move_price_per_kg);
    show(12, 39, format_mask("####.##", archives::read_single(move_.tank_move_acidity)), 0, 7);
    show(12, 48, format_mask("######", kg), 0, 7);
    show(12, 56, format_mask("##,###.##", price), 0, 7);
    // The total is worked out for the screen from kilos and price and is not a field of the
    // movement: 1200 kg at 4.50 shows 5,400.00.
    show(12, 67, format_mask("####,###.##", kg * price), 0, 7);
    show(15, 3, archives::fit(move_.tank_move_note, 50), 0, 7);
}

// 3110..3190: the fields in order; false when ESC leaves them unsaved.
bool TankDesk::edit_movement() {
    // The order of these values is the order of editing, and the steps back and forward below
    // count on them being consecutive, with done last. A new field needs its place here and a case
    // in the switch.
    enum F { kind, date, lot, document, party, oil_type, tank, acidity, kg, price, note, done };
    // A reference, so an accepted field changes move_ at once. ESC does not undo those changes;
    // the false result is what keeps them from being written.
    Movcist& m = move_;
    int f = kind;
    while (f != done) {
        int key = 0;
        screen.function_tags = f == kind ? bars_.page : f == party ? bars_.party : f == tank ? bars_.search : bars_.empty;
        show_bar(screen.function_tags);
        switch (f) {
            case kind:
                key = edit(6, 5, -2, trim(m.tank_move_kind));
                if (key == framework::kExitEsc) return false;
                // This check runs whatever key ended the field, apart from ESC. The continue acts
                // on the while loop, not on the switch, so f stays as it is and the same field is
                // asked again.
                if (trim(edited()) != "CA" && trim(edited()) != "SC") {
                    beep();
                    continue;
                }
                m.tank_move_kind = trim(edited());
                break;
            case date: {
                // A movement without a date is offered the work date; one that has a date is
                // offered its own.
                std::string d = trim(m.tank_move_date).empty() ? work.work_date : trim(m.tank_move_date);
                key = edit_date(6, 10, d, 0, 7);
                if (key == framework::kExitEsc) return false;
                const std::string typed = edited();
                // Up does not get past this check either, so the date kept in move_ from here on
                // is one that r21000 accepted.
                if (typed.empty() || framework::r21000(typed) != 0) {
                    notice("ATTENZIONE", "Data non valida: scrivere giorno, mese e anno (GGMMAA)");
                    continue;
                }
                m.tank_move_date = typed;
                show(6, 19, format_mask("###", day_number(typed)), 0, 7);
                break;
            }
            case lot:
                key = edit(6, 23, -12, archives::trim_right(m.tank_move_lot));
                if (key == framework::kExitEsc) return false;
                m.tank_move_lot = archives::trim_right(edited());
                break;
            case document:
                key = edit(6, 36, -10, trim(m.tank_move_document));
                if (key == framework::kExitEsc) return false;
                m.tank_move_document = trim(edited());
                break;
            case party: {
                key = edit(6, 47, 4, trim(m.tank_move_party));
                if (key == framework::kExitEsc) return false;
                long code = archives::whole(edited());
                // The list starts from the code typed so far. A code chosen there goes through the
                // same check as a typed one, and leaving the list without a choice asks the field
                // again.
                if (key == kF9) {
                    const long chosen = r6200(code);
                    if (chosen <= 0) continue;
                    code = chosen;
                    key = framework::kExitEnter;
                }
                // Up skips the check so that the operator can go back from an unfinished field,
                // and a value such as 0 may then be stored for a while. It cannot reach the save,
                // since done is reached only by coming forward through this field again, where the
                // check applies. Oil type and tank work the same way.
                if (key != framework::kExitUp && (code < 1 || code == 9000)) {
                    beep();
                    continue;
                }
                m.tank_move_party = std::to_string(code);
                show_move_party(code);
                break;
            }
            case oil_type: {
                key = edit(9, 3, 1, trim(m.tank_move_oil_type));
                if (key == framework::kExitEsc) return false;
                const long t = archives::whole(edited());
                // The range matches the four choices r3010 writes beside the field.
                if (key != framework::kExitUp && (t < 1 || t > 4)) {
                    beep();
                    continue;
                }
                m.tank_move_oil_type = std::to_string(t);
                break;
            }
            case tank: {
                key = edit(12, 3, 4, trim(m.tank_move_tank));
                if (key == framework::kExitEsc) return false;
                long t = archives::whole(edited());
                // The count is read at each visit to the field, and it is both the upper limit for
                // the number and the reason to refuse F9 when there are no tanks to list.
                const long count = tank_count();
                if (key == kF9) {
                    if (count == 0) {
                        beep();
                        continue;
                    }
                    t = r6000();
                    if (t <= 0) continue;
                    key = framework::kExitEnter;
                }
                if (key != framework::kExitUp && (t < 1 || t > count)) {
                    beep();
                    continue;
                }
                m.tank_move_tank = std::to_string(t);
                show_move_tank(t);
                break;
            }
            case acidity:
                key = edit(12, 39, 7, trim(m.tank_move_acidity));
                if (key == framework::kExitEsc) return false;
                m.tank_move_acidity = trim(edited());
                show(12, 39, format_mask("####.##", archives::read_single(m.tank_move_acidity)), 0, 7);
                break;
            case kg:
                key = edit(12, 48, 6, trim(m.tank_move_kg));
                if (key == framework::kExitEsc) return false;
                m.tank_move_kg = trim(edited());
                break;
            case price: {
                // The mask shows nine characters but the edit field is eight wide, so without this
                // blanking the last digit of the price shown before would stay beside the field.
                show(12, 56, std::string(9, ' '), 0, 7);
                key = edit(12, 56, 8, trim(m.tank_move_price_per_kg));
                if (key == framework::kExitEsc) return false;
                m.tank_move_price_per_kg = trim(edited());
                const float p = archives::read_single(m.tank_move_price_per_kg);
                show(12, 56, format_mask("##,###.##", p), 0, 7);
                // Changing the kilos does not redraw the total. It is brought up to date here, and
                // the way forward from the kilos to the end passes through the price.
                show(12, 67, format_mask("####,###.##", p * archives::read_single(m.tank_move_kg)), 0, 7);
                break;
            }
            case note:
                key = edit(15, 3, -50, archives::trim_right(m.tank_move_note));
                if (key == framework::kExitEsc) return false;
                m.tank_move_note = archives::trim_right(edited());
                break;
        }
        // Up from the acidity, for example, returns to the tank. The first field has none before
        // it, so the step back starts from the second.
        if (key == framework::kExitUp && f > kind) {
            --f;
            continue;
        }
        ++f;
    }
    return true;
}

// 3190: the movement written, the effect of what was stored there taken
// back and its own effect posted. A new movement is numbered here, under
// the lock; a load is blended into the tank's acidity only when the record
// did not already hold a load, so saving it again never blends it twice.
void TankDesk::save_movement() {
    trace.enter(3190);
    // Set inside the save and shown after it, so that the notice does not wait for the operator
    // while the tank is locked.
    std::string refused;
    // The movement and the tank quantities it moves, whole or not at all.
    save_whole([&] {
        const bool fresh = move_number_ == 0;
        const long n = fresh ? stock::take_tank_movement_number(archive) : move_number_;
        // The lot is built from the movement's number, so this must follow the numbering and come
        // before the record is packed. A stored movement keeps the lot it has, even when it is
        // edited.
        if (fresh && lot_to_generate(move_.tank_move_lot))
            move_.tank_move_lot = generated_lot(n, move_.tank_move_date, trim(move_.tank_move_kind) == "SC");
        // The stored version has to be read before the buffer is filled and put, because
        // afterwards the old tank and kilos could no longer be taken back.
        const Movcist stored = fresh ? Movcist{} : read_move(archive, n);
        archive.O(archives::Movcist_slot);
        archives::W_85(move_, archive.buffer(archives::Movcist_slot));
        archive.put(archives::Movcist_slot, n);

        // The old effect is taken off and the new one added as two separate steps, so a change of
        // tank, kind or kilos needs no case of its own. A load of 500 kg on tank 3 corrected to
        // 700 kg on tank 4 takes 500 from tank 3's loads and adds 700 to tank 4's; on the same
        // tank the loads grow by 200.
        const stock::TankMoveEffect before = stock::tank_move_effect(stored);
        if (before.tank > 0 && before.tank <= tank_count())
            archives::add_to_quantity(archive, archives::Cister_slot, before.tank,
                                      before.kind == 'C' ? "tank_load_kg" : "tank_unload_kg", -before.kg);
        const stock::TankMoveEffect after = stock::tank_move_effect(move_);
        // This leaves the lambda and not the save: the movement stays written and no tank receives
        // a quantity.
        if (after.tank <= 0) return;
        const bool blend = after.kind == 'C' && before.kind != 'C';
        // The tank is unpacked from the record handed over here, after the old effect was taken
        // back, so the sums below start from a quantity that no longer holds it.
        archive.locked_update(archives::Cister_slot, after.tank, [&](archives::Record& r) {
            Cister t;
            archives::L_82(r, t);
            if (blend) {
                const std::optional<float> acidity = blended_acidity(
                    after.kg, archives::read_single(move_.tank_move_acidity), t.tank_stock, archives::read_single(t.tank_acidity));
                // An empty result leaves the stored acidity alone and sets the message, while the
                // load's kilos are still posted below. The text is cut to seven characters, the
                // width edit_movement gives to an acidity.
                if (acidity) t.tank_acidity = archives::number_text_blank(*acidity).substr(0, 7);
                else refused = "Carico di 0 kg: l'acidita' media della cisterna resta com'era";
            }
            archives::Num& q = after.kind == 'C' ? t.tank_load_kg : t.tank_unload_kg;
            q.text = archives::number_text_blank(q.value + after.kg);
            archives::W_82(t, r);
        });
    });
    if (!refused.empty()) notice("ATTENZIONE", refused);
}

// 3600..3700: this year's movements blanked after a question naming them;
// the tanks' totals stay. The other years' movements in the same file stay.
void TankDesk::reset_movements() {
    trace.enter(3600);
    const long count = stock::tank_movement_count(archive);
    std::vector<long> of_year;
    for (long k = 1; k <= count; ++k) {
        const Movcist m = read_move(archive, k);
        const std::string d = trim(m.tank_move_date);
        // Dates are day, month, year, so the year is the last two characters: 150324 belongs to
        // year code 24. Blank records have no such date and are not counted again.
        if (d.size() == 6 && d.substr(4, 2) == year_code) of_year.push_back(k);
    }
    framework::SavedScreen under = framework::FINAPRI(screen.screen(), framework::message_window(16, 15, 19, 70), "");
    show(17, 16, "AZZERO I " + std::to_string(of_year.size()) + " MOVIMENTI DI MAGAZZINO DEL 20" + year_code, 0, 11);
    show(18, 16, "[SI/NO] : ", 0, 11);
    // NO is offered first, so Enter alone changes nothing, as does ESC. Another word is refused
    // and offered again for correction until the answer is SI or NO.
    std::string answer = "NO";
    for (;;) {
        if (edit(18, 26, -2, answer) == framework::kExitEsc) break;
        answer = trim(edited());
        if (answer == "NO") break;
        if (answer != "SI") {
            beep();
            continue;
        }
        save_whole([&] {
            archive.while_locked(archives::Incist_slot, 1, [&] {
                for (long k : of_year) {
                    archive.buffer(archives::Movcist_slot).bytes().assign(archives::Movcist_length, ' ');
                    archive.put(archives::Movcist_slot, k);
                }
            });
            archives::change_field(archive, archives::Incist_slot, 1, "tank_movement_count",
                                   [](std::string_view) { return std::string(); });
        });
        break;
    }
    framework::FINCHIU(screen.screen(), std::move(under));
}

}  // namespace qira::tankdesk
