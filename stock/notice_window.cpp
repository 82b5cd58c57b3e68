#include "stock/notice_window.h"

namespace qira::stock {

framework::SavedScreen open_notice(framework::ScreenState& screen, int top, int left, int bottom, int right,
                                   std::string_view title) {
    framework::WindowDescriptor w;
    w.top = static_cast<std::uint8_t>(top);
    w.left = static_cast<std::uint8_t>(left);
    w.bottom = static_cast<std::uint8_t>(bottom);
    w.right = static_cast<std::uint8_t>(right);
    w.style = 1;
    w.title_position = 2;
    w.text_colour = w.frame_colour = w.title_colour = notice_colour;
    return framework::FINAPRI(screen.screen(), w, title);
}

WaitWindow::WaitWindow(framework::ScreenState* screen, std::string_view text) : screen_(screen) {
    if (!screen_) return;
    saved_ = open_notice(*screen_, 20, 10, 24, 50, "ATTENDI");
    screen_->screen().write(22, 12, text, notice_colour);
    screen_->console.flush();
}

WaitWindow::~WaitWindow() {
    if (screen_) framework::FINCHIU(screen_->screen(), std::move(saved_));
}

}  // namespace qira::stock
