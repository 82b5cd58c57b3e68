// The exchange system's content controls: a file the schema takes but one
// control refuses, for each control, and the documents a firm sends, each
// of which must pass the schema and every control.
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "documents/einvoice/content_checks.h"
#include "documents/einvoice/schema_validator.h"
#include "documents/einvoice/tests/einvoice_fixture.h"

namespace qira::documents::einvoice {
namespace {

namespace fs = std::filesystem;
using testing::num;
using testing::ordinary_invoice;
using testing::set_line;

// The writer's file of the ordinary invoice on one line (no line ends, no
// indentation), so that a case names the text it changes as it reads.
std::string good_file() {
    // The PDF is cleared so that the text holds no attachment.
    Source s = ordinary_invoice();
    s.pdf.clear();
    const Built b = build_einvoice(s, "00012");
    // EXPECT and not ASSERT, because ASSERT can only be used in a function that returns nothing. A
    // refusal is reported here, and the caller goes on with whatever text there is.
    EXPECT_TRUE(b.ok()) << b.refusal;
    return testing::one_line(b.xml);
}

// One way to spoil the good file. The changes are made to the text of good_file(), the result must
// still satisfy the schema, and check_content must then answer with this code and a message that
// contains the words given. The file is changed as text because the writer itself would refuse or
// correct many such documents.
struct Broken {
    const char* code;
    // Applied in the order listed, each to the text the one before it left. A text to be replaced
    // must therefore be long enough for its first occurrence to be the right one.
    std::vector<std::pair<std::string, std::string>> changes;  // each its first occurrence
    const char* says;  // a part of the message
};

// Starts at the customer's own element because the seller's country is written the same way
// earlier in the file: a bare IdPaese would change the seller instead.
const std::string kCustomer = "<CessionarioCommittente><DatiAnagrafici><IdFiscaleIVA><IdPaese>IT</IdPaese>";
// The customer's VAT number sets this block apart from the seller's. It is the only identifier the
// ordinary customer has in the file, so taking it out leaves a customer with none, as the case of
// 00417 needs.
const std::string kCustomerId = "<IdFiscaleIVA><IdPaese>IT</IdPaese><IdCodice>09876543210</IdCodice></IdFiscaleIVA>";
const std::string kLine2Rate = "<PrezzoTotale>90.00</PrezzoTotale><AliquotaIVA>10.00</AliquotaIVA>";
// The summary that belongs to that line: 90.00 at 10 % gives 9.00 of VAT. A case that moves the
// line to another rate usually has to change this block as well, or the line would be left without
// a summary.
const std::string kSummary10 = "<AliquotaIVA>10.00</AliquotaIVA><ImponibileImporto>90.00</ImponibileImporto>"
                               "<Imposta>9.00</Imposta><EsigibilitaIVA>I</EsigibilitaIVA>";
// The fund block is left open: each case adds the rate, what it wants to be wrong, and the closing
// tag. The contribution is 0.00 so that adding the block changes no sum, and the 22 % summary
// still agrees with its line.
const std::string kFund = "<DatiCassaPrevidenziale><TipoCassa>TC22</TipoCassa><AlCassa>4.00</AlCassa>"
                          "<ImportoContributoCassa>0.00</ImportoContributoCassa>";

// Takes the place of kLine2Rate. The nature goes with the zero rate, because a line at 0 without
// one is a fault of its own (00400).
std::string line2_at_zero(const std::string& nature) {
    return "<PrezzoTotale>90.00</PrezzoTotale><AliquotaIVA>0.00</AliquotaIVA><Natura>" + nature + "</Natura>";
}
// Takes the place of kSummary10, with the VAT at 0.00 to match the rate. The chargeability element
// is left out unless a case passes one, as 00420 does to put S beside a reverse-charge nature.
std::string summary_at_zero(const std::string& nature, const char* chargeability = "") {
    return "<AliquotaIVA>0.00</AliquotaIVA><Natura>" + nature +
           "</Natura><ImponibileImporto>90.00</ImponibileImporto><Imposta>0.00</Imposta>" + chargeability;
}

const std::vector<Broken>& broken_files() {
    // Some cases carry a second change only to keep another control quiet. 00474 gives the
    // customer the seller's VAT number so that the zero rate is the fault found under TD21. 00475
    // puts a fiscal code where the VAT number was, so that the customer still has an identifier
    // and 00417 does not apply. 00476 sets the recipient code to XXXXXXX, which a foreign customer
    // must have under 00313. 00443 adds an empty summary at 4 %, whose zero amounts leave the
    // other sums alone.
    static const std::vector<Broken> all = {
        {"00313", {{kCustomer, "<CessionarioCommittente><DatiAnagrafici><IdFiscaleIVA><IdPaese>FR</IdPaese>"}},
         "cliente estero (FR): CodiceDestinatario ABC1234 invece di XXXXXXX"},
        {"00400", {{kLine2Rate, "<PrezzoTotale>90.00</PrezzoTotale><AliquotaIVA>0.00</AliquotaIVA>"}},
         "riga 2: AliquotaIVA 0 senza Natura"},
        {"00401", {{"<AliquotaIVA>22.00</AliquotaIVA>", "<AliquotaIVA>22.00</AliquotaIVA><Natura>N2.2</Natura>"}},
         "riga 1: Natura N2.2 con AliquotaIVA 22.00"},
        {"00411", {{"<AliquotaIVA>22.00</AliquotaIVA>", "<AliquotaIVA>22.00</AliquotaIVA><Ritenuta>SI</Ritenuta>"}},
         "riga 1: Ritenuta SI senza DatiRitenuta"},
        {"00413", {{"</Numero>", "</Numero>" + kFund + "<AliquotaIVA>0.00</AliquotaIVA></DatiCassaPrevidenziale>"}},
         "DatiCassaPrevidenziale: AliquotaIVA 0 senza Natura"},
        {"00414",
         {{"</Numero>", "</Numero>" + kFund + "<AliquotaIVA>22.00</AliquotaIVA><Natura>N4</Natura></DatiCassaPrevidenziale>"}},
         "Natura N4 con AliquotaIVA 22.00"},
        {"00415",
         {{"</Numero>",
           "</Numero>" + kFund + "<AliquotaIVA>22.00</AliquotaIVA><Ritenuta>SI</Ritenuta></DatiCassaPrevidenziale>"}},
         "Ritenuta SI senza DatiRitenuta"},
        {"00417", {{kCustomerId, ""}}, "CessionarioCommittente Bar Centrale: manca IdFiscaleIVA o CodiceFiscale"},
        {"00418",
         {{"</DatiGeneraliDocumento>",
           "</DatiGeneraliDocumento><DatiFattureCollegate><IdDocumento>9</IdDocumento><Data>2025-04-01</Data>"
           "</DatiFattureCollegate>"}},
         "Data 2025-03-05 precedente alla Data 2025-04-01 della fattura collegata 9"},
        {"00419", {{kLine2Rate, "<PrezzoTotale>90.00</PrezzoTotale><AliquotaIVA>4.00</AliquotaIVA>"}},
         "riga 2: AliquotaIVA 4.00 senza DatiRiepilogo"},
        {"00420", {{kLine2Rate, line2_at_zero("N6.1")}, {kSummary10, summary_at_zero("N6.1", "<EsigibilitaIVA>S</EsigibilitaIVA>")}},
         "Natura N6 con EsigibilitaIVA S"},
        {"00421", {{"<Imposta>9.00</Imposta>", "<Imposta>9.02</Imposta>"}}, "riepilogo 10.00: Imposta 9.02"},
        {"00422",
         {{"<ImponibileImporto>90.00</ImponibileImporto><Imposta>9.00</Imposta>",
           "<ImponibileImporto>91.50</ImponibileImporto><Imposta>9.15</Imposta>"}},
         "riepilogo 10.00: ImponibileImporto diverso dalla somma delle righe (90.00)"},
        {"00423", {{"<PrezzoTotale>90.00</PrezzoTotale>", "<PrezzoTotale>90.50</PrezzoTotale>"}},
         "riga 2: PrezzoTotale 90.50"},
        {"00424",
         {{kLine2Rate, "<PrezzoTotale>90.00</PrezzoTotale><AliquotaIVA>0.10</AliquotaIVA>"},
          {kSummary10, "<AliquotaIVA>0.10</AliquotaIVA><ImponibileImporto>90.00</ImponibileImporto>"
                       "<Imposta>0.09</Imposta>"}},
         "riga 2: AliquotaIVA 0.10 non in percentuale"},
        {"00425", {{"<Numero>12</Numero>", "<Numero>ABC</Numero>"}}, "Numero ABC senza cifre"},
        {"00426",
         {{"</CodiceDestinatario>", "</CodiceDestinatario><PECDestinatario>fatture@pec.example.it</PECDestinatario>"}},
         "PECDestinatario con CodiceDestinatario ABC1234"},
        {"00427", {{"<CodiceDestinatario>ABC1234<", "<CodiceDestinatario>ABC123<"}},
         "CodiceDestinatario ABC123 di 6 caratteri con FPR12"},
        {"00428", {{"versione=\"FPR12\"", "versione=\"FPA12\""}}, "FormatoTrasmissione FPR12 con versione FPA12"},
        {"00429",
         {{kLine2Rate, line2_at_zero("N2.2")},
          {kSummary10, "<AliquotaIVA>0.00</AliquotaIVA><ImponibileImporto>90.00</ImponibileImporto>"
                       "<Imposta>0.00</Imposta>"}},
         "riepilogo 0.00: AliquotaIVA 0 senza Natura"},
        {"00430", {{"<AliquotaIVA>22.00</AliquotaIVA><ImponibileImporto>", "<AliquotaIVA>22.00</AliquotaIVA><Natura>N4</Natura><ImponibileImporto>"}},
         "riepilogo 22.00 N4: Natura con AliquotaIVA"},
        {"00437", {{"</Numero>", "</Numero><ScontoMaggiorazione><Tipo>SC</Tipo></ScontoMaggiorazione>"}},
         "documento: ScontoMaggiorazione SC senza Percentuale ne' Importo"},
        {"00438",
         {{"<PrezzoUnitario>5.000000</PrezzoUnitario>",
           "<PrezzoUnitario>5.000000</PrezzoUnitario><ScontoMaggiorazione><Tipo>MG</Tipo></ScontoMaggiorazione>"}},
         "riga 1: ScontoMaggiorazione MG senza Percentuale ne' Importo"},
        {"00443",
         {{"<DatiRiepilogo>", "<DatiRiepilogo><AliquotaIVA>4.00</AliquotaIVA><ImponibileImporto>0.00"
                              "</ImponibileImporto><Imposta>0.00</Imposta></DatiRiepilogo><DatiRiepilogo>"}},
         "riepilogo 4.00: AliquotaIVA senza righe a quell'aliquota"},
        {"00444", {{kLine2Rate, line2_at_zero("N2.2")}, {kSummary10, summary_at_zero("N2.1")}},
         "riga 2: Natura N2.2 senza DatiRiepilogo"},
        {"00445", {{kLine2Rate, line2_at_zero("N6")}, {kSummary10, summary_at_zero("N6")}},
         "riga 2: Natura N6 generica, usare N6.1 ... N6.9"},
        {"00471", {{"<IdCodice>09876543210<", "<IdCodice>01234567890<"}},
         "TipoDocumento TD01: cedente e cessionario sono lo stesso soggetto"},
        {"00472", {{"<TipoDocumento>TD01<", "<TipoDocumento>TD27<"}},
         "TipoDocumento TD27: cedente e cessionario devono essere lo stesso soggetto"},
        {"00473", {{"<TipoDocumento>TD01<", "<TipoDocumento>TD17<"}}, "TipoDocumento TD17: cedente italiano"},
        {"00474",
         {{"<TipoDocumento>TD01<", "<TipoDocumento>TD21<"},
          {"<IdCodice>09876543210<", "<IdCodice>01234567890<"},
          {kLine2Rate, line2_at_zero("N2.2")},
          {kSummary10, summary_at_zero("N2.2")}},
         "riga 2: AliquotaIVA 0 con TipoDocumento TD21"},
        {"00475",
         {{"<TipoDocumento>TD01<", "<TipoDocumento>TD16<"},
          {kCustomerId, "<CodiceFiscale>RSSMRA70A01I754X</CodiceFiscale>"}},
         "TipoDocumento TD16: manca IdFiscaleIVA del cessionario"},
        {"00476",
         {{"<IdPaese>IT</IdPaese><IdCodice>01234567890</IdCodice></IdFiscaleIVA><Anagrafica>",
           "<IdPaese>FR</IdPaese><IdCodice>01234567890</IdCodice></IdFiscaleIVA><Anagrafica>"},
          {kCustomer, "<CessionarioCommittente><DatiAnagrafici><IdFiscaleIVA><IdPaese>DE</IdPaese>"},
          {"<CodiceDestinatario>ABC1234<", "<CodiceDestinatario>XXXXXXX<"}},
         "cedente (FR) e cessionario (DE) entrambi esteri"},
    };
    // The table is static, so the reference stays good after the call.
    return all;
}

// The fault the content controls find in a text, or nothing. The controls work on the elements
// that validation has read, and those are filled in only for a valid file, so the schema comes
// first. A text the schema refuses is reported as a failure of the test here, with the validator's
// reason.
std::optional<ContentFault> checked(const std::string& xml) {
    const Validation v = validate_einvoice(xml);
    EXPECT_TRUE(v.ok) << validation_message(v);
    return check_content(v.root);
}

// The starting point of the cases below: if the unchanged file already broke a control, a fault
// found after a change would prove nothing about that change.
TEST(EinvoiceContent, TheGoodFilePassesEveryControl) {
    testsupport::WorkFolder dir("einvoice-content");
    const std::string xml = good_file();
    testsupport::write_file("good.xml", xml);
    // xmllint() gives -1 when the program cannot be started, so a machine without it fails here
    // and does not pass unnoticed.
    EXPECT_EQ(testing::xmllint("good.xml"), 0);
    const std::optional<ContentFault> fault = checked(xml);
    // The message is built only when the expectation fails, which is when there is a fault to
    // dereference.
    EXPECT_FALSE(fault) << content_message(*fault);
}

TEST(EinvoiceContent, EachControlRefusesAFileTheSchemaTakes) {
    testsupport::WorkFolder dir("einvoice-content");
    const std::string good = good_file();
    for (const Broken& c : broken_files()) {
        // Each case starts from a fresh copy, so that no change carries over into the next one.
        std::string xml = good;
        for (const auto& [from, to] : c.changes) {
            const size_t at = xml.find(from);
            // When the writer's layout changes and a text is no longer found, the test stops here
            // with the code and the text. Going on would make replace() throw, as npos is no
            // position in the string.
            ASSERT_NE(at, std::string::npos) << c.code << ": " << from;
            xml.replace(at, from.size(), to);
        }
        const std::string file = std::string(c.code) + ".xml";
        testsupport::write_file(file, xml);
        // The outside validator must accept the file, and checked() asks the same of the built-in
        // one. That shows the refusal comes from the content control and not from the schema.
        EXPECT_EQ(testing::xmllint(file), 0) << c.code;
        const std::optional<ContentFault> fault = checked(xml);
        // ASSERT, since the lines below read the fault.
        ASSERT_TRUE(fault) << c.code;
        EXPECT_EQ(fault->code, c.code) << content_message(*fault);
        EXPECT_NE(content_message(*fault).find(c.says), std::string::npos) << content_message(*fault);
    }
}

}  // namespace
}  // namespace qira::documents::einvoice

namespace qira::documents::einvoice {
namespace {

// Documents a firm sends, each through the whole pass: the schema, the
// content controls and the copy into the e-invoice folder.
struct Sent {
    const char* name;
    // Applied to the ordinary invoice without its PDF. A change to quantities, prices or rates
    // must call recompute() itself, because the totals are kept in the source and do not follow
    // the lines.
    std::function<void(Source&)> change;
    // Texts the sent file must contain, in the one-line form: elements that follow each other can
    // be named together.
    std::vector<const char*> holds;
    // Texts it must not contain. The default lets a case leave the list out.
    std::vector<const char*> lacks = {};
};

// The expected amounts follow from the ordinary invoice: 50.00 at 22 % and 90.00 at 10 % make
// 160.00 with VAT. Two instalments are therefore 80.00 each, and with split payment the customer
// pays 140.00, without the 20.00 of VAT. The fee note comes to 1000 plus 40 of fund plus 228.80 of
// VAT, 1268.80, and the 2.00 of expenses bring it to 1270.80.
const std::vector<Sent>& sent_documents() {
    static const std::vector<Sent> all = {
        {"exempt line at 0 %",
         [](Source& s) {
             // The code is typed without its point and written as N2.2. It also brings the rate to
             // 0.
             s.lines[2].fattur.line_vat_code = "N22";
             s.lines[2].fatdor.line_exemption_ref = "Art. 7 DPR 633/72";
             testing::recompute(s);
         },
         {"<Natura>N2.2</Natura>", "<RiferimentoNormativo>Art. 7 DPR 633/72<"}},
        {"discounts at two rates",
         [](Source& s) {
             clear_line_table(s.lines);
             // 3 at 10.00 make 30.00. The discounts follow one another and are not added up: less
             // 10 % is 27.00, less 10 % again is 24.30. VAT at 22 % is 5.346, written 5.35.
             set_line(s, 1, 3, "", "Olio in lattina", 10, "PZ", "22");
             s.lines[0].fattur.line_discount1 = num(10);
             s.lines[0].fattur.line_discount2 = num(10);
             // 28.50 less 10 % is 25.65, with VAT of 2.565 rounded up to 2.57. The document total
             // is 24.30 + 5.35 + 25.65 + 2.57 = 57.87.
             set_line(s, 2, 1, "", "Olive in salamoia", 28.5f, "PZ", "10");
             s.lines[1].fattur.line_discount1 = num(10);
             testing::recompute(s);
         },
         {"<ImponibileImporto>24.30</ImponibileImporto><Imposta>5.35<",
          "<ImponibileImporto>25.65</ImponibileImporto><Imposta>2.57<", "<ImportoTotaleDocumento>57.87<",
          "<ImportoPagamento>57.87<"}},
        {"amounts of 100,000 and more",
         [](Source& s) {
             // 2 at 61728.50 make 123457.00 and VAT of 27160.54: large amounts must come out in
             // full, with both decimals.
             set_line(s, 1, 2, "3", "Olio in cisterna", 61728.5f, "KG", "22");
             testing::recompute(s);
         },
         {"<PrezzoTotale>123457.00<", "<ImponibileImporto>123457.00</ImponibileImporto><Imposta>27160.54<"}},
        {"customer in the EU",
         [](Source& s) {
             // The source still holds the recipient code abc1234, yet a foreign customer's file
             // must carry XXXXXXX.
             s.party.party_country = "FR";
             s.party.party_cap = "75001";
             s.party.party_vat_no = "12345678901";
             s.party.party_tax_code = "";
             // Both priced lines change, so that no Italian rate is left in the document.
             s.lines[0].fattur.line_vat_code = "N32";
             s.lines[2].fattur.line_vat_code = "N32";
             testing::recompute(s);
         },
         {"<CodiceDestinatario>XXXXXXX<", "<IdPaese>FR</IdPaese><IdCodice>12345678901<", "<Natura>N3.2</Natura>"}},
        {"private customer with a PEC",
         [](Source& s) {
             // With no recipient code the file carries seven zeros and the PEC. The next case has
             // a code as well as a PEC, and there the PEC must be left out, since 00426 refuses
             // the two together.
             testing::private_person(s, "RSSMRA70A01I754X");
             s.party_additional.einv_recipient_code = "";
             s.party_additional.einv_pec = "mario.rossi@pec.example.it";
         },
         {"<CodiceDestinatario>0000000<", "<PECDestinatario>mario.rossi@pec.example.it<",
          "<DatiAnagrafici><CodiceFiscale>RSSMRA70A01I754X</CodiceFiscale><Anagrafica>"}},
        {"customer with a recipient code and a PEC",
         [](Source& s) { s.party_additional.einv_pec = "bar@pec.example.it"; }, {"<CodiceDestinatario>ABC1234<"},
         {"PECDestinatario"}},
        {"public administration with split payment",
         [](Source& s) {
             // The party type selects the format FPA12, which goes with a recipient code of six
             // characters where FPR12 needs seven.
             s.party.party_type = "P";
             s.party_additional.einv_recipient_code = "UFABCD";
             s.intfat.vat_chargeability = "S";
         },
         {"versione=\"FPA12\"", "<FormatoTrasmissione>FPA12<", "<CodiceDestinatario>UFABCD<",
          "<EsigibilitaIVA>S</EsigibilitaIVA><RiferimentoNormativo>Scissione dei pagamenti",
          "<ImportoPagamento>140.00<"}},
        {"credit note", [](Source& s) { s.tipfat.doc_type = "NC"; }, {"<TipoDocumento>TD04<"}},
        {"fee note with withholding, fund and stamp", [](Source& s) { s = testing::fee_note(); },
         {"<TipoDocumento>TD06<", "<DatiRitenuta>", "<DatiBollo>", "<DatiCassaPrevidenziale>",
          "<ImportoTotaleDocumento>1270.80<"}},
        {"return line",
         [](Source& s) {
             // -2 at 3.00 is written with the sign on the price, as a unit price of -6.00. It
             // takes 6.00 off the 22 % base, 50.00 to 44.00.
             set_line(s, 4, -2, "", "Reso vuoti", 3, "", "22");
             testing::recompute(s);
         },
         {"<PrezzoUnitario>-6.00</PrezzoUnitario><PrezzoTotale>-6.00<", "<ImponibileImporto>44.00<"}},
        {"two instalments", [](Source& s) { s.payment_term = testing::payment_term('F', {30, 60}); },
         {"<CondizioniPagamento>TP01<", "<ImportoPagamento>80.00</ImportoPagamento>"}},
    };
    return all;
}

TEST(EinvoiceContent, DocumentsAFirmSendsPassTheSchemaAndEveryControl) {
    for (const Sent& c : sent_documents()) {
        // A new sender for each case, so each starts with empty folders.
        testing::Sender company;
        Source s = ordinary_invoice();
        s.pdf.clear();
        c.change(s);
        const Outcome out = company.send(s);
        // Without a sent file there is no copy to read, so the test ends here.
        ASSERT_TRUE(out.ok) << c.name << ": " << out.message;
        // The copy in the e-invoice folder is checked, and not the text in memory, so that the
        // writing to disk is covered too.
        EXPECT_EQ(testing::xmllint(out.einvoice_copy), 0) << c.name;
        const std::string xml = testing::one_line(testsupport::read_file(out.einvoice_copy));
        for (const char* text : c.holds)
            EXPECT_NE(xml.find(text), std::string::npos) << c.name << ": " << text;
        for (const char* text : c.lacks) EXPECT_EQ(xml.find(text), std::string::npos) << c.name << ": " << text;
        EXPECT_NE(xml.find("xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""), std::string::npos);
    }
}

TEST(EinvoiceContent, WhatTheExchangeWouldRefuseIsRefusedBeforeAnyFile) {
    struct Refused {
        const char* name;
        std::function<void(Source&)> change;
        const char* message;
    } cases[] = {
        {"generic reverse charge", [](Source& s) { s.lines[2].fattur.line_vat_code = "N6"; },
         "Riga 3: Natura N6 generica, usare N6.1 ... N6.9"},
        {"generic nature of the customer",
         [](Source& s) {
             // The line's own nature is a good one, but the customer's takes its place, and N3 is
             // too general. The message says where it came from so that the user looks at the
             // customer and not at the line.
             s.lines[2].fattur.line_vat_code = "N31";
             s.party.party_exemption_nature = "N3";
         },
         "Riga 3: Natura N3 generica, usare N3.1 ... N3.6 (natura del cliente)"},
        {"customer outside the EU without identifiers",
         [](Source& s) {
             // A foreign customer may have either identifier, but not neither.
             s.party.party_country = "US";
             s.party.party_vat_no = "";
             s.party.party_tax_code = "";
         },
         "Manca la partita IVA o il codice fiscale del cliente Bar Centrale"},
        {"VAT code 0", [](Source& s) { s.lines[2].fattur.line_vat_code = "0"; },
         "Natura IVA della riga 3 non valida: 0"},
    };
    for (const Refused& c : cases) {
        testing::Sender company;
        Source s = ordinary_invoice();
        c.change(s);
        // Some changes touch a VAT code, and the totals must match the lines before the document
        // is sent.
        testing::recompute(s);
        const Outcome out = company.send(s);
        EXPECT_FALSE(out.ok) << c.name;
        EXPECT_EQ(out.message, c.message) << c.name;
        // The work folder must be empty even though the source still has its PDF: the refusal
        // comes before anything is written.
        EXPECT_TRUE(fs::is_empty(company.dirs.work())) << c.name;
    }
}

// The stylesheet named in the source becomes the href of the processing instruction.
// build_einvoice() is called directly, as the text is enough and nothing needs to be sent.
TEST(EinvoiceContent, TheStylesheetIsTheSourcesOwn) {
    Source s = ordinary_invoice();
    s.stylesheet = "fatturapa_v1.2.xsl";
    const Built b = build_einvoice(s, "00012");
    ASSERT_TRUE(b.ok()) << b.refusal;
    EXPECT_NE(b.xml.find("<?xml-stylesheet type=\"text/xsl\" href=\"fatturapa_v1.2.xsl\"?>"), std::string::npos);
}

}  // namespace
}  // namespace qira::documents::einvoice
