/*
 * Runs the error window over a scripted console and checks what it draws, what it returns and what
 * it leaves on disk. A test queues its keys in the fixture, shows a report through ERRORTRA, then
 * reads the frames the backend recorded while the window waited, since the window is closed by the
 * time the call returns. A missing folder adds a question whose yes creates it; another error just
 * waits for a key. The last test covers the step before, where a caught exception becomes the
 * ErrorReport that the window takes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "archives/datafile.h"
#include "framework/error_window.h"
#include "platform/console/scripted_backend.h"
#include "testsupport/scripted_console.h"
#include "testsupport/work_folder.h"

namespace qira::framework {
namespace {

namespace fs = std::filesystem;
using console::Event;
using console::Key;
using testsupport::WorkFolder;

std::string frame_row(const console::CellBlock& cells, int row) { return testsupport::row_bytes(cells, row); }

// The events are fixed at construction, before the window opens, so a test must queue the keys for
// the whole exchange, including one for a second message if it expects it. The two trace entries
// supply the line number and routine name that the window prints.
struct WindowFixture : testsupport::ScriptedConsole {
    std::unique_ptr<ScreenState> screen;
    FieldEditor field;
    RoutineTrace trace;

    explicit WindowFixture(std::vector<Event> events) : ScriptedConsole(std::move(events)) {
        screen = std::make_unique<ScreenState>(*console);
        // Fills a row that the window will cover, so that a test can tell whether closing it put
        // the old contents back.
        console->screen().write(12, 1, std::string(80, '#'), 7);
        trace.enter(20000);
        trace.enter("RICCLIENTE");
    }
    ErrorChoice show(const ErrorReport& report) {
        return ERRORTRA(*screen, field, default_colour_scheme(), trace, report);
    }
    // The window as it stood when it first waited for an answer.
    std::string shown_row(int row) const { return frame_row(backend->frames().at(0).cells, row); }
};

ErrorReport missing(const fs::path& folder) {
    return ErrorReport{kPathNotFound, "Cartella mancante", folder};
}

TEST(ErrorWindow, MissingFolderCreatedOnYes) {
    WorkFolder work;
    WindowFixture f({Event::char_event('s'), Event::key_event(Key::Enter)});
    EXPECT_EQ(f.show(missing("ARCHIVI/2026")), ErrorChoice::folder_created);
    EXPECT_TRUE(fs::is_directory("ARCHIVI/2026"));
    EXPECT_EQ(f.backend->beeps().size(), 1u);
    EXPECT_NE(f.shown_row(10).find("ERROR Message"), std::string::npos);
    EXPECT_EQ(f.shown_row(11).substr(21, 10), "Errore: 76");
    // The routine entered as RICCLIENTE is printed cut to eight characters, RICCLIEN.
    EXPECT_EQ(f.shown_row(12).substr(21, 23), "Linea : 20000 RICCLIEN ");
    EXPECT_EQ(f.shown_row(14).substr(21, 17), "Cartella mancante");
    // Index 21 is column 22, the first column of text inside the frame, and 38 characters reach
    // its last one. This sentence has 36, so it fits on one line with two blanks after it.
    EXPECT_EQ(f.shown_row(17).substr(21, 38), "La Cartella ARCHIVI/2026 non esiste.  ");
    EXPECT_EQ(f.shown_row(19).substr(21, 32), "            Vuoi crearla [S/N]: ");
    // The recorded cells count from 0 while the screen rows and columns count from 1, hence the
    // subtractions.
    EXPECT_EQ(f.backend->frames().at(0).cells.at(11 - 1, 22 - 1).attr, console::make_attr(1, 12));
    EXPECT_EQ(f.backend->frames().at(0).cells.at(10 - 1, 30 - 1).attr & 0xF0, 12 * 16);  // the fifth colour
    // Closed again: the screen under it is back.
    EXPECT_EQ(f.console->screen().row_bytes(12), std::string(80, '#'));
}

TEST(ErrorWindow, AnythingButYesLeaves) {
    WorkFolder work;
    // Three ways not to say yes: an explicit no, a yes typed but abandoned with Esc before Enter
    // confirms it, and Enter on an empty answer.
    for (std::vector<Event> answer : {std::vector<Event>{Event::char_event('N'), Event::key_event(Key::Enter)},
                                      std::vector<Event>{Event::char_event('S'), Event::key_event(Key::Esc)},
                                      std::vector<Event>{Event::key_event(Key::Enter)}}) {
        WindowFixture f(answer);
        EXPECT_EQ(f.show(missing("ARCHIVI")), ErrorChoice::leave);
        EXPECT_FALSE(fs::exists("ARCHIVI"));
    }
}

TEST(ErrorWindow, FolderThatCannotBeCreatedIsNotReportedAsCreated) {
    WorkFolder work;
    // A plain file named ARCHIVI makes creating ARCHIVI/SUB fail even though the answer is yes.
    WorkFolder::write("ARCHIVI", "a file in the folder's place");
    // S and the first Enter answer the question; the last Enter closes the message that gives the
    // reason for the failure.
    WindowFixture f({Event::char_event('S'), Event::key_event(Key::Enter), Event::key_event(Key::Enter)});
    EXPECT_EQ(f.show(missing("ARCHIVI/SUB")), ErrorChoice::leave);
    EXPECT_EQ(f.backend->pending(), 0u);  // it waited for the key after the reason
}

TEST(ErrorWindow, OtherErrorWaitsForAKeyAndLeaves) {
    // The second character must stay in the queue, which shows that the window took a single key
    // and did not wait for Enter.
    WindowFixture f({Event::char_event('x'), Event::char_event('y')});
    EXPECT_EQ(f.show(ErrorReport{53, "File non trovato", {}}), ErrorChoice::leave);
    EXPECT_EQ(f.backend->pending(), 1u);
    EXPECT_EQ(f.shown_row(11).substr(21, 10), "Errore: 53");
    EXPECT_EQ(f.shown_row(17).substr(21, 10), std::string(10, ' '));
}

TEST(ErrorWindow, LongTextsStayInsideTheFrame) {
    WorkFolder work;
    // The path has 37 characters and the text area 38, so it fits on a line of its own but not
    // beside the words around it.
    const std::string folder = "/home/utente/qira/C/QIRA/ARCHIVI/2026";
    WindowFixture f({Event::char_event('N'), Event::key_event(Key::Enter)});
    f.show(ErrorReport{kPathNotFound, "La cartella " + folder + " non esiste (QTERM.DAT)", folder});
    // Every line of both texts: the window grows to hold them.
    EXPECT_EQ(f.shown_row(13).substr(21, 38), "La cartella                           ");
    EXPECT_EQ(f.shown_row(14).substr(21, 38), "/home/utente/qira/C/QIRA/ARCHIVI/2026 ");
    EXPECT_EQ(f.shown_row(15).substr(21, 38), "non esiste (QTERM.DAT)                ");
    EXPECT_EQ(f.shown_row(16).substr(21, 3), "\xC4\xC4\xC4");
    EXPECT_EQ(f.shown_row(18).substr(21, 38), "La Cartella                           ");
    EXPECT_EQ(f.shown_row(19).substr(21, 38), "/home/utente/qira/C/QIRA/ARCHIVI/2026 ");
    EXPECT_EQ(f.shown_row(20).substr(21, 38), "non esiste.                           ");
    EXPECT_EQ(f.shown_row(21).substr(21, 32), "            Vuoi crearla [S/N]: ");
    // Index 60 is the right side of the frame. Checking it on the rows from 11 to 21 shows that no
    // wrapped line ran over it and that the frame grew down to the prompt.
    for (int row = 11; row <= 21; ++row) EXPECT_EQ(f.shown_row(row)[60], '\xB3') << "row " << row;
    EXPECT_EQ(f.shown_row(22)[60], '\xD9');
}

TEST(ErrorWindow, ReportsOfTheErrors) {
    WorkFolder work;
    try {
        archives::DataFile file("NUOVA/CLIENT26.DAT", 500);
        FAIL() << "opened in a missing folder";
    } catch (const archives::DataFileError& e) {
        ErrorReport r = error_report(e);
        EXPECT_EQ(r.error_number, kPathNotFound);
        EXPECT_EQ(r.missing_folder, fs::path("NUOVA"));
    }
    try {
        // create_directory makes a single level, so the missing parent makes it throw. The report
        // must name that parent, MANCA, and not the folder that was asked for.
        fs::create_directory("MANCA/SUB");
        FAIL() << "created under a missing folder";
    } catch (const fs::filesystem_error& e) {
        ErrorReport r = error_report(e);
        EXPECT_EQ(r.error_number, kPathNotFound);
        EXPECT_EQ(r.missing_folder, fs::path("MANCA"));
    }
    try {
        // Removing a file that does not exist is no error, so this makes sure that the copy below
        // has no source.
        fs::remove("NONCE");
        fs::copy_file("NONCE", "COPIA");
        FAIL() << "copied a missing file";
    } catch (const fs::filesystem_error& e) {
        EXPECT_EQ(error_report(e).error_number, 53);  // the file is missing, not a folder
    }
    // An exception that is neither a data file nor a filesystem error is reported as 51 with its
    // own message and an empty folder, so the window has no folder to offer.
    ErrorReport other = error_report(std::runtime_error("Valore non valido"));
    EXPECT_EQ(other.error_number, 51);
    EXPECT_EQ(other.text, "Valore non valido");
    EXPECT_TRUE(other.missing_folder.empty());
}

}  // namespace
}  // namespace qira::framework
