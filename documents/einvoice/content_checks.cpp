// Each control as the exchange system states it; amounts are read as
// decimals and compared within the system's own tolerances.
#include "documents/einvoice/content_checks.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

namespace qira::documents::einvoice {

namespace {

using Found = std::optional<std::string>;
using Elements = std::vector<const XmlElement*>;

// One body of the file with what its controls look at.
struct Invoice {
    // The references and the element pointers borrow from the parsed tree, so an Invoice must not
    // outlive the root given to check_content.
    const XmlElement& root;
    const XmlElement& header;
    const XmlElement& body;
    std::string kind;  // TipoDocumento
    Elements lines, funds, summaries;
};

// from_chars ignores the locale and wants a decimal point: "12,50" reads as 12. Empty or
// unreadable text leaves 0, so the controls treat a missing amount or rate as zero.
double number(const std::string& text) {
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// Whole hundredths make rates comparable and usable as keys: "22", "22.0" and "22.00" all become
// 2200.
long hundredths(const XmlElement& e) { return std::lround(number(e.value("AliquotaIVA")) * 100); }

// Also used for amounts, once they are turned into hundredths: 10040 prints as 100.40.
std::string rate_text(long rate_hundredths) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(rate_hundredths) / 100);
    return text;
}

std::string line_where(const XmlElement& line) { return "riga " + line.value("NumeroLinea"); }

const XmlElement& party(const Invoice& f, std::string_view who) {
    // A missing party is replaced by one shared empty element. It is static because the function
    // returns a reference, and it spares the controls a null test.
    static const XmlElement none;
    const XmlElement* e = f.header.child(who);
    return e ? *e : none;
}

// The country of the VAT identifier goes before that of the address, which counts only when the
// identifier has none.
std::string nation_of(const XmlElement& p) {
    const std::string id = p.value("DatiAnagrafici/IdFiscaleIVA/IdPaese");
    return id.empty() ? p.value("Sede/Nazione") : id;
}

bool is_one_of(std::string_view value, std::initializer_list<std::string_view> list) {
    for (std::string_view v : list)
        if (v == value) return true;
    return false;
}

// The same subject: the same VAT identifier, or the same fiscal code.
bool same_subject(const Invoice& f) {
    const XmlElement& a = party(f, "CedentePrestatore");
    const XmlElement& b = party(f, "CessionarioCommittente");
    const std::string vat_a = a.value("DatiAnagrafici/IdFiscaleIVA/IdPaese") + a.value("DatiAnagrafici/IdFiscaleIVA/IdCodice");
    const std::string vat_b = b.value("DatiAnagrafici/IdFiscaleIVA/IdPaese") + b.value("DatiAnagrafici/IdFiscaleIVA/IdCodice");
    const std::string code_a = a.value("DatiAnagrafici/CodiceFiscale");
    const std::string code_b = b.value("DatiAnagrafici/CodiceFiscale");
    // The identifier must be longer than its two-letter country, otherwise two parties with only
    // "IT" would count as one. Likewise two missing fiscal codes are no match.
    return (vat_a.size() > 2 && vat_a == vat_b) || (!code_a.empty() && code_a == code_b);
}

// Lines and funds, each with its label, as the rate controls go over both.
std::vector<std::pair<const XmlElement*, std::string>> rated(const Invoice& f) {
    // Lines go in before funds, so when both have the same fault the line is the one reported.
    std::vector<std::pair<const XmlElement*, std::string>> all;
    for (const XmlElement* l : f.lines) all.emplace_back(l, line_where(*l));
    for (const XmlElement* c : f.funds) all.emplace_back(c, "cassa previdenziale " + c->value("TipoCassa"));
    return all;
}

std::string summary_where(const XmlElement& s) {
    // The Natura is added because several summaries can share rate 0 and only it tells them apart.
    const std::string nature = s.value("Natura");
    return "riepilogo " + s.value("AliquotaIVA") + (nature.empty() ? "" : " " + nature);
}

// 00313
Found foreign_customer_recipient(const Invoice& f) {
    const std::string nation = nation_of(party(f, "CessionarioCommittente"));
    const std::string code = f.header.value("DatiTrasmissione/CodiceDestinatario");
    // A customer without any country passes. One from DE with code 0000000 is reported.
    if (nation.empty() || nation == "IT" || code == "XXXXXXX") return {};
    return "cliente estero (" + nation + "): CodiceDestinatario " + code + " invece di XXXXXXX";
}

// 00400
Found line_at_zero_without_nature(const Invoice& f) {
    // A missing or unreadable rate also reads as 0 here, so such a line needs a Natura too.
    for (const XmlElement* l : f.lines)
        if (hundredths(*l) == 0 && l->value("Natura").empty()) return line_where(*l) + ": AliquotaIVA 0 senza Natura";
    return {};
}

// 00401
Found line_at_rate_with_nature(const Invoice& f) {
    // TD16 integrates a domestic reverse-charge invoice, so its lines may carry the Natura
    // together with the rate now applied.
    if (f.kind == "TD16") return {};
    for (const XmlElement* l : f.lines)
        if (hundredths(*l) > 0 && !l->value("Natura").empty())
            return line_where(*l) + ": Natura " + l->value("Natura") + " con AliquotaIVA " + l->value("AliquotaIVA");
    return {};
}

// The pointer becomes true when the block exists, whatever it contains.
bool has_withholding(const Invoice& f) { return f.body.at("DatiGenerali/DatiGeneraliDocumento/DatiRitenuta"); }

// 00411
Found line_withholding_without_data(const Invoice& f) {
    // One DatiRitenuta block in the document is enough for all its lines; the rate and amount
    // inside it are not compared with them.
    if (has_withholding(f)) return {};
    for (const XmlElement* l : f.lines)
        if (l->value("Ritenuta") == "SI") return line_where(*l) + ": Ritenuta SI senza DatiRitenuta";
    return {};
}

// 00413
Found fund_at_zero_without_nature(const Invoice& f) {
    for (const XmlElement* c : f.funds)
        if (hundredths(*c) == 0 && c->value("Natura").empty()) return "DatiCassaPrevidenziale: AliquotaIVA 0 senza Natura";
    return {};
}

// 00414
Found fund_at_rate_with_nature(const Invoice& f) {
    for (const XmlElement* c : f.funds)
        if (hundredths(*c) > 0 && !c->value("Natura").empty())
            return "DatiCassaPrevidenziale: Natura " + c->value("Natura") + " con AliquotaIVA " + c->value("AliquotaIVA");
    return {};
}

// 00415
Found fund_withholding_without_data(const Invoice& f) {
    if (has_withholding(f)) return {};
    for (const XmlElement* c : f.funds)
        if (c->value("Ritenuta") == "SI") return "DatiCassaPrevidenziale: Ritenuta SI senza DatiRitenuta";
    return {};
}

// 00417
Found customer_without_identifier(const Invoice& f) {
    const XmlElement& p = party(f, "CessionarioCommittente");
    // Either element is enough, and only its presence is tested.
    if (p.at("DatiAnagrafici/IdFiscaleIVA") || p.at("DatiAnagrafici/CodiceFiscale")) return {};
    return "CessionarioCommittente " + p.value("DatiAnagrafici/Anagrafica/Denominazione") +
           ": manca IdFiscaleIVA o CodiceFiscale";
}

// 00418
Found date_before_linked_invoice(const Invoice& f) {
    const std::string date = f.body.value("DatiGenerali/DatiGeneraliDocumento/Data");
    const XmlElement* general = f.body.child("DatiGenerali");
    if (!general) return {};
    for (const XmlElement* linked : general->all("DatiFattureCollegate")) {
        const std::string linked_date = linked->value("Data");
        // The dates are compared as text, which gives calendar order because the format writes
        // year, month and day in that order. The same day passes, and a linked invoice without a
        // date is skipped.
        if (!linked_date.empty() && date < linked_date)
            return "Data " + date + " precedente alla Data " + linked_date + " della fattura collegata " +
                   linked->value("IdDocumento");
    }
    return {};
}

std::set<long> summary_rates(const Invoice& f) {
    std::set<long> rates;
    for (const XmlElement* s : f.summaries) rates.insert(hundredths(*s));
    return rates;
}

// 00419
Found rate_without_summary(const Invoice& f) {
    // With summaries only at 22.00 the set is {2200}, and a line at 10.00 looks for 1000 and is
    // reported. Control 00443 makes the opposite comparison.
    const std::set<long> rates = summary_rates(f);
    for (const auto& [e, where] : rated(f))
        if (!rates.contains(hundredths(*e))) return where + ": AliquotaIVA " + e->value("AliquotaIVA") + " senza DatiRiepilogo";
    return {};
}

// 00420
Found reverse_charge_with_split_payment(const Invoice& f) {
    // The prefix takes in N6 and its subdivisions such as N6.1.
    for (const XmlElement* s : f.summaries)
        if (s->value("Natura").starts_with("N6") && s->value("EsigibilitaIVA") == "S")
            return summary_where(*s) + ": Natura N6 con EsigibilitaIVA S";
    return {};
}

// 00421
Found summary_tax_not_rate_times_taxable(const Invoice& f) {
    for (const XmlElement* s : f.summaries) {
        const double exact = number(s->value("ImponibileImporto")) * number(s->value("AliquotaIVA")) / 100;
        const double tax = number(s->value("Imposta"));
        const double rounded = std::round(exact * 100) / 100;
        // The tax may lie within one cent of either the exact product or the rounded one. For
        // 33.33 at 22 these are 7.3326 and 7.33: 7.32 is more than a cent from the first but
        // passes by the second, while 7.31 fails both. The 1e-9 absorbs binary noise at the limit.
        if (std::fabs(tax - exact) > 0.01 + 1e-9 && std::fabs(tax - rounded) > 0.01 + 1e-9)
            return summary_where(*s) + ": Imposta " + s->value("Imposta") + " non e' ImponibileImporto x AliquotaIVA";
    }
    return {};
}

// 00422
Found summary_taxable_not_sum_of_lines(const Invoice& f) {
    // Sums are kept by rate alone, so summaries at rate 0 with different Natura are compared
    // together with all the lines at 0.
    std::map<long, double> lines, summaries;
    for (const XmlElement* l : f.lines) lines[hundredths(*l)] += number(l->value("PrezzoTotale"));
    for (const XmlElement* c : f.funds) lines[hundredths(*c)] += number(c->value("ImportoContributoCassa"));
    for (const XmlElement* s : f.summaries) {
        summaries[hundredths(*s)] += number(s->value("ImponibileImporto"));
        // The rounding goes on the lines' side, or a declared rounding would show up as a
        // difference: lines of 101.50 with -1.50 agree with a taxable of 100.00.
        lines[hundredths(*s)] += number(s->value("Arrotondamento"));
    }
    // Only rates that have a summary are visited; a line whose rate has none is the business of
    // 00419. The tolerance is one whole currency unit per rate, not per line.
    for (const auto& [rate, taxable] : summaries)
        if (std::fabs(taxable - lines[rate]) > 1.0 + 1e-9)
            return "riepilogo " + rate_text(rate) + ": ImponibileImporto diverso dalla somma delle righe (" +
                   rate_text(std::lround(lines[rate] * 100)) + ")";
    return {};
}

// 00423
Found line_total_not_price_times_quantity(const Invoice& f) {
    for (const XmlElement* l : f.lines) {
        double price = number(l->value("PrezzoUnitario"));
        // Discounts and surcharges apply to the unit price in the order of the file, each on the
        // result of the one before. A price of 100 with 10 percent off and then 5 off becomes 85,
        // and for quantity 2 the total must be 170 within a cent.
        for (const XmlElement* d : l->all("ScontoMaggiorazione")) {
            // MG is a surcharge; any other type is taken off.
            const double sign = d->value("Tipo") == "MG" ? 1 : -1;
            if (d->child("Percentuale")) price += sign * price * number(d->value("Percentuale")) / 100;
            else price += sign * number(d->value("Importo"));
        }
        // A line without Quantita counts as one piece, but a written quantity of 0 stays 0.
        const double qty = l->child("Quantita") ? number(l->value("Quantita")) : 1;
        if (std::fabs(price * qty - number(l->value("PrezzoTotale"))) > 0.01 + 1e-9)
            return line_where(*l) + ": PrezzoTotale " + l->value("PrezzoTotale") +
                   " non e' PrezzoUnitario per Quantita";
    }
    return {};
}

// 00424
Found rate_not_a_percentage(const Invoice& f) {
    // Catches a rate written as a fraction, such as 0.22 for 22.00. Zero is left out because it is
    // a valid rate, judged by the Natura controls.
    auto fraction = [](const XmlElement& e) {
        const double r = number(e.value("AliquotaIVA"));
        return r > 0 && r < 1;
    };
    for (const auto& [e, where] : rated(f))
        if (fraction(*e)) return where + ": AliquotaIVA " + e->value("AliquotaIVA") + " non in percentuale";
    for (const XmlElement* s : f.summaries)
        if (fraction(*s)) return summary_where(*s) + ": AliquotaIVA non in percentuale";
    return {};
}

// 00425
Found number_without_digits(const Invoice& f) {
    const std::string n = f.body.value("DatiGenerali/DatiGeneraliDocumento/Numero");
    // One digit anywhere is enough, so "A/12" passes; an empty number is reported.
    if (n.find_first_of("0123456789") != std::string::npos) return {};
    return "Numero " + n + " senza cifre";
}

// 00426
Found pec_with_recipient_code(const Invoice& f) {
    const std::string code = f.header.value("DatiTrasmissione/CodiceDestinatario");
    if (!f.header.at("DatiTrasmissione/PECDestinatario") || code == "0000000") return {};
    return "PECDestinatario con CodiceDestinatario " + code + " (ammesso solo con 0000000)";
}

// 00427
Found recipient_code_length(const Invoice& f) {
    const std::string format = f.header.value("DatiTrasmissione/FormatoTrasmissione");
    const std::string code = f.header.value("DatiTrasmissione/CodiceDestinatario");
    // Any format other than FPA12 asks for 7 characters; whether the format itself is admitted is
    // left to 00428.
    const size_t wanted = format == "FPA12" ? 6 : 7;
    if (code.size() == wanted) return {};
    return "CodiceDestinatario " + code + " di " + std::to_string(code.size()) + " caratteri con " + format +
           " (ne vuole " + std::to_string(wanted) + ")";
}

// 00428
Found transmission_format(const Invoice& f) {
    const std::string format = f.header.value("DatiTrasmissione/FormatoTrasmissione");
    const std::string version = f.root.attribute("versione");
    // The format must be one of the two known ones and also equal the root's versione. FPR12 in a
    // file marked FPA12 is reported although both are valid alone.
    if ((format == "FPA12" || format == "FPR12") && format == version) return {};
    return "FormatoTrasmissione " + format + " con versione " + version;
}

// 00429
Found summary_at_zero_without_nature(const Invoice& f) {
    for (const XmlElement* s : f.summaries)
        if (hundredths(*s) == 0 && s->value("Natura").empty()) return summary_where(*s) + ": AliquotaIVA 0 senza Natura";
    return {};
}

// 00430
Found summary_at_rate_with_nature(const Invoice& f) {
    // The same exception as in 00401: the summary of a TD16 repeats the Natura and rate of its
    // lines.
    if (f.kind == "TD16") return {};
    for (const XmlElement* s : f.summaries)
        if (hundredths(*s) > 0 && !s->value("Natura").empty()) return summary_where(*s) + ": Natura con AliquotaIVA";
    return {};
}

// Shared by the document and line controls, which differ only in the label. An element that is
// present passes even if its value is 0.
Found discount_without_value(const Elements& discounts, const std::string& where) {
    for (const XmlElement* d : discounts)
        if (!d->child("Percentuale") && !d->child("Importo"))
            return where + ": ScontoMaggiorazione " + d->value("Tipo") + " senza Percentuale ne' Importo";
    return {};
}

// 00437
Found document_discount_without_value(const Invoice& f) {
    const XmlElement* doc = f.body.at("DatiGenerali/DatiGeneraliDocumento");
    return doc ? discount_without_value(doc->all("ScontoMaggiorazione"), "documento") : Found{};
}

// 00438
Found line_discount_without_value(const Invoice& f) {
    // The declaration in the condition is true only when a message came back, so the first faulty
    // line ends the search.
    for (const XmlElement* l : f.lines)
        if (Found found = discount_without_value(l->all("ScontoMaggiorazione"), line_where(*l))) return found;
    return {};
}

// 00443: the other way round of 00419, a summary's rate is one of the lines' or funds'.
Found summary_rate_without_lines(const Invoice& f) {
    // Fund rates belong in the set too, otherwise a summary that covers only a pension fund would
    // be reported.
    std::set<long> rates;
    for (const auto& [e, where] : rated(f)) rates.insert(hundredths(*e));
    for (const XmlElement* s : f.summaries)
        if (!rates.contains(hundredths(*s))) return summary_where(*s) + ": AliquotaIVA senza righe a quell'aliquota";
    return {};
}

// 00444
Found nature_without_summary(const Invoice& f) {
    std::set<std::string> natures;
    // Summaries without a Natura put an empty string in the set; it does no harm, since empty ones
    // are not looked up below.
    for (const XmlElement* s : f.summaries) natures.insert(s->value("Natura"));
    for (const auto& [e, where] : rated(f)) {
        const std::string nature = e->value("Natura");
        if (!nature.empty() && !natures.contains(nature)) return where + ": Natura " + nature + " senza DatiRiepilogo";
    }
    return {};
}

// 00445
Found generic_nature(const Invoice& f) {
    static const std::map<std::string, std::string> kInstead{
        {"N2", "N2.1 o N2.2"}, {"N3", "N3.1 ... N3.6"}, {"N6", "N6.1 ... N6.9"}};
    auto generic = [&](const XmlElement& e, const std::string& where) -> Found {
        // The whole code is looked up, so "N2" is found and "N2.1" is not. Codes without
        // subdivisions, such as N4, pass as well.
        const auto instead = kInstead.find(e.value("Natura"));
        if (instead == kInstead.end()) return {};
        return where + ": Natura " + instead->first + " generica, usare " + instead->second;
    };
    for (const auto& [e, where] : rated(f))
        if (Found found = generic(*e, where)) return found;
    for (const XmlElement* s : f.summaries)
        if (Found found = generic(*s, summary_where(*s))) return found;
    return {};
}

// 00471
Found same_subject_where_different(const Invoice& f) {
    // Kinds outside this list are not judged here; TD21 and TD27, which want the opposite, are
    // handled by 00472.
    if (!is_one_of(f.kind, {"TD01", "TD02", "TD03", "TD06", "TD16", "TD17", "TD18", "TD19", "TD20", "TD24", "TD25",
                            "TD28"}) ||
        !same_subject(f))
        return {};
    return "TipoDocumento " + f.kind + ": cedente e cessionario sono lo stesso soggetto";
}

// 00472
Found different_subjects_where_same(const Invoice& f) {
    // An invoice with neither identifier nor fiscal code to compare counts as two different
    // subjects, so these two kinds are then reported.
    if (!is_one_of(f.kind, {"TD21", "TD27"}) || same_subject(f)) return {};
    return "TipoDocumento " + f.kind + ": cedente e cessionario devono essere lo stesso soggetto";
}

// 00473
Found seller_nation_for_kind(const Invoice& f) {
    const std::string seller = party(f, "CedentePrestatore").value("DatiAnagrafici/IdFiscaleIVA/IdPaese");
    // A seller without a country passes this test, since only IT is refused, but fails the TD28
    // test below, which demands SM.
    if (is_one_of(f.kind, {"TD17", "TD18", "TD19"}) && seller == "IT")
        return "TipoDocumento " + f.kind + ": cedente italiano (IdPaese IT)";
    if (f.kind == "TD28" && seller != "SM") return "TipoDocumento TD28: cedente non di San Marino (IdPaese " + seller + ")";
    return {};
}

// 00474
Found zero_rate_in_self_invoice_for_ceiling(const Invoice& f) {
    if (f.kind != "TD21") return {};
    for (const XmlElement* l : f.lines)
        if (hundredths(*l) == 0) return line_where(*l) + ": AliquotaIVA 0 con TipoDocumento TD21";
    return {};
}

// 00475
Found customer_vat_for_kind(const Invoice& f) {
    // These kinds need the VAT identifier itself; the fiscal code that satisfies 00417 is not
    // enough.
    if (!is_one_of(f.kind, {"TD16", "TD17", "TD18", "TD19", "TD20", "TD22", "TD23"}) ||
        party(f, "CessionarioCommittente").at("DatiAnagrafici/IdFiscaleIVA"))
        return {};
    return "TipoDocumento " + f.kind + ": manca IdFiscaleIVA del cessionario";
}

// 00476
Found both_parties_abroad(const Invoice& f) {
    const std::string seller = party(f, "CedentePrestatore").value("DatiAnagrafici/IdFiscaleIVA/IdPaese");
    const std::string customer = party(f, "CessionarioCommittente").value("DatiAnagrafici/IdFiscaleIVA/IdPaese");
    // A party without a VAT country is not taken as foreign, so the fault needs two known
    // countries, neither of them IT.
    if (seller.empty() || customer.empty() || seller == "IT" || customer == "IT") return {};
    return "cedente (" + seller + ") e cessionario (" + customer + ") entrambi esteri";
}

struct Control {
    const char* code;
    // A plain function pointer, so a control can keep no state between calls and must find what it
    // needs in the Invoice.
    Found (*check)(const Invoice&);
};

// The order decides which fault the user sees when an invoice has several, because the search
// stops at the first. A new control takes effect only once it has a row here; the array size
// follows by itself.
constexpr std::array kControls{
    Control{"00313", foreign_customer_recipient},
    Control{"00400", line_at_zero_without_nature},
    Control{"00401", line_at_rate_with_nature},
    Control{"00411", line_withholding_without_data},
    Control{"00413", fund_at_zero_without_nature},
    Control{"00414", fund_at_rate_with_nature},
    Control{"00415", fund_withholding_without_data},
    Control{"00417", customer_without_identifier},
    Control{"00418", date_before_linked_invoice},
    Control{"00419", rate_without_summary},
    Control{"00420", reverse_charge_with_split_payment},
    Control{"00421", summary_tax_not_rate_times_taxable},
    Control{"00422", summary_taxable_not_sum_of_lines},
    Control{"00423", line_total_not_price_times_quantity},
    Control{"00424", rate_not_a_percentage},
    Control{"00425", number_without_digits},
    Control{"00426", pec_with_recipient_code},
    Control{"00427", recipient_code_length},
    Control{"00428", transmission_format},
    Control{"00429", summary_at_zero_without_nature},
    Control{"00430", summary_at_rate_with_nature},
    Control{"00437", document_discount_without_value},
    Control{"00438", line_discount_without_value},
    Control{"00443", summary_rate_without_lines},
    Control{"00444", nature_without_summary},
    Control{"00445", generic_nature},
    Control{"00471", same_subject_where_different},
    Control{"00472", different_subjects_where_same},
    Control{"00473", seller_nation_for_kind},
    Control{"00474", zero_rate_in_self_invoice_for_ceiling},
    Control{"00475", customer_vat_for_kind},
    Control{"00476", both_parties_abroad},
};

}  // namespace

// Builds an Invoice for each body, all sharing one header, and runs the controls over it. The
// first fault ends everything, so later bodies are not looked at until it is corrected. A root
// without bodies gives no fault.
std::optional<ContentFault> check_content(const XmlElement& root) {
    // Stands in for a missing header, so that the controls find empty values instead of following
    // a null pointer.
    static const XmlElement none;
    const XmlElement* header = root.child("FatturaElettronicaHeader");
    for (const XmlElement* body : root.all("FatturaElettronicaBody")) {
        Invoice f{root, header ? *header : none, *body, body->value("DatiGenerali/DatiGeneraliDocumento/TipoDocumento"),
                  {}, {}, {}};
        // Without this block lines and summaries stay empty, and the controls that loop over them
        // find nothing to report.
        if (const XmlElement* goods = body->child("DatiBeniServizi")) {
            f.lines = goods->all("DettaglioLinee");
            f.summaries = goods->all("DatiRiepilogo");
        }
        if (const XmlElement* doc = body->at("DatiGenerali/DatiGeneraliDocumento"))
            f.funds = doc->all("DatiCassaPrevidenziale");
        // The controls only read the Invoice, so reordering them changes which fault comes first
        // but not whether one is found.
        for (const Control& c : kControls)
            if (Found what = c.check(f)) return ContentFault{c.code, *what};
    }
    return std::nullopt;
}

std::string content_message(const ContentFault& fault) {
    return "Fattura elettronica non accettabile: " + fault.what + " (controllo " + fault.code + ")";
}

}  // namespace qira::documents::einvoice
