// Terminals working at once: each in a child process of its own, on the
// same files, as two desks of a firm would.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <vector>

namespace qira::testsupport {

// Runs work(1) ... work(n) at the same time, each in a child process that
// ends when its work does. True when every child ended by itself with
// status 0 (a child that throws, crashes or exits otherwise makes it false).
inline bool run_at_once(int n, const std::function<void(int)>& work) {
    std::vector<pid_t> children;
    bool clean = true;
    for (int terminal = 1; terminal <= n; ++terminal) {
        const pid_t pid = ::fork();
        if (pid < 0) {
            clean = false;
            break;
        }
        if (pid == 0) {
            // A throw must end the child here: unwound further, it would run
            // the rest of the parent's test in the child.
            try {
                work(terminal);
            } catch (...) {
                ::_exit(1);
            }
            ::_exit(0);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        const bool ended = ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        clean = clean && ended;
    }
    return clean;
}

}  // namespace qira::testsupport
