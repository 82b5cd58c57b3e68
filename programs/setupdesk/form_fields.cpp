/*
 * Ties each place on the settings form to one member of the PARAM record, with the answers it
 * takes and the default it falls back on. A field is looked up by number, its edit opens on the
 * text from starting_text, and accepts judges what was typed before the caller stores it. The same
 * accepts test also judges stored values, so a default of the when_invalid kind appears exactly
 * where the stored value would be refused. Defaults are only returned as text; normalise_shown and
 * clear_oil_register are the two functions here that write to the settings.
 */
#include "programs/setupdesk/form_fields.h"

#include <sstream>
#include <stdexcept>
#include <vector>

#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/numbers.h"

namespace qira::setupdesk {

namespace {

using archives::Param;

// The sign of `width` is passed through as given, so each row picks text (-2 for "FT") or digits
// (1 for "2 4 5") itself.
FormField choice(int n, std::string_view routine, int row, int col, int width, std::string_view answers,
                 Default fallback, std::string_view value, Target target) {
    // The initialisers follow the member order of FormField: the two zeros are `low` and `high`,
    // which one_of never reads, and `mask` keeps its empty default.
    return {n, routine, row, col, width, Check::one_of, answers, 0, 0, fallback, value, target};
}

// A one-character S/N switch.
FormField yes_no(int n, std::string_view routine, int row, int col, Default fallback, std::string_view value,
                 Target target) {
    // "S N" is two words, so either letter is an answer but an empty field is not.
    return choice(n, routine, row, col, -1, "S N", fallback, value, target);
}

// Check::any means accepts refuses nothing here; only the positive width marks the field as
// numeric for the edit.
FormField digits(int n, std::string_view routine, int row, int col, int width, Target target,
                 std::string_view mask = {}, Default fallback = Default::none, std::string_view value = {}) {
    return {n, routine, row, col, width, Check::any, {}, 0, 0, fallback, value, target, mask};
}

FormField text(int n, std::string_view routine, int row, int col, int width, Target target,
               Default fallback = Default::none, std::string_view value = {}) {
    // Callers give a plain length and the sign is turned here: 60 becomes -60, a text of sixty
    // characters.
    return {n, routine, row, col, -width, Check::any, {}, 0, 0, fallback, value, target};
}

// The width is fixed at one digit, so `low` and `high` must stay within 0 to 9. There is no
// default: a stored value out of range is still offered for editing and refused only on leaving
// the field.
FormField range(int n, std::string_view routine, int row, int col, int low, int high, Target target) {
    return {n, routine, row, col, 1, Check::range, {}, low, high, Default::none, {}, target};
}

constexpr Default invalid = Default::when_invalid;
constexpr Default none = Default::none;

// Built on the first call and kept until the program ends, so references to rows stay valid. Row n
// must sit at index n - 1, because form_field finds rows by position and never reads `number`.
// Inserting or moving a row means renumbering those after it and adjusting the constants in the
// header (45, 51, 64, 65) that the entry loop uses for its jumps.
const std::vector<FormField>& table() {
    static const std::vector<FormField> fields = {
        // The left column: documents and warehouse.
        yes_no(1, "6215", 2, 51, invalid, "N", &Param::par_single_archive),
        range(2, "6217", 4, 41, 0, 3, &Param::par_laser_port),
        choice(3, "6220", 5, 41, -2, "FT NC NA CA DD FA SC", Default::doc_type, "FT", &Param::par_auto_doc_type),
        yes_no(4, "6230", 6, 41, invalid, "S", &Param::par_search_zero_stock),
        yes_no(5, "Z6240", 7, 41, none, {}, &Param::par_ca_with_return),
        digits(6, "6241", 8, 41, 2, &Param::par_skip_lines),
        choice(7, "6242", 9, 41, -1, "1 2", invalid, "1", &Param::par_workers),
        yes_no(8, "RRIC", 10, 41, invalid, "N", &Param::par_finished_article_search),
        yes_no(9, "RRIF", 11, 41, invalid, "S", &Param::par_free_if_no_price),
        choice(10, "6244", 12, 41, -1, "1 2 N", invalid, "N", &Param::par_alt_code_on_invoice),
        choice(11, "6245", 13, 41, 1, "2 4 5", invalid, "2", &Param::par_price_decimals),
        yes_no(12, "6246", 14, 41, invalid, "N", &Param::par_code_on_invoice),
        yes_no(13, "SA1", 15, 41, invalid, "S", &Param::par_unload_zero_stock),
        yes_no(14, "SA5", 16, 41, invalid, "N", &Param::par_unload_components),
        choice(15, "SA8", 17, 41, -1, "S N X", invalid, "N", &Param::par_print_packages),
        yes_no(16, "SA9", 18, 41, invalid, "S", &Param::par_free_vat_waiver),
        yes_no(17, "SA10", 19, 41, invalid, "N", &Param::par_main_destination),
        yes_no(18, "6282", 20, 41, invalid, "N", &Param::par_assembled_articles),
        yes_no(19, "X6285", 22, 41, invalid, "N", &Param::par_total_quantity),
        yes_no(20, "Y6285", 23, 41, invalid, "N", &Param::par_ddt_art62),
        yes_no(21, "Z6285", 24, 41, invalid, "N", &Param::par_ddt_dm1975),
        yes_no(22, "6287", 26, 41, invalid, "N", &Param::par_ean_on_invoice),
        yes_no(23, "6288", 27, 41, Default::oil_packing, {}, &Param::par_extended_description),
        yes_no(24, "6290", 28, 41, invalid, "N", &Param::par_pr_movements),
        yes_no(25, "6295", 29, 41, invalid, "N", &Param::par_payment_required),
        yes_no(26, "6297", 30, 41, invalid, "N", &Param::par_tanks),
        yes_no(27, "6298", 31, 41, invalid, "N", &Param::par_lot_on_invoice),
        yes_no(28, "A6298", 32, 41, Default::oil_packing, {}, &Param::par_auto_lot_search),
        choice(29, "B6298", 33, 41, -1, "C D", invalid, "C", &Param::par_deferred_invoice_mode),
        yes_no(30, "6299", 35, 41, invalid, "N", &Param::par_journals),
        yes_no(31, "Y6299", 36, 41, invalid, "N", &Param::par_vat_codes),
        choice(32, "Y6300", 37, 41, -1, "1 2", invalid, "1", &Param::par_passport_type),
        // Modules.
        yes_no(33, "6286", 9, 87, invalid, "N", &Param::par_mod_oil_packing),
        yes_no(34, "X6286", 10, 87, invalid, "N", &Param::par_mod_pomace),
        yes_no(35, "X6299", 11, 87, invalid, "N", &Param::par_mod_deliveries),
        yes_no(36, "6285", 12, 87, invalid, "N", &Param::par_mod_fuels),
        yes_no(37, "6289", 15, 87, invalid, "N", &Param::par_mod_online_orders),
        // Tobacco sale, print sizes, the PDF command.
        digits(38, "6270", 40, 10, 10, &Param::par_credit_limit, "###,###.##"),
        digits(39, "6280", 42, 10, 2, &Param::par_tobacco_margin, "##"),
        digits(40, "6248", 40, 48, 2, &Param::par_pcl_company_size, {}, Default::below_one, "10"),
        digits(41, "6255", 41, 48, 2, &Param::par_pcl_address_size, {}, Default::below_one, "10"),
        digits(42, "6260", 42, 48, 2, &Param::par_pcl_advert_size, {}, Default::below_one, "10"),
        digits(43, "6265", 40, 60, 2, &Param::par_pcl_char_size, {}, Default::when_zero, "10"),
        text(44, "6310", 46, 2, 60, &Param::par_pdf_command, Default::when_blank, "CMD /C START"),
        // The oil register. Its first line is longer than the room the box
        // leaves before the company code: the switch follows the whole
        // prompt, one column further than the shared tanks' switch.
        yes_no(45, "6235", 2, 108, invalid, "N", &Param::par_shared_register_counter),
        yes_no(46, "6236", 3, 106, invalid, "N", &Param::par_shared_tanks),
        text(47, "6237", 2, 117, 3, &Param::par_register_company, Default::when_blank, "DAT"),
        digits(48, "A6237", 4, 83, 4, &Param::par_operation_number, {}, Default::when_zero, "0000"),
        text(49, "6238", 4, 110, 10, &Param::par_plant_code),
        text(50, "6239", 6, 70, 50, &Param::par_register_folder, Default::when_blank, "C:\\KVO\\"),
        // Professional fees and the lot pattern.
        digits(51, "PR10", 9, 117, 2, &Param::par_pension_rate, "##"),
        digits(52, "PR20", 10, 117, 2, &Param::par_fee_vat_rate, "##"),
        digits(53, "PR30", 11, 117, 2, &Param::par_withholding_rate, "##"),
        range(54, "PR40", 19, 107, 0, 4, &Param::par_lot_pattern),
        // Counter sale.
        choice(55, "6240", 26, 117, -1, "0 1 2 3 4", invalid, "1", &Param::par_4),
        choice(56, "X6240", 29, 117, -1, "Q P N", none, {}, &Param::par_counter_qty_price),
        yes_no(57, "P6240", 30, 117, invalid, "N", &Param::par_ready_lists),
        yes_no(58, "Y6240", 31, 117, none, {}, &Param::par_counter_search_always),
        choice(59, "W6240", 32, 117, -1, "S V L R", none, {}, &Param::par_counter_receipt),
        digits(60, "W6245", 33, 117, 3, &Param::par_counter_column, "###"),
        yes_no(61, "W6250", 35, 84, none, {}, &Param::par_check_articles),
        yes_no(62, "B6250", 36, 84, none, {}, &Param::par_check_counter_sale),
        yes_no(63, "E6250", 35, 110, none, {}, &Param::par_check_balances),
        yes_no(64, "E6255", 36, 110, none, {}, &Param::par_check_schedule),
        // The print position of the note lines.
        digits(65, "W6260", 38, 92, 3, &Param::par_number_263),
    };
    return fields;
}

// Compares whole words and minds the case: "F" does not match "FT", nor "s" match "S". An empty
// answer never matches, since the stream yields no empty word.
bool is_one_of(std::string_view answers, std::string_view answer) {
    std::istringstream words{std::string(answers)};
    std::string word;
    while (words >> word)
        if (word == answer) return true;
    return false;
}

}  // namespace

std::span<const FormField> form_fields() { return table(); }

const FormField& form_field(int number) {
    const auto& fields = table();
    // Tested while still signed, so 0 or a negative number throws instead of turning into a huge
    // index.
    if (number < 1 || number > static_cast<int>(fields.size()))
        throw std::out_of_range("campo del modulo " + std::to_string(number));
    return fields[static_cast<size_t>(number - 1)];
}

// Blanks around the answer are dropped for the test only; the caller still holds the untrimmed
// text.
bool accepts(const FormField& field, std::string_view answer) {
    const std::string typed = archives::trim(answer);
    switch (field.check) {
        case Check::any: return true;
        case Check::one_of: return is_one_of(field.answers, typed);
        case Check::range: {
            const double value = archives::read_number(typed);
            // Both ends are included: with 0 to 4, as for the lot pattern, 4 passes and 5 is
            // refused.
            return value >= field.low && value <= field.high;
        }
    }
    return false;
}

// Tests mostly use the trimmed value, but a stored text that is kept comes back with its blanks.
// The settings are not changed: a default reaches the record only when the user leaves the field
// and field_routine stores the answer.
std::string starting_text(const FormField& field, const archives::Param& settings) {
    const std::string& stored = field.target.of(settings);
    const std::string value = archives::trim(stored);
    switch (field.fallback) {
        case Default::none: return stored;
        // For field 7, which takes "1 2", a stored "3" or an empty value opens as "1".
        case Default::when_invalid: return accepts(field, value) ? stored : std::string(field.value);
        case Default::doc_type:
            // Looks at the first raw character, so a leading blank, being below "0", also gives
            // "FT". A code such as "ZZ" is kept here, though accepts will refuse it on Enter. The
            // cast keeps characters above 127 from counting as negative.
            return stored.empty() || static_cast<unsigned char>(stored[0]) < '0' ? std::string(field.value) : stored;
        case Default::oil_packing:
            if (accepts(field, value)) return stored;
            // Reads the module switch as it stands now; its own field, 33, comes after both fields
            // that use this default (23 and 28).
            return archives::trim(settings.par_mod_oil_packing) == "S" ? "S" : "N";
        case Default::below_one:
            // Negative numbers are replaced here too, whereas when_zero lets them through.
            return archives::read_number(value) < 1 ? std::string(field.value) : stored;
        case Default::when_zero:
            return archives::read_number(value) == 0 ? std::string(field.value) : stored;
        case Default::when_blank: return value.empty() ? std::string(field.value) : stored;
    }
    return stored;
}

// These four fields have no default in the table, so starting_text would offer a bad value as
// stored. The replacement is written into `settings` itself, so a copy taken before the call may
// differ afterwards.
void normalise_shown(archives::Param& settings) {
    auto keep = [](std::string& value, std::string_view answers, const char* otherwise) {
        if (!is_one_of(answers, archives::trim(value))) value = otherwise;
    };
    keep(settings.par_counter_qty_price, "Q P N", "P");
    keep(settings.par_counter_search_always, "S N", "N");
    keep(settings.par_counter_receipt, "S V L R", "V");
    keep(settings.par_ca_with_return, "S N", "N");
}

// The operation number is left alone, and so is the switch of field 45, which field_routine stores
// before calling this. If the user later enters the emptied company or folder field, starting_text
// offers "DAT" or the default folder again.
void clear_oil_register(archives::Param& settings) {
    settings.par_register_folder.clear();
    settings.par_register_company.clear();
    settings.par_plant_code.clear();
    // "N" and not empty: shown_text applies no defaults, so an emptied switch would be drawn
    // blank.
    settings.par_shared_tanks = "N";
}

// Draws what is stored, not the default, so a field can look blank until its edit opens with the
// default text.
std::string shown_text(const FormField& field, const archives::Param& settings) {
    const std::string& stored = field.target.of(settings);
    // Only trailing blanks go; leading ones stay, keeping the text in its columns.
    if (field.mask.empty()) return archives::trim_right(stored);
    return framework::format_mask(field.mask, archives::read_single(stored));
}

}  // namespace qira::setupdesk
