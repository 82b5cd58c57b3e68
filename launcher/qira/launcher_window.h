// qira, the start-up launcher: makes the suite's fixed folders, takes the
// work date and the terminal number in a small window and, on "Avvio",
// stores both, runs the start-of-day jobs the settings ask for (payment
// reminder, article lists) and hands the terminal to the main menu.
#pragma once

#include <string>

#include "archives/archive.h"
#include "archives/datafile.h"
#include "platform/console/console.h"
#include "platform/dialog/controls.h"
#include "platform/dialog/dialog.h"

namespace qira::launcher {

// The programs the launcher starts; tests name stand-ins.
struct LauncherPrograms {
    std::string reminder = "duedesk";
    std::string item_lists = "itemlists";
    std::string main_menu = "mainhub";
    std::string updater = "updater";
};

class Launcher {
public:
    // `today` is the computer's date DDMMYY, the date proposed.
    Launcher(console::Console& console, std::string today, LauncherPrograms programs = {});

    // The start-up and the window until it is left (ESC, the close box) or
    // the main menu takes over. Returns the exit status: 1 when the start-up
    // could not make a folder or open a file, which it has said.
    int run();

    const dialog::Dialog& window() const { return window_; }

private:
    // Start-up steps: folders, files, terminal number. False after saying
    // why the launcher cannot go on.
    bool start_up();
    void build_window();
    // "Avvio".
    void start_day();
    // The payment reminder and the article lists, as the settings ask.
    void run_start_of_day_jobs(const std::string& date, std::string& last_list_build);
    void hand_over_to_main_menu();
    // "Aggiorna": the updates dialog, then the updater in the launcher's place.
    void update();
    // A message in a box over the window.
    void tell(const std::string& text, bool beep = false);

    console::Console& console_;
    std::string today_;
    LauncherPrograms programs_;

    archives::Archive archive_;
    archives::DataFile updates_flags_;  // VERICO.DAT and ULTOL.DAT, for the updates dialog
    archives::DataFile updates_dates_;
    archives::DataFile work_date_file_;
    std::string terminal_number_;

    dialog::Dialog window_;
    dialog::EditBox* date_ = nullptr;
    dialog::EditBox* terminal_ = nullptr;
};

}  // namespace qira::launcher
