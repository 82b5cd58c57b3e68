// The document-type table: the pick-list rows, the party archive, the number
// series of a new document and what follows the save.
#include <gtest/gtest.h>

#include "archives/numtext.h"
#include "documents/document_types.h"
#include "platform/console/scripted_backend.h"
#include "testsupport/scripted_console.h"

namespace qira::documents {
namespace {

// Checks the columns of the document-type table through the functions that read it.
// document_types() gives the rows in pick-list order, find_document_type looks one up by its code,
// series_counter turns a row's series into the last number used, and TIDOC lets the user choose a
// row on the console. The console tests use scripted keys, so they need no terminal.
TEST(DocumentTypes, TwentyThreeRowsInPickListOrder) {
    auto types = document_types();
    // ASSERT stops here if the size is wrong, before the rows below are indexed.
    ASSERT_EQ(types.size(), 23u);
    EXPECT_EQ(types.front().row_text(), "FT .fattura                   ");
    EXPECT_EQ(types[2].row_text(), "CA .carico (ft ricevuta merci)");
    EXPECT_EQ(types.back().row_text(), "DA .das                       ");
    // The order is part of the contract, since TIDOC answers with a row position: moving a row
    // changes what a choice means.
    std::string order;
    for (const DocumentType& t : types) order += std::string(t.code) + " ";
    EXPECT_EQ(order, "FT DD CA NC NA RI SC CO FA AU FR PX OF OC FD CD PR PT RD RC FP FC DA ");
}

TEST(DocumentTypes, UnknownCodesAreRefused) {
    // A code must match in full and in case, so "ft" and "F" find nothing. The answer is then
    // null, which a caller has to test before using the row.
    for (const char* code : {"", "  ", "ft", "XX", "F"}) EXPECT_EQ(find_document_type(code), nullptr) << code;
    ASSERT_NE(find_document_type("NC"), nullptr);
    EXPECT_EQ(find_document_type("NC")->caption, "nota di credito");
}

TEST(DocumentTypes, SupplierTypesAndTheirLabel) {
    std::string suppliers;
    for (const DocumentType& t : document_types())
        if (t.suppliers()) suppliers += std::string(t.code) + " ";
    EXPECT_EQ(suppliers, "CA AU FR CD RD ");
    EXPECT_EQ(find_document_type("AU")->party_label(), "FORNITORE");
    // OF is not among the supplier types above, so its label is the customers' one.
    EXPECT_EQ(find_document_type("OF")->party_label(), "CLIENTE  ");
    // A blank code matches no row and falls back to customers.
    EXPECT_EQ(party_archive_of("  "), PartyArchive::customers);
}

TEST(DocumentTypes, OnlyTheReturnsUnloadingAndTakingsSkipThePrintDialog) {
    std::string no_print;
    for (const DocumentType& t : document_types())
        if (!t.print_after_save) no_print += std::string(t.code) + " ";
    EXPECT_EQ(no_print, "SC CO RD RC ");
}

TEST(DocumentTypes, NumberSeriesReadTheirCounters) {
    // The counters all differ, so reading the wrong one shows up as a wrong number.
    archives::Indfat c;
    c.last_invoice_no = "   41";
    c.last_ddt_no = "   17";
    c.last_receipt_no = "    3";
    c.last_au_of_no = "    9";
    c.last_credit_no = "    2";
    c.last_order_no = {"   70", 70};
    c.last_voucher_no = {"    5", 5};
    // A series without a counter gives -1. DD depends on the voucher flag: 17 without it, 5 with
    // it. FT, NA and FC share the invoice counter.
    struct Case {
        const char* code;
        bool voucher;
        long counter;
    } cases[] = {{"FT", false, 41}, {"NA", false, 41}, {"FC", false, 41}, {"DD", false, 17},
                 {"DD", true, 5},   {"RI", false, 3},  {"AU", false, 9},  {"OF", false, 9},
                 {"NC", false, 2},  {"PX", false, 70}, {"OC", false, 70}, {"FP", false, -1},
                 {"CA", false, -1}, {"RC", false, -1}, {"SC", false, -1}};
    for (const Case& k : cases)
        EXPECT_EQ(series_counter(find_document_type(k.code)->series, c, k.voucher), k.counter)
            << k.code << (k.voucher ? " voucher" : "");
    // -1 alone does not tell these two series apart, so the series is compared directly.
    EXPECT_EQ(find_document_type("FP")->series, NumberSeries::always_zero);
    for (const char* code : {"CA", "CD", "RD", "RC"})
        EXPECT_EQ(find_document_type(code)->series, NumberSeries::typed_blank) << code;
}

TEST(DocumentTypes, StockTurnoverAndScheduleClasses) {
    EXPECT_EQ(find_document_type("NC")->stock, StockMove::load);
    EXPECT_EQ(find_document_type("RD")->stock, StockMove::unload);
    EXPECT_EQ(find_document_type("FD")->stock, StockMove::none);
    // CA is a supplier type and goes to the payables; RC is not, and goes to the receivables.
    EXPECT_EQ(find_document_type("CA")->schedule, ScheduleFile::payables);
    EXPECT_EQ(find_document_type("RC")->schedule, ScheduleFile::receivables);
    EXPECT_EQ(find_document_type("NC")->turnover, Turnover::minus_debit);
    EXPECT_EQ(find_document_type("CD")->turnover, Turnover::credit);
}

TEST(Tidoc, ChoiceAndEsc) {
    using console::Event;
    using console::Key;
    {
        testsupport::ScriptedConsole scripted(
            {Event::key_event(Key::Down), Event::key_event(Key::Down), Event::key_event(Key::Enter)}, 50, 130);
        // The list opens on the first row, so two steps down reach the third. Rows are counted
        // from 1.
        EXPECT_EQ(TIDOC(*scripted.console), 3);
    }
    {
        testsupport::ScriptedConsole scripted({Event::key_event(Key::Esc)}, 50, 130);
        console::ScriptedBackend* shown = scripted.backend;
        console::Console& con = *scripted.console;
        con.set_size(50, 130);
        // Leaving with Esc gives -1, which no row can have.
        EXPECT_EQ(TIDOC(con), -1);
        EXPECT_TRUE(testsupport::ever_shown(*shown, "TIPO DOCUMENTO", 1));
    }
}

}  // namespace
}  // namespace qira::documents
