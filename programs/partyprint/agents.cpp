// The agents' statement (entry 3): the invoices of an agent's customers in
// a period with their taxable amount and the agent's commission, and the
// commission of all the agent's invoices, which the agent record keeps.
#include <algorithm>
#include <numeric>

#include "archives/numtext.h"
#include "archives/record.h"
#include "documents/document_headers.h"
#include "framework/dates.h"
#include "framework/numbers.h"
#include "framework/print_text.h"
#include "framework/report_pages.h"
#include "programs/partyprint/reports.h"

namespace qira::partyprint {

namespace {

// The dash groups fix the column widths the lines are built to: 26 for the document, 45 for the
// customer (a code of 4, a space, a name of 40), 11 for the commission and 1 for the paid mark. A
// width changed here has to change in the heading and in the printed line too.
constexpr std::string_view kRule = "+--------------------------+---------------------------------------------+-----------+-+";

float cents(float value) { return framework::ROUND(value, 2); }

}  // namespace

// While it runs, the archive's party type is customers, and on return it is agents again with the
// party file reopened. The result carries two independent things: whether any line was printed,
// and the totals of all the agent's invoices, which are filled even when nothing is printed.
AgentStatement agent_statement(framework::PrintJob& job, archives::Archive& archive, const ReportContext& context,
                               const AgentChoice& choice) {
    AgentStatement result;
    // The customers' names: the customers' file in place of the agents'.
    archive.set_party_type(customers);
    archive.O(archives::Party_slot);
    archive.get(archives::PartyCounters_slot, customers);
    const long customer_count = archives::whole(archive.buffer(archives::PartyCounters_slot).text(0, 5));
    // A code outside 1 to the customer count gives an empty name and reads no record, so a
    // document without a customer prints with a blank name.
    const auto customer_name = [&](long code) {
        return code >= 1 && code <= customer_count ? std::string(read_party(archive, code).party_name) : std::string();
    };

    // A negative count is taken as zero: cast to size_t as it stands, it would ask for an enormous
    // vector.
    std::vector<long> order(static_cast<size_t>(std::max(0L, context.documents)));
    std::iota(order.begin(), order.end(), 1L);
    if (choice.alphabetical) {
        // By the customer's name (its first ten characters), then by
        // document; documents without a customer come first.
        std::vector<std::string> keys(order.size() + 1);
        // The keys are gathered once, before the sort, so that comparing two documents reads no
        // record. They are indexed by document number, which starts at 1, hence the extra element
        // and the unused slot 0.
        for (long d : order) {
            archive.get(archives::Intfat_slot, d);
            archives::Intfat intfat;
            archives::L_12(archive.buffer(archives::Intfat_slot), intfat);
            keys[static_cast<size_t>(d)] = archives::fit(customer_name(archives::whole(intfat.doc_party)), 10);
        }
        // The sort must be stable, since the document number is not part of the key. AUTOTRASPORTI
        // NORD and AUTOTRASPORTI SUD both cut to AUTOTRASPO, so their documents mix in number
        // order.
        std::stable_sort(order.begin(), order.end(),
                         [&](long a, long b) { return keys[static_cast<size_t>(a)] < keys[static_cast<size_t>(b)]; });
    }

    float printed_taxable = 0, printed_commission = 0;
    // The 17 and 47 spaces put the two figures under Imponibile and Provvigione. The totals are
    // captured by reference, so each call shows what has been printed up to then.
    const auto totals_line = [&] {
        return std::string(17, ' ') + framework::format_mask("###,###.##", printed_taxable) + std::string(47, ' ') +
               framework::format_mask("###,###.##", printed_commission);
    };
    const std::string title = " Estratto Conto Agente: " + framework::format_mask("####", static_cast<int>(choice.agent)) +
                              " " + archives::fit(framework::print_text(choice.agent_name), 40);
    const std::string period = " Dal: " + framework::DATBAR(choice.range.from) + " Al: " + framework::DATBAR(choice.range.to);
    framework::ReportPages pages(job, job.lines_per_page, [&](int) {
        return Lines{title,
                     period,
                     std::string(kRule),
                     "|        DOCUMENTO         |                                             |  Importo  |P|",
                     "|  Data  |Numero|Imponibile| Cliente                                     |Provvigione| |",
                     std::string(kRule)};
    });
    // Every page ends with the totals reached so far.
    pages.foot = [&] { return Lines{std::string(kRule), totals_line()}; };

    documents::StoredLines lines;
    for (long d : order) {
        archives::Intfat intfat;
        archives::Tipfat tipfat;
        archives::Datfat datfat;
        documents::read_headers(archive, d, intfat, tipfat, datfat);
        const std::string type = archives::trim(tipfat.doc_type);
        if (type != "FT" && type != "FD") continue;
        const long agent = choice.agent;
        if (archives::whole(tipfat.agent1_code.text) != agent && archives::whole(intfat.agent2_code.text) != agent &&
            archives::whole(intfat.agent3_code.text) != agent)
            continue;
        // The lines are worked out before the period is tested, because the totals for the agent's
        // record take in invoices outside it.
        documents::stored_totals(archive, d, intfat, tipfat, datfat, &lines);
        // Every line with an amount earns (or, a return, gives back) its
        // commission, rounded line by line.
        float taxable = 0, commission = 0;
        for (int k = 0; k < lines.last; ++k) {
            const documents::LineSlot& slot = lines.slots[static_cast<size_t>(k)];
            const float amount = archives::read_single(slot.amount);
            if (amount == 0) continue;
            taxable += amount;
            // Rounding by line can differ from rounding the sum: at 5 percent, three lines of
            // 12.34 earn 0.62 each, 1.86 in all, while 5 percent of 37.02 would round to 1.85.
            commission += cents(choice.percentage * amount / 100);
        }
        // These sums stand above the period, paid and zero tests on purpose: moved below them, the
        // agent's record would depend on the filters chosen for the print.
        result.taxable_total += taxable;
        result.commission_total += commission;
        if (!choice.range.holds(intfat.doc_date)) continue;
        if (choice.paid_only && tipfat.paid_status != "X") continue;
        if (commission == 0) continue;
        result.printed = true;
        printed_taxable += taxable;
        printed_commission += commission;
        const long customer = archives::whole(intfat.doc_party);
        pages.line("|" + framework::DATBAR(intfat.doc_date) + "| " +
                   framework::format_mask("####", static_cast<int>(archives::whole(intfat.doc_number))) + " |" +
                   framework::format_mask("###,###.##", taxable) + "|" +
                   framework::format_mask("####", static_cast<int>(customer)) + " " +
                   archives::fit(framework::print_text(customer_name(customer)), 40) + "|" +
                   framework::format_mask("###,###.##", commission) + " |" + archives::fit(tipfat.paid_status, 1) + "|");
    }
    if (result.printed) {
        // The closing lines stay together, the page they need ended as any other.
        pages.keep_together(4);
        // The foot goes only after the room has been reserved, since a page ended by that step
        // still needs it. The closing lines bring their own rule and totals.
        pages.foot = nullptr;
        pages.finish({std::string(kRule), totals_line(),
                      " Tutte le fatture dell'agente, anche fuori periodo (provvigione registrata):",
                      std::string(17, ' ') + framework::format_mask("###,###.##", result.taxable_total) +
                          std::string(47, ' ') + framework::format_mask("###,###.##", result.commission_total)});
    }
    // The caller next writes the commission to the party record with the agent's number; with the
    // customers' file still open, that would change a customer.
    archive.set_party_type(agents);
    archive.O(archives::Party_slot);
    return result;
}

}  // namespace qira::partyprint
