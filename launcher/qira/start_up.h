// What the start-up launcher keeps and checks besides its window: its
// release, the suite's fixed folders, its view of the work-date record
// DATA.DAT, and the checks of the date and terminal number typed in.
#pragma once

#include <ctime>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "archives/datafile.h"
#include "archives/layouts.h"

namespace qira::launcher {

inline constexpr std::string_view kRelease = "2025.01a";

// The folders every workstation needs, in the order they are made.
std::span<const std::string_view> fixed_folders();

// Makes the missing fixed folders in order. On the first that cannot be
// made, stops and returns a message naming it (nothing after it is made).
std::optional<std::string> make_fixed_folders();

// Record 1 of DATA.DAT as the launcher keeps it: the work date and release
// of every program's record and, right after them, the work date of the
// last build of the article lists.
struct LauncherWorkDate {
    archives::Data data;
    std::string last_list_build;  // DDMMYY, or blanks
};
inline constexpr size_t kListBuildWidth = 6;
inline constexpr size_t kLauncherDataLength = archives::Data_length + kListBuildWidth;

// DATA.DAT under the folder prefix, opened (created when missing) with the
// launcher's record length.
archives::DataFile open_work_date_file(std::string_view folder_prefix);
// A record or part of one that was never written reads as blanks.
LauncherWorkDate read_work_date(const archives::DataFile& file);
void write_work_date(archives::DataFile& file, const LauncherWorkDate& record);

// The computer's date as DDMMYY.
std::string date_of(std::time_t when);
// Six characters DDMMYY that make a date of the calendar.
bool valid_work_date(std::string_view text);
// "150325" as the date box shows it once taken: "15.03.2025".
std::string shown_date(std::string_view ddmmyy);

// The terminal number goes into file names: one to four letters or digits.
bool valid_terminal(std::string_view text);

}  // namespace qira::launcher
