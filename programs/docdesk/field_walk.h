// A walk over the fields of a settings screen: each step edits one field at
// its place, checks the answer (a wrong one beeps and is asked again), F1
// goes to the step its table names, F9 runs the step's helper and asks
// again, ESC leaves the walk with nothing taken. The answers go into a draft
// that the caller stores only when the walk reaches its end.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace qira::documents {

struct WalkStep {
    int row = 0, column = 0;
    int width = 0;                  // as the field editor: above 0 digits, below 0 text
    std::string* value = nullptr;   // the field in the draft
    // Puts the typed text in order (upper case, padding) and says whether it
    // is taken; empty: any text is.
    std::function<bool(std::string&)> accept;
    int back = -1;                  // F1: index of the step; -1 takes the value as Enter does
    std::function<void(std::string&)> f9;  // F9: changes the field, which is asked again
    std::function<std::string(const std::string&)> shown;  // the field as the edit starts
    int window = 0;                 // side window open during the step (0 none)
    std::function<void()> before;   // drawn before the edit
    std::function<void(const std::string&)> done;  // the taken value shown in its own form
};

// How the walk talks to the user; the program's own routines.
struct WalkIo {
    std::function<int(int row, int column, int width, std::string initial)> edit;  // exit code
    std::function<std::string()> edited;
    std::function<void()> beep;
    std::function<void(int window)> open_window;  // 0 closes the open one
};

// Runs the steps from `first`; true when the last one was confirmed.
bool walk_fields(const std::vector<WalkStep>& steps, std::size_t first, const WalkIo& io);

// The usual checks: one character of `allowed` (typed in either case).
std::function<bool(std::string&)> one_of(std::string allowed);

}  // namespace qira::documents
