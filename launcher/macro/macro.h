// The keyboard and mouse macro engine: a text in the send-keys notation
// ("{TAB 3}", "^(ac)", "{CHR 65}", "+a") turned into the console's own
// input events, which the program then reads as if typed. The events go to
// this program's own queue only: a terminal program sends nothing to other
// windows, so "{APPACTIVATE ...}" does nothing, and the keys no terminal
// sends (Windows key, Caps Lock, Print Screen ...) are not sent.
#pragma once

#include <chrono>
#include <string_view>
#include <vector>

#include "platform/console/console.h"

namespace qira::macro {

// One step of a macro: an event, or a wait ({SLEEP n}, {PAUSE n}).
struct Step {
    console::Event event{};
    std::chrono::milliseconds wait{0};
    bool is_wait = false;
    bool operator==(const Step&) const = default;
};

std::vector<Step> parse(std::string_view text);

// Runs the macro: waits where it says, queues its events on the console.
void send_keys(console::Console& console, std::string_view text);

}  // namespace qira::macro
