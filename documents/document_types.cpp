/*
 * Keeps one constant table of document types and answers from it which type a code means, whose
 * archive its party is in and how its pick-list row reads. The pick list is built from the same
 * rows in the same order, so a row's place in the table is also the number TIDOC gives back.
 * series_counter stands beside the table and turns a type's series into the INDFAT counter behind
 * it.
 */
#include "documents/document_types.h"

#include <array>
#include <vector>

#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/picklist.h"

namespace qira::documents {

namespace {

using enum PartyArchive;
using enum NumberSeries;
using S = StockMove;
using T = Turnover;
using F = ScheduleFile;

// The values follow the member order of DocumentType. Change the array size together with the
// rows: a row too few would leave an entry with an empty code, which an empty search code would
// then match. Moving a row changes the number TIDOC returns for it.
constexpr std::array<DocumentType, 23> kTypes{{
    {"FT", "fattura", customers, invoice, S::unload, T::ft, F::receivables, true},
    {"DD", "ddt", customers, ddt, S::unload, T::none, F::receivables, true},
    {"CA", "carico (ft ricevuta merci)", suppliers, typed_blank, S::load, T::credit, F::payables, true},
    {"NC", "nota di credito", customers, credit_note, S::load, T::minus_debit, F::receivables, true},
    {"NA", "nota di debito", customers, invoice, S::unload, T::debit, F::receivables, true},
    {"RI", "ricevuta", customers, receipt, S::unload, T::debit, F::receivables,
     true},
    {"SC", "scarico", customers, not_assigned, S::unload, T::none, F::receivables,
     false},
    {"CO", "corrispettivo", customers, not_assigned, S::unload, T::debit, F::receivables, false},
    {"FA", "fattura ritenuta acconto", customers, invoice, S::unload, T::debit, F::receivables, true},
    {"AU", "autofattura", suppliers, au_of, S::load, T::credit, F::payables, true},
    {"FR", "fattura ricevuta", suppliers, not_assigned, S::load, T::credit, F::payables, true},
    {"PX", "preventivo", customers, order, S::none, T::none, F::receivables, true},
    {"OF", "ordine fornitori", customers, au_of, S::none, T::none, F::receivables,
     true},
    {"OC", "ordine clienti", customers, order, S::none, T::none, F::receivables,
     true},
    // A deferred invoice posts its debit as the deferred invoicing run does.
    {"FD", "fattura differita", customers, invoice, S::none, T::debit, F::receivables, true},
    {"CD", "conto deposito", suppliers, typed_blank, S::load, T::credit, F::payables, true},
    {"PR", "produzione", customers, not_assigned, S::unload, T::none, F::receivables, true},
    {"PT", "produzione c/terzi", customers, not_assigned, S::unload, T::none, F::receivables, true},
    {"RD", "reso da deposito", suppliers, typed_blank, S::unload, T::none, F::receivables, false},
    {"RC", "reso da cliente", customers, typed_blank, S::load, T::credit, F::receivables, false},
    {"FP", "fattura proforma", customers, always_zero, S::unload, T::none, F::receivables, true},
    {"FC", "fattura di acconto", customers, invoice, S::unload, T::debit, F::receivables, true},
    {"DA", "das", customers, not_assigned, S::unload, T::none, F::receivables,
     true},
}};


}  // namespace

// Code and separator take 4 characters, leaving 26 for the caption; that of "CA" fills them
// exactly.
std::string DocumentType::row_text() const {
    std::string row(code);
    row += " .";
    row += caption;
    return archives::fit(row, 30);
}

std::span<const DocumentType> document_types() { return kTypes; }

const DocumentType* find_document_type(std::string_view code) {
    // Longer codes are cut to two characters, so "FT" followed by blanks is found. An empty or
    // one-character code matches no row.
    code = code.substr(0, 2);
    for (const DocumentType& type : kTypes)
        if (type.code == code) return &type;
    return nullptr;
}

PartyArchive party_archive_of(std::string_view code) {
    const DocumentType* type = find_document_type(code);
    return type ? type->party : PartyArchive::customers;
}

// Must name the same counters as series_field, because a number proposed from one field and
// reserved in another would be checked against the wrong count. The result -1 differs from a
// counter still at 0, whose first proposal is 1.
long series_counter(NumberSeries series, const archives::Indfat& counters, bool voucher) {
    // There is no default case, so a compiler that warns about unhandled enumerators points here
    // when a series is added.
    switch (series) {
        case invoice: return archives::whole(counters.last_invoice_no);
        case credit_note: return archives::whole(counters.last_credit_no);
        case au_of: return archives::whole(counters.last_au_of_no);
        case ddt:
            return voucher ? archives::whole(counters.last_voucher_no.value)
                           : archives::whole(counters.last_ddt_no);
        case receipt: return archives::whole(counters.last_receipt_no);
        case order: return archives::whole(counters.last_order_no.value);
        case always_zero:
        case typed_blank:
        case not_assigned: return -1;
    }
    return -1;
}

int TIDOC(console::Console& console) {
    std::vector<std::string> rows;
    // Rows come from the table at each call, and the window is sized from their count.
    for (const DocumentType& type : kTypes) rows.push_back(type.row_text());
    // Fitted to the longest row, the title centred.
    framework::WindowDescriptor window = framework::message_window(1, 31, static_cast<int>(rows.size()) + 2, 0);
    window.title_position = 2;
    window.shadow_colour = 7;
    window.title_colour = 206;
    return framework::SCELTA(console, rows, 1, 0, window, "TIPO DOCUMENTO", 0, 159);
}

}  // namespace qira::documents
