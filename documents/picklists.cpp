/*
 * Builds text rows from archive records, shows them in a framework list and uses the chosen row
 * number to find the record or code behind it. Builders put out rows in record order from 1, so a
 * record's row position is also its number; the display routines depend on that when they read a
 * choice back. Some routines open their files themselves, while others expect the caller to have
 * opened them. The line redraw at the end is separate: it paints a document line and stores its
 * recomputed amount in the same pass.
 */
#include "documents/picklists.h"

#include <algorithm>
#include <array>

#include "archives/numtext.h"
#include "archives/record.h"
#include "documents/document_totals.h"
#include "framework/legend.h"
#include "framework/numbers.h"
#include "framework/picklist.h"

namespace qira::documents {

namespace {

constexpr int kArticles = archives::Artico_slot;
constexpr int kPaymentTerms = archives::Pagame_slot;
constexpr int kVatTable = archives::Tabiva_slot;
constexpr int kTanks = archives::Cister_slot;
constexpr int kDestinations = archives::Destin_slot;
constexpr int kDestinationIndex = archives::Kidest_slot;
constexpr long kDestinationSlots = 100;
constexpr int kVatRows = 40;
const std::string kBar = "\xB3";  // the box line between columns

// Fixes the arguments the lists have in common, leaving rows, sort flag, window and title to the
// caller. The result goes back unchanged, so callers test for a value above 0 before reading a
// record with it.
int pick(framework::ScreenState& screen, const std::vector<std::string>& rows, int sort,
         const framework::WindowDescriptor& window, std::string_view title) {
    return framework::SCELTA(screen.console, rows, 1, static_cast<std::int16_t>(sort), window, title, 0, 207);
}

// The tags must be stored in the screen state first, because FUNK receives nothing but that state.
void draw_bar(framework::ScreenState& screen, const std::string& tags) {
    screen.function_tags = tags;
    framework::FUNK(screen);
}

// The mask is ten characters wide; the tank list's headings and its rule of ten underscores are
// cut to the same width, so they change together.
std::string amount(float value) { return framework::format_mask("###,###.##", value); }

}  // namespace

std::vector<std::string> price_list_rows(const archives::Artico& article, int price_decimals) {
    // Both masks are 14 characters long, so the rows keep one width whichever number of decimals
    // is set.
    const char* mask = price_decimals == 4 ? "#,###,###.####" : "###,###,###.##";
    std::vector<std::string> rows;
    for (int i = 1; i <= 10; ++i) {
        // The ten prices lie in two arrays of five: price 5 is art_price1_5[4], price 7 is
        // art_price6_10[1].
        const archives::NumD& price = i <= 5 ? article.art_price1_5[i - 1] : article.art_price6_10[i - 6];
        rows.push_back("Listino " + framework::format_mask("##", i) + " : " + framework::format_mask(mask, price.value));
    }
    return rows;
}

// The window is placed relative to the document line being edited: for line_row 12 its first and
// third arguments are 3 and 14.
int r6300(framework::ScreenState& screen, const std::string& confirm_bar, const archives::Artico& article,
          int price_decimals, int line_row) {
    draw_bar(screen, confirm_bar);
    return pick(screen, price_list_rows(article, price_decimals), 0,
                framework::list_window(line_row - 9, 10, line_row + 2, 0, 1), "");
}

// Opens the tank file and leaves it open. Besides one row per tank it gathers the column totals
// and a stock-weighted acidity, both used only after the loop; with a count of 0 the result is
// empty, without rule or totals.
std::vector<std::string> tank_rows(archives::Archive& archive, long tank_count) {
    archive.O(kTanks);
    std::array<float, 7> totals{};
    float weighted_acidity = 0;
    float weight = 0;
    std::vector<std::string> rows;
    for (long t = 1; t <= tank_count; ++t) {
        archive.get(kTanks, t);
        archives::Cister tank;
        archives::L_82(archive.buffer(kTanks), tank);
        const float existence = tank.tank_stock;
        // The order here is the column order of the title in r6350, and totals uses the same
        // indexes. The last figure is the free room: capacity 5000 with a stock of 1200 gives
        // 3800.
        const std::array<float, 7> figures{tank.tank_capacity.value,  tank.tank_opening_kg.value,
                                           tank.tank_mill_kg.value,   tank.tank_load_kg.value,
                                           tank.tank_unload_kg.value, existence,
                                           tank.tank_capacity.value - existence};
        const float acidity = archives::read_single(tank.tank_acidity);
        std::string row = framework::format_mask("####", static_cast<int>(t)) + kBar +
                          archives::fit(tank.tank_description, 15) + " " + archives::fit(tank.tank_note1, 15);
        for (size_t i = 0; i < figures.size(); ++i) {
            row += kBar + amount(figures[i]);
            totals[i] += figures[i];
        }
        row += kBar + framework::format_mask("##.####", acidity);
        // Acidity counts in proportion to stock: 1000 at 0.5 and 3000 at 0.9 give 3200 / 4000 =
        // 0.8, where a plain mean would give 0.7.
        weighted_acidity += acidity * existence;
        weight += existence;
        rows.push_back(std::move(row));
    }
    if (tank_count > 0) {
        // The marker and 35 blanks make 36 characters, the width of the number, bar, description,
        // blank and note (4+1+15+1+15), so the bars below line up with those of the tank rows.
        std::string rule = "~" + std::string(35, ' ');
        for (int i = 0; i < 7; ++i) rule += kBar + std::string(10, '_');
        rows.push_back(rule + kBar + std::string(7, '_'));
        // An empty tank table has no acidity to average.
        const float average = weight != 0 ? std::min(weighted_acidity / weight, 99.0f) : 0.0f;
        std::string sum = "~TOTALI............................. ";
        for (size_t i = 0; i < totals.size(); ++i) sum += (i ? " " : "") + amount(totals[i]);
        rows.push_back(sum + " " + framework::format_mask("##.####", average));
    }
    return rows;
}

int r6350(framework::ScreenState& screen, archives::Archive& archive, long tank_count) {
    const std::string title = "Cod" + kBar + "Cisterna        Note           " + kBar + "Capacita' " + kBar +
                              "Giacenza I" + kBar + "Oleificio " + kBar + "Carico    " + kBar + "Scarico   " +
                              kBar + "Esistenza " + kBar + "Disponibil" + kBar + "Acidita'   ";
    return pick(screen, tank_rows(archive, tank_count), 1, framework::list_window(1, 1, 50, 0, 0), title);
}

// The code is the record number k, so the row position returned by the list is already the
// carrier's code and needs no lookup.
std::vector<std::string> carrier_rows(archives::Archive& archive, long count) {
    std::vector<std::string> rows;
    for (long k = 1; k <= count; ++k) {
        archive.get(archives::Vettor_slot, k);
        archives::Vettor carrier;
        archives::L_23(archive.buffer(archives::Vettor_slot), carrier);
        rows.push_back(archives::fit(carrier.carrier_name, 30) + " " + kBar + " " +
                       archives::fit(carrier.carrier_town, 30) + " " + kBar + " " +
                       framework::format_mask("####", static_cast<int>(k)));
    }
    return rows;
}

int r6010(framework::ScreenState& screen, archives::Archive& archive, long count) {
    return pick(screen, carrier_rows(archive, count), 0, framework::list_window(1, 1, 25, 0, 0), "");
}

// Both layouts come to 66 characters: 30+1+30+1+4 for key 8 and 10+1+25+1+24+1+4 for any other
// key. The text the list is searched by stands first in the row.
std::vector<std::string> party_pick_rows(archives::Archive& archive, long count, int key) {
    const auto cut = [](std::string_view text, size_t width) {
        std::string s(text.substr(0, std::min(width, text.size())));
        s.resize(width, ' ');
        return s;
    };
    std::vector<std::string> rows;
    // A negative count is raised to 0 before the cast; as an unsigned size it would become
    // enormous and reserve would throw.
    rows.reserve(static_cast<size_t>(std::max(count, 0L)));
    for (long c = 1; c <= count; ++c) {
        archive.get(archives::Party_slot, c);
        archives::Party p;
        archives::L_2(archive.buffer(archives::Party_slot), p);
        const std::string code = framework::format_mask("####", static_cast<int>(c));
        rows.push_back(key == 8 ? cut(p.party_name, 30) + " " + cut(p.party_town, 30) + " " + code
                                : cut(p.party_alt_code, 10) + " " + cut(p.party_name, 25) + " " +
                                      cut(p.party_town, 24) + " " + code);
    }
    return rows;
}

std::vector<std::string> payment_term_rows(archives::Archive& archive, long count) {
    std::vector<std::string> rows;
    for (long k = 1; k <= count; ++k) {
        archive.get(kPaymentTerms, k);
        archives::Pagame term;
        archives::L_13(archive.buffer(kPaymentTerms), term);
        rows.push_back(term.pay_description);
    }
    return rows;
}

int r6400(framework::ScreenState& screen, const std::string& empty_bar, archives::Archive& archive, long count) {
    draw_bar(screen, empty_bar);
    return pick(screen, payment_term_rows(archive, count), 0, framework::list_window(3, 2, 22, 0, 1), "");
}

// Rates and percentages are shown as the text stored in the record, not reformatted as numbers.
// The table is read to its fixed 40 rows whatever the file holds, and the caller must have opened
// it.
std::vector<std::string> vat_rows(archives::Archive& archive) {
    std::vector<std::string> rows;
    for (long k = 1; k <= kVatRows; ++k) {
        archive.get(kVatTable, k);
        archives::Tabiva vat;
        archives::L_17(archive.buffer(kVatTable), vat);
        rows.push_back(framework::format_mask("###", static_cast<int>(k)) + kBar + vat.vat_code + kBar +
                       vat.vat_rate.text + kBar + vat.vat_percent_ve.text + kBar + vat.vat_percent_com.text +
                       kBar + vat.vat_note);
    }
    return rows;
}

int r6500(framework::ScreenState& screen, archives::Archive& archive, LineSlot& line) {
    archive.O(kVatTable);
    const std::string title = "Pr." + kBar + "Cod. " + kBar + "Al." + kBar + "%Ve" + kBar + "%Com" + kBar +
                              "Note                ";
    const int chosen = pick(screen, vat_rows(archive), 0, framework::list_window(1, 1, 50, 0, 1), title);
    // The rows are only text, so the chosen record is read again, which has to happen before the
    // file is closed. The line receives the trimmed rate text, not the row number or vat_code;
    // without a choice it stays as it was.
    if (chosen > 0) {
        archive.get(kVatTable, chosen);
        archives::Tabiva vat;
        archives::L_17(archive.buffer(kVatTable), vat);
        line.fattur.line_vat_code = archives::trim(vat.vat_rate.text);
    }
    archive.close(kVatTable);
    return chosen;
}

archives::Destin read_destination(archives::Archive& archive, long owner, long slot, bool* found) {
    archives::Destin place;
    // Cleared before the first check, so every early return reports a free slot along with the
    // blank destination.
    if (found) *found = false;
    if (owner < 1 || slot < 1 || slot > kDestinationSlots) return place;
    // Owners have consecutive blocks of 100 index records: owner 3, slot 7 is record 2 * 100 + 7 =
    // 207. The range check above keeps a slot from reaching into another owner's block.
    archive.get(kDestinationIndex, (owner - 1) * kDestinationSlots + slot);
    archives::Kidest key;
    archives::L_152(archive.buffer(kDestinationIndex), key);
    const long record = archives::whole(key.destination_record.value);
    // A pointer past the last destination is a slot the party program left
    // behind: its bytes would read as NUL, so it is shown as free.
    if (record < 1 || record > archive.file(kDestinations).count()) return place;
    archive.get(kDestinations, record);
    archives::L_53(archive.buffer(kDestinations), place);
    if (found) *found = true;
    return place;
}

// Free slots keep their row, drawn as dots in the same 30, 20 and 20 columns, so there are always
// 100 rows and the row number equals the slot number. Leaving free slots out would break the
// lookup in DESTI.
std::vector<std::string> destination_rows(archives::Archive& archive, long owner) {
    const std::string dots = kBar + std::string(30, '\xFA') + kBar + std::string(20, '\xFA') + kBar +
                             std::string(20, '\xFA');
    std::vector<std::string> rows;
    rows.reserve(kDestinationSlots);
    for (long i = 1; i <= kDestinationSlots; ++i) {
        bool found = false;
        const archives::Destin place = read_destination(archive, owner, i, &found);
        std::string row = framework::format_mask("###", static_cast<int>(i));
        if (found)
            row += kBar + archives::fit(place.dest_address, 30) + kBar + archives::fit(place.dest_post_code, 20) +
                   kBar + archives::fit(place.dest_town, 20);
        else
            row += dots;
        rows.push_back(std::move(row));
    }
    return rows;
}

int DESTI(framework::ScreenState& screen, archives::Archive& archive, long owner, archives::Destin& chosen) {
    archive.O(kDestinationIndex);
    archive.O(kDestinations);
    const int slot =
        pick(screen, destination_rows(archive, owner), 0, framework::list_window(1, 1, 50, 0, 1), "DESTINAZIONI");
    // Must run while both files are open. Choosing a dotted row is possible and gives its slot
    // number with a blank destination; without a choice, chosen is not touched.
    if (slot > 0) chosen = read_destination(archive, owner, slot);
    archive.close(kDestinationIndex);
    archive.close(kDestinations);
    return slot;
}

void r7100(framework::ScreenState& screen, archives::Archive& archive, const LineRefresh& options,
           LineSlot& line, int row) {
    console::ScreenBuffer& out = screen.screen();
    // The description fills columns 17 to 57. The article code, a blank plus 8 characters from
    // column 49, covers its last nine columns, so it has to be written afterwards.
    out.write(row, 17, archives::fit(line.fattur.line_description, 41), options.row_colour);
    if (options.article_lot_code) {
        const long article = archives::whole(line.fattur.line_article);
        // A line without an article still writes these blanks, which wipes the code shown there
        // before.
        std::string code(8, ' ');
        if (article > 0) {
            // The article file is opened on first need and left open, so later redraws find it
            // ready.
            if (!archive.is_open(kArticles)) archive.O(kArticles);
            archive.get(kArticles, article);
            archives::Artico record;
            archives::L_6(archive.buffer(kArticles), record);
            code = archives::fit(record.art_alt_code2, 8);
        }
        out.write(row, 49, " " + code, options.highlight);
    }
    if (options.line_type) out.write(row, 62, archives::fit(line.fatdor.line_oil_kind, 3), options.row_colour);

    float value = line.fattur.line_price.value * line.fattur.line_qty.value;
    // Scaled before the discounts are applied: price 250 by quantity 4000 is 1000000, which
    // becomes 1000.
    if (options.order_to_supplier) value /= 1000;
    value = apply_discounts(value, line.fattur.line_discount1.value, line.fattur.line_discount2.value,
                            line.fatdor.line_discount3.value);
    framework::ARRCEN(value);
    // Taken from the same value that is printed below, after ARRCEN has worked on it, so the slot
    // and the screen agree.
    line.amount = archives::number_text(value);
    out.write(row, 106, amount(value), options.row_colour);
}

}  // namespace qira::documents
