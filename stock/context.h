// What the stock routines take from the program that runs them: its open
// archive, its screen, the settings they read and the work date. The
// routines overwrite the archive buffers of the records they read, as the
// calling programs expect of them.
#pragma once

#include <string>
#include <vector>

#include "archives/archive.h"
#include "archives/layout_context.h"
#include "archives/layouts.h"
#include "framework/dates.h"
#include "framework/error_window.h"
#include "framework/screen_state.h"
#include "platform/process/process.h"

namespace qira::stock {

// The settings record's fields the stock routines read.
struct StockSettings {
    bool oil_mill_link = false;      // tanks shared with the oil-mill program
    std::string oil_mill_folder;     // its folder, trimmed (a Windows prefix)
    bool pomace_processing = false;  // pomace oil goes into the tanks
    bool counter_sales = false;      // counter sales count in the article stock

    static StockSettings from(const archives::Param& param);
};

struct StockContext {
    explicit StockContext(archives::Archive& archive_) : archive(archive_) {
        layout.date_sort_number = framework::DATNUM;
    }

    archives::Archive& archive;
    // Where the wait and warning windows are drawn; none when null (a
    // recomputation run without a screen).
    framework::ScreenState* screen = nullptr;
    StockSettings settings;
    std::string work_date;     // DDMMYY
    std::string company_name;  // heads the printed reports
    // Leaves and restores the terminal around the search tool.
    process::TerminalHooks terminal;
    // The terminal's suffix of the work files (the tank list, the search
    // tool's answer), so that terminals sharing a folder keep them apart.
    std::string terminal_suffix;
    archives::LayoutContext layout;  // the readers' settings (date sort number set)
    // The document count as last read from INDFAT; the recomputations leave
    // it updated.
    long document_count = 0;
    // The program's trace for its error window; every routine records
    // itself there on entry.
    framework::RoutineTrace* trace = nullptr;

    void enter(std::string_view routine) {
        if (trace) trace->enter(routine);
    }
};

// What a run passed over: records naming articles, tanks or lots that do
// not exist and the like, one Italian line each.
using Notes = std::vector<std::string>;

}  // namespace qira::stock
