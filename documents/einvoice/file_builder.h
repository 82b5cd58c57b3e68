// The e-invoice file built from a Source (einvoice.h): the header, the
// lines and their notes, the general data, the summaries, the payment and
// the attachment. A value the schema would refuse is either mended in the
// one way that keeps its meaning (upper case, blanks, a date), left out
// where the element is optional, or refused with a message naming the
// field (a Refusal thrown by the builder).
#pragma once

#include <array>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "documents/einvoice/einvoice.h"
#include "documents/einvoice/xml_lines.h"

namespace qira::documents::einvoice {

struct Refusal : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A fee note's values (a professional's invoice with its fund contribution,
// withholding and advance expenses), taken from its fixed lines.
struct FeeNote {
    float rate = 0;               // the VAT rate of line 1
    float withholding_percent = 0;
    float fund_percent = 0;
    std::string fee_description;
    float fee = 0;
    float contribution = 0;
    float withholding = 0;
    std::string expenses_description;
    float expenses = 0;
    float taxable() const { return fee + contribution; }
    float tax() const { return rate > 0 ? rate * taxable() / 100.0f : 0; }
};

class FileBuilder {
public:
    FileBuilder(const Source& source, std::string_view progressive);
    std::string build();

private:
    struct Summary {
        double taxable = 0;
        double tax = 0;
    };
    // One priced line as the file gives it.
    struct Line {
        float qty = 1;
        bool qty_given = true;  // false for a negative quantity
        long article = 0;
        double price = 0;
        double total = 0;
        double tax = 0;
        int rate_hundredths = 0;
        std::string nature;  // for a line at 0 %
        std::array<float, 3> discounts{};
    };

    // header
    void transmission();
    void supplier_company();
    void register_entry();
    void customer_party();
    void reversed_parties();
    void intermediary();
    std::string party_who() const;
    std::string company_vat() const;
    std::string company_name() const;
    std::string party_nation() const;
    void seat(std::string_view who, std::string_view address, std::string_view number, std::string_view cap,
              std::string_view town, std::string_view province, std::string_view nation, bool foreign);
    // body
    void general_data();
    std::string document_kind() const;
    void convention();
    void linked_invoices();
    void ddt_references();
    void transport();
    void goods_and_services();
    int line_and_notes(int i);
    void notes(int& i);
    void summaries();
    void payment();
    void attachment();
    // fee note
    void reexpress_fee_note();

    Line line_values(int i) const;
    std::string nature_of(std::string_view line_code, int line_number) const;
    std::string amount(double value, std::string_view field) const;
    std::string percent(float value, std::string_view field) const;
    std::string text(std::string_view cp437, size_t max, std::string_view field, bool required) const;

    const Source& s_;
    std::string progressive_;
    LineTable lines_;  // the lines as the file shows them (a fee note's re-expressed)
    XmlLines x_;
    std::string type_;
    bool self_invoice_ = false;
    bool fee_note_ = false;
    bool foreign_party_ = false;
    FeeNote fee_;
    std::string chargeability_;
    std::string number_text_;
    std::string document_kind_;
    std::string exemption_ref_;  // the first one of the lines written
    std::map<int, Summary> rates_;     // by rate in hundredths
    std::map<int, Summary> natures_;   // by the nature's number (N2.2 is 22)
    std::map<int, std::string> nature_codes_;
    std::map<int, std::string> nature_refs_;  // the first exemption reference of a nature's lines
    double summary_total_ = 0;
    int written_lines_ = 0;
};

// A share capital as typed ("10.000,00", "10000.00"), or none when it does
// not read as an amount.
std::optional<float> share_capital(std::string_view typed);

// The Base64 text of `bytes` in lines of 76 characters.
std::vector<std::string> base64_lines(std::string_view bytes);

// "N2.2" from "N22", "n2.2" or "N2.2"; empty when the text is no nature the
// schema knows.
std::string nature_code(std::string_view text);

}  // namespace qira::documents::einvoice
