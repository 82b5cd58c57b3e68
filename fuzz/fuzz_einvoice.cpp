// The e-invoice writer on any field texts of the document, its party and
// the company, as the data files may hold them: no fault, and every file
// it does not refuse passes the FatturaPA schema.
#include <string>
#include <vector>

#include "archives/numtext.h"
#include "documents/einvoice/einvoice.h"
#include "documents/einvoice/schema_validator.h"
#include "fuzz/fuzz_support.h"

namespace {

using namespace qira;

// The input cut at "|" into the texts the fields take in turn; a field
// past the end keeps the sound value it starts with.
class Fields {
public:
    // An empty part counts: "a||b" gives three parts, the middle one empty, and "a|" gives two.
    // The loop runs while from equals the size so that the empty part after a final bar is kept.
    // Empty input therefore still gives one empty part.
    explicit Fields(std::string_view text) {
        size_t from = 0;
        while (from <= text.size()) {
            const size_t bar = text.find('|', from);
            parts_.emplace_back(text.substr(from, bar == std::string_view::npos ? text.npos : bar - from));
            if (bar == std::string_view::npos) break;
            from = bar + 1;
        }
    }
    // An empty part overwrites the field with nothing; only a part that is absent leaves the
    // starting value.
    void take(std::string& field) {
        if (next_ < parts_.size()) field = parts_[next_];
        ++next_;
    }
    // Text and value are set together, the value read back from the text, so the two cannot
    // disagree. With no part left, the value is reread from the text the field already had.
    void take(archives::Num& field) {
        std::string text = field.text;
        take(text);
        field = {text, archives::read_single(text)};
    }

private:
    std::vector<std::string> parts_;
    size_t next_ = 0;
};

// One line is filled, quantity 1 at price 10, and the other slots stay as clear_line_table leaves
// them. The table is cleared before that line is set, or its values would be lost.
documents::einvoice::Source sound_source() {
    documents::einvoice::Source s;
    s.record = 7;
    documents::clear_line_table(s.lines);
    s.company.company_name = "Frantoio";
    s.company.company_address = "Via Roma 1";
    s.company.company_city = "Noto";
    s.company.company_vat_number = "01234567890";
    s.company.company_post_code = "96017";
    s.company.sender_fiscal_code = "01234567890";
    s.party.party_name = "Bar";
    s.party.party_address = "Corso 2";
    s.party.party_cap = "96100";
    s.party.party_town = "Siracusa";
    s.party.party_vat_no = "09876543210";
    s.tipfat.doc_type = "FT";
    s.intfat.doc_number = "7";
    s.intfat.doc_date = "010325";
    s.codes = {"TD01", "TP02", "MP05", "RT01"};
    s.work_date = "010325";
    archives::Fattur& f = s.lines[0].fattur;
    f.line_qty = {"1", 1};
    f.line_description = "Olio";
    f.line_price = {"10", 10};
    f.line_vat_code = "22";
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    documents::einvoice::Source s = sound_source();
    Fields in(fuzz::as_text(data, size));
    // The order of this list is the input's format: "a||b" sets company_name to "a", empties
    // company_name2 and puts "b" in company_address. A field inserted here shifts every later
    // part, so saved inputs would then reach different fields.
    for (std::string* field :
         {&s.company.company_name, &s.company.company_name2, &s.company.company_address, &s.company.company_city,
          &s.company.company_province, &s.company.company_post_code, &s.company.sender_phone,
          &s.company.sender_email, &s.company.tax_regime, &s.company.pension_fund_kind,
          &s.company.intermediary_name, &s.company.intermediary_country, &s.company.intermediary_vat_number,
          &s.company.intermediary_code, &s.party.party_name, &s.party.party_name2, &s.party.party_address,
          &s.party.party_cap, &s.party.party_town, &s.party.party_province, &s.party.party_country,
          &s.party.party_vat_no, &s.party.party_tax_code, &s.party.party_type, &s.party.party_exemption_nature,
          &s.party.party_doc_type, &s.party.party_ipa_code, &s.party_additional.einv_recipient_code,
          &s.party_additional.einv_pec, &s.party_additional.einv_cig, &s.party_additional.einv_doc_id,
          &s.tipfat.doc_type, &s.tipfat.number_suffix, &s.intfat.doc_number, &s.intfat.doc_date,
          &s.intfat.vat_chargeability, &s.intfat.doc_variant, &s.intfat.stamp_duty, &s.codes.document_kind,
          &s.codes.payment_condition, &s.codes.payment_method, &s.codes.withholding_type, &s.bank.name,
          &s.bank.account, &s.pdf})
        in.take(*field);
    // Each line takes eight parts in this order. The 45 texts above come first, so parts 46 to 53
    // fill the first line and part 54 is the second line's quantity.
    for (size_t i = 0; i < 8; ++i) {
        archives::Fattur& f = s.lines[i].fattur;
        in.take(f.line_qty);
        in.take(f.line_article);
        in.take(f.line_description);
        in.take(f.line_price);
        in.take(f.line_unit);
        in.take(f.line_vat_code);
        in.take(f.line_discount1);
        in.take(s.lines[i].fatdor.line_exemption_ref);
    }
    // The totals work on a copy, so whatever compute_totals does to its lines, build_einvoice
    // still gets the texts as taken from the input.
    documents::LineTable computed = s.lines;
    // Computed only after all fields are taken, because the document type, the variant and the
    // lines may all have come from the input.
    s.totals = documents::compute_totals({s.tipfat.doc_type, s.intfat.doc_variant, 0, 0, 0}, computed, 100);
    const documents::einvoice::Built built = documents::einvoice::build_einvoice(s, "00007");
    // A refusal is an accepted outcome and ends the run without a check; only a file that was
    // built has to satisfy the schema.
    if (built.ok()) {
        const documents::einvoice::Validation v = documents::einvoice::validate_einvoice(built.xml);
        // Printed ahead of the check, so that the validator's reason is on stderr when the check
        // fails.
        if (!v.ok) std::fprintf(stderr, "%s\n", documents::einvoice::validation_message(v).c_str());
        fuzz::require(v.ok, "a file the writer does not refuse passes the schema");
    }
    return 0;
}
