// The assembly of a line (ASS1, ASSE): F7 on the line after an assembled
// article offers the article's free assemblies; the chosen one is held by
// that line for the save, which marks it sold, and its components' serial
// numbers are written as text lines below it, into empty slots.
#include "archives/numtext.h"
#include "archives/record.h"
#include "documents/assemblies.h"
#include "documents/line_slots.h"
#include "framework/picklist.h"
#include "programs/docdesk/docdesk.h"

namespace qira::documents {

long DocDesk::ASSE(long article) {
    trace.enter("ASSE");
    const std::vector<FreeAssembly> free = free_assemblies(archive, article);
    if (free.empty()) return -1;
    std::vector<std::string> rows;
    for (const FreeAssembly& f : free) rows.push_back(f.row);
    framework::WindowDescriptor w = framework::window_at(1, 1, 50, 0);
    w.style = 1;
    w.title_position = 2;
    w.shadow_colour = 7;
    w.text_colour = 240;
    w.frame_colour = w.title_colour = 112;
    const int chosen = framework::SCELTA(console, rows, 1, 0, w, "Compo 1... Compo 2... Cod", 0, 207);
    return chosen < 1 ? -1 : free[static_cast<size_t>(chosen - 1)].offset;
}

void DocDesk::ASS1(int line) {
    trace.enter("ASS1");
    if (line < 2) return;
    LineSlot& assembled = state_.lines[static_cast<size_t>(line - 2)];
    const long article = archives::whole(assembled.fattur.line_article);
    if (article < 1) return;
    archive.O(archives::Artico_slot);
    archive.get(archives::Artico_slot, article);
    archives::Artico a;
    archives::L_6(archive.buffer(archives::Artico_slot), a);
    if (a.art_assembled != "S") return;
    const long offset = ASSE(article);
    if (offset <= 0) return;
    const long record = assembly_record(article, offset);
    const std::vector<std::string> texts = assembly_component_lines(archive, record);
    // The component lines go below the assembled line, into empty slots or
    // slots inserted there; with no room for them nothing changes.
    const bool full = !is_empty_line(state_.lines.back());
    for (size_t i = 0; i < texts.size(); ++i) {
        const size_t k = static_cast<size_t>(line - 1) + i;
        if (k >= state_.lines.size() || (full && !is_empty_line(state_.lines[k]))) {
            beep();
            return;
        }
    }
    int after = line - 1;
    for (const std::string& text : texts) after = place_text_line(state_.lines, after, text);
    assembled.assembly_record = record;
    const int page = state_.line_entry.page;
    r39000((page - 1) * 25 + 1, page * 25);
}

bool DocDesk::assemblies_sold_elsewhere() {
    const std::string number = archives::trim(state_.intfat.doc_number);
    for (const LineSlot& l : state_.lines)
        if (l.assembly_record > 0 &&
            assembly_sold_elsewhere(archive, l.assembly_record, state_.tipfat.doc_type, number))
            return true;
    return false;
}

}  // namespace qira::documents
