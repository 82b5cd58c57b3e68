// RERAZ: the free-text search over a CSV list. The caller writes the list
// and starts RERAZ on it; the window shows the list under a search box,
// refills it from the file on every change of the search text, sorts it by
// a clicked column, and writes the key of the chosen row to the result
// file SELEZ (or SELEZ plus the caller's suffix), which is created empty at
// start so that a stale answer is never read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console/console.h"
#include "platform/dialog/controls.h"
#include "platform/dialog/dialog.h"
#include "platform/dialog/list_view.h"
#include "tools/csv_list.h"

namespace qira::tools {

struct RerazArgs {
    std::string list_file = "ARTICOLI.csv";
    std::string title = "Tipo";
    std::string suffix;  // as given, less its blanks
};

// The command-line arguments after the program name, with the defaults
// for those missing or blank. The font name and size (arguments 4 and 5)
// do not apply to the terminal.
RerazArgs parse_reraz_args(const std::vector<std::string>& args);

// "SELEZ" plus the suffix when it starts with a number other than 0;
// "SELEZ" otherwise.
std::string result_file_name(std::string_view suffix);

inline constexpr std::string_view kRerazHint = "Digita in RERAZ per trovare qualsiasi occorrenza";

class Reraz {
public:
    // Reads the list's columns and formats, creates the empty result file
    // and fills the list, laying the window out for a screen of that size.
    Reraz(RerazArgs args, int screen_rows, int screen_cols);
    ~Reraz();

    // Runs the window until a row is chosen or it is left.
    dialog::Result run(console::Console& console);

    // Refills the list from the file; `search` is code page 437 text as
    // typed, used when it has more than two characters.
    void fill(std::string_view search);
    // A click on the header of column j (0-based).
    void header_click(size_t column);
    // Writes the result for the row (none: nothing selected) and ends.
    void choose(std::optional<size_t> row);

    const dialog::ListView& list() const { return *list_; }
    dialog::ListView& list() { return *list_; }
    dialog::Dialog& window() { return window_; }
    std::string status() const { return status_->text(); }
    const std::filesystem::path& result_path() const { return result_path_; }

private:
    struct Layout {
        std::vector<dialog::ListColumn> columns;
        std::vector<ColumnFormat> formats;
    };
    static Layout read_layout(const std::filesystem::path& path);
    int client_cols() const;
    bool read_list(bool all);
    dialog::Look look(size_t row, size_t column) const;

    RerazArgs args_;
    std::filesystem::path list_path_;
    std::filesystem::path result_path_;
    Layout layout_;
    std::vector<bool> ascending_flags_;
    std::string text_;                      // the list file as last read
    // What the file was when text_ was read: a file unchanged since is not
    // read again on every keystroke.
    struct FileStamp {
        std::uintmax_t device = 0, inode = 0;
        std::intmax_t size = 0;
        std::intmax_t modified_s = 0, modified_ns = 0, changed_s = 0, changed_ns = 0;
        bool operator==(const FileStamp&) const = default;
    };
    std::optional<FileStamp> text_stamp_;   // none: text_ is not the file's
    // The list shows every row of text_, in the first column's order.
    bool all_rows_shown_ = false;
    size_t rows_from_ = 0;                  // where the rows begin in text_
    // The rows shown, as places of their lines in text_ in the order shown
    // (the list's cells are cut from a line when it is drawn).
    struct Rows;
    std::unique_ptr<Rows> rows_;
    std::vector<std::string> problems_;     // what the list file got wrong, in Italian
    dialog::Dialog window_;
    dialog::ListView* list_ = nullptr;
    dialog::EditBox* search_ = nullptr;
    dialog::StatusBar* status_ = nullptr;
};

}  // namespace qira::tools
