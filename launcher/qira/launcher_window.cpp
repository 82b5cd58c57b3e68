#include "launcher/qira/launcher_window.h"

#include <exception>

#include "archives/layouts.h"
#include "archives/record.h"
#include "launcher/handover/menu_records.h"
#include "launcher/handover/start.h"
#include "launcher/handover/terminal_records.h"
#include "launcher/macro/macro.h"
#include "launcher/qira/start_up.h"
#include "launcher/qira/updates.h"
#include "platform/dialog/geometry.h"
#include "platform/dialog/message_box.h"
#include "platform/paths/paths.h"

namespace qira::launcher {

namespace {

using dialog::from_dialog_units;

constexpr console::Attr kTitleAttr = console::make_attr(1 | 8, 7);
constexpr console::Attr kFooterAttr = console::make_attr(15, 1);
constexpr std::string_view kMessageTitle = "Qira";

// The window is 420 by 315 dialog units.
constexpr int kClientRows = 315 / 8;
constexpr int kClientCols = 420 / 4;

// The record lengths of the updates dialog's files.
constexpr size_t kUpdateFlagsLength = 76;
constexpr size_t kUpdateDatesLength = 20;

std::string window_title() { return ":: Olvenio :: Rel. " + std::string(kRelease); }

bool switched_on(std::string_view flag) { return !flag.empty() && flag[0] == 'S'; }

}  // namespace

Launcher::Launcher(console::Console& console, std::string today, LauncherPrograms programs)
    : console_(console), today_(std::move(today)), programs_(std::move(programs)),
      window_(window_title(), kClientRows, kClientCols) {}

int Launcher::run() {
    if (!start_up()) return 1;
    build_window();
    window_.run(console_);
    return 0;
}

bool Launcher::start_up() {
    if (const auto failure = make_fixed_folders()) {
        tell(*failure + "\nQira non puo' partire.", true);
        return false;
    }
    try {
        updates_flags_.open(paths::resolve("VERICO.DAT"), kUpdateFlagsLength);
        updates_dates_.open(paths::resolve("ULTOL.DAT"), kUpdateDatesLength);
        const handover::TerminalStart terminal = handover::prepare_terminal_file(archive_);
        archive_.codes().company = terminal.company;
        archive_.codes().archive = terminal.company;
        archive_.codes().folder_prefix = terminal.folder_prefix;
        work_date_file_ = open_work_date_file(terminal.folder_prefix);
        archive_.O(archives::Qterm_slot);
        archive_.get(archives::Qterm_slot, 1);
        archives::Qterm qterm;
        archives::L_91(archive_.buffer(archives::Qterm_slot), qterm);
        terminal_number_ = archives::trim(archives::nul_to_blank(qterm.terminal_number));
    } catch (const std::exception& error) {
        tell(std::string(error.what()) + "\nQira non puo' partire.", true);
        return false;
    }
    return true;
}

void Launcher::build_window() {
    window_.add<dialog::Label>(from_dialog_units(60, 1, 350, 50), "Olvenio 2025", dialog::Align::Centre,
                               kTitleAttr);
    window_.add<dialog::Label>(from_dialog_units(25, 50, 420, 47), "Gestione Magazzino e Fatturazione",
                               dialog::Align::Centre);
    window_.add<dialog::Label>(from_dialog_units(130, 100, 40, 8), "Data", dialog::Align::Centre);
    window_.add<dialog::Label>(from_dialog_units(130, 130, 40, 8), "Terminale", dialog::Align::Centre);
    // The edit boxes are one row high, on the row of their captions.
    date_ = &window_.add<dialog::EditBox>(from_dialog_units(175, 100, 70, 8), today_);
    terminal_ = &window_.add<dialog::EditBox>(from_dialog_units(175, 130, 70, 8), terminal_number_);
    window_.add<dialog::Button>(from_dialog_units(175, 160, 70, 30), "Avvio", [this] { start_day(); });
    // The two picture buttons side by side, without the overlap their
    // places would give them in cells.
    window_.add<dialog::Button>(from_dialog_units(300, 230, 52, 50), "Windows", [this] {
        show_installation_notes(console_);
    });
    window_.add<dialog::Button>(from_dialog_units(355, 230, 60, 50), "Aggiorna", [this] { update(); });
    window_.add<dialog::Label>(from_dialog_units(0, 290, 467, 25), "", dialog::Align::Centre, kFooterAttr);

    // The hidden default button: Enter that no control takes is a Tab, so
    // that it moves from the date to the terminal and on to "Avvio", which
    // it then presses.
    window_.on_enter = [this] { macro::send_keys(console_, "{TAB}"); };
    window_.focus(*date_);
}

void Launcher::start_day() {
    const std::string date = date_->text();
    const std::string terminal = archives::trim(terminal_->text());
    if (date.size() != 6 || !valid_work_date(date)) {
        if (date.size() == 6) console_.beep();
        date_->set_text(today_);
        window_.focus(*date_);
        return;
    }
    if (!valid_terminal(terminal)) {
        tell("Numero di terminale non valido: da 1 a 4 lettere o cifre.", true);
        window_.focus(*terminal_);
        return;
    }
    date_->set_text(shown_date(date));
    try {
        archive_.O(archives::Qterm_slot);
        archives::W_91(archives::Qterm{terminal}, archive_.buffer(archives::Qterm_slot));
        archive_.put(archives::Qterm_slot, 1);

        LauncherWorkDate record = read_work_date(work_date_file_);
        run_start_of_day_jobs(date, record.last_list_build);
        record.data.work_date = date;
        record.data.release_text = std::string(kRelease);
        write_work_date(work_date_file_, record);
    } catch (const std::exception& error) {
        tell(error.what(), true);
        return;
    }
    hand_over_to_main_menu();
}

void Launcher::run_start_of_day_jobs(const std::string& date, std::string& last_list_build) {
    archives::Param settings;
    archive_.O(archives::Param_slot);
    archive_.get(archives::Param_slot, 1);
    archives::L_7(archive_.buffer(archives::Param_slot), settings);
    archive_.close(archives::Param_slot);

    if (switched_on(settings.par_check_schedule)) {
        // The reminder is a full-screen program: it has the terminal until it
        // ends, and the day goes on after it.
        handover::StartRequest reminder;
        reminder.program = programs_.reminder;
        reminder.form = handover::StartForm::wait;
        reminder.hooks = handover::terminal_hooks(console_);
        reminder.before_start = [this] { handover::mark_reminder_start(archive_); };
        if (const std::string failure = handover::start(reminder); !failure.empty()) tell(failure, true);
    }

    if (switched_on(settings.par_ready_lists) && archives::trim(last_list_build) != date) {
        handover::StartRequest lists;
        lists.program = programs_.item_lists;
        lists.args = {date.substr(4, 2), archive_.codes().company};
        lists.form = handover::StartForm::wait;
        lists.quiet = true;
        // A failed build is tried again at the next start of the day.
        if (const std::string failure = handover::start(lists); failure.empty()) last_list_build = date;
        else tell(failure, true);
    }
}

void Launcher::update() {
    if (!choose_updates(console_, updates_flags_, updates_dates_, programs_.updater)) return;
    // The updater downloads in the launcher's place and starts it again.
    archive_.close_all();
    handover::StartRequest download;
    download.program = programs_.updater;
    download.hooks = handover::terminal_hooks(console_);
    if (const std::string failure = handover::start(download); !failure.empty()) tell(failure, true);
}

void Launcher::hand_over_to_main_menu() {
    archive_.close_all();
    handover::StartRequest menu;
    menu.program = programs_.main_menu;
    menu.hooks = handover::terminal_hooks(console_);
    // Only a failure comes back: the launcher stays as it was.
    const std::string failure = handover::start(menu);
    const bool missing = failure == process::not_found_message(programs_.main_menu);
    tell(missing ? failure + "\nIl menu principale non e' installato." : failure, true);
}

void Launcher::tell(const std::string& text, bool beep) {
    // The box goes over the window as it stands now.
    if (date_) window_.draw(console_.screen());
    dialog::message_box(console_, kMessageTitle, text, dialog::Buttons::ok, beep);
}

}  // namespace qira::launcher
