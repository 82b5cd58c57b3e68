// DatiBeniServizi: every priced line as a DettaglioLinee with the notes of
// the description lines under it, the per-rate and per-nature sums, and
// the VAT summaries drawn from them.
#include <cmath>

#include "archives/numtext.h"
#include "archives/record.h"
#include "documents/einvoice/einvoice_text.h"
#include "documents/einvoice/file_builder.h"
#include "documents/line_pricing.h"

namespace qira::documents::einvoice {

using archives::trim;

namespace {

constexpr std::string_view kSplitPayment = "Scissione dei pagamenti - art. 17ter DPR 633/1972";
constexpr std::string_view kReverseCharge =
    "Operazione soggetta al Reverse Charge art. 17, comma 6, lettera a-ter, DPR 633/72.";

// A line whose description starts with one of these prefixes ends the run of notes in notes(),
// which leaves it to the next line step.
bool starts_linked(std::string_view description) {
    return description.starts_with("IDDOCU") || description.starts_with("IDDATA") ||
           description.starts_with("IDITEM");
}

// The number of a nature code: N2.2 is 22, N7 is 7.
int nature_number(std::string_view code) {
    // The code must not be empty, since substr(1) throws on an empty view. Callers pass codes that
    // nature_code() has already put in its standard form.
    std::string digits;
    for (char c : code.substr(1))
        if (c != '.') digits += c;
    return static_cast<int>(archives::whole(digits));
}

}  // namespace

// Accepts a code with or without its dot and in either case, and returns the dotted form, or an
// empty string for anything not in the known list. "n22" is raised to "N22", gives the digits 22
// and comes back as "N2.2"; " N7 " comes back as "N7".
std::string nature_code(std::string_view text) {
    const std::string t = upper(trim(text));
    if (t.size() < 2 || t[0] != 'N') return {};
    std::string digits;
    for (size_t i = 1; i < t.size(); ++i) {
        // A dot is skipped just at index 2, after the first digit; anywhere else it fails the
        // digit test below and the code is rejected.
        if (t[i] == '.' && i == 2) continue;
        if (t[i] < '0' || t[i] > '9') return {};
        digits += t[i];
    }
    // Two digits at most, which also keeps std::stoi within range.
    if (digits.empty() || digits.size() > 2) return {};
    const int k = std::stoi(digits);
    // One-digit codes run from 1 to 7; the two-digit ones are listed by range, so 23 or 37 is
    // turned down although it has the right form.
    const bool known = (k >= 1 && k <= 7) || k == 21 || k == 22 || (k >= 31 && k <= 36) || (k >= 61 && k <= 69);
    if (!known) return {};
    return k < 10 ? "N" + std::to_string(k) : "N" + std::to_string(k / 10) + "." + std::to_string(k % 10);
}

// A negative value, or a NaN, fails the comparison and is refused in the same way as a figure that
// decimal_text cannot write. The field name goes into the message, so the user can find the
// figure.
std::string FileBuilder::percent(float value, std::string_view field) const {
    const std::optional<std::string> text = value >= 0 ? decimal_text(value, 2, 3) : std::nullopt;
    if (!text) throw Refusal("Percentuale non valida: " + std::string(field));
    return *text;
}

// Unlike percent(), this has no test of the sign, so negative totals go on to decimal_text.
std::string FileBuilder::amount(double value, std::string_view field) const {
    const std::optional<std::string> text = decimal_text(value, 2);
    if (!text) throw Refusal("Importo troppo grande: " + std::string(field));
    return *text;
}

// The nature a line at 0 % goes out with, line and summary alike: the
// party's own nature, else the line's VAT code.
std::string FileBuilder::nature_of(std::string_view line_code, int line_number) const {
    const std::string party = trim(s_.party.party_exemption_nature);
    // The party's nature wins over the line's code whenever it is filled in. Fee notes pass an
    // empty line code, so for them the party's is the sole source.
    const std::string stored = party.empty() ? trim(line_code) : party;
    const std::string line = std::to_string(line_number);
    if (stored.empty()) throw Refusal("Manca la natura IVA della riga " + line);
    const std::string code = nature_code(stored);
    if (code.empty()) throw Refusal("Natura IVA della riga " + line + " non valida: " + stored);
    // A known code can still be refused here, when generic_nature_message has something to say
    // about it. The ending tells the user that the code came from the customer and not from the
    // line.
    if (const std::string generic = generic_nature_message(code); !generic.empty())
        throw Refusal("Riga " + line + ": " + generic + (party.empty() ? "" : " (natura del cliente)"));
    return code;
}

FileBuilder::Line FileBuilder::line_values(int i) const {
    // A copy, so what is done to the slot during pricing does not touch the line held in lines_.
    LineSlot slot = lines_[static_cast<size_t>(i)];
    Line l;
    l.qty = slot.fattur.line_qty.value;
    // A missing quantity counts as 1. After this step qty_given is false for a negative quantity,
    // which line_and_notes() writes in another way.
    if (l.qty == 0) l.qty = 1;
    l.qty_given = l.qty > 0;
    l.article = archives::whole(slot.fattur.line_article);
    l.price = exact_figure(slot.fattur.line_price);
    // The totals gathered by the pricing call are dropped: the sums of the file are kept by
    // line_and_notes() in rates_ and natures_.
    DocumentTotals scratch;
    l.total = compute_line_amount(slot, type_.starts_with("OF"), scratch);
    float full_rate = line_vat_rate(slot);
    // Written as a negated range so that a NaN is refused too. The test comes before the fee
    // note's own rate is applied, so a bad rate on the line refuses the document even where that
    // rate would be replaced.
    if (!(full_rate >= 0 && full_rate < 100))
        throw Refusal("Aliquota IVA della riga " + std::to_string(i + 1) + " non valida");
    // In a fee note the line at index 3 carries the expenses, when there are any, and goes out at
    // 0 %. The others take the fee's rate if it lies between 0 and 100, and otherwise keep their
    // own.
    if (fee_note_ && i == 3 && fee_.expenses > 0) full_rate = 0;
    else if (fee_note_ && fee_.rate > 0 && fee_.rate < 100) full_rate = fee_.rate;
    // Whole hundredths make an exact map key where a float would not: 22 % becomes 2200, and 2200
    // / 100 gives the rate back when it is written.
    l.rate_hundredths = static_cast<int>(std::lround(full_rate * 100));
    // Not rounded here: a total of 100 at 22 % adds 22 to its rate, and summaries() rounds the sum
    // of each rate once.
    l.tax = full_rate > 0 ? exact_figure(full_rate) * l.total / 100.0 : 0;
    l.discounts = {slot.fattur.line_discount1.value, slot.fattur.line_discount2.value,
                   slot.fatdor.line_discount3.value};
    return l;
}

// The lines must come first, because summaries() writes the sums they leave behind.
// line_and_notes() returns the last index it used, so the loop's own increment steps past the
// notes already written.
void FileBuilder::goods_and_services() {
    x_.open("DatiBeniServizi");
    for (int i = 0; i < static_cast<int>(lines_.size()); ++i) i = line_and_notes(i);
    if (written_lines_ == 0) throw Refusal("Il documento non ha righe con un importo");
    summaries();
    x_.close();
}

// The line step for line i (0-based): its sums, and when its total is not
// 0 its DettaglioLinee and notes. Returns the last line it used.
int FileBuilder::line_and_notes(int i) {
    const LineSlot& slot = lines_[static_cast<size_t>(i)];
    const Line l = line_values(i);
    const std::string line_code = trim(slot.fattur.line_vat_code);
    const bool at_rate = l.rate_hundredths > 0;
    const bool fee_expenses = fee_note_ && i == 3 && fee_.expenses > 0;
    // A line without a rate needs a nature when it has a total. Outside fee notes, a VAT code
    // starting with "N" is enough: the nature is then checked, and can refuse the document, even
    // if the line has no total and is not written.
    const bool nature_line = !at_rate && (l.total != 0 || (!fee_note_ && line_code.starts_with("N")));
    std::string nature;
    if (nature_line) {
        nature = fee_note_ ? (trim(s_.party.party_exemption_nature).empty() ? "N1"
                                                                             : nature_of("", i + 1))
                           : nature_of(line_code, i + 1);
    }
    const std::string reference = trim(slot.fatdor.line_exemption_ref);
    // Keeps the first reference found on the lines stepped through, including those whose total is
    // 0, since this comes before the early return.
    if (exemption_ref_.empty()) exemption_ref_ = reference;
    if (at_rate) {
        // Lines of one rate share an entry: totals of 100 and 50 at 22 % leave a taxable sum of
        // 150 and a tax of 33 under the key 2200.
        Summary& sum = rates_[l.rate_hundredths];
        sum.taxable += l.total;
        sum.tax += l.tax;
    } else if (!nature.empty() && l.total != 0) {
        // The sums are keyed by number, N2.2 under 22, while nature_codes_ keeps the written form
        // for the summary. For each nature the first reference that is not empty stays.
        const int k = nature_number(nature);
        natures_[k].taxable += l.total;
        nature_codes_[k] = nature;
        if (!reference.empty() && !nature_refs_.contains(k)) nature_refs_[k] = reference;
    }
    // Leaves before the counter moves, so NumeroLinea has no gaps. Lines under this one are not
    // taken as its notes: the caller steps through them as lines of their own.
    if (l.total == 0) return i;

    // This counter numbers the written lines, while the messages give i + 1, the position in the
    // document. The two differ once a line has been skipped.
    ++written_lines_;
    x_.open("DettaglioLinee");
    x_.leaf("NumeroLinea", std::to_string(written_lines_));
    if (l.article > 0) {
        x_.open("CodiceArticolo");
        x_.leaf("CodiceTipo", "INTERNO");
        x_.leaf("CodiceValore", std::to_string(l.article));
        x_.close();
    }
    x_.leaf("Descrizione", text(slot.fattur.line_description, 1000,
                                "la descrizione della riga " + std::to_string(i + 1), true));
    const std::string where = "riga " + std::to_string(i + 1);
    if (l.qty_given) {
        const std::optional<std::string> q = decimal_text(l.qty, 4, 12);
        if (!q) throw Refusal("Quantita' troppo grande alla " + where);
        x_.leaf("Quantita", *q);
    }
    const std::string unit = text(slot.fattur.line_unit, 10, "", false);
    if (!unit.empty()) x_.leaf("UnitaMisura", unit);
    // A negative quantity goes out as a unit price of the whole line, so
    // that price times the quantity the schema assumes (1) is the total.
    const double unit_price = l.qty_given ? l.price : l.price * l.qty;
    // A price that stands for the whole line, or for a quantity of 1, is written with 2 decimals;
    // one to be multiplied by another quantity gets 6, so that the product stays close to the
    // total. A quantity of -2 at 10 goes out as -20 without Quantita.
    const std::optional<std::string> price = decimal_text(unit_price, l.qty == 1 || !l.qty_given ? 2 : 6);
    if (!price) throw Refusal("Prezzo troppo grande alla " + where);
    x_.leaf("PrezzoUnitario", *price);
    for (float d : l.discounts) {
        if (d <= 0) continue;
        x_.open("ScontoMaggiorazione");
        x_.leaf("Tipo", "SC");
        const std::optional<std::string> percent = decimal_text(d, 2, 3);
        if (!percent) throw Refusal("Sconto non valido alla " + where);
        x_.leaf("Percentuale", *percent);
        x_.close();
    }
    x_.leaf("PrezzoTotale", amount(l.total, where));
    // Drawn from the same hundredths that key the sums, so the line and its summary show the same
    // rate.
    x_.leaf("AliquotaIVA", percent(l.rate_hundredths / 100.0f, where));
    // The withholding mark goes on the first line of a fee note, unless the party type is "S" or
    // nothing is withheld.
    if (fee_note_ && i == 0 && trim(s_.party.party_type) != "S" && fee_.withholding > 0) x_.leaf("Ritenuta", "SI");
    if (!at_rate) x_.leaf("Natura", fee_expenses || nature_line ? nature : nature_of(line_code, i + 1));
    // Has to run before the close, so that the notes fall inside this DettaglioLinee. It also
    // moves i forward, so anything that needs this line's own index must come before it.
    notes(i);
    x_.close();
    return i;
}

// The description lines under a priced line, each a "NoteRiga"; `i` is left
// on the last one used.
void FileBuilder::notes(int& i) {
    // Each sentence is cut into pieces of fewer than 60 characters, the limit that ordinary notes
    // are given below.
    static const std::array<std::array<std::string_view, 3>, 2> kCharge{{
        {"Prestazione di servizi soggetta al Reverse Charge ex art.",
         "17 comma 6 D.P.R. 633/1972 - l'applicazione dell'IVA e' a", "carico del destinatario della fattura."},
        {"Operazione esente da imposta di bollo e senza addebito",
         "dell'IVA ai sensi dell'art.17DPR.633/72 e dell'art. 1", "comma 629 della Legge di Stabilita' 2015"},
    }};
    auto note = [&](std::string_view value) {
        x_.open("AltriDatiGestionali");
        x_.leaf("TipoDato", "NoteRiga");
        if (!value.empty()) x_.leaf("RiferimentoTesto", value);
        x_.close();
    };
    for (int j = i + 1; j < static_cast<int>(lines_.size()); ++j) {
        const LineSlot& next = lines_[static_cast<size_t>(j)];
        const std::string& description = next.fattur.line_description;
        if (starts_linked(description)) return;
        // An article, a price, a blank description or a leading "*" or "~" ends the run. Because i
        // has not moved yet, that line is handed back to the caller's loop.
        if (archives::whole(next.fattur.line_article) != 0 || next.fattur.line_price.value != 0 ||
            trim(description).empty() || description.starts_with("*") || description.starts_with("~"))
            return;
        i = j;
        // Tested before the plain "CHARGE" prefix, which these two also match. Index 6 is the
        // character after "CHARGE", and it picks the sentence.
        if (description.starts_with("CHARGE1") || description.starts_with("CHARGE2")) {
            // One text an element: the schema holds a single RiferimentoTesto.
            for (std::string_view sentence : kCharge[description[6] == '1' ? 0 : 1]) note(sentence);
        } else if (description.starts_with("CHARGE")) {
            // Any other CHARGE line leaves a NoteRiga without text.
            note({});
        } else {
            note(text(description, 60, "", false));
        }
    }
}

// Fee notes take their summaries from fee_, other documents from the sums that line_and_notes()
// gathered by rate and by nature. The shared lambda writes one DatiRiepilogo and adds its taxable
// amount to summary_total_, which does not include the tax.
void FileBuilder::summaries() {
    auto summary = [&](int hundredths, const std::string& nature, double taxable, double tax,
                       bool chargeability, std::string_view reference) {
        x_.open("DatiRiepilogo");
        x_.leaf("AliquotaIVA", percent(hundredths / 100.0f, "riepilogo IVA"));
        if (!nature.empty()) x_.leaf("Natura", nature);
        x_.leaf("ImponibileImporto", amount(taxable, "riepilogo IVA"));
        x_.leaf("Imposta", amount(tax, "riepilogo IVA"));
        if (chargeability) x_.leaf("EsigibilitaIVA", chargeability_);
        if (!reference.empty()) x_.leaf("RiferimentoNormativo", text(reference, 100, "", false));
        x_.close();
        summary_total_ += taxable;
    };
    const std::string_view split = chargeability_ == "S" ? kSplitPayment : std::string_view{};
    if (fee_note_) {
        // Expenses get a summary of their own at 0 %, apart from the fee, matching the line that
        // line_values() sets to rate 0.
        if (fee_.expenses > 0) summary(0, "N1", fee_.expenses, 0, false, "ESENTE ART. 15");
        const int rate = static_cast<int>(std::lround(fee_.rate * 100));
        const std::string party_nature = trim(s_.party.party_exemption_nature);
        // The same choice as for the fee note's lines, so line and summary carry the same nature.
        // The 1 serves to name a line in a refusal.
        const std::string nature = rate > 0 ? "" : party_nature.empty() ? "N1" : nature_of("", 1);
        summary(rate, nature, fee_.taxable(), rounded_vat(fee_.tax()), true, split);
        return;
    }
    for (const auto& [hundredths, sum] : rates_) summary(hundredths, "", sum.taxable, rounded_vat(sum.tax), true, split);
    for (const auto& [k, sum] : natures_) {
        if (sum.taxable == 0) continue;
        // One reference a summary: the lines' own, else what the nature or
        // the split payment calls for.
        std::string_view reference = split;
        // For N6 and its subcodes, such as N6.3 held as 63, the reverse charge text replaces the
        // split payment one; a reference found on the lines then replaces either.
        if (k == 6 || (k >= 61 && k <= 69)) reference = kReverseCharge;
        const auto own = nature_refs_.find(k);
        if (own != nature_refs_.end()) reference = own->second;
        summary(0, nature_codes_[k], sum.taxable, 0, false, reference);
    }
    if (rates_.empty() && natures_.empty()) throw Refusal("Il documento non ha riepiloghi IVA");
}

}  // namespace qira::documents::einvoice
