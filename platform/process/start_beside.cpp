/*
 * Starts a detached program through two forks and learns over a close-on-exec pipe whether the
 * exec worked. A failing child writes its errno into the pipe; a successful exec closes the last
 * write end, so the parent reads end of file and takes that as success.
 */
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/process/process.h"
#include "platform/process/src/child.h"

namespace qira::process {

Outcome start_beside(std::string_view program, const std::vector<std::string>& args) {
    Outcome outcome;
    const std::optional<std::filesystem::path> path = find_program(program);
    if (!path) {
        outcome.message = not_found_message(program);
        return outcome;
    }
    detail::ArgVector argv(program, args);

    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) {
        outcome.message = detail::start_failure_message(program, errno);
        return outcome;
    }
    std::fflush(nullptr);
    // Two forks: the middle child ends at once and is reaped here, so the
    // program itself belongs to init and never stays a zombie of ours.
    const pid_t middle = ::fork();
    if (middle == 0) {
        ::close(report[0]);
        ::setsid();
        // The middle child leads the new session, not the program, so the program cannot gain a
        // controlling terminal just by opening one.
        const pid_t pid = ::fork();
        if (pid == 0) {
            detail::prepare_for_exec();
            detail::null_standard(true, true, true);
            ::execv(path->c_str(), argv.get());
            detail::report_exec_failure(report[1]);
        }
        if (pid < 0) detail::report_exec_failure(report[1]);
        _exit(0);
    }
    // Saved before close can change errno; it counts only when the first fork failed.
    const int fork_error = errno;
    ::close(report[1]);
    int e = fork_error;
    if (middle > 0) {
        detail::wait_for(middle);
        e = detail::read_exec_failure(report[0]);
    }
    ::close(report[0]);
    if (e != 0) {
        outcome.message = detail::start_failure_message(program, e);
        return outcome;
    }
    outcome.ok = true;
    return outcome;
}

}  // namespace qira::process
