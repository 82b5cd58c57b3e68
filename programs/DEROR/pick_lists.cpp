// The pick lists of the pomace program: suppliers, carriers, the season's
// movements and one supplier's movements, each a line per record handed to
// the pick list, whose index is the record number.
#include <functional>

#include "archives/record.h"
#include "framework/dates.h"
#include "framework/numbers.h"
#include "framework/picklist.h"
#include "programs/DEROR/deror.h"
#include "programs/DEROR/shared_records.h"
#include "stock/counters.h"

namespace qira::deror {

using namespace archives;

namespace {

// One byte, B3, which the DOS code pages draw as a vertical line. It parts the columns in the
// lines and in the titles alike.
constexpr std::string_view bar = "\xB3";

// The NULs of a record's field become blanks before the text is fitted to n columns, so each field
// takes its fixed place under the title.
std::string first(std::string_view text, size_t n) { return fit(nul_to_blank(text), n); }

// The window of every list: at the top left, fitted to its lines.
framework::WindowDescriptor list_window(int bottom, bool shadow) {
    framework::WindowDescriptor w = framework::window_at(1, 1, bottom, 0);
    w.style = 1;
    w.title_position = 1;
    w.shadow = shadow ? 2 : 0;
    w.shadow_colour = 8;
    w.text_colour = 240;
    w.frame_colour = w.title_colour = 248;
    return w;
}

// The parts of a movement's line: its date, bill and DDT, then net weight,
// transport and carrier.
std::string movement_dates(const LoadedMovement& m) {
    const Movs& f = m.fields;
    // The title gives the entry part 19 columns: 8 for the date, a blank and 10 for the bill
    // number. The DDT part is laid out the same way, so a changed width here needs the same change
    // in the titles.
    return framework::DATBAR(f.pom_entry_date) + " " + first(f.pom_bill_number, 10) + std::string(bar) +
           framework::DATBAR(f.pom_ddt_date) + " " + first(f.pom_ddt_number, 10) + std::string(bar) +
           first(f.pom_type.text, 1) + std::string(bar);
}

// No bar closes this part, because r6300 ends its line with it. r6200 adds the bar itself before
// the column that follows.
std::string movement_weight(const LoadedMovement& m) {
    return framework::format_mask("########", m.net) + std::string(bar) + first(m.fields.pom_transport_by, 1) +
           std::string(bar) + framework::format_mask("####", static_cast<int>(m.carrier));
}

// Both branches fill 26 columns: 20 of name, a blank and 5 of code. Without a supplier number the
// supplier record is not looked at, and blanks with code 0 hold the place.
std::string supplier_part(const LoadedMovement& m) {
    if (m.supplier <= 0) return std::string(20, ' ') + " " + framework::format_mask("#####", 0);
    return first(m.supplier_record.party_name, 20) + " " + framework::format_mask("#####", static_cast<int>(m.supplier));
}

}  // namespace

// Key 8 puts the name first, any other key the alternative code. Every record gets a line, even a
// blank one, because the choice is returned as a position: leaving one out would shift every
// supplier after it.
int Deror::r6000(int key) {
    trace.enter(6000);
    show_bar(bars_.empty);
    std::vector<std::string> lines;
    Party p;
    for (long k = 1; k <= supplier_count_; ++k) {
        // The record goes into the slot's buffer and is unpacked from there into p, which is
        // reused on each turn, so the texts are copied into the line before the next read.
        archive.get(archives::Party_slot, k);
        L_2(archive.buffer(archives::Party_slot), p);
        const std::string name = first(p.party_name, 30), alt = first(p.party_alt_code, 10);
        const std::string rest = std::string(bar) + first(p.party_town, 15) + std::string(bar) +
                                 first(p.party_tax_code, 16) + std::string(bar) + first(p.party_vat_no, 11) +
                                 std::string(bar) + framework::format_mask("#####", static_cast<int>(k));
        lines.push_back(key == 8 ? name + std::string(bar) + alt + rest : alt + std::string(bar) + name + rest);
    }
    // The title must swap its first two columns just as the lines do. The literals are split after
    // each B3 because a hex escape swallows the hex digits that follow: joined to "Codice", it
    // would take in the C as well.
    const std::string title =
        key == 8 ? "Ragione Sociale               \xB3" "Alternat  \xB3" "Citta'         \xB3" "Codice Fiscale  \xB3"
                   "Partita IVA\xB3" "Codice"
                 : "Alternat  \xB3" "Ragione Sociale               \xB3" "Citta'         \xB3" "Codice Fiscale  \xB3"
                   "Partita IVA\xB3" "Codice";
    return framework::SCELTA(console, lines, 1, 1, list_window(50, false), title, 0, 79);
}

// Works as r6000 does, with a single column order: line k is carrier k, so the position chosen is
// returned unchanged.
int Deror::r6100() {
    trace.enter(6100);
    show_bar(bars_.empty);
    std::vector<std::string> lines;
    Vettor v;
    for (long k = 1; k <= carrier_count_; ++k) {
        archive.get(archives::Vettor_slot, k);
        L_23(archive.buffer(archives::Vettor_slot), v);
        // The widths 30, 15, 15 and 16 are those of the title's literals below; change them
        // together.
        lines.push_back(first(v.carrier_name, 30) + std::string(bar) + first(v.carrier_address, 15) +
                        std::string(bar) + first(v.carrier_town, 15) + std::string(bar) +
                        first(v.carrier_tax_code, 16) + std::string(bar) +
                        framework::format_mask("#####", static_cast<int>(k)));
    }
    return framework::SCELTA(console, lines, 1, 1, list_window(43, true),
                             "Ragione Sociale               \xB3" "Indirizzo      \xB3" "Citta'         \xB3"
                             "C.F. / P. IVA   \xB3" "Codice",
                             0, 79);
}

// The walk shared by r6200 and r6300. It hands `take` the record number and the loaded movement
// for each record that `wanted` accepts, in record order, and returns the sum of their net
// weights, 0 when none is accepted.
float Deror::each_movement(const std::function<bool(const Movs&)>& wanted,
                           const std::function<void(long, const LoadedMovement&)>& take) {
    show_bar(bars_.empty);
    // The count is taken afresh from the archive on each walk and stays in the member afterwards.
    count_ = movement_count(archive);
    float total = 0;
    Movs f;
    for (long k = 1; k <= count_; ++k) {
        archive.get(archives::Movs_slot, k);
        L_71(archive.buffer(archives::Movs_slot), f);
        // The test sees only the unpacked fields, so a movement that is refused is neither loaded
        // nor added to the total.
        if (!wanted(f)) continue;
        const LoadedMovement m = load_movement(archive, f);
        total += m.net;
        take(k, m);
    }
    return total;
}

// Key 7 leads with the alternative code, key 8 with the supplier, and any other key with the
// record number, moving the supplier to the end.
int Deror::r6200(int key) {
    trace.enter(6200);
    std::vector<std::string> lines;
    // Every movement is accepted, so that movement k stands on line k.
    const float total = each_movement([](const Movs&) { return true; }, [&](long k, const LoadedMovement& m) {
        const std::string number = framework::format_mask("#####", static_cast<int>(k));
        const std::string dq = movement_dates(m) + movement_weight(m);
        if (key == 7)
            lines.push_back((m.supplier > 0 ? first(m.supplier_record.party_alt_code, 10) : std::string(10, ' ')) +
                            std::string(bar) + supplier_part(m) + std::string(bar) + dq + std::string(bar) + number);
        else if (key == 8)
            lines.push_back(supplier_part(m) + std::string(bar) + dq + std::string(bar) + number);
        else
            lines.push_back(number + std::string(bar) + dq + std::string(bar) +
                            framework::format_mask("#####", static_cast<int>(m.supplier)) + " " +
                            (m.supplier > 0 ? first(m.supplier_record.party_name, 20) : std::string(20, ' ')));
    });
    // The total goes after the last movement, where it does not shift the positions of the others.
    lines.push_back(std::string(bar) + "    | TOTALE............................" +
                    framework::format_mask("###############", total));
    const std::string tail = "Entrata            \xB3" "DDT                \xB3" "T\xB3" "Netto Kg\xB3" "M\xB3" "Vett";
    const std::string title = key == 7   ? "Alternativ\xB3" "Fornitore                 \xB3" + tail + "\xB3" "Cod  "
                              : key == 8 ? "Fornitore                 \xB3" + tail + "\xB3" "Cod  "
                                         : "Cod  \xB3" + tail + "\xB3" "Fornitore                 ";
    return framework::SCELTA(console, lines, 1, 1, list_window(50, false), title, 0, 15);
}

int Deror::r6300(long supplier) {
    trace.enter(6300);
    std::vector<std::string> lines;
    // The supplier is compared as a number, not as text.
    const float total = each_movement(
        [&](const Movs& f) { return stock::whole(f.pom_supplier.text) == supplier; },
        [&](long k, const LoadedMovement& m) {
            lines.push_back(framework::format_mask("#####", static_cast<int>(k)) + std::string(bar) +
                            movement_dates(m) + movement_weight(m));
        });
    // This test must come before the total is added, since after that the list is never empty.
    if (lines.empty()) return -1;
    lines.push_back("| TOTALE................................." + framework::format_mask("###############", total));
    const int chosen = framework::SCELTA(
        console, lines, 1, 1, list_window(43, true),
        "Cod  \xB3" "Entrata            \xB3" "DDT                \xB3" "T\xB3" "Netto Kg\xB3" "M\xB3" "Vett", 0, 79);
    // The last line is the total and cannot be chosen: with two movements there are three lines,
    // and 3 gives -1 just as 0 does.
    if (chosen < 1 || chosen > static_cast<int>(lines.size()) - 1) return -1;
    return static_cast<int>(stock::whole(lines[static_cast<size_t>(chosen - 1)].substr(0, 5)));
}

// One line per article, with none left out, so the position returned is also the article's record
// number.
int Deror::r6400() {
    trace.enter(6400);
    show_bar(bars_.empty);
    std::vector<std::string> lines;
    Artico a;
    for (long k = 1; k <= article_count_; ++k) {
        archive.get(archives::Artico_slot, k);
        L_6(archive.buffer(archives::Artico_slot), a);
        lines.push_back(first(a.art_description, 55) + std::string(bar) +
                        framework::format_mask("#####", static_cast<int>(k)));
    }
    return framework::SCELTA(console, lines, 1, 1, list_window(43, true),
                             "Articolo                                               \xB3" "Codice", 0, 79);
}

}  // namespace qira::deror
