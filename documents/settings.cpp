/*
 * Repairs the settings record in memory field by field: most values outside their accepted set are
 * replaced by a default, and accepted ones stay. The numbers are then read from four text fields
 * that the repair does not touch, so the order of the two calls does not change their result.
 */
#include "documents/settings.h"

#include "archives/numtext.h"
#include "archives/record.h"

namespace qira::documents {

namespace {

bool yes_or_no(const std::string& flag) { return flag == "S" || flag == "N"; }

// A character size below 1 becomes 10, always stored without a leading blank.
void normalise_size(std::string& field) {
    float value = archives::read_single(field);
    if (value < 1) value = 10;
    field = archives::number_text(value);
}

}  // namespace

void normalise_settings(archives::Param& s) {
    s.par_0 = "E";
    s.par_pdf_command = archives::trim(s.par_pdf_command);
    for (std::string* size : {&s.par_pcl_company_size, &s.par_pcl_address_size, &s.par_pcl_advert_size})
        normalise_size(*size);
    if (archives::read_single(s.par_price_decimals) == 0) s.par_price_decimals = "2";
    if (!yes_or_no(s.par_unload_zero_stock)) s.par_unload_zero_stock = "S";
    for (std::string* flag : {&s.par_unload_components, &s.par_ca_with_return, &s.par_payment_required})
        if (!yes_or_no(*flag)) *flag = "N";
    // Blank or unknown text counts as "N" here, while the two zero-stock switches fall back to
    // "S".
    for (std::string* flag : {&s.par_finished_article_search, &s.par_free_if_no_price, &s.par_lot_on_invoice,
                              &s.par_journals, &s.par_mod_deliveries, &s.par_vat_codes})
        if (*flag != "S") *flag = "N";
    // The cast keeps letters above 127 from turning negative where char is signed, which would put
    // them below 'A'. A type starting with a digit, such as "1", becomes "FT".
    if (s.par_auto_doc_type.empty() || static_cast<unsigned char>(s.par_auto_doc_type[0]) < 'A')
        s.par_auto_doc_type = "FT";
    if (!yes_or_no(s.par_search_zero_stock)) s.par_search_zero_stock = "S";
    float mode = archives::read_single(s.par_4);
    if (mode < 1 || mode > 3) s.par_4 = "1";
}

SettingsNumbers settings_numbers(const archives::Param& s) {
    return {archives::read_single(s.par_carrier_count), archives::read_single(s.par_skip_lines),
            archives::read_single(s.par_credit_limit), archives::read_single(s.par_tobacco_margin)};
}

}  // namespace qira::documents
