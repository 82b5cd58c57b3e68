// The calendar box of a month: a 20-column block with an optional title
// ("Marzo 2025" centred) and weekday row ("Do Lu Ma Me Gi Ve Sa"), then six
// week rows of day cells starting on Sunday; today's day in its own colour.
#pragma once

#include <cstdint>
#include <string>

#include "platform/console/console.h"

namespace qira::textdeck {

struct Today {
    int day = 0;
    int month = 0;
    int year = 0;
};
// The computer's date.
Today today();

void CALEND(console::ScreenBuffer& screen, int row, int column, int month, int year, bool title, bool weekdays,
            console::Attr colour, console::Attr today_colour, const Today& now = today());
std::string MESENOME(int month);
int MESEGG(int month, int year);
int SETTGG(int month, int day, int year);  // 0 Sunday .. 6 Saturday

}  // namespace qira::textdeck
