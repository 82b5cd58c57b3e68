/*
 * Splits a document's total into dated instalments, stores them as schedule records and reads them
 * back for printing. The payment term is decoded first, the instalments are computed from it,
 * record numbers are reserved, and the records are written under those numbers. The numbers are
 * then kept in the document as links, through which the due dates are found again. The document
 * type chooses between the payables and the receivables file, and writing and reading must make
 * the same choice.
 */
#include "documents/payment_schedule.h"

#include <stdexcept>

#include "archives/amounts.h"
#include "archives/counters.h"
#include "archives/numtext.h"
#include "archives/record.h"
#include "documents/document_totals.h"
#include "documents/document_types.h"
#include "documents/record_fields.h"
#include "framework/dates.h"
#include "framework/numbers.h"

namespace qira::documents {

namespace {

constexpr int kCounters = archives::Indsca_slot;
constexpr int kIndex = archives::Indfat_slot;
constexpr long kLinkLimit = 9999;  // the largest number a 4-character link holds

// Reads two digits at a position. The start is clamped to the text's length because substr throws
// beyond it, so a date that is too short yields an empty piece.
int digits(std::string_view text, size_t from) {
    return static_cast<int>(archives::whole(text.substr(std::min(from, text.size()), 2)));
}

// The day number of the next month's first day minus that of this month's first. December rolls
// into January of the next year, and leap years need no rule here: February 2024 gives 29.
int month_length(int month, int year) {
    const int next_month = month == 12 ? 1 : month + 1;
    const int next_year = month == 12 ? year + 1 : year;
    return framework::DMYGIU(next_month, 1, next_year) - framework::DMYGIU(month, 1, year);
}

std::string two(int n) { return framework::DUECIF(static_cast<std::uint8_t>(n)); }

}  // namespace

PaymentTerm LESCA(const archives::Pagame& p) {
    PaymentTerm term;
    term.description = p.pay_description;
    // A missing basis becomes a blank, which schedule_instalments treats as a term without
    // instalments.
    term.basis = p.pay_basis.empty() ? ' ' : p.pay_basis[0];
    term.instalments = static_cast<int>(archives::whole(p.pay_instalments.value));
    for (size_t i = 0; i < term.days.size(); ++i)
        term.days[i] = static_cast<int>(framework::ROUND(p.pay_days[i].value, 0));
    return term;
}

// The date is read as DDMMYY with the year in the 2000s. An empty result means there is nothing to
// schedule, and r58000 then reserves no numbers.
std::vector<Instalment> schedule_instalments(const PaymentTerm& term, std::string_view doc_date, double total) {
    std::vector<Instalment> out;
    // A count larger than the term's table of days is cut to the table, so the loop below cannot
    // index past it.
    const int n = std::min(term.instalments, static_cast<int>(term.days.size()));
    // F counts from the document date and M from the month's end; another basis, such as C for
    // cash, has no instalments.
    if (n <= 0 || (term.basis != 'F' && term.basis != 'M')) return out;
    const int day = digits(doc_date, 0), month = digits(doc_date, 2), year = 2000 + digits(doc_date, 4);
    const bool month_end = term.basis == 'M';
    const int start_day = month_end ? month_length(month, year) : day;
    const std::string start = framework::DMADAT(month, start_day, year);
    // Two days less keep 30-day steps from jumping over February. From 31 January 2025, 30 days
    // would land on 2 March; 28 land on 28 February, and the day is then moved to that month's
    // end.
    const int shift = month_end ? 2 : 0;
    // The total is money: any binary noise it carries goes before it is split.
    const double money = archives::cents(total).to_double();
    const double each = cents_half_even(money / n);
    // The cents lost or gained by rounding go to the last instalment, so that the parts add up to
    // the total. 100.00 in three gives 33.33, 33.33 and 33.34; 200.00 gives 66.67, 66.67 and
    // 66.66, with a rest of -0.01.
    const double rest = cents_half_even(money - n * each);
    for (int i = 0; i < n; ++i) {
        framework::MonthDayYear due = framework::DATDMA(
            framework::DATPIU(start, static_cast<std::int16_t>(term.days[static_cast<size_t>(i)] - shift)));
        if (month_end) due.day = month_length(due.month, due.year);
        Instalment inst;
        inst.days = term.days[static_cast<size_t>(i)];
        inst.due_date = two(due.day) + two(due.month) + two(due.year % 100);
        inst.iso_date = std::to_string(due.year) + "-" + two(due.month) + "-" + two(due.day);
        inst.amount = i == n - 1 ? cents_half_even(each + rest) : each;
        out.push_back(std::move(inst));
    }
    return out;
}

long reserve_instalments(archives::Archive& archive, bool payables, long k) {
    // All k numbers in one step under the counter's lock; a number the
    // document's links cannot hold is refused before anything is taken.
    long first = 0;
    bool too_many = false;
    archives::change_field(archive, kCounters, payables ? 2 : 1, "schedule_count", [&](std::string_view stored) {
        // A negative stored count is taken as zero, so numbering starts at 1.
        const long held = std::max(0L, archives::whole(stored));
        if (held + k > kLinkLimit) {
            too_many = true;
            // Handing back the stored text leaves the count as it was. The error is raised after
            // the change has returned, not from inside the callback.
            return std::string(stored);
        }
        // With 120 held and three instalments, the first number is 121 and the count becomes 123.
        first = held + 1;
        return std::to_string(held + k);
    });
    if (too_many)
        throw std::runtime_error("Scadenzario pieno: il numero della rata supera " + std::to_string(kLinkLimit));
    if (!payables) {
        const long last = first + k - 1;
        archives::change_field(archive, kIndex, 1, "schedule_count", [&](std::string_view stored) {
            // The larger value wins, so the index is not lowered if another terminal has already
            // recorded a higher number.
            return std::to_string(std::max(last, archives::whole(stored)));
        });
    }
    return first;
}

// Writes one record per instalment and returns their numbers in instalment order, ready for
// link_instalments. A type that is not found is handled as receivables.
std::vector<long> r58000(archives::Archive& archive, const ScheduleDocument& doc, const PaymentTerm& term,
                         const std::vector<Instalment>& instalments) {
    std::vector<long> records;
    if (instalments.empty()) return records;
    const DocumentType* type = find_document_type(doc.doc_type);
    const bool payables = type && type->schedule == ScheduleFile::payables;
    const int file = payables ? archives::Scapas_slot : archives::Scaatt_slot;
    const long k = static_cast<long>(instalments.size());
    const long first = reserve_instalments(archive, payables, k);

    if (!archive.is_open(file)) {
        // The receivables' slot takes its stem from the program.
        if (!payables) archive.set_stem(file, "SCAATT");
        archive.O(file);
    }
    const size_t length = archives::record_layout(file).length;
    for (long i = 0; i < k; ++i) {
        const Instalment& inst = instalments[static_cast<size_t>(i)];
        archives::Record& r = archive.buffer(file);
        // The buffer is shared by the slot, so it is blanked to the full record length first;
        // otherwise fields not set below would keep what the previous record held.
        r = archives::Record(std::string(length, ' '));
        set_field(r, file, "inst_due_date", inst.due_date);
        set_field(r, file, "inst_party", std::to_string(doc.party));
        set_field(r, file, "inst_doc_ref", "FATTURA");
        set_field(r, file, "inst_text1", doc.number_text);
        set_field(r, file, "inst_date3", doc.doc_date);
        // The text joins four characters of the term's description, the instalment's position
        // counted from 1 and its days.
        set_field(r, file, "inst_text2",
                  archives::fit(term.description, 4) + " " + archives::number_text_blank(static_cast<float>(i + 1)) +
                      "^ RATA A " + archives::number_text_blank(static_cast<float>(inst.days)) + " GIORNI");
        set_field(r, file, "inst_amount", archives::number_text_double(inst.amount));
        archive.put(file, first + i);
        records.push_back(first + i);
    }
    return records;
}

// Slots beyond the given records are cleared, so a schedule that has become shorter leaves no old
// links behind. Records beyond the number of slots get no link.
void link_instalments(archives::Datfat& datfat, const std::vector<long>& records) {
    for (size_t i = 0; i < datfat.due_days.size(); ++i) {
        const float value = i < records.size() ? static_cast<float>(records[i]) : 0;
        datfat.due_days[i] = {i < records.size() ? std::to_string(records[i]) : std::string(), value};
    }
}

// The result keeps the position of each link, so an unused link leaves an empty text in its place
// and the later ones do not move up.
std::array<std::string, 6> linked_due_dates(archives::Archive& archive, const archives::Datfat& datfat,
                                            std::string_view doc_type) {
    std::array<std::string, 6> texts;
    const DocumentType* type = find_document_type(doc_type);
    const bool payables = type && type->schedule == ScheduleFile::payables;
    const int file = payables ? archives::Scapas_slot : archives::Scaatt_slot;
    for (size_t k = 0; k < texts.size() && k < datfat.due_days.size(); ++k) {
        // The link's text is what counts here, not its numeric value; a blank or zero one means no
        // instalment.
        const long record = archives::whole(datfat.due_days[k].text);
        if (record <= 0) continue;
        // The file is opened at the first link in use, so a document without links opens nothing.
        // The receivables' stem must be set before the open.
        if (!archive.is_open(file)) {
            if (!payables) archive.set_stem(file, "SCAATT");
            archive.O(file);
        }
        archive.get(file, record);
        std::string due;
        float amount = 0;
        // The two files have different record layouts, so each needs its own decoder even though
        // the fields read carry the same names.
        if (payables) {
            archives::Scapas inst;
            archives::L_39(archive.buffer(file), inst);
            due = inst.inst_due_date;
            amount = inst.inst_amount.value;
        } else {
            archives::Scaatt inst;
            archives::L_38(archive.buffer(file), inst);
            due = inst.inst_due_date;
            amount = inst.inst_amount.value;
        }
        // A due date of 300425 with an amount of 100 gives "30/04/25    100.00": the date, one
        // blank and the amount in nine places.
        texts[k] = framework::DATBAR(due) + " " + framework::format_mask("##,###.##", amount);
    }
    return texts;
}

}  // namespace qira::documents
