/*
 * Builds the two printed summaries of the season in two stages: accumulate reads the movements
 * once and adds their net weight to tables in memory, then each report prints those tables page by
 * page. The reports differ in the party function and the adding function they pass to accumulate.
 * Index 0 of the tables collects blank months and missing types, which count in the totals but
 * have no column or row of their own. Movements that fit no table are counted apart and reported
 * in a closing note.
 */
#include "programs/DEROR/summaries.h"

#include <array>
#include <vector>

#include "archives/layouts.h"
#include "archives/record.h"
#include "framework/numbers.h"
#include "framework/print_text.h"
#include "programs/DEROR/deror.h"
#include "programs/DEROR/movement_loader.h"
#include "stock/counters.h"

namespace qira::deror {

using namespace archives;

namespace {

constexpr int lines_per_page = 90;
constexpr int months = 12;
constexpr int types = 6;

// Writes the head, then `count` times a run of `width` fill characters with `after` behind it; the
// borders use it for their equal columns.
std::string runs(std::string_view head, int count, int width, char fill, std::string_view after) {
    std::string s(head);
    for (int k = 0; k < count; ++k) s += std::string(static_cast<size_t>(width), fill) + std::string(after);
    return s;
}

// Eight characters for the columns and ten for the totals, the same widths as the dashes in the
// borders. A change here must be made in the borders and titles too.
std::string kg(float value) { return framework::format_mask("########", value); }
std::string total_kg(float value) { return framework::format_mask("##########", value); }

// Each title is 8 characters behind a bar, and there is no bar at the end because the next title
// brings its own.
const char* month_titles = "|Gennaio |Febbraio|Marzo   |Aprile  |Maggio  |Giugno  |Luglio  |Agosto  |Settembr|Ottobre "
                           "|Novembre|Dicembre";

// The month (1 to 12, 0 for a blank date) and type (0 to 6) of a movement,
// or -1 when outside the tables.
int month_of(const Movs& f) {
    // The month is the third and fourth characters: "150924" gives 9. A date shorter than four
    // characters counts as blank and gives 0.
    const std::string date = nul_to_blank(f.pom_entry_date);
    const std::string digits = date.size() >= 4 ? date.substr(2, 2) : std::string();
    if (trim(digits).empty()) return 0;
    // The trim lets a month such as " 9" through, while a letter or a sign gives -1. After that
    // only the upper limit can fail, as with "13".
    for (char c : trim(digits))
        if (c < '0' || c > '9') return -1;
    const long m = stock::whole(digits);
    return m >= 0 && m <= months ? static_cast<int>(m) : -1;
}

// The figures of one party, or of all of them. The arrays have one place more than the months and
// types so that both serve directly as the index. As place 0 is not printed, the columns of a row
// can add up to less than its total.
struct Figures {
    std::array<float, months + 1> by_month{};
    std::array<float, types + 1> by_type{};
    float total = 0;
    long trips = 0;
    void add(int month, int type, float net) {
        by_month[static_cast<size_t>(month)] += net;
        by_type[static_cast<size_t>(type)] += net;
        total += net;
        ++trips;
    }
};

// Each movement of 1..count that `party_of` places (-1: not counted, -2:
// outside the tables) goes to `add` with its month, type and net.
template <typename Party, typename Add>
long accumulate(Archive& archive, long count, Party party_of, Add add) {
    long outside = 0;
    Movs f;
    for (long k = 1; k <= count; ++k) {
        archive.get(Movs_slot, k);
        L_71(archive.buffer(Movs_slot), f);
        const LoadedMovement m = load_movement(archive, f);
        const long party = party_of(m);
        // Tested before the month and type, so a movement the report does not ask for is never
        // counted as outside, even when its date is wrong.
        if (party == -1) continue;
        const int month = month_of(f);
        if (party == -2 || month < 0 || m.type < 0 || m.type > types) {
            ++outside;
            continue;
        }
        add(party, month, m.type, m.net);
    }
    return outside;
}

void note_outside(const ListOutput& out, long outside) {
    if (outside > 0)
        out.line("Nota: " + std::to_string(outside) +
                 " movimenti non riepilogati (fornitore, vettore, mese o tipo fuori tabella)");
}

}  // namespace

// The figures of the whole range are gathered before the first row is printed, so one reading of
// the movements serves every party. Parties without movements still get a row, with zero figures.
// With a party count of 0 and none selected, only the totals line and the note can appear.
long write_party_summary(Archive& archive, long count, PartyKind kind, long selected, long party_count,
                         std::string_view company_name, const ListOutput& out) {
    const bool carriers = kind == PartyKind::carrier;
    // One place more than the count, so that the party number is the index. Place 0 takes
    // movements without a supplier, which enter the totals but get no row.
    std::vector<Figures> parties(static_cast<size_t>(std::max(0L, party_count) + 1));
    Figures all;
    const long outside = accumulate(
        archive, count,
        [&](const LoadedMovement& m) -> long {
            const long party = carriers ? m.carrier : m.supplier;
            // The order decides what is reported: parties not selected and movements without a
            // carrier are skipped silently, and only then does a number beyond the count become an
            // outside one.
            if (selected > 0 && party != selected) return -1;
            if (carriers && party == 0) return -1;
            return party < 0 || party > party_count ? -2 : party;
        },
        [&](long party, int month, int type, float net) {
            parties[static_cast<size_t>(party)].add(month, type, net);
            all.add(month, type, net);
        });

    // The 46 dashes cover the number (5), a blank and the name (40); the 18 columns are 12 months
    // and 6 types. With the total and the trips the line is 48 + 18 * 9 + 11 + 5 = 226 characters.
    const std::string border = runs("+" + std::string(46, '-') + "+", 18, 8, '-', "+") + std::string(10, '-') +
                               "+" + std::string(4, '-') + "+";
    const std::string title = std::string(carriers ? "|Vettore  " : "|Fornitore") + std::string(37, ' ') +
                              month_titles + "|Centrifu|Centr.2F|Tradizio|Trad Umi|Polverin|Polv Umi|TOTALE    |Viag|";
    int on_page = 0;
    const long first = selected > 0 ? selected : 1;
    const long last = selected > 0 ? selected : party_count;
    for (long p = first; p <= last; ++p) {
        std::string name;
        if (carriers) {
            Vettor v;
            archive.get(Vettor_slot, p);
            L_23(archive.buffer(Vettor_slot), v);
            // Carrier names have 30 characters and supplier names 40, so ten blanks keep the
            // columns aligned.
            name = framework::print_text(fit(nul_to_blank(v.carrier_name), 30)) + std::string(10, ' ');
        } else {
            Party s;
            archive.get(Party_slot, p);
            L_2(archive.buffer(Party_slot), s);
            name = framework::print_text(fit(nul_to_blank(s.party_name), 40));
        }
        // The heading is written only when a row is about to follow, so a page that fills up
        // exactly on the last party is not followed by an empty table.
        if (on_page == 0) {
            out.line("\x1B&a0R\x1B&a0C");
            out.line(framework::print_text(company_name) +
                     (carriers ? " - RIEPILOGO TOTALI VETTORI   (Per Mese e per Qualita' Deror)"
                               : " - RIEPILOGO TOTALI FORNITORI (Per Mese e per Qualita' Deror)"));
            out.line(border);
            out.line(title);
            out.line(border);
            // Counting starts at 4, so a page takes 90 - 4 = 86 party rows before its closing
            // border.
            on_page = 4;
        }
        const Figures& f = parties[static_cast<size_t>(p)];
        std::string row = "|" + framework::format_mask("#####", static_cast<int>(p)) + " " + name + "|";
        for (int m = 1; m <= months; ++m) row += kg(f.by_month[static_cast<size_t>(m)]) + "|";
        for (int t = 1; t <= types; ++t) row += kg(f.by_type[static_cast<size_t>(t)]) + "|";
        row += total_kg(f.total) + "|" + framework::format_mask("####", static_cast<int>(f.trips)) + "|";
        out.line(row);
        if (++on_page >= lines_per_page) {
            out.line(border);
            out.write("\f");
            on_page = 0;
        }
    }
    // A page that has just filled up already has its border, and on_page is then 0.
    if (on_page > 0) out.line(border);
    // The 48 characters before the first figure match the bar, number, name and bar of a party
    // row, so the totals stand under their columns. No total of trips is printed.
    std::string totals = " TOTALI" + std::string(40, '.') + " ";
    for (int m = 1; m <= months; ++m) totals += kg(all.by_month[static_cast<size_t>(m)]) + " ";
    for (int t = 1; t <= types; ++t) totals += kg(all.by_type[static_cast<size_t>(t)]) + " ";
    out.line(totals + total_kg(all.total) + " ");
    note_outside(out, outside);
    out.write("\f");
    return outside;
}

long write_type_summary(Archive& archive, long count, std::string_view company_name, const ListOutput& out) {
    std::array<std::array<float, months + 1>, types + 1> by_type_month{};
    std::array<float, types + 1> by_type{};
    std::array<float, months + 1> by_month{};
    float total = 0;
    const long outside = accumulate(
        archive, count, [](const LoadedMovement&) -> long { return 0; },
        [&](long, int month, int type, float net) {
            by_type_month[static_cast<size_t>(type)][static_cast<size_t>(month)] += net;
            by_type[static_cast<size_t>(type)] += net;
            by_month[static_cast<size_t>(month)] += net;
            total += net;
        });
    // The 25 dashes match the width of pomace_type_name, and the line comes to 27 + 12 * 9 + 11 =
    // 146 characters.
    const std::string border = runs("+" + std::string(25, '-') + "+", 12, 8, '-', "+") + std::string(10, '-') + "+";
    int on_page = 0;
    for (int t = 1; t <= types; ++t) {
        if (on_page == 0) {
            out.line("\x1B&a0R\x1B&a0C");
            out.line(framework::print_text(company_name) + " - RIEPILOGO TIPO DEROR");
            out.line(border);
            out.line(std::string("|Tipo Deror               ") + month_titles + "|TOTALE    |");
            out.line(border);
            on_page = 4;
        }
        std::string row = "|" + pomace_type_name(t) + "|";
        for (int m = 1; m <= months; ++m) row += kg(by_type_month[static_cast<size_t>(t)][static_cast<size_t>(m)]) + "|";
        out.line(row + total_kg(by_type[static_cast<size_t>(t)]) + "|");
        if (++on_page >= lines_per_page) {
            out.line(border);
            out.write("\f");
            on_page = 0;
        }
    }
    if (on_page > 0) out.line(border);
    std::string totals = " TOTALI" + std::string(19, '.') + " ";
    for (int m = 1; m <= months; ++m) totals += kg(by_month[static_cast<size_t>(m)]) + " ";
    // The total includes movements of type 0 or with a blank date, so it can exceed the sum of the
    // rows or of the months.
    out.line(totals + total_kg(total) + " ");
    note_outside(out, outside);
    out.write("\f");
    return outside;
}

}  // namespace qira::deror
