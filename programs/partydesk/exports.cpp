/*
 * Builds the text of both export files in memory and writes nothing to disk. build_exports walks
 * the parties type by type, then the invoices, and hands raw record buffers to the two line
 * functions, which cut each field out through cell. Record counts come from count_field, whose
 * file must already be open. The caller gets the archive back with the party type possibly changed
 * and the files used here closed.
 */
#include "programs/partydesk/exports.h"

#include "archives/counters.h"
#include "archives/document_lines.h"
#include "archives/layouts.h"
#include "archives/numtext.h"

namespace qira::partydesk {

namespace {

using archives::trim;

// A field as stored, at its full width, made safe for the line.
std::string cell(const archives::Record& r, int slot, std::string_view name, char separator) {
    const archives::FieldLayout& f = archives::field_layout(slot, name);
    std::string text(r.text(f.offset, f.width));
    text.resize(f.width, ' ');
    // One character replaces one, so the width holds: with ";" as separator "ROSSI;FIGLI" becomes
    // "ROSSI FIGLI", while a comma is kept. The cast matters where char is signed, since accented
    // letters above 127 would otherwise count as below 32 and be blanked.
    for (char& c : text)
        if (c == separator || static_cast<unsigned char>(c) < 32 || c == 127) c = ' ';
    return text;
}

// Reads record `k` into the slot's shared buffer, replacing what was there. NULs become blanks
// first so that trim removes them as padding.
long count_field(archives::Archive& archive, int slot, long k, std::string_view name) {
    archive.get(slot, k);
    const archives::FieldLayout& f = archives::field_layout(slot, name);
    return archives::whole(trim(archives::nul_to_blank(archive.buffer(slot).text(f.offset, f.width))));
}

}  // namespace

std::string party_export_line(char kind, const archives::Record& p, char separator) {
    std::string line(1, kind);
    line += separator;
    // With the kind in front these make nine columns, in the order of kCliforHeading; changing one
    // means changing the other. The last field also gets a separator.
    for (std::string_view name : {"party_name", "party_address", "party_cap", "party_town", "party_province",
                                  "party_tax_code", "party_vat_no", "party_zone"})
        line += cell(p, archives::Party_slot, name, separator) + separator;
    return line + "\r\n";
}

std::string movement_export_line(const archives::Record& h, const archives::Record& l, char separator) {
    std::string line = std::string("M") + separator;
    // The document's number, date and party are repeated on each article line, so a line can be
    // read alone.
    for (std::string_view name : {"doc_number", "doc_date", "doc_party"})
        line += cell(h, archives::Intfat_slot, name, separator) + separator;
    for (std::string_view name : {"line_qty", "line_description", "line_unit", "line_price", "line_vat_code"})
        line += cell(l, archives::Fattur_slot, name, separator) + separator;
    return line + "\r\n";
}

ExportFiles build_exports(archives::Archive& archive, const ExportChoice& choice) {
    const char separator = choice.spreadsheet ? ',' : ';';
    ExportFiles out;
    if (choice.spreadsheet) out.parties = std::string(kCliforHeading) + "\r\n";
    archive.O(archives::PartyCounters_slot);
    for (int type : {1, 2}) {
        if (!(type == 1 ? choice.customers : choice.suppliers)) continue;
        // The party type doubles as the record number in the counters file: 1 for customers, 2 for
        // suppliers.
        const long parties = count_field(archive, archives::PartyCounters_slot, type, "party_count");
        // The type is set before the party file is opened, and the file is closed after each pass
        // so that the same slot can open for the next type.
        archive.set_party_type(type);
        archive.O(archives::Party_slot);
        for (long k = 1; k <= parties; ++k) {
            archive.get(archives::Party_slot, k);
            out.parties += party_export_line(type == 1 ? 'C' : 'F', archive.buffer(archives::Party_slot), separator);
            ++out.party_lines;
        }
        archive.close(archives::Party_slot);
    }
    archive.close(archives::PartyCounters_slot);
    if (!choice.movements) return out;
    const int slots[] = {archives::Indfat_slot, archives::Tipfat_slot, archives::Intfat_slot, archives::Fattur_slot};
    for (int slot : slots) archive.O(slot);
    const long documents = count_field(archive, archives::Indfat_slot, 1, "doc_count");
    const archives::FieldLayout& article = archives::field_layout(archives::Fattur_slot, "line_article");
    const archives::FieldLayout& type = archives::field_layout(archives::Tipfat_slot, "doc_type");
    std::string lines;
    for (long d = 1; d <= documents; ++d) {
        archive.get(archives::Tipfat_slot, d);
        // The type record shares the document's number, so other documents are passed over before
        // their header and lines are read.
        if (archive.buffer(archives::Tipfat_slot).text(type.offset, type.width) != "FT") continue;
        archive.get(archives::Intfat_slot, d);
        const archives::Record header = archive.buffer(archives::Intfat_slot);
        archive.file(archives::Fattur_slot)
            .get_run(archives::document_line_record(d, 1), archives::lines_per_document, lines);
        for (int k = 0; k < archives::lines_per_document; ++k) {
            // The document's lines arrive as one block, and line `k` starts at k times the record
            // length.
            const archives::Record line(lines.substr(static_cast<size_t>(k) * archives::Fattur_length,
                                                     archives::Fattur_length));
            // A line without an article code is skipped, even if it has a description; later lines
            // are still looked at.
            if (trim(archives::nul_to_blank(line.text(article.offset, article.width))).empty()) continue;
            out.movements += movement_export_line(header, line, separator);
            ++out.movement_lines;
        }
    }
    for (int slot : slots) archive.close(slot);
    return out;
}

}  // namespace qira::partydesk
