// RIPIX: the opening balances of the year and the carry-over of the last
// half-year, record 1 of RIPOX; written only once all 24 are entered.
#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/numbers.h"
#include "framework/windows.h"
#include "programs/oilbook09/oilbook09.h"

namespace qira::oilbook09 {

using archives::trim;

namespace {

// A std::string rather than a char, so that a literal on either side can be joined to it with +.
const std::string kBar(1, static_cast<char>(179));

// Each label must be 7 characters wide: with its bar it fills 8 columns, the same step that
// place() in RIPIX uses to put the figures under the labels.
std::string cells(const char* a, const char* b) {
    std::string out;
    for (int i = 0; i < 4; ++i) out += std::string(a) + kBar + b + kBar;
    return out;
}

}  // namespace

// The figures are edited as text in a local array, so Esc can leave at any field without touching
// the archive. The record is read through LERIPX at the start and written in one go after the last
// field.
void OilBook09::RIPIX() {
    trace.enter("RIPIX");
    const framework::WindowDescriptor w = framework::form_window(2, 1, 25, 70);
    framework::SavedScreen under = framework::FINAPRI(screen.screen(), w, "RIPORTI");
    show(3, 2, " RIPORTI DI INIZIO ANNO", 0, 7);
    const char* forms[] = {"OLII   SFUSI", "OLII   CONFEZIONATI"};
    for (int t = 0; t < 2; ++t) {
        // The two blocks start at rows 4 and 11, which leaves rows 9 and 16 free under their
        // labels for the figures.
        const int top = 4 + t * 7;
        show(top, 3, forms[t], 0, 7);
        show(top + 1, 3, "ORIGINE ESCLUSIVA              " + kBar + "ORIGINE PREVALENTE", 0, 7);
        show(top + 2, 3, "EXTRAVERGINE   " + kBar + "VERGINE        " + kBar + "EXTRAVERGINE   " + kBar + "VERGINE", 0, 7);
        show(top + 3, 3, "quantita' (lt)", 0, 7);
        show(top + 4, 3, cells("Carico ", "Scarico"), 0, 7);
    }
    show(18, 2, " RIPORTI ULTIMO SEMESTRALE", 0, 7);
    show(19, 3, "ORIGINE ESCLUSIVA              " + kBar + "ORIGINE PREVALENTE", 0, 7);
    show(20, 3, "EXTRAVERGINE   " + kBar + "VERGINE        " + kBar + "EXTRAVERGINE   " + kBar + "VERGINE", 0, 7);
    show(21, 3, cells("Sfuso  ", "Confez."), 0, 7);
    std::array<double, 24> values = LERIPX();
    // Eight figures to a row, 8 columns apart. Index 10 falls in the second row: row 16, column 3
    // + 2 * 8 = 19.
    auto place = [](size_t i, int& row, int& column) {
        row = i < 8 ? 9 : i < 16 ? 16 : 23;
        column = 3 + static_cast<int>(i % 8) * 8;
    };
    for (size_t i = 0; i < 24; ++i) {
        int row, column;
        place(i, row, column);
        show(row, column, framework::format_mask("#######", static_cast<float>(values[i])), 0, 7);
    }
    show_bar(bars_.empty);
    std::array<std::string, 24> typed;
    for (size_t i = 0; i < 24; ++i) typed[i] = archives::number_text(static_cast<float>(values[i]));
    for (size_t i = 0; i < 24;) {
        int row, column;
        place(i, row, column);
        const int exit = edit(row, column, 7, trim(typed[i]));
        if (exit == framework::kExitEsc) {
            framework::FINCHIU(screen.screen(), std::move(under));
            return;  // nothing written, not even the values already typed
        }
        // Going up drops what was just typed in this field, because edited() is read only further
        // down. On the first field the cursor stays where it is.
        if (exit == framework::kExitUp) {
            if (i > 0) --i;
            continue;
        }
        typed[i] = trim(edited());
        show(row, column, framework::format_mask("#######", static_cast<float>(archives::read_number(typed[i]))), 0,
             7);
        ++i;
    }
    // Record 1 is read again and unpacked before the new values go in, so that W_20 packs a filled
    // structure and not a blank one.
    archive.O(archives::Ripox_slot);
    archive.get(archives::Ripox_slot, 1);
    archives::Ripox r;
    archives::L_20(archive.buffer(archives::Ripox_slot), r);
    // Text and number are stored side by side. LERIPX takes the text when it reads the values
    // back.
    for (size_t i = 0; i < 24; ++i)
        r.opening_values[i] = archives::Num{typed[i], static_cast<float>(archives::read_number(typed[i]))};
    archives::W_20(r, archive.buffer(archives::Ripox_slot));
    archive.put(archives::Ripox_slot, 1);
    framework::FINCHIU(screen.screen(), std::move(under));
}

}  // namespace qira::oilbook09
