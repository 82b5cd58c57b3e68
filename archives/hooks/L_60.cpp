// The company record: the fields from offset 490 on were added later, so an
// older record holds NUL bytes there (the table blanks the texts, this hook the
// one number). The two layout names are trimmed, and the e-invoice settings
// left blank take the values the suite assumes.
#include "archives/layouts.h"

namespace qira::archives {

namespace {

void default_when_blank(std::string& field, std::string_view value) {
    if (trim(field).empty()) field = value;
}

}  // namespace

void hook_L_60(Dikta& fields, const LayoutContext&) {
    fields.shared_articles_company.text = nul_to_blank(fields.shared_articles_company.text);
    fields.main_layout = trim(fields.main_layout);
    fields.second_layout = trim(fields.second_layout);
    default_when_blank(fields.tax_regime, "RF01");
    default_when_blank(fields.default_document_kind, "TD01");
    default_when_blank(fields.payment_terms, "TP02");
    default_when_blank(fields.payment_method, "MP05");
    default_when_blank(fields.company_vat_chargeability, "I");
    default_when_blank(fields.e_invoice_folder, "C:\\QIRA_ELE");
}

}  // namespace qira::archives
