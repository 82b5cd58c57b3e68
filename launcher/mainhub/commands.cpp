/*
 * Holds the main menu's commands as one constant table and finds a row by its id. The builder
 * functions fill the same Command fields differently for each kind of action, so a row states just
 * what its action needs. Buttons and menu items carry only an id; MainMenu::dispatch() asks
 * command() for the row and acts on its action. Several ids may lead to the same action, as a
 * picture button and a menu item do.
 */
#include "launcher/mainhub/commands.h"


namespace qira::mainhub {

namespace {

using handover::ArchiveKind;

// An empty argument means the program is started without arguments. Row 1204, for instance, starts
// journaldesk with the one argument /M, after the journal request is written.
constexpr Command program(int id, std::string_view name, ArchiveKind kind = ArchiveKind::none,
                          std::string_view argument = "", MenuWrite write = MenuWrite::none) {
    return Command{id, Action::program, name, kind, argument, 0, write};
}

// What the text means depends on the action: for not_available it is the whole message shown to
// the user, for program_waited the program to start.
constexpr Command act(int id, Action action, std::string_view what = "") {
    return Command{id, action, what, ArchiveKind::none, "", 0, MenuWrite::none};
}

// A web page whose address is the installation setting `setting`.
constexpr Command web_page(int id, std::string_view setting, std::string_view name) {
    // The setting goes into the program field and the readable name into the argument field, and
    // the code that opens the page takes the setting from there.
    return Command{id, Action::web_page, setting, ArchiveKind::none, name, 0, MenuWrite::none};
}

// Item n of the console menu's menu 4.
constexpr Command console_item(int id, int n) {
    // The number ends up in request_item: console_item(1605, 5) asks for item 5 of menu 4.
    return Command{id, Action::console_request, "textdeck", ArchiveKind::none, "", n, MenuWrite::none};
}

// Ids have to be unique, since the first match wins; the order of the rows is otherwise free. A
// button or item whose id has no row here does nothing when chosen. The lot list rows are written
// out in full because act() leaves the argument empty, and the argument picks the list to show.
constexpr Command kCommands[] = {
    // Picture buttons.
    program(1220, "itemdesk"),
    program(1221, "partydesk", ArchiveKind::customers),
    program(1222, "partydesk", ArchiveKind::suppliers),
    program(1237, "tankdesk"),
    program(1, "docdesk"),
    program(1242, "tilldesk"),
    program(1240, "makedesk"),
    console_item(1235, 2),
    program(1224, "ZEZIRERA"),
    program(1223, "DEROR"),
    program(1231, "oilbook15"),
    program(1246, "ZAVEZA"),
    program(1252, "extradesk"),
    act(1229, Action::news, "NEWS"),
    act(1230, Action::restart, "qira"),
    act(1236, Action::registry_files, ""),
    act(1249, Action::e_invoice_files, ""),
    program(1253, "relaydesk", ArchiveKind::none, "1"),
    program(1254, "relaydesk", ArchiveKind::none, "2"),
    act(1250, Action::program_waited, "itemlists"),
    web_page(1232, "mainhub.registry_portal_url", "il portale del registro"),
    act(1244, Action::nothing, ""),
    web_page(1245, "mainhub.help_request_url", "la richiesta di assistenza"),
    web_page(1255, "mainhub.qr_code_url", "l'indirizzo del codice QR"),
    // Archivi.
    program(1101, "itemdesk"),
    program(1102, "partydesk", ArchiveKind::customers),
    program(1103, "partydesk", ArchiveKind::suppliers),
    program(1104, "partydesk", ArchiveKind::agents),
    program(1105, "vehicledesk"),
    program(1106, "staffdesk"),
    program(1107, "kitdesk"),
    program(1108, "tankdesk"),
    act(1114, Action::not_available, "Programma non trovato: remotehelp"),
    program(1109, "setupdesk"),
    // Movimenti.
    program(1201, "docdesk"),
    program(1202, "tilldesk"),
    program(1203, "makedesk"),
    program(1204, "journaldesk", ArchiveKind::none, "/M", MenuWrite::journal),
    program(1205, "duedesk"),
    program(1206, "moneybook"),
    program(1207, "moneydesk"),
    program(1208, "ZEZIRERA"),
    program(1209, "intakedesk"),
    program(1210, "rentdesk"),
    program(1211, "DEROR"),
    program(1212, "ZAVEZA"),
    // Stampe.
    program(1302, "oilbook15"),
    program(1303, "itemprint"),
    program(1304, "docreport"),
    program(1305, "partyprint"),
    program(1306, "docreport", ArchiveKind::none, "", MenuWrite::report_exchange),
    program(1307, "extradesk"),
    act(1308, Action::not_available, "Il server di stampa non c'e' su questo sistema: si stampa con lp."),
    // Utility.
    act(1601, Action::restart, "qira"),
    console_item(1602, 2),
    program(1603, "batchbill"),
    program(1604, "ledgerdesk"),
    act(1618, Action::customers_and_articles),
    console_item(1605, 5),
    console_item(1606, 6),
    console_item(1607, 7),
    console_item(1608, 8),
    console_item(1609, 9),
    Command{1619, Action::lot_lists, "RERAZ", ArchiveKind::none, "C", 0, MenuWrite::none},
    Command{1620, Action::lot_lists, "RERAZ", ArchiveKind::none, "R", 0, MenuWrite::none},
    console_item(1610, 10),
    act(1611, Action::news, "NEWS"),
    program(1612, "contactout"),
    web_page(1615, "mainhub.remote_support_download_url", "lo scaricamento del supporto tecnico"),
    web_page(1616, "mainhub.old_registry_portal_url", "il vecchio portale del registro"),
    program(1617, "oilbook09"),
    act(1614, Action::restart, "qira"),
    act(1032, Action::end, ""),
};

}  // namespace

// The view is of a constant with static storage, so it stays valid for the whole run.
std::span<const Command> commands() { return kCommands; }

// The row is returned as a copy; its texts are views of string literals and so outlive it.
std::optional<Command> command(int id) {
    for (const Command& c : kCommands)
        if (c.id == id) return c;
    return std::nullopt;
}

}  // namespace qira::mainhub
