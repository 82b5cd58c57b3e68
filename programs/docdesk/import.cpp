// IMPOFAT: F7 on the type of a new document loads a document of an earlier
// year into the entry screen, with a blank number and date, to be saved
// again in this year. Only a year whose files exist is opened (a mistyped
// year would otherwise create empty files); this year's files are opened
// again whatever happens.
#include <cctype>
#include <filesystem>

#include "archives/catalogue.h"
#include "archives/document_lines.h"
#include "archives/layouts.h"
#include "archives/numtext.h"
#include "archives/record.h"
#include "documents/document_headers.h"
#include "documents/searches.h"
#include "framework/windows.h"
#include "programs/docdesk/docdesk.h"

namespace qira::documents {

namespace {

constexpr int kYearFiles[] = {archives::Indfat_slot, archives::Intfat_slot, archives::Tipfat_slot,
                              archives::Datfat_slot, archives::Fattur_slot, archives::Fatdor_slot};

bool two_digits(std::string_view year) {
    return year.size() == 2 && std::isdigit(static_cast<unsigned char>(year[0])) &&
           std::isdigit(static_cast<unsigned char>(year[1]));
}

// The year before a two-digit year code: 25 -> 24, 00 -> 99.
std::string year_before(std::string_view year) {
    const int y = two_digits(year) ? (year[0] - '0') * 10 + (year[1] - '0') : 1;
    const int before = (y + 99) % 100;
    return std::string(1, static_cast<char>('0' + before / 10)) + static_cast<char>('0' + before % 10);
}

}  // namespace

// The document files of the year code `year` on their slots.
void DocDesk::open_year_files(const std::string& year) {
    archive.codes().year = year;
    for (int slot : kYearFiles) archive.O(slot);
    open_party_type_ = 0;  // the party archive is opened again under the year's name when next needed
}

void DocDesk::IMPOFAT() {
    trace.enter("IMPOFAT");
    const std::string current = archive.codes().year;
    framework::SavedScreen saved =
        framework::FINAPRI(screen.screen(), framework::message_window(10, 10, 14, 42), "Anno 20" + current);
    show(12, 12, "Anno Precedente: ", 0, 11);
    std::string year;
    for (;;) {
        if (edit(12, 29, 2, year_before(current)) == framework::kExitEsc) {
            framework::FINCHIU(screen.screen(), std::move(saved));
            show(1, 1, current, 0, 7);  // FIMPX
            return;
        }
        year = archives::trim(edited());
        if (year.size() == 1) year = "0" + year;
        archives::Codes codes = archive.codes();
        codes.year = year;
        if (two_digits(year) && year != current &&
            std::filesystem::is_regular_file(archives::file_name(archives::Indfat_slot, codes)))
            break;
        beep();
    }
    framework::FINCHIU(screen.screen(), std::move(saved));
    open_year_files(year);
    archive.get(archives::Indfat_slot, 1);
    archives::Indfat counters;
    archives::L_11(archive.buffer(archives::Indfat_slot), counters);
    long chosen = -1;
    if (import_search) {
        chosen = import_search(archives::whole(counters.doc_count));
    } else {
        SearchContext context(archive);
        context.customer_count = state_.customer_count;
        context.supplier_count = state_.supplier_count;
        context.doc_count = archives::whole(counters.doc_count);
        context.terminal = terminal_hooks();
        context.terminal_suffix = terminal_suffix();
        chosen = RICFAT(context);
        if (!context.message.empty()) notice("RICERCA", context.message);
        console.screen().mark_all_dirty();
    }
    if (chosen >= 1) {
        read_headers(archive, chosen, state_.intfat, state_.tipfat, state_.datfat);
        state_.intfat.doc_number.clear();
        state_.intfat.doc_date.clear();
        for (int k = 1; k <= archives::lines_per_document; ++k) {
            LineSlot& l = state_.lines[static_cast<size_t>(k - 1)];
            const long record = archives::document_line_record(chosen, k);
            archive.get(archives::Fattur_slot, record);
            archives::L_18(archive.buffer(archives::Fattur_slot), l.fattur);
            archive.get(archives::Fatdor_slot, record);
            archives::L_19(archive.buffer(archives::Fatdor_slot), l.fatdor);
        }
    }
    // FIMPO: this year's files again, their counters, the first page.
    open_year_files(current);
    read_progressive_numbers();
    if (chosen >= 1) {
        open_party_archive(state_.tipfat.doc_type);
        state_.party = read_party(open_party_type_, archives::whole(state_.intfat.doc_party));
        r36000(false);
        state_.loaded_type.clear();  // still a new document, of the type it brought
        r39000(1, 25);
    }
    show(1, 1, current, 0, 7);  // FIMPX
}

}  // namespace qira::documents
