#include "platform/console/terminal_guard.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>

namespace qira::console::terminal_guard {

namespace {

// Read by signal handlers: set before armed_ is raised, never freed.
int g_fd = -1;
termios g_saved{};
volatile std::sig_atomic_t g_armed = 0;
volatile std::sig_atomic_t g_close_asked = 0;
int g_pipe[2] = {-1, -1};

// Async-signal-safe: write() and tcsetattr() only.
void restore_now() {
    if (!g_armed) return;
    g_armed = 0;
    ssize_t ignored = ::write(g_fd, kLeaveSequence, sizeof kLeaveSequence - 1);
    (void)ignored;
    ::tcsetattr(g_fd, TCSANOW, &g_saved);
}

void notify(char what) {
    const int saved_errno = errno;
    ssize_t ignored = ::write(g_pipe[1], &what, 1);
    (void)ignored;
    errno = saved_errno;
}

// Installed with SA_RESETHAND | SA_NODEFER: raising again takes the
// default action (core dump or end) with the terminal already put back.
void on_fatal(int sig) {
    restore_now();
    std::raise(sig);
}

// The first request to end is handed to the program as a Close event so it
// can end its own way; a second one ends it at once.
void on_end_request(int sig) {
    if (g_close_asked) {
        restore_now();
        std::signal(sig, SIG_DFL);
        std::raise(sig);
        return;
    }
    g_close_asked = 1;
    notify(kCloseAsked);
}

void on_resize(int) { notify(kResized); }

void handle(int sig, void (*handler)(int), int flags) {
    struct sigaction sa {};
    sa.sa_handler = handler;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = flags;
    ::sigaction(sig, &sa, nullptr);
}

}  // namespace

int install() {
    if (g_pipe[0] >= 0) return g_pipe[0];
    if (::pipe2(g_pipe, O_NONBLOCK | O_CLOEXEC) != 0)
        throw std::runtime_error("Impossibile preparare il terminale");
    for (int sig : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGINT, SIGQUIT})
        handle(sig, on_fatal, SA_RESETHAND | SA_NODEFER);
    handle(SIGTERM, on_end_request, SA_RESTART);
    handle(SIGHUP, on_end_request, SA_RESTART);
    handle(SIGWINCH, on_resize, SA_RESTART);
    std::atexit(restore_now);
    return g_pipe[0];
}

void arm(int fd, const termios& saved) {
    g_armed = 0;
    g_fd = fd;
    g_saved = saved;
    g_armed = 1;
}

void disarm() { g_armed = 0; }

}  // namespace qira::console::terminal_guard
