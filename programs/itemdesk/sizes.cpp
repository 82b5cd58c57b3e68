// The sizes of an article (41000 to 41300): the grid of 20 sizes with their
// quantities and barcodes, the ready-made size sets (SETAG), and the sizes
// record written with a change of its total booked as loaded or unloaded.
#include <array>

#include "archives/numtext.h"
#include "framework/numbers.h"
#include "programs/itemdesk/itemdesk.h"

namespace qira::itemdesk {

namespace {

constexpr char kDot = static_cast<char>(250);
constexpr int kSizes = 20;

// The ready-made sets by key, and the slot (from 1) that then holds "99"
// (0: none).
struct SizeSet {
    int key;
    std::vector<std::string> names;
    int closing_slot;
};

const std::vector<SizeSet>& size_sets() {
    static const std::vector<SizeSet> sets = [] {
        std::vector<std::string> by_six;
        for (int n = 44; n <= 140; n += 6) by_six.push_back(std::to_string(n));
        return std::vector<SizeSet>{
            {9, {"XS", "S", "M", "L", "XL", "XXL", "3XL"}, 0},
            {8, by_six, 18},
            {7, {"13", "14", "15", "16", "18", "20", "22", "24", "25", "26", "28", "29", "30", "32", "34", "36", "37",
                 "38", "40"},
             20},
            {6, {"22", "25", "29", "34", "36", "37", "38", "40", "42", "44", "46", "48", "50", "52", "54", "56"}, 17},
            {5, {"40", "42", "43", "44", "46", "48", "50", "52", "54", "56"}, 11},
            {4, {"0", "1", "2", "3", "4", "5", "6", "7", "8"}, 10},
        };
    }();
    return sets;
}

}  // namespace

float ItemDesk::sizes_sum() const {
    float total = 0;
    for (const archives::Num& q : sizes_.size_qty) total += q.value;
    return total;
}

// 41000: the grid until ESC; every barcode confirmed writes the sizes.
void ItemDesk::r41000() {
    trace.enter(41000);
    framework::SavedScreen saved = framework::FINAPRI(console.screen(), card_window(1, 43, 25, 81, 2), "");
    show(2, 44, "    TAGLIA \xb3 Q.t\x85  \xb3 Codice a Barre  ", 9, 15);
    show(24, 44, " Totale", 11, 0);
    int i = 0;
    enum { name, quantity, code } at = name;
    for (bool drawn = false;;) {
        if (!drawn) {
            r41005();
            drawn = true;
            at = name;
        }
        if (at == name) {
            trace.enter(41010);
            i = i % kSizes + 1;
        }
        const size_t s = static_cast<size_t>(i - 1);
        const int row = i + 2;
        if (at == name) {
            const int exit = edit(row, 49, -5, archives::trim(sizes_.size_name[s]));
            if (exit == framework::kExitEsc) break;
            if (exit == framework::kExitUp) {
                i = i == 1 ? kSizes - 1 : i - 2;  // the name of the row above, row 20 above row 1
                continue;
            }
            sizes_.size_name[s] = archives::fit(edited(), 5);
            if (exit >= 4 && exit <= 9) {
                SETAG(exit);
                drawn = false;
                i = 0;
                continue;
            }
            at = quantity;
        } else if (at == quantity) {
            trace.enter(41020);
            const int exit = edit(row, 57, 5, archives::trim(sizes_.size_qty[s].text));
            if (exit == framework::kExitEsc) break;
            sizes_.size_qty[s] = {archives::trim(edited()), archives::read_single(edited())};
            show(row, 57, sizes_.size_qty[s].value == 0 ? std::string(5, ' ')
                                                        : framework::format_mask("#####", sizes_.size_qty[s].value),
                 0, 15);
            if (exit == framework::kExitUp) {
                at = name;
                --i;
                continue;
            }
            at = code;
        } else {
            trace.enter(41030);
            const int exit = edit(row, 65, -13, archives::trim(sizes_.size_code[s]));
            if (exit == framework::kExitEsc) break;
            if (exit == framework::kExitUp) {
                at = quantity;
                continue;
            }
            sizes_.size_code[s] = archives::fit(edited(), 13);
            r41300(true);
            show(24, 56, framework::format_mask("######", sizes_total_), 11, 0);
            at = name;
        }
    }
    // 41200: the window closed, the card's quantities shown again.
    trace.enter(41200);
    framework::FINCHIU(console.screen(), std::move(saved));
    show_stock();
}

// 41005: the grid, its total and the legend.
void ItemDesk::r41005() {
    trace.enter(41005);
    const std::string dots5(5, kDot);
    for (int i = 1; i <= kSizes; ++i) {
        const size_t s = static_cast<size_t>(i - 1);
        show(i + 2, 45, framework::format_mask("##", i) + ". " + dots5 + " \xb3 " + dots5 + " \xb3 " +
                            std::string(13, kDot),
             11, 0);
        // An empty name or barcode leaves its dots; a quantity of 0 shows blanks.
        show(i + 2, 49, archives::trim_right(sizes_.size_name[s]), 0, 15);
        const float q = sizes_.size_qty[s].value;
        show(i + 2, 57, q == 0 ? std::string(5, ' ') : framework::format_mask("#####", q), 0, 15);
        show(i + 2, 65, archives::trim_right(sizes_.size_code[s]), 0, 15);
    }
    show(24, 56, framework::format_mask("######", sizes_sum()), 11, 0);
    show_bar(bars_.sizes_grid);
}

// SETAG: a ready-made set of size names, only on a grid whose first size is
// still empty (or starts below "0"); quantities and barcodes stay.
void ItemDesk::SETAG(int key) {
    trace.enter("SETAG");
    const std::string first = archives::trim(sizes_.size_name[0]);
    if (!first.empty() && static_cast<unsigned char>(first[0]) >= '0') return;
    for (const SizeSet& set : size_sets()) {
        if (set.key != key) continue;
        for (std::string& n : sizes_.size_name) n = std::string(5, ' ');
        for (size_t k = 0; k < set.names.size(); ++k) sizes_.size_name[k] = archives::fit(set.names[k], 5);
        if (set.closing_slot > 0) sizes_.size_name[static_cast<size_t>(set.closing_slot - 1)] = archives::fit("99", 5);
    }
}

// 41300: the sizes record, and a change of its total quantity booked as
// loaded or unloaded. The total it measures against is the stored one, read
// with the article. From the grid of a stored article the three quantities
// are written into the article at once; a card not yet saved keeps
// everything in memory until its save writes both records.
void ItemDesk::r41300(bool from_card) {
    trace.enter(41300);
    const bool stored = !new_article();
    // The sizes and the stock they move on the card, both or neither.
    save_whole([&] {
        if (stored) {
            archive.get(archives::Taglie_slot, current_);
            archives::W_29(sizes_, archive.buffer(archives::Taglie_slot));
            archive.put(archives::Taglie_slot, current_);
        }
        const float total = sizes_sum();
        const float difference = total - sizes_total_;
        if (difference > 0) card_.art_stock_loaded.value += difference;
        if (difference < 0) card_.art_stock_unloaded.value -= difference;
        sizes_total_ = total;
        if (from_card && stored && difference != 0) {
            set_quantity_texts();
            archives::Artico record;
            archive.get(archives::Artico_slot, current_);
            archives::L_6(archive.buffer(archives::Artico_slot), record);
            record.art_stock_loaded = card_.art_stock_loaded;
            record.art_stock_unloaded = card_.art_stock_unloaded;
            archives::W_6(record, archive.buffer(archives::Artico_slot));
            archive.put(archives::Artico_slot, current_);
        }
    });
    if (from_card) show_stock();
}

}  // namespace qira::itemdesk
