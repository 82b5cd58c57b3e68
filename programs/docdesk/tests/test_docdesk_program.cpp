// The document program driven headless on a fixture working folder:
// start-up, selection and numbering, the stored-document display and the
// exit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>

#include "programs/docdesk/docdesk.h"
#include "programs/docdesk/tests/docdesk_fixture.h"
#include "platform/console/scripted_backend.h"
#include "testsupport/scripted_console.h"
#include "testsupport/work_folder.h"

namespace qira::documents {
namespace {

using console::Event;
using console::Key;
namespace fs = std::filesystem;
using desk_testing::DocdeskFolder;
using desk_testing::FixtureLine;
using desk_testing::num;
using desk_testing::raw_settings;
using desk_testing::counters;
using testsupport::typed;
using testsupport::operator+;
using desk_testing::company_with_documents;

// The program with the hand-over replaced: the test records it.
class ScriptedDesk : public DocDesk {
public:
    using DocDesk::DocDesk;
    // Counts the calls of the exit's last step. One Esc at the selection has to leave it at 1,
    // whether or not checks ran before.
    int handed_over = 0;
    // Names of the closing steps in the order they ran. The hooks that DeskRun installs append to
    // it, so comparing it with a list checks both the choice and the order.
    std::vector<std::string> exit_steps;
    bool real_exit = false;  // the program's own 9010, towards a main menu that is not installed
    const archives::Archive& files() const { return archive; }

protected:
    // The call is counted before anything else, so it shows even when the real step follows. With
    // `real_exit` set, the menu name is replaced by one that cannot be found and the program's own
    // method then runs, which leads it to the "Programma non trovato" message without starting
    // another program.
    void r9010() override {
        ++handed_over;
        if (!real_exit) return;
        main_menu = "mainhub-not-installed";
        DocDesk::r9010();
    }
};

// Runs the whole program inside its constructor: once a DeskRun exists the program has ended, and
// a test reads the state it left, the screens it showed and the beeps. Two runs in one test
// therefore follow each other on the same folder, the second starting from the files the first
// left.
struct DeskRun : testsupport::ScriptedConsole {
    std::unique_ptr<ScriptedDesk> desk;

    // The base builds the scripted console first, because the desk is constructed on it. The exit
    // choice and the three hooks must be in place before `run()`, which returns only when the
    // program is over; set later they would have no effect. The hooks capture `this`, so the
    // object has to stay where it was built.
    DeskRun(std::vector<std::string> args, std::vector<Event> events, bool real_exit = false)
        : ScriptedConsole(std::move(events), 52, 132) {
        desk = std::make_unique<ScriptedDesk>(*console, std::move(args));
        desk->real_exit = real_exit;
        // These three assignments take the place of the program's stock steps: a name is recorded
        // and no stock or balance work is done. A test that needs the real work uses a desk
        // without them, as the article stock test does.
        desk->stock_steps.ARTICON = [this] { desk->exit_steps.push_back("ARTICON"); };
        desk->stock_steps.CONSAL = [this] { desk->exit_steps.push_back("CONSAL"); };
        desk->stock_steps.LCIST = [this] { desk->exit_steps.push_back("LCIST"); };
        desk->run();
    }
    std::string row(int r) const { return backend->row_text(r); }
    // Text of the last shown screen at (row, col), `width` characters.
    std::string at(int r, int col, size_t width) const { return testsupport::shown_at(*backend, r, col, width); }
    size_t beeps() const { return backend->beeps().size(); }
};

// Gives a braced list the vector type that `+` joins with `typed()`, so a script can mix single
// keys with typed text.
std::vector<Event> keys(std::initializer_list<Event> events) { return events; }
Event key(Key k) { return Event::key_event(k); }

// The folder holds two documents, and the only key is Esc at the selection, so the figures checked
// here come from start-up alone.
TEST(DocdeskStartUp, CountsNumbersNotesSettingsAndTitle) {
    DocdeskFolder folder("docdesk-start");
    company_with_documents(folder, 2);
    DeskRun run({}, keys({key(Key::Esc)}));
    DocDeskState& s = run.desk->state();
    EXPECT_EQ(s.customer_count, 12);
    EXPECT_EQ(s.supplier_count, 5);
    EXPECT_EQ(s.agent_count, 2);
    EXPECT_EQ(s.article_count, 40);
    EXPECT_EQ(s.tank_count, 3);
    EXPECT_EQ(s.payment_term_count, 4);
    EXPECT_EQ(s.doc_count, 2);
    EXPECT_EQ(s.schedule_count, 9);
    EXPECT_EQ(s.last_passport_no, 8);
    EXPECT_FLOAT_EQ(s.indfat_text, 12.5f);
    EXPECT_EQ(archives::trim(s.counters.last_invoice_no), "41");
    // The first eight entries hold one note of 28 characters, the later ones two notes side by
    // side. Entry 8 is notes 9 and 10, and entry i holds notes 9 + 2(i - 8) and the next, so entry
    // 17 ends with notes 27 and 28.
    EXPECT_EQ(s.note_lines[0], archives::fit("nota 1", 28));
    EXPECT_EQ(s.note_lines[7], archives::fit("nota 8", 28));
    EXPECT_EQ(s.note_lines[8], archives::fit("nota 9", 28) + archives::fit("nota 10", 28));
    EXPECT_EQ(s.note_lines[17], archives::fit("nota 27", 28) + archives::fit("nota 28", 28));
    EXPECT_EQ(s.printer_port, "LPT0");
    EXPECT_FLOAT_EQ(s.settings_numbers.credit_limit, 1500);
    const archives::Param& p = run.desk->settings_record();
    EXPECT_EQ(p.par_unload_zero_stock, "S");
    EXPECT_EQ(p.par_unload_components, "N");
    EXPECT_EQ(p.par_4, "1");
    EXPECT_EQ(p.par_auto_doc_type, "FT");
    EXPECT_EQ(run.backend->title(),
              ":: Olvenio W 3.14 :: 15/03/25   [ Azienda: 001  Oleificio Demo ] .fattura. Terminale 7");
    // The scripted terminal is made with 52 and 132, yet the program must see 50 rows and 130
    // columns.
    EXPECT_EQ(run.console->rows(), 50);
    EXPECT_EQ(run.console->cols(), 130);
    EXPECT_EQ(run.desk->handed_over, 1);
    // The fixture's plain settings ask for none of the closing steps, so the hand-over comes
    // directly.
    EXPECT_TRUE(run.desk->exit_steps.empty());
}

// The folder is left without company, counters or documents. The script is empty too: start-up has
// to reach the selection by itself and show a last document of 0.
TEST(DocdeskStartUp, MissingFilesAreCreatedAndTheSelectionIsEmpty) {
    DocdeskFolder folder("docdesk-empty");
    DeskRun run({}, keys({}));
    EXPECT_EQ(run.desk->state().doc_count, 0);
    EXPECT_EQ(run.at(9, 120, 11), "        0  ");
    EXPECT_EQ(run.at(8, 120, 11), " Ultimo Doc");
    // A new folder gets today's work date in DATA.DAT and the default type.
    archives::Archive a;
    // A fresh archive object reads the record back from disk, so the check covers what was saved
    // and not what the program holds in memory.
    a.O(61);
    a.get(61, 1);
    EXPECT_NE(archives::trim(a.buffer(61).text(0, 6)), "");
    EXPECT_EQ(run.desk->settings_record().par_auto_doc_type, "FT");
    // The work date is stored as day, month and year in two digits each, so the two characters
    // from position 4 are the year: 150325 gives 25, and the file is TIPFAT25.DAT.
    EXPECT_TRUE(std::filesystem::exists("TIPFAT" + a.buffer(61).bytes().substr(4, 2) + ".DAT"));
}

// The third argument lets the real last step run. The test passes only if the missing menu ends in
// a message that can be read after `run()` has returned.
TEST(DocdeskStartUp, ExitWithoutTheMainMenuSaysSoAndEnds) {
    DocdeskFolder folder("docdesk-nomenu");
    company_with_documents(folder, 0);
    DeskRun run({}, keys({key(Key::Esc)}), true);
    EXPECT_EQ(run.desk->exit_message(), "Programma non trovato: mainhub-not-installed");
}

// With the single archive on, the article file takes the extension DAT and is shared, while slot
// 12 keeps the company's number: ARTICO25.DAT beside INTFAT25.001. Both names still carry the
// year.
TEST(DocdeskStartUp, SingleArchiveNamesPartiesAndArticlesWithDat) {
    DocdeskFolder folder("docdesk-single");
    company_with_documents(folder, 0);
    archives::Param p = raw_settings();
    p.par_single_archive = "S";
    folder.write_settings(p);
    // The folder's files are closed before the program opens the same ones.
    folder.close();
    DeskRun run({}, keys({}));
    const archives::Codes& codes = run.desk->files().codes();
    EXPECT_EQ(archives::file_name(6, codes), "ARTICO25.DAT");
    EXPECT_EQ(archives::file_name(12, codes), "INTFAT25.001");
    EXPECT_TRUE(fs::exists("ARTICO25.DAT"));
}

// The folder is taken away after the fixture has made it, so start-up meets the question before
// the selection. S and Enter answer it; the directory must then exist and the selection must
// appear in the same run.
TEST(DocdeskStartUp, MissingTerminalFolderIsOfferedAndCreated) {
    DocdeskFolder folder("docdesk-folder");
    fs::remove_all(folder.root() / "C");
    DeskRun run({}, keys({Event::char_event('S'), key(Key::Enter)}));
    EXPECT_TRUE(fs::is_directory(folder.root() / "C" / "QIRA"));
    EXPECT_NE(run.row(8).find("Ultimo Doc"), std::string::npos);  // start-up went on
    EXPECT_TRUE(testsupport::ever_shown(*run.backend, "Vuoi crearla [S/N]"));
}

// Two passes, with the three flags all on and then all off. The first must give the steps in
// exactly this order, the second none, and the hand-over happens once in both.
TEST(DocdeskStartUp, ExitRunsTheChecksTheSettingsAskForInOrder) {
    for (bool all : {true, false}) {
        DocdeskFolder folder("docdesk-exit");
        company_with_documents(folder, 0);
        archives::Param p = raw_settings();
        std::string flag = all ? "S" : "N";
        // One assignment gives the same answer to the three settings behind the three steps. The
        // oil packing setting stays at N in both passes, so it cannot add to what the list shows.
        p.par_check_articles = p.par_check_balances = p.par_mod_pomace = flag;
        p.par_mod_oil_packing = "N";
        folder.write_settings(p);
        folder.close();
        DeskRun run({}, keys({key(Key::Esc)}));
        std::vector<std::string> expected;
        if (all) expected = {"ARTICON", "CONSAL", "LCIST"};
        EXPECT_EQ(run.desk->exit_steps, expected);
        EXPECT_EQ(run.desk->handed_over, 1);
    }
}

// The article starts with 99 unloaded and an opening stock of 10. Its only document line takes 3
// pieces, so the rebuilt figure is 3: the old 99 is replaced, not added to, which would give 102.
// The opening stock must come through unchanged.
TEST(DocdeskStartUp, ExitRecomputesArticleStockThroughTheStockModule) {
    DocdeskFolder folder("docdesk-articon");
    company_with_documents(folder, 0);
    archives::Param p = raw_settings();
    p.par_check_articles = "S";
    folder.write_settings(p);
    archives::Artico article;
    article.art_description = "Olio extravergine";
    article.art_stock_initial = num(10);
    article.art_stock_unloaded = num(99);  // stale: rebuilt from the documents
    folder.put(6, 1, article, archives::W_6);
    // The article count says that there is one article, matching the single record put in slot 6.
    archives::Indart count;
    count.article_count = num(1);
    folder.put(5, 1, count, archives::W_5);
    folder.write_document(1, "FT", 1, "150325", 1, {{3, 10, "22", 0, 0, "olio", "1"}});
    folder.write_counters(counters(1));
    folder.close();

    testsupport::ScriptedConsole screen({key(Key::Esc)}, 52, 132);
    // Only the hand-over is silenced. DeskRun cannot serve here, because its hooks would record
    // the step's name instead of doing the work.
    class Desk : public DocDesk {
    public:
        using DocDesk::DocDesk;

    protected:
        void r9010() override {}
    } desk(*screen.console, {});
    desk.run();  // the module's own ARTICON, not a stand-in
    archives::Archive a;
    // File names depend on the company and year codes, so the reading archive takes over the
    // folder's codes before it opens slot 6. Without them it could open another file.
    a.codes() = folder.archive().codes();
    a.O(6);
    a.get(6, 1);
    archives::Artico after;
    archives::L_6(a.buffer(6), after);
    EXPECT_FLOAT_EQ(after.art_stock_unloaded.value, 3);
    EXPECT_FLOAT_EQ(after.art_stock_initial.value, 10);
}

// The document number comes from the command line, so the stored document is shown with no keys at
// all. The first checks read the computed totals, the later ones the same figures as printed on
// the screen.
TEST(DocdeskDisplay, StoredDocumentTotalsMatchTheHandTable) {
    DocdeskFolder folder("docdesk-totals");
    company_with_documents(folder, 3);
    DeskRun run({"2"}, keys({}));
    const DocumentTotals& t = run.desk->state().totals;
    // The amounts are floats, so they are compared within a small tolerance and not for equality.
    EXPECT_NEAR(t.taxable, 184.30f, 1e-4);
    // VAT per rate rounded: 27.35 + 5.00 + 0.70.
    EXPECT_NEAR(t.vat, 33.05f, 1e-4);
    // 22% of 124.30 is 27.346, which becomes 27.35 before the rates are added up.
    EXPECT_NEAR(t.bucket(22)->taxable, 124.30f, 1e-4);
    EXPECT_NEAR(t.bucket(10)->vat, 5.00f, 1e-4);
    // Taxable and VAT make 184.30 + 33.05 = 217.35, while the amount to pay is 217.30. The 0.05
    // between them is the figure expected at row 47, column 74.
    EXPECT_NEAR(t.to_pay, 217.30f, 1e-3);
    EXPECT_EQ(run.at(47, 121, 10), "    184.30");
    EXPECT_EQ(run.at(48, 121, 10), "     33.05");
    EXPECT_EQ(run.at(50, 121, 10), "    217.30");
    EXPECT_EQ(run.at(47, 74, 7), "   0.05");
    // The labels stay over the bar that the header entry shows after them.
    EXPECT_EQ(run.at(48, 117, 3), "Imp");
    EXPECT_EQ(run.at(49, 117, 3), "Iva");
    EXPECT_EQ(run.at(50, 117, 3), "Tot");
    // The document itself: number, type, date, party and its first line.
    EXPECT_EQ(run.at(2, 123, 5), "    2");
    EXPECT_EQ(run.at(2, 8, 2), "FT");
    // The fixture numbers a document 100 above its record, so record 2 shows as 102. This tells
    // the document's own number from its place in the archive.
    EXPECT_EQ(run.at(2, 19, 5), "  102");
    EXPECT_EQ(run.at(4, 8, 8), "15/03/25");
    EXPECT_EQ(run.at(3, 32, 11), "Rossi Mario");
    EXPECT_EQ(run.at(14, 50, 15), "Rimessa diretta");
    // The document's lines begin at row 22, one row each, so the amount of the third is read at
    // row 24.
    EXPECT_EQ(run.at(22, 1, 9), "     3.00");
    EXPECT_EQ(run.at(22, 17, 6), "riga 1");
    EXPECT_EQ(run.at(22, 106, 10), "     24.30");
    EXPECT_EQ(run.at(24, 106, 10), "     50.00");
}

TEST(DocdeskSelection, TypedNumberPagingEscAndNewDocument) {
    DocdeskFolder folder("docdesk-select");
    company_with_documents(folder, 3);
    // 2 Enter shows document 2; page down moves to 3; ESC back to the
    // selection; Enter on an empty prompt takes a new document (4).
    DeskRun run({}, typed("2") + keys({key(Key::PgDn), key(Key::Esc)}) + typed(""));
    DocDeskState& s = run.desk->state();
    // With three documents stored, an empty answer takes the next free place, 3 + 1.
    EXPECT_EQ(s.current_doc, 4);
    EXPECT_TRUE(s.new_document);
    EXPECT_EQ(run.beeps(), 0u);

    // The same keys without the Esc, so that the run stops on document 3 and its number can be
    // read on the screen.
    DeskRun paged({}, typed("2") + keys({key(Key::PgDn)}));
    EXPECT_EQ(paged.desk->state().current_doc, 3);
    EXPECT_EQ(paged.at(2, 19, 5), "  103");

    // Page down right after start shows document 1; page up there stays.
    DeskRun first({}, keys({key(Key::PgDn), key(Key::PgUp)}));
    // Page up at the first record neither goes to 0 nor turns into a new document.
    EXPECT_EQ(first.desk->state().current_doc, 1);
    EXPECT_FALSE(first.desk->state().new_document);
}

// Three documents make 1 to 3 valid, and 4 opens a new one, so 5 is the first number refused. A
// refusal costs one beep and leaves no document open.
TEST(DocdeskSelection, BadNumbersBeepAndStartOver) {
    DocdeskFolder folder("docdesk-bad");
    company_with_documents(folder, 3);
    struct Case {
        std::vector<Event> events;
        const char* what;
    } cases[] = {
        {typed("5"), "beyond the last document + 1"},
        {typed("2.5"), "not a whole number"},
    };
    for (Case& c : cases) {
        DeskRun run({}, c.events);
        EXPECT_EQ(run.beeps(), 1u) << c.what;
        // The check asks for less than 1 and not exactly 0: what matters is that no document was
        // taken.
        EXPECT_LT(run.desk->state().current_doc, 1) << c.what;
    }
    // Letters never reach the number: the field refuses them.
    DeskRun letters({}, typed("ab"));
    // One beep for each refused letter. The field is still empty when Enter comes, so this counts
    // as asking for a new document and not as a bad number.
    EXPECT_EQ(letters.beeps(), 2u);
    EXPECT_EQ(letters.desk->state().current_doc, 4);  // Enter on the empty field: a new document
    // "-" at the prompt is the previous-field key, so a negative number can
    // only come from the command line, which is held to the same range.
    for (const char* arg : {"9", "-2"}) {
        // Both arguments lie outside 1 to 4, one above and one below. Like a number typed at the
        // prompt, they cost one beep.
        DeskRun beyond({arg}, keys({}));
        EXPECT_EQ(beyond.beeps(), 1u) << arg;
        EXPECT_EQ(beyond.desk->state().current_doc, 0) << arg;
    }
}

// Sixty documents put record 57 well inside the archive, so it must be reached directly. An
// argument that is not a number is passed over without a beep, and the run stays at the selection.
TEST(DocdeskSelection, CommandLineNumberOpensTheDocumentAtOnce) {
    DocdeskFolder folder("docdesk-arg");
    company_with_documents(folder, 60);
    DeskRun run({"57"}, keys({}));
    EXPECT_EQ(run.desk->state().current_doc, 57);
    EXPECT_EQ(run.at(2, 19, 5), "  157");
    EXPECT_EQ(run.beeps(), 0u);
    DeskRun text({"abc"}, keys({}));
    EXPECT_EQ(text.desk->state().current_doc, 0);
    EXPECT_EQ(text.beeps(), 0u);
}

TEST(DocdeskSelection, LastDocumentPanelAndLastDates) {
    DocdeskFolder folder("docdesk-panel");
    company_with_documents(folder, 0);
    // Ten delivery notes of the same date are written first. The four calls after the loop write
    // over records 5, 9, 7 and 10, leaving the others as delivery notes.
    for (long n = 1; n <= 10; ++n) folder.write_document(n, "DD", n, "010325", 1, {});
    folder.write_document(5, "FT", 5, "100325", 1, {});
    folder.write_document(9, "FT", 9, "050325", 1, {});
    folder.write_document(7, "NC", 1, "070325", 1, {});
    folder.write_document(10, "SC", 4, "110325", 0, {});  // cancelled: no party
    folder.write_counters(counters(10));
    folder.close();
    DeskRun run({}, keys({}));
    DocDeskState& s = run.desk->state();
    EXPECT_FALSE(s.last_dates_read);  // not at start: only when a date is checked
    // Called directly, because no key in this script leads to a date check.
    run.desk->scan_last_dates();
    // The invoices are record 5 of 10/03 and record 9 of 05/03; record 9 wins although its date is
    // earlier.
    EXPECT_EQ(s.last_invoice_date, "050325");  // the highest record, not the latest date
    EXPECT_EQ(s.last_credit_date, "070325");
    EXPECT_EQ(s.last_ddt_date, "010325");
    EXPECT_EQ(run.at(9, 120, 9), "SC      4");
    EXPECT_EQ(run.at(10, 120, 8), "11/03/25");
    EXPECT_EQ(run.at(12, 120, 10), "ANNULLATO ");
    EXPECT_EQ(run.at(6, 120, 11), " [15/03/25]");
}

TEST(DocdeskSelection, LastDatesFoundFarBackInALongArchive) {
    // 1,100 documents, the last dates far from the end: an invoice and a
    // delivery note on either side of the 1,024 types read together from the
    // end, a credit note in the very first record; then the same without
    // any credit note.
    for (bool credit_note : {true, false}) {
        DocdeskFolder folder("docdesk-far-dates");
        company_with_documents(folder, 0);
        // Records 77 to 1100 are exactly 1,024, so the delivery note at 77 is the last one inside
        // the first block read from the end and the invoice at 76 is the first one outside it. The
        // SC filler supplies none of the three dates, so a search cannot stop early on it.
        for (long n = 1; n <= 1100; ++n) folder.write_document(n, "SC", n, "010325", 1, {});
        folder.write_document(76, "FT", 76, "020325", 1, {});
        folder.write_document(77, "DD", 77, "030325", 1, {});
        if (credit_note) folder.write_document(1, "NC", 1, "040325", 1, {});
        folder.write_counters(counters(1100));
        folder.close();
        DeskRun run({}, keys({}));
        DocDeskState& s = run.desk->state();
        run.desk->scan_last_dates();
        EXPECT_EQ(s.last_invoice_date, "020325");
        EXPECT_EQ(s.last_ddt_date, "030325");
        // Without a credit note the search runs to the first record, finds nothing and must leave
        // the date empty.
        EXPECT_EQ(s.last_credit_date, credit_note ? "040325" : "");
    }
}

TEST(DocdeskSelection, WorkDateChangeKeepsTheYearAndTheFile) {
    DocdeskFolder folder("docdesk-date");
    company_with_documents(folder, 1);
    // F3 is pressed once. The first date falls in another year and is refused with a beep, the
    // prompt stays open, and the second date, in the same year, is taken.
    DeskRun run({}, keys({key(Key::F3)}) + typed("010126") + typed("200325"));
    EXPECT_EQ(run.beeps(), 1u);
    EXPECT_EQ(run.at(6, 120, 11), " [20/03/25]");
    archives::Archive a;
    a.O(61);
    a.get(61, 1);
    // The new date holds for this session only: the record on disk keeps 15/03/25.
    EXPECT_EQ(a.buffer(61).text(0, 6), "150325");
}

TEST(DocdeskSelection, WorkDateChangeLeavesTheScreenAsItWas) {
    // The prompt and its field go over the frame of the box beside them:
    // taken or left, the screen is what it was, the new date in its panel.
    DocdeskFolder folder("docdesk-date-screen");
    company_with_documents(folder, 1);
    DeskRun before({}, keys({}));
    DeskRun changed({}, keys({key(Key::F3)}) + typed("200325"));
    DeskRun left({}, keys({key(Key::F3), key(Key::Esc)}));
    // The comparison stops at row 47, above the row that carries the selection's key prompts. Row
    // 6 is left out for the changed run, because its panel shows the new date.
    for (int r = 1; r <= 47; ++r) {
        EXPECT_EQ(left.at(r, 1, 132), before.at(r, 1, 132)) << "row " << r;
        if (r != 6) {
            EXPECT_EQ(changed.at(r, 1, 132), before.at(r, 1, 132)) << "row " << r;
        }
    }
    // Columns 1 to 121 end at the opening bracket of the panel, just before the first digit of the
    // date, so the part of row 6 that must not change is still compared.
    EXPECT_EQ(changed.at(6, 1, 121), before.at(6, 1, 121));
    EXPECT_EQ(changed.at(6, 120, 11), " [20/03/25]");
}

TEST(DocdeskSelection, F1EditsTheLastDocumentNumberInPlace) {
    DocdeskFolder folder("docdesk-count");
    company_with_documents(folder, 3);
    // The field opens with the present 3 in it. Backspace removes that digit and 2 takes its
    // place; without the Backspace the old digit would still be there.
    DeskRun run({}, keys({key(Key::F1), key(Key::Backspace)}) + typed("2"));
    EXPECT_EQ(run.desk->state().doc_count, 2);
    archives::Archive a;
    // The company and year codes are needed before slot 11 is opened, since its file name is built
    // from them.
    a.codes() = folder.archive().codes();
    a.O(11);
    a.get(11, 1);
    archives::Indfat after;
    archives::L_11(a.buffer(11), after);
    EXPECT_EQ(archives::trim(after.doc_count), "2");
    EXPECT_EQ(archives::trim(after.last_invoice_no), "41");  // the other counters stay
    EXPECT_EQ(run.at(4, 123, 5), "    2");
}

TEST(DocdeskSelection, F9SearchOpensTheChosenDocument) {
    DocdeskFolder folder("docdesk-search");
    company_with_documents(folder, 3);
    // A search tool that chooses the row keyed 2.
    fs::path bin = folder.work() / "bin";
    fs::create_directories(bin);
    // The small script stands in for the search tool. It writes the chosen key, ended by CR and
    // LF, to a file named SELEZ plus its third argument, so the program must pass that argument
    // and cope with both end characters.
    std::ofstream(bin / "RERAZ") << "#!/bin/sh\nprintf '2\\r\\n' > SELEZ$3\n";
    // The program starts the tool as a command, so the file needs the right to be executed.
    fs::permissions(bin / "RERAZ", fs::perms::owner_all);
    testsupport::EnvVar bin_dir("QIRA_BIN_DIR", bin.c_str());
    DeskRun run({}, keys({key(Key::F9)}));
    EXPECT_EQ(run.desk->state().current_doc, 2);
    EXPECT_EQ(run.at(2, 19, 5), "  102");
    EXPECT_TRUE(fs::exists("FATTURE7.CSV"));  // the terminal's own list

    // Nothing chosen: back to the selection.
    std::ofstream(bin / "RERAZ") << "#!/bin/sh\n: > SELEZ\n";
    DeskRun none({}, keys({key(Key::F9)}));
    EXPECT_LT(none.desk->state().current_doc, 1);
    // The key prompts of the selection are back on the screen, so an empty choice neither opens a
    // document nor ends the program.
    EXPECT_NE(none.row(48).find("Modif Data"), std::string::npos);
}

}  // namespace
}  // namespace qira::documents
