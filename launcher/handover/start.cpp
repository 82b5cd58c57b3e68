/*
 * Finds a program, runs the caller's preparation, puts the passed values into the environment and
 * then either replaces this process or runs the program and waits. start() keeps that order, so a
 * failed lookup returns before anything has been prepared. The old environment comes back when
 * start() returns, which a successful replace never does. In the started program take_passed_on()
 * reads the same three variables, so the text written on one side must stay readable on the other.
 */
#include "launcher/handover/start.h"

#include <stdlib.h>

#include <cstdlib>
#include <string_view>

#include "archives/numtext.h"
#include "platform/console/terminal_lending.h"

namespace qira::handover {

namespace {

constexpr const char* kHandedOver = "QIRA_HANDOVER";
constexpr const char* kArchiveKind = "QIRA_ARCHIVE_KIND";
constexpr const char* kConsoleRequest = "QIRA_CONSOLE_REQUEST";

// Sets the passed values in this program's environment for the start and
// puts back what was there before when the start returns.
class PassedEnvironment {
public:
    // The kind travels as its enum number and the request as two numbers with one blank between,
    // {4, 10} as "4 10".
    explicit PassedEnvironment(const PassedOn& passed) {
        set(kHandedOver, passed.handed_over ? std::optional<std::string>("X") : std::nullopt);
        set(kArchiveKind, passed.archive_kind
                              ? std::optional<std::string>(std::to_string(static_cast<int>(*passed.archive_kind)))
                              : std::nullopt);
        set(kConsoleRequest, passed.console_request ? std::optional<std::string>(
                                                          std::to_string(passed.console_request->first) + " " +
                                                          std::to_string(passed.console_request->second))
                                                    : std::nullopt);
    }
    ~PassedEnvironment() {
        for (const auto& [name, value] : saved_) {
            if (value) ::setenv(name, value->c_str(), 1);
            else ::unsetenv(name);
        }
    }
    PassedEnvironment(const PassedEnvironment&) = delete;
    PassedEnvironment& operator=(const PassedEnvironment&) = delete;

private:
    // A value not passed is removed, so that one left from an earlier
    // start cannot pass for this one's.
    void set(const char* name, const std::optional<std::string>& value) {
        const char* old = std::getenv(name);
        // Copied into a string, because the pointer from getenv may not outlive the setenv or
        // unsetenv that follows.
        saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        if (value) ::setenv(name, value->c_str(), 1);
        else ::unsetenv(name);
    }
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

// The variable's value, removed from the environment.
std::optional<std::string> take(const char* name) {
    const char* value = std::getenv(name);
    if (!value) return std::nullopt;
    std::string text = value;
    ::unsetenv(name);
    return text;
}

std::optional<int> whole_number(std::string_view text) {
    // At most two digits, so 0 to 99; "-2" fails on its minus sign.
    if (text.empty() || text.size() > 2) return std::nullopt;
    for (char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    return static_cast<int>(archives::whole(text));
}

}  // namespace

std::string start(const StartRequest& request) {
    const std::optional<std::filesystem::path> path = request.suite_only
                                                          ? process::find_suite_program(request.program)
                                                          : process::find_program(request.program);
    if (!path) return process::not_found_message(request.program);
    if (request.before_start) request.before_start();

    // Set before either form starts the program; if hand_over returns after a failure, the
    // destructor still restores the old values.
    PassedEnvironment environment(request.passed);
    if (request.form == StartForm::replace) return process::hand_over(path->string(), request.args, request.hooks);

    process::RunOptions options;
    options.quiet = request.quiet;
    // A quiet run keeps the default hooks, so the caller's terminal hooks are not used.
    if (!request.quiet) options.hooks = request.hooks;
    const process::RunResult result = process::run_and_wait(path->string(), request.args, options);
    if (result.ok()) return {};
    std::string message = result.message;
    if (!result.error_output.empty()) message += "\n" + result.error_output;
    return message;
}

process::TerminalHooks terminal_hooks(console::Console& console) { return console::lend_terminal(console); }

PassedOn take_passed_on() {
    PassedOn passed;
    if (const auto mark = take(kHandedOver)) passed.handed_over = *mark == "X";
    if (const auto kind = take(kArchiveKind)) {
        // Accepts 0, 2, 3 and 4; 1 and a number such as 22 leave the kind unset, so the cast only
        // sees these four values.
        if (const auto n = whole_number(*kind); n && (*n == 0 || (*n >= 2 && *n <= 4)))
            passed.archive_kind = static_cast<ArchiveKind>(*n);
    }
    if (const auto request = take(kConsoleRequest)) {
        // Split at the first blank: "4 10" gives 4 and 10. Both halves must be numbers, otherwise
        // no request is set.
        const size_t blank = request->find(' ');
        if (blank != std::string::npos) {
            const auto menu = whole_number(std::string_view(*request).substr(0, blank));
            const auto item = whole_number(std::string_view(*request).substr(blank + 1));
            if (menu && item) passed.console_request = std::make_pair(*menu, *item);
        }
    }
    return passed;
}

}  // namespace qira::handover
