// The main screen: the title, the painted background, the box the menus
// drop into, the oil-register send dates, the product's name with its
// release in large digits, the work date and the status line.
#include "archives/layouts.h"
#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/boxes.h"
#include "framework/dates.h"
#include "framework/windows.h"
#include "programs/textdeck/calendar.h"
#include "programs/textdeck/textdeck.h"

namespace qira::textdeck {

namespace {

// The large digits, six rows of seven box characters each (· a blank).
constexpr const char* kGlyphs[10][6] = {
    {"┌─────┐", "│·┌─┐·│", "│·│·│·│", "│·│·│·│", "│·└─┘·│", "└─────┘"},
    {"··┌─┐··", "┌─┘·│··", "└─┐·│··", "··│·│··", "┌─┘·└─┐", "└─────┘"},
    {"┌─────┐", "└───┐·│", "┌───┘·│", "│·┌───┘", "│·└───┐", "└─────┘"},
    {"┌─────┐", "└───┐·│", "·┌──┘·│", "·└──┐·│", "┌───┘·│", "└─────┘"},
    {"┌─┐····", "│·│····", "│·└───┐", "└───┐·│", "····│·│", "····└─┘"},
    {"┌─────┐", "│·┌───┘", "│·└───┐", "└───┐·│", "┌───┘·│", "└─────┘"},
    {"┌─────┐", "│·┌───┘", "│·└───┐", "│·┌─┐·│", "│·└─┘·│", "└─────┘"},
    {"┌─────┐", "└───┐·│", "····│·│", "····│·│", "····│·│", "····└─┘"},
    {"┌─────┐", "│·┌─┐·│", "│·└─┘·│", "│·┌─┐·│", "│·└─┘·│", "└─────┘"},
    {"┌─────┐", "│·┌─┐·│", "│·└─┘·│", "└───┐·│", "┌───┘·│", "└─────┘"},
};
// The point after the year, in the same style.
constexpr const char* kPoint[6] = {"   ", "   ", "   ", "   ", "┌┐ ", "└┘ "};

// The dot is two bytes in UTF-8 and is replaced by a single blank, so the replacement uses the
// dot's own size. Once the text is in code page 437 each box character is one byte, and a glyph
// row is seven bytes long.
std::string box_text(std::string_view utf8) {
    std::string text(utf8);
    for (size_t at; (at = text.find("·")) != std::string::npos;) text.replace(at, std::string_view("·").size(), " ");
    return console::utf8_to_cp437(text);
}

// A position past the end of the text, or one that holds no digit, counts as 0, so a short release
// text is drawn with zeros and can't index outside the glyph table.
int digit(std::string_view text, size_t position) {
    return position < text.size() && text[position] >= '0' && text[position] <= '9' ? text[position] - '0' : 0;
}

constexpr const char* kProductName[6] = {
    "┌─────┐ ┌─┐     ┌─┐   ┌─┐ ┌─────┐ ┌─────┐ ┌─┐ ┌─────┐",
    "│ ┌─┐ │ │ │     │ │   │ │ │ ┌───┘ │ ┌─┐ │ │ │ │ ┌─┐ │",
    "│ │ │ │ │ │     │ │   │ │ │ └─┐   │ │ │ │ │ │ │ │ │ │",
    "│ │ │ │ │ │     └┐└┐ ┌┘┌┘ │ ┌─┘   │ │ │ │ │ │ │ │ │ │",
    "│ └─┘ │ │ └───┐  └┐└─┘┌┘  │ └───┐ │ │ │ │ │ │ │ └─┘ │",
    "└─────┘ └─────┘   └───┘   └─────┘ └─┘ └─┘ └─┘ └─────┘",
};

}  // namespace

std::string ANNO4(std::string_view date) {
    // The year is taken from the end of the date: "150325" passes "25" to full_year. A text
    // shorter than two characters is passed whole.
    const std::string yy(date.size() >= 2 ? date.substr(date.size() - 2) : date);
    return std::to_string(framework::full_year(yy));
}

// NULIX: the large-digit table.
void TextDeck::NULIX() {
    // The table is emptied before it is filled, so a second call doesn't add six more rows to each
    // digit. It must be filled before r10100, which indexes it without a check.
    glyphs_.assign(10, {});
    for (int d = 0; d < 10; ++d)
        for (const char* row : kGlyphs[d]) glyphs_[static_cast<size_t>(d)].push_back(box_text(row));
}

// 10000: title and background, then the rest unless only the short form is
// asked for (a delegated request).
void TextDeck::r10000() {
    trace.enter(10000);
    console.set_title(":: Olvenio W " + archives::trim(work.release_text) + " :: " +
                      framework::DATBAR(work.work_date) + "   [ Azienda: " + terminal.company_code + "  " +
                      archives::trim(company.company_name) + " ]");
    console::ScreenBuffer& s = console.screen();
    // The fills go from the largest area to the smallest, each painting over part of the one
    // before: the whole screen, then rows 1 to 47, then the strip of the first ten columns.
    s.fill(1, 1, s.rows(), s.cols(), console::Cell{' ', console::make_attr(0, 8)});
    s.fill(1, 1, 47, 120, console::Cell{' ', console::make_attr(0, 7)});
    s.fill(1, 1, 47, 10, console::Cell{' ', console::make_attr(0, 11)});
    // The flag serves for one call: it is cleared here, so the next call paints the full screen
    // unless it is set again.
    if (short_screen_) {
        short_screen_ = false;
        return;
    }
    r10100();
}

void TextDeck::r10100() {
    trace.enter(10100);
    // The coordinates are top, left, bottom and right in one text. r10700 takes them and the
    // scheme from the screen object, so they must be set before each call.
    screen.box_coordinates = "39,11,46,35";
    screen.box_scheme = 3;
    framework::r10700(screen);
    show(41, 13, "Vantrel", 1, 14);
    show(43, 23, " Olvenio W ", 14, 9);
    r56000();

    // Only the last digit of the product line is shown, followed by the four-digit year of the
    // work date.
    show(47, 114, std::to_string(static_cast<int>(archives::whole(product_line_)) % 10) + " " +
                      ANNO4(work.work_date), 8, 7);
    show(50, 100, product_line_ + menu_company_ + menu_date_, 7, 8);

    screen.box_coordinates = "16,11,31,90";
    screen.box_scheme = 3;
    framework::r10700(screen);

    archives::Lastdate sends;
    read_record_1(archives::Lastdate_slot, sends, archives::L_65);
    // The register's box is drawn only when a last send date is on file; otherwise its place to
    // the right of the menu box keeps the background.
    if (archives::read_number(sends.last_movements_date) > 0) {
        screen.box_coordinates = "16,91,21,120";
        screen.box_scheme = 3;
        screen.box_title = " Registro Oli ";
        framework::r10700(screen);
        show(18, 92, "Data Ultimo   Invio ", 0, 7);
        show(18, 112, framework::DATBAR(sends.last_movements_date), 0, 7);
        show(20, 92, "Data Prossimo Invio ", 0, 7);
        show(20, 112, framework::DATBAR(sends.next_send_date), 0, 7);
    }

    show(17, 12, "Vantrel", 14, 7);
    // The name takes rows 18 to 23 and the release below it rows 24 to 29, both inside the menu
    // box, which runs from row 16 to 31.
    for (int r = 0; r < 6; ++r) show(18 + r, 12, box_text(kProductName[r]), 15, 7);
    // The release's own year, a point and its two release digits.
    const std::string& release = work.release_text;
    // The digits are put together one screen row at a time. Positions 0 to 3 of the release are
    // the year, position 4 is skipped with the point drawn in its place, and 5 and 6 are the last
    // two digits: "2024.13" gives 2, 0, 2, 4, the point, 1 and 3. Each line is 15 + 28 + 3 + 14 =
    // 60 characters long.
    for (int r = 0; r < 6; ++r) {
        std::string line(15, ' ');
        for (size_t i = 0; i < 4; ++i) line += glyphs_[static_cast<size_t>(digit(release, i))][static_cast<size_t>(r)];
        line += box_text(kPoint[r]);
        line += glyphs_[static_cast<size_t>(digit(release, 5))][static_cast<size_t>(r)];
        line += glyphs_[static_cast<size_t>(digit(release, 6))][static_cast<size_t>(r)];
        show(24 + r, 12, line, 15, 7);
    }
}

// 10200: the calendar of the work date's month.
void TextDeck::r10200() {
    trace.enter(10200);
    const std::string& date = work.work_date;
    // The date is read as day, month and two-digit year: "150325" gives month 3 and the year from
    // "25". A date too short for a part gives month 0, or an empty text for the year.
    const int month = date.size() >= 4 ? static_cast<int>(archives::whole(date.substr(2, 2))) : 0;
    const int year = framework::full_year(date.size() >= 6 ? date.substr(4, 2) : "");
    CALEND(console.screen(), 37, 96, month, year, true, true, 120, 126);
}

// 56000: the work date under the logo.
void TextDeck::r56000() { show(43, 2, framework::DATBAR(work.work_date), 0, 11); }

}  // namespace qira::textdeck
