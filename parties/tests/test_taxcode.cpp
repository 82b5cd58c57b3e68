/*
 * Follows a tax code from the name line to the finished 16 characters: first the splitting of the
 * name and the choice of its letters alone, then whole runs of r61000 against a small code file
 * written for each test. A run is driven by scripted key events and judged by its return value,
 * the code text, the beeps, row 25 of the screen and whether slot 50 was closed again. Finished
 * codes are also passed to r53000, so that generation and checking must agree.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "archives/archive.h"
#include "archives/datafile.h"
#include "archives/layouts.h"
#include "platform/console/scripted_backend.h"
#include "parties/taxchecks.h"
#include "parties/taxcode.h"
#include "testsupport/work_folder.h"

namespace qira::partydesk {
namespace {

// The surname ends at the first blank met once it has more than two characters. In DE ROSSI the
// blank comes after two and is kept, and the next one, after eight, ends it. One blank is dropped
// there, so a second stays at the head of the first name.
TEST(NameSplit, ShortSurnamesKeepTheirBlank) {
    struct Case {
        const char* line;
        const char* surname;
        const char* first_name;
    } cases[] = {
        {"ROSSI MARIO", "ROSSI", "MARIO"},
        {"   ROSSI MARIO", "ROSSI", "MARIO"},
        {"DE ROSSI MARIO", "DE ROSSI", "MARIO"},
        {"LO RE ANNA", "LO RE", "ANNA"},
        {"ROSSI  MARIO LUIGI", "ROSSI", " MARIO LUIGI"},
        {"ROSSI", "ROSSI", ""},
        {"VERDI ABCDEFGHIJKLMNOPQRSTUVWXYZ", "VERDI", "ABCDEFGHIJKLMNOPQRST"},
    };
    for (const Case& c : cases) {
        const NameParts parts = r62600(c.line);
        EXPECT_EQ(parts.surname, c.surname) << c.line;
        EXPECT_EQ(parts.first_name, c.first_name) << c.line;
    }
}

// GIANFRANCO has the consonants G N F R N C: as a first name it gives G, F, R, as a surname G, N,
// F. MARIO has two, so its first vowel fills the third place. Blanks and apostrophes are passed
// over.
TEST(NameLetters, ConsonantsThenVowelsThenX) {
    struct Case {
        const char* part;
        bool first_name;
        const char* letters;
    } cases[] = {
        {"ROSSI", false, "RSS"},
        {"REA", false, "REA"},
        {"RE", false, "REX"},
        {"O", false, "OXX"},
        {"D'AMICO", false, "DMC"},
        {"DE ROSSI", false, "DRS"},
        {"Rossi", false, "RXX"},        // lower case is skipped
        {"GIANFRANCO", true, "GFR"},   // first, third and fourth consonant
        {"GIANFRANCO", false, "GNF"},  // a surname takes the first three
        {"MARIO", true, "MRA"},
        {"ANNA", true, "NNA"},
        {"MARIA LUISA", true, "MLS"},
    };
    for (const Case& c : cases) EXPECT_EQ(name_letters(c.part, c.first_name), c.letters) << c.part;
}

// A party's name, sex, birth date and place, and the code made of them (its
// first 15 characters where the check letter is not worked out by hand).
struct GeneratedCode {
    const char* name;
    const char* sex;
    // DDMMYY, so 050380 is 5 March of the year 80.
    const char* date;
    const char* place;
    const char* code;
};

class TaxCodeGeneration : public ::testing::Test {
protected:
    // The record numbers set up the reach of the search. Towns in R start at 5612 and 1,499
    // records are compared, so RUVO DI PUGLIA at 7110 is the last within reach and RUTINO at 7111
    // lies just beyond. No town begins with K, which gives the tests an initial without a start
    // record.
    TaxCodeGeneration() {
        archives::DataFile codes("CODFILE", archives::Codfile_length);
        put_town(codes, 1, "AGRIGENTO", "AG", "A089");
        put_town(codes, 5612, "RAGUSA", "RG", "H163");
        put_town(codes, 5620, "ROMA", "RM", "H501");
        put_town(codes, 5612 + 1498, "RUVO DI PUGLIA", "BA", "H645");
        put_town(codes, 5612 + 1499, "RUTINO", "SA", "H644");
        put_town(codes, 3719, "MILANO", "MI", "F205");
    }

    // The name is padded to 20 characters because the search compares it over that full width.
    static void put_town(archives::DataFile& file, long k, std::string_view name, std::string_view province,
                         std::string_view code) {
        archives::Record r;
        archives::W_50({archives::fit(name, 20), std::string(province), std::string(code), "000000"}, r);
        file.put(k, r);
    }

    // Runs the generation over the record fields; `keys` answer a message.
    bool generate(std::string name, std::string sex, std::string date, std::string place,
                  std::vector<console::Event> keys = {}) {
        auto backend = std::make_unique<console::ScriptedBackend>(std::move(keys));
        shown = backend.get();
        console::Console console(std::move(backend));
        // The inputs are views into the by-value parameters, which live until this function
        // returns.
        const TaxCodeInputs in{name, sex, date, place};
        const bool made = r61000(in, tables, archive, {console, error_colours}, tax_code);
        console.flush();
        // Counts the scripted events the run did not consume, which shows where waiting for a key
        // stopped.
        left_unread = shown->pending();
        return made;
    }

    // Columns 2 to 31 of the row, since messages start in column 2; expected texts are therefore
    // padded to 30 characters.
    std::string message() const { return shown->row_text(25).substr(1, 30); }

    // Members are initialised before the constructor's body, so the folder is in place when
    // CODFILE is written.
    testsupport::WorkFolder folder{"partyshared"};
    framework::ConstantTables tables = framework::r21470("010124");
    archives::Archive archive;
    console::Attr error_colours = console::make_attr(15, 4);
    // A marker no run can produce, so a failed run that touched the code would show.
    std::string tax_code = "unchanged";
    console::ScriptedBackend* shown = nullptr;
    size_t left_unread = 0;
};

// The first code reads RSS, MRA, 80, C for March, 05, H501 and the check letter L. For a woman the
// day becomes 5 + 40 = 45, which also changes the check letter.
TEST_F(TaxCodeGeneration, WorkedExamples) {
    const GeneratedCode cases[] = {
        {"ROSSI MARIO", "M", "050380", "ROMA", "RSSMRA80C05H501L"},
        {"ROSSI MARIA", "F", "050380", "ROMA", "RSSMRA80C45H501P"},
        {"ROSSI MARIA", "f", "050380", "ROMA", "RSSMRA80C45H501P"},
        {"ROSSI MARIO", "X", "050380", "ROMA", "RSSMRA80C05H501L"},  // any other sex is a man
        {"BIANCHI GIANFRANCO", "M", "121275", "MILANO", "BNCGFR75T12F205P"},
        {"DE ROSSI MARIO", "M", "050380", "ROMA", "DRSMRA80C05H501J"},
        {"REA MARIO", "M", "010180", "ROMA", "REAMRA80A01H501V"},
        {"ROSSI MARIO", "M", "050380", "RUVO DI PUGLIA", "RSSMRA80C05H645"},  // last record in reach
    };
    for (const GeneratedCode& c : cases) {
        // Emptied so that a code left by the previous case cannot satisfy the comparison.
        tax_code.clear();
        ASSERT_TRUE(generate(c.name, c.sex, c.date, c.place)) << c.name;
        // Where the expected text has 15 characters, the check letter is covered by r53000 below.
        if (std::string_view(c.code).size() == 16) EXPECT_EQ(tax_code, c.code) << c.name;
        else EXPECT_EQ(tax_code.substr(0, 15), c.code) << c.name;
        EXPECT_EQ(r53000(tax_code, tables), check_passed) << tax_code;
        EXPECT_EQ(shown->beeps().size(), 1u);
        EXPECT_FALSE(archive.is_open(50));
    }
}

TEST_F(TaxCodeGeneration, MonthLetters) {
    const std::string letters = "ABCDEHLMPRST";
    for (int month = 1; month <= 12; ++month) {
        const std::string date = "01" + std::string(month < 10 ? "0" : "") + std::to_string(month) + "90";
        ASSERT_TRUE(generate("ROSSI MARIO", "M", date, "ROMA")) << date;
        // Three surname letters, three first-name letters and two year digits put the month at
        // index 8.
        EXPECT_EQ(tax_code[8], letters[static_cast<size_t>(month - 1)]) << date;
    }
}

// Most cases stop before the code file is opened. KAMUT and 1ROMA get as far as looking for a
// start record, so for them the closed slot shows that the early return releases it.
TEST_F(TaxCodeGeneration, MissingInputsEndSilently) {
    struct Case {
        const char* name;
        const char* sex;
        const char* date;
        const char* place;
    } cases[] = {
        {"ROSSI", "M", "050380", "ROMA"},         // no first name
        {"RE GIANFRANCO", "M", "050380", "ROMA"}, // a short surname runs on to the end
        {"", "M", "050380", "ROMA"},
        {"ROSSI MARIO", " ", "050380", "ROMA"},
        {"ROSSI MARIO", "M", "      ", "ROMA"},
        {"ROSSI MARIO", "M", "050380", "    "},
        {"ROSSI MARIO", "M", "051380", "ROMA"},   // not a date
        {"ROSSI MARIO", "M", "05038", "ROMA"},
        {"ROSSI MARIO", "M", "050380", "KAMUT"},  // no start record for K
        {"ROSSI MARIO", "M", "050380", "1ROMA"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(generate(c.name, c.sex, c.date, c.place)) << c.name << "/" << c.place;
        EXPECT_EQ(tax_code, "unchanged");
        EXPECT_TRUE(shown->beeps().empty());
        EXPECT_EQ(message(), std::string(30, ' '));
        EXPECT_FALSE(archive.is_open(50));
    }
}

TEST_F(TaxCodeGeneration, TownNotFoundIsSaidAndWaitsForAKey) {
    // Only the initial is matched without regard to case: roma finds the start record of R, but
    // then differs from ROMA. ROMA CAPITALE is not cut to a shorter name, RUTINO is one record out
    // of reach and RIETI is absent.
    for (const char* place : {"Roma", "roma", "ROMA CAPITALE", "RUTINO", "RIETI"}) {
        EXPECT_FALSE(generate("ROSSI MARIO", "M", "050380", place,
                              {console::Event::click(3, 3), console::Event::char_event(' '),
                               console::Event::char_event('x')}))
            << place;
        EXPECT_EQ(tax_code, "unchanged");
        EXPECT_EQ(message(), "COMUNE NON PRESENTE           ") << place;
        EXPECT_EQ(shown->shown().get(25, 2).attr, error_colours);
        EXPECT_EQ(shown->beeps().size(), 1u);
        EXPECT_EQ(left_unread, 1u);  // the click is passed over, the blank key answers
        EXPECT_FALSE(archive.is_open(50));
    }
}

TEST_F(TaxCodeGeneration, MissingCodeFileIsSaidAndNotCreated) {
    std::filesystem::remove("CODFILE");
    // The lookup can fall back on the suite's own copy, so that must be out of reach too before
    // the file counts as missing.
    const testsupport::EnvVar no_suite_table("QIRA_DATA_DIR", (folder.path() / "nowhere").c_str());
    EXPECT_FALSE(generate("ROSSI MARIO", "M", "050380", "ROMA", {console::Event::key_event(console::Key::Enter)}));
    EXPECT_EQ(tax_code, "unchanged");
    EXPECT_EQ(message(), "ARCHIVIO CODFILE NON TROVATO  ");
    // Opening the slot would create an empty file, so its absence shows the run stopped before
    // that.
    EXPECT_FALSE(std::filesystem::exists("CODFILE"));
}

// A folder without a code file of its own uses the one the suite is
// delivered with, for a town and for a foreign state.
TEST_F(TaxCodeGeneration, FreshInstallUsesTheSuitesCodeFile) {
    std::filesystem::remove("CODFILE");
    // A foreign state's code fills the same four places as a town's. Women's days again gain 40:
    // 29 gives 69 and 30 gives 70.
    const GeneratedCode cases[] = {
        {"ROSSI MARIO", "M", "050380", "ROMA", "RSSMRA80C05H501L"},
        {"VERDI ANNA", "F", "290288", "FORLI'", "VRDNNA88B69D704"},
        {"MULLER HANS", "M", "310175", "GERMANIA", "MLLHNS75A31Z112"},
        {"DUPONT MARIE", "F", "300490", "FRANCIA", "DPNMRA90D70Z110"},
    };
    for (const GeneratedCode& c : cases) {
        ASSERT_TRUE(generate(c.name, c.sex, c.date, c.place)) << c.place;
        EXPECT_EQ(tax_code.substr(0, std::string_view(c.code).size()), c.code) << c.place;
        EXPECT_EQ(r53000(tax_code, tables), check_passed) << tax_code;
    }
    // The delivered file is read where it lies; no copy appears in the work folder.
    EXPECT_FALSE(std::filesystem::exists("CODFILE"));
}

// Here R starts at record 2 instead of 5612, so a start position fixed for one edition would miss
// ROMA at record 3.
TEST_F(TaxCodeGeneration, AnotherEditionOfTheCodeFileIsSearchedFromWhereItsInitialStarts) {
    std::filesystem::remove("CODFILE");
    {
        archives::DataFile codes("CODFILE", archives::Codfile_length);
        put_town(codes, 1, "MILANO", "MI", "F205");
        put_town(codes, 2, "RAGUSA", "RG", "H163");
        put_town(codes, 3, "ROMA", "RM", "H501");
    }
    ASSERT_TRUE(generate("ROSSI MARIO", "M", "050380", "ROMA"));
    EXPECT_EQ(tax_code, "RSSMRA80C05H501L");
    // No town with the initial: nothing said, nothing made.
    EXPECT_FALSE(generate("ROSSI MARIO", "M", "050380", "KATANIA"));
    // The code of the successful run before must survive the failed one.
    EXPECT_EQ(tax_code, "RSSMRA80C05H501L");
    EXPECT_TRUE(shown->beeps().empty());
}

}  // namespace
}  // namespace qira::partydesk
