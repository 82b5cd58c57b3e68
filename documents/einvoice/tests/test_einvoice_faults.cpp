// Documents the file as first laid out would have made invalid: each one
// gives a valid file or a refusal that names what to fill in, and nothing
// invalid ever reaches the e-invoice folder.
#include <gtest/gtest.h>

#include <functional>

#include "documents/einvoice/file_builder.h"
#include "documents/einvoice/schema_validator.h"
#include "documents/einvoice/tests/einvoice_fixture.h"

namespace qira::documents::einvoice {
namespace {

namespace fs = std::filesystem;
using testing::num;
using testing::ordinary_invoice;
using testing::payment_term;
using testing::set_line;
using testing::text_line;

// Runs the ordinary invoice, with one thing changed per case, through the whole sending of a
// document and compares the result with what the case expects. A case with a refusal must fail
// with exactly that message; one without must be sent, and its file is then searched for a text it
// should or should not hold. The files of the accepted cases gather in one folder, which the
// outside validator goes through at the end. Two shorter tests cover the reading of a share
// capital and the report of a schema fault.
struct Case {
    const char* name;
    std::function<void(Source&)> change;
    // Compared whole, so the wording of a message is part of what is tested.
    const char* refusal;  // nullptr: a valid file
    // Searched in the file as written, so a text that spans elements must include the line end and
    // the exact indentation.
    const char* holds = nullptr;  // a text the valid file holds
    // Used where the right result is an element left out, with no refusal.
    const char* lacks = nullptr;  // a text it must not hold
};

// A fee on line 1 and the fund on line 2, both at 22 %, in a document
// marked as a fee note.
void fee_lines(Source& s) {
    // The fund is 4 % of the fee: 40 on 1000. The totals are not renewed here, so a caller does
    // that once its other lines are set.
    set_line(s, 1, 1, "", "Onorario", 1000, "", "22");
    set_line(s, 2, 1, "", "CASSA DI PREVIDENZA  4%", 40, "", "22");
    // The document type stays FT: the marker alone makes the writer treat the lines as a fee with
    // its fund, and so ask for the company's fund type.
    s.intfat.doc_variant = "R";
}

// A customer of the public administration with no recipient code, reached
// by its office code when it has one.
void public_administration(Source& s, std::string office_code) {
    s.party.party_type = "P";
    // Cleared because the ordinary customer has a code, which would leave the office code
    // untested.
    s.party_additional.einv_recipient_code = "";
    s.party.party_ipa_code = std::move(office_code);
}

// Goods delivered to Via Mare 1 in Avola, with the post code and nation
// given.
void delivered_to_avola(Source& s, std::string post_code, std::string country) {
    // The fields not set here stay as they are in a new Destin. The file gets transport data only
    // when the address is complete: with a blank post code the block is left out and the document
    // is still sent.
    archives::Destin d;
    d.dest_address = "Via Mare 1";
    d.dest_post_code = std::move(post_code);
    d.dest_town = "Avola";
    d.dest_country = std::move(country);
    s.destination = d;
}

// Each case says whether a bad value is refused, corrected or left out. What the file cannot do
// without, such as the customer's post code or a line's nature, is refused with the name of the
// field. What has one clear reading is corrected, as a province in lower case. What is optional is
// left out when it does not fit, as a telephone that is too long. A new case should fix which of
// the three applies.
const std::vector<Case>& cases() {
    static const std::vector<Case> all = {
        {"company province blank", [](Source& s) { s.company.company_province = ""; }, nullptr, nullptr,
         "<Provincia>SR</Provincia>\r\n                <Nazione>IT</Nazione>\r\n            </Sede>\r\n        "
         "</CedentePrestatore>"},
        {"party province lower case", [](Source& s) { s.party.party_province = "ct"; }, nullptr, "<Provincia>CT<"},
        {"party CAP blank", [](Source& s) { s.party.party_cap = ""; }, "Manca il CAP del cliente"},
        {"party CAP not digits", [](Source& s) { s.party.party_cap = "96O17"; }, "CAP del cliente non valido: 96O17"},
        {"party address blank", [](Source& s) { s.party.party_address = ""; }, "Manca l'indirizzo del cliente"},
        {"party town blank", [](Source& s) { s.party.party_town = " "; }, "Manca il comune del cliente"},
        {"company CAP blank", [](Source& s) { s.company.company_post_code = ""; }, "Manca il CAP della ditta"},
        {"foreign party",
         [](Source& s) {
             // Neither the lower-case nation nor a post code with letters is refused here, though
             // a post code that is not digits is refused for an Italian customer. The VAT number
             // starts with the nation's code, as users often type it.
             s.party.party_country = "fr";
             s.party.party_cap = "F-750";
             s.party.party_vat_no = "FR12345678901";
         },
         nullptr, "<CodiceDestinatario>XXXXXXX<"},
        {"name of 81 characters",
         [](Source& s) {
             // The two names and the blank between them make 40 + 1 + 40 = 81 characters. The file
             // takes 80, so the last B is cut: 40 A, a blank and 39 B.
             s.party.party_name = std::string(40, 'A');
             s.party.party_name2 = std::string(40, 'B');
         },
         nullptr, "<Denominazione>AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB<"},
        {"box characters and an accent", [](Source& s) { s.party.party_name = "Caff\x8A \xB3\xC4 \xE3"; }, nullptr,
         "<Denominazione>Caff\xC3\xA8 ?? p<"},
        {"control character in a description", [](Source& s) { s.lines[0].fattur.line_description = "Olio\x1B extra"; },
         nullptr, "<Descrizione>Olio extra<"},
        {"telephone of 15 and a bad e-mail",
         [](Source& s) {
             // Fifteen characters are too many for a telephone in the schema and six too few for
             // an e-mail. With neither usable the whole contact block must go, as an empty one
             // would serve no purpose.
             s.company.sender_phone = "0931 123456 int";
             s.company.sender_email = "uff@ic";
         },
         nullptr, nullptr, "ContattiTrasmittente"},
        {"telephone that fits", [](Source& s) { s.company.sender_phone = "0931123456"; }, nullptr,
         "<Telefono>0931123456<"},
        {"recipient code lower case", [](Source& s) { s.party_additional.einv_recipient_code = "m5uxcr1"; }, nullptr,
         "<CodiceDestinatario>M5UXCR1<"},
        {"recipient code of five", [](Source& s) { s.party_additional.einv_recipient_code = "ABCDE"; }, nullptr,
         "<CodiceDestinatario>0000000<"},
        {"transmitter code blank", [](Source& s) { s.company.sender_fiscal_code = ""; },
         "Manca il codice fiscale del trasmittente"},
        {"company VAT blank", [](Source& s) { s.company.company_vat_number = ""; }, "Manca la partita IVA della ditta"},
        {"fiscal code lower case beside the VAT", [](Source& s) { s.party.party_tax_code = "12345678901"; }, nullptr,
         "<CodiceFiscale>12345678901<"},
        {"person without VAT, code lower case", [](Source& s) { testing::private_person(s, "rssmra70a01i754x"); },
         nullptr, "<CodiceFiscale>RSSMRA70A01I754X<"},
        {"person without VAT, code too short", [](Source& s) { testing::private_person(s, "RSSMRA70"); },
         "Codice fiscale del cliente non valido: RSSMRA70"},
        {"amounts of 100,000 and more",
         [](Source& s) {
             // The line amounts to 2 x 61728.50 = 123457.00. The price is a half, which a float
             // holds exactly, so the expected text does not hang on rounding.
             set_line(s, 1, 2, "3", "Olio in cisterna", 61728.5f, "KG", "22");
             testing::recompute(s);
         },
         nullptr, "<PrezzoTotale>123457.00<"},
        {"negative quantity",
         [](Source& s) {
             // The minus passes from the quantity to the price: -2 at 3.00 becomes a unit price
             // and a total of -6.00.
             set_line(s, 4, -2, "", "Reso vuoti", 3, "", "22");
             testing::recompute(s);
         },
         nullptr, "<PrezzoUnitario>-6.00</PrezzoUnitario>\r\n                <PrezzoTotale>-6.00<"},
        {"priced line without description", [](Source& s) { s.lines[2].fattur.line_description = ""; },
         "Manca la descrizione della riga 3"},
        {"line at 0 % without nature", [](Source& s) { s.lines[2].fattur.line_vat_code = ""; },
         "Manca la natura IVA della riga 3"},
        {"nature typed outside the list", [](Source& s) { s.lines[2].fattur.line_vat_code = "N8"; },
         "Natura IVA della riga 3 non valida: N8"},
        {"party nature without its point",
         [](Source& s) {
             // The customer's nature goes before the line's: N22 gives N2.2 in the summary, and
             // the N31 of the line is not used.
             s.party.party_exemption_nature = "N22";
             s.lines[2].fattur.line_vat_code = "N31";
         },
         nullptr, "<Natura>N2.2</Natura>\r\n                <ImponibileImporto>90.00"},
        {"reverse-charge note", [](Source& s) { text_line(s, 4, "CHARGE1"); }, nullptr,
         "<RiferimentoTesto>carico del destinatario della fattura.<"},
        {"N6 with split payment",
         [](Source& s) {
             // Split payment cannot go with a reverse-charge nature (control 00420), so the
             // summary of this line must speak of reverse charge although the document asks for S.
             s.intfat.vat_chargeability = "S";
             s.lines[2].fattur.line_vat_code = "N61";
         },
         nullptr, "<RiferimentoNormativo>Operazione soggetta al Reverse Charge"},
        {"payment term of 0 days", [](Source& s) { s.payment_term = payment_term('F', {0}); }, nullptr,
         "<GiorniTerminiPagamento>0<"},
        {"instalments add up", [](Source& s) { s.payment_term = payment_term('F', {30, 60, 90}); }, nullptr,
         "<ImportoPagamento>53.34<"},
        {"due at the end of a common February",
         [](Source& s) {
             // The date is day, month and year in two digits each: 15 January 2025. Thirty days
             // with the month-end basis fall due on the last day of February, the 28th in a year
             // that is not a leap year.
             s.intfat.doc_date = "150125";
             s.payment_term = payment_term('M', {30});
         },
         nullptr, "<DataScadenzaPagamento>2025-02-28<"},
        {"payment method typed freely", [](Source& s) { s.codes.payment_method = "MP99"; },
         "Modalita' di pagamento non valida: MP99"},
        {"payment condition typed freely", [](Source& s) { s.codes.payment_condition = "TP9"; },
         "Condizioni di pagamento non valide: TP9"},
        {"party document type not a code", [](Source& s) { s.party.party_doc_type = "FATT"; }, nullptr,
         "<TipoDocumento>TD01<"},
        {"credit note with the party's default",
         [](Source& s) {
             // The customer's usual document type is an invoice. It must not turn a credit note
             // into one, so the file keeps TD04.
             s.tipfat.doc_type = "NC";
             s.party.party_doc_type = "TD01";
         },
         nullptr, "<TipoDocumento>TD04<"},
        {"IBAN with blanks", [](Source& s) { s.bank.account = "  0001234567"; }, nullptr,
         "<IBAN>IT60X05428111010001234567<"},
        {"bank of an empty settings record",
         [](Source& s) {
             // The first two fields are filled with NUL characters and are not empty strings, so a
             // test for emptiness alone would take them for data. Such a bank gives a file without
             // IBAN. One filled in only in part, as in the next case, is refused.
             s.bank = {std::string(30, '\0'), std::string(12, '\0'), "\0\0\0\0\0", "\0\0\0\0\0", "\0", "\0\0", "\0\0"};
         },
         nullptr, nullptr, "<IBAN>"},
        {"IBAN of a short part", [](Source& s) { s.bank = {"Banca", "1", "", "", "", "IT", "60"}; },
         "IBAN della banca non valido: IT601"},
        {"fee marker on an invoice with a stamp line",
         [](Source& s) {
             fee_lines(s);
             set_line(s, 6, 1, "", "RITENUTA D'ACCONTO 20%", 200, "", "");
             set_line(s, 7, 1, "", "Spese anticipate", 2, "BB", "N1");
             s.company.pension_fund_kind = "TC22";
             testing::recompute(s);
         },
         nullptr, "<DatiBollo>"},
        {"fee note without fund type",
         [](Source& s) {
             // The same fee and fund lines, but with no fund type for the company. It is refused,
             // since the fund's block could not be completed.
             fee_lines(s);
             testing::recompute(s);
         },
         "Manca il tipo di cassa previdenziale della ditta"},
        {"cause of asterisks only", [](Source& s) { text_line(s, 5, "***"); }, nullptr, nullptr, "<Causale>"},
        {"cause", [](Source& s) { text_line(s, 5, "*Consegna *urgente*"); }, nullptr, "<Causale>Consegna urgente<"},
        {"convention with the CIG only", [](Source& s) { s.party_additional.einv_cig = "Z1234ABCDE"; },
         "Manca l'id documento della convenzione del cliente"},
        {"document CIG of 20",
         [](Source& s) {
             // The document id is filled in first: without it the refusal would be about the
             // missing id, as in the case of the CIG only, and the length would not be tested.
             s.party_additional.einv_doc_id = "CONV/1";
             s.datfat.doc_destination_text = "12345678901234567890";
         },
         "Codice CIG troppo lungo: 12345678901234567890"},
        {"convention complete",
         [](Source& s) {
             s.party_additional.einv_doc_id = "CONV/1";
             s.party_additional.einv_cup = "J11B19000010001";
         },
         nullptr, "<IdDocumento>CONV/1<"},
        {"linked date before its invoice",
         [](Source& s) {
             text_line(s, 5, "IDDATA 2024-01-31");
             text_line(s, 6, "IDDOCU 123");
         },
         "IDDATA senza IDDOCU alla riga 5"},
        {"two linked invoices, blank after the keyword",
         [](Source& s) {
             // IDDOCU opens a linked invoice, and the date and item that follow belong to it until
             // the next IDDOCU. So 123 gets the date and item 7, while 124 starts a second one.
             text_line(s, 5, "IDDOCU 123");
             text_line(s, 6, "IDDATA 2024-01-31");
             text_line(s, 7, "IDITEM 7");
             text_line(s, 8, "IDDOCU 124");
         },
         nullptr,
         "<IdDocumento>123</IdDocumento>\r\n                <Data>2024-01-31</Data>\r\n                <NumItem>7<"},
        {"linked date that is no date",
         [](Source& s) {
             text_line(s, 5, "IDDOCU 123");
             text_line(s, 6, "IDDATA 31/01/2024");
         },
         "Data della fattura collegata non valida (aaaa-mm-gg) alla riga 6"},
        {"delivery notes, one of a date that does not exist",
         [](Source& s) { text_line(s, 5, "-12 del 05.03.24 -13 del 31.02.24 -14 del 06.03.24"); }, nullptr,
         "<NumeroDDT>14</NumeroDDT>\r\n                <DataDDT>2024-03-06<"},
        {"a component line is no delivery note", [](Source& s) { text_line(s, 5, "-5L TANICA (Matr: ABC123)"); },
         nullptr, nullptr, "<DatiDDT>"},
        {"destination without CAP", [](Source& s) { delivered_to_avola(s, "", ""); }, nullptr, nullptr,
         "DatiTrasporto"},
        {"destination of nation ITALIA", [](Source& s) { delivered_to_avola(s, "96012", "ITALIA"); }, nullptr,
         "                 <IndirizzoResa>\r\n                      <Indirizzo>Via Mare 1<"},
        {"no priced line",
         [](Source& s) {
             // A line of text counts as a note and not as a line of the file, so nothing is left
             // to invoice.
             clear_line_table(s.lines);
             text_line(s, 1, "Solo testo");
             testing::recompute(s);
         },
         "Il documento non ha righe con un importo"},
        {"tax regime the schema does not know", [](Source& s) { s.company.tax_regime = "RF03"; },
         "Regime fiscale della ditta non valido: RF03"},
        {"rate with hundredths", [](Source& s) {
             // The hundredths of a rate are kept apart from the whole part: 7 and 65 make 7.65 %.
             // VAT on 90.00 is 6.885, written 6.89.
             s.lines[2].fattur.line_vat_code = "7";
             s.lines[2].fattur.line_vat_decimals = num(65);
             testing::recompute(s);
         },
         nullptr,
         "<AliquotaIVA>7.65</AliquotaIVA>\r\n                <ImponibileImporto>90.00</ImponibileImporto>\r\n"
         "                <Imposta>6.89<"},
        {"series with an ampersand", [](Source& s) { s.tipfat.number_suffix = "A&B"; }, nullptr, "<Numero>12/A&amp;B<"},
        {"VAT code that reads as no rate", [](Source& s) { s.lines[0].fattur.line_vat_code = "9e9"; },
         "Aliquota IVA della riga 1 non valida"},
        {"intermediary of a country with a digit", [](Source& s) { testing::intermediary(s, "S9"); },
         "Dati dell'intermediario non validi"},
        {"intermediary", [](Source& s) { testing::intermediary(s, "it"); }, nullptr, "<SoggettoEmittente>TZ<"},
        {"register entry with a share capital as typed",
         [](Source& s) {
             // EURO 10000 does not read as an amount, so the share capital is left out and the
             // entry is still written. The expected text shows it: the state of liquidation
             // follows the number directly, with no capital in between.
             s.register_entry = true;
             s.company.rea_province = "sr";
             s.company.rea_number = "123456";
             s.company.share_capital = "EURO 10000";
         },
         nullptr, "<NumeroREA>123456</NumeroREA>\r\n                <StatoLiquidazione>LN<"},
        {"register entry without number",
         [](Source& s) {
             // The number, unlike the share capital, cannot be left out once the entry is asked
             // for, so the document is refused.
             s.register_entry = true;
             s.company.rea_province = "SR";
         },
         "Manca il numero REA della ditta"},
        {"public administration without office code", [](Source& s) { public_administration(s, ""); },
         "Manca il codice ufficio (iPA) del cliente"},
        {"public administration by its office code", [](Source& s) { public_administration(s, "uf7y2k"); }, nullptr,
         "<CodiceDestinatario>UF7Y2K<"},
    };
    return all;
}

TEST(EinvoiceFaults, EveryCaseIsValidOrRefusedNamingTheField) {
    // One sender for all the cases, so that the files gather in its folder for the check after the
    // loop.
    testing::Sender company;
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        // The PDF stays in the source, so these documents are sent with their attachment.
        Source s = ordinary_invoice();
        // The totals are not renewed after the change: a case that needs new ones calls
        // recompute() itself.
        c.change(s);
        const Outcome out = company.send(s);
        if (c.refusal) {
            EXPECT_FALSE(out.ok);
            EXPECT_EQ(out.message, c.refusal);
            // A refused document has no copy to read.
            continue;
        }
        ASSERT_TRUE(out.ok) << out.message;
        // The text is read back from the folder with its line ends and indentation, which several
        // of the expected texts include.
        const std::string xml = testsupport::read_file(out.einvoice_copy);
        if (c.holds) {
            EXPECT_NE(xml.find(c.holds), std::string::npos) << c.holds;
        }
        if (c.lacks) {
            EXPECT_EQ(xml.find(c.lacks), std::string::npos) << c.lacks;
        }
    }
    // The outside validator on everything the folder holds.
    for (const auto& entry : fs::directory_iterator(company.folder())) {
        // The name of the case is no longer known here, so a failure is reported under the file's
        // name.
        SCOPED_TRACE(entry.path().filename().string());
        EXPECT_EQ(testing::xmllint(entry.path()), 0);
    }
}

// A point can separate thousands or decimals, and the digits after it decide: 10.000 is ten
// thousand, 10000.50 has fifty cents. A comma marks the decimals, so 1,2,3 is no amount, and
// blanks around the number do not matter. Words or an empty field give no value, not zero. The
// amounts are ones a float holds exactly, so they can be compared for equality.
TEST(EinvoiceFaults, ShareCapitalReadsOnlyAsAnAmount) {
    const std::pair<const char*, std::optional<float>> cases[] = {
        {"10.000,00", 10000.0f}, {"10000.50", 10000.5f}, {"10.000", 10000.0f}, {"1.250.000", 1250000.0f},
        {" 5000 ", 5000.0f},     {"EURO 10000", std::nullopt}, {"", std::nullopt}, {"1,2,3", std::nullopt},
    };
    for (const auto& [typed, value] : cases) EXPECT_EQ(share_capital(typed), value) << typed;
}

TEST(EinvoiceFaults, TheValidatorNamesTheElementThatFailsAndWhy) {
    // The text is sound XML with the right root, namespace and version, so the first fault is the
    // header, which is empty. A fault further up would hide it.
    const Validation v = validate_einvoice("<p:FatturaElettronica xmlns:p=\"http://ivaservizi.agenziaentrate.gov.it/"
                                           "docs/xsd/fatture/v1.2\" versione=\"FPR12\"><FatturaElettronicaHeader>"
                                           "</FatturaElettronicaHeader></p:FatturaElettronica>");
    EXPECT_FALSE(v.ok);
    // The element is given by its name alone, as the message shows it to the user.
    EXPECT_EQ(v.element, "FatturaElettronicaHeader");
    // Only the start is compared, because the rest is in libxml2's own words.
    EXPECT_TRUE(validation_message(v).starts_with("Fattura elettronica non valida: FatturaElettronicaHeader: "))
        << validation_message(v);
    // A bare & is not XML at all, so this fails in the parsing, before the schema comes into it.
    EXPECT_FALSE(validate_einvoice("<a>&</a>").ok);
}

}  // namespace
}  // namespace qira::documents::einvoice
