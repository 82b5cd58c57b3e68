// The payment schedule of a document (LESCA, 58000): its total split into
// the instalments of its payment term, each with its due date, and the
// instalment records written into the receivables or payables schedule.
// The split is the same whether the schedule is written or only computed
// (the e-invoice lists the instalments without writing them): the last
// instalment takes the rounding remainder.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "archives/archive.h"
#include "archives/layouts.h"

namespace qira::documents {

// LESCA: the term as the schedule uses it.
struct PaymentTerm {
    std::string description;
    char basis = ' ';  // "F" from the document date, "M" from its month end
    int instalments = 0;
    std::array<int, 6> days{};
};
PaymentTerm LESCA(const archives::Pagame& term);

struct Instalment {
    std::string due_date;  // DDMMYY
    std::string iso_date;  // YYYY-MM-DD
    int days = 0;
    double amount = 0;
};

// The instalments of `total` for a document dated `doc_date` (DDMMYY, the
// year 20YY): amounts of total / n rounded to cents, the last one taking
// what is left; due dates by the calendar of their own year. A basis
// other than "F" and "M" gives no instalments.
std::vector<Instalment> schedule_instalments(const PaymentTerm& term, std::string_view doc_date, double total);

// What an instalment record tells of its document.
struct ScheduleDocument {
    std::string doc_type;
    std::string number_text;
    std::string doc_date;
    long party = 0;
};

// The next k instalment numbers of a schedule (receivables, or payables),
// reserved in one step under the lock of its INDSCA counter; INDFAT's
// schedule count follows the receivables. Returns the first number. Numbers
// that do not fit a document's 4-character link are refused before
// anything is taken (std::runtime_error, in Italian).
long reserve_instalments(archives::Archive& archive, bool payables, long k);

// 58000: the instalments written as records c+1 ... c+k of the document
// type's schedule file, all k reserved in one step under the lock of the
// schedule counter (INDSCA record 1 receivables, 2 payables), which
// INDFAT's schedule count then follows. Returns the record numbers. An
// instalment number that does not fit the document's 4-character link is
// refused before anything is written (std::runtime_error, in Italian).
std::vector<long> r58000(archives::Archive& archive, const ScheduleDocument& doc, const PaymentTerm& term,
                         const std::vector<Instalment>& instalments);

// The 4-character link fields of the document (DATFAT) as the instalments
// written fill them: their record numbers in order, blank after the last.
void link_instalments(archives::Datfat& datfat, const std::vector<long>& records);

// The instalments the document's link fields name, as their records now
// hold them (an instalment edited after the save reads as edited): each the
// due date "DD/MM/YY", a blank and the amount in "##,###.##"; empty where a
// link is 0. The schedule file is the document type's.
std::array<std::string, 6> linked_due_dates(archives::Archive& archive, const archives::Datfat& datfat,
                                            std::string_view doc_type);

}  // namespace qira::documents
