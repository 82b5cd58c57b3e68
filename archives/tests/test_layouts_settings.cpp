// Settings, table and lot records: the settings clean-ups, the blanked
// fillers, the production date's sort number.
#include <gtest/gtest.h>

#include <stdexcept>

#include "archives/layouts.h"

using namespace qira::archives;

// Builds settings, category, lot and production records by hand and checks what their readers put
// in place of blanks, NULs and unexpected marks. Where a writer follows, the same structure goes
// back into a record, so the bytes show what a read and save would leave on disk. The production
// reader also needs a date conversion, which the caller supplies through a LayoutContext.
TEST(SettingsLayouts, BlankPdfCommandReadsAsTheDefault) {
    Param settings;
    L_7(Record(std::string(Param_length, ' ')), settings);
    EXPECT_EQ(settings.par_pdf_command, "CMD /C START");
    // A new machine's empty file reads as NULs: the same default, and no
    // NUL left in any field that a save would write back.
    L_7(Record(Param_length), settings);
    EXPECT_EQ(settings.par_pdf_command, "CMD /C START");
    // Starts as NULs, so a byte that W_7 failed to write would be found by the search below.
    Record written(Param_length);
    W_7(settings, written);
    EXPECT_EQ(written.text(0, Param_length).find('\0'), std::string::npos);
    EXPECT_EQ(written.text(100, 12), "CMD /C START");
    Record own(std::string(Param_length, ' '));
    own.set_text(100, 60, "xdg-open");
    L_7(own, settings);
    EXPECT_EQ(trim(settings.par_pdf_command), "xdg-open");
}

TEST(SettingsLayouts, LateSwitchesReadAsYesOrNo) {
    const std::pair<const char*, const char*> cases[] = {{"S", "S"}, {"N", "N"}, {"x", "N"}, {" ", "N"}};
    for (const auto& [stored, read] : cases) {
        Record r(std::string(Param_length, ' '));
        // One offset for each of the four switches; anything but "S" has to read as "N", a blank
        // included.
        for (size_t offset : {274u, 275u, 280u, 295u}) r.set_text(offset, 1, stored);
        r.set_text(273, 1, "x");  // the other switches are read as stored
        Param settings;
        L_7(r, settings);
        EXPECT_EQ(settings.par_ean_on_invoice, read) << stored;
        EXPECT_EQ(settings.par_mod_pomace, read) << stored;
        EXPECT_EQ(settings.par_total_quantity, read) << stored;
        EXPECT_EQ(settings.par_shared_tanks, read) << stored;
        EXPECT_EQ(settings.par_auto_lot_search, "x");
    }
}

TEST(SettingsLayouts, RegisterFolderIsCleanedOfNulsAndTrimmed) {
    // The rest of the record stays NUL, so the folder name is followed by NULs as well as padding,
    // and both have to go.
    Record r(Param_length);
    r.set_text(193, 10, "C:\\OLIO");
    Param settings;
    L_7(r, settings);
    EXPECT_EQ(settings.par_register_folder, "C:\\OLIO");
    // The company field is cleaned but not trimmed: its NULs become three blanks.
    EXPECT_EQ(settings.par_register_company, "   ");
}

TEST(SettingsLayouts, CategoryFillerIsBlankedAndSubEntriesCleaned) {
    // The '#' bytes make it visible whether the writer blanks the filler or leaves the old
    // content.
    Record r(std::string(Categ_length, '#'));
    r.set_text(0, 30, "OLIO");
    r.set_text(60, 30, std::string(30, '\0'));
    Categ category;
    L_16(r, category);
    EXPECT_EQ(category.categ_entry[1], std::string(30, ' '));
    W_16(category, r);
    // 637 + 1363 = 2000, so the check runs to the end of the record.
    EXPECT_EQ(r.text(637, 1363), std::string(1363, ' '));
    EXPECT_EQ(r.text(0, 4), "OLIO");
}

TEST(LotLayouts, StockAndBlankedTail) {
    Record r(std::string(Lotti_length, '#'));
    r.set_text(31, 10, "100");
    r.set_text(41, 10, "40");
    Lotti lot;
    L_30(r, lot);
    // 100 produced less 40 unloaded leaves 60, though the bytes beyond the fields hold '#'.
    EXPECT_EQ(lot.lot_qty_produced.value - lot.lot_qty_unloaded.value, 60);
    W_30(lot, r);
    EXPECT_EQ(r.text(51, 449), std::string(449, ' '));
    EXPECT_EQ(r.text(31, 10), "100       ");
}

TEST(LotLayouts, ProductionKeepsTheSortNumberOfItsDate) {
    Record r(std::string(Produ_length, ' '));
    r.set_text(5, 6, "010100");
    LayoutContext context;
    // Answers 0 for any other text, so the check below fails if the reader passes the wrong bytes.
    context.date_sort_number = [](std::string_view date) { return date == "010100" ? 2000101.0f : 0.0f; };
    Produ production;
    L_24(r, production, context);
    EXPECT_EQ(production.prod_date_sort, 2000101.0f);
    // Without a conversion in the context the reader throws and does not quietly leave a sort
    // number of 0.
    EXPECT_THROW(L_24(r, production), std::logic_error);
}
