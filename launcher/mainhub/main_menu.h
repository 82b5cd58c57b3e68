// mainhub, the main menu: the window from which every program of the suite
// is started and to which every console program returns. It shows the
// company, work date, year, release and terminal, switches company, year
// and work date in place, and hands the terminal to the program chosen.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "archives/archive.h"
#include "launcher/handover/start.h"
#include "launcher/mainhub/commands.h"
#include "launcher/mainhub/start_data.h"
#include "platform/console/console.h"
#include "platform/dialog/controls.h"
#include "platform/dialog/date_picker.h"
#include "platform/dialog/dialog.h"

namespace qira::mainhub {

class MainMenu {
public:
    // `args` are the command line's arguments; `today` the computer's date
    // DDMMYY.
    MainMenu(console::Console& console, std::vector<std::string> args, std::string today);

    // The window until the menu is left or a program takes its place.
    // Returns the exit status.
    int run();

    // What starts a program; tests put a stand-in here.
    std::function<std::string(const handover::StartRequest&)> start = handover::start;

    const std::string& title() const { return window_.title(); }
    const StartData& data() const { return data_; }

    // A command of the table, as a button or a menu item gives it.
    void dispatch(int id);

private:
    void read_data();
    void build_window();
    void refresh();
    void add_program_buttons();
    void add_switches();
    void add_menu_bar();

    void start_program(const Command& command);
    void start_waited(const Command& command);
    void console_request(int item);
    void open_first_company();
    void restart_launcher();
    void view_file(std::string_view folder);
    void edit_news();
    void export_customers_and_articles();
    void show_lot_lists(std::string_view mode);
    void open_web_page(const Command& c);
    void switch_company(int step);
    void switch_year(int step);
    void write_work_date(const std::string& date);
    void take_picked_date();
    void restart_self();
    void leave_with_escape();
    void close_window();

    handover::StartRequest request(std::string_view program) const;
    // start, with a failure to write or to change folder said as a reason.
    std::string launch(const handover::StartRequest& r);
    // The working folder of a program started from another line or folder
    // (a folder named by data is only ever a working folder).
    static void change_folder(std::string_view folder);
    void tell(const std::string& text, bool beep = false);

    console::Console& console_;
    std::string date_argument_;
    std::string today_;
    archives::Archive archive_;
    StartData data_;
    handover::ArchiveKind archive_kind_ = handover::ArchiveKind::none;

    dialog::Dialog window_;
    dialog::Label* year_ = nullptr;
    dialog::DatePicker* picker_ = nullptr;
    bool ended_ = false;
};

}  // namespace qira::mainhub
