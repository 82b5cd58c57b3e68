// ZAVEZA's menus on the pop-up menu box: MENUX and ARCHIVI, and the
// hand-overs they lead to.
#include <array>
#include <span>

#include "programs/DEROR/popupmenu/popupmenu.h"
#include "programs/ZAVEZA/zaveza.h"

namespace qira::zaveza {

namespace {

constexpr char dot = '\xFA';
constexpr char line = '\xC4';

struct Menu {
    std::vector<std::string> captions;
    std::vector<std::uint8_t> hot;
    std::vector<std::uint8_t> separators;

    void add(std::string_view text, std::uint8_t hot_position) {
        std::string caption(text);
        caption.resize(26, dot);
        captions.push_back(caption);
        hot.push_back(hot_position);
        separators.push_back(0);
    }
    void add_separator() {
        captions.emplace_back(26, line);
        hot.push_back(0);
        separators.push_back(1);
    }
};

int show_menu(console::Console& console, const Menu& menu, std::string_view title, int& current) {
    framework::WindowDescriptor window = framework::window_at(10, 40, 0, 0);
    window.style = 1;
    window.title_position = 5;
    window.shadow = 2;
    window.shadow_colour = 8;
    window.text_colour = 240;
    window.frame_colour = 248;
    window.title_colour = 241;
    const popupmenu::MenuColours colours{241, 248, 240, 15};
    return popupmenu::TENDINA(console, menu.captions, menu.hot, {}, menu.separators, 1, current, window, title, 0,
                              colours);
}

}  // namespace

int Zaveza::MENUX() {
    trace.enter("MENUX");
    show_bar("");
    Menu menu;
    menu.add("Conferimenti", 1);
    menu.add("Ddt", 1);
    menu.add("Fatture", 1);
    menu.add_separator();
    menu.add("Archivi                >>>", 1);
    menu.add("Stampe                 >>>", 1);
    menu.add_separator();
    menu.add("Parametri", 1);
    if (main_position_ < 1 || main_position_ > 10) main_position_ = 1;
    int current = main_position_;
    const int chosen = show_menu(console, menu, "MENU", current);
    if (chosen > 0) main_position_ = chosen;
    switch (chosen) {
        case popupmenu::menu_escape: return framework::kExitStep;
        case 1: return kDeliveries;
        case 5: return kArchives;
        case 8: hand_over_citrus("citrustools", 4, 0); return kMainMenu;
        default: beep(); return kMainMenu;
    }
}

int Zaveza::ARCHIVI() {
    trace.enter("ARCHIVI");
    Menu menu;
    menu.add("Cestelli", 1);
    menu.add("Centri di Raccolta", 11);
    menu.add("diVevoz", 3);
    menu.add("Descrizioni", 1);
    int current = 1;
    switch (show_menu(console, menu, "ARCHIVI", current)) {
        case popupmenu::menu_escape: return kMainMenu;
        case 1: hand_over_citrus("citrustools", 2, 0); return kArchives;
        case 2: hand_over_citrus("citrustools", 3, 0); return kArchives;
        case 3: hand_over_citrus("DIVEVOZ", 5, 0); return kArchives;
        case 4: hand_over_citrus("citrustools", 6, 0); return kArchives;
        default: beep(); return kArchives;
    }
}

}  // namespace qira::zaveza
