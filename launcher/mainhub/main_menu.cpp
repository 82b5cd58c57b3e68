/*
 * Shows the suite's main menu and carries out what is chosen in it. run() reads the start data,
 * builds the window from it and loops until ended_ is set. Buttons and menu items call dispatch(),
 * which finds the command and calls its handler. Handlers that start a program fill a StartRequest
 * and pass it to launch(), which returns an empty text or the reason of a failure for tell(). The
 * handlers share data_ and archive_, and those that give up the menu's place close the archive
 * just before the start.
 */
#include "launcher/mainhub/main_menu.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <exception>
#include <filesystem>
#include <stdexcept>

#include "archives/layouts.h"
#include "archives/numtext.h"
#include "archives/record.h"
#include "launcher/handover/menu_records.h"
#include "launcher/handover/new_company.h"
#include "launcher/handover/record_1.h"
#include "launcher/mainhub/exports.h"
#include "launcher/mainhub/lot_lists.h"
#include "launcher/mainhub/tank_update.h"
#include "launcher/mainhub/web_pages.h"
#include "framework/dates.h"
#include "platform/dialog/file_dialog.h"
#include "platform/dialog/geometry.h"
#include "platform/dialog/menu_bar.h"
#include "platform/dialog/message_box.h"
#include "platform/outside/outside.h"
#include "platform/paths/installation.h"
#include "platform/paths/paths.h"
#include "platform/process/process.h"
#include "stock/context.h"

namespace qira::mainhub {

namespace {

namespace fs = std::filesystem;
using dialog::Rect;

constexpr console::Attr kPanelAttr = console::make_attr(0, 14);
constexpr console::Attr kGreyAttr = console::make_attr(8, 7);
constexpr console::Attr kRedAttr = console::make_attr(4, 7);
constexpr std::string_view kMessageTitle = "Olvenio";

// The window is 482 by 350 dialog units, its menu bar above them.
constexpr int kClientRows = 350 / 8 + 1;
// 482 / 4 gives 120 columns. The rows are 350 / 8, cut down to 43, plus one for the menu bar, so
// 44.
constexpr int kClientCols = 482 / 4;

// A place in dialog units, below the menu bar.
Rect at(int x, int y, int w, int h) {
    Rect r = dialog::from_dialog_units(x, y, w, h);
    r.row += 1;
    return r;
}

// Only a capital S in the first place counts as on; an empty field is off.
bool on(std::string_view flag) { return !flag.empty() && flag[0] == 'S'; }

// The modules' buttons stand side by side from column 76, 14 columns apart;
// when all do not fit there they close up to the window's right edge, kept
// right of the company buttons, and the company's name ends before them.
struct ModuleRow {
    int first = 76;
    int step = 14;
};

// Up to three modules keep the normal places, as 76 + 14 * 3 = 118 is within 120 columns. Four
// would need 132, so the step becomes (120 - 71) / 4 = 12 and the first column 120 - 12 * 4 = 72.
ModuleRow module_row(const archives::Param& p) {
    // These conditions must match those of the module buttons in add_program_buttons(); otherwise
    // the count is wrong and the row is laid out for another number of buttons.
    const bool shown[] = {on(p.par_ddt_art62) || on(p.par_ddt_dm1975), on(p.par_mod_pomace), on(p.par_mod_fuels),
                          on(p.par_mod_deliveries)};
    int count = 0;
    for (const bool b : shown) count += b ? 1 : 0;
    ModuleRow row;
    if (count == 0 || row.first + row.step * count <= kClientCols) return row;
    constexpr int right_of_company_buttons = 71;
    // The division rounds down, so the row cannot begin left of column 71.
    row.step = std::min(row.step, (kClientCols - right_of_company_buttons) / count);
    row.first = kClientCols - row.step * count;
    return row;
}

// Day and month come from the text, the year from the parameter: "311224" with 2024 is 31 December
// 2024. The text must have at least two characters, or substr throws.
std::chrono::year_month_day picker_date(const std::string& ddmmyy, int year) {
    const auto number = [&](size_t at) { return static_cast<unsigned>(archives::whole(ddmmyy.substr(at, 2))); };
    return std::chrono::year_month_day{std::chrono::year{year}, std::chrono::month{number(2)},
                                       std::chrono::day{number(0)}};
}

// The reverse of picker_date(), with the century dropped: 5 March 2024 becomes "050324".
std::string ddmmyy_of(std::chrono::year_month_day date) {
    const auto two = [](unsigned n) { return archives::ZERSIN(std::to_string(n % 100), 2); };
    return two(static_cast<unsigned>(date.day())) + two(static_cast<unsigned>(date.month())) +
           two(static_cast<unsigned>(static_cast<int>(date.year())));
}

}  // namespace

// The title stays empty here because it depends on the start data; refresh() sets it.
MainMenu::MainMenu(console::Console& console, std::vector<std::string> args, std::string today)
    : console_(console), date_argument_(args.empty() ? "" : args[0]), today_(std::move(today)),
      window_("", kClientRows, kClientCols) {}

int MainMenu::run() {
    // A date argument comes from the outer launcher: it marks the menu as
    // working on its behalf, and is the work date of the first start only.
    if (archives::read_number(date_argument_) > 0) handover::mark_outer_launcher(archive_);
    read_data();
    // Cleared so that later calls of read_data() use the work date written in the files. Otherwise
    // a change of year or date would be overruled by the argument.
    date_argument_.clear();
    // The order matters: the settings just read decide which buttons exist, and refresh() uses the
    // year label and date picker that building creates.
    build_window();
    refresh();
    open_first_company();
    while (!ended_) {
        const dialog::Result result = window_.run(console_);
        // Closing the window goes through close_window(), which may still have to start the outer
        // launcher. Other results end the loop, except Running, which shows the window again.
        if (result == dialog::Result::Closed) close_window();
        else if (result != dialog::Result::Running) ended_ = true;
    }
    return 0;
}

void MainMenu::read_data() {
    // The empty code asks for no particular company; switch_company() is where a chosen code is
    // passed.
    data_ = read_start_data(archive_, "", date_argument_);
    if (on(data_.settings.par_shared_tanks))
        update_shared_tanks(archive_, archives::trim(data_.settings.par_register_folder));
}

// Needs build_window() first, since year_ and picker_ point to nothing before it. Labels whose
// text was fixed at building are not renewed here.
void MainMenu::refresh() {
    window_.set_title(window_title(data_));
    year_->set_text(std::to_string(data_.year));
    picker_->set_date(picker_date(data_.work_date, data_.year));
}

void MainMenu::build_window() {
    add_menu_bar();
    add_program_buttons();
    add_switches();
    // Escape has its own path, as it may lead to another program or to a question instead of
    // closing at once.
    window_.on_escape = [this] { leave_with_escape(); };
}

void MainMenu::add_program_buttons() {
    // The id is captured by value because the action runs long after this function has returned.
    const auto button = [this](Rect place, std::string label, int id) -> dialog::Button& {
        return window_.add<dialog::Button>(place, std::move(label), [this, id] { dispatch(id); });
    };
    dialog::Button& invoices = button(at(210, 1, 65, 56), "FATTURE", 1);
    window_.add<dialog::Label>(at(200, 57, 85, 8), "e movimenti magazzino", dialog::Align::Centre, kPanelAttr);
    button(at(1, 1, 40, 35), "Articoli", 1220);
    button(at(43, 1, 40, 35), "Clienti", 1221);
    button(at(85, 1, 40, 35), "Fornitori", 1222);
    button(at(127, 1, 40, 35), "Cisterne", 1237);
    button(at(356, 1, 40, 35), "Vendita", 1242);
    button(at(398, 1, 40, 35), "Produzione", 1240);
    button(at(440, 1, 40, 35), "Ditta", 1235);
    // Enter anywhere starts the document program.
    window_.set_default(invoices);
    // The same button also has the focus when the menu appears.
    window_.focus(invoices);

    // The optional buttons of the modules, side by side where their places
    // in dialog units would put several on one spot.
    const archives::Param& p = data_.settings;
    if (on(p.par_mod_oil_packing)) {
        button(at(341, 85, 50, 50), "REGISTRO\n\nOLIO", 1231);
        // The register's send dates beside it.
        window_.add<dialog::Label>(at(394, 85, 82, 8), "Data Ultimo Invio", dialog::Align::Centre, kPanelAttr);
        window_.add<dialog::Label>(at(394, 93, 82, 8), data_.last_send, dialog::Align::Centre, kGreyAttr);
        window_.add<dialog::Label>(at(394, 109, 82, 8), "Prossimo Invio", dialog::Align::Centre, kPanelAttr);
        window_.add<dialog::Label>(at(394, 117, 82, 8), data_.next_send, dialog::Align::Centre, kRedAttr);
        // The QR button goes under the send dates: below the register button
        // it would lie over the modules' buttons.
        button(at(394, 127, 82, 14), "Codice QR", 1255);
    }
    struct Optional {
        bool shown;
        const char* label;
        int id;
    };
    // Same modules, in the same order, as the list in module_row().
    const Optional modules[] = {
        {on(p.par_ddt_art62) || on(p.par_ddt_dm1975), "ZEZIRERA\nDI\nPEDANA", 1224},
        {on(p.par_mod_pomace), "GESTIONE\n\nDEROR", 1223},
        {on(p.par_mod_fuels), "REGISTRO\n\nCARBURANTI", 1252},
        {on(p.par_mod_deliveries), "GESTIONE\n\nConferimenti", 1246},
    };
    const ModuleRow row = module_row(p);
    int col = row.first;
    for (const Optional& m : modules) {
        // A hidden module does not move the column, so the visible ones close up without gaps.
        if (!m.shown) continue;
        // The row comes from dialog units but the column is counted in characters. At the normal
        // step of 14 a width of 13 leaves a blank column between buttons; at a step of 12 they are
        // 12 wide and touch.
        button(Rect{at(0, 140, 0, 45).row, col, 6, std::min(13, row.step)}, m.label, m.id);
        col += row.step;
    }
    const Optional transfers[] = {
        {on(p.par_ready_lists), "Ricarica\nArticoli", 1250},
        {on(p.par_mod_online_orders), "Invio\nDati Ftp", 1253},
        {on(p.par_mod_online_orders), "Ricezione\nDati Ftp", 1254},
    };
    button(at(1, 204, 40, 25), "XML", 1249);
    // Starts to the right of the XML button, which is 40 units or 10 columns wide. Buttons of 11
    // columns at a step of 12 leave one blank: with all three shown they begin at 11, 23 and 35.
    col = 11;
    for (const Optional& m : transfers) {
        if (!m.shown) continue;
        button(Rect{at(0, 204, 0, 25).row, col, 3, 11}, m.label, m.id);
        col += 12;
    }
    button(at(320, 204, 50, 20), "News", 1229);
    button(at(375, 204, 50, 20), "RIAVVIO", 1230);
    button(at(430, 204, 50, 20), "C:\\TELE", 1236);
    button(at(350, 293, 45, 30), "Portale", 1232);
    button(at(398, 290, 40, 35), "?", 1244);
    button(at(440, 290, 40, 35), "Aiuto", 1245);
}

void MainMenu::add_switches() {
    Rect name = at(2, 140, 307, 16);
    // The name is cut where the modules begin, so with four of them it ends before column 72 and
    // does not run under the first button.
    name.width = std::min(name.width, module_row(data_.settings).first - name.col);
    window_.add<dialog::Label>(name, data_.company_name, dialog::Align::Centre, kPanelAttr);
    // The characters 0x11 and 0x10 are the left and right pointing triangles of code page 437.
    window_.add<dialog::Button>(at(200, 160, 25, 25), "\x11", [this] { switch_company(-1); });
    window_.add<dialog::Label>(at(227, 160, 30, 25), data_.company, dialog::Align::Centre);
    window_.add<dialog::Button>(at(258, 160, 25, 25), "\x10", [this] { switch_company(+1); });

    // The window owns the picker; the pointer is kept so that refresh() can set it and
    // take_picked_date() can read it.
    picker_ = &window_.add<dialog::DatePicker>(at(350, 240, 90, 20), picker_date(data_.work_date, data_.year));
    // Picking a date changes nothing by itself; it is written only when this button is pressed.
    window_.add<dialog::Button>(at(441, 233, 40, 30), "Data", [this] { take_picked_date(); });
    window_.add<dialog::Label>(at(195, 270, 100, 15), data_.release, dialog::Align::Centre, kGreyAttr);
    window_.add<dialog::Button>(at(169, 296, 25, 25), "\x11", [this] { switch_year(-1); });
    // Empty until refresh() fills in the year.
    year_ = &window_.add<dialog::Label>(at(195, 296, 91, 25), "", dialog::Align::Centre, kPanelAttr);
    window_.add<dialog::Button>(at(286, 296, 25, 25), "\x10", [this] { switch_year(+1); });
}

void MainMenu::add_menu_bar() {
    using dialog::MenuItem;
    // Without a ctrl letter the item has no shortcut. The letter must be lower case, because the
    // shown text is worked out from it: 'd' becomes "Ctrl+D".
    const auto item = [this](std::string label, int id, char ctrl = 0) {
        MenuItem m;
        m.label = std::move(label);
        if (ctrl) {
            m.accelerator = console::Event::char_event(static_cast<std::uint8_t>(ctrl), console::ModCtrl);
            m.accelerator_text = std::string("Ctrl+") + static_cast<char>(ctrl - 'a' + 'A');
        }
        // Menu items go through the same table as the buttons, so an id does the same thing from
        // either place.
        m.action = [this, id] { dispatch(id); };
        return m;
    };
    const MenuItem separator;
    // Built apart because it opens a submenu and has no command of its own. Its entries 1619 and
    // 1620 both make the lot lists and differ in which one is shown.
    MenuItem lots;
    lots.label = "Lotti";
    lots.submenu = {item("Lotti", 1609), item("Controllo Lotti", 1619), item("Lista Lotti", 1620)};
    // A ctrl letter may be used once across all the menus, since a shortcut is not tied to the
    // menu it stands in.
    std::vector<dialog::Menu> menus = {
        {"&Archivi",
         {item("&Articoli", 1101, 'a'), item("&Clienti", 1102, 'c'), item("&Fornitori", 1103),
          item("a&Genti", 1104), separator, item("auT&omezzi", 1105), item("&Dipendenti", 1106), separator,
          item("a&Ssemblaggio", 1107), item("cis&Terne", 1108), separator, item("remotehelp", 1114), separator,
          item("para&Metri", 1109, 'm')}},
        {"&Movimenti",
         {item("&Fatture e movimenti di magazzino", 1201, 'f'), item("vendita al Banco", 1202, 'b'), separator,
          item("&Produzione", 1203, 'p'), item("prima Nota", 1204), item("sca&Denziario", 1205),
          item("&Movimenti cassa", 1206), item("&Cassa", 1207), item("&Zezirera", 1208),
          item("con&Ferimenti", 1209), item("&Affitti", 1210), separator, item("&Sansificio", 1211, 's'),
          item("Zaveza", 1212)}},
        {"&Stampe",
         {item("&Registro olio", 1302, 'r'), item("stampe &Articoli", 1303), item("&Lista documenti", 1304),
          item("stampe &Clienti/fornitori/agenti", 1305), separator, item("&Filconad", 1306), separator,
          item("Registro Car&buranti", 1307), separator, item("&Server di stampa", 1308)}},
        {"&Utility",
         {item("modifica &Data", 1601, 'd'), item("di&Tta", 1602, 't'), separator,
          item("fatture di&Fferite (da ddt)", 1603), item("co&Ntabilizza fatture", 1604),
          item("crea file &Xml", 1618), separator, item("&Copie", 1605), item("&Restart", 1606), separator,
          item("creazione &Archivi", 1607), item("a&Zzeramento documenti", 1608), lots, separator, item("a&Ggiornamento", 1610),
          item("&News", 1611), item("&Agenda", 1612), item("scarica supporto &Tecnico", 1615), separator,
          item("&Sian (vecchio portale)", 1616), item("&Telematico (vecchio)", 1617), separator,
          item("ria&Vvio", 1614, 'v')}},
        {"&Fine", {item("&Fine lavoro", 1032, 'x')}},
    };
    window_.add<dialog::MenuBar>(kClientCols, std::move(menus));
}

void MainMenu::dispatch(int id) {
    const std::optional<Command> c = command(id);
    if (!c) return;
    // There is no default case, so an action added to the enum needs its own case here or choosing
    // it does nothing.
    switch (c->action) {
        case Action::program: return start_program(*c);
        case Action::program_waited: return start_waited(*c);
        case Action::console_request: return console_request(c->request_item);
        case Action::restart: return restart_launcher();
        case Action::news: return edit_news();
        case Action::registry_files: return view_file("C:\\TELE");
        case Action::e_invoice_files: return view_file(data_.e_invoice_folder);
        case Action::customers_and_articles: return export_customers_and_articles();
        case Action::lot_lists: return show_lot_lists(c->argument);
        case Action::web_page: return open_web_page(*c);
        // For this action the program field holds the message itself.
        case Action::not_available: return tell(std::string(c->program));
        // Both are needed: end() finishes the window's run and ended_ stops the loop in run().
        // Unlike close_window(), this does not go on to the outer launcher.
        case Action::end: ended_ = true; window_.end(dialog::Result::Ok); return;
        case Action::nothing: return;
    }
}

// Turns an exception into text as well, including one thrown by before_start, so that a failed
// start leaves the menu running and callers have one kind of failure to show.
std::string MainMenu::launch(const handover::StartRequest& r) {
    try {
        return start(r);
    } catch (const std::exception& error) {
        // A hand-over record that could not be written, a folder missing.
        return error.what();
    }
}

// The common part of each start: the program's name and the hooks for the terminal the menu is
// using. The form of start is left at its default.
handover::StartRequest MainMenu::request(std::string_view program) const {
    handover::StartRequest r;
    r.program = std::string(program);
    r.hooks = handover::terminal_hooks(console_);
    return r;
}

void MainMenu::start_program(const Command& c) {
    handover::StartRequest r = request(c.program);
    if (!c.argument.empty()) r.args = {std::string(c.argument)};
    const handover::ArchiveKind kind = c.archive_kind;
    r.passed.handed_over = true;
    r.passed.archive_kind = kind;
    // Runs as part of the start. The records must be written while the archive is still open, and
    // closing comes last so that the new program finds them in the files. The command is captured
    // as a copy.
    r.before_start = [this, c, kind] {
        if (c.menu_write == MenuWrite::journal) handover::write_journal_request(archive_, data_.company);
        if (c.menu_write == MenuWrite::report_exchange) handover::write_report_exchange_request(archive_);
        handover::write_handover(archive_, std::to_string(data_.year), kind);
        archive_.close_all();
    };
    // Only a failure comes back; the menu stays as it was.
    tell(launch(r), true);
}

// The menu stays, so the program gets the year and company as arguments instead of through the
// hand-over record.
void MainMenu::start_waited(const Command& c) {
    handover::StartRequest r = request(c.program);
    r.form = handover::StartForm::wait;
    r.quiet = true;
    r.args = {data_.year_code, data_.company};
    if (const std::string failure = launch(r); !failure.empty()) tell(failure, true);
}

void MainMenu::console_request(int item) {
    handover::StartRequest r = request("textdeck");
    // The menu and item numbers go both with the request and into the record written below:
    // choosing 1605 passes 4 and 5 by either way.
    r.passed.console_request = {{4, item}};
    r.before_start = [this, item] {
        handover::write_console_request(archive_, 4, item);
        archive_.close_all();
    };
    tell(launch(r), true);
}

// A folder without a company (the first start on a new machine): company 001
// is created and its form opened, so that the first day starts with the
// firm's own data; the console menu then comes back to this menu.
void MainMenu::open_first_company() {
    // All three signs must be there before a company is created: none counted, the code DAT and no
    // name. If one is missing the menu goes on as usual.
    if (data_.company_count > 0 || data_.company != "DAT" || !data_.company_name.empty()) return;
    const std::string code = handover::take_new_company(archive_);
    // The data is read again with the new code, and the window refreshed, before the message
    // appears over it.
    data_ = read_start_data(archive_, code, "");
    refresh();
    tell("Nessuna ditta in questa cartella: creata la ditta " + code + ", di cui si apre la scheda.");
    // Item 2 is the one the button "Ditta" also asks for.
    console_request(2);
}

void MainMenu::restart_launcher() {
    handover::StartRequest r = request("qira");
    r.before_start = [this] { archive_.close_all(); };
    tell(launch(r), true);
}

// The new menu is started without arguments, so it takes its company and date from the files.
void MainMenu::restart_self() {
    handover::StartRequest r = request("mainhub");
    r.before_start = [this] { archive_.close_all(); };
    tell(launch(r), true);
}

void MainMenu::view_file(std::string_view folder) {
    dialog::FileDialogOptions options;
    options.title = std::string(folder);
    // The title keeps the Windows form the user knows, while the dialog opens the folder it maps
    // to here.
    options.folder = paths::map_windows_path(folder);
    const std::optional<fs::path> chosen = dialog::open_file_dialog(console_, options);
    // Leaving the dialog without a choice is not an error and shows no message.
    if (!chosen) return;
    const process::Outcome shown = outside::edit_text_file(chosen->string(), handover::terminal_hooks(console_));
    if (!shown.ok) tell(shown.message, true);
}

void MainMenu::export_customers_and_articles() {
    std::string error;
    // If the write fails the editor is not opened, so an older list is not shown as if it were
    // new.
    if (!write_customers_and_articles(archive_, error)) return tell(error, true);
    const process::Outcome shown = outside::edit_text_file(kCustomersAndArticlesFile, handover::terminal_hooks(console_));
    if (!shown.ok) tell(shown.message, true);
}

void MainMenu::show_lot_lists(std::string_view mode) {
    stock::StockContext context(archive_);
    std::string error;
    const bool written = write_lot_lists(context, error);
    // Closed before the result is looked at, so that it happens after a failure too, and before
    // the search tool is started.
    archive_.close_all();
    if (!written) return tell(error, true);
    // C shows the single movements; any other value, R in the table, shows the grouped stock. Both
    // files are written in either case.
    const bool movements = mode == "C";
    process::RunOptions options;
    options.hooks = handover::terminal_hooks(console_);
    const process::RunResult run =
        process::run_and_wait("RERAZ",
                              {movements ? kLotMovementsFile : kLotStockFile,
                               movements ? "Lista_Lotti" : "Lista_Lotti_Raggruppata"},
                              options);
    // Only a failure to start is reported; how the tool ended is not looked at.
    if (!run.started) tell(run.message, true);
}

void MainMenu::open_web_page(const Command& c) {
    const WebAddress address =
        web_address(c, paths::installation_setting(c.program), data_.company_data.company_fiscal_code);
    // An empty address means that none could be made, and the message then says why.
    if (address.url.empty()) return tell(address.message, true);
    const process::Outcome opened = outside::open_document(address.url, "");
    if (!opened.ok) tell(opened.message, true);
}

void MainMenu::edit_news() {
    const process::Outcome shown = outside::edit_text_file("NEWS", handover::terminal_hooks(console_));
    if (!shown.ok) tell(shown.message, true);
}

// Back goes down to number 0 and forward up to the company count. At either end no code is chosen
// and nothing is read, but the menu is still restarted.
void MainMenu::switch_company(int step) {
    const int n = company_number(data_.company);
    std::string chosen;
    if (step < 0 && n > 0) chosen = company_code_of(n - 1);
    if (step > 0 && n < data_.company_count) chosen = company_code_of(n + 1);
    if (!chosen.empty()) data_ = read_start_data(archive_, chosen, "");
    // The menu starts again for the company TTY.DAT now holds.
    restart_self();
}

// A year is changed by writing a work date in it. Back from 2024 writes "311223", and 2000 is the
// lowest year reached. Forward goes no further than today's year: if today is in 2024, from 2022
// it writes "311223" and from 2023 today's date.
void MainMenu::switch_year(int step) {
    const int work_year = data_.year;
    std::string date;
    if (step < 0 && work_year - 1 >= 2000) date = "3112" + std::to_string(work_year - 1).substr(2);
    if (step > 0) {
        // The date of today is in the form DDMMYY, so its last two digits are the year.
        const int today_year = framework::full_year(today_.substr(4, 2));
        if (today_year > work_year)
            date = work_year + 1 == today_year ? today_ : "3112" + std::to_string(work_year + 1).substr(2);
    }
    // At a limit the date stays empty and the stored one is left alone; reading again then does no
    // harm.
    if (!date.empty()) write_work_date(date);
    read_data();
    refresh();
}

// Changes the work date in record 1 and sets no other field. It does not touch data_, so callers
// read the data again afterwards.
void MainMenu::write_work_date(const std::string& date) {
    handover::change_record_1<archives::Data>(archive_, archives::Data_slot, archives::L_61, archives::W_61,
                                              [&](archives::Data& d) { d.work_date = date; });
}

void MainMenu::take_picked_date() {
    write_work_date(ddmmyy_of(picker_->date()));
    read_data();
    refresh();
}

void MainMenu::leave_with_escape() {
    // If there is a product line to go back to, Escape hands over to its program without asking;
    // the question below is only for a menu without one.
    if (const auto line = handover::product_line(handover::clear_menu_on_leaving(archive_))) {
        handover::StartRequest r = request(line->program);
        r.suite_only = true;
        // A start that succeeds does not come back here, but a failed one may already have changed
        // the folder. It is put back because the menu finds its files in the current folder.
        const fs::path before = fs::current_path();
        r.before_start = [this, line] {
            archive_.close_all();
            change_folder(line->folder);
        };
        const std::string failure = launch(r);
        std::error_code ignored;
        // The form with an error code does not throw, so the reason of the failed start is still
        // shown.
        fs::current_path(before, ignored);
        tell(failure, true);
        return;
    }
    const dialog::Answer answer = dialog::message_box(console_, "Termine del programma Olvenio?",
                                                      "Hai chiesto di uscire!", dialog::Buttons::yes_no_cancel);
    // No and cancel both return to the menu.
    if (answer == dialog::Answer::yes) close_window();
}

void MainMenu::close_window() {
    ended_ = true;
    window_.end(dialog::Result::Ok);
    // Without the marker nobody is waiting for the menu's end and nothing more is started.
    if (!handover::take_outer_launcher_marker(archive_)) return;
    handover::StartRequest r = request("outerlaunch");
    // The program is waited for, after which run() returns. The folder is not put back, since the
    // menu is ending anyway.
    r.form = handover::StartForm::wait;
    r.suite_only = true;
    const std::string folder = archives::trim(data_.settings.par_register_folder);
    r.before_start = [this, folder] {
        // The archive is closed before the folder changes. A blank register folder leaves the
        // program in the current one.
        archive_.close_all();
        if (!folder.empty()) change_folder(folder);
    };
    if (const std::string failure = launch(r); !failure.empty()) tell(failure, true);
}

// Throws if the folder cannot be entered. It is called from before_start, so launch() catches this
// and the text reaches the user through tell().
void MainMenu::change_folder(std::string_view folder) {
    const fs::path where = paths::map_windows_path(folder);
    std::error_code ec;
    fs::current_path(where, ec);
    if (ec) throw std::runtime_error("La cartella " + where.string() + " non esiste");
}

void MainMenu::tell(const std::string& text, bool beep) {
    // Lets callers pass the result of launch() straight on: an empty text means there is nothing
    // to report.
    if (text.empty()) return;
    // The window is drawn again first, so that the message stands over the menu and not over what
    // a started program left on the screen.
    window_.draw(console_.screen());
    dialog::message_box(console_, kMessageTitle, text, dialog::Buttons::ok, beep);
}

}  // namespace qira::mainhub
