/*
 * Turns the documents on file into the printed lines of the paper oil register. register_lines
 * sorts the documents by date and number, asks entry_rows for the oil rows of each one, and lets
 * RIPO add every row up to the end of the period to the running totals. Rows before the period
 * only move those totals; rows inside it are also printed. A page head must be written before RIPO
 * takes in the page's first entry, because the head shows the balance carried from before it. The
 * result is plain text in memory, and sending it to a printer is left to the caller.
 */
#include "programs/oilbook09/paper_register.h"

#include <algorithm>
#include <cmath>

#include "archives/document_lines.h"
#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/dates.h"
#include "framework/numbers.h"
#include "oilregister/document_kinds.h"
#include "stock/counters.h"

namespace qira::oilbook09 {

using archives::fit;
using archives::trim;
using oilregister::one_of;
using oilregister::supplier_document;

namespace {

// The gate in register_lines: a document of another type is passed over before its lines are read.
// PI passes here, yet entry_rows gives it no direction and so no row.
bool registered_type(const std::string& type) {
    return one_of(type, {"FT", "DD", "CA", "CD", "PI", "FR", "AU", "SC", "MI", "CO", "PR", "RD", "RC", "NC"});
}

// A whole number: a fraction above 0.49 up, a smaller one down.
double register_whole(double q) {
    // 12.4 gives 12 and 12.5 gives 13. Working from the floor also holds below zero: -3.2 has the
    // floor -4 and a rest of 0.8, so it gives -3.
    const double w = std::floor(q);
    return q - w > 0.49 ? w + 1 : w;
}

// open_page prints these lines in order as the head of each page. The last one, index 7, is also
// the rule between entries and above the page balance, so it must stay last. The column widths
// have to match the cells built in register_lines, quantity_cells and balance_cells.
const char* const kHeading[] = {
    "                                                          "
    "+---------------------------------------------------------------------------------------------------------------"
    "------------------------------------------+",
    "                                                          | S F U S I                                           "
    "                       | C O N F E Z I O N A T I                                                    |",
    "+---------------------------------------------------------+------------+-------------------------------+--------"
    "-----------------------+------------+-------------------------------+-------------------------------+-----------"
    "-+",
    "|Operazione   |  Documento  | Codice |Fornitore           |          * |       ORIGINE ESCLUSIVA       |       OR"
    "IGINE PREVALENTE      |   Numero   |       ORIGINE ESCLUSIVA       |       ORIGINE PREVALENTE      |           "
    " |",
    "|             |Giustificativ|        |        Destinatario| Recipiente |EXTRAVERGINE   |        VERGINE|EXTRAVERG"
    "INE   |        VERGINE|     di     |EXTRAVERGINE   |        VERGINE|EXTRAVERGINE   |        VERGINE|           "
    " |",
    "+----+--------+----+--------+Opera   |                    |            |quantita' (Kg) | quantita' (Kg)|quantita'"
    " (Kg) | quantita' (Kg)|            |quantita' (lt) | quantita' (lt)|quantita' (lt) | quantita' (lt)|  N O T A  "
    " |",
    "|Num.|  Data  |Num.|  Data  |   zione|(nominativo/rag.soc)|            |Carico |Scarico|Carico |Scarico|Carico |Sc"
    "arico|Carico |Scarico|    LOTTO   |Carico |Scarico|Carico |Scarico|Carico |Scarico|Carico |Scarico|           "
    " |",
    "+----+--------+----+--------+--------+--------------------+------------+-------+-------+-------+-------+-------+-"
    "------+-------+-------+------------+-------+-------+-------+-------+-------+-------+-------+-------+-----------"
    "-+",
};

const char* const kClosingRule =
    "                                                          +------------+-------+-------+-------+-------+-------+---"
    "----+-------+-------+------------+-------+-------+-------+-------+-------+-------+-------+-------+------------+";

// The balance cells of the riporto and saldo lines.
std::string balance_cells(const Balances& t) {
    // Each pair shows one net figure, load less unload, in its load column, and the unload cell
    // stays blank. With 500 loaded and 120 unloaded the line reads 380. The index follows the
    // order of Balances: form 1 and pair 2 give 12, the packed prevalent extra virgin load, with
    // its unload at 13. The blank cell put in before the second form is the packed lot column.
    std::string out;
    for (int form = 0; form < 2; ++form) {
        if (form == 1) out += "            |";
        for (int pair = 0; pair < 4; ++pair) {
            const int i = form * 8 + pair * 2;
            out += framework::format_mask("#######", static_cast<float>(t[static_cast<size_t>(i)] -
                                                                        t[static_cast<size_t>(i + 1)])) +
                   "|       |";
        }
    }
    return out;
}

// Gives 0 to 3: exclusive extra virgin, exclusive virgin, prevalent extra virgin, prevalent
// virgin. Both the printed cells and RIPO use it, which keeps a quantity's column and its total in
// step.
int pair_of(const EntryRow& r) { return (r.origin == 'P' ? 2 : 0) + (r.kind == 'V' ? 1 : 0); }

// Chooses the printed column, while RIPO chooses the total. The two type lists have to agree, or a
// quantity would print as a load and be counted as an unload. PR is not listed here and goes by
// the row's direction, which entry_rows sets to 'C' for packed rows and 'S' for bulk ones, the
// same answer RIPO gets from the form.
bool is_load(const std::string& type, const EntryRow& r) {
    if (one_of(type, {"CA", "FR", "AU", "CD", "RC", "NC"})) return true;
    if (one_of(type, {"FT", "SC", "DD", "CO", "RD"})) return false;
    return r.direction == 'C';
}

// The cells of one side (bulk or packed) of an entry line: the eight
// quantity cells of the row's pair and direction.
std::string quantity_cells(const std::string& type, const EntryRow* r) {
    std::string out;
    // Even cells are loads and odd ones unloads, two to a pair. An unload of pair 2 lands in cell
    // 5, as 5 / 2 is 2 and 5 is odd. A null row leaves all eight cells blank, which is how the
    // unused side of an entry is printed.
    for (int cell = 0; cell < 8; ++cell) {
        std::string v(7, ' ');
        if (r && cell / 2 == pair_of(*r) && (cell % 2 == 0) == is_load(type, *r))
            v = framework::format_mask("#######", static_cast<float>(r->quantity));
        out += v + "|";
    }
    return out;
}

}  // namespace

// Quantity and sign stay out of the key, so rows that differ only in those are merged by
// entry_rows.
std::string EntryRow::key() const {
    return fit(code, 8) + direction + form + kind + origin + fit(lot, 12);
}

std::vector<EntryRow> entry_rows(archives::Archive& archive, const archives::LayoutContext& layout, long n,
                                 const std::string& type, const std::string& own_code, bool customer_without_vat) {
    std::vector<EntryRow> rows;
    std::string lines, marks_run;
    // Lines and oil marks lie under the same record numbers in their two files. Both runs are read
    // whole, and slice k of one belongs to slice k of the other.
    const long first = archives::document_line_record(n, 1);
    archive.file(archives::Fattur_slot).get_run(first, archives::lines_per_document, lines);
    archive.file(archives::Fatdor_slot).get_run(first, archives::lines_per_document, marks_run);
    archives::Fattur line;
    archives::Fatdor marks;
    archives::Artico article;
    bool first_line = true;
    for (int k = 0; k < archives::lines_per_document; ++k) {
        archives::L_18(archives::Record(lines.substr(static_cast<size_t>(k) * archives::Fattur_length,
                                                     archives::Fattur_length)),
                       line);
        const long art = archives::whole(line.line_article);
        if (art < 1) continue;
        archives::L_19(archives::Record(marks_run.substr(static_cast<size_t>(k) * archives::Fatdor_length,
                                                         archives::Fatdor_length)),
                       marks, layout);
        // Fitting to three characters makes the reads of m[0], m[1] and m[2] valid for a shorter
        // mark too. A line whose mark starts with neither 'S' nor 'C' is not an oil line and gives
        // no row.
        const std::string m = fit(marks.line_oil_kind, 3);
        if (m[0] != 'S' && m[0] != 'C') continue;
        EntryRow r;
        r.form = m[0];
        // Only 'V' and 'P' are told apart; any other character counts as extra virgin or as
        // exclusive origin.
        r.kind = m[1] == 'V' ? 'V' : 'E';
        r.origin = m[2] == 'P' ? 'P' : 'E';
        const bool bulk = r.form == 'S';
        std::string code;
        char direction = ' ';
        // The type sets both the operation code and the direction. A direction still blank after
        // this chain means the line gives no row, as with a packed line of an MI document. A code
        // still empty, as for SC and RD, means the row is kept only if the document brings its own
        // code.
        if (one_of(type, {"CA", "FR", "AU", "CD", "RC"})) {
            code = "C0", direction = 'C';
        } else if (type == "NC") {
            code = bulk ? "C7" : "C8", direction = 'C';
        } else if (type == "FT" || type == "DD") {
            // On an FT a packed line takes S0 when the customer has no VAT number and S1
            // otherwise. Bulk lines, and every oil line of a DD, take S1.
            code = !bulk && type == "FT" && customer_without_vat ? "S0" : "S1", direction = 'S';
        } else if (type == "CO") {
            code = bulk ? "S1" : "S0", direction = 'S';
        } else if (type == "MI" && bulk) {
            // The first oil line of the document is the load and later bulk lines are unloads, so
            // the order of the lines decides the direction. first_line is cleared by an oil line
            // of either form.
            code = "T12", direction = first_line ? 'C' : 'S';
            r.sign = first_line ? '+' : '-';
        } else if (type == "PR") {
            code = "L", direction = bulk ? 'S' : 'C';
        } else if (type == "SC" || type == "RD") {
            direction = 'S';
        }
        first_line = false;
        if (direction == ' ') continue;  // the types that give no row
        // The document's own code replaces the one found by type but leaves the direction alone.
        // As the direction is tested first, an own code cannot bring in a row for a type that has
        // none.
        if (!own_code.empty()) {
            code = own_code;
        } else if (code.empty()) {
            continue;
        }
        r.code = code;
        r.direction = direction;
        r.lot = trim(marks.line_lot);
        double q = line.line_qty.value;
        if (!bulk) {
            // Bulk lines use the line quantity as it stands; packed ones are multiplied by the
            // article's conversion. A quantity of 12 with a conversion of 0.75 enters the register
            // as 9.
            archive.get(archives::Artico_slot, art);
            archives::L_6(archive.buffer(archives::Artico_slot), article, layout);
            q *= article.art_conversion.value;
        }
        // A quantity below one that is there at all counts as one.
        r.quantity = register_whole(q);
        // Rounding is done line by line, before equal rows are merged. Two equal lines of 0.4
        // therefore count 1 each and give a row of 2.
        if (q > 0 && r.quantity < 1) r.quantity = 1;
        // 38100: a row equal in positions 1 to 24 to an earlier one adds to it.
        auto same = std::find_if(rows.begin(), rows.end(), [&](const EntryRow& e) { return e.key() == r.key(); });
        // The merged row keeps the place and sign of the earlier one; only its quantity grows.
        if (same != rows.end()) {
            same->quantity += r.quantity;
        } else {
            rows.push_back(r);
        }
    }
    return rows;
}

void RIPO(Balances& totals, const std::string& type, const EntryRow& row) {
    bool load;
    if (one_of(type, {"CA", "CD", "RC", "NC", "FR", "AU"})) {
        load = true;
    } else if (one_of(type, {"FT", "DD", "CO", "SC", "RD"})) {
        load = false;
    } else if (type == "PR") {
        load = row.form == 'C';
    } else {
        load = row.direction == 'C';
    }
    // Bulk fills 0 to 7 and packed 8 to 15, with load before unload in each pair. A packed
    // prevalent virgin unload goes to 8 + 3 * 2 + 1 = 15.
    const int i = (row.form == 'C' ? 8 : 0) + pair_of(row) * 2 + (load ? 0 : 1);
    totals[static_cast<size_t>(i)] += row.quantity;
}

std::vector<std::string> register_lines(archives::Archive& archive, const archives::LayoutContext& layout,
                                        const std::string& from, const std::string& to, const Balances& opening,
                                        const RegisterFirm& firm, int lines_per_page,
                                        const std::function<void(long, long, const std::string&)>& progress) {
    // The party file is not in this list, because the loop below opens it for customers or
    // suppliers as each document needs.
    for (int slot : {archives::Indfat_slot, archives::Intfat_slot, archives::Tipfat_slot, archives::Datfat_slot,
                     archives::Fattur_slot, archives::Fatdor_slot, archives::Artico_slot})
        if (!archive.is_open(slot)) archive.O(slot);
    const long count = stock::read_document_counts(archive).documents;
    // 50000: the documents by date, then number (as numbers: a number over
    // 9999 keeps its place).
    struct Doc {
        float date;
        long number, n;
    };
    std::vector<Doc> order;
    archives::Intfat head;
    for (long n = 1; n <= count; ++n) {
        archive.get(archives::Intfat_slot, n);
        archives::L_12(archive.buffer(archives::Intfat_slot), head, layout);
        // A document without a date has no place in the order and is left out here, so it never
        // reaches the totals or the operation numbers.
        if (trim(head.doc_date).empty()) continue;
        order.push_back({framework::DATNUM(head.doc_date), archives::whole(head.doc_number), n});
    }
    // The sort is stable, so documents with the same date and number stay in record order and get
    // the same operation numbers on each run over unchanged files.
    std::stable_sort(order.begin(), order.end(), [](const Doc& a, const Doc& b) {
        return a.date != b.date ? a.date < b.date : a.number < b.number;
    });
    const float start = framework::DATNUM(from), end = framework::DATNUM(to);
    Balances totals = opening;
    std::vector<std::string> out;
    int page_lines = 0, page = 0, entries_on_page = 0;
    long operation = 0;
    const std::string rule = kHeading[7];
    // Setting page_lines to 0 marks that no page is open; the next printed entry then starts one.
    // Here totals already include the page's last entry.
    auto close_page = [&] {
        out.push_back(rule);
        out.push_back("                                    saldo di fine pagina  |            |" + balance_cells(totals));
        out.push_back(kClosingRule);
        out.push_back("\f");
        page_lines = 0;
        entries_on_page = 0;
    };
    auto open_page = [&] {
        // page still holds the number of pages opened before this one, so the first page gets 6
        // blank lines and later ones 8. These lines are not counted in page_lines.
        for (int i = 0; i < (page == 0 ? 6 : 8); ++i) out.push_back("");
        ++page;
        out.push_back(
            "REGISTRO DI CARICO E SCARICO DEGLI OLI EXTRAVERGINI E VERGINI SFUSI E CONFEZIONATI CON DESIGNAZIONE "
            "DELL'ORIGINE (Artt. 4 e 9,  Reg. CE n. 1019/2002)");
        // The identification code field holds the firm's registry PIN: it is
        // a secret and is not printed.
        out.push_back("Ditta: " + trim(firm.name) + " sita in: " + trim(firm.town) +
                      " Cod. Identificativo (art. 1 DPR 458/99): " + "     Stabilimento / Deposito:  [ S ]  [ D ]");
        for (const char* h : kHeading) out.push_back(h);
        out.push_back("                               riporto pagina precedente  |            |" +
                      balance_cells(totals));
        out.push_back(rule);
        // Two title lines, eight heading lines, the carried balance and the rule make 12. A change
        // to the head needs the same change here, or pages fill at the wrong place.
        page_lines = 12;
    };
    archives::Tipfat type_record;
    archives::Datfat more;
    archives::Party party;
    for (size_t i = 0; i < order.size(); ++i) {
        const long n = order[i].n;
        archive.get(archives::Tipfat_slot, n);
        archives::L_9(archive.buffer(archives::Tipfat_slot), type_record);
        const std::string type = trim(type_record.doc_type);
        // The header is read again because the sorting pass left head holding the last document on
        // file.
        archive.get(archives::Intfat_slot, n);
        archives::L_12(archive.buffer(archives::Intfat_slot), head, layout);
        // 36000: the document's party.
        const long party_code = archives::whole(head.doc_party);
        // Cleared for each document, so that one without a party code does not print the name or
        // VAT status of the party before it.
        party = archives::Party{};
        if (party_code > 0) {
            // The party type has to be set before the file is opened, since one slot serves both
            // customers and suppliers. The file is opened anew for each document with a party, as
            // the type may change from one to the next.
            archive.set_party_type(supplier_document(type) ? 2 : 1);
            archive.O(archives::Party_slot);
            archive.get(archives::Party_slot, party_code);
            archives::L_2(archive.buffer(archives::Party_slot), party);
        }
        if (progress) progress(static_cast<long>(i + 1), static_cast<long>(order.size()), type + " " + party.party_name);
        if (!registered_type(type)) continue;
        archive.get(archives::Datfat_slot, n);
        archives::L_14(archive.buffer(archives::Datfat_slot), more);
        // The first three characters of the document's reason, when not blank, take the place of
        // the code by type in entry_rows.
        const std::string own_code = trim(fit(more.doc_reason, 8).substr(0, 3));
        const bool without_vat = trim(party.party_vat_no).empty() || party.party_type == "S";
        const std::vector<EntryRow> rows = entry_rows(archive, layout, n, type, own_code, without_vat);
        const float date = order[i].date;
        const std::string name = fit(party.party_name, 40);
        for (size_t r = 0; r < rows.size(); ++r) {
            const EntryRow& row = rows[r];
            // 65 is the letter 'A'. A row whose code starts with a digit or another lower
            // character gets no operation number, no printed line and no part in the totals.
            if (row.code.empty() || static_cast<unsigned char>(row.code[0]) < 65) continue;
            // Counted before the dates are compared, so numbering runs from the first document on
            // file. An operation keeps its number whichever period is printed.
            ++operation;
            if (date > end) continue;
            // Earlier rows go only into the totals, so the first page's carried balance is the
            // opening values plus what happened before the period.
            if (date < start) {
                RIPO(totals, type, row);
                continue;
            }
            // A production's unloading followed by its loading: one entry.
            const EntryRow* bulk = row.form == 'S' ? &row : nullptr;
            const EntryRow* packed = row.form == 'C' ? &row : nullptr;
            // The packed row is taken here and skipped by the loop, but it still uses up a number.
            // If the last operation was 10, the joined entry prints as 12, and the next one is 13,
            // just as when the two rows fall before the period and are counted singly. Only the
            // row right after the bulk one is joined; further packed rows print alone.
            if (type == "PR" && bulk && r + 1 < rows.size() && rows[r + 1].form == 'C') {
                packed = &rows[++r];
                ++operation;
            }
            // A page is opened only when there is an entry to put on it, so a period without
            // entries returns no lines at all.
            if (page_lines == 0) open_page();
            if (entries_on_page > 0) out.push_back(rule);
            const std::string doc_date = framework::DATBAR(head.doc_date);
            out.push_back("|" + framework::format_mask("####", static_cast<int>(operation)) + "|" + doc_date + "|" +
                          framework::format_mask("####", static_cast<int>(archives::whole(head.doc_number))) + "|" +
                          doc_date + "|" + fit(row.code, 8) + "|" + name.substr(0, 20) + "|" +
                          fit(bulk ? bulk->lot : "", 12) + "|" + quantity_cells(type, bulk) +
                          fit(packed ? packed->lot : "", 12) + "|" + quantity_cells(type, packed) +
                          std::string(12, ' ') + "|");
            // The second line of the entry carries the number suffix under the document number and
            // characters 21 to 40 of the party's name. Its quantity cells are blank; the 12 wide
            // cell after each group of eight is the packed lot column, then the note column.
            std::string second = "|    |        |" + fit(type_record.number_suffix, 4) + "|        |        |" +
                                 name.substr(20, 20) + "|" + std::string(12, ' ') + "|";
            for (int side = 0; side < 2; ++side) {
                for (int c = 0; c < 8; ++c) second += std::string(7, ' ') + "|";
                second += std::string(12, ' ') + "|";
            }
            out.push_back(second);
            // Added only after open_page, so the carried balance in the head leaves this entry out
            // while the closing balance takes it in.
            if (bulk) RIPO(totals, type, *bulk);
            if (packed) RIPO(totals, type, *packed);
            page_lines += 2;
            ++entries_on_page;
            // Only the two text lines of an entry count, not the rule between entries. From 12, a
            // limit of 36 is passed at the 13th entry with 38, and a limit of 60 at the 25th with
            // 62.
            if (page_lines > lines_per_page) close_page();
        }
    }
    // A page that has just been closed because it was full has no entries counted, so it is not
    // closed a second time.
    if (entries_on_page > 0) close_page();
    return out;
}

}  // namespace qira::oilbook09
