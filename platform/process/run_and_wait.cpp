#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "platform/process/process.h"
#include "platform/process/src/child.h"

namespace qira::process {

namespace {

// Ignores Ctrl-C and Ctrl-\ in the waiting program, as the terminal sends
// them to the whole foreground group, and puts the old handling back.
class IgnoreInterrupts {
public:
    IgnoreInterrupts() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sigaction(SIGINT, &ignore, &old_int_);
        sigaction(SIGQUIT, &ignore, &old_quit_);
    }
    ~IgnoreInterrupts() {
        sigaction(SIGINT, &old_int_, nullptr);
        sigaction(SIGQUIT, &old_quit_, nullptr);
    }
    IgnoreInterrupts(const IgnoreInterrupts&) = delete;
    IgnoreInterrupts& operator=(const IgnoreInterrupts&) = delete;

private:
    struct sigaction old_int_ {};
    struct sigaction old_quit_ {};
};

class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() { reset(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    void reset() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
};

// What a quiet program wrote on its error output, from the start of the
// scratch file it wrote into; bounded so that a chatty program cannot
// fill the memory.
std::string read_back(int fd) {
    std::string text;
    if (::lseek(fd, 0, SEEK_SET) < 0) return text;
    char buf[4096];
    while (text.size() < 64 * 1024) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        text.append(buf, static_cast<size_t>(n));
    }
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

// A scratch file rather than a pipe: the program is waited for without
// reading alongside, and a helper it leaves running cannot hold us up.
int scratch_file() {
    const char* tmp = std::getenv("TMPDIR");
    return ::open(tmp && *tmp ? tmp : "/tmp", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
}

}  // namespace

RunResult run_and_wait(std::string_view program, const std::vector<std::string>& args,
                       const RunOptions& options) {
    RunResult result;
    const std::optional<std::filesystem::path> path = find_program(program);
    if (!path) {
        result.message = not_found_message(program);
        return result;
    }
    detail::ArgVector argv(program, args);

    int pipe_fds[2];
    if (::pipe2(pipe_fds, O_CLOEXEC) != 0) {
        result.message = detail::start_failure_message(program, errno);
        return result;
    }
    Fd report_read(pipe_fds[0]);
    Fd report_write(pipe_fds[1]);
    Fd errors(options.quiet ? scratch_file() : -1);

    if (options.hooks.leave) options.hooks.leave();
    std::fflush(nullptr);
    {
        IgnoreInterrupts ignore;
        const pid_t pid = ::fork();
        if (pid == 0) {
            detail::prepare_for_exec();
            if (options.quiet) {
                detail::null_standard(true, true, errors.get() < 0);
                if (errors.get() >= 0) ::dup2(errors.get(), STDERR_FILENO);
            }
            ::execv(path->c_str(), argv.get());
            detail::report_exec_failure(report_write.get());
        }
        const int fork_error = errno;
        report_write.reset();
        if (pid < 0) {
            result.message = detail::start_failure_message(program, fork_error);
        } else {
            const int exec_error = detail::read_exec_failure(report_read.get());
            const int status = detail::wait_for(pid);
            if (exec_error != 0) {
                result.message = detail::start_failure_message(program, exec_error);
            } else {
                result.started = true;
                if (WIFEXITED(status)) result.exit_status = WEXITSTATUS(status);
                if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
            }
        }
    }
    if (options.hooks.restore) options.hooks.restore();

    if (result.started) {
        if (errors.get() >= 0) result.error_output = read_back(errors.get());
        const std::string name(program);
        if (result.signal != 0)
            result.message = "Il programma " + name + " e' stato interrotto (segnale " +
                             std::to_string(result.signal) + ")";
        else if (result.exit_status != 0)
            result.message = "Il programma " + name + " e' terminato con il codice " +
                             std::to_string(result.exit_status);
    }
    return result;
}

}  // namespace qira::process
