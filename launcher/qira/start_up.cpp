/*
 * Makes folders, keeps the work-date record and checks typed values. The file from
 * open_work_date_file goes to read_work_date and write_work_date, which both use record 1. A write
 * replaces the whole record, so changing one part means reading first and passing the other back.
 */
#include "launcher/qira/start_up.h"

#include <array>

#include "archives/record.h"
#include "framework/dates.h"
#include "framework/tables.h"
#include "platform/paths/paths.h"

namespace qira::launcher {

namespace {

// Parents stand before their subfolders, as C:\TELE before C:\TELE\INVIATI. XML names no drive and
// is made in the current folder.
constexpr std::array<std::string_view, 7> kFixedFolders = {
    "C:\\QIRA", "XML", "C:\\QIRA_ELE", "C:\\1OLV", "C:\\TELE", "C:\\TELE\\INVIATI", "C:\\QIRA\\PDF",
};

}  // namespace

std::span<const std::string_view> fixed_folders() { return kFixedFolders; }

std::optional<std::string> make_fixed_folders() {
    for (std::string_view folder : kFixedFolders) {
        std::string message;
        if (!paths::make_folders(paths::map_windows_path(folder), &message)) return message;
    }
    return std::nullopt;
}

archives::DataFile open_work_date_file(std::string_view folder_prefix) {
    return archives::DataFile(paths::resolve(std::string(folder_prefix) + "DATA.DAT"), kLauncherDataLength);
}

LauncherWorkDate read_work_date(const archives::DataFile& file) {
    archives::Record record = file.get(1);
    record.nul_to_blank(0, kLauncherDataLength);
    LauncherWorkDate read;
    archives::L_61(archives::Record(record.bytes().substr(0, archives::Data_length)), read.data);
    read.last_list_build = std::string(record.text(archives::Data_length, kListBuildWidth));
    return read;
}

void write_work_date(archives::DataFile& file, const LauncherWorkDate& record) {
    archives::Record head(archives::Data_length);
    archives::W_61(record.data, head);
    // The shared layout fills 17 bytes and the list date the next six: 1503242025.01a, three
    // blanks, 150324.
    archives::Record whole(head.bytes() + archives::fit(record.last_list_build, kListBuildWidth));
    file.put(1, whole);
}

std::string date_of(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char text[7];
    std::strftime(text, sizeof text, "%d%m%y", &local);
    return text;
}

bool valid_work_date(std::string_view text) {
    if (text.size() != 6) return false;
    return framework::r21000(text) == 0;
}

std::string shown_date(std::string_view ddmmyy) {
    const std::string d(ddmmyy);
    // The century is fixed, so 290200 gives 29.02.2000. Under four characters substr throws;
    // valid_work_date rules that out beforehand.
    return d.substr(0, 2) + "." + d.substr(2, 2) + ".20" + d.substr(4, 2);
}

bool valid_terminal(std::string_view text) {
    if (text.empty() || text.size() > 4) return false;
    // "../x" has an allowed length and is refused here, at its first dot.
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    return true;
}

}  // namespace qira::launcher
