// The body's general data (document, linked invoices, delivery notes,
// transport), the payment and the attachment.
#include <regex>

#include "archives/numtext.h"
#include "archives/record.h"
#include "documents/einvoice/einvoice_text.h"
#include "documents/einvoice/file_builder.h"
#include "documents/einvoice/schema_codes.h"
#include "documents/einvoice_codes.h"
#include "framework/dates.h"
#include "platform/encoding/base64.h"

namespace qira::documents::einvoice {

using archives::trim;

namespace {

// Writes the part of the e-invoice body that describes the document, its payment and the PDF that
// goes with it. general_data() fills the document element, then calls convention(),
// linked_invoices(), ddt_references() and transport() while the outer element is still open;
// payment() and attachment() are called separately by build(). Input comes from the stored source
// s_ and from lines_, which holds the re-expressed lines of a fee note, and output goes to the
// shared writer x_ in the order of the calls. Mandatory data that fails a check throws a Refusal,
// while some optional data is just left out.
std::string iso_of(std::string_view ddmmyy) {
    // Longer text is accepted, but only its first six characters are read.
    if (ddmmyy.size() < 6) return {};
    auto two = [&](size_t at) { return static_cast<int>(archives::whole(ddmmyy.substr(at, 2))); };
    // "010224" becomes iso_date(1, 2, 2024): years always fall in 2000-2099. A date that does not
    // exist comes back as an empty string, which callers have to test.
    return iso_date(two(0), two(2), 2000 + two(4)).value_or("");
}

}  // namespace

std::vector<std::string> base64_lines(std::string_view bytes) {
    // 57 is a multiple of 3, so each full chunk encodes to exactly 76 characters without padding,
    // and the separately encoded lines still join into one valid Base64 text. 100 bytes give a
    // line of 76 and one of 60 characters; no bytes give no lines.
    constexpr size_t kChunk = 57;  // 76 characters a line
    std::vector<std::string> out;
    out.reserve(bytes.size() / kChunk + 1);
    for (size_t at = 0; at < bytes.size(); at += kChunk) out.push_back(encoding::base64(bytes.substr(at, kChunk)));
    return out;
}

std::string FileBuilder::document_kind() const {
    // A type that prescribes its own kind (a credit note TD04, a deferred
    // invoice TD24 ...) keeps it; a plain invoice may take the party's.
    const std::string prescribed = document_type_code(type_);
    // TD01 and a type without a code both fall through to the party's kind and then to the
    // dialog's.
    if (!prescribed.empty() && prescribed != "TD01") return prescribed;
    const std::string party = upper(trim(s_.party.party_doc_type));
    // An unknown kind on the party is passed over silently; only the dialog's kind, the last
    // resort, can cause a refusal.
    if (valid_code(CodeList::document_type, party)) return party;
    const std::string dialog = upper(trim(s_.codes.document_kind));
    if (!valid_code(CodeList::document_type, dialog)) throw Refusal("Tipo documento non valido: " + dialog);
    return dialog;
}

// The FatturaPA schema fixes the sequence of the elements, so the order of the blocks below must
// stay as it is even where they do not depend on each other.
void FileBuilder::general_data() {
    const std::string date = iso_of(s_.intfat.doc_date);
    if (date.empty()) throw Refusal("Data del documento non valida");
    x_.open("DatiGenerali");
    x_.open("DatiGeneraliDocumento");
    x_.leaf("TipoDocumento", document_kind());
    x_.leaf("Divisa", "EUR");
    x_.leaf("Data", date);
    x_.leaf("Numero", escaped(number_text_));
    const std::string withholding_kind = upper(trim(s_.codes.withholding_type));
    // The withholding type is checked only when a withholding is really written, so a document
    // without one may leave it blank or wrong.
    auto withholding = [&](float value, float rate) {
        if (!valid_schema_code(SchemaCode::withholding_type, withholding_kind))
            throw Refusal("Tipo ritenuta non valido: " + withholding_kind);
        x_.open("DatiRitenuta");
        x_.leaf("TipoRitenuta", withholding_kind);
        x_.leaf("ImportoRitenuta", amount(value, "ritenuta"));
        x_.leaf("AliquotaRitenuta", percent(rate, "aliquota della ritenuta"));
        x_.leaf("CausalePagamento", "A");
        x_.close();
    };
    auto stamp = [&](float value) {
        x_.open("DatiBollo");
        x_.leaf("BolloVirtuale", "SI");
        x_.leaf("ImportoBollo", amount(value, "bollo"));
        x_.close();
    };
    const float rate = s_.intfat.withholding_rate.value;
    // One withholding and one stamp at most: a fee note's take the place of
    // the ordinary ones.
    if (fee_note_ && fee_.withholding > 0)
        withholding(fee_.withholding, fee_.withholding_percent);
    else if (rate > 0 && s_.totals.withholding > 0)
        withholding(s_.totals.withholding, rate);
    float stamp_duty = 0;
    // Reads the stored lines and not lines_, because re-expressing a fee note clears that table
    // and gives its priced lines the unit "NU". The last "BB" line decides the value; several are
    // not added up.
    for (const LineSlot& slot : s_.lines)
        if (trim(slot.fattur.line_unit) == "BB") stamp_duty = slot.fattur.line_price.value;
    // A fee note's advance expenses are written as the stamp unless the document says "N"; in that
    // case the second test still applies, and it looks at the dialog's kind, not at the result of
    // document_kind().
    if (fee_note_ && fee_.expenses > 0 && trim(s_.intfat.stamp_duty) != "N")
        stamp(fee_.expenses);
    else if (upper(trim(s_.codes.document_kind)) == "TD01" && stamp_duty > 0)
        stamp(stamp_duty);
    if (fee_note_ && fee_.contribution > 0) {
        const std::string fund = upper(trim(s_.company.pension_fund_kind));
        // The fund type is demanded only here, so companies that never charge a contribution need
        // not have one.
        if (fund.empty()) throw Refusal("Manca il tipo di cassa previdenziale della ditta");
        if (!valid_schema_code(SchemaCode::fund_type, fund))
            throw Refusal("Tipo di cassa previdenziale della ditta non valido: " + fund);
        x_.open("DatiCassaPrevidenziale");
        x_.leaf("TipoCassa", fund);
        x_.leaf("AlCassa", percent(fee_.fund_percent, "aliquota della cassa"));
        x_.leaf("ImportoContributoCassa", amount(fee_.contribution, "contributo cassa"));
        x_.leaf("ImponibileCassa", amount(fee_.fee, "imponibile cassa"));
        x_.leaf("AliquotaIVA", percent(fee_.rate, "aliquota IVA della parcella"));
        if (fee_.rate <= 0)
            x_.leaf("Natura", trim(s_.party.party_exemption_nature).empty() ? "N1" : nature_of("", 1));
        x_.close();
    }
    // For a fee note the withholding is added back to the amount to pay: 1020 to pay with 200
    // withheld gives a document total of 1220.
    const double total = s_.totals.to_pay + (fee_note_ ? fee_.withholding : 0);
    x_.leaf("ImportoTotaleDocumento", amount(total, "totale documento"));
    if (s_.totals.rounding != 0) x_.leaf("Arrotondamento", amount(s_.totals.rounding, "arrotondamento"));
    for (const LineSlot& slot : lines_) {
        const std::string& d = slot.fattur.line_description;
        // Only a "*" in the first position marks a reason for payment, but the loop below drops
        // every asterisk in the line. "**Merce resa*" gives "Merce resa", and a line of asterisks
        // alone gives no element.
        if (!d.starts_with("*")) continue;
        std::string cause;
        for (char c : d)
            if (c != '*') cause += c;
        const std::string value = text(cause, 200, "", false);
        if (!value.empty()) x_.leaf("Causale", value);
    }
    // Closes DatiGeneraliDocumento only. The four calls that follow write its siblings, so they
    // must stay before the second close.
    x_.close();
    convention();
    linked_invoices();
    ddt_references();
    transport();
    x_.close();
}

void FileBuilder::convention() {
    const archives::PartyAdditional& a = s_.party_additional;
    const std::string id = upper(trim(a.einv_doc_id));
    const std::string cup = upper(trim(a.einv_cup));
    const std::string document_cig = upper(trim(s_.datfat.doc_destination_text));
    // A CIG on the document itself wins over the one stored with the party.
    const std::string cig = document_cig.empty() ? upper(trim(a.einv_cig)) : document_cig;
    // No data at all means no element, but a CUP or CIG alone makes the document id compulsory.
    if (id.empty() && cup.empty() && cig.empty()) return;
    if (id.empty()) throw Refusal("Manca l'id documento della convenzione " + party_who());
    // Lengths are measured on the plain text, before escaping can make it longer.
    if (cig.size() > 15) throw Refusal("Codice CIG troppo lungo: " + cig);
    if (cup.size() > 15) throw Refusal("Codice CUP troppo lungo: " + cup);
    if (id.size() > 20) throw Refusal("Id documento della convenzione troppo lungo: " + id);
    if (!basic_latin(id + cup + cig)) throw Refusal("Dati della convenzione " + party_who() + " non validi");
    x_.open("DatiConvenzione");
    x_.leaf("IdDocumento", escaped(id));
    if (!cup.empty()) x_.leaf("CodiceCUP", escaped(cup));
    if (!cig.empty()) x_.leaf("CodiceCIG", escaped(cig));
    x_.close();
}

// One DatiFattureCollegate for each IDDOCU line, with the IDDATA and IDITEM
// lines that follow it.
void FileBuilder::linked_invoices() {
    struct Linked {
        std::string id, date, item;
    };
    // The references are gathered first and written afterwards, because the date and the item
    // arrive on later lines than the number they belong to.
    std::vector<Linked> linked;
    for (size_t i = 0; i < lines_.size(); ++i) {
        const std::string& d = lines_[i].fattur.line_description;
        // The key must stand at the very start of the line, in capitals. A match also guarantees
        // six characters, which makes the substr(6) below valid.
        const std::string key = d.substr(0, std::min<size_t>(6, d.size()));
        if (key != "IDDOCU" && key != "IDDATA" && key != "IDITEM") continue;
        const std::string value = trim(d.substr(6));
        const std::string where = " alla riga " + std::to_string(i + 1);
        if (key == "IDDOCU") {
            linked.push_back({value, {}, {}});
            if (value.empty()) throw Refusal("Manca il numero della fattura collegata" + where);
            if (!basic_latin(value) || value.size() > 20)
                throw Refusal("Numero della fattura collegata non valido" + where);
            continue;
        }
        // Without this test linked.back() would be called on an empty vector.
        if (linked.empty()) throw Refusal(key + " senza IDDOCU" + where);
        std::string& field = key == "IDDATA" ? linked.back().date : linked.back().item;
        // An empty field means "not given yet". This works because an empty IDITEM is refused
        // below and a date must be valid before it is stored.
        if (!field.empty()) throw Refusal(key + " ripetuto" + where);
        if (key == "IDDATA" && !valid_iso_date(value))
            throw Refusal("Data della fattura collegata non valida (aaaa-mm-gg)" + where);
        if (key == "IDITEM" && (value.empty() || !basic_latin(value) || value.size() > 20))
            throw Refusal("Riferimento della fattura collegata non valido" + where);
        field = value;
    }
    for (const Linked& l : linked) {
        x_.open("DatiFattureCollegate");
        x_.leaf("IdDocumento", escaped(l.id));
        if (!l.date.empty()) x_.leaf("Data", l.date);
        if (!l.item.empty()) x_.leaf("NumItem", escaped(l.item));
        x_.close();
    }
}

// The delivery notes the lines name, as document entry writes them:
// "-123 del 01.02.24" (several on one line) and "~ Rif. DDT -123 del
// 01.02.24". A "-" line that is not such a reference (a component, a
// caption) names none, and a reference to a date that does not exist is
// left out.
void FileBuilder::ddt_references() {
    // The pattern is not anchored, so one line can yield several matches: "-123 del 01.02.24 -124
    // del 02/02/24" names two notes. Being static, it is compiled only once.
    static const std::regex kReference(R"(-\s*([0-9]{1,20})\s+del\s+([0-9]{2})[./]([0-9]{2})[./]([0-9]{2}))");
    int count = 0;
    // Two passes over the lines: references on "-" lines are written before those on "~" lines,
    // whatever their order in the document. The limit of 500 is shared by both passes.
    for (const char lead : {'-', '~'}) {
        for (const LineSlot& slot : lines_) {
            const std::string& d = slot.fattur.line_description;
            if (d.empty() || d[0] != lead) continue;
            for (std::sregex_iterator m(d.begin(), d.end(), kReference), end; m != end && count < 500; ++m) {
                const std::string number = (*m)[1];
                if (archives::read_number(number) <= 0) continue;
                // The three groups are joined to the ddmmyy form iso_of() reads: "01", "02" and
                // "24" become "010224".
                const std::string date = iso_of((*m)[2].str() + (*m)[3].str() + (*m)[4].str());
                if (date.empty()) continue;
                ++count;
                x_.open("DatiDDT");
                x_.leaf("NumeroDDT", number);
                x_.leaf("DataDDT", date);
                x_.close();
            }
        }
    }
}

// The delivery address, when the destination holds all the schema asks.
void FileBuilder::transport() {
    if (!s_.destination) return;
    const archives::Destin& d = *s_.destination;
    const std::string address = text(d.dest_address, 60, "", false);
    const std::string cap = trim(d.dest_post_code);
    const std::string town = text(d.dest_town, 60, "", false);
    std::string nation = upper(trim(d.dest_country));
    if (nation.empty() || nation == "ITALIA") nation = "IT";
    const bool nation_ok = two_capitals(nation);
    const bool cap_ok = cap.size() == 5 && cap.find_first_not_of("0123456789") == std::string::npos;
    // Nothing here is refused: an incomplete or foreign-style address just omits the whole
    // element, so the test must come before the first open().
    if (address.empty() || town.empty() || !cap_ok || !nation_ok) return;
    const std::string province = upper(trim(d.dest_province));
    x_.open("DatiTrasporto");
    x_.set_indent(17);
    x_.open("IndirizzoResa");
    x_.set_indent(22);
    x_.leaf("Indirizzo", address);
    x_.leaf("CAP", cap);
    x_.leaf("Comune", town);
    if (two_capitals(province)) x_.leaf("Provincia", province);
    x_.leaf("Nazione", nation);
    // Back to the value IndirizzoResa was opened with before it is closed; clear_indent() then
    // ends the manual setting.
    x_.set_indent(17);
    x_.close();
    x_.clear_indent();
    x_.close();
}

void FileBuilder::payment() {
    std::string condition = upper(trim(s_.codes.payment_condition));
    const std::string method = upper(trim(s_.codes.payment_method));
    if (!valid_code(CodeList::payment_condition, condition))
        throw Refusal("Condizioni di pagamento non valide: " + condition);
    if (!valid_code(CodeList::payment_method, method)) throw Refusal("Modalita' di pagamento non valida: " + method);
    std::string iban;
    // Blanks and NUL characters from the stored field are dropped before the check, so an IBAN
    // typed in groups of four passes.
    for (char c : s_.bank.iban())
        if (c != ' ' && c != '\0') iban += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Checks the shape only, 15 to 34 characters in total; the check digits are not verified.
    static const std::regex kIban("[A-Z]{2}[0-9]{2}[A-Z0-9]{11,30}");
    if (!iban.empty() && !std::regex_match(iban, kIban)) throw Refusal("IBAN della banca non valido: " + iban);
    const std::string bank = text(s_.bank.name, 80, "", false);

    // With chargeability "S" the amount due comes from summary_total_, so that sum must be
    // complete before this method runs.
    const double total = chargeability_ == "S" ? summary_total_ : s_.totals.to_pay;
    std::vector<Instalment> instalments;
    if (s_.payment_term) instalments = schedule_instalments(*s_.payment_term, s_.intfat.doc_date, total);
    // Payment in instalments, whatever the dialog said of a single one.
    if (instalments.size() > 1 && condition == "TP02") condition = "TP01";
    // A null instalment stands for a single payment without a schedule; its terms and due date are
    // then omitted.
    auto detail = [&](const Instalment* inst, double value) {
        x_.open("DettaglioPagamento");
        x_.leaf("ModalitaPagamento", method);
        if (inst) {
            x_.leaf("DataRiferimentoTerminiPagamento", iso_of(s_.intfat.doc_date));
            // Days outside the range are brought to its nearest end, so -5 is written as 0 and
            // 1200 as 999; the due date itself is not altered.
            x_.leaf("GiorniTerminiPagamento", std::to_string(std::clamp(inst->days, 0, 999)));
            if (!valid_iso_date(inst->iso_date)) throw Refusal("Scadenza della rata non valida: " + inst->iso_date);
            x_.leaf("DataScadenzaPagamento", inst->iso_date);
        }
        x_.leaf("ImportoPagamento", amount(value, "rata"));
        if (!bank.empty()) x_.leaf("IstitutoFinanziario", bank);
        if (!iban.empty()) x_.leaf("IBAN", iban);
        x_.close();
    };
    x_.open("DatiPagamento");
    x_.leaf("CondizioniPagamento", condition);
    // Without a payment term, or with an empty schedule, one detail carries the full total.
    // Otherwise the loop writes one for each instalment.
    if (instalments.empty()) detail(nullptr, total);
    for (const Instalment& inst : instalments) detail(&inst, inst.amount);
    x_.close();
}

void FileBuilder::attachment() {
    // The PDF is attached by default; only an explicit "N" or an empty PDF leaves it out.
    if (trim(s_.company.attach_pdf) == "N" || s_.pdf.empty()) return;
    x_.open("Allegati");
    // The name uses the progressive handed to the constructor, not the one transmission() derives
    // from the document.
    x_.leaf("NomeAttachment", "IT" + trim(s_.company.company_vat_number) + "_" + progressive_ + ".pdf");
    x_.leaf("FormatoAttachment", "PDF");
    x_.block("Attachment", base64_lines(s_.pdf));
    x_.close();
}

}  // namespace qira::documents::einvoice
