// The company record: the two layout names are used trimmed, and the e-invoice
// settings left blank (as in a record written before they existed) take the
// values the suite assumes.
#include "archives/layouts.h"

namespace qira::archives {

namespace {

void default_when_blank(std::string& field, std::string_view value) {
    if (trim(field).empty()) field = value;
}

}  // namespace

void hook_L_60(Dikta& fields, const LayoutContext&) {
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
