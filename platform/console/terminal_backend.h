// The console on an xterm-compatible terminal: raw mode, the alternate
// screen, SGR mouse reports, code page 437 shown as UTF-8. The terminal is
// put back as it was (cooked mode, main screen, mouse off, cursor shown)
// when the back end is destroyed, at exit(), on a crash signal (SIGSEGV,
// SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGINT, SIGQUIT: restored, then the
// signal goes on), and before a second SIGTERM or SIGHUP ends the program.
// The first SIGTERM or SIGHUP comes as a Close event.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include <termios.h>

#include "platform/console/console.h"
#include "platform/console/input_decoder.h"
#include "platform/console/terminal_painter.h"

namespace qira::console {

class TerminalBackend : public Backend {
public:
    // The program's terminal (/dev/tty); throws std::runtime_error when
    // there is none.
    TerminalBackend();
    // Given descriptors, which stay the caller's (a pty in tests); in_fd
    // must be a terminal; out_fd -1 writes to in_fd.
    TerminalBackend(int in_fd, int out_fd);
    ~TerminalBackend() override;
    TerminalBackend(const TerminalBackend&) = delete;
    TerminalBackend& operator=(const TerminalBackend&) = delete;

    int rows() const override { return rows_; }
    int cols() const override { return cols_; }
    // When the terminal is smaller than asked, asks it to grow (xterm's
    // CSI 8 t) and reads the size it then has.
    bool request_size(int rows, int cols) override;
    void present(ScreenBuffer& screen, const CursorState& cursor, const std::string& title) override;
    // Key and mouse events; Resize when the window changed size, Close on
    // SIGTERM/SIGHUP or when the terminal went away.
    std::optional<Event> next_event(int timeout_ms) override;
    void beep() override;
    void suspend() override;
    void resume() override;

private:
    TerminalBackend(int in_fd, int out_fd, bool owns_fd);
    void enter();
    void leave();
    void read_size();
    void write_out(const std::string& bytes);
    // Reads what the signal handlers left; true when one asked to close.
    bool take_signals(bool& resized);

    int in_fd_;
    int out_fd_;
    int own_fd_ = -1;  // /dev/tty when opened here
    termios saved_{};
    bool active_ = false;
    int rows_ = 24;
    int cols_ = 80;
    bool close_pending_ = false;
    bool resize_pending_ = false;
    InputDecoder decoder_;
    std::chrono::steady_clock::time_point sequence_deadline_{};
    TerminalPainter painter_;
};

std::unique_ptr<Backend> make_terminal_backend();

}  // namespace qira::console
