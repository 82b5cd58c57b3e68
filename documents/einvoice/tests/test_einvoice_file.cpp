// The file text of ordinary documents: what it holds, and that the outside
// validator takes it as the built-in one does.
#include <gtest/gtest.h>

#include "documents/einvoice/schema_validator.h"
#include "documents/einvoice/tests/einvoice_fixture.h"

namespace qira::documents::einvoice {
namespace {

using testing::ordinary_invoice;

std::string built_text(const Source& s) {
    const Built b = build_einvoice(s, record_progressive(s));
    EXPECT_TRUE(b.ok()) << b.refusal;
    return b.xml;
}

TEST(EinvoiceFile, OrdinaryInvoiceIsValidAndHoldsWhatTheDocumentSays) {
    const Source s = ordinary_invoice();
    const std::string xml = built_text(s);
    const Validation v = validate_einvoice(xml);
    EXPECT_TRUE(v.ok) << validation_message(v);
    testsupport::TempFolder dir;
    testsupport::write_file(dir / "f.xml", xml);
    EXPECT_EQ(testing::xmllint(dir / "f.xml"), 0);

    for (const char* expected : {
             "<ProgressivoInvio>25FT12</ProgressivoInvio>", "<FormatoTrasmissione>FPR12</FormatoTrasmissione>",
             "<CodiceDestinatario>ABC1234</CodiceDestinatario>",
             "<Denominazione>Frantoio Rossi &amp; Figli s.r.l.</Denominazione>", "<Provincia>SR</Provincia>",
             "<Numero>12</Numero>", "<Data>2025-03-05</Data>", "<RiferimentoTesto>Lotto 24/1</RiferimentoTesto>",
             "<PrezzoUnitario>100.00</PrezzoUnitario>", "<Percentuale>10.00</Percentuale>",
             "<PrezzoTotale>90.00</PrezzoTotale>", "<IBAN>IT60X0542811101000000123456</IBAN>",
             "<NomeAttachment>IT01234567890_00012.pdf</NomeAttachment>", "<ImportoTotaleDocumento>160.00<",
         })
        EXPECT_NE(xml.find(expected), std::string::npos) << expected;
    // The summaries in ascending rate, each line ending in CR LF, four
    // blanks a level.
    EXPECT_LT(xml.find("<AliquotaIVA>10.00</AliquotaIVA>\r\n                <ImponibileImporto>90.00"),
              xml.find("<AliquotaIVA>22.00</AliquotaIVA>\r\n                <ImponibileImporto>50.00"));
    EXPECT_NE(xml.find("\r\n        <DatiTrasmissione>\r\n"), std::string::npos);
    EXPECT_EQ(xml.find("SoggettoEmittente"), std::string::npos);
}

}  // namespace
}  // namespace qira::documents::einvoice
