/*
 * Builds the cash register of a period as a list of text lines, page by page. All movements are
 * read first: those before the period go into an opening total, then the list is sorted by date
 * and those within the period are printed. Each page ends with a foot that adds the opening total,
 * the earlier pages and the page itself, so the running sums must be updated in that order.
 */
#include "programs/moneybook/register_print.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "archives/layouts.h"
#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/dates.h"
#include "framework/numbers.h"
#include "framework/print_text.h"

namespace qira::moneybook {

namespace {

using Amounts = std::array<double, 5>;  // ENTRATA, USCITA, BANCA, FORNITORI, CLIENTI

constexpr std::string_view kRule =
    "+--------+-----+--------------------------------------------------+-----------+-----------+-----------+-----------+-----------+";

// Rounded to cents as it is added: the amounts are stored in cents, and
// the totals of a long register keep no binary noise.
void add(Amounts& to, const Amounts& what) {
    // In binary 0.1 + 0.2 gives 0.30000000000000004; times 100, rounded and divided again it is
    // 0.3.
    for (size_t i = 0; i < to.size(); ++i) to[i] = std::round((to[i] + what[i]) * 100) / 100;
}

Amounts sum(const Amounts& a, const Amounts& b) {
    Amounts s = a;
    add(s, b);
    return s;
}

std::string amount(double value) { return framework::format_mask("####,###.##", value); }

// A bar follows each amount; the bar before the first one belongs to the caller's text.
std::string columns(const Amounts& a) {
    std::string out;
    for (double v : a) out += amount(v) + "|";
    return out;
}

struct Movement {
    // The record number is kept here because sorting by date moves the movements away from their
    // place in the file.
    long number = 0;
    float date = 0;
    archives::Cassa record;
    Amounts amounts{};
};

}  // namespace

// Returns no lines at all, not even a heading, when no movement falls within the period.
std::vector<std::string> cash_register(archives::Archive& archive, long count, const std::string& from,
                                       const std::string& to) {
    std::vector<Movement> movements;
    archives::LayoutContext context;
    context.date_sort_number = framework::DATNUM;
    for (long k = 1; k <= count; ++k) {
        Movement m;
        m.number = k;
        archive.get(archives::Cassa_slot, k);
        archives::L_45(archive.buffer(archives::Cassa_slot), m.record, context);
        m.date = framework::DATNUM(m.record.cash_date);
        const archives::Cassa& c = m.record;
        m.amounts = {c.cash_in.value, c.cash_out.value, c.cash_bank.value, c.cash_suppliers.value,
                     c.cash_customers.value};
        movements.push_back(std::move(m));
    }
    const float from_date = framework::DATNUM(from), to_date = framework::DATNUM(to);
    Amounts carried{};  // B: the movements dated before the period
    for (const Movement& m : movements)
        if (m.date < from_date) add(carried, m.amounts);
    // Stable, so movements of one date stay in the order of their numbers.
    std::stable_sort(movements.begin(), movements.end(),
                     [](const Movement& a, const Movement& b) { return a.date < b.date; });

    std::vector<std::string> lines;
    Amounts page{}, printed{}, brought{};  // P, T, C
    int page_number = 0, counter = 0;
    // Closes a page. With 100 carried from before the period, 20 on page 1 and 30 on page 2, page
    // 1 shows 100 brought forward and 120 in total, page 2 shows 120 and 150. brought takes over
    // printed only after the lines are made; earlier, the page would count twice.
    const auto foot = [&] {
        const Amounts total = sum(sum(carried, brought), page);
        const Amounts before = sum(carried, brought);
        lines.push_back("|         - ENTRATE: " + amount(total[0]) + "                TOTALI DI PAGINA: |" + columns(page));
        lines.push_back("| CASSA   - USCITE : " + amount(total[1]) + "                RIPORTI         : |" + columns(before));
        lines.push_back("|         - SALDO  : " + amount(total[0] - total[1]) + "                T O T A L I     : |" +
                        columns(total));
        lines.push_back(
            "+-----------------------------------------------------------------+-----------+-----------+-----------+-----------+-----------+");
        lines.push_back("\f");
        page = {};
        brought = printed;
    };
    const std::string blank_amounts = "|           |           |           |           |           |";
    for (const Movement& m : movements) {
        // Both end dates belong to the period.
        if (m.date < from_date || m.date > to_date) continue;
        // A counter of 0 means no page is open. The heading waits for a movement to print, so no
        // page comes out empty.
        if (counter == 0) {
            ++page_number;
            lines.push_back("\x1B&a0R\x1B&a0C");  // the cursor to the top of the page
            lines.push_back(" STAMPA MOVIMENTI CASSA Dal: " + framework::DATBAR(from) + " Al: " + framework::DATBAR(to) +
                            std::string(68, ' ') + "Pag " + framework::format_mask("####", page_number));
            lines.push_back(
                "+--------+-----+--------------------------------------------------+-----------------------+-----------------------------------+");
            lines.push_back(
                "|        |     |                                                  |       C A S S A       |       F U O R I   C A S S A       |");
            lines.push_back(
                "|  DATA  |Prog.| Descrizione                                      +-----------+-----------+-----------+-----------+-----------+");
            lines.push_back(
                "|        |     |                                                  |  Entrata  |  Uscita   |   Banca   | Fornitori |  Clienti  |");
            lines.push_back(std::string(kRule));
            // The six printed heading lines; the cursor sequence before them takes no line.
            counter = 6;
        }
        add(printed, m.amounts);
        add(page, m.amounts);
        const auto description = [&](size_t i) {
            // Fitted to 50 last, so the column keeps its width whatever length print_text returns.
            return archives::fit(framework::print_text(m.record.cash_description[i]), 50);
        };
        lines.push_back("|" + framework::DATBAR(m.record.cash_date) + "|" +
                        framework::format_mask("#####", static_cast<int>(m.number)) + "|" + description(0) + "|" +
                        columns(m.amounts));
        ++counter;
        // The first line is printed even when blank, since it bears the date and the amounts; a
        // blank second or third line is left out.
        for (size_t i = 1; i < 3; ++i) {
            if (archives::trim(m.record.cash_description[i]).empty()) continue;
            lines.push_back("|        |     |" + description(i) + blank_amounts);
            ++counter;
        }
        lines.push_back(std::string(kRule));
        ++counter;
        // Tested only after a whole movement of two to four lines, so none is split between pages.
        // A page holds 17 movements of two lines (6 + 34 = 40) and can run to 43 lines.
        if (counter >= 40) {
            counter = 0;
            foot();
        }
    }
    // Closes a last page that did not fill up; after a full one the counter is already 0.
    if (counter > 0) foot();
    return lines;
}

}  // namespace qira::moneybook
