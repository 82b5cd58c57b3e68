// What every benchmark against a peer shares: ours and the peer timed in
// the same iteration (so that a loaded machine slows both alike), the
// counters scripts/bench reads (ours_ms, peer_ms, ratio = ours / peer),
// and the peers themselves: a plain read() of files, a program run with its
// output going to a file, a program started in a pseudo-terminal.
#pragma once

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace qira::bench {

inline double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

template <typename F>
double timed(F&& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return seconds_since(start);
}

// As side_by_side, for work that times itself: each side returns the
// seconds of what is measured, or a negative number when it did not run
// as it should (ours: the benchmark is stopped with that error).
inline void side_by_side_self_timed(benchmark::State& state, const std::function<double()>& ours,
                                    const std::function<double()>& peer, const char* ours_failed) {
    double o = 0, p = 0;
    for (auto _ : state) {
        const double ours_s = ours();
        const double peer_s = peer();
        if (ours_s < 0 || peer_s < 0) {
            state.SkipWithError(ours_s < 0 ? ours_failed : "il termine di paragone non e' partito");
            break;
        }
        o += ours_s;
        p += peer_s;
        state.SetIterationTime(ours_s);
    }
    const double n = static_cast<double>(state.iterations());
    if (n > 0 && p > 0) {
        state.counters["ours_ms"] = o / n * 1000;
        state.counters["peer_ms"] = p / n * 1000;
        state.counters["ratio"] = o / p;
    }
}

// Runs `ours` and `peer` once each per iteration (`prepare`, untimed,
// before both: it may make the work stale again). The benchmark's time is
// ours (manual time); the counters carry both sides and the ratio.
// `peer` returns false when it could not run.
inline void side_by_side(benchmark::State& state, const std::function<void()>& ours,
                         const std::function<bool()>& peer, const std::function<void()>& prepare = {}) {
    side_by_side_self_timed(
        state,
        [&] {
            if (prepare) prepare();
            return timed(ours);
        },
        [&] {
            bool ran = true;
            const double seconds = timed([&] { ran = peer(); });
            return ran ? seconds : -1.0;
        },
        "");
}

// The peer of every scan: each file opened and read to its end with read()
// in blocks of 1 MB. Returns the bytes read.
inline size_t plain_read(const std::vector<std::filesystem::path>& files) {
    static std::vector<char> block(1 << 20);
    size_t total = 0;
    for (const auto& f : files) {
        const int fd = ::open(f.c_str(), O_RDONLY);
        if (fd < 0) continue;
        ssize_t n;
        while ((n = ::read(fd, block.data(), block.size())) > 0) total += static_cast<size_t>(n);
        ::close(fd);
    }
    return total;
}

// A program started with its standard output going to `output` (a regular
// file: GNU grep reads to the end there, where on /dev/null it stops at the
// first match), waited for. Whether it ran and ended with 0 or 1.
inline bool run_to_file(const std::vector<std::string>& argv, const std::filesystem::path& output) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    const int started = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) return false;
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) <= 1;
}

// A program started in a new pseudo-terminal of 50 x 130 in `folder` (in a
// session of its own, the terminal its controlling one), its output read
// until it holds `marker` (empty: until the program ends), then the program
// is ended. The seconds from the start to the moment the marker was read
// (or the end was seen), or -1 when it was not: ending the program and
// reaping it come after, untimed, as a user waits for the first frame and
// not for a program's end. The program is spawned, not forked from this
// process, so that neither side pays for copying a large benchmark's
// memory map, as a shell's start of a program does not.
inline double run_in_pty(const std::vector<std::string>& argv, const std::filesystem::path& folder,
                         const std::string& marker, std::chrono::milliseconds limit = std::chrono::seconds(20)) {
    std::vector<std::string> environment{"TERM=xterm-256color"};
    for (char** e = environ; *e; ++e)
        if (std::string_view(*e).rfind("TERM=", 0) != 0) environment.emplace_back(*e);
    std::vector<char*> env;
    for (std::string& e : environment) env.push_back(e.data());
    env.push_back(nullptr);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    const auto start = std::chrono::steady_clock::now();
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0) return -1;
    struct winsize size {};
    size.ws_row = 50;
    size.ws_col = 130;
    char slave[128];
    if (::grantpt(master) != 0 || ::unlockpt(master) != 0 || ::ptsname_r(master, slave, sizeof slave) != 0 ||
        ::ioctl(master, TIOCSWINSZ, &size) != 0) {
        ::close(master);
        return -1;
    }
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    // Opened by the new session's leader, the terminal becomes its
    // controlling terminal.
    posix_spawn_file_actions_addopen(&actions, 0, slave, O_RDWR, 0);
    posix_spawn_file_actions_adddup2(&actions, 0, 1);
    posix_spawn_file_actions_adddup2(&actions, 0, 2);
    pid_t pid = 0;
    const int spawned = ::posix_spawn(&pid, args[0], &actions, &attributes, args.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (spawned != 0) {
        ::close(master);
        return -1;
    }
    std::string seen;
    double found = -1;
    char buffer[65536];
    const auto give_up = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < give_up) {
        struct pollfd p {master, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0) continue;
        const ssize_t n = ::read(master, buffer, sizeof buffer);
        if (n <= 0) {  // the program ended
            if (marker.empty()) found = seconds_since(start);
            break;
        }
        if (!marker.empty()) {
            seen.append(buffer, static_cast<size_t>(n));
            if (seen.find(marker) != std::string::npos) {
                found = seconds_since(start);
                break;
            }
        }
    }
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ::close(master);
    return found;
}

// The resident memory of this process in bytes (from /proc/self/statm).
inline size_t resident_bytes() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<size_t>(resident) * static_cast<size_t>(::sysconf(_SC_PAGESIZE));
}

}  // namespace qira::bench
