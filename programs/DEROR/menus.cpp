// The pomace program's menus on the pop-up menu box: the main menu, the
// print menu and the accounts menu, with their remembered lines.
#include <span>

#include "programs/DEROR/deror.h"
#include "framework/popupmenu.h"

namespace qira::deror {

namespace {

// Both fillers are single bytes of the screen's character set, so one char stands for one screen
// column and captions can be measured with size().
constexpr char dot = '\xFA';
constexpr char line = '\xC4';

// The hot value is the 1-based position of the highlighted letter: 11 in "riepilogo Fornitori" is
// the F, 16 in "riepilogo tipo Deror" the D. Separators carry 0.
struct MenuLine {
    std::string caption;
    std::uint8_t hot = 0;
    bool separator = false;
};

// A caption filled to `width` with dots, or for a sub-menu with a line
// that ends in ">".
MenuLine entry(std::string_view text, std::uint8_t hot, size_t width, bool opens_menu = false) {
    std::string caption(text);
    // The text must be at most width - 1 characters, since the subtraction is unsigned. "Stampe"
    // at width 26 takes 19 line characters and the ">", which makes 26.
    if (opens_menu) {
        caption.append(width - 1 - caption.size(), line);
        caption += '>';
    } else {
        // The text may fill the width exactly but not pass it: "Movimenti di entrata deror" is 26
        // characters long and gets no dots.
        caption.append(width - caption.size(), dot);
    }
    return {caption, hot, false};
}

// A separator is an entry like the others and takes up a number, so the results of the menu count
// it.
MenuLine separator(size_t width) { return {std::string(width, line), 0, true}; }

struct MenuLook {
    framework::WindowDescriptor window;
    popupmenu::MenuColours colours;
};

// 59600 and 59500: the main menu's white box with a yellow-on-black bar,
// the sub-menus' yellow box with a white-on-blue bar.
MenuLook look(bool main_menu) {
    MenuLook l;
    l.window = framework::window_at(9, 30, 0, 0);
    l.window.style = 1;
    l.window.title_position = 5;
    l.window.shadow = 2;
    l.window.shadow_colour = 0;
    // Colours are attribute bytes, background x 16 + text: 240 is 15 x 16 + 0, black on white, and
    // the bar's 31 is 1 x 16 + 15, white on blue.
    l.window.text_colour = main_menu ? 240 : 224;
    l.window.frame_colour = l.window.title_colour = main_menu ? 248 : 231;
    l.colours.hot = main_menu ? 249 : 233;
    l.colours.separator = main_menu ? 251 : 235;
    l.colours.help = l.window.text_colour;
    l.colours.bar = main_menu ? 14 : 31;
    return l;
}

// The box over the menu lines; the remembered line is brought inside the
// menu first and takes the line chosen.
int show_menu(console::Console& console, const std::vector<MenuLine>& lines, std::string_view title,
                     bool main_menu, int& remembered) {
    // The box takes the lines as parallel lists, so the three must stay the same length and in the
    // same order.
    std::vector<std::string> captions;
    std::vector<std::uint8_t> hot, separators;
    for (const MenuLine& l : lines) {
        captions.push_back(l.caption);
        hot.push_back(l.hot);
        separators.push_back(l.separator ? 1 : 0);
    }
    const int n = static_cast<int>(lines.size());
    // The print and accounts menus share one remembered line. A 9 left by the ten-line print menu
    // is outside the three-line accounts menu and falls back to 1.
    if (remembered < 1 || remembered > n) remembered = 1;
    MenuLook l = look(main_menu);
    // The box works on a copy, so moving the bar without choosing leaves the remembered line as it
    // was.
    int current = remembered;
    const int result =
        popupmenu::TENDINA(console, captions, hot, {}, separators, 1, current, l.window, title, 0, l.colours);
    if (result > 0) remembered = result;
    return result;
}

}  // namespace

// Returns the next step of the program. Escape leaves the main menu with the exit step, and a line
// without a step beeps and asks for the main menu again.
int Deror::MENUX() {
    trace.enter("MENUX");
    show_bar(bars_.empty);
    const std::vector<MenuLine> lines = {
        entry("Movimenti di entrata deror", 1, 26), entry("Lavorazioni", 1, 26),   separator(26),
        entry("Stampe", 1, 26, true),               separator(26),                 entry("Azzera movimenti", 1, 26),
        separator(26),                              entry("Parametri", 1, 26),     separator(26),
        entry("Conteggi", 1, 26, true),
    };
    // The cases are positions in the list above with the separators counted: "Stampe" is 4 because
    // a separator stands at 3. Inserting or moving a line means renumbering the cases.
    switch (show_menu(console, lines, "MENU", true, main_position_)) {
        case popupmenu::menu_escape: return framework::kExitStep;
        case 1: return kIntake;
        case 4: return kPrintMenu;
        case 10: return kAccountsMenu;
        case 6: return kReset;
        case 8: return kParameters;
        case 2: return kProcessing;
        default: beep(); return kMainMenu;
    }
}

// Escape goes back to the main menu. The results tested below count the separators at 2, 6 and 8,
// so the first register is 9; a separator chosen beeps and asks for this menu again.
int Deror::STAMPE() {
    trace.enter("STAMPE");
    const std::vector<MenuLine> lines = {
        entry("Movimenti", 1, 24),
        separator(24),
        entry("riepilogo Fornitori", 11, 24),
        entry("riepilogo Vettori", 11, 24),
        entry("riepilogo tipo Deror", 16, 24),
        separator(24),
        entry("Intestazione registri", 1, 23),
        separator(24),
        entry("registro di Carico deror", 13, 24),
        entry("registro di Lavorazione", 13, 24),
    };
    const int result = show_menu(console, lines, "STAMPE", false, sub_position_);
    if (result == popupmenu::menu_escape) return kMainMenu;
    if (result == 1) return kMovementList;
    if (result == 3) return kSupplierSummary;
    if (result == 4) return kCarrierSummary;
    if (result == 5) return kTypeSummary;
    if (result == 7) return kSheetHeadings;
    if (result == 9) return kIntakeRegister;
    if (result == 10) return kProcessingRegister;
    beep();
    return kPrintMenu;
}

// Works as the print menu does and shares its remembered line, so a 3 chosen here is also where
// the print menu opens next. The separator at 2 has no step and only beeps.
int Deror::MCONT() {
    trace.enter("MCONT");
    const std::vector<MenuLine> lines = {entry("Fornitori", 1, 24), separator(24), entry("Vettori", 1, 24)};
    const int result = show_menu(console, lines, "CONTEGGI", false, sub_position_);
    if (result == popupmenu::menu_escape) return kMainMenu;
    if (result == 3) return kCarrierAccount;
    if (result == 1) return kSupplierAccount;
    beep();
    return kAccountsMenu;
}

}  // namespace qira::deror
