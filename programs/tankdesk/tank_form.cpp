// The main loop (the tank number) and the tank card: its fields in order,
// the category window, the progressive quantities, and the saves, which
// re-read the tank under its record lock and change only what was edited.
#include <algorithm>

#include "archives/counters.h"
#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/legend.h"
#include "framework/numbers.h"
#include "framework/windows.h"
#include "programs/tankdesk/tank_values.h"
#include "programs/tankdesk/tankdesk.h"
#include "stock/oil_categories.h"
#include "stock/tank_check.h"

namespace qira::tankdesk {

using archives::Cister;
using archives::trim;
using framework::format_mask;

namespace {

constexpr int kF2 = 2, kF3 = 3, kF7 = 7, kF8 = 8, kF9 = 9;

// Blank or a capital X, blanks around it allowed; a small x is refused.
bool is_flag(const std::string& text) { return trim(text).empty() || trim(text) == "X"; }

// Text and value are made from the same typed string, so the two halves of the number agree.
archives::Num number(const std::string& text) {
    return archives::Num{trim(text), archives::read_single(text)};
}

// Gives a copy read without a lock. It serves for showing and editing; the saves read the record
// again under its lock, since it may have changed in the meantime.
Cister read_tank(archives::Archive& archive, long n) {
    archive.get(archives::Cister_slot, n);
    Cister t;
    archives::L_82(archive.buffer(archives::Cister_slot), t);
    return t;
}

}  // namespace

// 1000/1025: the tank number and the keys of the main loop.
int TankDesk::r1000() {
    trace.enter(1000);
    // Inside the switch, continue goes back to the tank number, while break goes on to the card
    // with n set. A new key must end in one of the two, and before a break it must give n a valid
    // tank number.
    for (;;) {
        screen.function_tags = bars_.main;
        show_bar(bars_.main);
        const int key = edit(3, 13, 4, "", 1);
        // Read again at each pass, because a saved new tank or a count typed by hand changes it.
        const long counter = tank_count();
        long n = archives::whole(edited());
        switch (key) {
            case framework::kExitEsc: return framework::kExitStep;
            case framework::kExitUp: edit_tank_counter(); continue;
            case kF2: return step::movements;
            case kF3: r41000(); continue;
            case kF7:
                ARCIS();
                r10010();
                continue;
            case kF8: {
                // An error from the check is shown but does not end the case: a tank chosen there
                // is still opened, and only a choice of 0 or below returns to the number.
                const stock::TankCheckResult r = stock::LCIST(stock_, 0, 0);
                if (!r.error.empty()) notice("ATTENZIONE", r.error);
                r10010();
                if (r.choice <= 0) continue;
                n = r.choice;
                break;
            }
            case kF9:
                // With no tanks counted there is nothing to search, so the list is not opened.
                if (counter == 0) {
                    beep();
                    continue;
                }
                n = r6000();
                if (n <= 0) continue;
                break;
            case framework::kExitPageUp:
                // The page keys start from the tank shown last, not from the number typed. At the
                // start current_ is 0: Page Up does nothing and Page Down opens tank 1 if there is
                // one.
                if (current_ <= 1) continue;
                n = current_ - 1;
                break;
            case framework::kExitPageDown:
                if (current_ >= counter) continue;
                n = current_ + 1;
                break;
            case framework::kExitEnter:
                // One above the count is allowed, as that is the next new tank. With 12 tanks, 13
                // is accepted, 14 beeps, and 0 becomes 13.
                if (n < 0 || n > counter + 1) {
                    beep();
                    continue;
                }
                if (n == 0) n = counter + 1;
                break;
            default: continue;
        }
        // Set before the card opens; edit_card moves it when the operator pages, and save_card
        // when it writes, so the page keys later go on from the tank really left.
        current_ = n;
        r1050(n);
        edit_card(n);
        r10010();
    }
}

// Up on the tank number: the counter typed by hand, never below the last
// tank on file (the tanks above it would drop out of every list and check).
bool TankDesk::edit_tank_counter() {
    archive.get(archives::Incist_slot, 1);
    archives::Incist c;
    archives::L_81(archive.buffer(archives::Incist_slot), c);
    for (;;) {
        // ESC leaves the counter as it was. A refused number comes round again with the count read
        // at the start as the proposal.
        if (edit(3, 21, 4, trim(c.tank_count.text)) == framework::kExitEsc) return false;
        const long typed = archives::whole(edited());
        const long last = last_used_tank();
        // If tank 8 is the last one with data, 7 is refused and 8 is accepted. The last tank is
        // looked up after the typing, so the test uses the file as it is then.
        if (typed < last || typed < 0) {
            notice("ATTENZIONE", "Le cisterne arrivano alla " + std::to_string(last) +
                                     ": il numero non puo' essere minore");
            continue;
        }
        archives::set_counter(archive, archives::Incist_slot, 1, "tank_count", typed);
        show(3, 21, format_mask("####", static_cast<int>(typed)), 0, 11);
        return true;
    }
}

// 1050: tank n read and shown.
void TankDesk::r1050(long n) {
    trace.enter(1050);
    show(3, 13, format_mask("####", static_cast<int>(n)), 0, 11);
    // The values come from the file, not from the card being edited, so what has been typed but
    // not saved is not shown by this call.
    const Cister t = read_tank(archive, n);
    show(7, 3, archives::fit(t.tank_description, 30), 0, 11);
    show(3, 36, archives::fit(t.tank_code, 10), 0, 11);
    show(7, 38, format_mask("##.####", archives::read_single(t.tank_acidity)), 0, 11);
    show(7, 50, archives::fit(t.tank_note1, 30), 0, 11);
    show(8, 50, archives::fit(t.tank_note2, 29), 0, 11);
    show(7, 82, archives::fit(t.tank_lot_year, 2), 0, 11);
    show(7, 88, format_mask("####", static_cast<int>(archives::whole(t.tank_lot_number.value))), 0, 11);
    show_category(t.tank_category.text);
    show(15, 62, archives::fit(t.tank_organic, 1), 0, 11);
    show(16, 62, archives::fit(t.tank_cold_extracted, 1), 0, 11);
    show(17, 62, archives::fit(t.tank_pdo, 1), 0, 11);
    show(18, 62, archives::fit(t.tank_pgi, 1), 0, 11);
    VISQ(t);
}

void TankDesk::show_category(const std::string& category) {
    show(14, 61, archives::fit(trim(category), 2), 0, 11);
    show(14, 64, archives::fit(stock::oil_category_description(category), 41), 0, 11);
}

// VISQ: the situation box of a tank.
void TankDesk::VISQ(const Cister& t) {
    // The oil-mill quantity is kept out of own: it is added to the stock line but not taken from
    // the availability. With capacity 10000, mill 500, opening 2000, loads 3000 and unloads 1000,
    // own is 4000, the stock shows 4500 and the availability 6000.
    const float own = t.tank_opening_kg.value + t.tank_load_kg.value - t.tank_unload_kg.value;
    const char* mask = "####,###.##";
    show(24, 20, format_mask(mask, t.tank_capacity.value), 0, 11);
    show(26, 20, format_mask(mask, t.tank_mill_kg.value), 0, 11);
    show(28, 20, format_mask(mask, t.tank_opening_kg.value), 0, 11);
    show(29, 20, format_mask(mask, t.tank_load_kg.value), 0, 11);
    show(30, 20, format_mask(mask, t.tank_unload_kg.value), 0, 11);
    show(32, 20, format_mask(mask, t.tank_mill_kg.value + own), 15, 1);
    show(34, 20, format_mask(mask, t.tank_capacity.value - own), 0, 11);
}

// 1060..1200: the card's fields in order; ESC anywhere leaves it unsaved.
int TankDesk::edit_card(long n) {
    trace.enter(1060);
    const bool new_tank = n > tank_count();
    // A new tank's number is taken above the tanks on file now: the code
    // given with F2 writes this tank's record before the form is saved.
    const long first_free = last_used_tank() + 1;
    Cister t = read_tank(archive, n);
    // The order here is the order of the form, as f is stepped up and down by one. The four flags
    // must stay together and in this order, because their row and their place in flag[] are worked
    // out from f - organic.
    enum F { description, acidity, note1, note2, lot_year, lot_number, category, organic, cold, pdo, pgi, capacity, done };
    int f = description;
    while (f != done) {
        // The bar is changed only on these two fields. Going forward passes through acidity, which
        // clears it, and coming back up to the description restores it, so the later fields need
        // no bar of their own.
        if (f == description) {
            screen.function_tags = bars_.tank;
            show_bar(bars_.tank);
        } else if (f == acidity) {
            screen.function_tags = bars_.empty;
            show_bar(bars_.empty);
        }
        int key = 0;
        switch (f) {
            case description:
                // In this file the text fields are edited with a negative width and the numeric
                // ones with a positive width.
                key = edit(7, 3, -30, trim(t.tank_description), 1);
                if (key == kF2) {
                    // The description typed stays on the form while the code is given.
                    if (!trim(edited()).empty()) t.tank_description = edited();
                    if (edit(3, 36, -10, trim(t.tank_code)) != framework::kExitEsc) {
                        t.tank_code = edited();
                        // The code is written to the record at once, this field alone, so leaving
                        // the card with ESC afterwards does not take it back.
                        archives::change_field(archive, archives::Cister_slot, n, "tank_code",
                                               [&](std::string_view) { return t.tank_code; });
                    }
                    continue;
                }
                if (key == kF9) {
                    // The quantities are saved by edit_progressives itself, so the card is read
                    // again to carry the new figures.
                    edit_progressives(n);
                    t = read_tank(archive, n);
                    r1050(n);
                    continue;
                }
                if (key == kF3 || key == kF8) {
                    if (key == kF8) {
                        const stock::TankCheckResult r = stock::LCIST(stock_, 0, n);
                        if (!r.error.empty()) notice("ATTENZIONE", r.error);
                    } else {
                        r42000(n);
                    }
                    r1050(n);
                    continue;
                }
                if (key == framework::kExitPageUp || key == framework::kExitPageDown) {
                    const long to = key == framework::kExitPageUp ? n - 1 : n + 1;
                    // Paging stops at tank 1 and at the last counted tank; beyond them the key is
                    // ignored and the description is asked again.
                    if (to < 1 || to > tank_count()) continue;
                    n = current_ = to;
                    t = read_tank(archive, n);
                    r1050(n);
                    continue;
                }
                if (key == framework::kExitEsc) return step::main;
                // The way to the save leads through this field, so a card without a description
                // cannot be saved.
                if (trim(edited()).empty()) {
                    beep();
                    continue;
                }
                t.tank_description = edited();
                break;
            case acidity:
                key = edit(7, 38, 7, trim(t.tank_acidity));
                // On ESC the typed text is not taken over; the common test after the switch then
                // leaves the card.
                if (key != framework::kExitEsc) {
                    t.tank_acidity = trim(edited());
                    show(7, 38, format_mask("##.####", archives::read_single(t.tank_acidity)), 0, 11);
                }
                break;
            case note1:
                key = edit(7, 50, -30, trim(t.tank_note1));
                if (key != framework::kExitEsc) t.tank_note1 = edited();
                break;
            case note2:
                key = edit(8, 50, -29, trim(t.tank_note2));
                if (key != framework::kExitEsc) t.tank_note2 = edited();
                break;
            case lot_year:
                key = edit(7, 82, -2, trim(t.tank_lot_year));
                if (key != framework::kExitEsc) t.tank_lot_year = edited();
                break;
            case lot_number:
                key = edit(7, 88, 4, trim(t.tank_lot_number.text));
                if (key != framework::kExitEsc) {
                    t.tank_lot_number = number(edited());
                    show(7, 88, format_mask("####", static_cast<int>(archives::whole(t.tank_lot_number.value))), 0, 11);
                }
                break;
            case category: {
                // The window works on a copy, so ESC leaves the card's category alone. Its yes or
                // no is turned into a key so that the common ending below can treat this field
                // like the others.
                std::string c = t.tank_category.text;
                key = edit_category(c) ? framework::kExitEnter : framework::kExitEsc;
                if (key == framework::kExitEnter) t.tank_category.text = c;
                break;
            }
            case organic: case cold: case pdo: case pgi: {
                std::string* flag[] = {&t.tank_organic, &t.tank_cold_extracted, &t.tank_pdo, &t.tank_pgi};
                // For pdo, f - organic is 2: row 17 and the third flag, tank_pdo.
                const int row = 15 + (f - organic);
                key = edit(row, 62, -1, trim(*flag[f - organic]));
                if (key == framework::kExitEsc) break;
                // The card is not changed before this test, so a refused entry is asked again with
                // the old flag.
                if (!is_flag(edited())) {
                    beep();
                    continue;
                }
                *flag[f - organic] = trim(edited());
                break;
            }
            case capacity:
                // The formatted figure takes 11 columns and the edit field only 9, so the old
                // figure is blanked first or its last two characters would stay beside the field.
                show(24, 20, std::string(11, ' '), 0, 11);
                key = edit(24, 20, 9, trim(t.tank_capacity.text));
                if (key != framework::kExitEsc) {
                    t.tank_capacity = number(edited());
                    show(24, 20, format_mask("###,###,###", t.tank_capacity.value), 0, 11);
                }
                break;
        }
        if (key == framework::kExitEsc) return step::main;
        // Up goes back one field, keeping what was typed in the one left. On the description there
        // is nothing above, so Up moves forward like Enter.
        if (key == framework::kExitUp && f > description) {
            --f;
            continue;
        }
        ++f;
    }
    save_card(n, new_tank ? first_free : 0, t);
    return step::main;
}

// Category (1110/1115): the window of the table; blank, "S" or 1 to 11.
bool TankDesk::edit_category(std::string& category) {
    for (;;) {
        // The window covers columns 64 to 114, and the category is typed to its left, at 61, with
        // the list in view. Its lines start at row 14, so the 11 categories end at row 24, inside
        // the lower edge at 25.
        framework::SavedScreen under =
            framework::FINAPRI(screen.screen(), framework::message_window(13, 64, 25, 114), "CATEGORIA");
        for (int c = 1; c <= stock::oil_category_count; ++c) show(13 + c, 66, stock::oil_category_line(c), 0, 11);
        const int key = edit(14, 61, -2, trim(category));
        // The window is closed before the answer is looked at, so ESC, a refused entry and a good
        // one all leave the form restored. A refused entry opens it again.
        framework::FINCHIU(screen.screen(), std::move(under));
        if (key == framework::kExitEsc) return false;
        if (!valid_category(edited())) {
            beep();
            continue;
        }
        category = trim(edited());
        show_category(category);
        return true;
    }
}

// 1200: the card's own fields into the tank as it is now on file (loads,
// unloads and the oil-mill quantity stay as the movements and the check
// left them); a new tank takes its number from the counter at this moment.
void TankDesk::save_card(long n, long first_free, const Cister& card) {
    trace.enter(1200);
    // A new tank's number and its card, both or neither.
    save_whole([&] {
        // The lambda holds n by reference: the number taken here is the record written below and
        // the one kept in current_ at the end. With first_free 0 the counter is not touched and n
        // stays.
        if (first_free > 0) n = archives::take_next(archive, archives::Incist_slot, 1, "tank_count", first_free);
        archive.locked_update(archives::Cister_slot, n, [&](archives::Record& r) {
            Cister fresh;
            archives::L_82(r, fresh);
            fresh.tank_description = card.tank_description;
            // The acidity goes through its number, so it is filed in one written form however it
            // was typed, and is cut to the 7 characters the field allows.
            fresh.tank_acidity = archives::number_text_blank(archives::read_single(card.tank_acidity)).substr(0, 7);
            fresh.tank_note1 = card.tank_note1;
            fresh.tank_note2 = card.tank_note2;
            fresh.tank_lot_year = card.tank_lot_year;
            fresh.tank_lot_number = card.tank_lot_number;
            fresh.tank_category = card.tank_category;
            fresh.tank_organic = card.tank_organic;
            fresh.tank_cold_extracted = card.tank_cold_extracted;
            fresh.tank_pdo = card.tank_pdo;
            fresh.tank_pgi = card.tank_pgi;
            fresh.tank_code = card.tank_code;
            fresh.tank_capacity.text = archives::number_text_blank(card.tank_capacity.value);
            // The three quantities come from fresh, not from the card: their texts are written
            // anew from the values now on file, and whatever the card held for them is ignored.
            for (archives::Num* q : {&fresh.tank_opening_kg, &fresh.tank_load_kg, &fresh.tank_unload_kg})
                q->text = archives::number_text_blank(q->value);
            archives::W_82(fresh, r);
        });
    });
    current_ = n;
}

// 1500..1600: inventory, loads and unloads typed by hand.
void TankDesk::edit_progressives(long n) {
    trace.enter(1500);
    Cister t = read_tank(archive, n);
    // The pointers lead into the local copy t, in the order of rows 28 to 30 of the situation box.
    // Nothing reaches the file until the third value has been passed, so ESC on any of them drops
    // the lot.
    archives::Num* values[] = {&t.tank_opening_kg, &t.tank_load_kg, &t.tank_unload_kg};
    int i = 0;
    while (i < 3) {
        const int row = 28 + i;
        show(row, 20, std::string(11, ' '), 0, 11);
        const int key = edit(row, 20, 9, trim(values[i]->text));
        if (key == framework::kExitEsc) return;
        *values[i] = number(edited());
        show(row, 20, format_mask("####,###.##", values[i]->value), 0, 11);
        // The value typed is already kept when Up is tested, so going back loses nothing. On the
        // first row Up goes on to the next, as Enter does.
        if (key == framework::kExitUp && i > 0) {
            --i;
            continue;
        }
        ++i;
    }
    // The typed figures replace those on file; they are not added to them. The rest of the tank is
    // read again under the lock and goes back as it is.
    archive.locked_update(archives::Cister_slot, n, [&](archives::Record& r) {
        Cister fresh;
        archives::L_82(r, fresh);
        fresh.tank_opening_kg.text = archives::number_text_blank(t.tank_opening_kg.value);
        fresh.tank_load_kg.text = archives::number_text_blank(t.tank_load_kg.value);
        fresh.tank_unload_kg.text = archives::number_text_blank(t.tank_unload_kg.value);
        archives::W_82(fresh, r);
    });
}

}  // namespace qira::tankdesk
