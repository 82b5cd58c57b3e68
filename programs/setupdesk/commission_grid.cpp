// 45000: the commission grid, 10 customer classes by 10 article classes, in
// record 1 of PROVVI. Each accepted cell is written at once, alone, into
// the record as the file holds it, so that two terminals editing the grid
// never undo each other's cells.
#include "archives/counters.h"
#include "archives/numtext.h"
#include "framework/numbers.h"
#include "programs/setupdesk/setupdesk.h"

namespace qira::setupdesk {

namespace {

constexpr int kSide = 10;
constexpr int kCells = kSide * kSide;

// Cell k (1-100) at row 9 + r, column 6 * (c + 1).
int cell_row(int k) { return 9 + (k - 1) / kSide + 1; }
int cell_col(int k) { return 6 * ((k - 1) % kSide + 2); }

std::string cell_shown(float value) { return value > 0 ? framework::format_mask("##.##", value) : "     "; }

}  // namespace

int SetupDesk::r45000() {
    trace.enter(45000);
    framework::WindowDescriptor window = framework::message_window(5, 4, 21, 72);
    window.title_position = 2;
    framework::SavedScreen saved = framework::FINAPRI(screen.screen(), window, "PROVVIGGIONI");
    static constexpr std::string_view kHead[] = {
        "       ARTICOLO──────────────────────────────────────────────────> ",
        " ┌────┬─────┬─────┬─────┬─────┬─────┬─────┬─────┬─────┬─────┬─────┐",
        " │Stat│  1  │  2  │  3  │  4  │  5  │  6  │  7  │  8  │  9  │  10 │",
        " ├────┼─────┼─────┼─────┼─────┼─────┼─────┼─────┼─────┼─────┼─────┤",
    };
    for (int i = 0; i < 4; ++i) show(6 + i, 5, console::utf8_to_cp437(kHead[i]), 0, 11);
    constexpr std::string_view kMargin = "CLIENTE";
    for (int r = 1; r <= kSide; ++r) {
        std::string line(1, r <= static_cast<int>(kMargin.size()) ? kMargin[static_cast<size_t>(r - 1)] : '\xB3');
        line += "\xB3" + framework::format_mask("###", r) + " \xB3";
        for (int c = 1; c <= kSide; ++c) line += "\xFA\xFA.\xFA\xFA\xB3";
        show(9 + r, 5, line, 0, 11);
    }
    show(20, 5, console::utf8_to_cp437("V└────┴─────┴─────┴─────┴─────┴─────┴─────┴─────┴─────┴─────┴─────┘"), 0, 11);

    archives::Provvi grid;
    read_record_1(archives::Provvi_slot, grid, archives::L_26);
    for (int k = 1; k <= kCells; ++k)
        show(cell_row(k), cell_col(k), cell_shown(grid.commission_cells[static_cast<size_t>(k - 1)].value), 0, 11);

    show_bar(bars_.empty);
    const archives::FieldLayout& cells = archives::field_layout(archives::Provvi_slot, "commission_cells");
    for (int k = 1; k <= kCells;) {
        archives::Num& cell = grid.commission_cells[static_cast<size_t>(k - 1)];
        const int code = edit(cell_row(k), cell_col(k), 5, cell.text);
        if (code == framework::kExitEsc) break;
        if (code == framework::kExitUp) {
            // The cell left shows its stored value in the mask again, not
            // the editor's text.
            show(cell_row(k), cell_col(k), cell_shown(cell.value), 0, 11);
            if (k > 1) --k;
            continue;
        }
        cell.text = edited();
        cell.value = archives::read_single(cell.text);
        show(cell_row(k), cell_col(k), cell_shown(cell.value), 0, 11);
        archive.O(archives::Provvi_slot);
        archive.locked_update(archives::Provvi_slot, 1, [&](archives::Record& r) {
            r.set_text(cells.offset + static_cast<size_t>(k - 1) * cells.width, cells.width, cell.text);
        });
        archive.close(archives::Provvi_slot);
        ++k;
    }
    framework::FINCHIU(screen.screen(), std::move(saved));
    return step::form;
}

}  // namespace qira::setupdesk
