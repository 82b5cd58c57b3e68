// The member's totals per article, the distribution of a committed
// quantity by plants, and the declarations' tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "archives/archive.h"
#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/pcl.h"
#include "programs/DIVEVOZ/crop_store.h"
#include "programs/DIVEVOZ/declarations.h"
#include "programs/DIVEVOZ/tests/divevoz_fixture.h"
#include "programs/DIVEVOZ/totals.h"
#include "testsupport/records.h"
#include "testsupport/tmux.h"

namespace qira::divevoz {
namespace {

using archives::Archive;

// Checks the sums per article, the sharing out of a committed quantity and the printed
// declarations. Rows describe a crop's products and crop_of turns them into a crop with matching
// commitments. The totals and distribution tests save such crops in a folder and work on the
// files, while the declaration tests build their input in memory from two_towns and search the
// resulting lines. The last test goes on to a page image and counts the underlines in its pixels.
struct Row {
    long article;
    const char* area;
    float plants;
    const char* committed;
};

// Row i fills place i of the article, area, plants and quantity lists, which is what ties a
// commitment to its product. Places beyond the given rows are left as they were, and the crop's
// own area stays 01.00.00 whatever the rows add up to.
archives::Coltur crop_of(const char* town, const char* parcel, std::initializer_list<Row> rows,
                         archives::Impegn& commitments) {
    archives::Coltur c;
    c.land_town = town;
    c.register_sheet = "12";
    c.parcels[0] = parcel;
    c.area = "01.00.00";
    c.plants = {"400", 400};
    size_t i = 0;
    for (const Row& r : rows) {
        c.articles[i] = {std::to_string(r.article), static_cast<float>(r.article)};
        c.article_areas[i] = r.area;
        c.article_plants[i] = {std::to_string(static_cast<long>(r.plants)), r.plants};
        commitments.quantities[i] = {r.committed, std::stod(r.committed)};
        ++i;
    }
    return c;
}

class TotalsTest : public ::testing::Test {
protected:
    TotalsTest() : folder_("divevoz-totals") {
        archives::Artico article;
        article.art_conversion = citrus::testing::num(300);
        // Article 1 comes from LandFolder; these six get the same 300 quintals per hectare.
        for (long a = 2; a <= 7; ++a) folder_.put(6, a, article, archives::W_6);
        archives::Indart indart;
        indart.article_count = citrus::testing::num(7);
        folder_.put(5, 1, indart, archives::W_5);
        folder_.archive().close_all();
        a_.codes() = folder_.archive().codes();
        for (int slot : {archives::Indagr_slot, archives::Coltur_slot, archives::Impegn_slot, archives::Kcolt_slot,
                         archives::Artico_slot})
            a_.O(slot);
    }
    ~TotalsTest() override { a_.close_all(); }

    // Crop number 1 is asked for each time, so a member's second crop lands on the next free
    // number.
    void add(long member, const char* town, const char* parcel, std::initializer_list<Row> rows) {
        archives::Impegn commitments;
        const archives::Coltur c = crop_of(town, parcel, rows, commitments);
        save_crop(a_, member, 5, 1, 0, c, commitments);
    }

    std::string impegn() { return testsupport::read_file(folder_.work() / "IMPEGN24.001"); }

    testing::LandFolder folder_;
    Archive a_;
};

TEST_F(TotalsTest, MemberTotalsPerArticle) {
    add(1, "PALERMO", "123", {{7, "00.50.00", 200, "1000"}, {99, "00.50.00", 200, "5"}});
    add(1, "PALERMO", "124", {{7, "01.00.00", 300, "2500"}});
    add(2, "CATANIA", "1", {{7, "01.00.00", 999, "9"}});  // another member's
    const ArticleTotals t = member_totals(a_, 1, 5, 7);
    // The lists are indexed by article number, so seven articles need eight places; the checks
    // below rely on it.
    ASSERT_EQ(t.plants.size(), 8u);
    EXPECT_EQ(t.plants[7], 500);
    // 00.50.00 and 01.00.00 make 1.5 hectares; at 300 quintals of 100 kg each that is 45,000 kg.
    // Article 99 lies above the count of 7 and does not enter.
    EXPECT_EQ(t.presumed[7], 45000);
    EXPECT_EQ(t.committed[7], 3500);
    EXPECT_EQ(t.surface[7], 15000);
}

TEST_F(TotalsTest, DistributionByPlantsTouchesOnlyThatArticle) {
    add(1, "PALERMO", "123", {{7, "00.50.00", 100, "1"}, {2, "00.50.00", 50, "77"}});
    add(1, "PALERMO", "124", {{7, "01.00.00", 300, "2"}});
    // 10,000 kg over 100 + 300 plants is 25 kg a plant, hence 2500 and 7500 in the two crops,
    // while article 2 keeps its 77.
    EXPECT_EQ(distribute(a_, 1, 5, 7, 10000), 25);
    const std::string kg = impegn();
    EXPECT_EQ(kg.substr(0, 16), "2500    77      ");
    EXPECT_EQ(kg.substr(500, 8), "7500    ");
    // No plants for the article, or a share too wide: nothing written.
    EXPECT_THROW(distribute(a_, 1, 5, 3, 100), DistributionRefused);
    // 4e11 over 400 plants is 1e9 a plant, so even the row of 100 plants would need twelve digits
    // where eight fit.
    EXPECT_THROW(distribute(a_, 1, 5, 7, 4e11), DistributionRefused);
    EXPECT_EQ(impegn(), kg);
}

TEST(CommitmentText, RoundedToFitEightCharacters) {
    struct Case {
        double kg;
        const char* text;
    } cases[] = {{2500, "2500"}, {100.0 / 3, "33.33333"}, {12345678.4, "12345678"}, {0, "0"}, {0.5, "0.5"}};
    // Decimals give way first: a third of 100 keeps five of them, and 12345678.4 loses its only
    // one.
    for (const Case& c : cases) {
        std::string text;
        ASSERT_TRUE(commitment_text(c.kg, text)) << c.kg;
        EXPECT_EQ(text, c.text) << c.kg;
    }
    std::string text;
    // Nine whole digits cannot be shortened without changing the amount, so the conversion reports
    // failure, as it does for a value that is not a number.
    EXPECT_FALSE(commitment_text(123456789, text));
    EXPECT_FALSE(commitment_text(std::nan(""), text));
}

DeclarationInput two_towns() {
    DeclarationInput in;
    in.member.party_name = "ROSSI MARIO";
    in.seasons = {"2024/2025", "2025/2026", "2026/2027"};
    archives::Impegn unused;
    DeclaredCrop first{crop_of("PALERMO", "123", {{1, "00.50.00", 200, "1500"}, {1, "00.50.00", 200, "1500"}}, unused),
                       unused};
    DeclaredCrop second{crop_of("MONREALE", "123", {{1, "01.00.00", 400, "10"}}, unused), unused};
    first.crop.parcels[1] = "1234";
    // Index 10 is the eleventh parcel, which the presumed declaration prints on a line of its own.
    first.crop.parcels[10] = "7";
    in.crops = {first, second};
    // Two places, because the lists are indexed by article number and only article 1 occurs. The
    // sums are set by hand and are not derived from the crops above.
    in.totals.plants = in.totals.presumed = in.totals.committed = in.totals.surface = {0, 0};
    in.totals.presumed[1] = 60000;
    in.totals.surface[1] = 20000;
    in.article = [](long) { return SpeciesVariety{"ARANCIO", "TAROCCO"}; };
    in.text = {"TESTO IMPEGNO", "", "  "};
    return in;
}

// Counts lines holding the part, so two hits on one line count once.
size_t count_of(const std::vector<std::string>& lines, const std::string& part) {
    size_t n = 0;
    for (const std::string& l : lines) n += l.find(part) != std::string::npos;
    return n;
}

// Two crops with the same parcel number in two towns are two blocks, and
// the cadastral total counts both.
TEST(Declarations, BlocksByTownSheetAndParcel) {
    const DeclarationInput in = two_towns();
    for (const auto& lines : {substitutive_declaration(in), registration_request(in)}) {
        EXPECT_EQ(count_of(lines, "|PALERMO"), 1u);
        EXPECT_EQ(count_of(lines, "|MONREALE"), 1u);
        // The first crop's second product row repeats its area with the columns to the left blank.
        EXPECT_EQ(count_of(lines, "|                                    |          | 00.50.00"), 1u);
        // Each crop has 01.00.00, so the total is 02.00.00; merging the two parcels 123 would give
        // half.
        EXPECT_EQ(count_of(lines, " TOTALI" + std::string(32, ' ') + "02.00.00   02.00.00"), 1u);
    }
}

TEST(Declarations, TitleUnderlinedAloneParcelsAsDigits) {
    const std::vector<std::string> lines = presumed_declaration(two_towns(), Years::annual, false);
    size_t title = 0;
    while (title < lines.size() && lines[title].find("PRODUZIONE PRESUNTA") == std::string::npos) ++title;
    ASSERT_LT(title, lines.size());
    // The closing escape sequence switches PCL underlining off; without it at the end of the
    // title, the following lines would be underlined as well.
    EXPECT_TRUE(lines[title].ends_with("PER LA CAMPAGNA: 2024/2025\x1b&d@"));
    EXPECT_EQ(count_of(lines, "123-1234-"), 1u);
    EXPECT_EQ(count_of(lines, "%"), 0u);
    EXPECT_EQ(count_of(lines, "|                           |                           |          |          |      |   7-"), 1u);
    EXPECT_EQ(count_of(lines, "TESTO IMPEGNO"), 1u);
    EXPECT_EQ(count_of(lines, "IMPEGNO DI CONFERIMENTO"), 0u);
    EXPECT_EQ(count_of(lines, "|ARANCIO            TAROCCO           |   02.00.00   |    60,000 |         0 |"), 1u);
    const std::vector<std::string> paged = presumed_declaration(two_towns(), Years::several, true);
    EXPECT_EQ(count_of(paged, "PER LE CAMPAGNE: 2024/2025 - 2025/2026 - 2026/2027"), 1u);
    // The two counts are added, so exactly one line may match between them.
    EXPECT_EQ(count_of(paged, "\fCAMPAGNE") + count_of(paged, "IMPEGNO DI CONFERIMENTO"), 1u);
    std::string pcl;
    for (const std::string& l : paged) pcl += l + "\r\n";
    testsupport::TempFolder folder("divevoz-declaration");
    const framework::PclConversion converted = framework::pcl_to_pdf(pcl, folder.path() / "D.PDF");
    ASSERT_TRUE(converted.ok) << converted.message;
    EXPECT_GE(converted.pages, 2);
}

// The page image: one band of underline (under the title), none under the
// member's lines that follow it.
TEST(Declarations, OnlyTheTitleIsUnderlinedOnThePage) {
    if (!testsupport::on_path("pdftoppm")) GTEST_SKIP() << "pdftoppm is not installed";
    std::vector<std::string> lines = presumed_declaration(two_towns(), Years::annual, false);
    size_t table = 0;
    while (table < lines.size() && lines[table].find("DATI CATASTALI") == std::string::npos) ++table;
    // The table is cut off because its ruled lines would be counted as underlines.
    lines.resize(table);
    std::string pcl;
    for (const std::string& l : lines) pcl += l + "\r\n";
    testsupport::TempFolder folder("divevoz-underline");
    ASSERT_TRUE(framework::pcl_to_pdf(pcl, folder.path() / "D.PDF").ok);
    testsupport::run_program(
        {"pdftoppm", "-r", "72", "-gray", "-singlefile", (folder.path() / "D.PDF").string(), (folder.path() / "D").string()},
        false);
    const std::string pgm = testsupport::read_file(folder.path() / "D.pgm");
    ASSERT_TRUE(pgm.starts_with("P5"));
    // Header: P5, width, height, maximum, each followed by white space.
    size_t at = 2;
    // Reads the next header number and moves at past it, so the calls must follow the header's
    // order.
    const auto number = [&] {
        while (std::isspace(static_cast<unsigned char>(pgm[at]))) ++at;
        size_t end = at;
        while (std::isdigit(static_cast<unsigned char>(pgm[end]))) ++end;
        const long n = std::stol(pgm.substr(at, end - at));
        at = end;
        return n;
    };
    const long width = number(), height = number();
    number();
    // Just one white-space byte ends the header; skipping more could swallow pixels that have the
    // same value.
    ++at;
    ASSERT_EQ(pgm.size() - at, static_cast<size_t>(width * height));
    int bands = 0;
    bool in_band = false;
    for (long y = 0; y < height; ++y) {
        long run = 0, longest = 0;
        for (long x = 0; x < width; ++x) {
            // The cast matters where char is signed: white, 255, would read as -1 and pass for
            // dark.
            const bool dark = static_cast<unsigned char>(pgm[at + static_cast<size_t>(y * width + x)]) < 128;
            run = dark ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        // At 72 dots per inch 150 pixels are about two inches, an unbroken run that letters with
        // gaps between them do not reach.
        const bool line = longest > 150;
        // A line several pixel rows thick counts once, when it begins.
        if (line && !in_band) ++bands;
        in_band = line;
    }
    EXPECT_EQ(bands, 1);
}

}  // namespace
}  // namespace qira::divevoz
