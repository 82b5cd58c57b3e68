#include <gtest/gtest.h>

#include <string>

#include "archives/archive.h"
#include "launcher/mainhub/exports.h"
#include "testsupport/tmux.h"
#include "testsupport/work_folder.h"

namespace qira::mainhub {
namespace {

using testsupport::read_file;
using testsupport::write_file;

std::string field(std::string record, size_t offset, std::string_view value) {
    record.replace(offset, value.size(), value);
    return record;
}

TEST(CustomersAndArticles, EveryRecordEscapedInUtf8WithTheStock) {
    testsupport::WorkAndRoot folders{"qira-cliart"};
    write_file("INDCLI25.DAT", "3         ");
    std::string rossi = field(std::string(500, ' '), 0, "Rossi & Figli <srl> \"L'Ulivo\"");
    rossi = field(rossi, 125, "Citt\x85");  // "à" in the console's code page
    rossi = field(rossi, 426, "2.5");
    write_file("CLIENT25.DAT", rossi + std::string(500, '\0') + std::string(500, ' '));
    write_file("INDART25.DAT", "1      ");
    std::string article = field(std::string(1000, ' '), 0, "Olio extravergine");
    article = field(article, 80, "10");
    article = field(article, 90, "5");
    article = field(article, 100, "20");
    article = field(article, 110, "7.5");
    write_file("ARTICO25.DAT", article);

    archives::Archive archive;
    archive.codes().year = "25";
    archive.codes().company = archive.codes().archive = "DAT";
    std::string error;
    ASSERT_TRUE(write_customers_and_articles(archive, error)) << error;
    const std::string xml = read_file("CLIART.XML");

    EXPECT_EQ(xml.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<CLIENTI>\r\n  <ANAGRAFICA>\r\n"
                        "    <CODICE>1</CODICE>\r\n    <RAGIONE_SOCIALE>Rossi &amp; Figli &lt;srl&gt; &quot;L&#39;Ulivo&quot;"
                        "</RAGIONE_SOCIALE>\r\n",
                        0),
              0u)
        << xml;
    EXPECT_NE(xml.find("    <LOCALITA>Citt\xc3\xa0</LOCALITA>\r\n"), std::string::npos);
    EXPECT_NE(xml.find("    <PROVVIGGIONE>2.5</PROVVIGGIONE>\r\n"), std::string::npos);
    // The empty records too, with empty values and no NUL.
    size_t blocks = 0;
    for (size_t at = xml.find("<ANAGRAFICA>"); at != std::string::npos; at = xml.find("<ANAGRAFICA>", at + 1)) ++blocks;
    EXPECT_EQ(blocks, 3u);
    EXPECT_NE(xml.find("    <CODICE>2</CODICE>\r\n    <RAGIONE_SOCIALE></RAGIONE_SOCIALE>\r\n"), std::string::npos);
    EXPECT_EQ(xml.find('\0'), std::string::npos);

    EXPECT_NE(xml.find("</CLIENTI>\r\n<ARTICOLI>\r\n  <ARTICOLO>\r\n    <CODICE>1</CODICE>\r\n"
                       "    <DESCRIZIONE>Olio extravergine</DESCRIZIONE>\r\n"),
              std::string::npos);
    EXPECT_NE(xml.find("    <LISTINO_1>7.5</LISTINO_1>\r\n"), std::string::npos);
    EXPECT_NE(xml.find("    <ESISTENZA>-5</ESISTENZA>\r\n  </ARTICOLO>\r\n</ARTICOLI>\r\n"), std::string::npos);

    // Each of the file's two lists is well-formed XML for an outside reader.
    if (!testsupport::on_path("xmllint")) return;
    const size_t articles = xml.find("<ARTICOLI>");
    const std::string declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";
    write_file("CLIENTI_ONLY.XML", xml.substr(0, articles));
    write_file("ARTICOLI_ONLY.XML", declaration + xml.substr(articles));
    for (const char* part : {"CLIENTI_ONLY.XML", "ARTICOLI_ONLY.XML"}) {
        int status = -1;
        const std::string said = testsupport::run_program({"xmllint", "--noout", part}, true, &status);
        EXPECT_EQ(status, 0) << part << ": " << said;
    }
}

}  // namespace
}  // namespace qira::mainhub
