// The suppliers and costs window of an article (55000): five suppliers with
// their costs and notes, the last and average cost, two dates, a note and two
// marks; and a new supplier created from a supplier field (55200).
#include "archives/counters.h"
#include "archives/numtext.h"
#include "framework/dates.h"
#include "framework/numbers.h"
#include "programs/itemdesk/itemdesk.h"

namespace qira::itemdesk {

namespace {

// The exit codes edit gives back for these two function keys; they must agree with the numbers in
// the new_supplier and remove_vat bars.
constexpr int kF2 = 2, kF9 = 9;
constexpr char kDot = static_cast<char>(250);
// One supplier lives in art_supplier1 and four in art_supplier2_5, so raising this number alone
// would index past the card's fields.
constexpr int kSlots = 5;
// The fields after the slots' code, cost and note.
enum After { last_cost = 3 * kSlots, avg_cost, purchase_date, price_date, note, serial_mark, assembled_mark, end };

std::string dots(size_t n) { return std::string(n, kDot); }

}  // namespace

// Slots count from 0 to 4 and are not checked: slot 0 is art_supplier1, slot 3 is
// art_supplier2_5[2]. The result is a reference into the card, so assigning to it changes the
// article in memory.
archives::Num& ItemDesk::supplier_code(int slot) {
    return slot == 0 ? card_.art_supplier1 : card_.art_supplier2_5[static_cast<size_t>(slot - 1)];
}

std::string ItemDesk::supplier_name(long code) {
    // A code of 0 or less means no supplier and gives an empty name without touching the archive.
    // Otherwise the record passes through the shared party buffer, replacing what was there.
    if (code <= 0) return {};
    archive.get(archives::Party_slot, code);
    archives::Party party;
    archives::L_2(archive.buffer(archives::Party_slot), party);
    return archives::nul_to_blank(party.party_name);
}

std::string ItemDesk::cost_mask() const {
    // Both masks are 14 characters wide, so a cost covers the same cells whichever is used. Three
    // decimals already take the four-decimal mask.
    return price_decimals_ > 2 ? "#,###,###.####" : "###,###,###.##";
}

void ItemDesk::show_supplier_slot(int slot) {
    const int row = 9 + slot;
    const long code = static_cast<long>(supplier_code(slot).value);
    // An empty slot shows placeholder dots and returns before any supplier is looked up.
    if (code <= 0) {
        show(row, 4, dots(4), 0, 11);
        show(row, 9, dots(32), 0, 11);
        return;
    }
    const size_t k = static_cast<size_t>(slot);
    show(row, 4, framework::format_mask("####", static_cast<int>(code)), 0, 11);
    show(row, 9, archives::fit(supplier_name(code), 32), 0, 11);
    show(row, 42, framework::format_mask("###,###.##", card_.art_supplier_price[k].value), 0, 11);
    show(row, 53, archives::fit(card_.art_supplier_note[k], 10), 0, 11);
}

// 55000: true when the window was left for the card, false when ESC on the
// last cost leaves the card too.
bool ItemDesk::r55000() {
    trace.enter(55000);
    // The screen under the window is kept in saved and put back by close below. Because close
    // moves it out, it may run only once, which is why each call to it is also a return.
    framework::SavedScreen saved = framework::FINAPRI(console.screen(), card_window(7, 1, 25, 90, 2), "");
    show(8, 2, " FORNITORE                             Costo Ultimo     Note   ", 12, 11);
    for (int k = 1; k <= kSlots; ++k)
        show(8 + k, 2, std::to_string(k) + " " + dots(4) + " " + dots(32) + " " + std::string(10, ' ') + " " + dots(10),
             11, 11);
    const std::string date = dots(2) + "/" + dots(2) + "/" + dots(2);
    show(15, 2, "Costo Ultimo   : " + std::string(15, ' ') + "\xb3 Numeri di Matricola [S/N]: " + dots(1), 11, 11);
    show(16, 2, "Costo con IVA  : " + std::string(15, ' ') + "\xb3 Articolo Assemblato [S/N]: " + dots(1), 11, 11);
    show(17, 2, std::string(32, ' ') + "\xb3", 11, 11);
    show(18, 2, "Costo Medio    : " + std::string(15, ' ') + "\xb3", 11, 11);
    show(19, 2, "Ultimo Acquisto: " + date + std::string(7, ' ') + "\xb3", 11, 11);
    show(20, 2, "Ult Var Listino: " + date + std::string(7, ' ') + "\xb3", 11, 11);
    show(22, 2, "Note: " + dots(40), 11, 11);
    auto show_costs = [&] {
        show(15, 19, framework::format_mask(cost_mask(), card_.art_last_cost.value), 0, 11);
        show(16, 19, framework::format_mask(cost_mask(), with_vat(card_.art_last_cost.value)), 0, 11);
    };
    // Both forms are 15 characters wide, the shorter one padded with a blank at each end, so the
    // decimal points differ in place but the cells covered do not.
    const std::string avg_mask = price_decimals_ == 4 ? "##,###,###.####" : " ##,###,###.## ";
    for (int k = 0; k < kSlots; ++k) show_supplier_slot(k);
    show_costs();
    show(18, 19, framework::format_mask(avg_mask, card_.art_avg_cost.value), 0, 11);
    // The two dates stand on their placeholders, which a blank one keeps.
    auto show_date = [&](int row, const std::string& stored) {
        // The stored text is tested as a number, so blanks or zeros show the empty date pattern
        // and DATBAR is only given a real value.
        show(row, 19, archives::read_number(stored) > 0 ? framework::DATBAR(stored) : date, 0, 11);
    };
    show_date(19, card_.art_last_purchase_date);
    show_date(20, card_.art_price_update_date);
    show(22, 8, archives::fit(card_.art_note, 40), 0, 11);
    show(15, 62, card_.art_serial_numbers, 0, 11);
    show(16, 62, card_.art_assembled, 0, 11);

    // Every way out passes through here. On ESC the archive write at the end is skipped, but
    // values confirmed before it stay in card_.
    auto close = [&](bool result) {
        framework::FINCHIU(console.screen(), std::move(saved));
        return result;
    };
    // One index walks all the fields. Below 15 it is slot * 3 plus 0 for the code, 1 for the cost
    // and 2 for the note, so 7 is the cost of slot 2. From 15 the names of After apply, and 22
    // ends the loop.
    int index = 0;
    while (index < end) {
        int exit = 0;
        if (index < last_cost) {
            const int slot = index / 3, row = 9 + slot;
            const size_t k = static_cast<size_t>(slot);
            archives::Num& code = supplier_code(slot);
            if (index % 3 == 0) {
                trace.enter(55010 + 10 * slot);
                show_bar(bars_.new_supplier);
                exit = edit(row, 4, 4, archives::trim(code.text));
                if (exit == framework::kExitEsc) return close(true);
                // Going up from a code lands on the note of the slot above, or on its code if that
                // slot is empty, since its cost and note are skipped on the way down too. From
                // index 6 that is 5 or 3. On the very first field the key acts as a plain
                // confirmation.
                if (exit == framework::kExitUp && index > 0) {
                    index = static_cast<long>(supplier_code(slot - 1).value) > 0 ? index - 1 : index - 3;
                    continue;
                }
                // The index does not move, so the same field is asked again, now holding the new
                // supplier's code or, if the creation was given up, the old one.
                if (exit == kF2) {
                    r55200(slot);
                    continue;
                }
                std::string entry = edited();
                if (exit == kF9) {
                    // With no suppliers there is nothing to search, so it beeps and yields -1,
                    // which like a search left without a choice returns to the same field.
                    const long chosen = supplier_count_ > 0 ? r6300() : (beep(), -1L);
                    if (chosen <= 0) continue;
                    entry = std::to_string(chosen);
                }
                const float value = archives::read_single(entry);
                // Codes run from 1 to the supplier count, and 0 empties the slot. Anything else is
                // refused before the card is touched.
                if (value < 0 || value > static_cast<float>(supplier_count_)) {
                    beep();
                    continue;
                }
                code = {entry, value};
                show_supplier_slot(slot);
                // A filled slot goes on to its cost; an empty one jumps over cost and note to the
                // next code. For slot 4, index 12 plus 3 is 15, the last cost.
                index += value > 0 ? 1 : 3;
                continue;
            }
            if (index % 3 == 1) {
                show_bar(bars_.empty);
                // The shown cost is ten characters wide and the edit field nine, so the cells are
                // blanked first to leave no stray digit.
                show(row, 42, std::string(10, ' '), 0, 11);
                exit = edit(row, 42, 9, archives::trim(card_.art_supplier_price[k].text));
                if (exit == framework::kExitEsc) return close(true);
                if (exit == framework::kExitUp) {
                    --index;
                    continue;
                }
                card_.art_supplier_price[k] = {edited(), archives::read_number(edited())};
            } else {
                exit = edit(row, 53, -10, archives::trim(card_.art_supplier_note[k]));
                if (exit == framework::kExitEsc) return close(true);
                if (exit == framework::kExitUp) {
                    --index;
                    continue;
                }
                card_.art_supplier_note[k] = edited();
            }
            show_supplier_slot(slot);
            ++index;
            continue;
        }
        switch (index) {
            case last_cost:
                show_bar(bars_.remove_vat);
                show(15, 18, std::string(15, ' '), 0, 11);
                exit = edit(15, 19, 11, archives::trim(card_.art_last_cost.text));
                // The only ESC that returns false; the text being typed is dropped.
                if (exit == framework::kExitEsc) return close(false);
                card_.art_last_cost = {edited(), archives::read_number(edited())};
                // F9 takes the entry as a price with VAT and divides the VAT out, rounding to the
                // price decimals. With a gross factor of 1.22, 12.20 becomes 10.00. Text and value
                // are replaced together, so they keep saying the same.
                if (exit == kF9) {
                    const double cost =
                        framework::ROUND_DOUBLE(card_.art_last_cost.value / gross_factor(), price_decimals_);
                    card_.art_last_cost = {computed_text(cost, 12), cost};
                }
                show_costs();
                break;
            case avg_cost:
                show_bar(bars_.empty);
                // On a new article an average of zero starts from the last cost just entered. This
                // happens before the edit, so it stays even when the field is left upwards.
                if (card_.art_avg_cost.value == 0 && new_article()) card_.art_avg_cost = card_.art_last_cost;
                show(18, 18, std::string(14, ' '), 0, 11);
                exit = edit(18, 19, 11, archives::trim(card_.art_avg_cost.text));
                if (exit == framework::kExitEsc) return close(true);
                if (exit != framework::kExitUp) card_.art_avg_cost = {edited(), archives::read_number(edited())};
                show(18, 19, framework::format_mask(avg_mask, card_.art_avg_cost.value), 0, 11);
                break;
            case purchase_date:
            case price_date: {
                const int row = index == purchase_date ? 19 : 20;
                std::string& stored = index == purchase_date ? card_.art_last_purchase_date : card_.art_price_update_date;
                // A blank date is offered as the work date, but it is stored only on confirmation;
                // going up leaves it blank.
                const std::string start = archives::trim(stored).empty() ? work.work_date : archives::trim(stored);
                exit = edit_date(row, 19, start, 0, 11);
                if (exit == framework::kExitEsc) return close(true);
                if (exit != framework::kExitUp) {
                    // The length is tested first, so r21000 only sees six characters; any result
                    // but 0 refuses the date and asks again.
                    if (edited().size() != 6 || framework::r21000(edited()) != 0) {
                        beep();
                        continue;
                    }
                    stored = edited();
                }
                show_date(row, stored);
                break;
            }
            case note:
                exit = edit(22, 8, -40, archives::trim(card_.art_note));
                if (exit == framework::kExitEsc) return close(true);
                if (exit != framework::kExitUp) card_.art_note = edited();
                break;
            case serial_mark:
            case assembled_mark: {
                const int row = index == serial_mark ? 15 : 16;
                std::string& mark = index == serial_mark ? card_.art_serial_numbers : card_.art_assembled;
                // A mark that is neither S nor N is set to N before the edit, and stays so however
                // the field is left.
                if (mark != "S" && mark != "N") mark = "N";
                exit = edit(row, 62, -1, mark);
                if (exit == framework::kExitEsc) return close(true);
                if (exit == framework::kExitUp) break;
                const std::string answer = archives::trim(edited());
                // Numbered and assembled exclude each other, and the test sits on the second mark.
                // If the first has just become S, an S already in the second is refused until it
                // turns to N. The loop can only end through this field, so the write below never
                // sees both as S.
                if ((answer != "S" && answer != "N") ||
                    (index == assembled_mark && answer == "S" && card_.art_serial_numbers == "S")) {
                    beep();
                    continue;
                }
                mark = answer;
                break;
            }
            default: break;
        }
        // Refused entries use continue and so skip this step, which keeps them on the same field.
        index = exit == framework::kExitUp ? index - 1 : index + 1;
    }
    // A stored article is written at once; a new one is written by its save.
    if (!new_article()) {
        // W_6 writes the whole card_, not only this window's fields, so changes made elsewhere on
        // the card go into the record as well. The stored record is fetched first, so the fields
        // are laid over its current content.
        set_quantity_texts();
        archive.get(archives::Artico_slot, current_);
        archives::W_6(card_, archive.buffer(archives::Artico_slot));
        archive.put(archives::Artico_slot, current_);
    }
    return close(true);
}

// 55200: a new supplier with its name only, its number taken under the lock
// of the supplier count; it goes into the slot being edited.
void ItemDesk::r55200(int slot) {
    trace.enter(55200);
    framework::SavedScreen saved = framework::FINAPRI(console.screen(), card_window(6, 19, 8, 60, 2), "");
    // This number is only a forecast. If the count was 12 the window shows 13, but when another
    // terminal has taken 13 meanwhile, the supplier gets 14.
    show(7, 15, framework::format_mask("####", static_cast<int>(supplier_count_ + 1)), 0, 11);
    const int exit = edit(7, 20, -40, "");
    const std::string name = archives::trim(edited());
    framework::FINCHIU(console.screen(), std::move(saved));
    // Leaving here, before the counter is touched, means that an abandoned or empty name uses up
    // no number.
    if (exit == framework::kExitEsc || name.empty()) return;
    long number = 0;
    save_whole([&] {
        // The number and the record are saved as one unit, so the count cannot rise without its
        // supplier.
        number = archives::take_next(archive, archives::PartyCounters_slot, 2, "party_count");
        // Party fields are loaded from an all-blank record and the buffer is replaced by it, so
        // nothing of the supplier read last ends up in the new one.
        archives::Record blank(std::string(archives::Party_length, ' '));
        archives::Party party;
        archives::L_2(blank, party);
        party.party_name = name;
        archive.buffer(archives::Party_slot) = blank;
        archives::W_2(party, archive.buffer(archives::Party_slot));
        archive.put(archives::Party_slot, number);
    });
    // Raising the limit here lets the new code pass the range check when 55000 asks for the slot
    // again.
    supplier_count_ = number;
    supplier_code(slot) = {std::to_string(number), static_cast<float>(number)};
    show_supplier_slot(slot);
}

}  // namespace qira::itemdesk
