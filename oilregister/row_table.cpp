/*
 * Turns the operations collected for an export into movement records and writes them to the
 * archive in a single run. add stores a row beside a text key; write_records sorts indexes by
 * those keys, fills a list of field texts from each row it keeps, has the record built, applies
 * the rules of its operation code and appends the bytes to one buffer. The counters for the date
 * and for a correction advance along that sorted order, so they are right only when rows are
 * visited in it. A failed check goes to the error list but does not hold the record back.
 */
#include "oilregister/row_table.h"

#include <algorithm>

#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/numbers.h"
#include "oilregister/upload_records.h"
#include "reflists/rows.h"

namespace qira::oilregister {

using archives::trim;

namespace {

constexpr size_t kRegistryCodes = 117;  // AP to TR1 in the operation-code list

// Zero doubles as "no value": negative numbers and anything from 1e9 up also come back as 0, and a
// fraction is cut off. Callers therefore test for > 0 before a look-up.
long whole(const std::string& text) {
    const double v = archives::read_number(text);
    return v > 0 && v < 1e9 ? static_cast<long>(v) : 0;
}

// Pads but never cuts: 7 gives "07", 0 gives "00", 123 stays "123".
std::string two_digits(long n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// TL and TL1 pair in either order and with themselves; L pairs only with L, so L1 never forms a
// pair.
bool pair_codes(const std::string& a, const std::string& b) {
    auto packing = [](const std::string& c) { return c == "TL" || c == "TL1"; };
    return (a == "L" && b == "L") || (packing(a) && packing(b));
}

// 20YYMMDD as DDMMYY, the form the record builder takes dates in.
std::string ddmmyy(const std::string& yyyymmdd) {
    // "20250314" gives "140325"; a text under eight characters gives an empty date instead of a
    // substr that could throw.
    if (yyyymmdd.size() < 8) return {};
    return yyyymmdd.substr(6, 2) + yyyymmdd.substr(4, 2) + yyyymmdd.substr(2, 2);
}

// A quantity's decimal text without its sign, and whether it had one.
std::string magnitude(const std::string& text, bool& negative) {
    // "-12.5" gives "12.5" with negative set, "+3" gives "3" with it clear. An empty text stays
    // empty and counts as not negative.
    std::string t = trim(text);
    negative = !t.empty() && t[0] == '-';
    if (negative || (!t.empty() && t[0] == '+')) t.erase(0, 1);
    return t;
}

}  // namespace

bool registry_operation_code(std::string_view code) {
    // Trimmed once: every record of a run asks.
    static const std::vector<std::string> registry = [] {
        const std::array<std::string, 126> codes = reflists::operation_codes();
        std::vector<std::string> trimmed;
        // Entry 0 of the list is passed over and the entries after index 117 are left out, so a
        // code that exists in the list can still be refused.
        for (size_t i = 1; i <= kRegistryCodes; ++i) trimmed.push_back(trim(codes[i]));
        return trimmed;
    }();
    const std::string c = trim(code);
    return !c.empty() && std::find(registry.begin(), registry.end(), c) != registry.end();
}

void RowTable::add(ExportRow row) {
    const size_t number = rows_.size() + 1;
    // Date first, then the order key, then the row number padded with blanks on the left: a blank
    // sorts before a digit, so row 9 comes before row 12 in a text comparison. keys_[i] belongs to
    // rows_[i], so both must grow together, and the key is built before the row is moved away.
    std::string key = row.col(1) + " " + row.order_key + " ";
    const std::string n = std::to_string(number);
    key += std::string(n.size() < 6 ? 6 - n.size() : 0, ' ') + n;
    keys_.push_back(std::move(key));
    rows_.push_back(std::move(row));
}

long RowTable::write_records(archives::Archive& archive, const ExportFirm& firm, const ExportLookups& lookups,
                             const CodeRules& rules, ErrorList& errors, const Correction& correction) const {
    // Only indexes are sorted: the method is const and the rows stay where add put them.
    std::vector<size_t> order(rows_.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return keys_[a] < keys_[b]; });

    // corrected starts one below the first progressive because it is incremented before use: with
    // start 5 the first corrected record gets 5, the next 6, plus the operation base.
    long written = 0, per_date = 0, corrected = correction.start - 1;
    std::string records;
    records.reserve(order.size() * archives::Tele_length);
    std::string current_date;
    // The values of one record, emptied for every row: their buffers
    // serve the whole run.
    std::vector<std::string> v(49);
    for (size_t at = 0; at < order.size(); ++at) {
        const ExportRow& row = rows_[order[at]];
        for (std::string& value : v) value.clear();
        const std::string code = trim(row.col(6).substr(0, std::min<size_t>(3, row.col(6).size())));
        // Left before the date and number steps, so a skipped row uses up no operation number and
        // raises no errors.
        if (!correction.code.empty() && correction.only_this && code != correction.code) continue;
        const long category = whole(row.col(9)), end_category = whole(row.col(20));

        // Counterpart and principal: their registry subject codes.
        const long counterpart = whole(row.col(5));
        // Any other kind becomes 0, which suppresses the subject look-up and leaves the
        // counterpart code empty.
        const char kind = trim(row.col(4)) == "F" ? 'F' : trim(row.col(4)) == "C" ? 'C' : 0;
        const std::string counterpart_code =
            kind && counterpart > 0 && lookups.subject_code ? lookups.subject_code(kind, counterpart) : "";
        // One column holds two number ranges: below 9000 a customer, above it a supplier shifted
        // by 9000, so 9012 looks up supplier 12. Exactly 9000 gives no code.
        const long principal = whole(row.col(24));
        std::string principal_code;
        if (principal > 0 && lookups.subject_code)
            principal_code = principal < 9000 ? lookups.subject_code('C', principal)
                                              : principal > 9000 ? lookups.subject_code('F', principal - 9000) : "";

        // Quantities by direction and product kind; a negative quantity
        // moves the other way.
        bool negative = false;
        const std::string q = magnitude(row.col(8), negative);
        std::string direction = trim(row.col(19));
        // A quantity of "-50" with direction C is written as "50" under S; S and P turn into C. X
        // is unchanged, as it fills both sides anyway.
        if (negative && direction == "C") direction = "S";
        else if (negative && (direction == "S" || direction == "P")) direction = "C";
        const std::string product = trim(row.col(14));
        auto put = [&](int field, const std::string& value) { v[static_cast<size_t>(field - 1)] = value; };
        // Each product kind owns two neighbouring fields, load at this number and unload at the
        // next: Z 21/22, C 25/26, everything else 23/24.
        const int load = product == "C" ? 25 : product == "Z" ? 21 : 23;
        if (direction == "C") {
            // G8 on kind Z is one record with two quantities: the first goes out of Z in field 22,
            // the second, from column 41, goes into field 23.
            if (product == "Z" && code == "G8") {
                put(22, q);
                bool ignored = false;
                put(23, magnitude(row.col(41), ignored));
            } else {
                put(load, q);
            }
        } else if (direction == "S" || direction == "P") {
            put(load + 1, q);
        } else if (direction == "X") {
            put(load, q);
            put(load + 1, q);
        }

        // Origins.
        long macro = whole(row.col(21));
        std::string specific = trim(row.col(22));
        // A specific origin that does not read as a positive number is treated as absent.
        if (whole(specific) == 0) specific.clear();
        // A missing macro-area becomes "01" and 99 becomes "00"; others keep their number, 5 as
        // "05".
        std::string macro_text = macro == 0 ? "01" : macro == 99 ? "00" : two_digits(macro);
        std::string end_macro = "01", end_specific;
        std::string lot = row.col(12);

        // A packaging pair: the same document and lot, codes L and L or TL/TL1.
        if (at + 1 < order.size()) {
            // The partner is sought only in the next row of the sorted order, so the two rows of a
            // pair must have keys that bring them together. A blank document number never pairs,
            // or unrelated rows without one would be merged.
            const ExportRow& next = rows_[order[at + 1]];
            const std::string next_code = trim(next.col(6).substr(0, std::min<size_t>(3, next.col(6).size())));
            if (pair_codes(code, next_code) && trim(next.col(2)) == trim(row.col(2)) &&
                trim(next.col(3)) == trim(row.col(3)) && trim(next.col(12)) == trim(row.col(12)) &&
                !trim(row.col(2)).empty()) {
                end_macro = macro_text;
                end_specific = specific;
                bool ignored = false;
                put(25, magnitude(next.col(8), ignored));
                lot = next.col(12);
                // The partner has given its quantity and lot to this record; stepping over it
                // keeps it from producing a record and an operation number of its own.
                ++at;
            }
        }
        if (end_category > 0) {
            end_macro = macro_text;
            end_specific = specific;
        }
        // Has to follow the pair and end-category steps, since it overrides the end macro-area
        // they set.
        if (category > 3) macro_text = end_macro = "00";
        std::string end_cold = row.col(10), end_organic = row.col(11);
        // Must come after the line above, which would put "00" back: TL with category 4 ends with
        // macro-area "00" and an empty end macro-area.
        if (code == "TL" && category == 4) end_macro = end_cold = end_organic = "";
        const bool unlabelled = code == "TL1" || code == "L1";

        // The operation number restarts on every new date.
        if (current_date.empty() || row.col(1) > current_date) {
            current_date = row.col(1);
            per_date = 0;
        }
        ++per_date;

        std::string tank = row.col(13), end_tank = row.col(16);
        if (code.empty()) {
            // Done before the look-up below, so the substituted tank text passes through it too.
            tank = ALLDES("999", 10);
            end_tank = ALLDES(end_tank, 10);
        }
        for (std::string* t : {&tank, &end_tank})
            if (whole(*t) > 0 && lookups.tank_identifier) {
                const std::string id = trim(lookups.tank_identifier(whole(*t)));
                // A tank without a registry identifier keeps its own number.
                if (!id.empty()) *t = id;
            }
        std::string notes = row.col(25);
        if (code == "S7" && trim(notes).empty()) notes = "PRODUZIONE DI CONDIMENTI";
        std::string doc_number = row.col(2);

        put(1, firm.cuaa);
        put(2, whole(firm.plant_id) > 0 ? trim(firm.plant_id) : "1");
        put(3, std::to_string(per_date + firm.operation_base));
        put(4, ddmmyy(row.col(1)));
        put(5, doc_number);
        put(6, row.col(3));
        put(7, code);
        put(8, counterpart_code);
        put(9, principal_code);
        put(12, tank);
        put(13, end_tank);
        put(14, row.col(18));
        put(15, two_digits(category));
        put(16, two_digits(end_category));
        put(17, macro_text);
        put(18, specific);
        put(19, end_macro);
        put(20, end_specific);
        put(28, lot);
        put(29, notes);
        put(30, trim(row.col(23)) == "X" ? "X" : "");
        put(33, row.col(10));
        put(34, end_cold);
        put(35, row.col(11));
        put(36, end_organic);
        put(39, unlabelled ? "X" : row.col(40));
        put(40, unlabelled ? "X" : "");
        put(43, row.col(34));
        put(44, row.col(35));
        put(45, row.col(36));
        put(46, row.col(37));
        put(47, row.col(38));
        put(48, row.col(39).substr(0, std::min<size_t>(10, row.col(39).size())));

        // A correction: the code's records numbered from the starting
        // progressive, dated as given, with a note of their own date.
        if (!correction.code.empty() && code == correction.code && archives::read_number(correction.date) > 0) {
            put(3, std::to_string(++corrected + firm.operation_base));
            put(4, correction.date);
            // Document date "140325" yields "14.03.2025. " between the two notes. The row's own
            // notes are dropped, the S7 default included.
            const std::string d = archives::fit(row.col(3), 6);
            notes.clear();
            if (!correction.note1.empty())
                notes = correction.note1 + " " + d.substr(0, 2) + "." + d.substr(2, 2) + ".20" + d.substr(4, 2) + ". ";
            notes += correction.note2;
            put(29, notes);
        }

        BuiltRecord built = build_movement_record(v);
        // The checks below read fields back from the record as the rules leave it; a code without
        // rules keeps the record as built.
        if (const AdmittedFields* admitted = rules.find(code)) apply_code_rules(built.record, *admitted);

        const std::string key = "Doc " + std::string(upload_field(built.record, 5)) + " del " +
                                std::string(upload_field(built.record, 6));
        auto fail = [&](const std::string& message) { errors.add_movement(key, message); };
        if (trim(firm.cuaa).empty()) fail("manca il CUAA della ditta");
        if (trim(firm.plant_id).empty()) fail("manca l'ID stabilimento");
        // When a principal is given, its code is the one required, even if the counterpart has
        // one. Rows without a positive document number are exempt.
        if (trim(principal > 0 ? principal_code : counterpart_code).empty() && archives::read_number(doc_number) > 0)
            fail("manca codice Sian");
        // Lot and tank are judged together: either one is enough, and a quantity in field 21 or 22
        // lifts the requirement. The tank tested is the row's column, not the text substituted for
        // an empty code.
        if (trim(lot).empty() && trim(row.col(13)).empty() && upload_field(built.record, 21) == "0000000000000" &&
            upload_field(built.record, 22) == "0000000000000")
            fail("manca il numero di lotto/cisterna");
        if (!registry_operation_code(code)) fail("codice operazione mancante o errato");
        for (const std::string& refusal : built.refusals) fail(refusal);

        ++written;
        records += built.record.bytes();
    }
    // One write for the whole file: a year's records one by one cost a
    // system call each.
    if (!records.empty()) archive.file(archives::Tele_slot).put_run(1, records);
    // Counts records, not rows: a packaging pair counts once, skipped rows not at all.
    return written;
}

}  // namespace qira::oilregister
