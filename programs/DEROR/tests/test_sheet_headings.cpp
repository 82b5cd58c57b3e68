/*
 * Checks the numbered sheets of a register through a local collector of lines and form feeds: each
 * sheet carries the company heading and its page number, and the last one adds the declaration of
 * how many pages there are.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "programs/DEROR/sheet_headings.h"

namespace qira::deror {
namespace {

struct Printed {
    std::vector<std::string> lines;
    int feeds = 0;
    // Both callbacks hold this object's address, so it must stay alive and in place while they are
    // used.
    ListOutput output() {
        return {[this](std::string_view t) { lines.emplace_back(t); }, [this](std::string_view t) {
                    if (t == "\f") ++feeds;
                }};
    }
};

archives::Dikta company() {
    archives::Dikta d;
    // The heading drops these trailing blanks.
    d.company_name = "OLEIFICIO PROVA SRL    ";
    d.company_address = "VIA ROMA 1";
    d.company_city = "BARI";
    d.company_vat_number = "01234567890";
    return d;
}

TEST(RegisterSheets, HeadingOnEverySheetAndTheDeclarationOnTheLast) {
    Printed p;
    write_register_sheets(company(), 1, 1, 3, p.output());
    EXPECT_EQ(p.feeds, 3);
    EXPECT_EQ(p.lines[0], "OLEIFICIO PROVA SRL - VIA ROMA 1 - BARI - Partita IVA: 01234567890");
    // The title's 24 characters and 83 blanks put the page label at index 107.
    EXPECT_EQ(p.lines[1], "Registro di Carico Deror" + std::string(83, ' ') + "Pagina   1");
    EXPECT_EQ(p.lines[1].find("Pagina"), 107u);  // column 108
    EXPECT_EQ(p.lines[2], "");
    const size_t last = p.lines.size();
    EXPECT_EQ(p.lines[last - 5], "IL PRESENTE REGISTRO FOGLI MOBILI SI COMPONE DI NUMERO  3");
    EXPECT_EQ(p.lines[last - 3], "PAGINE NUMERATE PROGRESSIVAMENTE DALLA Numero  1 ALLA Numero  3");
    EXPECT_EQ(p.lines[last - 1], "E VIDIMATE PRIMA DELL'USO.");
    EXPECT_EQ(p.lines[last - 82].substr(107), "Pagina   3");  // then 76 empty lines

    Printed one;
    // With a single sheet, 5 to 5, the heading and the declaration share it.
    write_register_sheets(company(), 2, 5, 5, one.output());
    EXPECT_EQ(one.feeds, 1);
    EXPECT_TRUE(one.lines[1].starts_with("Registro di Lavorazione Deror"));
    EXPECT_EQ(one.lines.back(), "E VIDIMATE PRIMA DELL'USO.");

    Printed none;
    // A first page beyond the last prints nothing, not even a form feed.
    write_register_sheets(company(), 1, 3, 2, none.output());
    EXPECT_TRUE(none.lines.empty());
    EXPECT_EQ(none.feeds, 0);
}

}  // namespace
}  // namespace qira::deror
