/*
 * Collects oil movements as rows and writes them, and separately the customers and suppliers, as
 * fixed-length upload records. One collector walks the documents and their lines, the other the
 * register moves, and both append to the same vector, whose size gives each row its sequence
 * number. The writer then sorts the rows, joins bulk and packed rows of a packing, numbers them
 * within each date and packs one record per row or pair. Failed checks go to the error list: a
 * movement with errors is still written, whereas a subject with problems is left out and missing
 * from the returned list.
 */
#include "oilregister/upload_run2009.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "archives/catalogue.h"
#include "archives/document_lines.h"
#include "archives/layouts.h"
#include "archives/numtext.h"
#include "archives/oil2009_layouts.h"
#include "framework/dates.h"
#include "framework/numbers.h"
#include "oilregister/document_kinds.h"
#include "oilregister/row_table.h"
#include "oilregister/upload2009.h"
#include "oilregister/upload_records.h"
#include "stock/counters.h"

namespace qira::oilregister::y2009 {

using archives::fit;
using archives::trim;

namespace {

// The types that move oil: those of the registry's tables, and the counter
// sale, the returns to suppliers and the customer returns, which carry
// their own codes.
bool moves_oil(const std::string& type) {
    // Document types outside this list never become rows. direction handles each type named here,
    // so a new one needs a branch there too.
    return one_of(type, {"CA", "FR", "AU", "CD", "RC", "NC", "FT", "DD", "CO", "MI", "PR", "PI", "SC", "RD", "RI"});
}

// LEMOART's direction by type: 'C' load, 'S' unload, ' ' none.
char direction(const std::string& type, char form, bool first_line) {
    // Here form 'S' is bulk and 'C' packed, while the result uses the same letters for unload and
    // load. In an MI the first bulk line is the load and the later ones are unloads.
    if (one_of(type, {"CA", "FR", "AU", "CD", "RC", "NC"})) return 'C';
    if (one_of(type, {"FT", "DD", "CO", "SC", "RD", "RI"})) return 'S';
    if (type == "MI") return form == 'S' ? (first_line ? 'C' : 'S') : ' ';
    if (type == "PR") return form == 'S' ? 'S' : 'C';
    if (type == "PI") return first_line ? 'C' : 'S';
    return ' ';
}

// CONTRCAU: the code of a document without one, by type and form; blank
// for the types the registry's table does not list.
std::string derived_code(const std::string& type, char form, bool customer_without_vat) {
    // Used only when the document has no code of its own. SC, RD and RI move oil but get an empty
    // code here, so theirs must come from the document.
    if (one_of(type, {"CA", "FR", "AU", "CD", "RC"})) return "C0";
    if (type == "NC") return form == 'S' ? "C7" : "C8";
    if (type == "FT" || type == "DD") return form == 'C' && customer_without_vat ? "S0" : "S1";
    if (type == "CO") return form == 'S' ? "S1" : "S0";
    if (type == "MI") return form == 'S' ? "M1" : "";
    if (type == "PR") return "L";
    if (type == "PI") return "C5";
    return "";
}

std::string category_of_kind(char kind) {
    // An unknown letter gives an empty category, which zero_padded later writes as "00".
    switch (kind) {
        case 'V': return "1";
        case 'E': return "2";
        case 'C': return "3";
        case 'L': return "4";
        default: return "";
    }
}

std::string two_decimals(double v) {
    // The amount goes back to text because a row keeps its quantity as text, whatever its source.
    // snprintf bounds the write to the buffer.
    char text[40];
    std::snprintf(text, sizeof text, "%.2f", v);
    return text;
}

// Built just like the label used for a zero coefficient, so all errors of one document carry the
// same heading.
std::string error_key(const Row& r) { return "Doc " + trim(r.doc_number) + " del " + framework::DATBAR(r.doc_date); }

// The customers and suppliers the records name, read once each.
class Parties {
public:
    explicit Parties(archives::Archive& archive) : archive_(archive) {}
    // The result, the empty party included, stays in the cache under type and number, so a
    // repeated party costs no second read.
    const archives::Party& get(int type, long n) {
        const auto key = std::make_pair(type, n);
        auto it = cache_.find(key);
        if (it != cache_.end()) return it->second;
        archives::Party p;
        // Zero or a negative number means no party: an empty one is returned without touching the
        // archive.
        if (n > 0) {
            // Customers and suppliers share one slot, so it is reopened only when the type
            // changes. Switching the party type elsewhere while this object is in use would make
            // it read from the wrong file.
            if (open_ != type) {
                archive_.set_party_type(type);
                archive_.O(archives::Party_slot);
                open_ = type;
            }
            archive_.get(archives::Party_slot, n);
            archives::L_2(archive_.buffer(archives::Party_slot), p);
        }
        return cache_.emplace(key, p).first->second;
    }
    // A register party code: 1 to 8999 customer, 9000 + n supplier n.
    const archives::Party& by_code(long code) { return code >= 9000 ? get(2, code - 9000) : get(1, code); }

private:
    archives::Archive& archive_;
    // Zero is neither type, so the first read always opens the file.
    int open_ = 0;
    // A map keeps references to its elements valid while others are added; write_movements holds a
    // party and a principal at the same time and depends on that.
    std::map<std::pair<int, long>, archives::Party> cache_;
};

// The CUAA of a party: its VAT number when its flag says so, else its fiscal code.
std::string party_cuaa(const archives::Party& p) {
    // The flag alone decides: when the chosen number is empty the other is not tried, and the
    // result stays empty.
    return trim(p.party_sex == "X" ? p.party_vat_no : p.party_tax_code);
}

// Meant for one-digit categories: "3" gives "03", and an empty or zero one gives "00".
// write_movements reports values above 9.
std::string zero_padded(const std::string& category) {
    const std::string t = registry_text(trim(category));
    return t.empty() || archives::whole(t) == 0 ? "00" : ("0" + t).substr(0, 2);
}

// An empty date is not valid here, so a caller for which it is optional must test for that first.
bool valid_ddmmyy(const std::string& ddmmyy) {
    const std::string d = date8(ddmmyy);
    return !trim(d).empty() && framework::valid_ddmmyyyy(d);
}

// Puts the year first so that plain text comparison follows time: "150309" becomes "090315".
// Padding to six keeps the cuts valid on a short date.
std::string sort_date(const std::string& ddmmyy) {
    const std::string d = fit(ddmmyy, 6);
    return d.substr(4, 2) + d.substr(2, 2) + d.substr(0, 2);
}

}  // namespace

// For each document the header and type decide whether it counts; only then are its remaining data
// and its lines read. Rows are appended to what the vector already holds.
void rows_from_documents(archives::Archive& archive, const archives::LayoutContext& layout, const ExportPeriod& period,
                         std::vector<Row>& rows, ErrorList& errors, const ZeroCoefficient& warn,
                         const Progress& progress) {
    for (int slot : {archives::Indfat_slot, archives::Intfat_slot, archives::Tipfat_slot, archives::Datfat_slot,
                     archives::Fattur_slot, archives::Fatdor_slot, archives::Artico_slot})
        if (!archive.is_open(slot)) archive.O(slot);
    const long documents = stock::read_document_counts(archive).documents;
    Parties parties(archive);
    archives::Intfat head;
    archives::Tipfat type_record;
    archives::Datfat more;
    archives::Fattur line;
    archives::Fatdor marks;
    archives::Artico article;
    std::string lines, line_marks;
    for (long n = 1; n <= documents; ++n) {
        archive.get(archives::Intfat_slot, n);
        archives::L_12(archive.buffer(archives::Intfat_slot), head, layout);
        archive.get(archives::Tipfat_slot, n);
        archives::L_9(archive.buffer(archives::Tipfat_slot), type_record);
        const std::string type = trim(type_record.doc_type);
        const long party = archives::whole(head.doc_party);
        // Supplier documents look up the party in the supplier file, the rest among the customers;
        // the same letter later tells write_movements where to look.
        const char kind = supplier_document(type) ? 'F' : 'C';
        const archives::Party& p = parties.get(kind == 'F' ? 2 : 1, party);
        // Called before the filter, so the progress also advances over documents that are skipped.
        if (progress) progress(n, documents, type, p.party_name);
        // The blank date is ruled out before the period test, which therefore gets only dates that
        // are filled in.
        if (!moves_oil(type) || trim(head.doc_date).empty() || !period.contains(head.doc_date)) continue;
        archive.get(archives::Datfat_slot, n);
        archives::L_14(archive.buffer(archives::Datfat_slot), more);
        // The code is the first three characters of the reason field. When present it overrides
        // the derived one for all lines of the document.
        const std::string own_code = trim(fit(more.doc_reason, 8).substr(0, 3));
        // A party of type "S" counts as having no VAT number even if one is stored; this turns a
        // packed FT or DD from S1 into S0.
        const bool customer_without_vat = trim(p.party_vat_no).empty() || p.party_type == "S";
        const long number = archives::whole(head.doc_number);
        // Number 12 with flag A and suffix B gives "12A/B". A document without a number gets a
        // single blank.
        const std::string doc_number =
            number > 0 ? trim(head.doc_number) + trim(type_record.doc_type_flag) + "/" + trim(type_record.number_suffix)
                       : " ";
        const long first = archives::document_line_record(n, 1);
        // All line records of the document are read in one go from each file and cut apart by
        // record length below; line k of one belongs to line k of the other.
        archive.file(archives::Fattur_slot).get_run(first, archives::lines_per_document, lines);
        archive.file(archives::Fatdor_slot).get_run(first, archives::lines_per_document, line_marks);
        bool first_line = true;
        std::string first_tank, first_category;
        bool pr_cold = false, pr_organic = false;
        for (int k = 0; k < archives::lines_per_document; ++k) {
            archives::L_18(archives::Record(lines.substr(static_cast<size_t>(k) * archives::Fattur_length,
                                                         archives::Fattur_length)),
                           line);
            if (archives::whole(line.line_article) < 1) continue;
            archives::L_19(archives::Record(line_marks.substr(static_cast<size_t>(k) * archives::Fatdor_length,
                                                              archives::Fatdor_length)),
                           marks, layout);
            // Padded to three so that both the form and the kind letter can be read even from an
            // empty field.
            const std::string m = fit(marks.line_oil_kind, 3);
            const char form = m[0];
            if (form != 'S' && form != 'C') continue;
            const char mark = direction(type, form, first_line);
            std::string code = own_code.empty() ? derived_code(type, form, customer_without_vat) : own_code;
            // A packed MI line is dropped only when the document has no code; with one, it is kept
            // with a blank mark.
            if (mark == ' ' && own_code.empty() && code.empty() && type == "MI") continue;  // no packed MI row
            const long art = archives::whole(line.line_article);
            archive.get(archives::Artico_slot, art);
            archives::L_6(archive.buffer(archives::Artico_slot), article, layout);
            Row r;
            r.date = head.doc_date;
            r.doc_number = doc_number;
            r.doc_date = head.doc_date;
            r.party_kind = kind;
            r.party = party;
            r.code = code;
            if (form == 'S') {
                r.quantity = trim(line.line_qty.text);
            } else {
                const double coefficient = article.art_conversion.value;
                // A zero coefficient is warned about and recorded, but the row stays, with a
                // quantity of "0.00".
                if (coefficient == 0) {
                    if (warn) warn(trim(article.art_description));
                    errors.add_movement("Doc " + trim(doc_number) + " del " + framework::DATBAR(head.doc_date),
                                        "coefficiente di conversione Kg/Litri = 0: " + trim(article.art_description));
                }
                // Packed amounts are multiplied by the article's coefficient: 10 at 0.75 becomes
                // "7.50". Bulk amounts above keep their original text.
                r.quantity = two_decimals(framework::ROUND(line.line_qty.value * coefficient, 2));
            }
            r.category = category_of_kind(m[1]);
            // In a PR the cold and organic flags of the first line hold for the whole document; in
            // other types each line takes those of its own article.
            if (type != "PR" || first_line) {
                pr_cold = article.art_cold_extracted == "X";
                pr_organic = article.art_organic == "X";
            }
            r.cold = pr_cold;
            r.organic = pr_organic;
            r.lot = trim(marks.line_lot);
            r.tank = trim(marks.line_tank);
            r.form = form;
            // 'P' and 'C' excuse the row from having a party tax code when write_movements checks
            // it.
            r.marker = one_of(type, {"PR", "PI", "MI"}) ? 'P' : one_of(type, {"CO", "SC", "RI"}) ? 'C' : ' ';
            if (first_line) {
                first_tank = r.tank;
                first_category = r.category;
            }
            // For codes starting with M the first line names the destination, so its tank and
            // category are copied to it and to every later row of the document.
            if (code.starts_with('M')) {
                r.destination_tank = first_tank;
                r.destination_category = first_category;
            }
            r.plant = trim(more.doc_plant);
            // Decides which quantity columns are filled: 'X' loads and unloads bulk at once, 'P'
            // is treated like an unload. Only the other rows use the mark from direction.
            r.mark = type == "PR" ? 'X' : (code == "SP" || code == "TP1") ? 'P' : mark;
            // Zero or less leaves the text empty, and the writer then supplies its default.
            if (article.art_origin.value > 0) r.origin = trim(article.art_origin.text);
            if (article.art_origin_specific.value > 0) r.specific = trim(article.art_origin_specific.text);
            r.third_party = more.doc_third_party == "X" || more.doc_third_party == "S";
            r.principal = archives::whole(more.doc_principal.text);
            // Within one date lower values are written first, so CA documents precede PR and the
            // rest follow.
            r.priority = type == "CA" ? 1 : type == "PR" ? 2 : 3;
            // Lets the packing pairs stay inside one document; the other collector does not set
            // it.
            r.document = n;
            // The position in the shared vector settles ties in the later sort.
            r.sequence = static_cast<long>(rows.size());
            rows.push_back(std::move(r));
            first_line = false;
        }
    }
}

// A move already holds most of a row's data, so this mainly copies fields and applies defaults; no
// article is looked up.
void rows_from_moves(archives::Archive& archive, const ExportPeriod& period, std::vector<Row>& rows) {
    if (!archive.is_open(archives::Indfat_slot)) archive.O(archives::Indfat_slot);
    if (!archive.is_open(archives::Morego_slot)) archive.O(archives::Morego_slot);
    const long count = stock::read_document_counts(archive).register_moves;
    archives::Morego m;
    for (long k = 1; k <= count; ++k) {
        archive.get(archives::Morego_slot, k);
        archives::L_84(archive.buffer(archives::Morego_slot), m);
        // Only an explicit "N" keeps a move out; an empty mark means it is sent.
        if (trim(m.reg_send_to_registry) == "N" || trim(m.reg_operation_date).empty() ||
            !period.contains(m.reg_operation_date))
            continue;
        Row r;
        r.date = m.reg_operation_date;
        const long doc = archives::whole(m.reg_document_number);
        r.doc_number = trim(m.reg_document_number).empty() ? " " : framework::format_mask("######", static_cast<int>(doc));
        // Text that reads as zero, such as a word, replaces the formatted number, so it is not
        // lost.
        if (doc == 0 && !trim(m.reg_document_number).empty()) r.doc_number = trim(m.reg_document_number);
        // Without a document date the operation date is used.
        r.doc_date = trim(m.reg_document_date).empty() ? m.reg_operation_date : m.reg_document_date;
        const long party = archives::whole(m.reg_party_code.text);
        if (party > 0) {
            // Splits the register's party code: 9005 becomes supplier 5, 120 becomes customer 120.
            r.party_kind = party >= 9000 ? 'F' : 'C';
            r.party = party >= 9000 ? party - 9000 : party;
        }
        r.code = trim(m.reg_operation_code);
        // Packed only when there is no positive bulk amount; if both are filled the bulk one wins,
        // and with neither the row counts as bulk.
        const bool packed = m.reg_bulk_kg.value <= 0 && m.reg_packaged_litres.value > 0;
        r.quantity = trim(packed ? m.reg_packaged_litres.text : m.reg_bulk_kg.text);
        r.form = packed ? 'C' : 'S';
        r.category = trim(m.reg_category);
        r.cold = m.reg_cold_extracted == "X";
        r.organic = m.reg_organic == "X";
        r.lot = trim(m.reg_lot);
        // A tank number of zero stands for no tank, so the later test for a missing lot or tank
        // sees an empty text.
        r.tank = archives::whole(m.reg_tank) == 0 ? "" : trim(m.reg_tank);
        r.destination_tank = archives::whole(m.reg_end_tank) == 0 ? "" : trim(m.reg_end_tank);
        r.plant = trim(m.reg_other_plant);
        const std::string mark = trim(m.reg_movement_kind);
        r.mark = mark.empty() ? ' ' : mark[0];
        // Other marks of these two codes are kept, whereas rows from documents get 'P' for them in
        // any case.
        if ((r.code == "SP" || r.code == "TP1") && r.mark == 'S') r.mark = 'P';
        r.end_category = trim(m.reg_end_category);
        r.origin = trim(m.reg_origin_macro_area.text);
        r.specific = trim(m.reg_origin_specific.text);
        r.third_party = m.reg_for_third_party == "X";
        r.principal = archives::whole(m.reg_principal_code.text);
        r.notes = trim(trim(m.reg_note1) + " " + trim(m.reg_note2));
        // A move flagged for priority comes before everything else of its date, document rows
        // included, since both sources are sorted together.
        r.priority = m.reg_insert_priority == "X" ? 0 : r.mark == 'X' ? 1 : r.mark == 'C' ? 2 : 3;
        r.sequence = static_cast<long>(rows.size());
        rows.push_back(std::move(r));
    }
}

// Takes the rows by value because it reorders them; the caller's vector keeps its order.
long write_movements(archives::Archive& archive, std::vector<Row> rows, const Firm& firm, archives::DataFile& tele,
                     ErrorList& errors) {
    // Date first, then priority, then order of collection. The numbering below relies on equal
    // dates being adjacent.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        const std::string da = sort_date(a.date), db = sort_date(b.date);
        if (da != db) return da < db;
        if (a.priority != b.priority) return a.priority < b.priority;
        return a.sequence < b.sequence;
    });
    // The packing pairs: an "L" bulk row with the first free "L" packed row
    // of its date (and of its document, for rows of documents).
    std::vector<long> partner(rows.size(), -1);
    // Marks packed rows already joined to a bulk row, so that each serves one pair only and gets
    // no record of its own.
    std::vector<bool> consumed(rows.size(), false);
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].code != "L" || rows[i].form != 'S') continue;
        // Searches from the start, not from i, because the packed row may have been sorted before
        // its bulk row.
        for (size_t j = 0; j < rows.size(); ++j) {
            const Row& c = rows[j];
            if (c.code != "L" || c.form != 'C' || consumed[j] || sort_date(c.date) != sort_date(rows[i].date) ||
                c.document != rows[i].document)
                continue;
            partner[i] = static_cast<long>(j);
            consumed[j] = true;
            break;
        }
    }
    Parties parties(archive);
    const std::string plant_text = trim(firm.plant_id);
    const long plant = archives::whole(plant_text);
    char plant_digits[24];
    // Ten digits with leading zeros: plant 12 gives "0000000012". A missing or zero plant is
    // written as 1, and the missing one is also reported for each row.
    std::snprintf(plant_digits, sizeof plant_digits, "%010ld", plant <= 0 ? 1L : plant);
    archives::oil2009::Tele2009 t;
    archives::Record record;
    std::string current_date;
    long counter = 0, written = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (consumed[i]) continue;
        const Row& r = rows[i];
        const std::string key = error_key(r);
        // Only records the error; the row goes on and its record is written with whatever default
        // the failed field has.
        auto fail = [&](const std::string& message) { errors.add_movement(key, message); };
        const archives::Party& party = r.party > 0 ? parties.get(r.party_kind == 'F' ? 2 : 1, r.party)
                                                   : parties.get(1, 0);
        const archives::Party& principal = parties.by_code(r.principal);
        // TRIG's checks, in the registry's order.
        if (trim(firm.cuaa).empty()) fail("manca il CUAA della ditta");
        if (plant_text.empty()) fail("manca l'ID stabilimento");
        if (party_cuaa(party).empty() && r.marker != 'P' && r.marker != 'C') fail("manca il codice fiscale cli/for");
        if (r.lot.empty() && r.tank.empty()) fail("manca il numero di lotto/cisterna");
        if (!registry_operation_code(r.code)) fail("codice operazione mancante o errato");
        if (r.code == "L" && r.form == 'S' && partner[i] < 0) fail("confezionamento senza il carico del confezionato");
        // A packed row that found its partner was skipped above, so one arriving here has no bulk
        // row to go with it.
        if (r.code == "L" && r.form == 'C') fail("carico del confezionato senza lo scarico dello sfuso");

        if (!valid_ddmmyy(r.date)) fail("data operazione non valida [" + trim(r.date) + "]");
        // The document date may be empty, but not wrong; the operation date above must be present.
        if (!trim(r.doc_date).empty() && !valid_ddmmyy(r.doc_date))
            fail("data documento non valida [" + trim(r.doc_date) + "]");

        // Operations are numbered from 1 again on each date. Joined packed rows were skipped
        // before this point, so they leave no gap.
        if (sort_date(r.date) != current_date) {
            current_date = sort_date(r.date);
            counter = 0;
        }
        ++counter;
        // The structure is reused for all rows; without this reset a field set for one row could
        // carry over to the next.
        t = {};
        t.company_cuaa = firm.cuaa;
        t.plant_id = plant_digits;
        char number[24];
        std::snprintf(number, sizeof number, "%010ld", counter);
        t.operation_number = number;
        t.operation_date = date8(r.date);
        t.document_number = ALLDES(registry_text(r.doc_number), 10);
        // ALLDES returns longer text whole, so this is where an overlong number shows. It is
        // blanked, not cut to a different number.
        if (t.document_number.size() > 10) {
            fail("campo 5 troppo lungo [" + trim(r.doc_number) + "]");
            t.document_number = std::string(10, ' ');
        }
        t.document_date = date8(r.doc_date);
        t.operation_code = ALLDES(registry_text(r.code), 10);
        t.party_cuaa = fit(party_cuaa(party), 16);
        t.principal_cuaa = fit(party_cuaa(principal), 16);
        t.party_name = registry_text(trim(party.party_name));
        t.principal_name = registry_text(trim(principal.party_name));
        t.grower_cuaa = std::string(16, ' ');
        const bool blank_code = r.code.empty();
        // A row without a code gets its tanks right-aligned, with 999 for a missing source tank; a
        // missing destination stays blank.
        t.tank = blank_code ? ALLDES(r.tank.empty() ? "999" : r.tank, 10) : registry_text(r.tank);
        t.destination_tank = blank_code ? ALLDES(r.destination_tank, 10) : registry_text(r.destination_tank);
        // Letters or more than ten digits are reported and give zeros; an empty plant gives zeros
        // without an error.
        if (const auto digits = registry_digits(r.plant, 10)) {
            t.other_plant = *digits;
        } else {
            fail("campo 15 non numerico [" + trim(r.plant) + "]");
            t.other_plant = std::string(10, '0');
        }
        // All three are tested, even the destination category that an end category would replace
        // below.
        for (const std::string* c : {&r.category, &r.end_category, &r.destination_category})
            if (archives::whole(*c) > 9) fail("categoria non ammessa [" + trim(*c) + "]");
        t.category = zero_padded(r.category);
        // The row's own end category wins; the destination category fills in only when it is
        // blank.
        t.end_category = zero_padded(trim(r.end_category).empty() ? r.destination_category : r.end_category);
        const std::string origin = trim(r.origin);
        // No origin, or zero, is written as "01".
        t.origin = origin.empty() || archives::whole(origin) == 0 ? "01" : registry_text(("0" + origin).substr(0, 2));
        const std::string specific = registry_text(trim(r.specific));
        t.origin_specific = specific.empty() || archives::whole(specific) == 0 ? " " : fit(specific, 2);
        t.end_origin = "01";
        t.end_origin_specific = " ";
        // Must follow both the end category and the origin: the final origin repeats the initial
        // one only when there is an end category.
        if (archives::whole(t.end_category) > 0) {
            t.end_origin = t.origin;
            t.end_origin_specific = t.origin_specific;
        }
        const std::string zero(12, '0');
        // All five quantities start as twelve zeros, so the branches below set only those that the
        // mark calls for.
        t.bulk_load = t.bulk_unload = t.packed_load = t.packed_unload = t.losses = zero;
        std::string q = zero;
        if (const auto h = hundredths(r.quantity)) {
            q = *h;
        } else {
            // An unreadable quantity is reported and the zeros already in place are used.
            fail("quantita' non valida [" + trim(r.quantity) + "]");
        }
        const bool bulk = r.form == 'S';
        // A blank mark matches no branch, so such a row is written with no quantity at all.
        if (r.mark == 'X') {
            t.bulk_load = t.bulk_unload = q;
        } else if (r.mark == 'C') {
            (bulk ? t.bulk_load : t.packed_load) = q;
        } else if (r.mark == 'S' || r.mark == 'P') {
            (bulk ? t.bulk_unload : t.packed_unload) = q;
        }
        t.lot = registry_text(r.lot);
        // Adds the packed side to the bulk record. It comes after the lot was set because the
        // packed row's lot replaces the bulk one.
        if (partner[i] >= 0) {
            const Row& packed = rows[static_cast<size_t>(partner[i])];
            if (const auto h = hundredths(packed.quantity)) {
                t.packed_load = *h;
            } else {
                fail("quantita' non valida [" + trim(packed.quantity) + "]");
            }
            t.lot = registry_text(packed.lot);
        }
        const std::string nation = trim(party.party_state_code);
        // The country stays blank for Italy and for an unknown nation; for others it is the first
        // four characters of the party's ISTAT field.
        t.party_country = nation.empty() || nation == "IT" ? "    " : fit(registry_text(party.party_istat), 4);
        t.principal_country = "    ";
        t.notes = registry_text(r.notes);
        t.third_party = r.third_party ? "S" : "N";
        t.first_cold_press = " ";
        t.cold_extracted = r.cold ? "S" : "N";
        t.organic = r.organic ? "S" : "N";
        t.send_date = date8(firm.send_date);
        t.record_kind = "I";
        archives::oil2009::W_100(t, record);
        // Works on packed bytes, so it has to run after the packing and before the record is
        // stored.
        TELECON(record, r.code);
        tele.put(++written, record);
    }
    return written;
}

// Goes through the customers, then the suppliers, with one record count running across both, so
// the file has no gap between them.
std::vector<SentParty> write_subjects(archives::Archive& archive, const std::string& cuaa, long customers,
                                      long suppliers, archives::DataFile& anag, ErrorList& errors) {
    std::vector<SentParty> sent;
    long written = 0;
    archives::Party p;
    archives::Record record;
    for (int type : {1, 2}) {
        // The type has to be set before the slot is opened, since it selects which of the two
        // files is read.
        archive.set_party_type(type);
        archive.O(archives::Party_slot);
        const char* prefix = type == 1 ? "Cliente  : " : "Fornitore: ";
        for (long n = 1, count = type == 1 ? customers : suppliers; n <= count; ++n) {
            archive.get(archives::Party_slot, n);
            archives::L_2(archive.buffer(archives::Party_slot), p);
            // Parties marked "X" or "E" are passed over without any check or error.
            if (p.party_registry_mark == "X" || p.party_registry_mark == "E") continue;
            const std::string fiscal_code = subject_fiscal_code(p);
            const std::vector<std::string> problems = subject_problems(p);
            // All problems of a subject are listed, not just the first, and any one of them keeps
            // it out of the file.
            for (const std::string& problem : problems) errors.add(prefix, n, trim(p.party_name), trim(fiscal_code), problem);
            if (!problems.empty()) continue;
            archives::oil2009::Anag2009 a;
            a.company_cuaa = cuaa;
            a.subject_kind = type == 1 ? "CL" : "FO";
            a.subject_fiscal_code = registry_text(fiscal_code);
            a.subject_name = registry_text(trim(p.party_name));
            a.subject_address = registry_text(trim(p.party_address));
            const std::string nation = trim(p.party_state_code);
            a.subject_state = nation.empty() ? "IT" : registry_text(nation);
            a.nation_code = registry_text(archives::nul_to_blank(p.party_nation));
            a.subject_town = registry_text(trim(p.party_town));
            a.province = registry_text(archives::nul_to_blank(p.party_province));
            // The added blanks make both cuts valid on a short or empty code: "123456" splits into
            // "123" and "456", an empty one into blanks.
            const std::string istat = archives::nul_to_blank(p.party_istat) + "      ";
            a.istat_province = registry_text(istat.substr(0, 3));
            a.istat_town = registry_text(istat.substr(3, 3));
            archives::oil2009::W_101(a, record);
            anag.put(++written, record);
            // Recorded only after the record is stored, so the list holds exactly the subjects
            // written, by type and number.
            sent.push_back({type, n});
        }
    }
    return sent;
}

}  // namespace qira::oilregister::y2009
