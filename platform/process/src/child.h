// What every started program gets just before exec: the argument vector
// and a clean slate of signals and inherited files.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

namespace qira::process::detail {

// argv for execv: the program's name as asked for, then the arguments.
class ArgVector {
public:
    ArgVector(std::string_view program, const std::vector<std::string>& args);
    char* const* get() { return pointers_.data(); }

private:
    std::vector<std::string> strings_;
    std::vector<char*> pointers_;
};

// Default handling of the signals a caller may ignore or catch while it
// waits (interrupt, quit, broken pipe), nothing blocked, and every file
// above the standard three closed at exec.
void prepare_for_exec();

// Puts /dev/null on the given standard descriptors.
void null_standard(bool input, bool output, bool error);

// Reports errno through the descriptor (the parent reads it) and ends the
// child without running the parent's exit handlers.
[[noreturn]] void report_exec_failure(int fd);

// Reads an errno reported by report_exec_failure; 0 when the descriptor
// closed without one (the exec succeeded).
int read_exec_failure(int fd);

// Waits for a child to end; its wait status.
int wait_for(pid_t pid);

std::string start_failure_message(std::string_view program, int error_number);

}  // namespace qira::process::detail
