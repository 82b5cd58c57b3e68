// The two documents whose file differs most from an invoice: the fee note
// with its fund, withholding and expenses, and the self-invoice with its
// parties reversed.
#include <gtest/gtest.h>

#include "documents/einvoice/schema_validator.h"
#include "documents/einvoice/tests/einvoice_fixture.h"

namespace qira::documents::einvoice {
namespace {

namespace fs = std::filesystem;
using testing::fee_note;
using testing::ordinary_invoice;
using testing::set_line;
using testing::text_line;

// Both checks are non-fatal, so a refused or invalid document is reported and its text still goes
// back to the caller, whose own searches then run too.
std::string valid_text(const Source& s) {
    const Built b = build_einvoice(s, record_progressive(s));
    EXPECT_TRUE(b.ok()) << b.refusal;
    const Validation v = validate_einvoice(b.xml);
    EXPECT_TRUE(v.ok) << validation_message(v);
    return b.xml;
}

bool holds(const std::string& xml, const std::string& text) { return xml.find(text) != std::string::npos; }

// The amounts hang together: 4% of the 1000.00 fee gives a fund of 40.00, 22% of 1040.00 gives
// 228.80 of VAT, and with the 2.00 at rate zero the document comes to 1270.80. The withholding is
// 20% of 1000.00, without the fund, so 1270.80 - 200.00 leaves 1070.80 to pay.
TEST(EinvoiceFeeNote, FundWithholdingExpensesAndItsTwoSummaries) {
    const std::string xml = valid_text(fee_note());
    // Texts that run over several lines pin the order of the elements and their indentation as
    // well as the values. Many stop at the opening bracket of the end tag, which is enough to fix
    // the whole value.
    for (const char* expected : {
             "<TipoDocumento>TD06<",
             "<DatiRitenuta>\r\n                    <TipoRitenuta>RT01</TipoRitenuta>\r\n"
             "                    <ImportoRitenuta>200.00</ImportoRitenuta>\r\n"
             "                    <AliquotaRitenuta>20.00<",
             "<BolloVirtuale>SI</BolloVirtuale>\r\n                    <ImportoBollo>2.00<",
             "<TipoCassa>TC22</TipoCassa>\r\n                    <AlCassa>4.00</AlCassa>\r\n"
             "                    <ImportoContributoCassa>40.00</ImportoContributoCassa>\r\n"
             "                    <ImponibileCassa>1000.00</ImponibileCassa>\r\n"
             "                    <AliquotaIVA>22.00<",
             "<ImportoTotaleDocumento>1270.80<",
             "<PrezzoTotale>1000.00</PrezzoTotale>\r\n                <AliquotaIVA>22.00</AliquotaIVA>\r\n"
             "                <Ritenuta>SI<",
             "<NumeroLinea>2</NumeroLinea>",
             "<AliquotaIVA>0.00</AliquotaIVA>\r\n                <Natura>N1</Natura>\r\n"
             "                <AltriDatiGestionali>",
             "<RiferimentoTesto>Pratica 12/2025<",
             "<AliquotaIVA>0.00</AliquotaIVA>\r\n                <Natura>N1</Natura>\r\n"
             "                <ImponibileImporto>2.00</ImponibileImporto>\r\n"
             "                <Imposta>0.00</Imposta>\r\n"
             "                <RiferimentoNormativo>ESENTE ART. 15<",
             "<AliquotaIVA>22.00</AliquotaIVA>\r\n                <ImponibileImporto>1040.00</ImponibileImporto>\r\n"
             "                <Imposta>228.80<",
             "<ImportoPagamento>1070.80<",
         })
        EXPECT_TRUE(holds(xml, expected)) << expected;
    EXPECT_FALSE(holds(xml, "<NumeroLinea>3<"));
}

TEST(EinvoiceFeeNote, StampFlagAndPartyKindAndAnInvoiceAfterIt) {
    Source no_stamp = fee_note();
    // The flag alone decides whether the stamp block is written; the rest of the note stays as the
    // fixture made it.
    no_stamp.intfat.stamp_duty = "N";
    EXPECT_FALSE(holds(valid_text(no_stamp), "<DatiBollo>"));

    Source consumer = fee_note();
    // With this party type the fee line loses its withholding mark, and the file must still pass
    // the validator.
    consumer.party.party_type = "S";
    EXPECT_FALSE(holds(valid_text(consumer), "<Ritenuta>SI<"));

    Source at_zero = fee_note();
    // The rate changes after the fixture has worked out its totals, so they are recomputed before
    // the build. The fund follows the fee to rate zero: 1000.00 + 40.00 = 1040.00 in one summary,
    // with a tax of 0.00.
    at_zero.lines[0].fattur.line_vat_code = "0";
    testing::recompute(at_zero);
    const std::string zero = valid_text(at_zero);
    EXPECT_TRUE(holds(zero, "<Natura>N1</Natura>\r\n                <ImponibileImporto>1040.00</ImponibileImporto>\r\n"
                            "                <Imposta>0.00<"));

    // Nothing of the fee note stays with the writer for the next file.
    valid_text(fee_note());
    // The two builds run one after the other in the same process, which is what would show a value
    // kept between them. The invoice's own total is 90.00 + 9.00 at 10% and 50.00 + 11.00 at 22%,
    // hence 160.00.
    const std::string invoice = valid_text(ordinary_invoice());
    EXPECT_FALSE(holds(invoice, "ESENTE ART. 15"));
    EXPECT_TRUE(holds(invoice, "<ImportoTotaleDocumento>160.00<"));
}

// This goes through the whole send and not just the build, because the file name is given there.
TEST(EinvoiceSelfInvoice, SupplierSellsUnderRf04AndTheCompanyIssuesIt) {
    testing::Sender company;
    Source s = ordinary_invoice();
    s.tipfat.doc_type = "AU";
    s.party.party_name = "Azienda Agricola Verdi";
    s.party.party_name2 = "di Verdi Anna";
    const Outcome out = company.send(s);
    ASSERT_TRUE(out.ok) << out.message;
    // The letter takes the first of the five places after the underscore: document 12 becomes
    // A0012, where an ordinary invoice has 00012.
    EXPECT_EQ(out.file_name, "IT01234567890_A0012.xml");
    const std::string xml = testsupport::read_file(out.einvoice_copy);
    EXPECT_EQ(testing::xmllint(out.einvoice_copy), 0);
    // The start tags of the two parties serve as landmarks: a name placed before the buyer's tag
    // belongs to the seller, one after it to the buyer.
    const size_t seller = xml.find("<CedentePrestatore>"), buyer = xml.find("<CessionarioCommittente>");
    EXPECT_LT(xml.find("<Denominazione>Azienda Agricola Verdi</Denominazione>"), buyer);
    EXPECT_GT(xml.find("<RegimeFiscale>RF04</RegimeFiscale>"), seller);
    EXPECT_GT(xml.find("<Denominazione>Frantoio Rossi &amp; Figli s.r.l.</Denominazione>"), buyer);
    // Without a suffix of its own, number 12 is written 12/AUT, and the progressive carries AU
    // between the year and the number.
    for (const char* expected : {"<ProgressivoInvio>25AU12<", "<Numero>12/AUT<",
                                 "</CessionarioCommittente>\r\n        <SoggettoEmittente>CC</SoggettoEmittente>\r\n"
                                 "    </FatturaElettronicaHeader>"})
        EXPECT_TRUE(holds(xml, expected)) << expected;

    // The intermediary settings change nothing here; a series stays.
    testing::intermediary(s, "IT");
    // A suffix set on the document takes the place of AUT, so the same number now reads 12/B. Only
    // the text is built here, so no second file is sent.
    s.tipfat.number_suffix = "B";
    const std::string again = valid_text(s);
    EXPECT_FALSE(holds(again, "TerzoIntermediario"));
    EXPECT_TRUE(holds(again, "<Numero>12/B<"));
}

}  // namespace
}  // namespace qira::documents::einvoice
