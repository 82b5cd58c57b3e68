/*
 * Turns raw values into packed movement records and checks packed records before they are sent.
 * Building starts from a copy of an empty record that already carries the separators and line end,
 * then writes each field in place according to its kind; a value that cannot be formatted becomes
 * a refusal and the field keeps its empty form. The operation-code filter then works on the packed
 * record, blanking or zeroing what the code does not admit. The checks read the bytes again by
 * layout, independently of how they were built. Layout and empty record are created once and
 * shared by all calls.
 */
#include "oilregister/upload_records.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "archives/numtext.h"
#include "framework/dates.h"
#include "oilregister/code_rules.h"
#include "oilregister/operation_codes.h"
#include "oilregister/upload_fields.h"

namespace qira::oilregister {

using namespace archives;

namespace {

// The movement record's fields, looked up once: a run asks for them
// field by field for every record.
std::span<const FieldLayout> tele_fields() {
    // A span does not own its elements, so the layout's storage must stay alive as long as the
    // program uses it.
    static const std::span<const FieldLayout> fields = record_layout(Tele_slot).fields;
    return fields;
}

const FieldLayout& layout_of(long n) {
    const auto fields = tele_fields();
    // The lower bound is tested apart: 0 would pass the size comparison and then index at -1. The
    // exception stops a wrong field number before any byte of the record is touched.
    if (n < 1 || static_cast<size_t>(n) > fields.size()) throw std::out_of_range("campo " + std::to_string(n));
    return fields[static_cast<size_t>(n - 1)];
}

// True for an empty text, so a caller that needs at least one character must test for that itself,
// as out_of_range does; registry_digits relies on it to accept blanks.
bool all_of(std::string_view text, bool (*ok)(char)) { return std::all_of(text.begin(), text.end(), ok); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_blank(char c) { return c == ' '; }
bool is_zero(char c) { return c == '0'; }
// The cast matters: where char is signed, an accented letter is negative and would count as below
// 32. Bytes from 128 up are accepted.
bool is_plain(char c) { return c != ';' && static_cast<unsigned char>(c) >= 32 && c != 127; }


std::string message(long n, const std::string& what, std::string_view value);

// The highest value the registry takes in a numbered field: the categories
// 1 to 11, the macro-areas 1 to 14; 0 for the fields without a bound.
int highest_value(long n) {
    if (n == 15 || n == 16) return 11;
    if (n == 17 || n == 19) return 14;
    return 0;
}

// Out of its range: a bounded field of digits above its highest value.
bool out_of_range(long n, std::string_view value) {
    // The digit and length tests come first because stoi throws on text without a number. Blanks
    // and zeros are therefore never out of range: in field 15 "11" passes, "12" does not.
    return highest_value(n) > 0 && !value.empty() && all_of(value, is_digit) &&
           std::stoi(std::string(value)) > highest_value(n);
}

std::string range_message(long n, std::string_view value) {
    // Splitting at 16 is enough because the bounded fields are 15, 16, 17 and 19.
    return message(n, n <= 16 ? "categoria oltre 11" : "macroarea oltre 14", value);
}

// For example "campo 15 categoria oltre 11 [12]"; the brackets make leading or trailing blanks of
// the value visible.
std::string message(long n, const std::string& what, std::string_view value) {
    return "campo " + std::to_string(n) + " " + what + " [" + std::string(value) + "]";
}

}  // namespace

// Returns a view, not a copy, so it must not be kept beyond the record's life or across a change
// of the field.
std::string_view upload_field(const Record& record, long n) {
    const FieldLayout& f = layout_of(n);
    return record.text(f.offset, f.width);
}

void set_upload_field(Record& record, long n, std::string_view value) {
    const FieldLayout& f = layout_of(n);
    record.set_text(f.offset, f.width, value);
}

// Plain decimals are handled as digit strings: "12.3456" splits into 12 and 3456, gives 12345
// thousandths, and the fourth decimal 6 rounds it to 12346, written "0000000012346". A comma is
// not accepted as decimal point.
std::optional<std::string> registry_quantity(std::string_view decimal_text, bool& negative) {
    const std::string t = trim(decimal_text);
    negative = false;
    if (t.empty()) return std::string(13, '0');
    std::int64_t thousandths = 0;
    if (t.find_first_of("eE") != std::string::npos) {
        // Exponent form: what single precision kept of the number.
        const double v = read_number(t);
        // The limit keeps the product below 10^13, which llround can hold; a value that still
        // rounds up to 14 digits is caught by the length test further down.
        if (!std::isfinite(v) || std::fabs(v) >= 1e10) return std::nullopt;
        thousandths = std::llround(v * 1000.0);
    } else {
        size_t i = 0;
        if (t[0] == '-' || t[0] == '+') {
            negative = t[0] == '-';
            i = 1;
        }
        const size_t point = t.find('.', i);
        const std::string whole = t.substr(i, point == std::string::npos ? std::string::npos : point - i);
        const std::string fraction = point == std::string::npos ? "" : t.substr(point + 1);
        // ".5" and "5." are accepted, a lone sign or point is not. A second point ends up in the
        // fraction and fails the digit test.
        if ((whole.empty() && fraction.empty()) || !all_of(whole, is_digit) || !all_of(fraction, is_digit))
            return std::nullopt;
        // Leading zeros go first so that the length measures the magnitude. For "000" the search
        // finds nothing and the min turns that into an empty string instead of an exception.
        const std::string int_digits = whole.substr(std::min(whole.find_first_not_of('0'), whole.size()));
        // Ten whole digits times 1000 make 13 digits, which also stay well inside 64 bits.
        if (int_digits.size() > 10) return std::nullopt;
        std::string milli = (fraction + "000").substr(0, 3);
        thousandths = (int_digits.empty() ? 0 : std::stoll(int_digits)) * 1000 + std::stoll(milli);
        if (fraction.size() > 3 && fraction[3] >= '5') ++thousandths;  // half away from zero
    }
    // Can happen only for the exponent form, since the plain form took the sign off before
    // converting.
    if (thousandths < 0) {
        negative = true;
        thousandths = -thousandths;
    }
    std::string digits = std::to_string(thousandths);
    // Needed after rounding: 9999999999.9995 passes the ten-digit test but becomes 10000000000000,
    // one digit too many.
    if (digits.size() > 13) return std::nullopt;
    // A tiny negative such as -0.0001 rounds to zero and must not be refused as a negative
    // quantity.
    if (thousandths == 0) negative = false;
    return std::string(13 - digits.size(), '0') + digits;
}

std::optional<std::string> registry_digits(std::string_view text, size_t width) {
    const std::string t = trim(text);
    // The length test also protects the subtraction below, which is unsigned and would wrap to a
    // huge count.
    if (!all_of(t, is_digit) || t.size() > width) return std::nullopt;
    return std::string(width - t.size(), '0') + t;
}

std::string registry_text(std::string_view text) {
    std::string out(text);
    // Each byte is replaced by exactly one byte, so the length and any alignment already given
    // stay the same.
    for (char& c : out) {
        if (c == ';') c = ',';
        else if (static_cast<unsigned char>(c) < 32 || c == 127) c = ' ';
    }
    return out;
}

std::string ALLDES(std::string_view text, size_t width) {
    const std::string t = trim(text);
    // Longer text is not cut, which lets the caller see the overflow and refuse it rather than
    // send a truncated number.
    return t.size() >= width ? t : std::string(width - t.size(), ' ') + t;
}

std::string registry_date(std::string_view ddmmyy) {
    const std::string t = trim(ddmmyy);
    // Only the shape is tested here: "310709" becomes "31072009", but "320109" also becomes
    // "32012009", so callers check the calendar afterwards. Any length other than six gives
    // blanks.
    if (t.size() != 6 || read_number(t) <= 0) return std::string(8, ' ');
    return t.substr(0, 4) + "20" + t.substr(4, 2);
}

std::optional<AdmittedFields> admitted_fields(Archive& archive, std::string_view code) {
    const CodeRules rules = CodeRules::read(archive);
    const AdmittedFields* admitted = rules.find(code);
    // Copied out because the rules are local and the pointer must not be used after they are gone.
    // The table is read again at each call.
    return admitted ? std::optional<AdmittedFields>(*admitted) : std::nullopt;
}

void apply_code_rules(Record& record, const AdmittedFields& admitted) {
    // Fields 1 to 4, 7 and 49 are kept whatever the code admits. The set is tested by the field
    // number itself, not by n - 1.
    for (long n = 5; n <= 48; ++n) {
        if (n == 7 || admitted.test(static_cast<size_t>(n))) continue;
        const FieldLayout& f = layout_of(n);
        set_upload_field(record, n, std::string(f.width, empty_as_zeros(n) ? '0' : ' '));
    }
}

// The packed empty movement record: every record starts as a copy of it.
const Record& empty_movement_record() {
    // Packed once, on first use. build_movement_record writes field contents only, so the
    // separators and the line end of its records come from this copy.
    static const Record empty = [] {
        Record r(Tele_length);
        W_100(Tele{}, r);
        return r;
    }();
    return empty;
}

// Whether a value is blank as the record would hold it (control
// characters become blanks), told without a copy.
bool blank_as_written(std::string_view value) {
    // Must treat the same characters as blank as registry_text does. An empty value counts as
    // blank; a ";" does not, since it will be written as a comma.
    for (char c : value)
        if (c != ' ' && static_cast<unsigned char>(c) >= 32 && c != 127) return false;
    return true;
}

// A text field straight into the record: registry_text of the value,
// cut to the width and blank-padded, as fit() would leave it.
void put_registry_text(Record& record, const FieldLayout& f, std::string_view value) {
    char* out = record.data() + f.offset;
    // Cutting before the loop keeps the write inside the field, so the separator after it
    // survives.
    const size_t n = std::min(value.size(), f.width);
    for (size_t i = 0; i < n; ++i) {
        const char c = value[i];
        out[i] = c == ';' ? ',' : (static_cast<unsigned char>(c) < 32 || c == 127) ? ' ' : c;
    }
    std::memset(out + n, ' ', f.width - n);
}

BuiltRecord build_movement_record(const std::vector<std::string>& values) {
    // Cases that write their bytes directly leave through continue; the others set `out` and reach
    // the common write after the switch.
    BuiltRecord built{empty_movement_record(), {}};
    static const std::string none;
    auto refuse = [&](long n, const std::string& what, std::string_view value) {
        built.refusals.push_back(message(n, what, value));
    };
    for (long n = 1; n <= kUploadFields; ++n) {
        const FieldLayout& f = layout_of(n);
        // A short list of values is allowed: the missing ones read as empty. The reference needs a
        // string that outlives the expression, hence the static.
        const std::string& value = static_cast<size_t>(n) <= values.size() ? values[static_cast<size_t>(n - 1)] : none;
        // Blank as the record would hold it: control characters become
        // blanks, and a text field keeps only what fits its width.
        const bool blank = blank_as_written(upload_kind(n) == UploadKind::text
                                                ? std::string_view(value).substr(0, f.width)
                                                : std::string_view(value));
        std::optional<std::string> out;
        // The firm's CUAA and the operation code are never left empty.
        if ((n == 1 || n == 7) && blank) refuse(n, "vuoto", value);
        switch (upload_kind(n)) {
            case UploadKind::text: put_registry_text(built.record, f, value); continue;
            case UploadKind::right:
                // A document number is right-aligned; a word ("NOTE") stays as given.
                out = n == 5 && read_number(value) <= 0 ? fit(registry_text(value), f.width)
                                                        : ALLDES(registry_text(value), f.width);
                if (out->size() > f.width) {
                    refuse(n, "troppo lungo", value);
                    out.reset();
                }
                break;
            case UploadKind::digits:
            case UploadKind::digits_or_blank:
                // The same blank value has two outcomes: blanks where the kind allows them, zeros
                // for a field of digits only.
                if (upload_kind(n) == UploadKind::digits_or_blank && blank) {
                    out = std::string(f.width, ' ');
                } else if (trim_view(value).empty()) {
                    // Nothing but blanks: zeros, as the formatters give them.
                    std::memset(built.record.data() + f.offset, '0', f.width);
                    continue;
                } else if (f.width == 13) {
                    bool negative = false;
                    out = registry_quantity(value, negative);
                    if (!out) refuse(n, "quantita' errata", value);
                    // The 13 digits have no place for a sign, so writing the value would turn an
                    // unload into a positive amount.
                    if (out && negative) {
                        refuse(n, "quantita' negativa", value);
                        out.reset();
                    }
                } else {
                    out = registry_digits(value, f.width);
                    if (!out) {
                        refuse(n, "non numerico o troppo lungo", value);
                    } else if (out_of_range(n, *out)) {
                        built.refusals.push_back(range_message(n, *out));
                        out.reset();
                    }
                }
                break;
            case UploadKind::date:
            case UploadKind::date_or_blank:
                if (blank && upload_kind(n) == UploadKind::date_or_blank) {
                    out = std::string(f.width, ' ');
                } else {
                    // An empty value in a field that must have a date also comes here, as eight
                    // blanks for the calendar check.
                    out = registry_date(value);
                    if (!framework::valid_ddmmyyyy(*out)) {
                        refuse(n, "data errata", value);
                        out.reset();
                    }
                }
                break;
            case UploadKind::flag:
                if (trim(value) == "X" || blank) {
                    out = blank ? " " : "X";
                } else {
                    refuse(n, "indicatore errato", value);
                }
                break;
            case UploadKind::blank: std::memset(built.record.data() + f.offset, ' ', f.width); continue;
            case UploadKind::zeros: std::memset(built.record.data() + f.offset, '0', f.width); continue;
            case UploadKind::record_type: out = "I"; break;
        }
        // The field is rewritten even when refused, so the record keeps its shape and can still be
        // examined.
        if (out) built.record.set_text(f.offset, f.width, *out);
        else std::memset(built.record.data() + f.offset, empty_as_zeros(n) ? '0' : ' ', f.width);
    }
    return built;
}

std::vector<std::string> check_movement_record(const Record& record) {
    std::vector<std::string> problems;
    const auto fields = tele_fields();
    // Returns at once: everything below reads at fixed offsets and would go outside a shorter
    // record.
    if (record.size() != Tele_length) return {"lunghezza del record " + std::to_string(record.size())};
    // Each field, the last included, is followed by its own ";" in the byte right after its width.
    for (const FieldLayout& f : fields)
        if (record.bytes()[f.offset + f.width] != ';') problems.push_back("separatore mancante dopo " + std::string(f.name));
    if (record.bytes().substr(Tele_length - 2) != "\r\n") problems.push_back("fine record mancante");
    for (long n = 1; n <= kUploadFields; ++n) {
        const std::string_view v = upload_field(record, n);
        switch (upload_kind(n)) {
            case UploadKind::text:
            case UploadKind::right:
                if (!all_of(v, is_plain)) problems.push_back(message(n, "con caratteri non ammessi", v));
                if ((n == 1 || n == 7) && all_of(v, is_blank)) problems.push_back(message(n, "vuoto", v));
                break;
            case UploadKind::digits:
                if (!all_of(v, is_digit)) problems.push_back(message(n, "non numerico", v));
                break;
            case UploadKind::digits_or_blank:
                if (!all_of(v, is_digit) && !all_of(v, is_blank)) problems.push_back(message(n, "non numerico", v));
                break;
            case UploadKind::date:
                if (!framework::valid_ddmmyyyy(v)) problems.push_back(message(n, "data errata", v));
                break;
            case UploadKind::date_or_blank:
                if (!all_of(v, is_blank) && !framework::valid_ddmmyyyy(v)) problems.push_back(message(n, "data errata", v));
                break;
            case UploadKind::flag:
                if (v != "X" && v != " ") problems.push_back(message(n, "indicatore errato", v));
                break;
            case UploadKind::blank:
                if (!all_of(v, is_blank)) problems.push_back(message(n, "non vuoto", v));
                break;
            case UploadKind::zeros:
                if (!all_of(v, is_zero)) problems.push_back(message(n, "non a zero", v));
                break;
            case UploadKind::record_type:
                if (v != "I") problems.push_back(message(n, "tipo record errato", v));
                break;
        }
    }
    // The bounded fields listed in highest_value; a new bound has to be added in both places. A
    // blank field 19 passes because only digits are compared.
    for (long n : {15L, 16L, 17L, 19L})
        if (out_of_range(n, upload_field(record, n))) problems.push_back(range_message(n, upload_field(record, n)));
    return problems;
}

std::vector<std::string> check_subject_record(std::string_view bytes) {
    const RecordLayout& layout = record_layout(Anag_slot);
    // Checked first for the same reason as in movement records: the offsets below assume the full
    // length.
    if (bytes.size() != layout.length)
        return {"record di " + std::to_string(bytes.size()) + " byte invece di " + std::to_string(layout.length)};
    std::vector<std::string> problems;
    // Here the layout alone drives the check, with no table of kinds, so a field is tested for
    // forbidden characters but not for its meaning.
    for (size_t i = 0; i < layout.fields.size(); ++i) {
        const FieldLayout& f = layout.fields[i];
        if (bytes[f.offset + f.width] != ';') problems.push_back("separatore mancante dopo il campo " + std::to_string(i + 1));
        if (!all_of(bytes.substr(f.offset, f.width), is_plain))
            problems.push_back("campo " + std::to_string(i + 1) + " con caratteri non ammessi");
    }
    if (bytes.substr(layout.length - 2) != "\r\n") problems.push_back("fine riga mancante");
    return problems;
}

}  // namespace qira::oilregister
