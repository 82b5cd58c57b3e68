// DESCRI: the five texts of the growers' declarations, one file each
// (stem + "." + company code, every season's), twenty lines of 76
// characters edited one after the other. Each line is written as soon as
// it is confirmed; F1, arrow up and ESC leave the line as it was stored.
#include <array>
#include <utility>

#include "archives/record.h"
#include "framework/boxes.h"
#include "citrus/citrus_menu.h"
#include "framework/popupmenu.h"
#include "programs/citrustools/citrustools.h"

namespace qira::citrustools {

namespace {

struct DeclarationText {
    const char* caption;
    std::uint8_t hot;
    const char* stem;
    const char* title;
};

constexpr std::array<DeclarationText, 5> declaration_texts = {{
    {"Impegno", 1, "DESIMP", "IMPEGNO"},
    {"atto Notorio", 6, "DESATN", "ATTO NOTORIO"},
    {"Autentica", 1, "DESAUT", "AUTENTICA"},
    {"Volume di affari", 1, "DESVOL", "VOLUME DI AFFARI"},
    {"Richiesta di iscrizione", 1, "DESISC", "RICHIESTA DI ISCRIZIONE"},
}};

constexpr int text_lines = 20;
constexpr int text_slot = archives::Desline_slot;

}  // namespace

std::string CitrusTools::stored_line(long n) {
    archive.get(text_slot, n);
    archives::Desline line;
    archives::L_303(archive.buffer(text_slot), line);
    return line.line;
}

// Line n written; lines before it that the file never held are written
// blank first, so the file stays a run of whole text lines.
void CitrusTools::store_line(long n, const std::string& text) {
    save_whole([&] {
        for (long k = archive.file(text_slot).count() + 1; k < n; ++k) {
            archive.get(text_slot, k);
            archives::W_303(archives::Desline{}, archive.buffer(text_slot));
            archive.put(text_slot, k);
        }
        archives::Desline line;
        line.line = text;
        archive.get(text_slot, n);
        archives::W_303(line, archive.buffer(text_slot));
        archive.put(text_slot, n);
    });
}

void CitrusTools::DESCRI() {
    trace.enter("DESCRI");
    framework::SavedScreen saved = open_job_window(2, 1, 40, 84, "DESCRIZIONI");
    citrus::CitrusMenu menu;
    for (const DeclarationText& t : declaration_texts) menu.add(t.caption, t.hot);
    int remembered = 1;
    for (;;) {
        trace.enter("MEDESC");
        show_bar("");
        if (remembered < 1 || remembered > 10) remembered = 1;
        int current = remembered;
        const int chosen = citrus::show_menu(console, menu, "DESCRIZIONI", current, 10, 88);
        if (chosen == popupmenu::menu_escape) break;
        if (chosen > 0) remembered = chosen;
        if (chosen < 1 || chosen > static_cast<int>(declaration_texts.size())) {
            beep();
            continue;
        }
        edit_text(declaration_texts[static_cast<size_t>(chosen - 1)].stem,
                  declaration_texts[static_cast<size_t>(chosen - 1)].title);
    }
    if (archive.is_open(text_slot)) archive.close(text_slot);
    framework::FINCHIU(screen.screen(), std::move(saved));
}

void CitrusTools::edit_text(const char* stem, const char* title) {
    trace.enter("DESC10");
    screen.box_coordinates = "4,4,26,81";
    screen.box_title = title;
    framework::r10700(screen);
    if (archive.is_open(text_slot)) archive.close(text_slot);
    archive.set_stem(text_slot, std::string(stem) + ".");
    archive.O(text_slot);
    for (long n = 1; n <= text_lines; ++n)
        show(5 + static_cast<int>(n), 5, archives::fit(stored_line(n), 76), 15, 1);
    trace.enter("DESC20");
    long n = 1;
    while (n <= text_lines) {
        const std::string stored = stored_line(n);
        show(5 + static_cast<int>(n), 5, archives::fit(stored, 76), 15, 1);
        const int exit = edit(5 + static_cast<int>(n), 5, -76, archives::trim_right(stored));
        if (exit == framework::kExitEsc) {
            show(5 + static_cast<int>(n), 5, archives::fit(stored, 76), 15, 1);
            return;
        }
        if (exit == framework::kExitUp) {
            show(5 + static_cast<int>(n), 5, archives::fit(stored, 76), 15, 1);
            if (n > 1) --n;
            continue;
        }
        store_line(n, edited());
        show(5 + static_cast<int>(n), 5, archives::fit(edited(), 76), 15, 1);
        ++n;
    }
}

}  // namespace qira::citrustools
