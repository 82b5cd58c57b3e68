// The rows of every list, byte for byte where callers and stored files
// depend on them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "reflists/rows.h"

namespace qira::reflists {
namespace {

std::string pad(std::string text, size_t width) {
    text.resize(std::max(width, text.size()), ' ');
    return text;
}

struct ListCase {
    const char* name;
    std::function<std::vector<std::string>()> rows;
    size_t count;
    size_t width;  // 0: rows of their own length
    std::string first;
    std::string last;
};

class ListRows : public testing::TestWithParam<ListCase> {};

TEST_P(ListRows, CountWidthAndEnds) {
    const ListCase& c = GetParam();
    const std::vector<std::string> rows = c.rows();
    ASSERT_EQ(rows.size(), c.count + 1);
    EXPECT_EQ(rows[0], "") << "slot 0 stays empty";
    EXPECT_EQ(rows[1], c.first);
    EXPECT_EQ(rows.back(), c.last);
    if (c.width != 0) {
        for (size_t i = 1; i < rows.size(); ++i) EXPECT_EQ(rows[i].size(), c.width) << "row " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lists, ListRows,
    testing::Values(
        ListCase{"nations", nation_rows, 247, 45, pad("AFGHANISTAN", 43) + "AF",
                 pad("ZIMBABWE", 43) + "ZW"},
        ListCase{"foreign_countries", foreign_country_rows, 196, 99,
                 pad("Albania Albania", 95) + "0201", pad("APOLIDE Stateless", 95) + "0999"},
        ListCase{"macro_areas", macro_area_rows, 14, 89, pad("01 ITA  Italia", 89),
                 pad("14 DOE  DOP/IGP (Estero)", 89)},
        ListCase{"macro_area_reminder", macro_area_reminder_rows, 14, 0, "1  ITA  Italia",
                 "14 DOE  DOP/IGP (Estero)"},
        ListCase{"specific_origins", specific_origin_rows, 111, 62, pad("1   I   Italia", 62),
                 pad("111 -   Vulture", 62)},
        ListCase{"specific_origin_reminder", specific_origin_reminder_rows, 23, 0,
                 "1   I   Italia", "23  ALT Altro"}),
    [](const testing::TestParamInfo<ListCase>& info) { return std::string(info.param.name); });

TEST(Nations, CodesAreUniqueAndKeepTheStoredSpellings) {
    const std::vector<std::string> rows = nation_rows();
    std::set<std::string> codes;
    for (size_t i = 1; i < rows.size(); ++i) codes.insert(rows[i].substr(43));
    EXPECT_EQ(codes.size(), 247u);
    for (const char* withdrawn : {"AN", "CS", "YU"}) EXPECT_TRUE(codes.count(withdrawn)) << withdrawn;

    const std::vector<std::string> stored = {
        pad("COSTA D&#39;AVORIO", 43) + "CI", pad("SANT&#39;ELENA", 43) + "SH",
        pad("MONGOLIA MONGOLIA", 43) + "MN", pad("SO TOM E PRNCIPE", 43) + "ST",
        pad("CITTA' DEL VATICANO", 43) + "VA",
        "TERRITORIO BRITANNICO DELL'OCEANO INDIANO  IO", pad("ITALIA", 43) + "IT"};
    for (const std::string& row : stored)
        EXPECT_NE(std::find(rows.begin(), rows.end(), row), rows.end()) << row;
}

TEST(ForeignCountries, StoredInCodeOrderWithTabsAndWindowsBytes) {
    const std::vector<std::string> rows = foreign_country_rows();
    for (size_t i = 2; i < rows.size(); ++i) EXPECT_LT(rows[i - 1].substr(95), rows[i].substr(95));
    EXPECT_EQ(std::count_if(rows.begin(), rows.end(),
                            [](const std::string& r) { return r.find('\t') != std::string::npos; }),
              5);
    const std::vector<std::string> stored = {
        pad("Moldova\tMoldova, Republic OF", 95) + "0254",
        pad("Corea, Repubblica Popolare Democratica (Corea del Nord)\tKorea, Democratic People's Republic of",
            95) + "0319",
        pad("Stato della Citt\xE0 del Vaticano Vatican City State", 95) + "0246",
        pad("Costa d'Avorio C\xF4te D'Ivoire", 95) + "0404",
        pad("S\xE3o Tom\xE9 e Principe Sao Tome AND Principe", 95) + "0448",
        pad("Per\xF9 Peru", 95) + "0615",
        pad("Congo, Repubblica democratica del (ex Zaire) Congo, The Democratic Republic OF The", 95) +
            "0463"};
    for (const std::string& row : stored)
        EXPECT_NE(std::find(rows.begin(), rows.end(), row), rows.end()) << row;
}

TEST(OperationCodeRows, HeadingsRunOnRowsAndTheUnpaddedRow) {
    const std::vector<std::string> rows = operation_code_rows();
    ASSERT_EQ(rows.size(), 126u);
    EXPECT_EQ(rows[1], std::string(85, '.') + "CODICI OPERAZIONE CONTO PROPRIO");
    EXPECT_EQ(rows[72], std::string(87, '.') + "CODICI OPERAZIONE CONTO TERZI");
    EXPECT_EQ(rows[122], std::string(18, '.') +
                             "CODICI OPERAZIONE DITTA SENZA STABILIMENTO/AUTOCISTERNE SENZA TRANSITO "
                             "NELLO STABILIMENTO/DEPOSITO");
    EXPECT_EQ(rows[2], pad("AP  CARICO                 OLIVE proprie", 116));
    EXPECT_EQ(rows[46], pad("L   CONFEZIONAMENTO ed     Etichettatura", 116));
    EXPECT_EQ(rows[48], pad("L2  ETICHETTATURA", 116));
    EXPECT_EQ(rows[98], pad("T24                        OLIO di terzi che ha ottenuto la certificazione a DOP/IGP", 116));
    EXPECT_EQ(rows[108], pad("TL  CONFEZIONAMENTO        ed    Etichettatura", 116));
    EXPECT_EQ(rows[18], pad("A16 CAMBIO ORIGINE/QUALIFICA DELLE OLIVE", 116));
    EXPECT_EQ(rows[106], "T32 CAMBIO ORIGINE/QUALIFICA DELLE OLIVE");
    EXPECT_EQ(rows[125], pad("CS  ACQUISTO/CARICO e VENDITA/SCARICO OLIO", 116));
    for (size_t i = 1; i < rows.size(); ++i) {
        if (i != 106) { EXPECT_EQ(rows[i].size(), 116u) << "row " << i; }
    }
}

TEST(OperationCodes, TableHoldsEveryCodeOfThePickRowsOnce) {
    const std::array<std::string, 126> codes = operation_codes();
    EXPECT_EQ(codes[1], "AP ");
    EXPECT_EQ(codes[11], "A10");
    EXPECT_EQ(codes[100], "T28");
    EXPECT_EQ(codes[110], "TG2");
    EXPECT_EQ(codes[122], "CS ");
    for (size_t i : {0, 123, 124, 125}) EXPECT_EQ(codes[i], "") << i;

    const std::vector<std::string> rows = operation_code_rows();
    size_t code_rows = 0;
    for (size_t i = 1; i < rows.size(); ++i) {
        if (rows[i].starts_with("...")) continue;
        ++code_rows;
        EXPECT_EQ(rows[i][3], ' ') << "row " << i;
        EXPECT_EQ(std::count(codes.begin(), codes.end(), rows[i].substr(0, 3)), 1) << "row " << i;
    }
    EXPECT_EQ(code_rows, 122u);
}

TEST(Origins, SampleRows) {
    const std::vector<std::string> areas = macro_area_rows();
    EXPECT_EQ(areas[9], "09 MXX  Miscela di oli di oliva originari dell'Unione europea e non originari dell'Unione");
    const std::vector<std::string> reminder = macro_area_reminder_rows();
    EXPECT_EQ(reminder[10], "10 CCE  Combinazione Stati extra UE e UE/ combinazione di Regioni extra UE e UE");
    EXPECT_EQ(reminder[11],
              "11 OSP  Olio (extra) vergine ott nell'Unione (o Stato membro) da olive racc nell'Unione "
              "(o Stato membro o paese terzo)");

    const std::vector<std::string> origins = specific_origin_rows();
    EXPECT_EQ(origins[8], pad("8   IBE Penisola Iberica", 62));
    EXPECT_EQ(origins[24], pad("24  -   Alto Crotonese", 62));
    EXPECT_EQ(origins[63], pad("63  -   Monti Iblei - Val d\x92" "Anapo", 62));
    EXPECT_EQ(origins[67], pad("67  -   Monti Iblei - Valle dell\x92Irminio", 62));
    EXPECT_EQ(origins[86], pad("86  -   Terre di Bari -Murgia dei Trulli e delle Grotte", 62));
    EXPECT_EQ(origins[110], "110 -   Veneto-Valpolicella-Euganei e Berici-Veneto del Grappa");
}

}  // namespace
}  // namespace qira::reflists
