/*
 * Covers where a print goes: the spool file that STAFIL names and opens, and the PCL files that
 * STPCL and EJPCL put into a print. Tests work in a scratch folder with relative names, so the
 * files found there decide which number is free. Print output is read back only after job.out is
 * closed, because buffered text may not have reached the file before.
 */
#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "framework/tests/print/print_tools.h"
#include "stock/spool.h"

namespace qira::stock {
namespace {

using namespace print_tests;
using framework::PromptAnswer;

TEST(Spool, NumbersAndNames) {
    struct Case { const char* destination; const char* prefix; std::vector<std::string> existing; const char* opened; };
    std::vector<std::string> all;
    for (int n = 1; n <= 100; ++n) all.push_back((n < 10 ? "00" : n < 100 ? "0" : "") + std::to_string(n) + ".STA");
    // Destination X takes the lowest free number from 001, so the gap at 003 is filled before 005.
    // V and L use 000.STA even when it exists. With 001 to 100 all taken, 100.STA is used again.
    // The prefix is part of both the search and the resulting name.
    const Case cases[] = {
        {"X", "", {}, "001.STA"},
        {"X", "", {"001.STA", "002.STA", "004.STA"}, "003.STA"},
        {"V", "", {"000.STA"}, "000.STA"},
        {"L", "", {}, "000.STA"},
        {"X", "SPOOL/", {"SPOOL/001.STA"}, "SPOOL/002.STA"},
        {"X", "", all, "100.STA"},
    };
    for (const Case& c : cases) {
        ScratchFolder scratch;
        fs::create_directory("SPOOL");
        for (const std::string& name : c.existing) write_file(name, "vecchio");
        framework::PrintJob job;
        Spool spool;
        spool.destination = c.destination;
        spool.prefix = c.prefix;
        ASSERT_TRUE(spool.STAFIL(job).ok) << c.opened;
        EXPECT_EQ(spool.open_flag, 1);
        EXPECT_EQ(spool.file_name, c.opened);
        job.line("Riga");
        job.out.close();
        // The old "vecchio" must be gone: a reused file is emptied, not appended to.
        EXPECT_EQ(read_file(c.opened), "Riga\r\n") << c.opened;
    }
}

TEST(Spool, ExistenceCheck) {
    ScratchFolder scratch;
    write_file("C.STA", "");
    EXPECT_EQ(CONFIL("MANCA.STA"), 1);
    EXPECT_EQ(CONFIL("C.STA"), 0);
    // C.STA is a plain file, so looking below it fails with a different system error than a
    // missing name.
    EXPECT_EQ(CONFIL("C.STA/001.STA"), 0);  // not "not found": counted as existing
}

TEST(Spool, DeferredPrintPrompt) {
    struct Case {
        std::vector<PromptAnswer> answers;
        int beeps;
        const char* opened;  // nullptr: no file
    };
    // A number that is 0 or not numeric beeps and is asked again. An existing file beeps and asks
    // for confirmation: S overwrites, N goes back to the number, anything else beeps once more. So
    // 2, X, N, 7 makes two beeps. Code 10 leaves at either question.
    const Case cases[] = {
        {{{0, "5"}}, 0, "005.STA"},
        {{{0, "0"}, {0, "abc"}, {0, "6"}}, 2, "006.STA"},
        {{{0, "2"}, {0, "X"}, {0, "N"}, {0, "7"}}, 2, "007.STA"},
        {{{0, "2"}, {0, "S"}}, 1, "002.STA"},
        {{{10, ""}}, 0, nullptr},
        {{{0, "2"}, {10, ""}}, 1, nullptr},
    };
    for (const Case& c : cases) {
        ScratchFolder scratch;
        write_file("001.STA", "vecchio");
        write_file("002.STA", "vecchio");
        framework::ScreenBuffer screen(25, 80);
        screen.write(8, 11, "sotto la finestra", console::make_attr(7, 0));
        const std::vector<console::Cell> before = screen.save().cells;
        std::deque<PromptAnswer> answers(c.answers.begin(), c.answers.end());
        int beeps = 0;
        std::vector<std::string> initials;
        framework::PromptHooks hooks;
        // Hands out the scripted answers in order. A case must hold as many as the prompt asks
        // for, since front() on an empty deque is undefined.
        hooks.edit = [&](int, int, int, std::string_view initial) {
            initials.emplace_back(initial);
            PromptAnswer next = answers.front();
            answers.pop_front();
            return next;
        };
        hooks.beep = [&] { ++beeps; };
        framework::PrintJob job;
        Spool spool;
        spool.destination = "D";
        // Leaving the prompt is no error: the outcome is still ok, and the open flag of 0 with an
        // empty name tells that there is no file.
        ASSERT_TRUE(spool.STAFIL(job, &screen, hooks).ok);
        EXPECT_EQ(initials.front(), "003");  // the first free number is proposed
        EXPECT_EQ(beeps, c.beeps);
        EXPECT_TRUE(answers.empty());
        EXPECT_EQ(spool.open_flag, c.opened ? 1 : 0);
        EXPECT_EQ(spool.file_name, c.opened ? c.opened : "");
        if (c.opened) {
            EXPECT_EQ(read_file(c.opened), "");
        }
        EXPECT_EQ(read_file("002.STA"), c.opened && std::string(c.opened) == "002.STA" ? "" : "vecchio");
        EXPECT_TRUE(screen.save().cells == before);  // the window is closed again
    }
}

TEST(PclPassThrough, AppendsToThePrintFileWithoutAPort) {
    ScratchFolder scratch;
    fs::create_directory("PCL");
    write_file("PCL/LOGO.PCL", "\x1B*b3WLGO");
    write_file("PCL/EJECT.pcl", "\f");
    framework::PrintJob job;
    ASSERT_TRUE(job.open_output("LASER1").ok);
    job.write("Prima");
    PclPassThrough pass;
    pass.suffix = "1";
    pass.pcl_folder = "PCL/";

    ASSERT_TRUE(pass.STPCL(job).ok);  // no PCL file named: nothing changes
    pass.pcl_file = "LOGO.PCL";
    ASSERT_TRUE(pass.STPCL(job).ok);
    job.write("Dopo");
    // With the line flag unset the eject first ends the current line, giving CR LF and then the
    // form feed; with the flag at 1 only the form feed is added.
    ASSERT_TRUE(pass.EJPCL(job).ok);
    pass.line_flag = 1;
    ASSERT_TRUE(pass.EJPCL(job).ok);

    pass.pcl_file = "MANCA.PCL";
    const Outcome missing = pass.STPCL(job);
    EXPECT_FALSE(missing.ok);
    EXPECT_NE(missing.message.find("File PCL non trovato"), std::string::npos);
    // The failed call added nothing, and the job can still be written to.
    job.write("Fine");
    job.out.close();
    EXPECT_EQ(read_file("LASER1"), "Prima\x1B*b3WLGODopo\r\n\f\fFine");
}

TEST(PclPassThrough, PortSendsToTheRawQueue) {
    ScratchFolder scratch;
    scratch.stand_in("lp");
    write_file("EJECT.pcl", "\f");
    framework::PrintJob job;
    ASSERT_TRUE(job.open_output("LASER").ok);
    PclPassThrough pass;
    pass.printer_port = 1;
    ASSERT_TRUE(pass.EJPCL(job).ok);
    EXPECT_EQ(read_file("lp.args"), "-d LPT1 -o raw EJECT.pcl\n");

    // Print file number 88 appends even with a port.
    pass.print_file_number = 88;
    pass.line_flag = 1;
    ASSERT_TRUE(pass.EJPCL(job).ok);
    job.out.close();
    // One form feed only: the first eject went to the lp queue and not into the print file.
    EXPECT_EQ(read_file("LASER"), "\f");
}

}  // namespace
}  // namespace qira::stock
