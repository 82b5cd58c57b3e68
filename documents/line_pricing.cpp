/*
 * Computes what goes into the price and VAT fields of a document line. A typed VAT text goes
 * through read_vat_entry, which sorts it into rate, nature or refusal; a rate of 100 or more marks
 * a price with VAT inside, which separate_vat then splits. The functions keep no state, and only
 * vat_defaults and separate_vat change the line they are given.
 */
#include "documents/line_pricing.h"

#include <algorithm>
#include <cctype>

#include "archives/numtext.h"
#include "archives/record.h"
#include "documents/document_totals.h"
#include "framework/numbers.h"

namespace qira::documents {

namespace {

constexpr size_t kPriceWidth = 11;

float counted_qty(float qty) { return qty == 0 ? 1.0f : qty; }

// Takes "22", "22." and ".5" but not "." alone, since at least one digit is needed. A sign, a
// comma or an inner space leaves characters unread and fails.
bool is_rate_text(std::string_view t) {
    size_t digits = 0;
    size_t i = 0;
    for (; i < t.size() && std::isdigit(static_cast<unsigned char>(t[i])); ++i) ++digits;
    if (i < t.size() && t[i] == '.') {
        ++i;
        for (; i < t.size() && std::isdigit(static_cast<unsigned char>(t[i])); ++i) ++digits;
    }
    return i == t.size() && digits > 0;
}

}  // namespace

float default_price(const ArticleValues& article, std::string_view doc_type, int price_list) {
    constexpr std::array<std::string_view, 6> last_cost_types{"CA", "CD", "AU", "FR", "OF", "OC"};
    const std::string_view code = doc_type.substr(0, 2);
    if (std::find(last_cost_types.begin(), last_cost_types.end(), code) != last_cost_types.end())
        return article.last_cost;
    // Must come before the index below, which would otherwise leave the array for list 0 or a
    // number that is too high.
    if (price_list < 1 || price_list > static_cast<int>(article.prices.size())) price_list = 1;
    return article.prices[static_cast<size_t>(price_list - 1)];
}

std::optional<std::string> price_text(float price, int price_decimals) {
    std::string text = archives::number_text(price);
    if (text.size() <= kPriceWidth) return text;
    text = archives::number_text(framework::ROUND(price, price_decimals));
    if (text.size() <= kPriceWidth) return text;
    return std::nullopt;
}

float divided_price(float amount, float qty) { return amount / counted_qty(qty); }

float percentage_deduction(std::string_view description, const LineTable& lines, int k) {
    const std::string trimmed = archives::trim(description);
    float percent = archives::read_single(trimmed.size() > 2 ? std::string_view(trimmed).substr(trimmed.size() - 2)
                                                             : std::string_view(trimmed));
    if (percent == 0) percent = 23;
    float sum = 0;
    for (int i = 1; i < k && i <= static_cast<int>(lines.size()); ++i)
        sum += archives::read_single(lines[static_cast<size_t>(i - 1)].amount);
    return -framework::ROUND(sum / 2.0f * percent / 100.0f, 2);
}

float free_transfer_price(float price, float qty) { return -framework::ROUND(price * counted_qty(qty), 2); }

// Compares with the first four columns of each row, trimmed, so "N1" matches but "N2" does not:
// only N21 and N22 have rows. Small letters do not match; read_vat_entry raises them first.
bool is_exemption_nature(std::string_view text) {
    const std::string code = archives::trim(text);
    if (code.empty()) return false;
    return std::any_of(kExemptionRows.begin(), kExemptionRows.end(), [&](std::string_view row) {
        return archives::trim(row.substr(0, 4)) == code;
    });
}

std::string_view generic_nature_instead(std::string_view nature) {
    std::string code = archives::trim(nature);
    std::transform(code.begin(), code.end(), code.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (code == "N2") return "N2.1 o N2.2";
    if (code == "N3") return "N3.1 ... N3.6";
    if (code == "N6") return "N6.1 ... N6.9";
    return {};
}

std::string generic_nature_message(std::string_view nature) {
    const std::string_view instead = generic_nature_instead(nature);
    if (instead.empty()) return {};
    std::string code = archives::trim(nature);
    // A non-empty replacement proves that the trimmed code has two characters, so this write is
    // within bounds. It turns a typed "n6" into "N6".
    code[0] = 'N';
    return "Natura " + code + " generica, usare " + std::string(instead);
}

VatEntry read_vat_entry(std::string_view typed) {
    VatEntry entry;
    std::string text = archives::trim(typed);
    if (text.empty()) {
        entry.kind = VatEntry::Kind::rate;
        return entry;
    }
    if (text[0] == 'N' || text[0] == 'n') {
        std::transform(text.begin(), text.end(), text.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        if (is_exemption_nature(text)) {
            entry.kind = VatEntry::Kind::nature;
            entry.text = text;
        }
        // Runs for accepted natures too, where the message is empty: "n61" is stored as "N61",
        // while "n6" stays refused and gets the hint.
        entry.refusal = generic_nature_message(text);
        return entry;
    }
    if (is_rate_text(text)) {
        entry.kind = VatEntry::Kind::rate;
        entry.text = text;
        entry.value = archives::read_single(text);
    }
    return entry;
}

void vat_defaults(LineSlot& line, std::string_view party_vat_code, const archives::Artico* article) {
    archives::Fattur& f = line.fattur;
    if (archives::trim(f.line_vat_code).empty() && !archives::trim(party_vat_code).empty())
        f.line_vat_code = archives::trim(party_vat_code);
    // Tests the field again, so the article counts only when neither the line nor the party gave a
    // code.
    if (archives::trim(f.line_vat_code).empty() && article) {
        f.line_vat_code = archives::trim(article->art_vat_rate.text);
        f.line_vat_decimals = article->art_vat_decimals;
    }
}

bool needs_exemption_reference(const LineSlot& line) {
    return archives::trim(line.fattur.line_vat_code).starts_with("N");
}

// Call it once, and only for a rate of 100 or more: 122 is stored as 22, and a second call would
// store -78. The hundredths stay in their own field and are not touched.
float separate_vat(LineSlot& line, bool order_to_supplier) {
    archives::Fattur& f = line.fattur;
    const float rate = archives::read_single(f.line_vat_code);
    const float gross_rate = rate + f.line_vat_decimals.value / 100.0f;
    const NetPrice net = net_from_gross(f.line_price.value, gross_rate, counted_qty(f.line_qty.value),
                                        f.line_discount1.value, f.line_discount2.value,
                                        line.fatdor.line_discount3.value, order_to_supplier);
    f.line_price = archives::number_field(net.price);
    f.line_vat_code = archives::number_text(rate - 100.0f);
    line.amount = archives::number_text(net.amount);
    return net.amount;
}

}  // namespace qira::documents
