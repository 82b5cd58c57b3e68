/*
 * Tests the code of each document and of its lines, counts those that break the rule and, when
 * writing, blanks them. The first test runs on a plain read; only a failing field goes on to
 * blank_unless, which tests it again inside locked_update before changing it. A field already
 * blank is passed over in both places, so a second run over unchanged data counts nothing.
 */
#include "programs/docreport/cleanup.h"

#include <functional>

#include "archives/counters.h"
#include "archives/document_lines.h"
#include "archives/layouts.h"
#include "archives/numtext.h"

namespace qira::docreport {

namespace {

bool begins_with_capital(std::string_view text) { return !text.empty() && text[0] >= 'A' && text[0] <= 'Z'; }

// Blanks, or NULs of a record never written: nothing to clean.
bool is_blank(std::string_view text) { return text.find_first_not_of(std::string_view(" \0", 2)) == std::string_view::npos; }

// Blanks the field when `keep` says no, under the record's lock; whether
// it was changed.
bool blank_unless(archives::Archive& archive, int slot, long k, std::string_view field,
                  const std::function<bool(std::string_view)>& keep) {
    const archives::FieldLayout& f = archives::field_layout(slot, field);
    bool changed = false;
    archive.locked_update(slot, k, [&](archives::Record& r) {
        const std::string_view stored = r.text(f.offset, f.width);
        // The copy read under the lock decides: if another terminal has entered a good code or
        // blanked the field since the first test, nothing is set and `changed` stays false.
        if (keep(stored) || is_blank(stored)) return;
        r.set_text(f.offset, f.width, std::string(f.width, ' '));
        changed = true;
    });
    return changed;
}

}  // namespace

CleanupCount clean_codes(archives::Archive& archive, long count, bool write) {
    CleanupCount done;
    const archives::FieldLayout& reason = archives::field_layout(archives::Datfat_slot, "doc_reason");
    const archives::FieldLayout& code = archives::field_layout(archives::Fatdor_slot, "line_oil_kind");
    for (long n = 1; n <= count; ++n) {
        archive.get(archives::Datfat_slot, n);
        const std::string_view stored = archive.buffer(archives::Datfat_slot).text(reason.offset, reason.width);
        if (!begins_with_capital(stored) && !is_blank(stored)) {
            // A dry run counts on the first test alone, a writing run only what blank_unless
            // really changed, so the two totals can differ.
            if (!write || blank_unless(archive, archives::Datfat_slot, n, "doc_reason", begins_with_capital))
                ++done.headers;
        }
        for (int j = 1; j <= archives::lines_per_document; ++j) {
            const long r = archives::document_line_record(n, j);
            archive.get(archives::Fattur_slot, r);
            const archives::Record& line = archive.buffer(archives::Fattur_slot);
            const bool empty_line = archives::read_number(line.text(0, 9)) == 0 && archives::read_number(line.text(9, 5)) == 0;
            // With both numbers of the line at 0 even "A1" goes; "a1" goes whatever they are.
            const auto keep = [&](std::string_view text) { return begins_with_capital(text) && !empty_line; };
            archive.get(archives::Fatdor_slot, r);
            const std::string_view line_code = archive.buffer(archives::Fatdor_slot).text(code.offset, code.width);
            if (keep(line_code) || is_blank(line_code)) continue;
            if (!write || blank_unless(archive, archives::Fatdor_slot, r, "line_oil_kind", keep)) ++done.lines;
        }
    }
    return done;
}

}  // namespace qira::docreport
