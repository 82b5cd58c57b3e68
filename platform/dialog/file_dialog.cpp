/*
 * Lets the user walk through folders and pick an existing file. The listing, the name box and the
 * button all lead to one function, take(), which enters a folder, ends the dialog with a file, or
 * shows a message. The entries array and the list's rows are filled together in the same order, so
 * a selected row number also finds the real name.
 */
#include "platform/dialog/file_dialog.h"

#include <fnmatch.h>

#include <algorithm>
#include <system_error>
#include <vector>

#include "platform/dialog/controls.h"
#include "platform/dialog/list_view.h"

namespace qira::dialog {

namespace fs = std::filesystem;

// Splits the filter at ";" and trims blanks round each part: "*.txt; *.csv" tries "*.txt", then
// "*.csv". Empty parts are skipped, so an empty filter matches nothing.
bool matches_pattern(const std::string& name, const std::string& patterns) {
    size_t start = 0;
    while (start <= patterns.size()) {
        size_t end = patterns.find(';', start);
        if (end == std::string::npos) end = patterns.size();
        std::string p = patterns.substr(start, end - start);
        p.erase(0, p.find_first_not_of(' '));
        p.erase(p.find_last_not_of(' ') + 1);
        // fnmatch would want a dot in the name for "*.*", and a file without an extension would be
        // left out.
        if (p == "*.*") p = "*";
        if (!p.empty() && ::fnmatch(p.c_str(), name.c_str(), FNM_CASEFOLD) == 0) return true;
        start = end + 1;
    }
    return false;
}

namespace {

constexpr int kRows = 18;
constexpr int kCols = 64;

struct Entry {
    std::string name;
    bool folder;
};

std::vector<Entry> list_folder(const fs::path& folder, const std::string& pattern) {
    std::vector<Entry> entries;
    if (folder.has_parent_path() && folder != folder.root_path()) entries.push_back({"..", true});
    std::error_code ec;
    // Errors go to ec instead of being thrown: a folder that cannot be read gives a short list,
    // often just "..".
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // Kept apart from ec, so that an entry whose type cannot be read does not stop the
        // listing. Such an entry is treated as a file and must match the pattern.
        std::error_code kind;
        if (it->is_directory(kind)) entries.push_back({name, true});
        else if (matches_pattern(name, pattern)) entries.push_back({name, false});
    }
    // The sort starts after "..", which must stay on top: a folder named "+a" would otherwise come
    // before it. Folders precede files, and names compare by byte, so "Z" comes before "a".
    std::sort(entries.begin() + (entries.empty() || entries[0].name != ".." ? 0 : 1), entries.end(),
              [](const Entry& a, const Entry& b) {
                  if (a.folder != b.folder) return a.folder;
                  return a.name < b.name;
              });
    return entries;
}

}  // namespace

std::optional<fs::path> open_file_dialog(console::Console& console, const FileDialogOptions& options) {
    std::error_code ec;
    // Made absolute so that the way up is known: a plain "." has no parent to offer as "..".
    fs::path folder = fs::absolute(options.folder, ec).lexically_normal();
    std::vector<Entry> entries;
    std::optional<fs::path> chosen;

    Dialog dialog(options.title, kRows, kCols);
    auto& where = dialog.add<Label>(Rect{0, 1, 1, kCols - 2}, "");
    auto& list = dialog.add<ListView>(Rect{1, 1, kRows - 6, kCols - 2});
    dialog.add<Label>(Rect{kRows - 4, 1, 1, 11}, "Nome file:");
    auto& name = dialog.add<EditBox>(Rect{kRows - 4, 12, 1, kCols - 13}, options.proposed_name);
    dialog.add<Label>(Rect{kRows - 3, 1, 1, kCols - 2},
                      "Tipo file: " + options.filter_description + " (" + options.pattern + ")");
    auto& message = dialog.add<Label>(Rect{kRows - 2, 1, 1, kCols - 2}, "");
    // 61 cells of text and the column's grid line fill the list's 62.
    list.set_columns({{"Nome", kCols - 3, Align::Left}});

    auto show = [&] {
        entries = list_folder(folder, options.pattern);
        where.set_text("Cartella: " + console::utf8_to_cp437(folder.string()));
        // Clearing also drops the selection, which would otherwise point into the new entries.
        list.clear_rows();
        for (const Entry& e : entries)
            list.add_row({console::utf8_to_cp437(e.folder ? "[" + e.name + "]" : e.name)});
    };
    // A folder is entered; an existing file ends the dialog.
    auto take = [&](const fs::path& path) {
        std::error_code err;
        // Normalising resolves the "..": from /a/b it leads to /a/, so the path shown does not
        // grow with each step up.
        const fs::path full = (path.is_absolute() ? path : folder / path).lexically_normal();
        if (fs::is_directory(full, err)) {
            folder = full;
            name.set_text("");
            show();
        } else if (fs::is_regular_file(full, err)) {
            chosen = full;
            dialog.end(Result::Ok);
        } else {
            message.set_text("File non trovato.");
        }
    };
    // Text in the name box wins over the selected row. Entering a folder empties the box, so that
    // the selection counts again.
    auto open = [&] {
        if (!name.text().empty()) take(fs::path(name.text()));
        else if (const auto i = list.selected()) take(fs::path(entries[*i].name));
    };
    // Works on the row even when the name box holds text. Names come from entries, since the row
    // text has brackets round folders and is converted for the screen.
    list.on_activate = [&](std::optional<size_t> i) {
        if (i) take(fs::path(entries[*i].name));
    };
    list.look = [](size_t, size_t) { return Look{}; };
    auto& ok = dialog.add<Button>(Rect{kRows - 1, kCols / 2 - 14, 1, 12}, "&Apri", open);
    dialog.add<Button>(Rect{kRows - 1, kCols / 2 + 2, 1, 12}, "A&nnulla", [&] { dialog.end(Result::Cancel); });
    dialog.set_default(ok);
    dialog.focus(name);
    show();
    if (dialog.run(console) != Result::Ok) return std::nullopt;
    return chosen;
}

}  // namespace qira::dialog
