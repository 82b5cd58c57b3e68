// The terminal back end driven over a pseudo-terminal: the test writes what
// a terminal would send on the master side and reads what the back end
// draws there.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <poll.h>
#include <pty.h>
#include <stdexcept>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/console/console.h"
#include "platform/console/terminal_backend.h"

namespace qira::console {
namespace {

// Both ends of one pseudo-terminal. A test hands slave() to the back end and plays the terminal on
// the master. The slave is held here too, so modes and last output can still be read after the
// back end, or the child process using it, is gone.
class Pty {
public:
    Pty() {
        winsize ws{};
        ws.ws_row = 24;
        ws.ws_col = 80;
        // The ASSERT macros return from the function, which a constructor does not allow;
        // ADD_FAILURE only records the failure.
        if (::openpty(&master_, &slave_, nullptr, nullptr, &ws) != 0) ADD_FAILURE() << "openpty";
    }
    ~Pty() {
        ::close(master_);
        ::close(slave_);
    }
    int slave() const { return slave_; }
    int master() const { return master_; }

    void send(const std::string& bytes) {
        ASSERT_EQ(::write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
    // Everything the back end wrote, once it has been quiet for a moment.
    std::string drain(int quiet_ms = 30) {
        std::string out;
        char buf[8192];
        pollfd p{master_, POLLIN, 0};
        // The timeout starts anew before each read, so quiet_ms is the gap that ends the output,
        // not a limit on the whole. A hang-up also makes poll return above 0; the read then gives
        // 0 or less and ends the loop.
        while (::poll(&p, 1, quiet_ms) > 0) {
            const ssize_t n = ::read(master_, buf, sizeof buf);
            if (n <= 0) break;
            out.append(buf, static_cast<size_t>(n));
        }
        return out;
    }

private:
    int master_ = -1;
    int slave_ = -1;
};

// Gathers events until one wait of 80 ms brings none. The wait must outlast the time the back end
// holds an unfinished sequence: a lone ESC becomes a key only when nothing follows it, and a
// shorter wait would leave it to the next case.
std::vector<Event> events_after(TerminalBackend& t, Pty& pty, const std::string& input) {
    pty.send(input);
    std::vector<Event> out;
    while (std::optional<Event> e = t.next_event(80)) out.push_back(*e);
    return out;
}

Event mods(Event e, std::uint8_t m) {
    e.mods = m;
    return e;
}

void set_window(Pty& pty, int rows, int cols) {
    winsize ws{};
    ws.ws_row = static_cast<unsigned short>(rows);
    ws.ws_col = static_cast<unsigned short>(cols);
    // The size is set before the signal, so that whoever asks for it on SIGWINCH reads the new
    // one.
    ASSERT_EQ(::ioctl(pty.master(), TIOCSWINSZ, &ws), 0);
    std::raise(SIGWINCH);
}

TEST(TerminalInput, ByteSequencesBecomeEvents) {
    using E = Event;
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<Event> events;
    };
    // Mouse reports give the button, the column, then the row, while E::click takes the row first:
    // "0;20;10" is click(10, 20).
    const Event click_10_20 = E::click(10, 20);
    // The modifier parameter is 1 plus 1 for Shift, 2 for Alt and 4 for Ctrl: 4 is Alt+Shift, 5 is
    // Ctrl. In a mouse report the button field adds 16 for Ctrl, 32 for motion and 64 for the
    // wheel; a final m is the release, which makes the click. Characters are expected as code page
    // 437 numbers: à is 133, and the euro sign, which has none, gives no event.
    const std::vector<Case> cases = {
        {"F1 as SS3", "\x1bOP", {E::key_event(Key::F1)}},
        {"F1 as VT", "\x1b[11~", {E::key_event(Key::F1)}},
        {"F1 on the Linux console", "\x1b[[A", {E::key_event(Key::F1)}},
        {"F4 as SS3", "\x1bOS", {E::key_event(Key::F4)}},
        {"F5", "\x1b[15~", {E::key_event(Key::F5)}},
        {"F6", "\x1b[17~", {E::key_event(Key::F6)}},
        {"F10", "\x1b[21~", {E::key_event(Key::F10)}},
        {"F12", "\x1b[24~", {E::key_event(Key::F12)}},
        {"Shift+F2", "\x1b[1;2Q", {E::key_event(Key::F2, ModShift)}},
        {"Ctrl+F1 in the old SS3 form", "\x1bO5P", {E::key_event(Key::F1, ModCtrl)}},
        {"Ctrl+F5", "\x1b[15;5~", {E::key_event(Key::F5, ModCtrl)}},
        {"arrows", "\x1b[A\x1bOB\x1b[C\x1b[D",
         {E::key_event(Key::Up), E::key_event(Key::Down), E::key_event(Key::Right),
          E::key_event(Key::Left)}},
        {"Ctrl+Right", "\x1b[1;5C", {E::key_event(Key::Right, ModCtrl)}},
        {"Alt+Shift+Up", "\x1b[1;4A", {E::key_event(Key::Up, ModAlt | ModShift)}},
        {"Home and End", "\x1b[H\x1b[F\x1b[1~\x1b[4~\x1bOH",
         {E::key_event(Key::Home), E::key_event(Key::End), E::key_event(Key::Home),
          E::key_event(Key::End), E::key_event(Key::Home)}},
        {"page keys", "\x1b[5~\x1b[6;3~", {E::key_event(Key::PgUp), E::key_event(Key::PgDn, ModAlt)}},
        {"Ins, Ctrl+Del", "\x1b[2~\x1b[3;5~", {E::key_event(Key::Ins), E::key_event(Key::Del, ModCtrl)}},
        {"Tab, Shift+Tab", "\t\x1b[Z", {E::key_event(Key::Tab), E::key_event(Key::BackTab)}},
        {"Enter", "\r", {E::key_event(Key::Enter)}},
        {"Backspace both ways", "\x7f\x08", {E::key_event(Key::Backspace), E::key_event(Key::Backspace)}},
        {"ESC alone", "\x1b", {E::key_event(Key::Esc)}},
        {"ESC twice", "\x1b\x1b", {E::key_event(Key::Esc), E::key_event(Key::Esc)}},
        {"ESC then a key sequence", "\x1b\x1b[15~", {E::key_event(Key::Esc), E::key_event(Key::F5)}},
        {"Alt+x", "\x1bx", {E::char_event('x', ModAlt)}},
        {"Alt+Backspace", "\x1b\x7f", {E::key_event(Key::Backspace, ModAlt)}},
        {"Alt+[ alone", "\x1b[", {E::char_event('[', ModAlt)}},
        {"Ctrl+letters", "\x01\x03\x1a", {E::char_event('a', ModCtrl), E::char_event('c', ModCtrl),
                                           E::char_event('z', ModCtrl)}},
        {"text", "Ab1 ", {E::char_event('A'), E::char_event('b'), E::char_event('1'), E::char_event(' ')}},
        {"mouse release", "\x1b[<0;20;10m", {click_10_20}},
        {"right button release", "\x1b[<2;5;3m", {E::click(3, 5, 3)}},
        {"Ctrl+click", "\x1b[<16;2;4m", {mods(E::click(4, 2), ModCtrl)}},
        {"press, motion are not events", "\x1b[<0;20;10M\x1b[<32;21;10M\x1b[<0;21;10m", {E::click(10, 21)}},
        {"wheel", "\x1b[<64;7;8M\x1b[<65;7;8M", {E::wheel_event(+1, 8, 7), E::wheel_event(-1, 8, 7)}},
        {"unknown sequences", "\x1b[99~\x1b[?1;2c\x1b[>0;1;2c\x1b[1$y\x1bOz", {}},
        {"unknown then a key", "\x1b[99~q", {E::char_event('q')}},
        {"truncated sequence", "\x1b[1;5", {}},
        {"truncated mouse report", "\x1b[<0;20", {}},
        {"mouse report without row", "\x1b[<0;20m", {}},
        {"sequence broken by a control byte", "\x1b[1\x03", {E::char_event('c', ModCtrl)}},
        {"overlong sequence", "\x1b[" + std::string(60, '1') + "~z", {E::char_event('z')}},
        {"accented letters", "àèéìòù°",
         {E::char_event(133), E::char_event(138), E::char_event(130), E::char_event(141),
          E::char_event(149), E::char_event(151), E::char_event(248)}},
        {"Alt+à", "\x1b\xC3\xA0", {E::char_event(133, ModAlt)}},
        {"not in the code page", "a€b", {E::char_event('a'), E::char_event('b')}},
        {"broken UTF-8", "\xff\xC3(", {E::char_event('(')}},
        {"cut UTF-8", "\xC3", {}},
    };

    // One back end serves all cases, so input left half read by one would spoil the next.
    Pty pty;
    TerminalBackend t(pty.slave(), pty.slave());
    pty.drain();
    for (const Case& c : cases) {
        EXPECT_EQ(events_after(t, pty, c.bytes), c.events) << c.name;
    }
}

// The two writes together are ESC [15~, F5. The first wait must be shorter than the time after
// which the back end gives up a partial sequence; the 200 ms of the second are only an upper
// limit.
TEST(TerminalInput, SequenceSplitAcrossWritesIsOneKey) {
    Pty pty;
    TerminalBackend t(pty.slave(), pty.slave());
    pty.send("\x1b[1");
    EXPECT_EQ(t.next_event(10), std::nullopt);  // waits for the rest
    pty.send("5~");
    EXPECT_EQ(t.next_event(200), Event::key_event(Key::F5));
}

TEST(TerminalInput, WindowSizeChangeGivesResize) {
    Pty pty;
    TerminalBackend t(pty.slave(), pty.slave());
    set_window(pty, 30, 100);  // raises SIGWINCH: the pty is not our controlling terminal
    const std::optional<Event> e = t.next_event(500);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->type, Event::Type::Resize);
    EXPECT_EQ(t.rows(), 30);
    EXPECT_EQ(t.cols(), 100);
    // The window is 30x100 by now: 40 rows do not fit, while 25x80 does and is granted.
    EXPECT_FALSE(t.request_size(40, 100));  // a pty does not grow on request
    EXPECT_TRUE(t.request_size(25, 80));
}

// The program's size and the window's are separate: set_size fixes the first at 24x80, and
// set_window moves only the second, first below and then above it.
TEST(TerminalConsole, ShrunkWindowIsSaidOnTheBottomRowUntilItGrows) {
    Pty pty;
    Console con(std::make_unique<TerminalBackend>(pty.slave(), pty.slave()));
    ASSERT_TRUE(con.set_size(24, 80));
    con.screen().write(1, 1, "Menu", 7);
    // Row 22 and column 70 both lie outside 20x60, so this text can come back only from what the
    // console keeps.
    con.screen().write(22, 70, "Totale", 7);  // beyond the smaller window
    con.flush();
    pty.drain();

    set_window(pty, 20, 60);
    EXPECT_EQ(con.read_event().type, Event::Type::Resize);
    EXPECT_EQ(con.rows(), 24);  // the program's screen keeps its size
    EXPECT_EQ(con.cols(), 80);
    con.flush();
    const std::string small = pty.drain();
    EXPECT_NE(small.find("\x1b[2J"), std::string::npos);  // all drawn again
    EXPECT_NE(small.find("Menu"), std::string::npos);
    // Columns come before rows here, the reverse of set_window: 60x20 is set_window(pty, 20, 60).
    EXPECT_NE(small.find("Finestra troppo piccola: richiesti 80x24, disponibili 60x20"),
              std::string::npos);

    set_window(pty, 30, 100);
    EXPECT_EQ(con.read_event().type, Event::Type::Resize);
    EXPECT_EQ(con.rows(), 24);  // the size the program asked for
    EXPECT_EQ(con.cols(), 80);
    con.flush();
    // Grown back, the window is drawn again whole: what lay beyond the
    // smaller one is shown without the program drawing it again.
    const std::string grown = pty.drain();
    EXPECT_EQ(grown.find("Finestra"), std::string::npos);
    EXPECT_NE(grown.find("\x1b[2J"), std::string::npos);
    EXPECT_NE(grown.find("Totale"), std::string::npos);
}

TEST(TerminalInput, TerminalGoneGivesClose) {
    auto pty = std::make_unique<Pty>();
    // Resetting the Pty closes its slave descriptor along with the master, so the back end works
    // on a duplicate that stays open until its destructor has run.
    int slave = ::dup(pty->slave());
    {
        TerminalBackend t(slave, slave);
        pty.reset();  // closes the master: reads on the slave fail
        // A vanished terminal is a lasting state: the second call must give Close again, not an
        // empty result.
        for (int i = 0; i < 2; ++i) {
            const std::optional<Event> e = t.next_event(500);
            ASSERT_TRUE(e);
            EXPECT_EQ(e->type, Event::Type::Close);
        }
    }
    ::close(slave);
}

// Console numbers have blue in bit 0 and red in bit 2, SGR numbers the other way round, so 1
// becomes 4 and 4 becomes 1. Bit 3 selects the bright ranges from 90 and 100: foreground 14 is 8 +
// 6, 6 turns into 3, giving 93; background 12 is 8 + 4, giving 101.
TEST(TerminalOutput, ColoursFollowTheConsoleOrder) {
    struct Case { Attr attr; const char* sgr; };
    const Case cases[] = {
        {make_attr(7, 0), "37;40"},    // light grey on black
        {make_attr(1, 4), "34;41"},    // blue on red
        {make_attr(3, 6), "36;43"},    // cyan on brown
        {make_attr(14, 1), "93;44"},   // yellow on blue
        {make_attr(15, 12), "97;101"}, // white on light red
        {make_attr(8, 9), "90;104"},   // dark grey on light blue
    };
    for (const Case& c : cases) EXPECT_EQ(sgr_colours(c.attr), c.sgr) << int(c.attr);
}

TEST(TerminalOutput, OneChangedCellIsAllThatIsWritten) {
    Pty pty;
    TerminalBackend t(pty.slave(), pty.slave());
    ScreenBuffer screen(24, 80);
    screen.write(1, 1, "Intestazione \xDA\xC4\xBF", make_attr(15, 1));
    CursorState hidden;
    // With the cursor hidden, the exact update expected below needs no bytes to place it.
    hidden.visible = false;
    t.present(screen, hidden, "Titolo");
    const std::string first = pty.drain();
    EXPECT_NE(first.find("Intestazione ┌─┐"), std::string::npos);
    EXPECT_NE(first.find("\x1b]0;Titolo\x07"), std::string::npos);

    t.present(screen, hidden, "Titolo");
    EXPECT_EQ(pty.drain(), "");  // nothing changed, nothing written

    screen.set(5, 10, Cell{'X', make_attr(14, 1)});
    screen.set(1, 1, Cell{'I', make_attr(15, 1)});  // written again unchanged
    t.present(screen, hidden, "Titolo");
    const std::string update = pty.drain();
    // The move takes 7 bytes, the colours 8 and the character 1: 16, the limit checked next. Cell
    // (1, 1) is absent because its content is the same as before.
    EXPECT_EQ(update, "\x1b[5;10H\x1b[93;44mX");
    EXPECT_LE(update.size(), 16u);
}

// ESC and BEL must appear as their code page 437 glyphs, ← and •. Sent raw, the BEL would end the
// title early and the ESC could start a sequence of its own.
TEST(TerminalOutput, TitleCannotCarryEscapes) {
    Pty pty;
    TerminalBackend t(pty.slave(), pty.slave());
    ScreenBuffer screen(24, 80);
    t.present(screen, CursorState{}, "A\x1b]0;B\x07");
    const std::string out = pty.drain();
    EXPECT_NE(out.find("\x1b]0;A←]0;B•\x07"), std::string::npos);
}

TEST(TerminalMode, RestoredOnSuspendAndDestruction) {
    Pty pty;
    termios before{};
    ASSERT_EQ(::tcgetattr(pty.slave(), &before), 0);
    // Asks the line itself at each call, through the Pty's own descriptor, which outlives the back
    // end.
    auto lflag = [&] {
        termios now{};
        ::tcgetattr(pty.slave(), &now);
        return now.c_lflag & (ICANON | ECHO | ISIG);
    };
    {
        TerminalBackend t(pty.slave(), pty.slave());
        EXPECT_EQ(lflag(), 0u);
        EXPECT_NE(pty.drain().find("\x1b[?1049h\x1b[?1000h\x1b[?1006h"), std::string::npos);

        t.suspend();
        EXPECT_EQ(lflag(), before.c_lflag & (ICANON | ECHO | ISIG));
        EXPECT_NE(pty.drain().find("\x1b[?1000l"), std::string::npos);

        t.resume();
        EXPECT_EQ(lflag(), 0u);
        // Drops what resume() wrote, so that the clear found below comes from present().
        pty.drain();
        ScreenBuffer screen(24, 80);
        // With the buffer marked as presented, the full redraw has to come from the back end
        // having given the terminal away, not from changed cells.
        screen.mark_presented();
        t.present(screen, CursorState{}, "");
        // After another program used the terminal everything is drawn anew.
        EXPECT_NE(pty.drain().find("\x1b[2J"), std::string::npos);
    }
    // After a suspend and resume the destructor must still bring back the modes found at the
    // start, not those the back end set.
    EXPECT_EQ(lflag(), before.c_lflag & (ICANON | ECHO | ISIG));
    const std::string last = pty.drain();
    EXPECT_NE(last.find("\x1b[?1049l"), std::string::npos);
    EXPECT_NE(last.find("\x1b[?25h"), std::string::npos);
}

// A program that holds the terminal and ends abnormally leaves it cooked.
TEST(TerminalMode, RestoredWhenTheProgramDies) {
    struct Case {
        const char* name;
        void (*die)(TerminalBackend&);
        int signal;  // the child ends by this signal; 0: exits with 3
    };
    // None of these ways out destroys the back end. The first SIGTERM must arrive as a Close event
    // and leave the child running; the second must end it. The exit codes tell failures apart: 9
    // when no Close came, 8 when the second SIGTERM was survived, 7 when the function returned.
    const Case cases[] = {
        {"uncaught exception", [](TerminalBackend&) { throw std::runtime_error("boom"); }, SIGABRT},
        {"SIGSEGV", [](TerminalBackend&) { std::raise(SIGSEGV); }, SIGSEGV},
        {"SIGFPE", [](TerminalBackend&) { std::raise(SIGFPE); }, SIGFPE},
        {"exit() without destructors", [](TerminalBackend&) { std::exit(3); }, 0},
        {"SIGTERM: Close first, then the end",
         [](TerminalBackend& t) {
             std::raise(SIGTERM);
             const std::optional<Event> e = t.next_event(1000);
             if (!e || e->type != Event::Type::Close) ::_exit(9);
             std::raise(SIGTERM);
             ::_exit(8);
         },
         SIGTERM},
    };
    for (const Case& c : cases) {
        Pty pty;
        // The child dies in the test's place, while the parent's descriptors keep the pty and its
        // output alive.
        const pid_t pid = ::fork();
        if (pid == 0) {
            rlimit no_core{0, 0};
            ::setrlimit(RLIMIT_CORE, &no_core);
            auto* t = new TerminalBackend(pty.slave(), pty.slave());  // never destroyed
            // As out of main: nothing catches, std::terminate runs.
            [&]() noexcept { c.die(*t); }();
            ::_exit(7);
        }
        int status = 0;
        // The child has to be over before the drain, or a pause in its output could be taken for
        // the end.
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        const std::string out = pty.drain();
        if (c.signal) {
            // Restoring the terminal must not swallow the signal: the parent still has to see a
            // death by that signal, not an exit code.
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << c.name << " " << status;
        } else {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3) << c.name << " " << status;
        }
        termios now{};
        // Modes belong to the terminal, not to a descriptor, so the parent sees what the child
        // left.
        ASSERT_EQ(::tcgetattr(pty.slave(), &now), 0);
        EXPECT_EQ(now.c_lflag & (ICANON | ECHO), static_cast<tcflag_t>(ICANON | ECHO)) << c.name;
        EXPECT_NE(out.find("\x1b[?1049l"), std::string::npos) << c.name;
    }
}

}  // namespace
}  // namespace qira::console
