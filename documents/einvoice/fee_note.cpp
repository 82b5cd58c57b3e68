// A fee note re-expressed for the e-invoice: the fee and the advance
// expenses become lines 1 and 4, the free lines after the fixed eight
// become the notes of line 4, and the fund contribution, the withholding
// and the rate are kept apart for their own elements. The stored document
// is not changed.
#include "archives/numtext.h"
#include "archives/record.h"
#include "documents/einvoice/file_builder.h"

namespace qira::documents::einvoice {

using archives::trim;

namespace {

// A percent from a caption: the first two of the last three characters of
// the trimmed text ("CASSA DI PREVIDENZA  4%" gives 4).
float caption_percent(std::string_view description) {
    const std::string t = trim(description);
    if (t.size() < 3) return 0;
    return archives::read_single(trim(t.substr(t.size() - 3, 2)));
}

}  // namespace

void FileBuilder::reexpress_fee_note() {
    const LineTable& in = s_.lines;
    auto price = [&](size_t i) { return in[i].fattur.line_price.value; };
    fee_.rate = archives::read_single(in[0].fattur.line_vat_code);
    if (!(fee_.rate >= 0 && fee_.rate < 100)) throw Refusal("Aliquota IVA della parcella non valida");
    fee_.withholding_percent = caption_percent(in[5].fattur.line_description);
    fee_.fund_percent = caption_percent(in[1].fattur.line_description);
    if (price(0) > 0) {
        fee_.fee = price(0);
        fee_.fee_description = in[0].fattur.line_description;
    }
    if (price(1) > 0) fee_.contribution = price(1);
    if (price(5) > 0) fee_.withholding = price(5);
    if (price(6) > 0) {
        fee_.expenses = price(6);
        fee_.expenses_description = in[6].fattur.line_description;
    }
    clear_line_table(lines_);
    auto priced = [&](size_t i, const std::string& description, float amount) {
        if (amount <= 0) return;
        archives::Fattur& f = lines_[i].fattur;
        f.line_qty.value = 1;
        f.line_article = "1";
        f.line_description = description;
        f.line_price.value = amount;
        f.line_unit = "NU";
        f.line_vat_code = "N1";
    };
    priced(0, fee_.fee_description, fee_.fee);
    priced(3, fee_.expenses_description, fee_.expenses);
    for (size_t k = 8; k < 38; ++k) lines_[k - 4].fattur.line_description = in[k].fattur.line_description;
}

}  // namespace qira::documents::einvoice
