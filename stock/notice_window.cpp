/*
 * Draws the wait window at construction and restores the saved screen at destruction.
 */
#include "stock/notice_window.h"

namespace qira::stock {

WaitWindow::WaitWindow(framework::ScreenState* screen, std::string_view text) : screen_(screen) {
    if (!screen_) return;
    saved_ = framework::FINAPRI(screen_->screen(), framework::plain_window(20, 10, 24, 50, notice_colour), "ATTENDI");
    screen_->screen().write(22, 12, text, notice_colour);
    // Pushes the text out before the caller's work starts.
    screen_->console.flush();
}

WaitWindow::~WaitWindow() {
    if (screen_) framework::FINCHIU(screen_->screen(), std::move(saved_));
}

}  // namespace qira::stock
