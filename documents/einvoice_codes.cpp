/*
 * Offers the e-invoice codes for picking and decides which of them are accepted, as two separate
 * jobs. RICEX takes the rows and the title of one CodeList and hands both to the chooser, while
 * valid_code works from number ranges and does not look at the rows. A new code therefore needs a
 * change in both places: a row to be offered, a range to be accepted. document_type_code and
 * withholding_type stand apart and turn a document type or a party flag into its code. Nothing is
 * kept between calls; the rows are built afresh each time.
 */
#include "documents/einvoice_codes.h"

#include <array>
#include <charconv>
#include <utility>

#include "framework/picklist.h"
#include "framework/windows.h"

namespace qira::documents {

namespace {

// The width is a minimum: a shorter text gets spaces on the right, while one of that width or
// longer comes back whole, so no description is ever cut.
std::string padded(std::string text, std::size_t width) {
    if (text.size() < width) text.resize(width, ' ');
    return text;
}

// A width of 0 turns the padding off and leaves the rows at their own lengths. With 33, "TD06
// Parcella" (13 characters) gets 20 spaces.
std::vector<std::string> padded_rows(std::initializer_list<const char*> rows, std::size_t width) {
    std::vector<std::string> out;
    for (const char* row : rows) out.push_back(width ? padded(row, width) : std::string(row));
    return out;
}

// The number after a two-letter prefix, or -1 when `code` is not prefix + two digits.
int code_number(std::string_view code, std::string_view prefix) {
    // The length test has to come first, because the code below reads up to data() + 4 and a
    // shorter view would be read past its end. It also refuses "TD1" and "TD01 " with a trailing
    // blank, so callers must trim; the prefix must be in capitals.
    if (code.size() != 4 || code.substr(0, 2) != prefix) return -1;
    int n = -1;
    const char* first = code.data() + 2;
    // from_chars accepts a minus sign too, so "TD-5" reads as -5. The ranges in valid_code all
    // start at 1, which keeps such a number out just like the -1 of a failure.
    auto [end, error] = std::from_chars(first, code.data() + 4, n);
    // The end must be reached as well: "TD1A" reads 1 without an error but stops at the A, and so
    // gives -1.
    return error == std::errc() && end == code.data() + 4 ? n : -1;
}

}  // namespace

std::string code_list_title(CodeList list) {
    switch (list) {
        case CodeList::document_type: return "Tipo Documento";
        case CodeList::payment_condition: return "Condizioni Pagamento";
        case CodeList::payment_method: return "Modalita' Pagamento";
        case CodeList::tax_regime: return "Regime Fiscale";
        case CodeList::all_document_types: return "Tipo Documento";
        case CodeList::pension_fund: return "Tipo Cassa di Previdenza";
    }
    // Reached only by a value outside the enum, since each list has its case above. With no
    // default label, a compiler can warn when a new CodeList is left out of the switch.
    return {};
}

// The order of the rows is part of the contract, because RICEX reports a position and not a code.
// Positions and code numbers differ: RF04 is row 3 of the tax regimes and TD16 is row 7 of all
// document types. The code has to be read from the start of the row, never worked out from the
// index.
std::vector<std::string> code_list_rows(CodeList list) {
    switch (list) {
        // TD01 stands in the first and in the last row, so choices 1 and 7 store the same code,
        // and the code alone does not tell which was picked. The width 33 is the length of the
        // TD03 row, the longest, so all rows come out equally wide.
        case CodeList::document_type:
            return padded_rows({"TD01 Fattura", "TD02 Acconto/Anticipo su fattura",
                                "TD03 Acconto/Anticipo su parcella", "TD04 Nota di Credito",
                                "TD05 Nota di Debito", "TD06 Parcella", "TD01 Autofattura"},
                               33);
        case CodeList::tax_regime:
            // The regimes the schema knows (it has no RF03).
            return padded_rows(
                {"RF01 Ordinario", "RF02 Contribuenti minimi (art. 1, c.96-117, L. 244/2007)",
                 "RF04 Agricoltura e attivita' connesse e pesca (artt. 34 e 34-bis, D.P.R. 633/1972)",
                 "RF05 Vendita sali e tabacchi (art. 74, c.1, D.P.R. 633/1972)",
                 "RF06 Commercio dei fiammiferi (art. 74, c.1, D.P.R. 633/1972)",
                 "RF07 Editoria (art. 74, c.1, D.P.R. 633/1972)",
                 "RF08 Gestione di servizi di telefonia pubblica (art. 74, c.1, D.P.R. 633/1972)",
                 "RF09 Rivendita di documenti di trasporto pubblico e di sosta (art. 74, c.1, D.P.R. 633/1972)",
                 "RF10 Intrattenimenti, giochi e altre attivita' (art. 74, c.6, D.P.R. 633/1972)",
                 "RF11 Agenzie di viaggi e turismo (art. 74-ter, D.P.R. 633/1972)",
                 "RF12 Agriturismo (art. 5, c.2, L. 413/1991)",
                 "RF13 Vendite a domicilio (art. 25-bis, c.6, D.P.R. 600/1973)",
                 "RF14 Rivendita di beni usati, di oggetti d'arte, d'antiquariato o da collezione "
                 "(art. 36, D.L. 41/1995)",
                 "RF15 Agenzie di vendite all'asta di oggetti d'arte, antiquariato o da collezione "
                 "(art. 40-bis, D.L. 41/1995)",
                 "RF16 IVA per cassa P.A. (art. 6, c.5, D.P.R. 633/1972)",
                 "RF17 IVA per cassa (art. 32-bis, D.L. 83/2012)", "RF18 Altro",
                 "RF19 Regime forfettario (art. 1, c.54-89, L. 190/2014)"},
                0);
        // The numbering jumps from TD06 to TD16, the same gap that valid_code leaves. The rows end
        // at TD27, while valid_code goes on to TD28.
        case CodeList::all_document_types:
            return padded_rows(
                {"TD01 Fattura", "TD02 Acconto/anticipo su fattura", "TD03 Acconto/Anticipo su parcella",
                 "TD04 Nota di Credito", "TD05 Nota di Debito", "TD06 Parcella",
                 "TD16 Integrazione fattura reverse charge interno",
                 "TD17 Integrazione/autofattura per acquisto servizi dall'estero",
                 "TD18 Integrazione per acquisto di beni intracomunitari",
                 "TD19 Integrazione/autofattura per acquisto di beni ex art.17 c.2 DPR n. 633/72",
                 "TD20 Autofattura per regolarizzazione e integrazione delle fatture (art.6 c.8 DL 471/97 o "
                 "art.46 c.5 DL 331/93)",
                 "TD21 Autofattura per splafonamento", "TD22 Estrazione beni da Deposito IVA",
                 "TD23 Estrazione beni da Deposito IVA con versamento dell'IVA",
                 "TD24 Fattura differita di cui all'art.21, comma 4, lett. a)",
                 "TD25 Fattura differita di cui all'art.21, comma 4, terzo periodo lett. b)",
                 "TD26 Cessione di beni ammortizzabili e per passaggi interni (ex art.36 DPR 633/72)",
                 "TD27 Fattura per autoconsumo o per cessioni gratuite senza rivalsa"},
                0);
        case CodeList::pension_fund:
            return padded_rows(
                {"TC01 Cassa nazionale previdenza e assistenza avvocati e procuratori legali",
                 "TC02 Cassa previdenza dottori commercialisti", "TC03 Cassa previdenza e assistenza geometri",
                 "TC04 Cassa nazionale previdenza e assistenza ingegneri e architetti liberi professionisti",
                 "TC05 Cassa nazionale del notariato",
                 "TC06 Cassa nazionale previdenza e assistenza ragionieri e periti commerciali",
                 "TC07 Ente nazionale assistenza agenti e rappresentanti di commercio (ENASARCO)",
                 "TC08 Ente nazionale previdenza e assistenza consulenti del lavoro (ENPACL)",
                 "TC09 Ente nazionale previdenza e assistenza medici (ENPAM)",
                 "TC10 Ente nazionale previdenza e assistenza farmacisti (ENPAF)",
                 "TC11 Ente nazionale previdenza e assistenza veterinari (ENPAV)",
                 "TC12 Ente nazionale previdenza e assistenza impiegati dell'agricoltura (ENPAIA)",
                 "TC13 Fondo previdenza impiegati imprese di spedizione e agenzie marittime",
                 "TC14 Istituto nazionale previdenza giornalisti italiani (INPGI)",
                 "TC15 Opera nazionale assistenza orfani sanitari italiani (ONAOSI)",
                 "TC16 Cassa autonoma assistenza integrativa giornalisti italiani (CASAGIT)",
                 "TC17 Ente previdenza periti industriali e periti industriali laureati (EPPI)",
                 "TC18 Ente previdenza e assistenza pluricategoriale (EPAP)",
                 "TC19 Ente nazionale previdenza e assistenza biologi (ENPAB)",
                 "TC20 Ente nazionale previdenza e assistenza professione infermieristica (ENPAPI)",
                 "TC21 Ente nazionale previdenza e assistenza psicologi (ENPAP)", "TC22 INPS"},
                86);
        case CodeList::payment_condition:
            return padded_rows({"TP01 pagamento a rate", "TP02 pagamento completo", "TP03 anticipo"}, 0);
        // The width 47 is the length of the MP15 row, the longest, with \x85 counted as one byte.
        // The space after each \x85 also ends the escape: a hex digit placed directly behind it
        // would be read as part of the number.
        case CodeList::payment_method:
            // \x85 is the a with grave accent of code page 437.
            return padded_rows({"MP01 contanti", "MP02 assegno", "MP03 assegno circolare",
                                "MP04 contanti presso Tesoreria", "MP05 bonifico", "MP06 vaglia cambiario",
                                "MP07 bollettino bancario", "MP08 carta di pagamento", "MP09 RID",
                                "MP10 RID utenze", "MP11 RID veloce", "MP12 Riba", "MP13 MAV",
                                "MP14 quietanza erario stato",
                                "MP15 giroconto su conti di contabilit\x85 speciale",
                                "MP16 domiciliazione bancaria", "MP17 domiciliazione postale",
                                "MP18 bollettino di c/c postale", "MP19 SEPA Direct Debit",
                                "MP20 SEPA Direct Debit CORE", "MP21 SEPA Direct Debit B2B",
                                "MP22 Trattenuta su somme gi\x85 riscosse"},
                               47);
    }
    return {};
}

// The chooser's result is passed on unchanged. A caller must test for -1 before using the result
// less 1 as an index into code_list_rows of the same list.
int RICEX(console::Console& console, CodeList list) {
    framework::WindowDescriptor w;
    w.top = 1;
    w.left = 1;
    w.bottom = 21;
    w.right = 0;
    w.style = 0;
    w.title_position = 2;
    w.shadow = 0;
    w.shadow_colour = 0x07;
    w.text_colour = 0xF0;
    w.frame_colour = 0x80;
    w.title_colour = 0x8E;
    const std::vector<std::string> rows = code_list_rows(list);
    return framework::SCELTA(console, rows, 1, 0, w, code_list_title(list), 0, 0xCF);
}

// A malformed code needs no test of its own, because the negative result of code_number lies
// outside each range below. An empty code is refused in the same way.
bool valid_code(CodeList list, std::string_view code) {
    switch (list) {
        case CodeList::all_document_types:
        case CodeList::document_type: {
            const int n = code_number(code, "TD");
            // Both document lists share these ranges, so TD24 passes for the short list too,
            // although that list has no row for it. TD07 to TD15 fall between the two ranges and
            // are refused.
            return (n >= 1 && n <= 6) || (n >= 16 && n <= 28);
        }
        case CodeList::payment_condition: {
            const int n = code_number(code, "TP");
            return n >= 1 && n <= 3;
        }
        case CodeList::payment_method: {
            const int n = code_number(code, "MP");
            // One more than the rows offer: MP23 is accepted here, while the list stops at MP22.
            return n >= 1 && n <= 23;
        }
        case CodeList::tax_regime: {
            const int n = code_number(code, "RF");
            return n == 1 || n == 2 || (n >= 4 && n <= 19);
        }
        case CodeList::pension_fund: {
            const int n = code_number(code, "TC");
            return n >= 1 && n <= 22;
        }
    }
    return false;
}

// The whole text is compared, capitals included, so "ft" or "FT" with anything after it gives an
// empty result; the caller has to pass just the two letters. "FD" gives TD24, which the short list
// does not show but valid_code accepts.
std::string document_type_code(std::string_view doc_type) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 7> kCodes{{
        {"FT", "TD01"}, {"FD", "TD24"}, {"FC", "TD02"}, {"NC", "TD04"},
        {"NA", "TD05"}, {"FA", "TD06"}, {"AU", "TD01"},
    }};
    for (const auto& [type, code] : kCodes)
        if (type == doc_type) return std::string(code);
    return {};
}

// Only a capital X counts; a blank or a small x gives "RT01".
std::string withholding_type(char party_flag) { return party_flag == 'X' ? "RT02" : "RT01"; }

}  // namespace qira::documents
