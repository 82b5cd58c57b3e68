/*
 * Replaces the running program with another through execv: the lookup comes first, so a missing
 * program leaves the terminal untouched, and the lines after execv run only when it failed,
 * putting the signals back before the restore hook is called.
 */
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>

#include "platform/process/process.h"
#include "platform/process/src/child.h"

namespace qira::process {

std::string hand_over(std::string_view program, const std::vector<std::string>& args,
                      const TerminalHooks& hooks) {
    const std::optional<std::filesystem::path> path = find_program(program);
    if (!path) return not_found_message(program);
    detail::ArgVector argv(program, args);

    if (hooks.leave) hooks.leave();
    // Exec discards this program's memory, so stdio text still buffered would be lost.
    std::fflush(nullptr);

    // Kept to put back if the exec fails and this program goes on.
    struct sigaction saved[3];
    const int signals[3] = {SIGINT, SIGQUIT, SIGPIPE};
    for (int i = 0; i < 3; ++i) sigaction(signals[i], nullptr, &saved[i]);
    sigset_t saved_mask;
    sigprocmask(SIG_SETMASK, nullptr, &saved_mask);

    detail::prepare_for_exec();
    ::execv(path->c_str(), argv.get());
    // Taken at once, before the restoring calls can overwrite errno.
    const int e = errno;

    for (int i = 0; i < 3; ++i) sigaction(signals[i], &saved[i], nullptr);
    sigprocmask(SIG_SETMASK, &saved_mask, nullptr);
    if (hooks.restore) hooks.restore();
    return detail::start_failure_message(program, e);
}

}  // namespace qira::process
