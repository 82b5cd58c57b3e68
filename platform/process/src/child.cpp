/*
 * Supplies the steps around an exec: the argument vector, the signal and descriptor setup, and the
 * report of a failure. A forked child that cannot exec writes its errno as one int, which the
 * parent picks up with read_exec_failure.
 */
#include "platform/process/src/child.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

namespace qira::process::detail {

ArgVector::ArgVector(std::string_view program, const std::vector<std::string>& args) {
    strings_.reserve(args.size() + 1);
    strings_.emplace_back(program);
    strings_.insert(strings_.end(), args.begin(), args.end());
    // Pointers are taken only once strings_ is complete, as a later reallocation would leave them
    // dangling.
    for (std::string& s : strings_) pointers_.push_back(s.data());
    pointers_.push_back(nullptr);
}

void prepare_for_exec() {
    // An ignored signal stays ignored across exec, so each is reset by name.
    for (int sig : {SIGINT, SIGQUIT, SIGPIPE}) std::signal(sig, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    // Data files and pipes of the running program are not the next one's.
    close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
}

void null_standard(bool input, bool output, bool error) {
    const int fd = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    if (fd < 0) return;
    if (input) dup2(fd, STDIN_FILENO);
    if (output) dup2(fd, STDOUT_FILENO);
    if (error) dup2(fd, STDERR_FILENO);
    ::close(fd);
}

void report_exec_failure(int fd) {
    const int e = errno;
    [[maybe_unused]] ssize_t n = ::write(fd, &e, sizeof e);
    _exit(127);
}

int read_exec_failure(int fd) {
    int e = 0;
    ssize_t n;
    do {
        n = ::read(fd, &e, sizeof e);
    } while (n < 0 && errno == EINTR);
    // End of file gives n = 0 and so the result 0, meaning no failure was reported.
    return n == static_cast<ssize_t>(sizeof e) ? e : 0;
}

int wait_for(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

std::string start_failure_message(std::string_view program, int error_number) {
    return "Impossibile avviare " + std::string(program) + ": " + std::strerror(error_number);
}

}  // namespace qira::process::detail
