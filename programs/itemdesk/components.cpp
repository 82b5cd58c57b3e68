// The components of an article (54000 to 54700): up to 15 rows of a
// component article and its quantity, each with its cost and amount and the
// total; a row is written as soon as it is confirmed. Row 1 of a packaged
// oil must be the bulk oil it is made of (same class, organic and
// cold-extraction marks).
#include <functional>

#include "archives/numtext.h"
#include "framework/numbers.h"
#include "programs/itemdesk/itemdesk.h"

namespace qira::itemdesk {

namespace {

// Runs the component window of the article on the card, as a loop that asks for a row, then its
// code, then its quantity, and stores the row at once. Rows live in a block of 15 consecutive
// records per article, and an unused row is one whose code is not above 0. r54010 paints the whole
// window from the stored rows, r54700 paints one row, and r54600 reads the rows back to refresh
// amounts and total, so it must follow the write. Component articles pass through the same archive
// slot as the card's article but are decoded into separate records, which leaves card_ intact.
constexpr int kF9 = 9;
constexpr int kRows = 15;
constexpr char kDot = static_cast<char>(250);
constexpr std::string_view kBar = "\xb3";

std::string dots(size_t n) { return std::string(n, kDot); }
std::string amount_dots() { return dots(1) + "," + dots(3) + "," + dots(3) + "." + dots(3); }
std::string empty_row() {
    // Printed from column 9, this puts code, description, unit, quantity, cost and amount at
    // columns 9, 14, 41, 44, 58 and 72, where r54700 writes them.
    return dots(4) + " " + dots(26) + std::string(kBar) + dots(2) + std::string(kBar) + dots(6) + "." + dots(6) +
           std::string(kBar) + amount_dots() + std::string(kBar) + amount_dots() + "  ";
}

// What the oil check compares of an article.
struct OilMarks {
    char letter, organic, cold;
};
OilMarks oil_marks(const archives::Artico& a) {
    // Fitting to 10 characters first is what makes the second character available even when the
    // code is empty or one character long; the same goes for the two marks below.
    const std::string code = archives::fit(a.art_register_code, 10);
    return {code[1], archives::fit(a.art_organic, 1)[0], archives::fit(a.art_cold_extracted, 1)[0]};
}

}  // namespace

// 54000: the row prompt until ESC. The parent is the card's article, held
// in card_ while each component is read into a record of its own.
void ItemDesk::r54000() {
    trace.enter(54000);
    framework::SavedScreen saved = framework::FINAPRI(console.screen(), card_window(6, 1, 30, 87, 2), "COMPONENTI");
    const long parent = current_;
    // Taken once from card_, so every candidate for row 1 is compared with the same parent.
    const OilMarks parent_marks = oil_marks(card_);
    // An X here switches the oil check on row 1 off altogether.
    const bool oil_set = archives::trim(card_.art_has_components) == "X";
    // Article 1 owns records 1 to 15 and article 3 owns 31 to 45, so its row 2 is record 32.
    // each_component repeats this formula, and changing either one or kRows would detach the
    // stored rows from their articles.
    auto row_record = [&](int r) { return (parent - 1) * kRows + r; };
    auto read_row = [&](int r) {
        archives::Compo row;
        archive.get(archives::Compo_slot, row_record(r));
        archives::L_3(archive.buffer(archives::Compo_slot), row);
        return row;
    };
    auto write_row = [&](int r, const archives::Compo& row) {
        // The row's own record is fetched before W_3 fills the buffer, so the buffer does not
        // start out with another row's content.
        archive.get(archives::Compo_slot, row_record(r));
        archives::W_3(row, archive.buffer(archives::Compo_slot));
        archive.put(archives::Compo_slot, row_record(r));
    };
    // Returns a copy. Afterwards the article slot's buffer holds the component and no longer the
    // parent.
    auto read_article = [&](long code) {
        archives::Artico a;
        archive.get(archives::Artico_slot, code);
        archives::L_6(archive.buffer(archives::Artico_slot), a);
        return a;
    };
    // Set back to false whenever the screen may differ from the stored rows, which makes the next
    // pass repaint the whole window.
    bool drawn = false;
    for (;;) {
        if (!drawn) {
            r54010();
            drawn = true;
        }
        trace.enter(54100);
        show_bar(bars_.components);
        show(25, 5, "N\xf8 Riga [1/15]: ", 11, 0);
        const int exit = edit(25, 21, 2, "");
        if (exit == framework::kExitEsc) break;
        if (exit == kF9) {
            framework::SavedScreen ask =
                framework::FINAPRI(console.screen(), card_window(4, 10, 6, 30, 2), "CANCELLA COMPONENTI");
            std::string answer;
            for (;;) {
                show(5, 11, "Procedo [S/N]: ", 11, 0);
                const int e = edit(5, 26, -1, "N");
                answer = archives::trim(edited());
                // ESC counts as N, so only an explicit S clears the rows.
                if (e == framework::kExitEsc) answer = "N";
                if (answer == "S" || answer == "N") break;
                beep();
            }
            framework::FINCHIU(console.screen(), std::move(ask));
            if (answer == "S") {
                archives::Compo blank;
                // The blank row is decoded from a record of spaces, so its fields hold what an
                // empty stored record would yield.
                archives::L_3(archives::Record(std::string(archives::Compo_length, ' ')), blank);
                // All 15 records are overwritten, used or not.
                for (int r = 1; r <= kRows; ++r) write_row(r, blank);
            }
            drawn = false;
            continue;
        }
        const long r = archives::whole(edited());
        // Only 1 to 15 name a row; 0 or 16 would reach a record belonging to a neighbouring
        // article.
        if (r < 1 || r > kRows) {
            beep();
            continue;
        }
        const int row = static_cast<int>(r);
        archives::Compo compo = read_row(row);
        // 54110 to 54130: the row's code, the oil check, the quantity, the write.
        bool write = false;
        // Alternates between code and quantity. It ends with write set when the row is to be
        // stored, or by a break with write still false when ESC drops the edit.
        for (bool on_code = true; !write;) {
            if (on_code) {
                trace.enter(54110);
                show_bar(bars_.component_search);
                const long stored = archives::whole(compo.comp_article.value);
                const int e = edit(7 + row, 9, 4, stored > 0 ? std::to_string(stored) : "");
                if (e == framework::kExitEsc) break;
                std::string value = edited();
                // Exits 6 to 9 open a search instead of confirming the entry; a negative result
                // means nothing was chosen and the code is asked again.
                if (e >= 6 && e <= 9) {
                    const long chosen = r6000(e);
                    if (chosen < 0) continue;
                    value = std::to_string(chosen);
                }
                const long code = archives::whole(value);
                // A code of 0 or less empties the row: code and quantity are both cleared, and the
                // loop ends because write is set, so the blank row is stored without asking for a
                // quantity.
                if (archives::read_number(value) <= 0) {
                    compo.comp_article = {"", 0};
                    compo.comp_qty = {"", 0};
                    show(7 + row, 9, empty_row(), 11, 0);
                    write = true;
                    continue;
                }
                // A component is a counted article, never the article itself.
                if (code > article_count_ || code == parent) {
                    beep();
                    continue;
                }
                const archives::Artico component = read_article(code);
                // Text and number are set together, so the two forms of the code agree.
                compo.comp_article = {std::to_string(code), static_cast<float>(code)};
                // Shows the candidate with the quantity the row already had, before the oil check
                // decides on it.
                r54700(row, code, compo.comp_qty.value, component);
                const OilMarks marks = oil_marks(component);
                // Only row 1 is checked, and a component whose letter is S passes outright.
                // Otherwise one difference is enough: with equal letter and cold mark, organic S
                // against N is refused. Two articles with all three marks blank match.
                if (row == 1 && !oil_set && marks.letter != 'S' &&
                    (marks.letter != parent_marks.letter || marks.organic != parent_marks.organic ||
                     marks.cold != parent_marks.cold)) {
                    beep();
                    framework::SavedScreen warn =
                        framework::FINAPRI(console.screen(), card_window(10, 10, 16, 40, 2), "ATTENZIONE");
                    const std::string b(kBar);
                    auto line = [&](const std::string& label, char mine, const std::string& middle, char needed) {
                        return label + b + std::string(1, mine) + b + middle + b + std::string(1, needed) + b;
                    };
                    show(12, 12, line("Olio Tipo   ", marks.letter, " Occorre ", parent_marks.letter), 0, 11);
                    show(13, 12, line("     Bio    ", marks.organic, std::string(9, ' '), parent_marks.organic), 0, 11);
                    show(14, 12, line("     Freddo ", marks.cold, std::string(9, ' '), parent_marks.cold), 0, 11);
                    framework::wait_for_key(console);
                    framework::FINCHIU(console.screen(), std::move(warn));
                    // Goes back to the stored row, so the refused code cannot be written by a
                    // later confirmation.
                    compo = read_row(row);
                    continue;
                }
                on_code = false;
            } else {
                trace.enter(54120);
                show_bar(bars_.help);
                const int e = edit(7 + row, 44, 13, archives::trim(compo.comp_qty.text));
                if (e == framework::kExitEsc) break;
                // Up returns to the code; compo keeps the code accepted so far, which is offered
                // again.
                if (e == framework::kExitUp) {
                    on_code = true;
                    continue;
                }
                if (e == kF9) {
                    INDICAZ();
                    continue;
                }
                // Text and value come from the same entry, so the quantity stored as text and the
                // one used for amounts match.
                compo.comp_qty = {archives::trim(edited()), archives::read_single(edited())};
                show(7 + row, 44, framework::format_mask("######.######", compo.comp_qty.value), 0, 15);
                write = true;
            }
        }
        if (!write) {
            drawn = false;  // ESC in a row: its pending edit dropped
            continue;
        }
        trace.enter(54130);
        // The row's text is blanked at each write, whatever the record held before.
        compo.comp_text = std::string(31, ' ');
        write_row(row, compo);
        // Must come after the write, since the total is computed from the archive and not from
        // compo.
        r54600();
    }
    // 54500: the window closed; the card's own article is read again by the caller.
    trace.enter(54500);
    framework::FINCHIU(console.screen(), std::move(saved));
}

// 54010: the window's rows, the oil warning and every stored row.
void ItemDesk::r54010() {
    trace.enter(54010);
    show_bar(bars_.empty);
    const std::string b(kBar);
    show(7, 2,
         "      " + b + "Cod  Descrizione               " + b + "UM" + b + "Quantit\x85     " + b + "Costo ultimo " + b +
             "Importo        ",
         9, 15);
    for (int r = 1; r <= kRows; ++r) show(7 + r, 5, framework::format_mask("##", r) + " " + b + empty_row(), 11, 0);
    std::string closing(85, ' ');
    // The closing line starts at column 2, so the bar for column 8 goes to position 6; the five
    // columns continue the bars of the rows above.
    for (int column : {8, 40, 43, 57, 71}) closing[static_cast<size_t>(column - 2)] = kBar[0];
    show(23, 2, closing, 12, 15);
    show(27, 2, archives::fit(" ATTENZIONE!!!", 85), 12, 15);
    show(28, 2,
         archives::fit(" Per quanto riguarda il  Confezionamento dell'Olio,  il primo componente deve essere ", 85), 12,
         15);
    show(29, 2, archives::fit(" essere sempre la materia prima, ovvero l'Olio di Oliva sfuso.", 85), 12, 15);
    // Rows without a component keep the dots painted above; only used rows are drawn over them.
    each_component([&](int r, long code, const archives::Compo& row, const archives::Artico& component) {
        r54700(r, code, row.comp_qty.value, component);
    });
    r54600();
}

// The used rows of the card's article with the component each names.
void ItemDesk::each_component(
    const std::function<void(int row, long code, const archives::Compo&, const archives::Artico&)>& action) {
    // Both records are reused for every row, so an action must copy whatever it wants to keep
    // after it returns.
    archives::Compo row;
    archives::Artico component;
    for (int r = 1; r <= kRows; ++r) {
        archive.get(archives::Compo_slot, (current_ - 1) * kRows + r);
        archives::L_3(archive.buffer(archives::Compo_slot), row);
        const long code = archives::whole(row.comp_article.value);
        // Skips without stopping, so an emptied row between two used ones does not hide the later
        // ones.
        if (code <= 0) continue;
        archive.get(archives::Artico_slot, code);
        archives::L_6(archive.buffer(archives::Artico_slot), component);
        action(r, code, row, component);
    }
}

// 54600: the amounts of the used rows and their total.
void ItemDesk::r54600() {
    trace.enter(54600);
    double total = 0;
    each_component([&](int r, long, const archives::Compo& row, const archives::Artico& component) {
        // The cost is the component's current last cost, read each time: 2.5 at 4.20 gives 10.50,
        // and a later cost change alters the amount without touching the row.
        const double amount = row.comp_qty.value * component.art_last_cost.value;
        show(7 + r, 72, framework::format_mask("#,###,###.###", amount), 0, 15);
        // Adds the unrounded amounts, so the total can differ slightly from the sum of the figures
        // displayed.
        total += amount;
    });
    // Both masks are 14 characters wide and cover the same columns; more than two price decimals
    // trade two leading digits for two more decimals.
    show(23, 71, framework::format_mask(price_decimals_ > 2 ? "#,###,###.####" : "###,###,###.##", total), 12, 15);
}

// 54700: one row from its component.
void ItemDesk::r54700(int row, long code, float quantity, const archives::Artico& component) {
    const int at = 7 + row;
    show(at, 9, framework::format_mask("####", static_cast<int>(code)), 0, 15);
    show(at, 14, archives::fit(component.art_description, 26), 0, 15);
    show(at, 41, archives::fit(component.art_unit, 2), 0, 15);
    show(at, 44, framework::format_mask("######.######", quantity), 0, 15);
    show(at, 58, framework::format_mask("#,###,###.###", component.art_last_cost.value), 0, 15);
    show(at, 72, framework::format_mask("#,###,###.###", quantity * component.art_last_cost.value), 0, 15);
}

}  // namespace qira::itemdesk
