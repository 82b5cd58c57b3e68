// The article card screen: the empty card (10010), the article read and its
// numbers (22000), and every value shown on it (1055).
#include <string>
#include <utility>
#include <vector>

#include "archives/numtext.h"
#include "framework/boxes.h"
#include "framework/masks.h"
#include "framework/numbers.h"
#include "programs/itemdesk/card_fields.h"
#include "programs/itemdesk/itemdesk.h"

namespace qira::itemdesk {

namespace {

// Draws the article card in two layers: r10010 paints the fixed labels, boxes and dotted
// placeholders, and r1055 writes the values over them at matching columns. r22000 fills card_ and
// sizes_ from the archive for current_, so it has to run before r1055, which reads those members
// and not the article's stored record. VAT-inclusive amounts, stock on hand and second-unit
// quantities are worked out at display time by the small functions at the end. A column changed in
// the empty card must also change in the function that prints the value there.
constexpr char kDot = static_cast<char>(250);
constexpr int kMaskForeground = 11, kMaskBackground = 0;

struct MaskRow {
    int row;
    std::vector<std::pair<int, std::string>> labels;
    std::vector<std::pair<int, int>> fields;  // column, width
};

// The card's rows 2 to 20; each row is 117 characters printed from column 2.
const std::vector<MaskRow>& mask_rows() {
    // Built on the first call and then shared by reference. Rows must stay in ascending order,
    // because r10010 walks them once and blanks the gaps between them.
    static const std::vector<MaskRow> rows = {
        {2, {{31, "Codice Alternativo"}, {53, "Codice Altern 2"}, {70, "Codice a Barre"}}, {}},
        {3, {{3, "Codice:"}, {22, "["}, {28, "]"}, {91, "Taglie"}, {99, "S/N:"}},
         {{11, 10}, {23, 5}, {31, 20}, {53, 15}, {70, 20}, {104, 1}}},
        {4, {{31, "Descrizione"}}, {}},
        {5, {{91, "Ubicazione :"}, {108, "."}}, {{31, 55}, {104, 4}, {109, 4}}},
        {7, {{3, "Lotto:"}, {91, "Provenienza:"}}, {{10, 15}, {104, 10}}},
        {10, {{3, "Unit\x85 Misura :"}, {26, "Conversione:"}, {49, "Set:"}, {56, "."}, {71, "."},
              {91, "Aliquota IVA :"}, {109, "."}},
         {{18, 2}, {39, 9}, {54, 1}, {106, 3}, {110, 2}}},
        {11, {{37, ":"}}, {{39, 9}}},
        {12, {{91, "Costo Ultimo :"}}, {{106, 13}}},
        {13, {{3, "Unit\x85 Misura2:"}, {22, "/"}, {30, "Confezione:"}}, {{18, 2}, {25, 3}, {42, 6}}},
        {14, {{91, "Costo con IVA:"}}, {{106, 13}}},
        {15, {{3, "Categoria"}, {18, ":"}}, {{20, 4}, {25, 30}}},
        {16, {{3, "Sotto Categoria:"}}, {{20, 4}, {25, 30}}},
        {18, {{3, "Codice Reg Olii:"}, {38, "Statistica:"}, {56, "."}, {71, "."}, {91, "Min:"}, {99, ","},
              {107, "Max:"}, {115, ","}},
         {{20, 10}, {50, 5}, {96, 3}, {100, 3}, {112, 3}, {116, 3}}},
    };
    return rows;
}

// Columns are screen columns and the text starts at column 2, hence the offset of 2. In row 18 the
// field at column 116, width 3, fills positions 114 to 116, the last of the 117.
std::string mask_text(const MaskRow& row) {
    std::string text(117, ' ');
    auto put = [&](int column, std::string_view s) {
        const size_t at = static_cast<size_t>(column - 2);
        // Replaces exactly as many characters as it inserts, so the row stays 117 long; whatever
        // would pass the right edge is cut. A column below 2 would wrap to a huge position and be
        // dropped by the test.
        if (at < text.size()) text.replace(at, std::min(s.size(), text.size() - at), s.substr(0, text.size() - at));
    };
    for (const auto& [column, width] : row.fields) put(column, std::string(static_cast<size_t>(width), kDot));
    // Labels go in after the dots, so a label wins wherever the two overlap.
    for (const auto& [column, label] : row.labels) put(column, label);
    return text;
}

// An amount placeholder shaped like "#,###,###.##".
std::string amount_placeholder() {
    // Twelve characters, the same width as the mask show_stock prints with, so a value covers its
    // placeholder completely.
    return std::string(1, kDot) + "," + std::string(3, kDot) + "," + std::string(3, kDot) + "." +
           std::string(2, kDot);
}

}  // namespace

framework::WindowDescriptor ItemDesk::card_window(int top, int left, int bottom, int right, int shadow) {
    framework::WindowDescriptor w = framework::window_at(top, left, bottom, right);
    w.title_position = 1;
    w.shadow = static_cast<std::uint8_t>(shadow);
    w.shadow_colour = 8;
    w.text_colour = 0xB0;
    w.frame_colour = 0x80;
    w.title_colour = 0x8F;
    return w;
}

void ItemDesk::r10010() {
    trace.enter(10010);
    // The card stays on screen until the next one is drawn over it.
    static_cast<void>(framework::FINAPRI(console.screen(), card_window(1, 1, 30, 120, 0), ""));
    // The first row not yet painted. Rows missing from the table are blanked on the way: after row
    // 5, row 6 is cleared before row 7 is drawn, so nothing of an earlier card shows through.
    int next = 2;
    for (const MaskRow& row : mask_rows()) {
        for (; next < row.row; ++next) show(next, 2, std::string(117, ' '), kMaskForeground, kMaskBackground);
        show(row.row, 2, mask_text(row), kMaskForeground, kMaskBackground);
        next = row.row + 1;
    }
    for (; next <= 20; ++next) show(next, 2, std::string(117, ' '), kMaskForeground, kMaskBackground);

    auto label = [&](int row, int column, std::string_view text) {
        show(row, column, text, kMaskForeground, kMaskBackground);
    };
    // These labels replace parts of the rows just painted, so they must come after the loop above.
    if (settings.par_mod_fuels == "S") {
        label(2, 53, "Codice Prodotto");
        label(2, 70, "Nomenclatura Combin.");
        label(10, 21, "Densit\x85 15\xf8.....");
        label(11, 21, "Densit\x85 Ambiente");
    }
    if (settings.par_mod_deliveries == "S") {
        label(10, 24, "Qli x ettaro:");
        label(14, 2, " Specie         :");
        label(16, 2, " Varieta'       :");
    }
    if (oil_panel()) {
        const char* flags[] = {"Tipo     :", "Biologico:", "a Freddo :", "Dop      :", "Igp      :"};
        // Each label is 10 characters and is followed by two spaces, which puts the dot at column
        // 69 on rows 10 to 14.
        for (int i = 0; i < 5; ++i) label(10 + i, 57, std::string(flags[i]) + "  " + std::string(1, kDot));
        label(15, 57, "ORIGINE      ");
        label(16, 57, "MacroArea:" + std::string(1, ' ') + std::string(2, kDot));
        label(18, 57, "Specifica:" + std::string(3, kDot));
        show(15, 57, "ORIGINE       ", 12, 15);
    }

    // r10700 takes its box from the screen's fields. All four are set on each call, so a title or
    // style left by the previous box does not carry over to the next.
    auto box = [&](std::string coordinates, int scheme, std::string title = {}, int style = 0) {
        screen.box_coordinates = std::move(coordinates);
        screen.box_scheme = scheme;
        screen.box_title = std::move(title);
        screen.box_frame_style = style;
        framework::r10700(screen);
    };
    box("2,2,5,29", 5);
    // Clears columns 2 to 29 of rows 32 to 38, the inside of the box drawn further down at
    // 31,1,39,30.
    for (int row = 32; row <= 38; ++row) show(row, 2, std::string(28, ' '), 7, 0);
    if (const long shared = archives::whole(company.shared_articles_company.value); shared > 0)
        show(4, 3, "Condiviso " + archives::trim(company.shared_articles_company.text), 11, 8);
    box("2,90,8,119", 5);
    box("9,2,19,55", 5);
    box("9,56,19,70", 5);
    box("9,71,19,89", 5);
    box("9,90,15,119", 5);
    box("16,90,19,119", 5, "Scorta");
    // The region is the card window's own, rows 1 to 30 and columns 1 to 120; the boxes from row
    // 31 down lie outside it.
    screen.clean_first_row = 1;
    screen.clean_last_row = 30;
    screen.clean_first_column = 1;
    screen.clean_last_column = 120;
    framework::PUBIA(screen);

    box("40,1,47,43", 0, "Progressivi");
    const std::string quantity = amount_placeholder();
    // The two unit placeholders fall at columns 26 and 41, where show_stock prints the article's
    // units.
    show(41, 2, std::string(24, ' ') + std::string(2, kDot) + " \xb3" + std::string(11, ' ') + std::string(2, kDot),
         7, 0);
    const bool mill = settings.par_shared_tanks == "S";
    const std::pair<int, const char*> stock_rows[] = {
        {42, "Inventario"}, {43, mill ? "Oleificio" : ""}, {44, "Carico"}, {45, "Scarico"}, {46, "Esistenza"}};
    for (const auto& [row, text] : stock_rows) {
        // Row 43 exists only with shared tanks; show_stock makes the same test, so neither leaves
        // half a row.
        if (row == 43 && !mill) continue;
        // The 14-character name ends at column 15, which puts the two quantities at columns 16 and
        // 31, as show_stock expects.
        show(row, 2, archives::fit(text, 14) + quantity + " \xb3 " + quantity, row == 46 ? 12 : 7, 0);
    }
    box("31,1,39,30", 0);
    box("33,80,47,120", 0, "Listini");
    show(35, 81, "Listino\xb3%Ricarico\xb3Prezzo    \xb3Prezzo    ", 8, 0);
    show(36, 81, "  n\xf8   \xb3         \xb3IVA esclus\xb3IVA compr ", 8, 0);
    const std::string markup_dots = std::string(2, kDot) + "." + std::string(2, kDot);
    const std::string price_dots = std::string(2, kDot) + "," + std::string(3, kDot) + "." + std::string(2, kDot);
    for (int list = 1; list <= 10; ++list) {
        std::string n = std::to_string(list);
        // List n is on row 36 + n, so list 10 is on row 46. The padding keeps one- and two-digit
        // numbers aligned and places markup, net price and gross price at columns 91, 100 and 111,
        // the ones show_price_row uses.
        show(36 + list, 81,
             "   " + std::string(4 - n.size(), ' ') + n + "\xb3" + "  " + markup_dots + "  \xb3" + " " + price_dots +
                 "\xb3" + " " + price_dots,
             7, 0);
    }
    box("45,50,47,70", 0, {}, 1);
}

// 22000: the article and its sizes record, as stored.
void ItemDesk::r22000() {
    trace.enter(22000);
    // Both records are stored under the article number. Each get fills the slot's buffer, which is
    // then decoded into the member.
    archive.get(archives::Artico_slot, current_);
    archives::L_6(archive.buffer(archives::Artico_slot), card_);
    archive.get(archives::Taglie_slot, current_);
    archives::L_29(archive.buffer(archives::Taglie_slot), sizes_);
    // Summed afresh from the sizes just read, so the total never carries over from the previous
    // article.
    sizes_total_ = 0;
    for (const archives::Num& q : sizes_.size_qty) sizes_total_ += q.value;
    // Anything but S or N, a blank included, becomes N in card_; nothing is written to the archive
    // here.
    for (std::string* flag : {&card_.art_serial_numbers, &card_.art_assembled})
        if (*flag != "S" && *flag != "N") *flag = "N";
}

// 1055: every value of the card.
void ItemDesk::r1055() {
    trace.enter(1055);
    show(3, 11, framework::format_mask("#####", static_cast<int>(current_)), 0, 15);
    // The certificate number and date are left out even when shown() accepts them.
    for (size_t i = 0; i < field_count; ++i)
        if (shown(i) && i != certificate_number && i != certificate_date) show_field(i);
    show_category_names();
    show_cost();
    show_prices();
    show_stock();
    if (grams_box_) show_grams_box();
    // A minimum of 0 means no warning, even with negative stock. With a minimum of 10, a stock of
    // 8 warns and a stock of exactly 10 does not.
    const bool below = card_.art_min_stock.value > 0 && card_.art_min_stock.value > stock();
    // The blank text is as long as the warning, 22 characters, so it wipes the one left by a
    // previous article.
    show(6, 3, below ? " ARTICOLO SOTTOSCORTA " : std::string(22, ' '), 12, 14);
}

void ItemDesk::show_field(size_t index) {
    const CardField& f = card_fields()[index];
    const FieldRef ref = f.ref(card_);
    // The sign only tells the editor numeric from text; its absolute value is the width on screen.
    const size_t width = static_cast<size_t>(f.width < 0 ? -f.width : f.width);
    std::string text;
    // A mask applies only when the field has a number behind it; otherwise the stored text is
    // printed, fitted to the width.
    if (!f.mask.empty() && ref.number)
        text = framework::format_mask(f.mask, ref.number->value);
    else if (!f.mask.empty() && ref.number_double)
        text = framework::format_mask(f.mask, ref.number_double->value);
    else
        text = archives::fit(*ref.text, width);
    show(f.row, f.column, text, 0, 15);
}

void ItemDesk::show_category_names() {
    const long category = archives::whole(card_.art_category.value);
    // Both names start blank and are printed in any case, so an article without a category clears
    // the names of the one before.
    std::string name(30, ' '), sub(30, ' ');
    if (category > 0) {
        archive.get(archives::Categ_slot, category);
        archives::Categ record;
        archives::L_16(archive.buffer(archives::Categ_slot), record);
        name = archives::fit(record.categ_description, 30);
        const long k = archives::whole(card_.art_subcategory.value);
        // Subcategories count from 1 and the entries from 0: number 3 is entry 2. A number outside
        // 1 to 20 leaves the name blank instead of reading past the entries.
        if (k >= 1 && k <= 20) sub = archives::fit(record.categ_entry[static_cast<size_t>(k - 1)], 30);
    }
    show(15, 25, name, 0, 15);
    show(16, 25, sub, 0, 15);
}

void ItemDesk::show_cost() {
    show(12, 106, framework::format_mask("#,###,###.##", card_.art_last_cost.value), 0, 15);
    show(14, 106, framework::format_mask("#,###,###.##", with_vat(card_.art_last_cost.value)), 0, 15);
}

void ItemDesk::show_prices() {
    for (int list = 1; list <= 10; ++list) show_price_row(list);
}

void ItemDesk::show_price_row(int list) {
    const int row = 36 + list;
    show(row, 91, framework::format_mask("##.##", markup(list).value), 7, 0);
    show(row, 100, framework::format_mask("##,###.##", price(list).value), 7, 0);
    show(row, 111, framework::format_mask("##,###.##", with_vat(price(list).value)), 7, 0);
}

void ItemDesk::show_stock() {
    show(41, 26, archives::fit(card_.art_unit, 2), 7, 0);
    show(41, 41, archives::fit(card_.art_unit2, 2), 7, 0);
    // The second column is the first times the conversion: 10 with a factor of 0.5 shows 5, and a
    // factor of 0 shows 0.
    const float factor = card_.art_conversion.value;
    auto row = [&](int r, float quantity, int foreground) {
        show(r, 16, framework::format_mask("#,###,###.##", quantity), foreground, 0);
        show(r, 31, framework::format_mask("#,###,###.##", quantity * factor), foreground, 0);
    };
    row(42, card_.art_stock_initial.value, 7);
    if (settings.par_shared_tanks == "S") row(43, mill_quantity(), 7);
    row(44, card_.art_stock_loaded.value, 7);
    row(45, card_.art_stock_unloaded.value, 7);
    row(46, stock(), 12);
}

archives::NumD& ItemDesk::price(int list) {
    // Lists 1 to 5 and 6 to 10 are separate arrays, so list 6 is position 0 of the second. The
    // range is not checked: callers must pass 1 to 10. The reference leads into card_, so
    // assigning through it changes the card.
    return list <= 5 ? card_.art_price1_5[static_cast<size_t>(list - 1)]
                     : card_.art_price6_10[static_cast<size_t>(list - 6)];
}

archives::Num& ItemDesk::markup(int list) {
    return list <= 5 ? card_.art_markup1_5[static_cast<size_t>(list - 1)]
                     : card_.art_markup6_10[static_cast<size_t>(list - 6)];
}

double ItemDesk::vat_rate() const {
    // The decimals are hundredths of a point: 4 with 50 gives 4.5, while 4 with 5 gives 4.05.
    return static_cast<double>(card_.art_vat_rate.value + card_.art_vat_decimals.value / 100);
}

double ItemDesk::with_vat(double amount) const {
    // Only the tax is rounded, then added to the amount as it is. At 22 percent and two decimals,
    // 3.33 gives a tax of 0.7326, rounded to 0.73, and a total of 4.06.
    return framework::ROUND_DOUBLE(vat_rate() * amount / 100, price_decimals_) + amount;
}

float ItemDesk::mill_quantity() const {
    // The vector is indexed by the article number itself; a number beyond its end, such as a new
    // article's, counts as 0.
    if (settings.par_shared_tanks != "S" || current_ < 0 || current_ >= static_cast<long>(mill_quantities_.size()))
        return 0;
    return mill_quantities_[static_cast<size_t>(current_)];
}

float ItemDesk::stock() const {
    // For example 5 from the mill, 100 initial, 30 loaded and 20 unloaded give 115.
    return mill_quantity() + card_.art_stock_initial.value + card_.art_stock_loaded.value -
           card_.art_stock_unloaded.value;
}

std::string ItemDesk::computed_text(double value, size_t width) {
    // Keeps the first width characters; a longer number loses its tail without rounding.
    return archives::number_text_double_blank(value).substr(0, width);
}

}  // namespace qira::itemdesk
