/*
 * Builds a small company with three customer records and one article, exports it and checks the
 * text of CLIART.XML piece by piece. The data is chosen for what is hard to write as XML: reserved
 * characters, an accented letter, NUL bytes and a negative stock. Where xmllint is installed, the
 * two lists are also given to it as separate documents.
 */
#include <gtest/gtest.h>

#include <string>

#include "archives/archive.h"
#include "archives/layouts.h"
#include "archives/numtext.h"
#include "archives/record.h"
#include "launcher/mainhub/exports.h"
#include "testsupport/company.h"
#include "testsupport/tmux.h"
#include "testsupport/work_folder.h"

namespace qira::mainhub {
namespace {

using testsupport::read_file;
using testsupport::write_file;

TEST(CustomersAndArticles, EveryRecordEscapedInUtf8WithTheStock) {
    // Declared first so that it is destroyed last, after the archive and the company that work
    // inside it.
    testsupport::WorkAndRoot folders{"qira-cliart"};
    archives::Archive archive;
    archive.codes().year = "25";
    archive.codes().company = archive.codes().archive = "DAT";
    testsupport::Company company(archive);
    archives::Party rossi;
    // The name holds all five characters XML reserves: ampersand, both angle brackets, double
    // quote and apostrophe.
    rossi.party_name = "Rossi & Figli <srl> \"L'Ulivo\"";
    rossi.party_town = "Citt\x85";  // "à" in the console's code page
    rossi.party_commission = archives::number_field(2.5f);
    // Number 2 is left out here because it is written raw below.
    company.party(1, 1, rossi).party(1, 3, archives::Party{});
    // Record 2 as a file of an old machine may hold it, all NULs: the
    // export must read it as an empty customer.
    archive.set_party_type(1);
    archive.O(archives::Party_slot);
    archive.buffer(archives::Party_slot) = archives::Record(std::string(archives::Party_length, '\0'));
    archive.put(archives::Party_slot, 2);
    archive.close(archives::Party_slot);
    archives::Artico article;
    article.art_description = "Olio extravergine";
    // 10 + 5 - 20 = -5: the export must keep the minus sign and not stop at 0.
    article.art_stock_initial = archives::number_field(10);
    article.art_stock_loaded = archives::number_field(5);
    article.art_stock_unloaded = archives::number_field(20);
    article.art_price1_5[0] = archives::number_field_double(7.5);
    company.article(1, article);
    archive.close_all();

    std::string error;
    ASSERT_TRUE(write_customers_and_articles(archive, error)) << error;
    const std::string xml = read_file("CLIART.XML");

    // rfind from position 0 can match only at the very start, so this also proves that nothing
    // stands before the declaration.
    EXPECT_EQ(xml.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<CLIENTI>\r\n  <ANAGRAFICA>\r\n"
                        "    <CODICE>1</CODICE>\r\n    <RAGIONE_SOCIALE>Rossi &amp; Figli &lt;srl&gt; &quot;L&#39;Ulivo&quot;"
                        "</RAGIONE_SOCIALE>\r\n",
                        0),
              0u)
        << xml;
    // The single byte 85 must come out as the two UTF-8 bytes c3 a0.
    EXPECT_NE(xml.find("    <LOCALITA>Citt\xc3\xa0</LOCALITA>\r\n"), std::string::npos);
    EXPECT_NE(xml.find("    <PROVVIGGIONE>2.5</PROVVIGGIONE>\r\n"), std::string::npos);
    // The empty records too, with empty values and no NUL.
    size_t blocks = 0;
    // The closing tag has a slash after its bracket, so only opening tags are counted, one for
    // each customer.
    for (size_t at = xml.find("<ANAGRAFICA>"); at != std::string::npos; at = xml.find("<ANAGRAFICA>", at + 1)) ++blocks;
    EXPECT_EQ(blocks, 3u);
    EXPECT_NE(xml.find("    <CODICE>2</CODICE>\r\n    <RAGIONE_SOCIALE></RAGIONE_SOCIALE>\r\n"), std::string::npos);
    // Searched as a character: as a string literal it would be empty and found at once.
    EXPECT_EQ(xml.find('\0'), std::string::npos);

    EXPECT_NE(xml.find("</CLIENTI>\r\n<ARTICOLI>\r\n  <ARTICOLO>\r\n    <CODICE>1</CODICE>\r\n"
                       "    <DESCRIZIONE>Olio extravergine</DESCRIZIONE>\r\n"),
              std::string::npos);
    EXPECT_NE(xml.find("    <LISTINO_1>7.5</LISTINO_1>\r\n"), std::string::npos);
    EXPECT_NE(xml.find("    <ESISTENZA>-5</ESISTENZA>\r\n  </ARTICOLO>\r\n</ARTICOLI>\r\n"), std::string::npos);

    // Each of the file's two lists is well-formed XML for an outside reader.
    if (!testsupport::on_path("xmllint")) return;
    // A document may have only one root element, so the text is cut where the second list begins.
    // The first part keeps the file's declaration; the second needs one of its own.
    const size_t articles = xml.find("<ARTICOLI>");
    const std::string declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";
    write_file("CLIENTI_ONLY.XML", xml.substr(0, articles));
    write_file("ARTICOLI_ONLY.XML", declaration + xml.substr(articles));
    for (const char* part : {"CLIENTI_ONLY.XML", "ARTICOLI_ONLY.XML"}) {
        // Starts as a failure, so a run that sets no status cannot pass.
        int status = -1;
        const std::string said = testsupport::run_program({"xmllint", "--noout", part}, true, &status);
        EXPECT_EQ(status, 0) << part << ": " << said;
    }
}

}  // namespace
}  // namespace qira::mainhub
