/*
 * Shows one date and steps it from the keys or the wheel. Both inputs end in add_days or
 * add_months, which store the new date before changed() passes it to on_change.
 */
#include "platform/dialog/date_picker.h"

#include <cstdio>

namespace qira::dialog {

using console::Event;
using console::Key;
namespace chr = std::chrono;

void DatePicker::draw(Canvas& canvas, bool focused) const {
    char text[16];
    std::snprintf(text, sizeof text, "%02u/%02u/%04d", static_cast<unsigned>(date_.day()),
                  static_cast<unsigned>(date_.month()), static_cast<int>(date_.year()));
    const console::Attr attr = focused ? console::make_attr(15, 1) : kFieldAttr;
    canvas.fill({0, 0, canvas.rows(), canvas.cols()}, ' ', attr);
    canvas.write(0, 0, text, attr);
    canvas.put(0, canvas.cols() - 1, 31, attr);  // the drop-down arrow
}

void DatePicker::changed() {
    if (on_change) on_change(date_);
}

void DatePicker::add_days(int days) {
    // Counting in days since the epoch carries over month and year ends: 31/12/2023 plus one is
    // 01/01/2024.
    date_ = chr::year_month_day(chr::sys_days(date_) + chr::days(days));
    changed();
}

void DatePicker::add_months(int months) {
    chr::year_month_day moved = date_ + chr::months(months);
    // 31/01/2023 plus a month is 31/02, which is no date, and becomes 28/02. The 31 is not
    // remembered, so the next step gives 28/03.
    if (!moved.ok()) moved = moved.year() / moved.month() / chr::last;
    date_ = moved;
    changed();
}

bool DatePicker::key(const Event& e) {
    if (e.type != Event::Type::Key) return false;
    switch (e.key) {
        case Key::Up: add_days(1); return true;
        case Key::Down: add_days(-1); return true;
        case Key::PgUp: add_months(1); return true;
        case Key::PgDn: add_months(-1); return true;
        default: return false;
    }
}

void DatePicker::wheel(int delta) { add_days(delta > 0 ? 1 : -1); }

}  // namespace qira::dialog
