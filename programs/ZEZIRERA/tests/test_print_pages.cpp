// What the prints write: the plain list's columns and totals, the form
// page's rows, voucher lines, total row and consignee label, and party
// texts that cannot become printer commands.
#include <gtest/gtest.h>

#include "programs/ZEZIRERA/print_pages.h"

namespace qira::zezirera {
namespace {

// All rows are alike, and the totals are worked out here, not by the print functions: two rows
// give 500 gross, 30 tare and 470 net.
PrintData sample(int rows) {
    PrintData d;
    d.company.company_name = "Agrumi del Sole";
    d.party.party_name = "Verdi Sas di Giuseppe Verdi e Figli";
    d.party.party_town = "Avola";
    d.party.party_province = "SR";
    d.number = 7;
    d.date = "050324";
    for (int k = 0; k < rows; ++k) {
        PrintRow r;
        r.description = "ARANCE TAROCCO";
        r.calibre = "AA   ";
        r.lot = "TAR65";
        r.packages = 10;
        r.gross = 250;
        r.tare = 15;
        r.price = 1.2F;
        d.rows.push_back(r);
    }
    d.packages = 10.0F * static_cast<float>(rows);
    d.gross = 250.0F * static_cast<float>(rows);
    d.tare = 15.0F * static_cast<float>(rows);
    d.net = d.gross - d.tare;
    return d;
}

TEST(PrintPages, PlainListPutsTheRowsUnderTheirColumns) {
    const std::vector<std::string> lines = plain_list_lines(sample(1));
    const auto has = [&](const std::string& text) {
        for (const std::string& l : lines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    };
    // The number is filled with asterisks on the left to five characters.
    EXPECT_TRUE(has("Pedana Numero: ****7"));
    EXPECT_TRUE(has("Data 05/03/24"));
    EXPECT_TRUE(has("DESTINATARIO:"));
    std::string row;
    // rfind with position 0 matches only at the start of a line, so a line with the description
    // further in is not taken for the row.
    for (const std::string& l : lines)
        if (l.rfind("ARANCE TAROCCO", 0) == 0) row = l;
    // The net column starts at 71 and is six wide, so the row ends at 76. The check is fatal
    // because substr throws when it starts beyond the end of a shorter row.
    ASSERT_EQ(row.size(), 76u) << row;
    // Calibre from column 35, packages 42, gross 51, tare 61, net 71.
    EXPECT_EQ(row.substr(34, 5), "AA   ");
    EXPECT_EQ(row.substr(41, 5), "   10");
    EXPECT_EQ(row.substr(50, 6), "   250");
    EXPECT_EQ(row.substr(60, 6), "    15");
    // Net is gross less tare, 250 - 15 = 235; substr counts from 0, so column 71 is index 70.
    EXPECT_EQ(row.substr(70, 6), "   235");
}

TEST(PrintPages, VoucherLinesAndTheTotalRow) {
    const std::string voucher = form_page(sample(2), FormKind::voucher);
    // The escape sequences move the printer's cursor, R to a row and C to a column, so each text
    // is checked together with its place.
    EXPECT_NE(voucher.find("\x1B&a13R\x1B&a13CBUONO\r\n"), std::string::npos);
    EXPECT_EQ(voucher.find("\x1B&a13R\x1B&a1C"), std::string::npos);  // no list number on a voucher
    EXPECT_NE(voucher.find("\x1B&a18R\x1B&a20CPrezzo    1.20 x    235=     282.00"), std::string::npos);
    // Each row comes to 1.20 x 235 = 282.00, and two rows to 564.00.
    EXPECT_NE(voucher.find("\x1B&a33R\x1B&a24CImporto Totale Euro:     564.00"), std::string::npos);
    // Fifteen rows of a list still total on row 33; sixteen move it to 34.
    EXPECT_NE(form_page(sample(15), FormKind::list).find("\x1B&a33R\x1B&a57CTOTALE"), std::string::npos);
    EXPECT_NE(form_page(sample(16), FormKind::list).find("\x1B&a34R\x1B&a57CTOTALE"), std::string::npos);
    // The form feed must come last, since it ends the page.
    EXPECT_EQ(form_page(sample(1), FormKind::list).back(), '\f');
}

TEST(PrintPages, TheLabelSplitsTheConsigneeAtFifteenCharacters) {
    const std::string page = form_page(sample(1), FormKind::label);
    EXPECT_NE(page.find("\x1B&a40R\x1B&a0CVerdi Sas di Gi\r\n"), std::string::npos);
    // Characters 16 to 30 of the name, including the blank after "e"; the label breaks by count,
    // not at words.
    EXPECT_NE(page.find("\x1B&a45R\x1B&a0Cuseppe Verdi e \r\n"), std::string::npos);
    // "Avola(SR)" has nine characters and is padded with six blanks to fill the fifteen.
    EXPECT_NE(page.find("\x1B&a60R\x1B&a0CAvola(SR)      \r\n"), std::string::npos);
    EXPECT_EQ(form_page(sample(1), FormKind::list).find("\x1B&a40R"), std::string::npos);
}

TEST(PrintPages, ControlBytesInPartyTextsBecomeBlanks) {
    PrintData d = sample(1);
    // The literal is split after \x1B because the E would otherwise be read as another hex digit.
    // The length 9 carries the string past the NUL to the X.
    d.party.party_name = std::string("ROSSI\x1B" "E\0X", 9);
    const std::string page = form_page(d, FormKind::list);
    // The escape and the NUL each become one blank, so the name keeps its length.
    EXPECT_NE(page.find("\x1B&a32CROSSI E X"), std::string::npos);
    EXPECT_EQ(page.find('\0'), std::string::npos);
    for (const std::string& l : plain_list_lines(d)) EXPECT_EQ(l.find("\x1B" "E\0", 0, 3), std::string::npos);
}

}  // namespace
}  // namespace qira::zezirera
