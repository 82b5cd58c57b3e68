/*
 * Turns menu definition texts into entries and holds the console's own menus built that way.
 * parse_menu cuts a text at the bars and hands each non-empty piece to parse_entry, which strips
 * it from the end towards the start: number or submenu first, then accelerator, then the
 * hot-letter mark. console_menus parses its texts once, and accelerator_item searches that same
 * table, so an item's caption, shortcut and number are changed together in its text.
 */
#include "programs/textdeck/menu_definition.h"

#include <cctype>

#include "archives/record.h"

namespace qira::textdeck {

namespace {

// False for empty text, so an item ending in a bare "=" keeps it in the caption and std::stoi is
// not called without digits.
bool all_digits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

MenuEntry parse_entry(std::string item) {
    MenuEntry entry;
    if (item == "-") {
        entry.separator = true;
        return entry;
    }
    if (const size_t equals = item.rfind('='); equals != std::string::npos && all_digits(item.substr(equals + 1))) {
        entry.number = std::stoi(item.substr(equals + 1));
        item.erase(equals);
    } else if (const size_t opens = item.rfind(" > ");
               opens != std::string::npos && all_digits(archives::trim(item.substr(opens + 3)))) {
        entry.submenu = std::stoi(archives::trim(item.substr(opens + 3)));
        item.erase(opens);
    }
    // The marker is two characters, a backslash and a "t", not a tab character, hence the + 2.
    if (const size_t tab = item.find("\\t"); tab != std::string::npos) {
        entry.accelerator = item.substr(tab + 2);
        item.erase(tab);
    }
    // For "Prima &nota" the caption holds six characters when "&" comes, so hot becomes 7. A
    // second "&" stays in the caption as text.
    for (char c : item) {
        if (c == '&' && entry.hot == 0) {
            entry.hot = static_cast<int>(entry.caption.size()) + 1;
            continue;
        }
        entry.caption += c;
    }
    entry.caption = archives::trim_right(entry.caption);
    return entry;
}

}  // namespace

std::vector<MenuEntry> parse_menu(std::string_view definition) {
    std::vector<MenuEntry> entries;
    size_t from = 0;
    // A text ending in "|" brings from to size(), where substr is still valid and empty; the last
    // piece sets from to size() + 1, which ends the loop.
    while (from <= definition.size()) {
        size_t bar = definition.find('|', from);
        if (bar == std::string_view::npos) bar = definition.size();
        const std::string item = archives::trim(std::string(definition.substr(from, bar - from)));
        if (!item.empty()) entries.push_back(parse_entry(item));
        from = bar + 1;
    }
    return entries;
}

const std::vector<std::vector<MenuEntry>>& console_menus() {
    // A submenu number is an index into this vector, so moving a text means renumbering the " > n"
    // items that open it.
    static const std::vector<std::vector<MenuEntry>> menus{
        {},
        parse_menu("&Movimenti > 2 | &Archivi > 3 | &Stampe > 4 | &Utility > 5 | &Agenda=101 | &Fine=102"),
        parse_menu("&Fatture e Movimenti di magazzino\\tCtrl-F=70 | &Vendita al banco\\tCtrl-B=66 | - | "
                   "&Produzione\\tCtrl-P=80 | Prima &nota=204 | &Scadenziario=205 | M&ovimenti cassa=206 | "
                   "&Cassa=207 | &Zezirera=208 | Con&ferimenti=209 | &Affitti=210 | - | Sans&ificio\\tCtrl-S=83 | "),
        parse_menu("&Articoli\\tCtrl-A=65 | &Clienti\\tCtrl-C=67 | &Fornitori=303 | A&genti=304 | - | "
                   "A&utomezzi=305 | D&ipendenti=306 | - | A&ssemblaggio=307 | Cis&terne=308 |"),
        parse_menu("&Registro olio\\tCtrl-R=82 | &Stampe articoli=402 | &Lista documenti=403 | "
                   "Stampe &clienti/fornitori/agenti=404 | "),
        parse_menu("&Data\\tCtrl-D=68 | D&itta\\tCtrl-T=84 | - | &Fatture differite (da ddt)=503 | "
                   "Contabili&zza fatture=504 | - | &Copie=505 | &Restart=506 | - | Cr&eazione archivi =507 | "
                   "&Azzeramento documenti=508 | &Lotti=509 | - | A&ggiornamento=510 | &News=511 | "
                   "&Parametri=512| - | ria&Vvio\\tCtrl-V=86"),
    };
    return menus;
}

int accelerator_item(char letter) {
    const std::string wanted = std::string("Ctrl-") + static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    for (const auto& menu : console_menus())
        for (const MenuEntry& entry : menu)
            if (entry.accelerator == wanted) return entry.number;
    return 0;
}

}  // namespace qira::textdeck
