#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/console/scripted_backend.h"
#include "scratch_folder.h"
#include "testsupport/scripted_console.h"
#include "archives/record.h"
#include "tools/csv_list.h"
#include "tools/reraz.h"

namespace qira::tools {
namespace {

using console::Event;
using console::Key;

// Twelve customers whose keys are their places among the rows (zero-padded,
// as the console programs write them), then the total row.
std::string customers() {
    std::string text = "Ragione Sociale,Citta,Saldo,Codice\r\n~30B,20,10>R,0\r\n";
    text += "VERDI ANNA,PALERMO,0,00001\r\n";
    text += "BIANCHI LUIGI,CATANIA,30.00,00002\r\n";
    text += "Caff\xE8 Sicilia,NOTO,15,00003\r\n";
    for (int k = 4; k <= 11; ++k) text += "CLIENTE " + std::to_string(k) + ",ENNA,1,000" + (k < 10 ? "0" : "") + std::to_string(k) + "\r\n";
    text += "ROSSI MARIO,MESSINA,120.50,00012\r\n";
    text += "~,TOTALI,,\r\n";
    return text;
}

class RerazTest : public testing::ScratchFolder {
protected:
    std::unique_ptr<Reraz> start(const std::string& list = "CLIENTI.CSV", const std::string& suffix = "0003") {
        return std::make_unique<Reraz>(RerazArgs{list, "Clienti", suffix}, 25, 80);
    }
    static std::vector<std::string> column(const Reraz& r, size_t j) {
        std::vector<std::string> out;
        for (size_t i = 0; i < r.list().row_count(); ++i) out.emplace_back(r.list().row(i)[j]);
        return out;
    }
    static size_t row_of(const Reraz& r, const std::string& name) {
        for (size_t i = 0; i < r.list().row_count(); ++i)
            if (r.list().row(i)[0] == name) return i;
        ADD_FAILURE() << name;
        return 0;
    }
    void SetUp() override {
        ScratchFolder::SetUp();
        write("CLIENTI.CSV", customers());
    }
};

TEST(RerazArgs, DefaultsAndResultFileName) {
    const RerazArgs none = parse_reraz_args({});
    EXPECT_EQ(none.list_file, "ARTICOLI.csv");
    EXPECT_EQ(none.title, "Tipo");
    const RerazArgs blank = parse_reraz_args({" ", "  ", " 0003 "});
    EXPECT_EQ(blank.list_file, "ARTICOLI.csv");
    EXPECT_EQ(blank.suffix, "0003");
    struct Case { const char* suffix; const char* name; } cases[] = {
        {"", "SELEZ"}, {"  ", "SELEZ"}, {"0", "SELEZ"}, {"000", "SELEZ"}, {"abc", "SELEZ"},
        {"0003", "SELEZ0003"}, {" 12 ", "SELEZ12"}, {"3x", "SELEZ3x"},
    };
    for (const Case& c : cases) EXPECT_EQ(result_file_name(c.suffix), c.name) << c.suffix;
}

TEST_F(RerazTest, WithoutFormatLineColumnsTakeTheirNamesWidthAndLineTwoIsARow) {
    write("L.CSV", "Nome,Codice\r\nROSSI,7\r\n");
    const auto r = start("L.CSV");
    const auto& cols = r->list().columns();
    ASSERT_EQ(cols.size(), 2u);
    EXPECT_EQ(cols[0].width, 4);
    EXPECT_EQ(cols[1].width, 6);
    EXPECT_EQ(cols[1].align, dialog::Align::Left);
    EXPECT_EQ(column(*r, 0), (std::vector<std::string>{"ROSSI"}));
    EXPECT_EQ(r->status(), kRerazHint);
}

TEST_F(RerazTest, FormatLineSetsWidthsAlignmentAndHidesTheKey) {
    const auto r = start();
    const auto& cols = r->list().columns();
    ASSERT_EQ(cols.size(), 4u);
    EXPECT_EQ(cols[0].width, 30);
    EXPECT_EQ(cols[1].width, 20);
    EXPECT_EQ(cols[2].width, 10);
    EXPECT_EQ(cols[2].align, dialog::Align::Right);
    EXPECT_EQ(cols[3].width, 0);
    // The window is as wide as the columns with their grid lines, plus two.
    EXPECT_EQ(r->window().client_cols(), 31 + 21 + 11 + 2);
}

TEST_F(RerazTest, InitialSortPutsTheTotalRowLastAndShowsKeysRightAligned) {
    const auto r = start();
    ASSERT_EQ(r->list().row_count(), 13u);
    EXPECT_EQ(r->list().row(0)[0], "BIANCHI LUIGI");
    EXPECT_EQ(r->list().row(12)[0], "~");
    EXPECT_EQ(r->list().row(12)[1], "TOTALI");
    EXPECT_EQ(r->list().row(row_of(*r, "ROSSI MARIO"))[3], "    12");
    EXPECT_EQ(r->list().row(12)[3], "");
}

TEST_F(RerazTest, HeaderClicksSortWithTheirFlags) {
    const auto r = start();
    r->header_click(0);  // its flag starts set: descending first
    EXPECT_EQ(r->list().row(0)[0], "~");
    EXPECT_EQ(r->list().row(1)[0], "VERDI ANNA");
    r->header_click(0);
    EXPECT_EQ(r->list().row(12)[0], "~");
    r->header_click(1);  // another column: ascending first, by upper-cased text
    EXPECT_EQ(r->list().row(0)[1], "CATANIA");
    EXPECT_EQ(r->list().row(1)[1], "ENNA");
    r->header_click(1);
    EXPECT_EQ(r->list().row(0)[1], "TOTALI");
    // A refill sorts by the first column again and keeps the flags.
    r->fill("");
    EXPECT_EQ(r->list().row(0)[0], "BIANCHI LUIGI");
    r->header_click(1);
    EXPECT_EQ(r->list().row(0)[1], "CATANIA");
}

TEST_F(RerazTest, SearchFindsTextAcrossColumnsInAnyCase) {
    const auto r = start();
    struct Case { const char* typed; std::vector<std::string> names; } cases[] = {
        {"riomes", {"ROSSI MARIO"}},          // end of one field, start of the next
        {"RiOmEsSiNa120", {"ROSSI MARIO"}},
        {"caff\x8A sic", {"Caff\xE8 Sicilia"}},  // typed in the console's code page
        {"mario,mes", {}},                    // the row's commas are gone, the typed one is not
        {"totali", {"~"}},
        {"ri", std::vector<std::string>(13)},  // fewer than three characters: every row
        {"", std::vector<std::string>(13)},
    };
    for (const Case& c : cases) {
        r->fill(c.typed);
        if (c.names.size() == 13) {
            EXPECT_EQ(r->list().row_count(), 13u) << c.typed;
            continue;
        }
        EXPECT_EQ(column(*r, 0), c.names) << c.typed;
    }
}

TEST_F(RerazTest, ChoiceWritesTheKeyWithoutBlanksAndTheStoredRow) {
    const auto r = start();
    EXPECT_EQ(r->result_path(), "SELEZ0003");
    r->choose(row_of(*r, "ROSSI MARIO"));
    EXPECT_EQ(read("SELEZ0003"), "12\r\nROSSI MARIOMESSINA120.5000012\r\n");
    EXPECT_EQ(r->window().result(), dialog::Result::Ok);
}

TEST_F(RerazTest, TextKeysAndKeysBeyondTheRows) {
    write("L.CSV", "Nome,Codice\r\nROSSI,  AB C \r\nBIANCHI,99\r\nVERDI,-4\r\n");
    const auto r = start("L.CSV", "");
    EXPECT_EQ(column(*r, 1), (std::vector<std::string>{"    99", "AB C", "-4"}));
    r->choose(1);
    EXPECT_EQ(read("SELEZ"), "AB C\r\n\r\n");  // no row at place 0
    r->choose(0);
    EXPECT_EQ(read("SELEZ"), "99\r\n\r\n");    // nor at place 99
}

TEST_F(RerazTest, KeysTooLargeForARowStandAsWritten) {
    write("L.CSV", "Nome,Codice\r\nROSSI,1E64\r\nBIANCHI,1E300\r\nVERDI,3\r\n");
    const auto r = start("L.CSV", "");
    EXPECT_EQ(column(*r, 1), (std::vector<std::string>{"1E300", "1E64", "     3"}));
    r->choose(1);
    EXPECT_EQ(read("SELEZ"), "1E64\r\n\r\n");
}

TEST_F(RerazTest, FormatLineWiderThanAnyScreenIsCutToIt) {
    // 30,000 columns of 99,999 cells each: more than an int can count.
    std::string header = "A", format = "~99999";
    for (int j = 1; j < 30000; ++j) header += ",A", format += ",99999";
    write("L.CSV", header + "\r\n" + format + "\r\n");
    const auto r = start("L.CSV");
    EXPECT_EQ(r->window().client_cols(), 78);  // the 80 columns of the screen less the frame
}

TEST_F(RerazTest, FolderGivenAsListIsSaidToBeNoList) {
    std::filesystem::create_directory("CARTELLA");
    const auto r = start("CARTELLA");
    EXPECT_EQ(r->list().row_count(), 0u);
    EXPECT_EQ(r->status(), "Lista non trovata: CARTELLA");
}

TEST_F(RerazTest, ResultFileIsEmptiedAtStartAndStaysEmptyWithoutAChoice) {
    write("SELEZ0003", "5\r\nVECCHIA\r\n");
    const auto r = start();
    EXPECT_TRUE(std::filesystem::exists("SELEZ0003"));
    EXPECT_EQ(read("SELEZ0003"), "");
    r->choose(std::nullopt);  // nothing selected: nothing chosen
    EXPECT_EQ(read("SELEZ0003"), "");
    EXPECT_EQ(r->window().result(), dialog::Result::Ok);
}

// The whole window on the scripted console.
class RerazWindow : public RerazTest {
protected:
    // The console stays until the next run, so what its back end showed can
    // be read after the tool has ended.
    dialog::Result run(Reraz& r, std::vector<Event> events) {
        auto owned = std::make_unique<console::ScriptedBackend>(std::move(events), 25, 80);
        backend = owned.get();
        con = std::make_unique<console::Console>(std::move(owned));
        return r.run(*con);
    }
    std::string shown_before_end(int row) const { return testsupport::window_row(*backend, row); }
    std::unique_ptr<console::Console> con;
    console::ScriptedBackend* backend = nullptr;
};

TEST_F(RerazWindow, TypedTextNarrowsTheListAndEnterInTheListChooses) {
    const auto r = start();
    std::vector<Event> events{Event::key_event(Key::Tab)};
    for (const char c : std::string("riomes")) events.push_back(Event::char_event(static_cast<std::uint8_t>(c)));
    events.push_back(Event::key_event(Key::Enter));  // in the search box: nothing
    events.push_back(Event::key_event(Key::Tab));
    events.push_back(Event::key_event(Key::Down));
    events.push_back(Event::key_event(Key::Enter));
    EXPECT_EQ(run(*r, events), dialog::Result::Ok);
    EXPECT_EQ(read("SELEZ0003"), "12\r\nROSSI MARIOMESSINA120.5000012\r\n");
    // Before it ended the window showed the one row under the header.
    EXPECT_NE(shown_before_end(6).find("ROSSI MARIO "), std::string::npos) << shown_before_end(6);
    EXPECT_EQ(shown_before_end(7).find("CLIENTE"), std::string::npos);
    EXPECT_EQ(backend->title(), "Clienti");
}

TEST_F(RerazWindow, EnterAtOnceChoosesTheFirstRowShown) {
    const auto r = start();
    EXPECT_EQ(run(*r, {Event::key_event(Key::Enter)}), dialog::Result::Ok);
    EXPECT_EQ(read("SELEZ0003"), "2\r\nBIANCHI LUIGICATANIA30.0000002\r\n");
}

TEST_F(RerazWindow, DoubleClickChoosesAndHeaderClickSorts) {
    const auto r = start();
    // The window: rows 2 to 24 (frame), the list's header on row 5, its
    // first row on row 6, from column 10.
    EXPECT_EQ(run(*r, {Event::click(5, 12), Event::click(6, 12), Event::click(6, 12)}), dialog::Result::Ok);
    // Descending by name: the total row first, then VERDI ANNA (key 1).
    EXPECT_EQ(read("SELEZ0003"), "\r\n\r\n");
    const auto again = start();
    EXPECT_EQ(run(*again, {Event::click(5, 12), Event::click(7, 12), Event::click(7, 12)}), dialog::Result::Ok);
    EXPECT_EQ(read("SELEZ0003"), "1\r\nVERDI ANNAPALERMO000001\r\n");
}

TEST_F(RerazWindow, EscAndTheCloseBoxLeaveTheResultFileEmpty) {
    for (const Event& leave : {Event::key_event(Key::Esc), Event::click(2, 70)}) {
        const auto r = start();
        const dialog::Result result = run(*r, {Event::key_event(Key::Down), leave});
        EXPECT_NE(result, dialog::Result::Ok);
        EXPECT_TRUE(std::filesystem::exists("SELEZ0003"));
        EXPECT_EQ(read("SELEZ0003"), "");
    }
}

TEST_F(RerazTest, RowsAlternateLightCyanAndWhiteUnderTheColumnColours) {
    const auto r = start();
    const auto& look = r->list().look;
    EXPECT_EQ(look(0, 1).attr(), console::make_attr(0, 11));  // first shown row: light cyan
    EXPECT_EQ(look(1, 1).attr(), console::make_attr(0, 15));  // second: white
    EXPECT_EQ(look(0, 0).attr(), console::make_attr(8, 11));  // "B": bold
    EXPECT_EQ(look(1, 2).attr(), console::make_attr(15, 4));  // "R": white on red
}

TEST_F(RerazTest, SearchFindsTextWhoseFirstLetterEndsAField) {
    const auto r = start();
    struct Case { const char* typed; std::vector<std::string> names; } cases[] = {
        {"omes", {"ROSSI MARIO"}},   // MARIO,MESSINA
        {"OmEs", {"ROSSI MARIO"}},
        {"apal", {"VERDI ANNA"}},    // ANNA,PALERMO
        {"a,pa", {}},
        {"ota", {"~"}},              // the last line, near the end of the file
        {"ali", {"~"}},
    };
    for (const Case& c : cases) {
        r->fill(c.typed);
        EXPECT_EQ(column(*r, 0), c.names) << c.typed;
    }
}

TEST_F(RerazTest, AListChangedBetweenTwoKeystrokesIsReadAgain) {
    const auto r = start();
    r->fill("ros");
    EXPECT_EQ(column(*r, 0), std::vector<std::string>{"ROSSI MARIO"});

    // Written again with another size.
    write("CLIENTI.CSV", "Ragione Sociale,Citta,Saldo,Codice\r\nROSSO LUCA,ENNA,1,00001\r\nROSSI MARIO,MESSINA,2,00002\r\n");
    r->fill("ross");
    EXPECT_EQ(column(*r, 0), (std::vector<std::string>{"ROSSI MARIO", "ROSSO LUCA"}));

    // Written again with the same size: only its time tells it changed.
    const auto then = std::filesystem::last_write_time("CLIENTI.CSV");
    write("CLIENTI.CSV", "Ragione Sociale,Citta,Saldo,Codice\r\nROSSA LUCA,ENNA,1,00001\r\nROSSI MARIA,MESSINA,2,00002\r\n");
    std::filesystem::last_write_time("CLIENTI.CSV", then + std::chrono::seconds(5));
    r->fill("ross");
    EXPECT_EQ(column(*r, 0), (std::vector<std::string>{"ROSSA LUCA", "ROSSI MARIA"}));
    r->choose(1);
    EXPECT_EQ(read("SELEZ0003"), "2\r\nROSSI MARIAMESSINA200002\r\n");  // the stored row read again too
}

TEST_F(RerazTest, ShortSearchesOverAnUnchangedListKeepItsRowsInTheirOrder) {
    const auto r = start();
    const std::vector<std::string> first = column(*r, 0);
    const std::string status = r->status();
    for (const char* typed : {"r", "ro"}) {
        r->fill(typed);
        EXPECT_EQ(column(*r, 0), first) << typed;
        EXPECT_EQ(r->status(), status);
    }
    // Sorted by another column, the next short search sorts by the first again.
    r->header_click(1);
    ASSERT_NE(column(*r, 0), first);
    r->fill("r");
    EXPECT_EQ(column(*r, 0), first);
    // Narrowed, then short again: every row back.
    r->fill("ros");
    r->fill("ro");
    EXPECT_EQ(column(*r, 0), first);
    // Changed on disk: read again.
    write("CLIENTI.CSV", customers() + "ZETA LUCA,ENNA,1,00013\r\n");
    r->fill("r");
    EXPECT_EQ(r->list().row_count(), first.size() + 1);
}

TEST_F(RerazTest, AListRemovedAndWrittenAgainIsSeenEachTime) {
    const auto r = start();
    std::filesystem::remove("CLIENTI.CSV");
    r->fill("");
    EXPECT_EQ(r->list().row_count(), 0u);
    EXPECT_EQ(r->status(), "Lista non trovata: CLIENTI.CSV");
    write("CLIENTI.CSV", customers());
    r->fill("");
    EXPECT_EQ(r->list().row_count(), 13u);
    EXPECT_EQ(r->status(), kRerazHint);
}

TEST_F(RerazTest, LongTextsSortWholeCaseBlindAndEqualOnesKeepTheirOrder) {
    write("L.CSV",
          "Nome,Codice\r\n"
          "ROSSI MARIO SRL ABC,1\r\n"
          "rossi mario srl abb,2\r\n"
          "ROSSI MARIO SRL AB,3\r\n"
          "Rossi Mario Srl Ab,4\r\n"
          "ROSSI MARIO SRL,5\r\n"
          "ROSSI MARIO SRL ABD,6\r\n"
          "ROSSI MARIO SRLXY,7\r\n"
          "ROSSI MARIO SRLX,8\r\n"
          "rossi mario srlx,9\r\n");
    const auto r = start("L.CSV");
    // 8 and 9 fill the sixteen bytes the sort compares first: equal there,
    // the shorter first, and equal ones in their order.
    EXPECT_EQ(column(*r, 1), (std::vector<std::string>{"     5", "     3", "     4", "     2", "     1", "     6", "     8",
                                                       "     9", "     7"}));
    r->header_click(0);  // its flag starts set: descending
    EXPECT_EQ(column(*r, 1), (std::vector<std::string>{"     7", "     8", "     9", "     6", "     1", "     2", "     3",
                                                       "     4", "     5"}));
}

TEST_F(RerazTest, BadListsShowWhatTheyCanAndSaySo) {
    struct Case { const char* file; const char* bytes; size_t rows; const char* message; } cases[] = {
        {"MANCA.CSV", nullptr, 0, "Lista non trovata: MANCA.CSV"},
        {"VUOTA.CSV", "", 0, "Lista vuota: VUOTA.CSV"},
        {"CAMPI.CSV", "A,B,C\r\n1,2\r\n1,2,3\r\n1,2,3,4\r\n", 3,
         "2 righe con un numero di campi diverso dall'intestazione (la prima: riga 2)"},
        {"QUOTE.CSV", "A,B\r\n1,2\r\n1,\"aperte,2\r\n", 2, "Virgolette non chiuse alla riga 3"},
        {"BYTE.CSV", "A,B\r\n\x81\x9D,2\r\n", 1, "Caratteri non visualizzabili mostrati come ?"},
    };
    for (const Case& c : cases) {
        if (c.bytes) write(c.file, c.bytes);
        const auto r = start(c.file);
        EXPECT_EQ(r->list().row_count(), c.rows) << c.file;
        EXPECT_EQ(r->status(), c.message) << c.file;
        r->fill("xyz");  // a search over it does no harm
        r->choose(r->list().row_count() ? std::optional<size_t>() : std::nullopt);
        EXPECT_EQ(read("SELEZ0003"), "") << c.file;
    }
}

TEST_F(RerazTest, LineEndsOfEveryKindAndALastLineWithoutOne) {
    struct Case { const char* bytes; std::vector<std::string> names; const char* chosen; } cases[] = {
        {"Nome,Codice\r\nROSSI,1\r\nBIANCHI,2", {"BIANCHI", "ROSSI"}, "2\r\nBIANCHI2\r\n"},
        {"Nome,Codice\nROSSI,1\nBIANCHI,2\n", {"BIANCHI", "ROSSI"}, "2\r\nBIANCHI2\r\n"},
        {"Nome,Codice\r\nROSSI,1\nBIANCHI,2\r", {"BIANCHI", "ROSSI"}, "2\r\nBIANCHI2\r\n"},
        {"Nome,Codice\r\n~10,0\r\nROSSI,1\r\n\r\nBIANCHI,3\r\n", {"", "BIANCHI", "ROSSI"}, "3\r\nBIANCHI3\r\n"},
    };
    for (const Case& c : cases) {
        write("L.CSV", c.bytes);
        const auto r = start("L.CSV", "");
        EXPECT_EQ(column(*r, 0), c.names) << c.bytes;
        r->choose(row_of(*r, "BIANCHI"));
        EXPECT_EQ(read("SELEZ"), c.chosen) << c.bytes;
        // A search finds the last line, and text in the last column.
        r->fill("bianchi");
        EXPECT_EQ(column(*r, 0), std::vector<std::string>{"BIANCHI"}) << c.bytes;
        r->fill("ssi1");
        EXPECT_EQ(column(*r, 0), std::vector<std::string>{"ROSSI"}) << c.bytes;
    }
    // A match at the very end of a file without its last line end.
    write("L.CSV", "Nome,Codice\r\nROSSI,1\r\nBIANCHI,2");
    const auto r = start("L.CSV", "");
    r->fill("hi2");
    EXPECT_EQ(column(*r, 1), std::vector<std::string>{"     2"});
    r->fill("hi23");
    EXPECT_EQ(r->list().row_count(), 0u);
    // Text found in the last column alone, of the last line and of another.
    write("L.CSV", "Nome,Codice\r\nROSSI,1234\r\nBIANCHI,5678");
    r->fill("678");
    EXPECT_EQ(column(*r, 0), std::vector<std::string>{"BIANCHI"});
    r->fill("234");
    EXPECT_EQ(column(*r, 0), std::vector<std::string>{"ROSSI"});
}

TEST_F(RerazTest, AListThatGrowsAndShrinksBetweenKeystrokes) {
    const auto r = start();
    r->fill("ros");
    ASSERT_EQ(column(*r, 0), std::vector<std::string>{"ROSSI MARIO"});
    // Far longer than the text read before it.
    std::string big = "Ragione Sociale,Citta,Saldo,Codice\r\n~30B,20,10>R,0\r\n";
    for (int k = 1; k <= 3000; ++k)
        big += (k % 2 ? "ROSSI " : "BIANCHI ") + std::to_string(k) + ",ENNA,1," + std::to_string(k) + "\r\n";
    write("CLIENTI.CSV", big);
    r->fill("r");
    ASSERT_EQ(r->list().row_count(), 3000u);
    EXPECT_EQ(r->list().row(0)[0], "BIANCHI 10");  // in text order
    EXPECT_EQ(r->list().row(2999)[0], "ROSSI 999");
    r->fill("ssi 29");
    EXPECT_EQ(r->list().row_count(), 56u);  // 29, 291-299 and 2901-2999, odd
    r->choose(row_of(*r, "ROSSI 2999"));
    EXPECT_EQ(read("SELEZ0003"), "2999\r\nROSSI 2999ENNA12999\r\n");
    // Down to one row, then to nothing, then to its header alone.
    write("CLIENTI.CSV", "Ragione Sociale,Citta,Saldo,Codice\r\nVERDI,ENNA,1,1");
    r->fill("ro");
    EXPECT_EQ(column(*r, 0), std::vector<std::string>{"VERDI"});
    r->fill("ros");
    EXPECT_EQ(r->list().row_count(), 0u);
    write("CLIENTI.CSV", "");
    r->fill("");
    EXPECT_EQ(r->list().row_count(), 0u);
    EXPECT_EQ(r->status(), "Lista vuota: CLIENTI.CSV");
    r->fill("ros");
    EXPECT_EQ(r->list().row_count(), 0u);
    write("CLIENTI.CSV", "Ragione Sociale,Citta,Saldo,Codice\r\n");
    r->fill("");
    EXPECT_EQ(r->list().row_count(), 0u);
    EXPECT_EQ(r->status(), kRerazHint);
    r->header_click(2);
    r->choose(std::nullopt);
    EXPECT_EQ(read("SELEZ0003"), "2999\r\nROSSI 2999ENNA12999\r\n");  // nothing chosen: not written again
}

// A long list whose names share long beginnings, in both cases, some quoted
// with a comma inside: every order the window shows, however its rows are
// asked for, is the one a whole stable sort of the upper-cased cells gives.
TEST_F(RerazTest, LongListsComeOutInTheOrderOfAWholeSort) {
    const char* names[] = {"OLIO EXTRAVERGINE DI OLIVA ", "olio extravergine di oliva ", "OLIO EXTRA", "Caff\xE8 ",
                           "CAFF\xC8 ", " OLIO "};
    const char* ends[] = {"", "1L", "5L", "0.5L", "BIO", "DOP", "dop"};
    const char* towns[] = {"MESSINA", "messina", "ENNA", "NOTO ", ""};
    std::string text = "Nome,Citta,Codice\r\n";
    std::uint32_t seed = 12345;
    auto next = [&seed](std::uint32_t n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    const size_t rows = 3000;
    for (size_t k = 1; k <= rows; ++k) {
        std::string name = std::string(names[next(6)]) + ends[next(7)];
        if (next(4) == 0) name += " " + std::to_string(next(50));
        if (next(10) == 0) name = "\"" + name + ", SRL\"";
        text += name + "," + towns[next(5)] + "," + std::to_string(k) + (k == rows ? "" : next(3) ? "\r\n" : "\n");
    }
    write("L.CSV", text);

    // The rows as the list format cuts them, in file order.
    std::vector<std::vector<std::string>> lines;
    const std::string body = text.substr(text.find('\n') + 1);
    for (const std::string_view line : split_lines(body)) {
        std::vector<std::string> cells;
        for (const std::string_view field : split_fields(line)) cells.emplace_back(archives::trim_view(field));
        lines.push_back(cells);
    }
    auto upper = [](std::string t) {
        for (char& c : t)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
            else if (c == '\xE8') c = '\xC8';
        return t;
    };
    // A stable sort of rows (places in `lines`) by a column.
    auto sorted = [&](std::vector<size_t> order, size_t j, bool ascending) {
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            const std::string x = upper(lines[a][j]), y = upper(lines[b][j]);
            return ascending ? x < y : y < x;
        });
        return order;
    };
    auto expect_shown = [&](const Reraz& r, const std::vector<size_t>& order, const char* what) {
        ASSERT_EQ(r.list().row_count(), order.size()) << what;
        // Asked for from the end, then from the middle, then in turn.
        for (const size_t i : {order.size() - 1, order.size() / 2, order.size() / 3})
            EXPECT_EQ(r.list().row(i)[0], lines[order[i]][0]) << what << " " << i;
        for (size_t i = 0; i < order.size(); ++i) {
            ASSERT_EQ(r.list().row(i)[0], lines[order[i]][0]) << what << " " << i;
            ASSERT_EQ(r.list().row(i)[1], lines[order[i]][1]) << what << " " << i;
        }
    };
    std::vector<size_t> every(rows);
    for (size_t i = 0; i < rows; ++i) every[i] = i;

    const auto r = start("L.CSV", "");
    std::vector<size_t> order = sorted(every, 0, true);
    expect_shown(*r, order, "all");
    r->header_click(1);
    order = sorted(order, 1, true);
    expect_shown(*r, order, "by town");
    r->header_click(0);  // descending first
    order = sorted(order, 0, false);
    expect_shown(*r, order, "by name, descending");

    std::vector<size_t> found;
    for (size_t i = 0; i < rows; ++i) {
        std::string plain;
        for (const std::string& cell : lines[i]) plain += cell;
        if (upper(plain).find("A 5L") != std::string::npos) found.push_back(i);
    }
    ASSERT_GT(found.size(), 30u);
    r->fill("a 5l");
    expect_shown(*r, sorted(found, 0, true), "found");
    r->fill("");
    expect_shown(*r, sorted(every, 0, true), "all again");

    // Sorted by a column when only a row or two of the list were ordered.
    const auto fresh = start("L.CSV", "");
    EXPECT_EQ(fresh->list().row(rows / 2)[0], lines[sorted(every, 0, true)[rows / 2]][0]);
    fresh->header_click(1);
    expect_shown(*fresh, sorted(sorted(every, 0, true), 1, true), "by town at once");
}

// A list read in several parts (and a long one read beside the row pass):
// lines across the parts, faults far into it, and a header longer than a
// part.
TEST_F(RerazTest, ALongListIsReadWholeWithItsFaults) {
    for (const int rows : {40000, 400000}) {
        const int fields = rows / 2, quote = rows / 8 * 5, byte = rows - 1;
        std::string text = "Nome,Citta,Codice\r\n";
        for (int k = 1; k <= rows; ++k) {
            const std::string n = std::to_string(k);
            if (k == fields) text += "ROSSI " + n + "," + n + "\r\n";
            else if (k == quote) text += "ROSSI " + n + ",\"ENNA," + n + "\r\n";
            else if (k == byte) text += "ROSSI \x81," + n + ",ENNA\r\n";
            else text += "ROSSI " + n + ",ENNA," + n + "\r\n";
        }
        ASSERT_GT(text.size(), 3u << 18);
        write("L.CSV", text);
        const auto r = start("L.CSV");
        ASSERT_EQ(r->list().row_count(), static_cast<size_t>(rows));
        EXPECT_EQ(r->status(), "2 righe con un numero di campi diverso dall'intestazione (la prima: riga " +
                                   std::to_string(fields + 1) + "); Virgolette non chiuse alla riga " +
                                   std::to_string(quote + 1) + "; Caratteri non visualizzabili mostrati come ?");
        EXPECT_EQ(r->list().row(0)[0], "ROSSI 1");
        EXPECT_EQ(r->list().row(static_cast<size_t>(rows) - 1)[0], "ROSSI \x81");
        r->choose(row_of(*r, "ROSSI 30000"));
        EXPECT_EQ(read("SELEZ0003"), "30000\r\nROSSI 30000ENNA30000\r\n");
    }

    std::string header = "Nome", format = "~30";
    for (int j = 1; j < 100000; ++j) header += ",A", format += ",1";
    write("L.CSV", header + "\r\n" + format + "\r\nROSSI,1\r\nBIANCHI,2\r\n");
    const auto wide = start("L.CSV");
    EXPECT_EQ(column(*wide, 0), (std::vector<std::string>{"BIANCHI", "ROSSI"}));
}

TEST_F(RerazTest, BlankAndQuotedBlankFirstFieldsSortFirst) {
    write("L.CSV", "Nome,Codice\r\nROSSI,1\r\n\" \",2\r\n\"\",3\r\n   ,4\r\n");
    const auto r = start("L.CSV", "");
    EXPECT_EQ(column(*r, 0), (std::vector<std::string>{"", "", "", "ROSSI"}));
    EXPECT_EQ(column(*r, 1), (std::vector<std::string>{"     2", "     3", "     4", "     1"}));
}

}  // namespace
}  // namespace qira::tools
