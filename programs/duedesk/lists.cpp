/*
 * Turns the stored instalments into three outputs: a text list for searching, a text list of due
 * dates and the same due list as printed pages. due_list_records picks and orders the record
 * numbers for both due lists, which then read each chosen record again and format it; the search
 * list simply takes the records in order. Amounts set off and names are worked out by shared
 * helpers, so the outputs agree on them. Reads go through the archive's one buffer per slot, so a
 * helper takes what it needs before the next read.
 */
#include "programs/duedesk/lists.h"

#include <algorithm>

#include "archives/layouts.h"
#include "archives/numtext.h"
#include "archives/record.h"
#include "documents/searches.h"
#include "framework/dates.h"
#include "framework/numbers.h"
#include "framework/print_text.h"
#include "framework/report_pages.h"
#include "platform/dialog/cp1252.h"

namespace qira::duedesk {

namespace {

struct Row {
    long record = 0;
    archives::Scaatt inst;
    std::string party_name;
    std::string account_name;
};

archives::Scaatt read_instalment(archives::Archive& archive, long k) {
    archives::Scaatt inst;
    archive.get(archives::Scaatt_slot, k);
    archives::L_38(archive.buffer(archives::Scaatt_slot), inst);
    return inst;
}

// A code outside the archive gives 40 spaces, the width of a stored name, so columns keep their
// place and no missing record is read.
std::string party_name(archives::Archive& archive, long code, long parties) {
    if (code < 1 || code > parties) return std::string(40, ' ');
    archive.get(archives::Party_slot, code);
    return std::string(archive.buffer(archives::Party_slot).text(0, 40));
}

// Unlike party_name, this returns trimmed text, or nothing for a code out of range. It asks the
// archive for the account count, so that slot has to be open before a due list is built.
std::string account_name(archives::Archive& archive, long code) {
    if (code < 1 || code > archive.file(archives::Casban_slot).count()) return {};
    archive.get(archives::Casban_slot, code);
    return archives::trim(archive.buffer(archives::Casban_slot).text(0, 26));
}

// The same sum over the five set-offs that the form subtracts in to_pay.
double set_off(const archives::Scaatt& inst) {
    double s = 0;
    for (const archives::Num& a : inst.inst_paid) s += a.value;
    return s;
}

// The mask has no thousands separator because commas part the columns of the lists.
std::string money(double value) { return framework::format_mask("#####.##", value); }

std::string text(std::string_view stored) { return documents::list_text(stored, false, '.'); }

// 42 at width 5 gives 00042; a number already wider is left whole, not cut.
std::string zero_padded(long k, size_t width) {
    std::string digits = std::to_string(k);
    return digits.size() < width ? std::string(width - digits.size(), '0') + digits : digits;
}

}  // namespace

// Year first makes the text sort in date order: 150324 becomes 2024.03.15. The century is always
// 20, and an empty or zero date becomes 0000.00.00, which sorts before any real one.
std::string list_due_date(std::string_view ddmmyy) {
    if (archives::whole(ddmmyy) == 0) return "0000.00.00";
    const std::string d = archives::fit(ddmmyy, 6);
    return "20" + d.substr(4, 2) + "." + d.substr(2, 2) + "." + d.substr(0, 2);
}

std::string search_list(archives::Archive& archive, long count, long parties) {
    std::string out = "Pag ,Scadenza,Ragione Sociale,Num Doc,Data Doc,Rata,a Scomputo,Pagato,Data Pag,CODICE\r\n"
                      "~4|c,8|      ,20             ,8|     ,8|      ,8>g ,8>g       ,8>g   ,8|      ,6>\r\n";
    for (long k = 1; k <= count; ++k) {
        const archives::Scaatt inst = read_instalment(archive, k);
        const double offset = set_off(inst);
        // The paid column is the amount less the set-offs, so 100.00 with 30.00 set off shows
        // 70.00. The last column is the record number itself, which ties a row to its instalment.
        out += text(archives::fit(inst.inst_mark, 1)) + "," + list_due_date(inst.inst_due_date) + "," +
               text(party_name(archive, archives::whole(inst.inst_party.text), parties)) + "," +
               text(archives::fit(inst.inst_text1, 15)) + "," + framework::DATBAR(inst.inst_date3) + "," +
               money(inst.inst_amount.value) + "," + money(offset) + "," + money(inst.inst_amount.value - offset) +
               "," + framework::DATBAR(inst.inst_doc_date) + "," + zero_padded(k, 5) +
               "\r\n";
    }
    // The conversion runs once over the finished text, so the pieces joined above must all still
    // be in code page 437.
    return dialog::cp437_to_cp1252(out);
}

// Returns record numbers, not records, so callers read each instalment again when they format it.
std::vector<long> due_list_records(archives::Archive& archive, long count, const DueListChoice& choice) {
    struct Key {
        std::string text;
        long record;
    };
    std::vector<Key> keys;
    const float from = framework::DATNUM(choice.from), to = framework::DATNUM(choice.to);
    for (long k = 1; k <= count; ++k) {
        const archives::Scaatt inst = read_instalment(archive, k);
        const float due = framework::DATNUM(inst.inst_due_date);
        // Both ends of the period are included.
        if (due < from || due > to) continue;
        // Party 0 selects every party.
        if (choice.party != 0 && archives::whole(inst.inst_party.text) != choice.party) continue;
        const bool paid = inst.inst_mark == "S";
        // Only S counts as paid, so a blank mark is unpaid just like N. A choice of neither S nor
        // N, such as T, lets both through.
        if ((choice.paid == 'S' && !paid) || (choice.paid == 'N' && paid)) continue;
        // The mark comes before the date in the key, so the list is grouped by mark and dated
        // within each group. Blank sorts before N and N before S: a blank one due 2024.03.15
        // precedes an N due 2024.01.10.
        keys.push_back({archives::fit(inst.inst_mark, 1) + list_due_date(inst.inst_due_date), k});
    }
    // A stable sort leaves instalments with the same mark and date in record order.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.text < b.text; });
    std::vector<long> records;
    for (const Key& k : keys) records.push_back(k.record);
    return records;
}

namespace {

std::string selection_text(char paid) {
    return paid == 'S' ? "(PAGATE)" : paid == 'N' ? "(NON PAGATE)" : "(TUTTE)";
}

}  // namespace

std::string due_list_file(archives::Archive& archive, long count, long parties, const DueListChoice& choice,
                          std::string_view company_name) {
    std::string out = "V!6!" + text(archives::trim(company_name)) + " - Lista Scadenze " + selection_text(choice.paid) +
                      " Dal: " + framework::DATBAR(choice.from) + " Al: " + framework::DATBAR(choice.to) + "\r\n" +
                      "Pag  ,Scadenza,Ragione Sociale,Doc,Data Doc,Rata ,Scomputo,Pagato,Data Pag,Tipo Pagamento,Codice\r\n"
                      ".8!| ,1.5!|   ,5!             ,1!|,1.5!|   ,1.5!>,1.5!>   ,1.5!> ,1.5!|   ,2.5!          ,1.2!>\r\n";
    for (long k : due_list_records(archive, count, choice)) {
        const archives::Scaatt inst = read_instalment(archive, k);
        const double offset = set_off(inst);
        // An N is written as a blank, so only paid instalments stand out in the first column.
        out += (inst.inst_mark == "N" ? std::string(" ") : text(archives::fit(inst.inst_mark, 1))) + "," +
               list_due_date(inst.inst_due_date) + "," +
               text(party_name(archive, archives::whole(inst.inst_party.text), parties)) + "," +
               text(inst.inst_text1) + "," + framework::DATBAR(inst.inst_date3) + "," + money(inst.inst_amount.value) +
               "," + money(offset) + "," + money(inst.inst_amount.value - offset) + "," +
               framework::DATBAR(inst.inst_doc_date) + "," +
               text(account_name(archive, archives::whole(inst.inst_payment.text))) + "," +
               framework::format_mask("#####", static_cast<int>(k)) + "\r\n";
    }
    return out;
}

void due_list_print(framework::PrintJob& job, archives::Archive& archive, long count, long parties,
                    const DueListChoice& choice, std::string_view company_name) {
    constexpr std::string_view rule =
        "+-+----------+----------------------------------------+---------------+--------+-----------+-----------+-----------+--------+--------------------------+-----+";
    const std::string title = framework::print_text(archives::trim(company_name)) + " - Lista Scadenze " +
                              selection_text(choice.paid) + " Dal: " + framework::DATBAR(choice.from) +
                              " Al: " + framework::DATBAR(choice.to);
    framework::ReportPages pages(job, job.lines_per_page, [&](int page) {
        std::string first = title;
        // The title is padded to eight columns short of the rule, the room taken by "Pag " and a
        // four-figure page number, so the number ends at the right edge. A longer title still
        // keeps two spaces before it.
        first.resize(std::max<size_t>(first.size() + 2, rule.size() - 8), ' ');
        return framework::ReportPages::Lines{
            first + "Pag " + framework::format_mask("####", page), std::string(rule),
            "|P| Scadenza | Ragione Sociale                        | Documento     |Data Doc|   Rata    | Scomputo  |  Pagato   |Data Pag| Tipo Pagamento           |Cod. |",
            std::string(rule)};
    });
    pages.foot = [&] { return framework::ReportPages::Lines{std::string(rule)}; };
    double total = 0, total_offset = 0;
    const auto amount = [](double v) { return framework::format_mask("####,###.##", v); };
    for (long k : due_list_records(archive, count, choice)) {
        const archives::Scaatt inst = read_instalment(archive, k);
        const double offset = set_off(inst);
        total += inst.inst_amount.value;
        total_offset += offset;
        const std::string due = list_due_date(inst.inst_due_date);
        // The day, month and year are cut out of the sortable form: 2024.03.15 prints as
        // 15/03/2024. Texts are fitted to the widths drawn in the rule, so changing a column means
        // changing the rule, the heading and this line together.
        pages.line("|" + archives::fit(inst.inst_mark == "N" ? " " : framework::print_text(inst.inst_mark), 1) + "|" +
                   due.substr(8, 2) + "/" + due.substr(5, 2) + "/" + due.substr(0, 4) + "|" +
                   archives::fit(framework::print_text(party_name(archive, archives::whole(inst.inst_party.text), parties)), 40) +
                   "|" + archives::fit(framework::print_text(inst.inst_text1), 15) + "|" +
                   framework::DATBAR(inst.inst_date3) + "|" + amount(inst.inst_amount.value) + "|" + amount(offset) +
                   "|" + amount(inst.inst_amount.value - offset) + "|" + framework::DATBAR(inst.inst_doc_date) + "|" +
                   archives::fit(framework::print_text(account_name(archive, archives::whole(inst.inst_payment.text))), 26) +
                   "|" + framework::format_mask("#####", static_cast<int>(k)) + "|");
    }
    // Two lines close the report, the rule and the totals, and they are to stay on one page.
    pages.keep_together(2);
    // The foot is dropped because the closing lines bring their own rule; otherwise a second one
    // would be printed at the end.
    pages.foot = nullptr;
    // The 80 spaces match the columns up to and including the bar before the first amount. Each
    // total is 11 wide like its column, and the single spaces stand where the bars are.
    pages.finish({std::string(rule), std::string(80, ' ') + amount(total) + " " + amount(total_offset) + " " +
                                         amount(total - total_offset)});
}

}  // namespace qira::duedesk
