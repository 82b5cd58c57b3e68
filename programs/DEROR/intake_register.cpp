/*
 * Prints the pomace intake register in two passes over the movement records. The first drops
 * emptied movements and those outside the period, and keeps just a sort key of entry date and
 * record number for the rest. After the sort, the second pass reads the kept records again, this
 * time with their parties, and prints them as numbered rows. The rule, the headings and the rows
 * share one set of column widths, so a change to one must be made in the others.
 */
#include "programs/DEROR/intake_register.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "archives/layouts.h"
#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/dates.h"
#include "framework/numbers.h"
#include "framework/print_text.h"
#include "programs/DEROR/movement_loader.h"

namespace qira::deror {

using namespace archives;

namespace {

constexpr int lines_per_page = 90;
const std::string rule =
    "+--------+----+----------+----------+----------+-----------+----------------------------------------+"
    "----------------------------------------+";

void heading(const ListOutput& out, std::string_view company_name) {
    out.line("\x1B&a0R\x1B&a0C");
    out.line(framework::print_text(fit(nul_to_blank(company_name), 40)) +
             " - REGISTRO DEGLI STABILIMENTI DI ESTRAZIONE DELL'OLIO DALLE SANSE");
    out.line("+" + std::string(140, '-') + "+");
    out.line("|" + std::string(50, ' ') + "DEROR VERGINE DI OLIVA IMMESSA NELLO STABILIMENTO" + std::string(41, ' ') +
             "|");
    out.line("+--------+--------------------------+----------+-----------+" + std::string(81, '-') + "+");
    out.line("| Numero |       DOCUMENTO          |   Data   | Quantita' |" + std::string(29, ' ') +
             "FRANTOIO DI PROVENIENZA" + std::string(29, ' ') + "|");
    out.line("|        +----+----------+----------+    di    |           +" + std::string(40, '-') + "+" +
             std::string(40, '-') + "+");
    out.line("| Ordine |Tipo|Numero    | Data     |  Entrata | Kg.       |Esercente" + std::string(31, ' ') +
             "|Comune" + std::string(34, ' ') + "|");
    out.line(rule);
}

std::string text(std::string_view stored, size_t width) { return framework::print_text(fit(nul_to_blank(stored), width)); }

std::string row(long number, const LoadedMovement& m) {
    const Movs& f = m.fields;
    // A delivery note without a date gets eight blanks, the width of a date with its slashes, so
    // the columns after it stay in line.
    const std::string ddt_date = read_number(f.pom_ddt_date) > 0 ? framework::DATBAR(f.pom_ddt_date) : std::string(8, ' ');
    return "| " + framework::format_mask("######", static_cast<int>(number)) + " |DDT |" + text(f.pom_ddt_number, 10) +
           "| " + ddt_date + " | " + framework::DATBAR(f.pom_entry_date) + " | " +
           framework::format_mask("#########", m.net) + " |" + text(m.supplier_record.party_name, 40) + "|" +
           text(m.supplier_record.party_town, 40) + "|";
}

}  // namespace

long write_intake_register(Archive& archive, long count, const RegisterPeriod& period, long last_number,
                           std::string_view company_name, const ListOutput& out) {
    // Here 0 means no bound. The stored number is tested first because DATNUM does not give 0 for
    // an empty date.
    auto bound = [](const std::string& date) { return read_number(date) > 0 ? framework::DATNUM(date) : 0.0f; };
    const float from = bound(period.from), to = bound(period.to);
    std::vector<std::pair<float, long>> keys;  // entry date number, record
    Movs f;
    for (long k = 1; k <= count; ++k) {
        archive.get(Movs_slot, k);
        L_71(archive.buffer(Movs_slot), f);
        LoadedMovement m;  // the numbers alone: the parties are read for the rows printed
        m.fields = f;
        price_movement(m);
        if (m.supplier == 0) continue;  // an emptied movement
        const float date = framework::DATNUM(f.pom_entry_date);
        // Both ends belong to the period: from 010124 to 310124 keeps the movements of 1 and of 31
        // January.
        if ((from > 0 && from > date) || (to > 0 && to < date)) continue;
        keys.emplace_back(date, k);
    }
    std::sort(keys.begin(), keys.end());
    long number = last_number;
    int on_page = 0;
    for (const auto& [date, k] : keys) {
        // The keys carry no movement data and the buffer still holds another record, so the
        // movement is fetched again.
        archive.get(Movs_slot, k);
        L_71(archive.buffer(Movs_slot), f);
        const LoadedMovement m = load_movement(archive, f);
        // The heading waits for a row to print, so a last page filled exactly is not followed by a
        // heading with nothing under it.
        if (on_page == 0) {
            heading(out, company_name);
            // The heading's eight text lines count towards the page: 8 + 82 rows = 90 closes it.
            // Adjust this if the heading grows.
            on_page = 8;
        }
        out.line(row(++number, m));
        if (++on_page >= lines_per_page) {
            out.line(rule);
            out.write("\f");
            on_page = 0;
        }
    }
    if (on_page > 0) out.line(rule);
    out.write("\f");
    return number;
}

}  // namespace qira::deror
