/*
 * Rebuilds the tanks' loads and unloads in memory from the documents, the register movements, the
 * tank program's own movements and, when enabled, the pomace oil. compute_tank_check fills the
 * tank table first, because Check::add looks tanks up in it, and runs documents before
 * register_moves, which depends on a count read there. These sources all go through add, which
 * updates the totals and lets MOVVV keep a fixed-width text row that MovementRow later reads back
 * by column.
 */
#include "stock/tank_check.h"

#include <cmath>

#include "archives/amounts.h"
#include "archives/document_lines.h"
#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/dates.h"
#include "framework/numbers.h"
#include "stock/counters.h"
#include "stock/pomace_stock.h"
#include "stock/register_effects.h"
#include "stock/tank_moves.h"
#include "stock/text_files.h"

namespace qira::stock {

using namespace archives;
using framework::format_mask;

// The offsets in these readers must match the order and widths in which MOVVV builds a row.
long MovementRow::tank(std::string_view row) { return whole(row.substr(7, 4)); }
float MovementRow::quantity(std::string_view row) { return read_single(row.substr(18, 10)); }

void TankCheck::MOVVV(std::string_view date_key, long tank, char kind, char letter, std::string_view reason,
                      float quantity, std::string_view category) {
    // Only the rows are capped. add updates the totals before calling here, so the sums stay
    // complete when rows are dropped.
    if (rows.size() >= max_movement_rows) return;
    // Offsets in the finished row: key 0-6, tank 7-10, kind 11, letter 12, reason 13-17, quantity
    // 18-27, category 28.
    std::string row = fit(date_key, 7);
    row += format_mask("####", static_cast<int>(tank));
    row += kind;
    row += letter;
    row += fit(reason, 5);
    row += format_mask("#######.##", quantity);
    row += category.empty() ? ' ' : category[0];
    rows.push_back(std::move(row));
}

namespace {

// The report takes year, month and day from offsets 1, 3 and 5 of this text.
std::string sort_key(std::string_view ddmmyy) {
    return std::to_string(static_cast<long>(framework::DATNUM(ddmmyy)));
}

struct DocumentEffect {
    char kind = 0;  // 0: the type moves no tank
    char letter = ' ';
    std::string_view default_reason;
};

// Only CA loads a tank; the other types listed unload. The letter picks the report's movement
// text, and the default reason stands in for a blank one. RD has no default, so its reason can
// stay blank.
DocumentEffect document_effect(std::string_view type) {
    if (type == "PR") return {'S', 'P', "L"};
    if (type == "FT") return {'S', 'F', "S1"};
    if (type == "DD") return {'S', 'D', "S1"};
    if (type == "SC") return {'S', 'S', "S1"};
    if (type == "CO") return {'S', 'V', "S0"};
    if (type == "RD") return {'S', 'R', ""};
    if (type == "CA") return {'C', 'C', "C0"};
    return {};
}

// The registry category of a document line's oil code.
std::string_view line_category(std::string_view oil_code) {
    // The second character decides: "XE" gives 2, "XV" gives 1, "XC" gives 3, and a one-character
    // code gives a blank.
    const char kind = oil_code.size() > 1 ? oil_code[1] : ' ';
    if (kind == 'E') return "2";
    if (kind == 'V') return "1";
    if (kind == 'C') return "3";
    return " ";
}

class Check {
public:
    Check(StockContext& context, TankCheck& check, long report_tank)
        : context_(context), check_(check), report_tank_(report_tank) {}

    // Kind 'C' adds to the loads and any other kind to the unloads. Totals are kept for all tanks
    // even when one tank is reported; the report tank filters the rows alone. A tank outside the
    // table is dropped without a note, so callers that want one test the number first.
    void add(std::string_view key, long tank, char kind, char letter, std::string_view reason, float q,
             std::string_view category) {
        TankTotals* t = check_.tank(tank);
        if (!t) return;
        (kind == 'C' ? t->loads : t->unloads) += archives::decimal_of_single(q).to_double();
        if (report_tank_ == 0 || tank == report_tank_) check_.MOVVV(key, tank, kind, letter, reason, q, category);
    }

    void documents() {
        Archive& a = context_.archive;
        for (int slot : {9, 12, 14, 18, 19}) a.O(slot);
        const DocumentCounts counts = read_document_counts(a);
        context_.document_count = counts.documents;
        // register_moves loops up to this count. If it ran first, the count would still be 0 and
        // it would report success without reading a movement.
        register_count_ = counts.register_moves;
        Tipfat type;
        Intfat header;
        Datfat data;
        Fattur line;
        Fatdor extra;
        for (long n = 1; n <= counts.documents; ++n) {
            a.get(archives::Tipfat_slot, n);
            L_9(a.buffer(archives::Tipfat_slot), type);
            const DocumentEffect effect = document_effect(type.doc_type);
            // The type alone tells whether tanks are touched, so the document's other records are
            // not read for the rest.
            if (!effect.kind) continue;
            a.get(archives::Intfat_slot, n);
            L_12(a.buffer(archives::Intfat_slot), header, context_.layout);
            a.get(archives::Datfat_slot, n);
            L_14(a.buffer(archives::Datfat_slot), data);
            const std::string key = sort_key(header.doc_date);
            // Cut to three characters, then padded to the five a row holds. An FT without a reason
            // gets "S1".
            std::string reason = fit(std::string_view(data.doc_reason).substr(0, 3), 5);
            if (trim(reason).empty()) reason = fit(effect.default_reason, 5);
            for (int k = 1; k <= lines_per_document; ++k) {
                // Fatdor and Fattur share this record number: the first gives tank and oil code,
                // the second the quantity, read only once the tank is known to exist.
                const long record = document_line_record(n, k);
                a.get(archives::Fatdor_slot, record);
                L_19(a.buffer(archives::Fatdor_slot), extra, context_.layout);
                const long tank = whole(extra.line_tank);
                if (tank <= 0) continue;
                // A wrong tank costs just this line and leaves a note, whereas in register_moves
                // it stops the check.
                if (tank > check_.tank_count()) {
                    check_.notes.push_back("Documento " + std::to_string(n) + " riga " + std::to_string(k) +
                                           ": la cisterna " + std::to_string(tank) + " non esiste, riga saltata");
                    continue;
                }
                a.get(archives::Fattur_slot, record);
                L_18(a.buffer(archives::Fattur_slot), line);
                add(key, tank, effect.kind, effect.letter, reason, line.line_qty.value,
                    line_category(extra.line_oil_kind));
            }
        }
    }

    // False when a movement names a tank beyond the count (the check stops).
    bool register_moves() {
        Archive& a = context_.archive;
        a.O(archives::Morego_slot);
        Morego move;
        const long n_tanks = check_.tank_count();
        for (long k = 1; k <= register_count_; ++k) {
            a.get(archives::Morego_slot, k);
            L_84(a.buffer(archives::Morego_slot), move);
            const long first = whole(move.reg_tank);
            const long second = whole(move.reg_end_tank);
            // Both tanks are tested before any effect is added, so the refused movement leaves no
            // trace in the totals, though earlier ones remain. With 20 tanks, a first of 5 and a
            // second of 21 set missing_tank to 21; if both are too high, the first is named.
            if (first > n_tanks || second > n_tanks) {
                check_.missing_tank = first > n_tanks ? first : second;
                return false;
            }
            const std::string key = sort_key(move.reg_operation_date);
            for (const TankEffect& e : register_move_tank_effects(move))
                add(key, e.tank, e.kind, ' ', move.reg_operation_code, e.kg, e.category);
        }
        return true;
    }

    // The tank program's own loads and unloads (MOVCIST): without them the
    // check would take back every movement posted there.
    void tank_moves() {
        Archive& a = context_.archive;
        const long count = tank_movement_count(a);
        Movcist move;
        for (long k = 1; k <= count; ++k) {
            a.get(archives::Movcist_slot, k);
            L_85(a.buffer(archives::Movcist_slot), move);
            const TankMoveEffect e = tank_move_effect(move);
            if (e.tank <= 0) continue;
            if (e.tank > check_.tank_count()) {
                check_.notes.push_back("Movimento cisterna " + std::to_string(k) + ": la cisterna " +
                                       std::to_string(e.tank) + " non esiste, movimento saltato");
                continue;
            }
            // The kind doubles as the movement letter, so a 'C' prints as CARICO in the report.
            add(sort_key(move.tank_move_date), e.tank, e.kind, e.kind, "", e.kg, "");
        }
    }

private:
    StockContext& context_;
    TankCheck& check_;
    long report_tank_;
    long register_count_ = 0;
};

}  // namespace

TankCheck compute_tank_check(StockContext& context, long report_tank) {
    TankCheck check;
    Archive& a = context.archive;
    const long n_tanks = read_tank_count(a);
    a.O(archives::Cister_slot);
    check.records.resize(static_cast<size_t>(n_tanks));
    // tank_count() and tank() take their range from this size, so it has to be set before anything
    // is added.
    check.tanks.resize(static_cast<size_t>(n_tanks));
    for (long t = 1; t <= n_tanks; ++t) {
        a.get(archives::Cister_slot, t);
        Cister& r = check.records[static_cast<size_t>(t - 1)];
        L_82(a.buffer(archives::Cister_slot), r);
        check.tanks[static_cast<size_t>(t - 1)].opening = r.tank_opening_kg.value;
        // The figure kept in the record; read_oil_mill_quantities can replace it afterwards.
        check.tanks[static_cast<size_t>(t - 1)].oil_mill = r.tank_mill_kg.value;
    }
    // Bypasses add because the opening is held apart from the loads, and adding it there would
    // count it twice in existence(). With report_tank 0 the lookup gives null and no opening row
    // is made.
    if (TankTotals* t = check.tank(report_tank)) check.MOVVV("1000000", report_tank, 'C', 'I', "", t->opening, "");

    Check run(context, check, report_tank);
    run.documents();
    // After this return the tank movements and the pomace oil are lacking from the totals, so
    // missing_tank has to be looked at before they are used.
    if (!run.register_moves()) return check;
    run.tank_moves();
    // The callback posts pomace oil as a load of category 8, under the same date key as the
    // opening row.
    if (context.settings.pomace_processing)
        CONSAN(context, [&](long tank, float oil) { run.add("1000000", tank, 'C', ' ', "", oil, "8"); }, check.notes,
               n_tanks);
    return check;
}

// Changes oil_mill and no other figure, taking the first value of each line. With 10 tanks and 6
// lines, tanks 7 to 10 keep the quantity from their records.
void read_oil_mill_quantities(StockContext& context, TankCheck& check) {
    const std::string& folder = context.settings.oil_mill_folder;
    if (!context.settings.oil_mill_link || folder.empty()) return;
    const auto lines = read_lines(oil_mill_tank_file(folder));
    if (!lines) {
        check.notes.push_back("File CISTQ dell'oleificio non trovato in " + folder);
        return;
    }
    for (size_t t = 0; t < check.tanks.size() && t < lines->size(); ++t)
        check.tanks[t].oil_mill = read_single(split_values((*lines)[t]).front());
}

}  // namespace qira::stock
