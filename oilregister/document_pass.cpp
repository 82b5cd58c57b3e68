/*
 * Turns the documents of a period into rows of the oil register. For each document in the period a
 * DocumentContext is filled from its records, then its line slots are walked and add_line makes a
 * row of each line of oil, or of each oil component of a kit. The context is passed by reference
 * because some values found on one line are repeated on later ones, so lines must be taken in slot
 * order. The operation code is the document's own or, failing that, the one CONTRCAU derives from
 * oil kind and document type.
 */
#include "oilregister/document_pass.h"

#include <cmath>
#include <cstdio>
#include <unordered_map>

#include "archives/document_lines.h"
#include "archives/layouts.h"
#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/numbers.h"
#include "oilregister/document_kinds.h"
#include "oilregister/upload_records.h"
#include "stock/counters.h"

namespace qira::oilregister {

using archives::fit;
using archives::trim;

namespace {

// The direction of a line of a document with its own code.
char own_code_direction(char kind, const std::string& type, bool first_line) {
    // A blank direction does not by itself drop the line: add_line leaves it out only when the
    // code is blank too.
    if (one_of(type, {"CA", "FR", "AU", "CD", "RC", "NC"})) return kind == 'Z' ? ' ' : 'C';
    if (one_of(type, {"FT", "DD", "SC"})) return 'S';
    if (type == "CO") return kind == 'Z' ? ' ' : 'S';
    if (type == "MI") return kind == 'S' ? (first_line ? 'C' : 'S') : ' ';
    if (type == "PI") return first_line ? 'C' : 'S';
    if (type == "PR") return 'X';
    return ' ';
}

std::string category_of_letter(char letter) {
    // The category is the letter's place counted from 1: 'V' gives "1", 'C' gives "3". A letter
    // not in the list gives an empty category.
    static const std::string letters = "VECLOFSGR";
    const size_t at = letters.find(letter);
    return at == std::string::npos ? std::string() : std::to_string(at + 1);
}

std::string two_decimals(double v) {
    char text[48];
    std::snprintf(text, sizeof text, "%.2f", v);
    return text;
}

std::string flag_x(const std::string& flag) { return flag == "X" ? "X" : " "; }

// What every line of one document shares.
struct DocumentContext {
    std::string type;  // as the registry's tables know it
    std::string own_code;
    std::string date, number, series, suffix, order;
    char party_kind = ' ';
    long party = 0;
    bool party_without_vat = false;
    archives::Datfat more;
    archives::Produ production;
    bool has_production = false;
    // Set by the first PR line that makes a row; its two flags then serve for the whole document.
    bool pr_flags_set = false;
    std::string pr_cold, pr_organic;
    // Taken from the first line slot of a mixing and repeated on its other rows. "00" stays when
    // that slot made no such row.
    std::string mixing_tank, mixing_category = "00";
};

}  // namespace

// Merges types that the code tables treat alike. Later tests in this pass see only the result, so
// a received "PT" is handled wherever "PR" is named.
std::string registry_document_type(const std::string& type) {
    if (one_of(type, {"FA", "FC", "NA", "RI"})) return "FT";
    if (type == "PT") return "PR";
    return type;
}

// The tests run in order and a later match replaces an earlier one. The codes are padded to three
// characters and must be trimmed before they are compared. A combination with no match leaves the
// result as it was first made.
DefaultCode CONTRCAU(char kind, const std::string& type, bool first_line, bool party_without_vat) {
    DefaultCode d;
    auto set = [&](const char* code, char direction) {
        d.code = code;
        d.direction = direction;
    };
    if (kind == 'S') {
        if (one_of(type, {"CA", "FR", "AU", "CD", "RC"})) set("C0 ", 'C');
        if (type == "NC") set("C7 ", 'C');
        if (one_of(type, {"FT", "DD", "CO"})) set("S1 ", 'S');
        if (type == "MI") set("M1 ", first_line ? 'C' : 'S');
        if (type == "PR") set("L  ", 'S');
    } else if (kind == 'C') {
        if (one_of(type, {"CA", "FR", "AU", "CD", "RC"})) set("C0 ", 'C');
        if (type == "NC") set("C8 ", 'C');
        if (type == "FT" || type == "DD") set("S1 ", 'S');
        // Must follow the general FT line, which it overrides: an FT of kind C takes "S1 " for a
        // party with a VAT number and "S0 " for one without.
        if (type == "FT" && party_without_vat) set("S0 ", 'S');
        if (type == "CO") set("S0 ", 'S');
        if (type == "PR") set("L  ", 'C');
    } else if (kind == 'Z') {
        if (type == "FT" || type == "DD") set("G3 ", 'S');
    }
    // Stands outside the kind branches, so PI gets C5 whatever the kind; its first line is a load
    // and the others are unloads.
    if (type == "PI") set("C5 ", first_line ? 'C' : 'S');
    return d;
}

// Returns the number of rows added to the table. Files not yet open are opened here and left open;
// the party file is chosen later, when a document needs it.
long rows_from_documents(archives::Archive& archive, const archives::LayoutContext& layout, const ExportPeriod& period,
                         RowTable& table, const std::function<void(long article, const std::string& name)>& warn) {
    for (int slot : {archives::Intfat_slot, archives::Tipfat_slot, archives::Datfat_slot, archives::Fattur_slot,
                     archives::Fatdor_slot, archives::Artico_slot, archives::Compo_slot, archives::Produ_slot})
        if (!archive.is_open(slot)) archive.O(slot);
    const long documents = stock::read_document_counts(archive).documents;
    long added = 0;
    archives::Intfat head;
    archives::Tipfat type_record;
    archives::Fattur line;
    archives::Fatdor flags;
    archives::Record line_record(archives::Fattur_length), flag_record(archives::Fatdor_length);
    const archives::DataFile& line_file = archive.file(archives::Fattur_slot);
    const archives::DataFile& flag_file = archive.file(archives::Fatdor_slot);
    // 0 matches neither party type, so the first document with a party opens the file. After that
    // it is opened again only when the type changes.
    int open_party_type = 0;

    // The articles of the period, each read once: a year's lines name the
    // same few oils over and over, and the pass changes none of them.
    std::unordered_map<long, archives::Artico> articles;
    auto article_of = [&](long number) -> const archives::Artico& {
        auto known = articles.find(number);
        if (known != articles.end()) return known->second;
        archive.get(archives::Artico_slot, number);
        archives::Artico a;
        archives::L_6(archive.buffer(archives::Artico_slot), a, layout);
        // The reference stays good while more articles are added, because unordered_map does not
        // move its elements when it grows. The kit loop relies on this when it reads components.
        return articles.emplace(number, std::move(a)).first->second;
    };

    // One line, or one component of a line, as a row.
    auto add_line = [&](DocumentContext& d, long article_number, const archives::Artico& a, double quantity,
                        const std::string& qty_text, const archives::Fatdor& f, const std::string& tank,
                        bool first_line) {
        const std::string marks = fit(f.line_oil_kind, 3);
        const char kind = marks[0];
        if (kind != 'S' && kind != 'C' && kind != 'Z') return;
        std::string code = d.own_code;
        char direction = ' ';
        if (code.empty()) {
            const DefaultCode dc = CONTRCAU(kind, d.type, first_line, d.party_without_vat);
            code = dc.code;
            direction = dc.direction;
        } else {
            direction = own_code_direction(kind, d.type, first_line);
        }
        // An SC line has no entry in CONTRCAU. Giving it its direction here keeps it from being
        // dropped by the next test, even without a code.
        if (d.type == "SC") direction = 'S';
        if (direction == ' ' && code.empty()) return;  // no row of the tables: not a movement of oil
        std::string qty = qty_text;
        if (kind == 'C') {
            const double coefficient = a.art_conversion.value;
            // A missing coefficient only warns: the row is still added, with quantity "0.00". The
            // warning comes for each such line, not once for each article.
            if (coefficient == 0 && warn) warn(article_number, trim(a.art_description));
            // Kind C quantities are converted and rounded to two decimals: 3 at a coefficient of
            // 0.9165 is 2.7495, written "2.75".
            qty = two_decimals(std::round(quantity * coefficient * 100) / 100);
        }
        ExportRow r;
        // The date is six digits, day, month and year, and the century is always 20: "150324"
        // becomes "20240315".
        r.col(1) = "20" + d.date.substr(4, 2) + d.date.substr(2, 2) + d.date.substr(0, 2);
        r.order_key = d.order;
        r.col(2) = d.number;
        r.col(3) = d.date;
        r.col(4) = std::string(1, d.party_kind);
        r.col(5) = framework::format_mask("#####", static_cast<int>(d.party));
        r.col(6) = fit(trim(code), 5);
        r.col(7) = "O";
        r.col(8) = ALLDES(qty, 10);
        r.col(9) = category_of_letter(marks[1]);
        if (d.type == "PR") {
            if (!d.pr_flags_set) {
                d.pr_cold = flag_x(a.art_cold_extracted);
                d.pr_organic = flag_x(a.art_organic);
                d.pr_flags_set = true;
            }
            r.col(10) = d.pr_cold;
            r.col(11) = d.pr_organic;
        } else {
            r.col(10) = flag_x(a.art_cold_extracted);
            r.col(11) = flag_x(a.art_organic);
        }
        const std::string c = trim(code);
        // A code beginning with G is shown as kind Z, whatever the line's own kind.
        r.col(14) = c.starts_with('G') ? "Z" : std::string(1, kind);
        r.col(12) = trim(f.line_lot);
        r.col(13) = trim(tank);
        if (d.type == "PR" && d.has_production) {
            r.col(35) = d.production.prod_collar_from;
            r.col(36) = d.production.prod_collar_to;
            const double capacity = archives::read_number(d.production.prod_capacity.text);
            // The capacity is written in thousandths, padded with zeros to 13 digits: 0.75 becomes
            // "0000000000750". A longer number is not cut.
            const std::string thousandths = std::to_string(std::llround(capacity * 1000));
            r.col(37) = std::string(thousandths.size() < 13 ? 13 - thousandths.size() : 0, '0') + thousandths;
        }
        if (c.starts_with('M')) {
            // First line means the first slot of the document, not the first slot holding oil. All
            // components of a kit in that slot count as first, so the last one added sets the
            // values.
            if (first_line) {
                d.mixing_tank = trim(tank);
                d.mixing_category = r.col(9);
            }
            r.col(16) = d.mixing_tank;
            r.col(17) = d.mixing_category;
        }
        // PR rows carry X and codes SP and TP carry P, in place of the direction worked out above.
        r.col(19) = std::string(1, d.type == "PR" ? 'X' : (c == "SP" || c == "TP") ? 'P' : direction);
        r.col(18) = trim(d.more.doc_plant);
        r.col(15) = one_of(d.type, {"PR", "PI", "MI"}) ? "P" : one_of(d.type, {"CO", "SC", "RI"}) ? "C" : "";
        // An article with no origin number is written as origin "01", while a missing specific
        // origin stays empty.
        r.col(21) = a.art_origin.value > 0 ? trim(a.art_origin.text) : "01";
        r.col(22) = a.art_origin_specific.value > 0 ? trim(a.art_origin_specific.text) : "";
        if (a.art_flag_647 == "X" || a.art_flag_648 == "X") {
            if (!trim(a.art_field_649).empty()) {
                // The harvest year of the movement: the production's, else the
                // document's.
                const std::string year = d.has_production && !trim(d.production.prod_vintage).empty()
                                             ? trim(d.production.prod_vintage)
                                             : trim(d.more.doc_vintage);
                r.col(34) = year;
                r.col(38) = a.art_field_664;
                r.col(39) = trim(a.art_field_649);
            }
        } else {
            for (int k = 34; k <= 37; ++k) r.col(k).clear();
        }
        // Comes after the branches above so that it has the last word on the year: with origin 12
        // and a document year, that year is written even when the article carries neither flag.
        if (archives::read_number(d.more.doc_vintage) > 0 && archives::whole(a.art_origin.text) == 12)
            r.col(34) = trim(d.more.doc_vintage);
        if (d.more.doc_principal.value > 0)
            r.col(24) = framework::format_mask("#####", static_cast<int>(archives::whole(d.more.doc_principal.value)));
        r.col(23) = d.more.doc_third_party;
        r.col(40) = d.more.doc_label_flag;
        table.add(std::move(r));
        ++added;
    };

    for (long n = 1; n <= documents; ++n) {
        archive.get(archives::Intfat_slot, n);
        archives::L_12(archive.buffer(archives::Intfat_slot), head, layout);
        // The date is tested before the other records are read, so documents outside the period
        // cost one read each. A blank date is passed over without asking the period.
        if (trim(head.doc_date).empty() || !period.contains(head.doc_date)) continue;
        archive.get(archives::Tipfat_slot, n);
        // The type, heading and additional data of a document lie in separate files under the same
        // record number.
        archives::L_9(archive.buffer(archives::Tipfat_slot), type_record);
        DocumentContext d;
        d.type = registry_document_type(trim(type_record.doc_type));
        archive.get(archives::Datfat_slot, n);
        archives::L_14(archive.buffer(archives::Datfat_slot), d.more);
        // The document's own code is the first three characters of this field. When blank, each
        // line gets its code from CONTRCAU.
        d.own_code = trim(fit(d.more.doc_reason, 8).substr(0, 3));
        d.date = head.doc_date;
        // Number 15 with flag "A" and suffix "24" gives "15A/24"; a number that reads as zero
        // gives a single blank.
        d.number = archives::read_number(head.doc_number) > 0
                       ? trim(head.doc_number) + trim(type_record.doc_type_flag) + "/" + trim(type_record.number_suffix)
                       : " ";
        d.order = framework::format_mask("#####", static_cast<int>(archives::whole(head.doc_linked_number.text)));
        d.party = archives::whole(head.doc_party);
        // Decided on the type after merging, and it also chooses which party file is opened below:
        // 2 for suppliers, 1 for the others.
        d.party_kind = supplier_document(d.type) ? 'F' : 'C';
        if (d.party > 0) {
            const int type = d.party_kind == 'F' ? 2 : 1;
            if (open_party_type != type) {
                archive.set_party_type(type);
                archive.O(archives::Party_slot);
                open_party_type = type;
            }
            archive.get(archives::Party_slot, d.party);
            archives::Party p;
            archives::L_2(archive.buffer(archives::Party_slot), p);
            // True also for a party of type "S" that has a VAT number. With no party the flag
            // stays false, so CONTRCAU treats the document as one to a party with a number.
            d.party_without_vat = archives::read_number(p.party_vat_no) == 0 || p.party_type == "S";
        }
        const long production = archives::whole(d.more.doc_spare_number.text);
        if (d.type == "PR" && production > 0) {
            archive.get(archives::Produ_slot, production);
            archives::L_24(archive.buffer(archives::Produ_slot), d.production, layout);
            d.has_production = true;
        }
        // The slots of a document are consecutive records, so slot k is reached by adding k to the
        // first.
        const long first = archives::document_line_record(n, 1);
        for (int k = 0; k < archives::lines_per_document; ++k) {
            // Most line slots are empty or not oil: told from the oil-kind
            // byte of the flags (the first), so that only the lines of oil
            // are read whole.
            char kind = 0;
            flag_file.get_part(first + k, 0, 1, &kind);
            if (kind != 'S' && kind != 'C' && kind != 'Z') continue;
            line_file.get(first + k, line_record);
            // Tested on the raw text so that a slot without a valid number here is passed over
            // before the line is decoded.
            if (archives::whole(line_record.text(9, 5)) < 1) continue;
            archives::L_18(line_record, line);
            const long article = archives::whole(line.line_article);
            flag_file.get(first + k, flag_record);
            archives::L_19(flag_record, flags, layout);
            const archives::Artico& a = article_of(article);
            if (a.art_has_components != "X") {
                add_line(d, article, a, line.line_qty.value, trim(line.line_qty.text), flags, flags.line_tank,
                         k == 0);
                continue;
            }
            // A kit is not oil itself: its components are, when they are oil
            // (their own register code), never its bottles, caps or labels.
            for (int c = 1; c <= 15; ++c) {
                // Each article owns 15 consecutive component records: article 3 has records 31 to
                // 45. An empty one is skipped rather than ending the loop, as later ones may be
                // filled.
                archive.get(archives::Compo_slot, (article - 1) * 15 + c);
                archives::Compo comp;
                archives::L_3(archive.buffer(archives::Compo_slot), comp);
                const long component = archives::whole(comp.comp_article.text);
                if (component <= 0) continue;
                const archives::Artico& ca = article_of(component);
                const char oil = fit(ca.art_register_code, 1)[0];
                if (oil != 'S' && oil != 'C' && oil != 'Z') continue;
                // The quantity on the line times the component's quantity in one kit: 6 kits of
                // 0.75 give 4.5, passed on as "4.50". A component that is itself a kit is not
                // opened further.
                const double q = line.line_qty.value * comp.comp_qty.value;
                add_line(d, component, ca, q, two_decimals(q), flags, "", k == 0);
            }
        }
    }
    return added;
}

}  // namespace qira::oilregister
