// The price half of a document line: the default price, the price keys
// (division, percentage deduction), the free-transfer line, the VAT field
// (a rate, an exemption nature, or a price that includes VAT) and the
// defaults of the VAT rate.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "archives/layouts.h"
#include "documents/article_values.h"
#include "documents/line_table.h"

namespace qira::documents {

// 620: the price an article brings to a line: its price list `price_list`
// (1 to 10; 0 or out of range counts as 1), or its last purchase price for
// the incoming types CA, CD, AU, FR and the orders OF, OC.
float default_price(const ArticleValues& article, std::string_view doc_type, int price_list);

// The text the 11-character price field stores: the shortest number text,
// or when that is too wide the value rounded to `price_decimals`; none when
// even that does not fit (the caller beeps and keeps the field open).
std::optional<std::string> price_text(float price, int price_decimals);

// F5 in the price field: the typed amount divided by the quantity (0
// counting as 1).
float divided_price(float amount, float qty);

// F8 in the price field of line k (1-based): half the sum of the amounts
// of lines 1 to k-1, times the percentage in the last two characters of
// the trimmed description (23 when they read 0), over 100, rounded to
// cents and negated.
float percentage_deduction(std::string_view description, const LineTable& lines, int k);

// Discount 1 = 99: the free-transfer line that follows the line, with the
// negated value of price x quantity (0 counting as 1) as its price.
inline constexpr std::string_view kFreeTransferText = "Cessione Gratuita Art. 2, comma 2, n. 4, DPR n. 633/72";
float free_transfer_price(float price, float qty);

// The exemption natures the VAT field accepts, as the rows of the window
// "NON SOGGETTO A IVA" show them (code, then the text).
inline constexpr std::array<std::string_view, 21> kExemptionRows{
    "N1  Operazioni escluse ex art. 15",
    "N21 Operazioni non soggette ad IVA ai sensi degli artt. da 7 a 7-septies",
    "N22 Operazioni non soggette - altri casi",
    "N31 Operazioni non imponibili - esportazioni",
    "N32 Operazioni non imponibili - cessioni intracomunitarie (Art.41  /  Art.58)",
    "N33 Operazioni non imponibili - cessioni verso San Marino",
    "N34 Operazioni non imponibili - operazioni assimilate alle cessioni all'esportazione",
    "N35 Operazioni non imponibili - a seguito di dichiarazioni d'intento",
    "N36 Operazioni non imponibili - altre operazioni che non concorrono alla formazione del plafond",
    "N4  Operazioni esenti",
    "N5  Regime del margine/IVA non esposta IN fattura",
    "N61 Inversione contabile - cessione di rottami e altri materiali di recupero",
    "N62 Inversione contabile - cessione di oro e argento puro",
    "N63 Inversione contabile - subappalto nel settore edile",
    "N64 Inversione contabile - cessione di fabbricati",
    "N65 Inversione contabile - cessione di telefoni cellulari",
    "N66 Inversione contabile - cessione di prodotti elettronici",
    "N67 Inversione contabile - prestazioni comparto edile e settori connessi",
    "N68 Inversione contabile - operazioni settore energetico",
    "N69 Inversione contabile - altri casi",
    "N7  IVA assolta in altro stato UE (vendite a distanza)",
};

// Whether a VAT text (trimmed) is one of the natures above.
bool is_exemption_nature(std::string_view text);

// The natures to use instead of a generic one (N2, N3, N6, which the
// exchange system refuses since 2021): "N6.1 ... N6.9"; empty for any
// other text. The nature may be written with or without its point.
std::string_view generic_nature_instead(std::string_view nature);
// "Natura N6 generica, usare N6.1 ... N6.9"; empty for a nature that is not generic.
std::string generic_nature_message(std::string_view nature);

// What the VAT rate field takes: blank (a line without VAT), a rate of up
// to three digits with an optional decimal part (100 and above: the price
// includes VAT at value - 100), or an exemption nature (typed in either
// case, stored in capitals). Anything else is refused, so that no stored
// line carries a code the e-invoice could not name.
struct VatEntry {
    enum class Kind { rate, nature, refused };
    Kind kind = Kind::refused;
    std::string text;  // as the field stores it
    float value = 0;   // the rate; 0 for a nature or a blank
    std::string refusal;  // why a refused text is refused, when there is more to say than a beep
    bool includes_vat() const { return kind == Kind::rate && value >= 100; }
};
VatEntry read_vat_entry(std::string_view typed);

// 650: an empty VAT rate takes the party's VAT code when it has one, else
// the article's rate and hundredths (article 0: nothing).
void vat_defaults(LineSlot& line, std::string_view party_vat_code, const archives::Artico* article);

// Whether the line's VAT asks for the exemption reference.
bool needs_exemption_reference(const LineSlot& line);

// 35000: the line's price includes VAT at its rate + hundredths, both
// counted from 100 (122 is 22 %): the price becomes the net price (5
// decimals), the rate the rate less 100, and the amount is computed again
// from the net price. Returns the amount.
float separate_vat(LineSlot& line, bool order_to_supplier);

}  // namespace qira::documents
