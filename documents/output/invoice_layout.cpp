// The full page layout of a document: the heading of every page, the lines
// with their numeric columns and the page break, then on the last page the
// notices, the VAT summary, the totals, the transport block and the notices
// of delivery notes; the second copy over the company's second background;
// LASER.PDF and the answer's step.
#include <algorithm>
#include <cmath>
#include <vector>

#include "archives/numtext.h"
#include "archives/record.h"
#include "documents/output/finishing.h"
#include "documents/output/invoice_body.h"
#include "documents/output/masks.h"
#include "documents/output/page_heading.h"
#include "framework/dates.h"
#include "framework/numbers.h"

namespace qira::documents::output {

namespace {

using archives::trim;

constexpr std::string_view kAmount = "##,###,###.##";
// This row holds the captions. rows_ is raised before a line prints, so the first line lands on
// row 24.
constexpr int kFirstBodyRow = 23;
// The test comes after printing: the 34th row still goes on row 57, and then the page breaks.
constexpr int kBodyRows = 33;  // the page breaks once the counter passes it

bool blank(std::string_view text) { return trim(text).empty(); }
// Only the exact text "S" counts; "s" or "S " is a no.
bool is_yes(const std::string& setting) { return setting == "S"; }

// An amount at (row, column) in its mask; one too wide for the mask keeps
// its right edge and grows to the left. A float figure rounds from its 7
// significant digits, a double (the document's totals) from its 15.
template <typename Number>
void amount_at(PclPage& p, int row, int column, std::string_view mask, Number value) {
    // A text of 15 characters in a mask of 13 at column 57 starts at column 55, so both end at the
    // same place. The start stops at column 0, where a still wider text grows to the right.
    const std::string text = whole_mask(mask, value);
    const int wider = static_cast<int>(text.size()) - static_cast<int>(mask.size());
    p.at(row, std::max(0, column - wider), text);
}

// A discount as a number, without the blank of its sign.
std::string discount_text(float value) { return archives::number_text(value); }

// Holds one copy's open page and what its lines leave for the end: the quantity sum, the notice
// flags and the legal reference, which after_lines and totals print. The same object makes both
// copies, as copy() resets these values at its start.
class InvoiceRun {
public:
    // Both references must outlive the run. param_ stays tied to the settings given here, even
    // when copy() later receives another PrintSettings.
    InvoiceRun(const PrintSettings& print, OutputTarget& target) : target_(target), param_(print.param) {}

    bool first_copy = true;  // the registry and producer numbers print on the first copy only

    // One copy from its first page; the last page stays open in `page_`.
    Outcome copy(const LoadedDocument& doc, const PrintSettings& print);
    // Handed out by reference so that the caller can end the last page, after choosing what
    // follows it.
    PclPage& page() { return page_; }

private:
    void start_page(const LoadedDocument& doc, const PrintSettings& print);
    void captions();
    void convention_line(const LoadedDocument& doc);
    Outcome line(const LoadedDocument& doc, const PrintSettings& print, const LineSlot& slot);
    void article_text(const LineSlot& slot, const archives::Artico& article, const std::string& description,
                      const std::string& lot);
    void numeric_columns(const LoadedDocument& doc, const PrintSettings& print, const LineSlot& slot,
                         const LineValues& v, int computed_packages);
    void after_lines(const LoadedDocument& doc, const PrintSettings& print);
    void vat_summary(const LoadedDocument& doc);
    void totals(const LoadedDocument& doc);
    void transport_block(const PrintSettings& print);
    void delivery_notices(const PrintSettings& print);

    OutputTarget& target_;
    const archives::Param& param_;
    PclPage page_;
    // The page number and the principal, passed to page_heading for every page.
    HeadingState heading_;
    // Body rows used on the current page; a wrapped description and the convention line count too.
    int rows_ = 0;
    // Runs on across page breaks, so the total at the end covers the whole copy.
    float total_qty_ = 0;
    bool reverse_charge_ = false;
    bool uncharged_vat_ = false;
    std::string legal_reference_;
    // The mask for the slot being printed, set anew by line() for each slot before its price is
    // shown.
    std::string price_mask_ = "##,###.##";
    // In rows of six to the inch; stays 0 when no summary is printed, and the notes in totals then
    // start at their lowest fixed row.
    int summary_last_row_ = 0;
};

void InvoiceRun::start_page(const LoadedDocument& doc, const PrintSettings& print) {
    // The principal has to be in heading_ before page_heading reads it. The assignment below
    // throws away the old page, so that page must have been ended first.
    heading_.principal = archives::whole(doc.datfat.doc_consignee.value);
    page_ = page_heading(doc, print, target_.lookups, heading_);
}

void InvoiceRun::captions() {
    const bool packages = param_.par_print_packages == "S" || param_.par_print_packages == "X";
    const bool lots = is_yes(param_.par_lot_on_invoice);
    page_.pitch(15);
    if (is_yes(param_.par_ean_on_invoice)) page_.at(kFirstBodyRow, 35, "EAN Code");
    // "Lotto" at column 44 stands over the lot that article_text prints there when packages and
    // lots are both on. Packages alone stand lower right, near column 57 of numeric_columns.
    if (packages && lots) {
        page_.at(kFirstBodyRow, 44, "Lotto       Colli");
    } else if (packages) {
        page_.at(kFirstBodyRow, 55, "Colli");
    } else if (lots) {
        page_.at(kFirstBodyRow, 53, "Lotto");
    }
}

void InvoiceRun::convention_line(const LoadedDocument& doc) {
    const archives::PartyAdditional& extra = doc.party_extra;
    // The document's own text wins; the party's CIG is used only when that text is blank.
    const std::string cig = blank(doc.datfat.doc_destination_text) ? trim(extra.einv_cig)
                                                                     : trim(doc.datfat.doc_destination_text);
    const std::string convention = trim(extra.einv_doc_id), cup = trim(extra.einv_cup);
    if (convention.empty() && cup.empty() && cig.empty()) return;
    // A row is taken only once there is something to print, so a document without these references
    // starts its lines one row higher.
    ++rows_;
    std::string text = "Convenzione";
    if (!convention.empty()) text += " " + convention;
    if (!cup.empty()) text += " Cup: " + cup;
    if (!cig.empty()) text += " Cig: " + cig;
    page_.at(kFirstBodyRow + rows_, 0, text);
}

// Chooses among three arrangements in this order: packages with lots, alternative code, plain
// description. The first can raise rows_ by one for a long text, and numeric_columns, called
// afterwards, then sets its figures beside the second row.
void InvoiceRun::article_text(const LineSlot& slot, const archives::Artico& article, const std::string& description,
                              const std::string& lot) {
    const std::string code_setting = param_.par_alt_code_on_invoice;
    const bool packages = param_.par_print_packages == "S" || param_.par_print_packages == "X";
    const bool lots = is_yes(param_.par_lot_on_invoice);
    const bool code = code_setting == "1" || code_setting == "2";
    if (code)
        page_.at(kFirstBodyRow + rows_, 0,
                 archives::fit(code_setting == "1" ? article.art_alt_code : article.art_alt_code2, 10));
    if (packages && lots) {
        std::string text = trim(description);
        if (!blank(slot.fatdor.line_calibre)) text += " Cal " + slot.fatdor.line_calibre;
        // A text of 60 characters prints 42 here and 18 on the next row; beyond 42 + 27 = 69 the
        // rest is dropped. The size test comes first because substr throws when its start lies
        // past the end.
        page_.at(kFirstBodyRow + rows_, 0, text.substr(0, 42));
        if (text.size() > 42 && !blank(text.substr(42, 27))) {
            ++rows_;
            page_.at(kFirstBodyRow + rows_, 0, text.substr(42, 27));
        }
        page_.at(kFirstBodyRow + rows_, 44,
                 lot + " " + framework::format_mask("####", archives::read_single(slot.fatdor.line_packages)));
        return;
    }
    const int row = kFirstBodyRow + rows_;
    if (code) {
        if (!lots) {
            page_.at(row, 11, description.substr(0, 48));
        } else {
            // The narrower pitch makes room for description and lot in one text. It goes back to
            // 15 afterwards.
            page_.pitch(17);
            page_.at(row, 11, description + lot);
            page_.pitch(15);
        }
        return;
    }
    if (!lots) {
        page_.at(row, 0, description);
        return;
    }
    page_.pitch(17);
    // The description is fitted to 38 characters so that the barcode starts at the same column on
    // every line.
    if (is_yes(param_.par_ean_on_invoice))
        page_.at(row, 0, archives::fit(description, 38) + " " + article.art_barcode + lot);
    else
        page_.at(row, 0, description + lot);
    page_.pitch(15);
}

void InvoiceRun::numeric_columns(const LoadedDocument& doc, const PrintSettings& print, const LineSlot& slot,
                                 const LineValues& v, int computed_packages) {
    const int row = kFirstBodyRow + rows_;
    const float line_packages = archives::read_single(slot.fatdor.line_packages);
    page_.pitch(15);
    // Column 57 has two sources that cannot meet: line() passes a computed count above 0 only for
    // the setting "S", while the line's own packages below need "X".
    if (computed_packages > 0) page_.at(row, 57, framework::format_mask("####", computed_packages));
    // With lots on, article_text has already printed these packages next to the lot, so they are
    // left out here.
    if (param_.par_print_packages == "X" && archives::read_single(print.transport.packages) > 0 &&
        line_packages > 0 && !is_yes(param_.par_lot_on_invoice))
        page_.at(row, 57, framework::format_mask("####", line_packages));
    page_.pitch(12);
    page_.at(row, 51, slot.fattur.line_unit);
    if (v.qty > 0) {
        amount_at(page_, row, 54, "######.##", v.qty);
        // Summed before the return below, so a delivery note without prices still gets its total
        // quantity.
        total_qty_ += v.qty;
    }
    // Leaving here also skips the two notice flags further down, so such a note sets neither of
    // them.
    if (doc.tipfat.doc_type == "DD" && print.transport.price_answer != "S") return;
    if (v.price > 0) amount_at(page_, row, 66, price_mask_, v.price);
    // Needs a price of exactly 0 together with a quantity; a text line does not get the word.
    if (v.qty > 0 && v.price == 0 && is_yes(param_.par_free_if_no_price)) page_.at(row, 67, "Omaggio");
    if (v.discount1 > 0 || v.discount2 > 0 || v.discount3 > 0) {
        std::string text;
        // A third discount standing alone prints without a plus sign. Otherwise the parts are
        // joined, 10 and 5 giving "10+5".
        if (v.discount3 > 0 && v.discount1 == 0 && v.discount2 == 0) {
            text = discount_text(v.discount3);
        } else {
            if (v.discount1 > 0) text = discount_text(v.discount1);
            if (v.discount2 > 0) text += "+" + discount_text(v.discount2);
            if (v.discount3 > 0) text += "+" + discount_text(v.discount3);
        }
        page_.pitch(17);
        page_.at(row, 107, text);
        page_.pitch(12);
    }
    // A first discount of exactly 99 sets the flag that totals needs, together with the setting
    // par_free_vat_waiver, for its waiver notice.
    if (v.discount1 == 99) uncharged_vat_ = true;
    // Searching from position 0 only makes this a test of the beginning, so "N6" and "N6.1" both
    // match. One such line is enough for the notice.
    if (slot.fattur.line_vat_code.rfind("N6", 0) == 0) reverse_charge_ = true;
    // Tested against 0 and not for being positive, so negative amounts are printed too.
    if (v.amount != 0) amount_at(page_, row, 80, "###,###.##", v.amount);
    page_.at(row, 92, archives::fit(slot.fattur.line_vat_code, 3));
}

Outcome InvoiceRun::line(const LoadedDocument& doc, const PrintSettings& print, const LineSlot& slot) {
    // The first reference met is kept for the copy and later ones are ignored. It is taken even
    // from a slot that prints nothing.
    if (legal_reference_.empty() && !blank(slot.fatdor.line_exemption_ref))
        legal_reference_ = trim(slot.fatdor.line_exemption_ref);
    const LineValues v = r30000(slot);
    price_mask_ = price_mask(param_, v.price);
    const std::string lot = is_yes(param_.par_lot_on_invoice) ? slot.fatdor.line_lot : "";
    const std::string description = v.description.empty() ? " " : v.description;
    // A slot with neither quantity nor visible text uses no row, which is how the unused slots of
    // the table pass through.
    if (v.qty > 0 || !blank(description)) {
        ++rows_;
        const long code = archives::whole(v.article);
        archives::Artico article;
        if (code > 0 && target_.lookups.article) article = target_.lookups.article(code);
        const int packages = param_.par_print_packages == "S" ? computed_packages(v.qty, article) : 0;
        page_.pitch(15);
        // Without an article there are no codes, barcode or packages to place, so the description
        // starts at column 0 and a lot follows after 50 characters.
        if (code <= 0) {
            page_.at(kFirstBodyRow + rows_, 0,
                     blank(lot) ? description : archives::fit(description, 50) + " " + lot);
        } else {
            article_text(slot, article, description, lot);
        }
        numeric_columns(doc, print, slot, v, packages);
        page_.pitch(12);
        // When the last line of a document fills the page, this still opens a new one, and
        // after_lines prints the totals there.
        if (rows_ > kBodyRows) {
            rows_ = 0;
            page_.at(65, 78, "<CONTINUA>");
            // The page has to be written before start_page replaces it; a failure ends the copy
            // here.
            if (Outcome ended = end_page(page_, target_.pipeline); !ended.ok) return ended;
            ++heading_.page;
            start_page(doc, print);
        }
    }
    const bool fee_note = doc.tipfat.doc_type == "FA" || doc.intfat.doc_variant == "R";
    if (fee_note && v.description.rfind("RITENUTA D'ACCONTO", 0) == 0) {
        page_.bold(true);
        page_.pitch(12);
        // The cut at 18 is the length of the caption tested above, so text typed after it is
        // dropped. The row is fixed near the foot, apart from the line's own row in the body.
        page_.at(59, 38, v.description.substr(0, 18) + " Euro " + whole_mask(price_mask_, v.price));
        page_.bold(false);
    }
    return {true, {}};
}

void InvoiceRun::vat_summary(const LoadedDocument& doc) {
    const DocumentTotals& t = doc.totals;
    page_.pitch(15);
    // At 12 lines per inch row 118 is as far down as row 59 at 6. Both texts go to the same row,
    // so the second underlines the first.
    page_.lines_per_inch(12);
    page_.at(118, 60, "Imponibile    Al% IVA         ");
    page_.at(118, 60, "_____________ ___ ____________");
    page_.lines_per_inch(6);
    int row = 59;
    for (const SummaryRow& r : vat_summary_rows(t)) {
        ++row;
        // The parts are 13 + 3 + 1 + 13 = 30 characters wide, the width of the caption above them.
        page_.at(row, 60, whole_mask(kAmount, r.taxable) + r.rate + " " + whole_mask(kAmount, r.vat));
    }
    // totals doubles this for its 12-per-inch rows and adds 2: three rates end at row 62 and give
    // 126, below the usual 130, while six end at row 65 and push the notes to 132.
    summary_last_row_ = row;
}

void InvoiceRun::totals(const LoadedDocument& doc) {
    const DocumentTotals& t = doc.totals;
    const std::string type = doc.tipfat.doc_type;
    const bool split = doc.intfat.vat_chargeability == "S";
    // Needs both the company's setting and a line that raised the flag; neither alone prints the
    // notice.
    const bool waiver = is_yes(param_.par_free_vat_waiver) && uncharged_vat_;
    const bool withholding = t.withholding > 0;
    // The legal reference, the VAT waiver notice and the withholding caption
    // each get their own small-print row below the summary (and below the
    // split-payment notice), never one over the other.
    int note_row = std::max(split ? 134 : 130, 2 * summary_last_row_ + 2);
    // Type FA gets none of these notices, so note_row keeps its starting value for the withholding
    // caption.
    if (type != "FA") {
        page_.pitch(15);
        if (!legal_reference_.empty() || waiver) {
            page_.lines_per_inch(12);
            if (!legal_reference_.empty()) page_.at(note_row++, 60, legal_reference_);
            if (waiver) {
                page_.at(note_row++, 60, "Non esercitata Rivalsa IVA ai");
                page_.at(note_row++, 60, "sensi dell'art. 18 DPR 633/72");
            }
            page_.lines_per_inch(6);
        }
        // These four lines take rows 130 to 133, which is why note_row starts at 134 or lower on
        // the page in this case.
        if (split) {
            page_.bold(true);
            page_.lines_per_inch(12);
            page_.rows(130, 54, {"Operazione assoggettata a", "Split Payment (scissione)",
                                 "con IVA non incassata dal cedente ai", "sensi dell'art.17/ter del DPR 633/72"});
            page_.lines_per_inch(6);
            page_.bold(false);
        }
    }
    if (t.rounding > 0) page_.at(65, 92, "Arrotondamento");
    page_.pitch(9);
    if (t.taxable > 0) amount_at(page_, 60, 57, kAmount, t.taxable);
    if (t.vat > 0) amount_at(page_, 62, 57, kAmount, t.vat);
    if (t.rounding > 0) amount_at(page_, 65, 57, kAmount, t.rounding);
    if (withholding) {
        page_.pitch(15);
        page_.lines_per_inch(12);
        // note_row has moved past every notice printed above, so this caption takes the next free
        // row.
        page_.at(note_row, 61, "Ritenuta " +
                                   framework::format_mask("##", static_cast<int>(archives::whole(doc.intfat.withholding_rate.value))) +
                                   "% su euro " + whole_mask("#####.##", t.withholding_base));
        page_.lines_per_inch(6);
        page_.pitch(9);
        // Beside the rounding the withholding takes the row above it.
        amount_at(page_, t.rounding > 0 ? 64 : 65, 57, kAmount, t.withholding);
    }
    page_.bold(true);
    // Printed without a test, so a total of zero shows as well, unlike the taxable and VAT
    // amounts.
    amount_at(page_, 66, 57, kAmount, t.to_pay);
    page_.bold(false);
    page_.pitch(15);
    // The caption is passed as part of the mask, so a wider amount moves the whole text to the
    // left.
    if (waiver) amount_at(page_, 66, 91, "TOTALE A PAGARE ###,###.##", t.to_pay - t.negative_lines_vat);
}

void InvoiceRun::transport_block(const PrintSettings& print) {
    const TransportAnswers& tr = print.transport;
    const archives::Parfatac& d = tr.data;
    page_.lines_per_inch(12);
    // Either a date or an hour above 0 brings up both rows. Only the first two characters of the
    // time are looked at.
    const bool dated = archives::read_number(tr.date) > 0 || archives::read_number(tr.time.substr(0, 2)) > 0;
    auto caption_value = [&](int row, const std::string& caption, const std::string& value) {
        page_.bold(false);
        page_.at(row, 0, caption);
        page_.bold(true);
        // The value starts where the caption ends. The date and time captions are both 23
        // characters long, so their values line up.
        page_.at(row, 0 + static_cast<int>(caption.size()), value);
    };
    if (dated) {
        caption_value(115, "-Data inizio trasporto ", framework::DATBAR(tr.date));
        caption_value(116, "-Ora  inizio trasporto ", tr.time);
    }
    const std::string rule(29, '_');
    // Values go on the rows below the caption, and the rule shares the row of the last value to
    // underline it. The carrier block at 124 fills rows 125 to 128 and so stays clear of the next
    // caption at 130.
    auto block = [&](int caption_row, const std::string& caption, const std::vector<std::string>& values) {
        page_.bold(false);
        page_.at(caption_row, 0, caption);
        int row = caption_row;
        for (const std::string& value : values) {
            page_.bold(true);
            page_.at(++row, 0, value);
        }
        page_.bold(false);
        page_.at(row, 0, rule);
    };
    block(118, "Causale del trasporto", {d.transport_reason});
    block(121, "Aspetto esteriore dei beni", {d.goods_appearance});
    block(124, "Incaricato del Trasporto", {d.transport_by, d.carrier_line1, d.carrier_line2, d.carrier_line3});
    block(130, "Porto", {d.carriage});
    // With par_total_quantity on, after_lines prints the packages beside the total quantity
    // instead.
    if (!is_yes(param_.par_total_quantity)) caption_value(133, "Totale Colli: ", tr.packages);
    // caption_value leaves bold on after its value, so it is switched off before the signatures.
    page_.bold(false);
    page_.pitch(17);
    page_.at(130, 44, "Firma del Conducente           Firma del Destinatario");
    page_.at(132, 44, "__________________________     __________________________");
    page_.lines_per_inch(6);
}

void InvoiceRun::delivery_notices(const PrintSettings& print) {
    const archives::Dikta& c = print.company;
    page_.bold(true);
    page_.lines_per_inch(12);
    page_.pitch(20);
    page_.rows(118, 44, {"-D.M. 15-11-1975", "-Merce soggetta a", " calo naturale", "-Documento valido ai sensi",
                         " del D.M. 30/06/2009 n.554"});
    // The flag is set by the caller between the two copies, so the notices above and the signature
    // below appear on both.
    if (first_copy) {
        page_.at(124, 45, "BDNOO n. " + trim(c.bdnoo_number));
        if (!blank(c.global_gap_number)) {
            page_.pitch(17);
            page_.at(126, 38, "Produttore certificato Global Gap:");
            page_.at(127, 38, c.global_gap_number);
            // Back to 20 for the Coc number, which shares the pitch of the registry number.
            page_.pitch(20);
        }
        if (!blank(c.coc_number)) page_.at(128, 45, "Coc: " + c.coc_number);
    }
    page_.pitch(17);
    page_.at(126, 44, std::string(31, ' ') + "Firma del Compilatore");
    page_.at(128, 44, std::string(31, ' ') + std::string(26, '_'));
    // Spacing, weight and pitch are all put back, since later text on this page counts its rows at
    // 6 to the inch.
    page_.lines_per_inch(6);
    page_.bold(false);
    page_.pitch(10);
}

void InvoiceRun::after_lines(const LoadedDocument& doc, const PrintSettings& print) {
    const std::string type = doc.tipfat.doc_type;
    const archives::Dikta& c = print.company;
    if (reverse_charge_) {
        page_.pitch(20);
        page_.lines_per_inch(12);
        // At 12 lines per inch, rows 106 to 109 lie at the height of rows 53 to 54.5, inside the
        // lower end of the line area.
        page_.rows(106, 0, {"Operazione soggetta al Reverse Charge art. 17, comma 6, lettera a-ter, DPR 633/72",
                            "L'applicazione dell'IVA e' a carico del destinatario della fattura.",
                            "Operazione esente da imposta di bollo e senza addebito dell'IVA ai sensi",
                            "dell'art. 17, DPR 633/72. - Inversione contabile -"});
        page_.lines_per_inch(6);
    }
    if (type == "DD" && trim(c.po_firm).rfind("GLOBAL", 0) == 0)
        page_.at(57, 0, trim(c.po_firm) + " " + trim(c.po_supplier));
    if (is_yes(param_.par_total_quantity)) {
        // This mark adds the packages and quantity at rows 19 and 20, above the lines, besides the
        // totals below them.
        if (print.voucher_flag == 'X') {
            page_.at(19, 53, "Totale -Colli: " + print.transport.packages);
            amount_at(page_, 20, 53, "       -Q.ta': ###,###.##", total_qty_);
        }
        page_.pitch(17);
        page_.at(57, 50, std::string(38, '_'));
        page_.at(58, 50, "Totale");
        page_.at(58, 66, print.transport.packages);
        amount_at(page_, 58, 75, kAmount, total_qty_);
        page_.pitch(12);
    }
    // The same condition as in numeric_columns: a delivery note whose lines show no prices shows
    // no summary or totals either.
    if (!(type == "DD" && print.transport.price_answer != "S")) {
        // Must run before totals, which places its notes by the last summary row.
        if (type != "FA") vat_summary(doc);
        totals(doc);
    }
    // The transport block, the delivery notices and the receipt mark are all left out for this
    // mark.
    if (print.voucher_flag == 'X') return;
    page_.pitch(13);
    // Model 5 gets the block for any document type; a delivery note gets it unless its kind is B.
    if (print.document_model == 5 || (type == "DD" && doc.intfat.ddt_kind != "B")) transport_block(print);
    if (is_yes(param_.par_ddt_dm1975) && type == "DD") delivery_notices(print);
    page_.pitch(10);
    if (type == "RI") {
        // Kind 1 puts the cross on row 67 and kind 2 one row lower; any other kind leaves both
        // places empty.
        if (print.receipt_kind == "1") page_.at(67, 33, "X");
        if (print.receipt_kind == "2") page_.at(68, 33, "X");
    }
}

Outcome InvoiceRun::copy(const LoadedDocument& doc, const PrintSettings& print) {
    // Set before start_page, which hands the page number to the heading.
    heading_.page = 1;
    start_page(doc, print);
    total_qty_ = 0;
    // Has to follow start_page, which replaces the page and would lose them.
    captions();
    rows_ = 0;
    // Without these resets the second copy would carry over the first one's notices, as it would
    // double the quantity without the reset above.
    uncharged_vat_ = reverse_charge_ = false;
    legal_reference_.clear();
    summary_last_row_ = 0;
    convention_line(doc);
    for (const LineSlot& slot : doc.lines)
        if (Outcome done = line(doc, print, slot); !done.ok) return done;
    // The last page is complete after this but not yet written; print_invoice ends it.
    after_lines(doc, print);
    return {true, {}};
}

// The second copy goes to the principal the goods were delivered for, in
// the series "OP"; the document and the pass keep their own.
void second_copy_texts(const LoadedDocument& doc, const Lookups& lookups, LoadedDocument& copy,
                       PrintSettings& print) {
    copy.tipfat.number_suffix = "OP";
    // Read from the original document, because the copy's own number is set to 0 at the end.
    const long principal = archives::whole(doc.datfat.doc_consignee.value);
    if (principal > 0 && lookups.party) {
        const archives::Party p = lookups.party(principal);
        AddresseeBlock& a = print.addressee;
        a.name = p.party_name;
        a.line2 = p.party_name2;
        a.address = p.party_address;
        // The town is brought to 27 characters here and kept at its full trimmed length in the
        // next field.
        a.postal = p.party_cap + " " + archives::fit(p.party_town, 27) + " (" + p.party_province + ")";
        a.postal_whole_town = p.party_cap + " " + trim(p.party_town) + " (" + p.party_province + ")";
        a.vat_number = p.party_vat_no + trim(p.party_vat_second);
        a.tax_code = p.party_tax_code;
    }
    // start_page takes the principal from this number, so the heading of the second copy receives
    // 0.
    copy.datfat.doc_consignee = archives::number_field(0);
}

}  // namespace

std::string price_mask(const archives::Param& param, float price) {
    int decimals = static_cast<int>(archives::whole(param.par_price_decimals));
    // A setting of 0 counts as 2 decimals.
    if (decimals == 0) decimals = 2;
    if (decimals == 5) return "###.#####";
    const float fraction = price - std::trunc(price);
    // With decimals above 2, a price of 1.125 gives 125, whose last digit 5 calls for the longer
    // mask; 1.25 gives 250 and keeps two decimals.
    const long thousandths = static_cast<long>(std::trunc(1000 * fraction));
    if (decimals > 2 && thousandths % 10 != 0) return "####.####";
    return "##,###.##";
}

int computed_packages(float qty, const archives::Artico& article) {
    const float conversion = article.art_conversion.value, units = article.art_units_per_unit2.value;
    if (conversion <= 0 || units <= 0) return 0;
    // For 10 units at conversion 0.25 with 4 units a package, 2.5 rounds to 2; those hold 8, less
    // than 10, so the result is 3.
    const int packages = static_cast<int>(std::nearbyint(qty * conversion));
    return packages * units < qty ? packages + 1 : packages;
}

std::vector<SummaryRow> vat_summary_rows(const DocumentTotals& t) {
    std::vector<SummaryRow> rows;
    auto add = [&](int rate, const VatBucket& b) {
        // A rate is dropped only when both figures are 0, so negative amounts from returned goods
        // still get their row.
        if (b.taxable != 0 || b.vat != 0) rows.push_back({b.taxable, framework::format_mask("###", rate), b.vat});
    };
    for (int rate : {10, 20, 21, 22, 5, 4})
        if (const VatBucket* b = t.bucket(rate)) add(rate, *b);
    // Goes through the same test as the fixed rates, so an unused extra rate leaves no row.
    for (const auto& [rate, bucket] : t.other_rates) add(rate, bucket);
    if (t.exempt_taxable != 0) rows.push_back({t.exempt_taxable, " Es", 0});
    return rows;
}

LayoutResult print_invoice(const LoadedDocument& doc, PrintSettings& print, OutputTarget& target) {
    LayoutResult result;
    const std::string type = doc.tipfat.doc_type;
    // The flag is kept in the caller's settings, so a further call with the same settings does not
    // ask again.
    if (!print.transport_asked && (type == "DD" || print.document_model == 5)) {
        print.transport_asked = true;
        if (target.transport_questions && !target.transport_questions(print.transport)) {
            result.cancelled = true;
            return result;
        }
    }
    framework::PdfPipeline& pipeline = target.pipeline;
    // Reset once for both copies: their pages are numbered on and end up in the same PDF.
    pipeline.page_counter = 0;
    // Kept because the second copy changes it; it is put back below even when a page fails.
    const std::string background = pipeline.background_file;
    InvoiceRun run(print, target);
    result.outcome = run.copy(doc, print);
    const std::string second = trim(print.company.second_layout);
    if (result.outcome.ok && !second.empty() && !print.second_copy_made) {
        // The first copy's last page must be laid over the first background, so it is ended before
        // the name changes.
        result.outcome = end_page(run.page(), pipeline);
        if (result.outcome.ok) {
            pipeline.background_file = second + ".PDF";
            print.second_copy_made = true;
            LoadedDocument copy = doc;
            // Copied after the questions were answered, so the second copy prints the same
            // transport data. Changes to its addressee stay out of print.
            PrintSettings copy_print = print;
            second_copy_texts(doc, target.lookups, copy, copy_print);
            run.first_copy = false;
            result.outcome = run.copy(copy, copy_print);
        }
    }
    // Ends the last page of the first copy, or of the second when one was made.
    if (result.outcome.ok) result.outcome = end_page(run.page(), pipeline);
    pipeline.background_file = background;
    if (!result.outcome.ok) return result;
    // Gets the original document, so the file copy is named after it and not after the second
    // copy's changed series.
    finish_output(doc, print, target, result);
    return result;
}

}  // namespace qira::documents::output
