/*
 * Puts a terminal into raw mode, sends it painted updates and turns its bytes and the process's
 * signals into events. The constructor reads the settings to restore and then enters the mode;
 * suspend() and resume() leave and enter it again. next_event() polls the input and the signal
 * pipe together, feeds bytes to the decoder and sets flags for close and resize, which the next
 * turn of its loop reports.
 */
#include "platform/console/terminal_backend.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <sys/ioctl.h>
#include <unistd.h>

#include "platform/console/terminal_guard.h"

namespace qira::console {

namespace {

// Private title stack, alternate screen, mouse releases in SGR form.
constexpr char kEnterSequence[] = "\x1b[22;0t\x1b[?1049h\x1b[?1000h\x1b[?1006h";

// How long the rest of an escape sequence may take after its first bytes
// before they count as ESC pressed alone (or are dropped).
constexpr auto kSequenceWait = std::chrono::milliseconds(40);
// How long a terminal may take to answer a resize request.
constexpr int kResizeWaitMs = 150;

int open_tty() {
    const int fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) throw std::runtime_error("Nessun terminale disponibile per la console");
    return fd;
}

int remaining_ms(std::chrono::steady_clock::time_point until) {
    // Rounded up, so 0.4 ms left gives 1: rounding down would make poll() return at once, over and
    // over, until the deadline passed.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(
        until - std::chrono::steady_clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

}  // namespace

TerminalBackend::TerminalBackend() : TerminalBackend(open_tty(), -1, true) {}

TerminalBackend::TerminalBackend(int in_fd, int out_fd) : TerminalBackend(in_fd, out_fd, false) {}

TerminalBackend::TerminalBackend(int in_fd, int out_fd, bool owns_fd)
    : in_fd_(in_fd), out_fd_(out_fd < 0 ? in_fd : out_fd), own_fd_(owns_fd ? in_fd : -1) {
    if (::tcgetattr(in_fd_, &saved_) != 0) {
        // The destructor does not run when this constructor throws, so a descriptor opened here is
        // closed by hand.
        if (own_fd_ >= 0) ::close(own_fd_);
        throw std::runtime_error("La console richiede un terminale");
    }
    terminal_guard::install();
    enter();
    read_size();
}

TerminalBackend::~TerminalBackend() {
    leave();
    if (own_fd_ >= 0) ::close(own_fd_);
}

void TerminalBackend::enter() {
    termios raw = saved_;
    // With ICRNL off Enter arrives as CR, distinct from LF; with IXON off Ctrl+S and Ctrl+Q are
    // ordinary input, as Ctrl+C is once ISIG is cleared below.
    raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR |
                                          ICRNL | IXON);
    raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
    raw.c_cflag |= CS8;
    // read() returns as soon as one byte is there; timeouts are left to poll().
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    // Armed before raw mode: a crash from here on leaves a usable terminal.
    terminal_guard::arm(out_fd_, saved_);
    ::tcsetattr(in_fd_, TCSANOW, &raw);
    write_out(kEnterSequence);
    painter_.invalidate();
    active_ = true;
}

void TerminalBackend::leave() {
    // Makes leaving twice harmless: destruction after suspend() must not pop the title stack
    // again.
    if (!active_) return;
    active_ = false;
    terminal_guard::disarm();
    write_out(terminal_guard::kLeaveSequence);
    ::tcsetattr(in_fd_, TCSANOW, &saved_);
}

void TerminalBackend::suspend() { leave(); }

void TerminalBackend::resume() {
    if (active_) return;
    // The program that ran may have changed the settings; start from ours.
    enter();
    read_size();
}

void TerminalBackend::read_size() {
    winsize ws{};
    // A failed call or a zero size keeps the last known size, 24x80 at the start.
    if (::ioctl(out_fd_, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
        rows_ = ws.ws_row;
        cols_ = ws.ws_col;
    }
}

void TerminalBackend::write_out(const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(out_fd_, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && errno == EAGAIN) {
            // The output is full: wait up to a second for room, then try the same bytes again.
            pollfd p{out_fd_, POLLOUT, 0};
            ::poll(&p, 1, 1000);
        } else {
            return;  // the terminal is gone; input will report Close
        }
    }
}

bool TerminalBackend::request_size(int rows, int cols) {
    read_size();
    if (rows_ < rows || cols_ < cols) {
        write_out("\x1b[8;" + std::to_string(rows) + ";" + std::to_string(cols) + "t");
        // A terminal that obeys sends SIGWINCH; one that does not stays silent.
        pollfd p{terminal_guard::install(), POLLIN, 0};
        if (::poll(&p, 1, kResizeWaitMs) > 0) {
            bool resized = false;
            // take_signals() empties the pipe, so a close request found here must be kept for
            // next_event(). The resize is not queued as an event, because the size is read again
            // just below.
            if (take_signals(resized)) close_pending_ = true;
        }
        read_size();
        painter_.invalidate();
    }
    return rows_ >= rows && cols_ >= cols;
}

void TerminalBackend::present(ScreenBuffer& screen, const CursorState& cursor,
                              const std::string& title) {
    write_out(painter_.paint(screen, cursor, title, rows_, cols_));
}

void TerminalBackend::beep() { write_out("\a"); }

bool TerminalBackend::take_signals(bool& resized) {
    bool close = false;
    char buf[64];
    ssize_t n;
    // The pipe is non-blocking, so the loop ends once it is empty; several resizes waiting there
    // merge into one.
    while ((n = ::read(terminal_guard::install(), buf, sizeof buf)) > 0) {
        for (ssize_t i = 0; i < n; ++i) {
            if (buf[i] == terminal_guard::kCloseAsked) close = true;
            if (buf[i] == terminal_guard::kResized) resized = true;
        }
    }
    return close;
}

std::optional<Event> TerminalBackend::next_event(int timeout_ms) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
    const int signal_fd = terminal_guard::install();
    for (;;) {
        // The flag is not cleared, so every later call gives Close too.
        if (close_pending_) {
            Event e;
            e.type = Event::Type::Close;
            return e;
        }
        if (resize_pending_) {
            resize_pending_ = false;
            read_size();
            painter_.invalidate();
            Event e;
            e.type = Event::Type::Resize;
            e.row = rows_;
            e.col = cols_;
            return e;
        }
        if (std::optional<Event> e = decoder_.next()) return e;

        int wait = timeout_ms < 0 ? -1 : remaining_ms(deadline);
        const bool partial = decoder_.waiting();
        if (partial) {
            const int left = remaining_ms(sequence_deadline_);
            // An ESC with nothing after it for 40 ms becomes the Esc key here, and the next turn
            // returns it.
            if (left == 0) {
                decoder_.expire();
                continue;
            }
            // The nearer deadline wins. With a 10 ms timeout and 40 ms left for the sequence, the
            // call waits 10 and returns nothing; the sequence deadline is a member, so the next
            // call goes on with the remaining 30.
            wait = wait < 0 ? left : std::min(wait, left);
        }
        pollfd fds[2] = {{in_fd_, POLLIN, 0}, {signal_fd, POLLIN, 0}};
        const int ready = ::poll(fds, 2, wait);
        if (ready < 0) {
            if (errno == EINTR) continue;
            close_pending_ = true;
            continue;
        }
        if (ready == 0) {
            if (partial && remaining_ms(sequence_deadline_) == 0) continue;  // expires above
            if (timeout_ms >= 0 && remaining_ms(deadline) == 0) return std::nullopt;
            continue;
        }
        if (fds[1].revents & POLLIN) {
            bool resized = false;
            if (take_signals(resized)) close_pending_ = true;
            if (resized) resize_pending_ = true;
        }
        // A hangup also leads to read(), whose end of file or error then sets the close flag.
        if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
            char buf[4096];
            const ssize_t n = ::read(in_fd_, buf, sizeof buf);
            if (n > 0) {
                decoder_.feed(std::string_view(buf, static_cast<size_t>(n)));
                // Each read restarts the 40 ms, so a sequence arriving in pieces is not cut off
                // while bytes keep coming.
                sequence_deadline_ = Clock::now() + kSequenceWait;
            } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
                close_pending_ = true;  // the terminal went away
            }
        }
    }
}

std::unique_ptr<Backend> make_terminal_backend() { return std::make_unique<TerminalBackend>(); }

}  // namespace qira::console
