#include <fcntl.h>
#include <spawn.h>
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

// The started program's clean slate, as prepare_for_exec gives it in a
// forked child: default handling of interrupt, quit and broken pipe, nothing
// blocked, no inherited file above the standard three; and for a quiet run
// /dev/null as input and output, the scratch file (or /dev/null) as errors.
struct Spawn {
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    bool ready = false;

    // 0, or the error that kept the slate from being set.
    int prepare(bool quiet, int errors_fd) {
        if (int e = posix_spawn_file_actions_init(&actions)) return e;
        if (int e = posix_spawnattr_init(&attributes)) {
            posix_spawn_file_actions_destroy(&actions);
            return e;
        }
        ready = true;
        sigset_t defaults, none;
        sigemptyset(&defaults);
        for (int sig : {SIGINT, SIGQUIT, SIGPIPE}) sigaddset(&defaults, sig);
        sigemptyset(&none);
        int e = posix_spawnattr_setsigdefault(&attributes, &defaults);
        if (!e) e = posix_spawnattr_setsigmask(&attributes, &none);
        if (!e) e = posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
        if (!e && quiet) {
            e = posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
            if (!e) e = posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
            if (!e)
                e = errors_fd >= 0
                        ? posix_spawn_file_actions_adddup2(&actions, errors_fd, STDERR_FILENO)
                        : posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        }
        // Data files and pipes of the running program are not the next one's.
        if (!e) e = posix_spawn_file_actions_addclosefrom_np(&actions, 3);
        return e;
    }
    Spawn() = default;
    Spawn(const Spawn&) = delete;
    Spawn& operator=(const Spawn&) = delete;
    ~Spawn() {
        if (!ready) return;
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
    }
};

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

    Fd errors(options.quiet ? scratch_file() : -1);
    Spawn spawn;
    if (const int e = spawn.prepare(options.quiet, errors.get())) {
        result.message = detail::start_failure_message(program, e);
        return result;
    }

    if (options.hooks.leave) options.hooks.leave();
    std::fflush(nullptr);
    {
        IgnoreInterrupts ignore;
        // Spawned, not forked: a fork of a program holding large lists
        // would make every page of it copy-on-write, and the program would
        // pay a fault for each page it writes after the child is gone.
        pid_t pid = -1;
        const int spawn_error = ::posix_spawn(&pid, path->c_str(), &spawn.actions, &spawn.attributes,
                                              argv.get(), environ);
        if (spawn_error != 0) {
            result.message = detail::start_failure_message(program, spawn_error);
        } else {
            const int status = detail::wait_for(pid);
            result.started = true;
            if (WIFEXITED(status)) result.exit_status = WEXITSTATUS(status);
            if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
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
