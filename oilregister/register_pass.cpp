// The register movement pass of the export run.
#include "oilregister/register_pass.h"

#include "archives/layouts.h"
#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/dates.h"
#include "framework/numbers.h"
#include "oilregister/upload_records.h"
#include "stock/counters.h"

namespace qira::oilregister {

using archives::trim;

// DDMMYY does not sort as text: "310124" would come after "010224" although it is a day earlier.
// DATNUM turns the dates into numbers that can be compared.
bool ExportPeriod::contains(std::string_view ddmmyy) const {
    const float d = framework::DATNUM(ddmmyy);
    return d >= framework::DATNUM(from) && d <= framework::DATNUM(to);
}

namespace {

std::string flag_x(const std::string& flag) { return flag == "X" ? "X" : " "; }

std::string zero_blank(const std::string& text, size_t width) {
    return archives::read_number(text) == 0 ? std::string(width, ' ') : text;
}

std::string padded(std::string text, size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

ExportRow row_of(const archives::Morego& m) {
    ExportRow r;
    const std::string& date = m.reg_operation_date;
    // The operation date must hold six characters: "150324" becomes "20240315", and substr throws
    // on a text shorter than four.
    r.col(1) = "20" + date.substr(4, 2) + date.substr(2, 2) + date.substr(0, 2);
    // A priority movement takes the key 0 in place of its assigned number.
    r.order_key = m.reg_insert_priority == "X" ? "0"
                                               : framework::format_mask("#####", m.reg_assigned_number.value);
    r.col(2) = trim(m.reg_document_number) == "NOTE"
                   ? "NOTE      "
                   : framework::format_mask("######", archives::read_number(m.reg_document_number));
    // A document date that is missing or zero is replaced by the operation date.
    r.col(3) = archives::read_number(m.reg_document_date) == 0 ? date : m.reg_document_date;
    const double party = m.reg_party_code.value;
    // The single party code splits into a letter and a number: 12 gives C and 12, 9012 gives F and
    // 12. A code of 0 sets neither column.
    if (party >= 1 && party <= 8999) {
        r.col(4) = "C";
        r.col(5) = framework::format_mask("#####", party);
    } else if (party > 8999) {
        r.col(4) = "F";
        r.col(5) = framework::format_mask("#####", party - 9000);
    }
    const std::string code = trim(m.reg_operation_code);
    r.col(6) = padded(code, 5);
    r.col(7) = "O";
    // Packed litres win over bulk kilograms here and in column 14, so the quantity and its kind
    // agree. Both tests must change together.
    const bool packed = m.reg_packaged_litres.value > 0;
    r.col(8) = ALLDES(packed ? m.reg_packaged_litres.text : m.reg_bulk_kg.text, 10);
    r.col(9) = m.reg_category;
    r.col(10) = flag_x(m.reg_cold_extracted);
    r.col(11) = flag_x(m.reg_organic);
    r.col(12) = m.reg_lot;
    r.col(13) = zero_blank(m.reg_tank, 4);
    // An operation code starting with G decides first, whatever the quantities. After that packed
    // gives C, bulk gives S, and no quantity leaves the column empty.
    r.col(14) = !code.empty() && code[0] == 'G' ? "Z" : packed ? "C" : m.reg_bulk_kg.value > 0 ? "S" : "";
    r.col(16) = zero_blank(m.reg_end_tank, 4);
    r.col(18) = ALLDES(m.reg_other_plant, 10);
    r.col(19) = m.reg_movement_kind;
    r.col(20) = m.reg_end_category;
    r.col(21) = m.reg_origin_macro_area.text;
    r.col(22) = m.reg_origin_specific.text;
    r.col(23) = m.reg_for_third_party;
    if (m.reg_principal_code.value > 0) r.col(24) = framework::format_mask("#####", m.reg_principal_code.value);
    r.col(25) = trim(m.reg_note1) + " " + trim(m.reg_note2);
    r.col(26) = m.reg_end_cold_extracted;
    r.col(27) = m.reg_end_organic;
    // Text is joined here, not added: "3" becomes "03".
    r.col(28) = "0" + m.reg_end_origin_macro_area;
    r.col(29) = m.reg_end_origin_specific;
    r.col(30) = m.reg_pdo;
    r.col(31) = m.reg_pgi;
    r.col(32) = m.reg_end_pdo;
    r.col(33) = m.reg_end_pgi;
    // Vintage, collar numbers and package capacity are exported for a movement flagged in reg_pgi;
    // the same flag on the end product does not bring them in.
    if (m.reg_pgi == "X") {
        r.col(34) = m.reg_vintage;
        r.col(35) = m.reg_collar_from;
        r.col(36) = m.reg_collar_to;
        r.col(37) = m.reg_pack_capacity;
    }
    // The number decides for both columns: a certificate date without a number is not exported.
    if (!trim(m.reg_certificate_number).empty()) {
        r.col(38) = m.reg_certificate_date;
        r.col(39) = m.reg_certificate_number;
    }
    return r;
}

}  // namespace

long rows_from_register_moves(archives::Archive& archive, const ExportPeriod& period, RowTable& table) {
    const long count = stock::read_document_counts(archive).register_moves;
    if (!archive.is_open(archives::Morego_slot)) archive.O(archives::Morego_slot);
    archives::LayoutContext context;
    context.date_sort_number = framework::DATNUM;
    long added = 0;
    for (long n = 1; n <= count; ++n) {
        archive.get(archives::Morego_slot, n);
        archives::Morego m;
        archives::L_84(archive.buffer(archives::Morego_slot), m, context);
        // Of the send flags only N holds a movement back; a blank one is exported like a set one.
        if (m.reg_send_to_registry == "N" || !period.contains(m.reg_operation_date)) continue;
        table.add(row_of(m));
        ++added;
    }
    return added;
}

}  // namespace qira::oilregister
