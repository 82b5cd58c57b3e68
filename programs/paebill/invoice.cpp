// FATPA/FPA00: the invoice with its customer and totals; FPA10: the
// transmitter and the code lines.
#include "archives/numtext.h"
#include "archives/record.h"
#include "documents/document_types.h"
#include "documents/einvoice_codes.h"
#include "documents/print_settings.h"
#include "framework/dates.h"
#include "framework/numbers.h"
#include "programs/paebill/paebill.h"

namespace qira::paebill {

using archives::fit;
using archives::trim;
namespace einvoice = documents::einvoice;

namespace {

// Loads the document into source_, refuses what cannot be sent and draws the invoice, then the
// transmitter and code fields. FATPA clears the chargeability and goes on into FPA00; FPA10
// follows. Each step returns the number of the next one for run_step, and a refusal returns the
// exit step. The question step relies on source_, chargeability_ and file_name_ as they are left
// here, since write_file starts from a copy of source_.
constexpr std::string_view kTotalMask = "###,###.##";

// The types the program sends: those of the invoice series and the credit note.
bool sendable(std::string_view type) {
    // A type that is not found gives null and counts as not sendable.
    const documents::DocumentType* t = documents::find_document_type(type);
    return t && (t->series == documents::NumberSeries::invoice || t->series == documents::NumberSeries::credit_note);
}

}  // namespace

// A document the program cannot send: the reason until a key, then the exit.
void PaeBill::refuse(std::string_view text) {
    show(5, 14, text, 12, 1);
    beep();
    console.read_event();
}

int PaeBill::FATPA() {
    trace.enter("FATPA");
    // An empty value makes FPA00 take it from the document again. The invoice_kept step enters
    // FPA00 directly, so a value edited in ALTRIX survives.
    chargeability_.clear();
    return FPA00();
}

int PaeBill::FPA00() {
    trace.enter("FPA00");
    show(4, 14, "Fattura n. " + framework::format_mask("####", static_cast<int>(document_)), 15, 1);
    // RT01 only fills the place for the read; the withholding type is set again below, once the
    // party's data are known.
    documents::einvoice::DialogCodes codes{company.default_document_kind, company.payment_terms,
                                           company.payment_method, "RT01"};
    archives::Parfat print;
    read_record_1(archives::Parfat_slot, print, archives::L_31);
    documents::normalise(print);
    try {
        // 0 means that neither the argument nor the menu record gave a usable number; throwing
        // sends it through the same refusal as a failed read.
        if (document_ < 1) throw std::runtime_error("nessun documento indicato");
        source_ =
            einvoice::read_source(archive, document_, company, codes, documents::chosen_bank(print), work.work_date);
    } catch (const std::exception& e) {
        refuse(" DOCUMENTO NON LETTO: " + std::string(e.what()) + " ");
        return framework::kExitStep;
    }
    // Set after the read, which assigns the whole of source_ and would wipe them out.
    source_.register_entry = true;
    source_.stylesheet = "fatturapa_v1.2.xsl";
    const std::string sex = trim(source_.party.party_sex);
    source_.codes.withholding_type = documents::withholding_type(sex.empty() ? ' ' : sex[0]);
    if (!sendable(trim(source_.tipfat.doc_type))) {
        refuse(" IL DOCUMENTO NON E' UNA FATTURA... ");
        return framework::kExitStep;
    }
    if (archives::whole(source_.intfat.doc_party) <= 0) {
        refuse(" CLIENTE NON INSERITO... ");
        return framework::kExitStep;
    }
    // First non-empty wins: the value already held, the document's, the company's, then I.
    if (chargeability_.empty()) {
        chargeability_ = trim(source_.intfat.vat_chargeability);
        if (chargeability_.empty()) chargeability_ = trim(company.company_vat_chargeability);
        if (chargeability_.empty()) chargeability_ = "I";
    }
    // As wide as the fields FPA10 draws over them. The labels take 16 characters from column 74,
    // so the values start at column 90.
    const std::string dots16(16, '\xFA'), dots20(20, '\xFA'), dots40(40, '\xFA');
    show(4, 74, "Codice Fiscale: " + dots16, 0, 7);
    show(5, 74, "Telefono      : " + dots20, 0, 7);
    show(6, 74, "Email", 0, 7);
    show(7, 74, dots40, 0, 7);

    const archives::Party& p = source_.party;
    show(4, 32, "Del " + framework::DATBAR(source_.intfat.doc_date), 15, 1);
    show(6, 14,
         "Cliente    " + framework::format_mask("####", static_cast<int>(archives::whole(source_.intfat.doc_party))), 0,
         7);
    show(6, 32, fit(p.party_name, 40), 0, 7);
    show(7, 32, fit(p.party_address, 40), 0, 7);
    show(8, 32, fit(p.party_town, 40), 0, 7);
    show(9, 32, "Codice Fiscale: " + fit(p.party_tax_code, 16), 0, 7);
    show(10, 32, "Partita IVA   : " + fit(p.party_vat_no, 11), 0, 7);
    const documents::DocumentTotals& t = source_.totals;
    const double total = chargeability_ == "S" ? t.taxable : t.taxable + t.vat;
    show(12, 14, "Imponibile      : " + framework::format_mask(kTotalMask, t.taxable), 0, 7);
    show(13, 14, "IVA             : " + framework::format_mask(kTotalMask, t.vat), 0, 7);
    show(14, 14, "Totale Documento: " + framework::format_mask(kTotalMask, total), 0, 7);
    // Once a file has been written, file_name_ holds its real name and must not be replaced by a
    // proposed one.
    if (shown_.empty())
        file_name_ = "IT" + trim(company.company_vat_number) + "_" + einvoice::record_progressive(source_) + ".xml";
    show(16, 14, "Nome File       : " + fit(file_name_, 40), 0, 7);
    return step::codes;
}

int PaeBill::FPA10() {
    trace.enter("FPA10");
    show(4, 90, fit(company.sender_fiscal_code, 16), 0, 7);
    show(5, 90, fit(company.sender_phone, 20), 0, 7);
    show(7, 74, fit(company.sender_email, 40), 0, 7);
    // The labels are 23 characters from column 14, which puts the values at column 37, where
    // ALTRIX edits them; change both together.
    show(21, 14, "Regime Fiscale       : " + fit(company.tax_regime, 4), 0, 7);
    show(22, 14, "Tipo Documento       : " + fit(company.default_document_kind, 4), 0, 7);
    show(23, 14, "Condizioni Pagamento : " + fit(company.payment_terms, 4), 0, 7);
    show(24, 14, "Modalita'  Pagamento : " + fit(company.payment_method, 4), 0, 7);
    show(26, 14, "Esigibilita' IVA IDS : " + chargeability_ + "   (-Immediata -Differita -Scissione)", 0, 7);
    return step::question;
}

}  // namespace qira::paebill
