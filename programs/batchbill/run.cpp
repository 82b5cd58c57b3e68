/*
 * Turns a customer's qualifying delivery notes into one invoice and writes it to the archive, with
 * an optional copy in another company. build_invoice scans the documents and gathers rows, kept
 * per note or merged; these stay free of commission until written_lines forms the final lines,
 * which the slot count, the checks, the total and the writing all share. write_invoice checks
 * first, then reserves a number, saves a journal, writes the records and hands over to
 * finish_invoice. For the copy, the target company is tested and opened, shared_copy_of prepares a
 * changed invoice and parameters, and write_shared_copy sends them through the same writer.
 */
#include "programs/batchbill/run.h"

#include <cmath>
#include <filesystem>
#include <stdexcept>

#include "archives/amounts.h"
#include "archives/counters.h"
#include "archives/document_lines.h"
#include "archives/numtext.h"
#include "archives/record.h"
#include "documents/document_headers.h"
#include "documents/document_numbering.h"
#include "documents/document_totals.h"
#include "documents/line_table.h"
#include "framework/dates.h"
#include "framework/numbers.h"
#include "platform/paths/paths.h"
#include "programs/batchbill/journal.h"

namespace qira::batchbill {

using archives::trim;

namespace {

constexpr size_t kReferencesPerLine = 3;

long whole(std::string_view text) { return archives::whole(trim(text)); }

// The 100 line slots of note n with an article.
std::vector<InvoiceRow> note_rows(archives::Archive& archive, long n) {
    std::vector<InvoiceRow> rows;
    for (int k = 1; k <= archives::lines_per_document; ++k) {
        const long r = archives::document_line_record(n, k);
        InvoiceRow row;
        // get fills the slot's buffer and L_18 decodes it into the row, so the two calls must stay
        // paired before the buffer is used again.
        archive.get(archives::Fattur_slot, r);
        archives::L_18(archive.buffer(archives::Fattur_slot), row.fattur);
        if (whole(row.fattur.line_article) <= 0) continue;  // text lines are not carried
        // The same record number serves both line files, so the two records of a line always
        // belong together.
        archive.get(archives::Fatdor_slot, r);
        archives::L_19(archive.buffer(archives::Fatdor_slot), row.fatdor);
        // Quantity and packages are also held as plain numbers, because merge adds these;
        // written_lines later turns the sums back into field text.
        row.qty = row.fattur.line_qty.value;
        row.packages = static_cast<float>(archives::read_number(row.fatdor.line_packages));
        rows.push_back(std::move(row));
    }
    return rows;
}

// Prices are compared as numbers, but the VAT code and discounts as stored text, so a discount of
// "5" and one of "05" stay on separate rows. Lots separate rows too, even when written_lines then
// leaves them out.
bool same_row(const InvoiceRow& a, const InvoiceRow& b) {
    return whole(a.fattur.line_article) == whole(b.fattur.line_article) &&
           a.fattur.line_price.value == b.fattur.line_price.value &&
           a.fattur.line_vat_code == b.fattur.line_vat_code &&
           a.fattur.line_discount1.text == b.fattur.line_discount1.text &&
           a.fattur.line_discount2.text == b.fattur.line_discount2.text && a.fatdor.line_lot == b.fatdor.line_lot;
}

void merge(Invoice& invoice, InvoiceRow&& slot) {
    for (InvoiceRow& row : invoice.rows) {
        if (!same_row(row, slot)) continue;
        // The sums are taken before the assignment overwrites the row. Two notes with 10 and 5
        // pieces give one row of 15, in the first one's place but with the remaining fields of the
        // latest.
        const float qty = row.qty + slot.qty, packages = row.packages + slot.packages;
        row = std::move(slot);
        row.qty = qty;
        row.packages = packages;
        return;
    }
    invoice.rows.push_back(std::move(slot));
}

archives::Record blank(size_t length) { return archives::Record(std::string(length, ' ')); }

template <typename Fields>
void put_fields(archives::Archive& archive, int slot, long k, size_t length, const Fields& fields,
                void (*writer)(const Fields&, archives::Record&)) {
    // Starting from blanks keeps bytes of the record last held in the buffer out of any column the
    // writer does not fill.
    archive.buffer(slot) = blank(length);
    writer(fields, archive.buffer(slot));
    archive.put(slot, k);
}

// The first discount with the commission folded in: a whole percentage
// below 100, or the invoice is refused (the field holds two characters).
archives::Num discount_with_commission(const InvoiceRow& row, float commission) {
    // Without a commission the field goes through untouched, text included.
    if (commission <= 0) return row.fattur.line_discount1;
    const double sum = row.fattur.line_discount1.value + static_cast<double>(commission);
    // A discount of 10 with a commission of 5 gives "15"; with 2.5 the sum is 12.5 and the invoice
    // is refused, as is any sum above 99.
    if (sum != std::floor(sum) || sum < 0 || sum > 99)
        throw std::runtime_error("Sconto " + trim(row.fattur.line_discount1.text) + " piu' provvigione " +
                                 archives::number_text(commission) + ": non sta nel campo sconto (intero da 0 a 99)");
    return {std::to_string(static_cast<int>(sum)), static_cast<float>(sum)};
}

// The lines as they are written: invoice rows, reference block, commission.
std::vector<InvoiceRow> written_lines(const Invoice& invoice, const RunParameters& run) {
    std::vector<InvoiceRow> lines;
    for (const InvoiceRow& row : invoice.rows) {
        InvoiceRow out = row;
        // Rows without an article are the note headings that build_invoice adds; they are copied
        // as they are and take no commission.
        const bool reference_row = whole(row.fattur.line_article) <= 0;
        if (!reference_row) {
            // The standard number text of a line: a blank before a value
            // that is not negative (" 30"), as the document program reads it.
            out.fattur.line_qty = {archives::number_text_blank(row.qty), row.qty};
            out.fattur.line_price = {archives::number_text_blank(row.fattur.line_price.value),
                                     row.fattur.line_price.value};
            out.fattur.line_discount1 = discount_with_commission(row, run.commission);
            if (run.lot_kept_out) out.fatdor.line_lot.clear();
            // The package text is rebuilt for cumulative invoices, where rows may have been
            // merged; otherwise the note's text stays.
            if (run.grouping == 'C') out.fatdor.line_packages = archives::number_text(row.packages);
            out.fatdor.line_oil_kind.clear();
        }
        lines.push_back(std::move(out));
    }
    auto text_line = [&](std::string description) {
        InvoiceRow row;
        row.fattur.line_description = std::move(description);
        lines.push_back(std::move(row));
    };
    // Grouping 'D' already has a heading for each note, so the block would repeat the references.
    if (run.grouping != 'D' && !run.vouchers && !invoice.references.empty()) {
        text_line("Riferimento DDT:");
        // Seven references fill three lines of 3, 3 and 1, which with the title take four slots.
        // No separator is added, because each reference text ends in a blank.
        for (size_t i = 0; i < invoice.references.size(); i += kReferencesPerLine) {
            std::string joined;
            for (size_t k = i; k < std::min(i + kReferencesPerLine, invoice.references.size()); ++k)
                joined += invoice.references[k];
            text_line(joined);
        }
    }
    if (run.commission > 0)
        text_line("Applicata Provvigione del " + framework::format_mask("##.##", run.commission) + "%");
    return lines;
}

std::vector<InvoiceRow> checked_lines(const Invoice& invoice, const RunParameters& run) {
    std::vector<InvoiceRow> lines = written_lines(invoice, run);
    // The limit counts text lines as well as articles; a count equal to the limit still passes.
    if (lines.size() > static_cast<size_t>(archives::lines_per_document))
        throw std::runtime_error("Troppe righe per la fattura del cliente " + std::to_string(invoice.customer) + ": " +
                                 std::to_string(lines.size()) + " oltre le " +
                                 std::to_string(archives::lines_per_document) + " disponibili");
    return lines;
}

// Computed from the final lines, so commission and merged quantities are in the total. The loop
// does not check the table's size: pass lines that went through checked_lines.
double invoice_total(const std::vector<InvoiceRow>& lines, const std::string& type) {
    documents::LineTable table;
    documents::clear_line_table(table);
    for (size_t k = 0; k < lines.size(); ++k) {
        table[k].fattur = lines[k].fattur;
        table[k].fatdor = lines[k].fatdor;
    }
    documents::TotalsHeader header;
    header.doc_type = type;
    return documents::compute_totals(header, table, static_cast<int>(lines.size())).to_pay;
}

}  // namespace

bool qualifies(long n, const archives::Intfat& intfat, const archives::Tipfat& tipfat,
               const archives::Datfat& datfat, long customer, const RunParameters& run) {
    if (tipfat.doc_type != "DD") return false;
    // The two kinds never mix in one run: with vouchers set "B" is required, otherwise it is
    // excluded.
    if ((intfat.ddt_kind == "B") != run.vouchers) return false;
    if (tipfat.invoiced_mark == "X") return false;
    if (whole(intfat.doc_party) != customer) return false;
    const float date = framework::DATNUM(intfat.doc_date);
    if (date < run.from || date > run.to) return false;
    // A destination of 0 or less switches this test off.
    if (run.destination > 0 && whole(datfat.doc_consignee.text) != run.destination) return false;
    bool any_chosen = false;
    for (char c : run.chosen) any_chosen = any_chosen || c != 0;
    // One non-zero entry turns the choice into a filter: notes not chosen, or beyond the end of
    // the list, are refused. Record n is entry n - 1. A list of zeros filters nothing.
    if (any_chosen && (n < 1 || n > static_cast<long>(run.chosen.size()) || run.chosen[static_cast<size_t>(n - 1)] == 0))
        return false;
    return true;
}

std::string reference_text(const archives::Intfat& intfat, const archives::Tipfat& tipfat) {
    const std::string suffix = trim(tipfat.number_suffix);
    const std::string& d = intfat.doc_date;
    // Six digits such as "050309" become "05.03.09"; a shorter date is kept as it is, which also
    // keeps substr inside the string.
    const std::string date = d.size() >= 6 ? d.substr(0, 2) + "." + d.substr(2, 2) + "." + d.substr(4, 2) : d;
    return "-" + std::to_string(whole(intfat.doc_number)) + (suffix.empty() ? "" : "/" + suffix) + " del " + date + " ";
}

Invoice build_invoice(archives::Archive& archive, long customer, long document_count, const RunParameters& run) {
    Invoice invoice;
    invoice.customer = customer;
    // Every document is read for each customer, in ascending record order, which fixes the order
    // of rows, references and notes.
    for (long n = 1; n <= document_count; ++n) {
        archives::Intfat intfat;
        archives::Tipfat tipfat;
        archives::Datfat datfat;
        documents::read_headers(archive, n, intfat, tipfat, datfat);
        if (!qualifies(n, intfat, tipfat, datfat, customer, run)) continue;
        std::vector<InvoiceRow> rows = note_rows(archive, n);
        const std::string reference = reference_text(intfat, tipfat);
        if (run.grouping == 'D') {
            if (!run.vouchers) {
                InvoiceRow row;
                // The heading has no article and carries zero quantity and price, so later steps
                // treat it as text.
                row.fattur.line_qty = archives::number_field(0);
                row.fattur.line_price = archives::number_field(0);
                row.fattur.line_description = "~ Rif. DDT " + reference;
                invoice.rows.push_back(std::move(row));
            }
            for (InvoiceRow& row : rows) invoice.rows.push_back(std::move(row));
        } else {
            for (InvoiceRow& row : rows) merge(invoice, std::move(row));
        }
        // Recorded even when the note gave no article rows, so such a note is still listed in the
        // journal with the others.
        invoice.references.push_back(reference);
        invoice.notes.push_back(n);
    }
    return invoice;
}

int line_slots_needed(const Invoice& invoice, const RunParameters& run) {
    // Builds the full lines just to count them, so the number agrees with what is written. It can
    // throw as well, when discount and commission do not fit.
    return static_cast<int>(written_lines(invoice, run).size());
}

Written write_invoice(archives::Archive& archive, const Invoice& invoice, const RunParameters& run,
                      const std::string& journal_path) {
    // Everything that can refuse the invoice is checked before a number is taken.
    const std::vector<InvoiceRow> lines = checked_lines(invoice, run);
    const std::string type = run.vouchers ? "FT" : "FD";
    Written written;
    written.total = invoice_total(lines, type);
    archive.get(archives::Party_slot, invoice.customer);
    archives::Party party;
    archives::L_2(archive.buffer(archives::Party_slot), party);
    const size_t debit_width = archives::field_layout(archives::Party_slot, "party_turnover1").width;
    try {
        // The result is dropped: the call tests whether the customer's debit plus this total fits
        // the field. Nothing is posted here, and a range error is turned into a message naming the
        // customer.
        archives::money_changed(party.party_turnover1.text, archives::cents(written.total), debit_width, true);
    } catch (const std::range_error&) {
        throw std::runtime_error("Il totale dare del cliente " + std::to_string(invoice.customer) +
                                 " non sta nel suo campo");
    }

    documents::NumberRequest request;
    request.new_document = true;
    request.series = documents::NumberSeries::invoice;
    request.number = request.proposed = 1;
    const documents::NumberGrant grant = documents::reserve_numbers(archive, request);
    written.record = grant.record;
    written.number = grant.number;
    // Read after the reservation, for the invoice suffix that goes into the type record.
    archive.get(archives::Indfat_slot, 1);
    archives::Indfat counters;
    archives::L_11(archive.buffer(archives::Indfat_slot), counters);

    // Saved before the first invoice record, so that a run stopped during the writing leaves
    // behind the record, number, customer, total and notes it was working on.
    Journal journal;
    journal.record = written.record;
    journal.number = written.number;
    journal.customer = invoice.customer;
    journal.total = written.total;
    journal.notes = invoice.notes;
    save_journal(journal_path, journal);

    const long d = written.record;
    // Every slot is written, not just the used ones: with 12 lines, slots from 13 on receive empty
    // rows, so nothing from an earlier use of the record can show up as a line.
    for (int k = 1; k <= archives::lines_per_document; ++k) {
        const long r = archives::document_line_record(d, k);
        const InvoiceRow empty;
        const InvoiceRow& row = k <= static_cast<int>(lines.size()) ? lines[static_cast<size_t>(k - 1)] : empty;
        put_fields(archive, archives::Fattur_slot, r, archives::Fattur_length, row.fattur, archives::W_18);
        put_fields(archive, archives::Fatdor_slot, r, archives::Fatdor_length, row.fatdor, archives::W_19);
    }
    archives::Datfat datfat;
    datfat.doc_consignee = {run.destination_text, static_cast<float>(run.destination)};
    put_fields(archive, archives::Datfat_slot, d, archives::Datfat_length, datfat, archives::W_14);
    archives::Intfat intfat;
    intfat.doc_party = std::to_string(invoice.customer);
    intfat.doc_number = std::to_string(written.number);
    intfat.doc_date = run.invoice_date;
    intfat.doc_linked_number = archives::number_field(static_cast<float>(grant.linked));
    put_fields(archive, archives::Intfat_slot, d, archives::Intfat_length, intfat, archives::W_12);
    // The type record last: until it is written the record is no document.
    archives::Tipfat tipfat;
    tipfat.doc_type = type;
    // The mark follows the kind of run: type FT gets "B", type FD gets "X".
    tipfat.invoiced_mark = run.vouchers ? "B" : "X";
    tipfat.number_suffix = counters.invoice_suffix;
    put_fields(archive, archives::Tipfat_slot, d, archives::Tipfat_length, tipfat, archives::W_9);

    // The stage must be saved before finish_invoice starts, so that a stop inside it is seen as an
    // invoice fully written but not yet finished. finish_invoice is given the journal and not the
    // invoice, so all it needs to know about the invoice must be in there.
    journal.stage = Stage::written;
    save_journal(journal_path, journal);
    finish_invoice(archive, journal, journal_path);
    return written;
}

long shared_company_of(const archives::Dikta& company) {
    const long code = archives::whole(archives::trim(company.shared_articles_company.text));
    // 998 is returned as it is, while 999, 0 and negative codes all give 0. A caller that must
    // tell 999 from no company has to look at the field itself.
    return code >= 1 && code < kNoSharedCompany ? code : 0;
}

namespace {

archives::Codes shared_codes(const archives::Archive& own, long code) {
    archives::Codes codes = own.codes();
    // Company and archive codes change together; the others stay those of the calling company.
    codes.company = codes.archive = archives::ZERSIN(std::to_string(code), 3);
    return codes;
}

}  // namespace

void open_shared_company(archives::Archive& shared, const archives::Archive& own, long code) {
    // File names depend on the codes, so files open under the old ones are closed before the codes
    // change, and the party type is set before anything is opened.
    shared.close_all();
    shared.codes() = shared_codes(own, code);
    shared.set_party_type(1);
    for (int slot : {archives::PartyCounters_slot, archives::Party_slot, archives::Indfat_slot, archives::Intfat_slot,
                     archives::Datfat_slot, archives::Tipfat_slot, archives::Fattur_slot, archives::Fatdor_slot})
        shared.O(slot);
}

std::string shared_copy_refusal(const archives::Archive& own, long code, long destination) {
    const std::string company = archives::ZERSIN(std::to_string(code), 3);
    const archives::Codes codes = shared_codes(own, code);
    // Compares the formatted codes, so the test is on the same text that the file names are built
    // from.
    if (codes.company == own.codes().company) return "Azienda " + company + ": copia delle fatture in se stessa";
    // A company whose files of the year were never made: opening them
    // would create an empty set in its name.
    for (int slot : {archives::Dikta_slot, archives::Indfat_slot, archives::PartyCounters_slot})
        if (!std::filesystem::exists(paths::resolve(archives::file_name(slot, codes))))
            return "Azienda " + company + " (copie fatture) senza archivi";
    if (destination <= 0)
        return "Copia in azienda " + company + ": serve il destinatario";
    // Opened after the existence test above, and local, so the caller's shared archive is not
    // touched by this check.
    archives::Archive shared(codes);
    shared.O(archives::PartyCounters_slot);
    shared.get(archives::PartyCounters_slot, 1);
    archives::PartyCounters counters;
    archives::L_1(shared.buffer(archives::PartyCounters_slot), counters);
    // Customers are numbered from 1 up to the stored count: with 40 of them, 40 is accepted and 41
    // refused.
    if (destination > archives::whole(counters.party_count.value))
        return "Destinatario " + std::to_string(destination) + ": non cliente in azienda " + company;
    return {};
}

SharedCopy shared_copy_of(archives::Archive& shared, const Invoice& invoice, const RunParameters& run) {
    // The copied rows do not yet contain any commission, so the new rate replaces the first one
    // instead of adding to it. With a discount of 10, a run commission of 5 gives 15 on the
    // invoice, and a customer rate of 3 gives 13 on the copy.
    SharedCopy copy{invoice, run};
    copy.invoice.customer = run.destination;
    // Note numbers refer to the first company's documents, so none may reach the copy's journal.
    copy.invoice.notes.clear();
    shared.get(archives::Party_slot, run.destination);
    archives::Party customer;
    archives::L_2(shared.buffer(archives::Party_slot), customer);
    copy.run.commission = customer.party_commission.value;
    copy.run.destination = 0;
    copy.run.destination_text.clear();
    // Called for its exceptions and not its lines: too many lines or a discount that does not fit
    // must show before the caller writes anything.
    checked_lines(copy.invoice, copy.run);
    return copy;
}

// The journal path must differ from the one of the copied invoice, or each would overwrite the
// other's state.
Written write_shared_copy(archives::Archive& shared, const SharedCopy& copy, const std::string& journal) {
    return write_invoice(shared, copy.invoice, copy.run, journal);
}

}  // namespace qira::batchbill
