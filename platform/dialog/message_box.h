// A modal message window over whatever the screen shows: a caption, the
// text (wrapped to the screen) and its buttons. Enter presses the focused
// button, Tab moves between them, ESC and the close box give
// Cancel (OK where OK is the only button).
#pragma once

#include <string_view>

#include "platform/console/console.h"

namespace qira::dialog {

enum class Buttons { ok, yes_no_cancel };
enum class Answer { ok, yes, no, cancel };

// `beep` sounds the bell as the window opens (a refusal, an error).
Answer message_box(console::Console& console, std::string_view title, std::string_view text,
                   Buttons buttons = Buttons::ok, bool beep = false);

}  // namespace qira::dialog
