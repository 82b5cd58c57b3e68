// The small windows of the recomputations: "ATTENDI" while they run and the
// warning that stops a tank check.
#pragma once

#include <string_view>

#include "stock/context.h"

namespace qira::stock {

// The wait window, rows 20 to 24, columns 10 to 50, with `text` at row 22,
// column 12, black on light cyan. Closed when the object goes; nothing is
// drawn without a screen.
class WaitWindow {
public:
    WaitWindow(framework::ScreenState* screen, std::string_view text);
    ~WaitWindow();
    WaitWindow(const WaitWindow&) = delete;
    WaitWindow& operator=(const WaitWindow&) = delete;

private:
    framework::ScreenState* screen_;
    framework::SavedScreen saved_;
};

// The colours of both windows.
inline constexpr console::Attr notice_colour = console::make_attr(0, 11);

}  // namespace qira::stock
