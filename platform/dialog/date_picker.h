// A date picker: one date shown as DD/MM/YYYY, changed by a day with Up
// and Down or the wheel, by a month with PgUp and PgDn (the day kept where
// the month has it, else its last day).
#pragma once

#include <chrono>
#include <functional>

#include "platform/dialog/dialog.h"

namespace qira::dialog {

class DatePicker : public Control {
public:
    DatePicker(Rect rect, std::chrono::year_month_day date) : Control(rect), date_(date) {}

    std::chrono::year_month_day date() const { return date_; }
    void set_date(std::chrono::year_month_day date) { date_ = date; }
    std::function<void(std::chrono::year_month_day)> on_change;

    bool focusable() const override { return true; }
    void draw(Canvas& canvas, bool focused) const override;
    bool key(const console::Event& event) override;
    void wheel(int delta) override;

private:
    void add_days(int days);
    void add_months(int months);
    void changed();
    std::chrono::year_month_day date_;
};

}  // namespace qira::dialog
