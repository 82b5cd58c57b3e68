/*
 * Formats, filters and checks the fixed-width records of the 2009 registry upload. Movement fields
 * are named by registry number, such as "8 bis", which tele_index turns into a position for the
 * accessors to look up in the layout. hundredths and date8 prepare values for fields; TELECON must
 * run once the record is filled, because it overwrites what the operation code excludes; the two
 * checks then read the packed bytes afresh and trust nothing from the earlier steps. The tables
 * are built on first use and only read after that.
 */
#include "oilregister/upload2009.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>

#include "archives/numtext.h"
#include "framework/dates.h"

namespace qira::oilregister::y2009 {

using archives::trim;

namespace {

// The position of a name here is its field's position in the layout. The three bis entries push
// later fields along: "8" is at 7, "8 bis" at 8, "9" at 9, "10" at 11, "29" at 31 and "35" at 37.
const std::array<std::string, 38>& numbers() {
    static const std::array<std::string, 38> n = [] {
        std::array<std::string, 38> out;
        size_t i = 0;
        for (int f = 1; f <= 35; ++f) {
            out[i++] = std::to_string(f);
            // The array size is 35 plus these three; another bis field needs a larger array as
            // well, or the writes run past its end.
            if (f == 8 || f == 9 || f == 28) out[i++] = std::to_string(f) + " bis";
        }
        return out;
    }();
    return n;
}

// Only the view is kept, so the field table behind it has to live as long as the program uses
// these accessors.
std::span<const archives::FieldLayout> tele_layout() {
    static const std::span<const archives::FieldLayout> f = archives::oil2009::record_layout(100).fields;
    return f;
}

// The per-code rules as the registry lists them: codes, fields blanked,
// fields zero-filled.
struct Rule {
    const char* codes;
    const char* blank;
    const char* zero;
};
// Numbers must be spelled exactly as numbers() spells them, with one blank in "8 bis": tele_index
// gives -1 for anything else and rules() stores what it gets. Codes that share a row, such as "A2,
// A3", get the same rule.
constexpr Rule kRules[] = {
    {"AP", "8, 8 bis, 9, 9 bis, 11, 13, 14, 21, 27, 31, 32", "12, 15, 16, 17, 20, 22, 23, 24, 25, 26, 28, 28 bis"},
    {"A1", "13, 14, 21, 27, 31, 32", "12, 15, 16, 17, 20, 22, 23, 24, 25, 26, 28"},
    {"A2, A3", "8, 11, 13, 14, 21, 27, 31, 32", "12, 15, 16, 17, 20, 22, 23, 24, 25, 26"},
    {"B0", "5, 6, 8, 8 bis, 9, 9 bis, 11, 13, 14, 21, 27, 29, 31, 32", "10, 15, 16, 17, 20, 22, 24, 25, 26, 28, 28 bis"},
    {"B1, B2", "5, 6, 8, 8 bis, 9, 9 bis, 11, 14, 21, 27", "10, 12, 15, 17, 20, 23, 24, 25, 28, 28 bis"},
    {"C0", "11, 14, 21", "10, 12, 15, 17, 20, 23, 25, 28"},
    {"C1, C2", "8, 11, 14, 21", "10, 12, 15, 17, 20, 23, 25"},
    {"C3", "8 bis, 9 bis, 11, 14, 21", "10, 12, 15, 17, 18, 20, 23, 25, 28 bis"},
    {"C4", "8 bis, 9 bis, 14, 21, 27", "10, 12, 15, 17, 20, 23, 24, 25, 26, 28, 28 bis"},
    {"C5", "8, 8 bis, 9, 9 bis, 11, 14, 21", "10, 12, 17, 20, 23, 25, 28, 28 bis"},
    {"C6", "8, 8 bis, 9, 9 bis, 11, 14, 21, 27", "10, 12, 15, 17, 20, 23, 24, 25, 26, 28, 28 bis"},
    {"C7", "8 bis, 9 bis, 11, 14, 21, 27", "10, 12, 15, 17, 20, 23, 24, 25, 28 bis"},
    {"C8", "8 bis, 9 bis, 11, 13, 14, 21", "10, 12, 15, 17, 20, 22, 23, 25, 28 bis"},
    {"S0", "8, 8 bis, 9, 9 bis, 11, 13, 14, 21", "10, 12, 15, 17, 20, 22, 23, 24, 26, 28, 28 bis"},
    {"S1", "8 bis, 9 bis, 11, 14, 21", "10, 12, 15, 17, 20, 22, 24, 28, 28 bis"},
    {"S2, S3", "8, 8 bis, 9 bis, 11, 14, 21", "10, 12, 15, 17, 20, 22, 24, 28 bis"},
    {"S4", "8, 8 bis, 9, 9 bis, 11, 14, 21", "10, 12, 17, 20, 22, 24, 28, 28 bis"},
    {"S5", "8 bis, 9 bis, 11, 14, 21", "10, 12, 15, 17, 20, 22, 24, 28 bis"},
    {"S6", "8, 8 bis, 9, 9 bis, 11, 13, 14, 21", "10, 12, 15, 17, 20, 22, 23, 24, 26, 28, 28 bis"},
    {"S7, S8", "5, 6, 8, 8 bis, 9, 9 bis, 11, 14, 21", "10, 12, 15, 17, 20, 22, 24, 28, 28 bis"},
    {"S9", "8, 8 bis, 9, 9 bis, 11, 13, 14, 21", "10, 12, 15, 17, 20, 22, 23, 24, 28, 28 bis"},
    {"S10", "8 bis, 9 bis, 11, 14, 21", "10, 12, 15, 17, 20, 22, 24, 28 bis"},
    {"SP", "5, 6, 8, 8 bis, 9, 9 bis, 11, 14, 21", "10, 12, 15, 17, 20, 22, 24, 28, 28 bis"},
    {"SS", "5, 6, 8, 8 bis, 9, 9 bis, 11, 14, 21", "10, 12, 15, 17, 20, 23, 25, 28, 28 bis"},
    {"L", "5, 6, 8, 8 bis, 9, 9 bis, 11, 14", "10, 12, 15, 17, 22, 25, 28, 28 bis"},
    {"M1", "5, 6, 8, 8 bis, 9, 9 bis, 11, 21, 27", "10, 12, 15, 20, 24, 25, 28, 28 bis"},
    {"M2", "5, 6, 8, 8 bis, 9, 9 bis, 11, 27", "10, 12, 15, 24, 25, 28, 28 bis"},
    {"F", "5, 6, 8, 8 bis, 9, 9 bis, 11, 27", "10, 12, 15, 24, 25, 28, 28 bis"},
    {"N", "5, 6, 8, 8 bis, 9, 9 bis, 11, 14, 27", "10, 12, 15, 17, 24, 25, 28, 28 bis"},
    {"O0, O1", "5, 6, 8, 8 bis, 9, 9 bis, 11, 14, 21, 27", "10, 12, 15, 20, 24, 25, 28, 28 bis"},
    {"Q", "5, 6, 8, 8 bis, 9, 9 bis, 11, 14, 21, 27", "10, 12, 15, 17, 20, 22, 24, 25, 28, 28 bis"},
    {"X", "5, 6, 8, 8 bis, 9, 9 bis, 11, 13", "10, 12, 15, 23, 24, 28, 28 bis"},
    {"T1", "13, 14, 21, 27, 31, 32", "12, 15, 16, 17, 20, 22, 23, 24, 25, 26"},
    {"T2", "13, 14, 21, 27, 31, 32", "10, 15, 16, 17, 20, 22, 23, 24, 25, 26"},
    {"T3", "13, 14, 21, 27", "10, 12, 15, 17, 20, 24, 25"},
    {"T4", "5, 6, 14, 21, 27", "10, 12, 15, 17, 20, 23, 24, 25"},
    {"T5", "14, 21, 27", "10, 12, 15, 17, 20, 23, 24, 25"},
    {"T6, T7", "14, 21, 27", "10, 12, 15, 17, 20, 22, 24, 25"},
    {"T8", "5, 6, 13, 14, 21", "10, 12, 15, 17, 20, 22, 23, 25"},
    {"T9", "13, 14, 21", "10, 12, 15, 17, 20, 22, 23, 24"},
    {"T10, T11", "5, 6, 14, 21, 27", "10, 12, 15, 20, 24, 25"},
    {"T12", "5, 6, 21, 27", "10, 12, 15, 20, 24, 25"},
    {"T13", "5, 6, 14, 21, 27", "10, 12, 15, 17, 20, 22, 24, 25"},
    {"T14", "14, 21", "10, 12, 15, 17, 20, 22, 24"},
    {"T15", "14, 21", "10, 12, 15, 17, 20, 23, 25"},
    {"T16", "5, 6, 27", "10, 12, 15, 24, 25"},
    {"TP1", "5, 6, 13, 14, 21", "10, 12, 15, 17, 20, 22, 23, 24"},
    {"Z", "14", "10, 17, 20"},
};

// Cuts at commas and trims each piece, so "8, 8 bis" gives "8" and "8 bis". An empty list gives
// one empty piece, not none, and a trailing comma adds an empty piece at the end.
std::vector<std::string> split(std::string_view list) {
    std::vector<std::string> out;
    size_t at = 0;
    while (at <= list.size()) {
        const size_t comma = list.find(',', at);
        out.push_back(trim(list.substr(at, comma == std::string_view::npos ? std::string_view::npos : comma - at)));
        // This exit must come before the step past the comma: npos + 1 wraps round to 0 and the
        // loop would start again from the beginning.
        if (comma == std::string_view::npos) break;
        at = comma + 1;
    }
    return out;
}

// Holds layout positions, already translated from registry numbers, so applying a rule needs no
// text lookup.
struct CodeRule {
    std::vector<int> blank, zero;
};

// Expands the rows into one entry per code. The transparent comparator lets a lookup use other
// string types without building a std::string key.
const std::map<std::string, CodeRule, std::less<>>& rules() {
    static const std::map<std::string, CodeRule, std::less<>> table = [] {
        std::map<std::string, CodeRule, std::less<>> out;
        for (const Rule& r : kRules) {
            CodeRule rule;
            for (const std::string& n : split(r.blank)) rule.blank.push_back(tele_index(n));
            for (const std::string& n : split(r.zero)) rule.zero.push_back(tele_index(n));
            // emplace leaves an existing entry alone, so if a code appeared in two rows the
            // earlier row would win.
            for (const std::string& code : split(r.codes)) out.emplace(code, rule);
        }
        return out;
    }();
    return table;
}

// False for empty text, so callers that accept a blank have to test for it themselves. The plain
// range comparison does not depend on the locale and is valid for bytes above 127.
bool all_digits(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The separators and line end of a record of `layout`; the fields cut out.
std::vector<std::string_view> cut(std::string_view bytes, const archives::RecordLayout& layout, char last,
                                  std::vector<std::string>& problems) {
    std::vector<std::string_view> fields;
    // A wrong length stops everything, because the offsets below would point at the wrong bytes or
    // past the end. The empty result tells the callers to stop as well.
    if (bytes.size() != layout.length) {
        problems.push_back("record di " + std::to_string(bytes.size()) + " byte invece di " +
                           std::to_string(layout.length));
        return fields;
    }
    for (size_t i = 0; i < layout.fields.size(); ++i) {
        const archives::FieldLayout& f = layout.fields[i];
        // These are views into the caller's bytes, valid only as long as that buffer is.
        fields.push_back(bytes.substr(f.offset, f.width));
        // The byte after the final field is the caller's choice: the movement check passes a
        // semicolon, the subject check an asterisk.
        const char want = i + 1 == layout.fields.size() ? last : ';';
        if (bytes[f.offset + f.width] != want)
            problems.push_back("separatore mancante dopo il campo " + std::to_string(i + 1));
    }
    // Like a missing separator, a bad line end is noted without stopping, so one pass can report
    // several problems.
    if (bytes.substr(layout.length - 2) != "\r\n") problems.push_back("fine riga mancante");
    return fields;
}

}  // namespace

// The match is exact, without trimming: "8 bis" gives 8, while " 8" or "08" finds nothing.
int tele_index(std::string_view number) {
    const auto& n = numbers();
    const auto it = std::find(n.begin(), n.end(), number);
    return it == n.end() ? -1 : static_cast<int>(it - n.begin());
}

// at() throws for a position outside 0 to 37; a negative one becomes a huge value in the cast and
// throws too.
const std::string& tele_number(int index) { return numbers().at(static_cast<size_t>(index)); }

// The index is not checked here, so a -1 from tele_index must be caught before the call.
std::string_view tele_field(const archives::Record& record, int index) {
    const archives::FieldLayout& f = tele_layout()[static_cast<size_t>(index)];
    return record.text(f.offset, f.width);
}

void set_tele_field(archives::Record& record, int index, std::string_view value) {
    const archives::FieldLayout& f = tele_layout()[static_cast<size_t>(index)];
    record.set_text(f.offset, f.width, value);
}

std::optional<std::string> hundredths(std::string_view decimal_text) {
    const std::string t = trim(decimal_text);
    // A blank quantity counts as zero, not as an error.
    if (t.empty()) return std::string(12, '0');
    size_t i = t[0] == '+' ? 1 : 0;
    // Any leading minus is refused, "-0" included.
    if (t[0] == '-') return std::nullopt;
    const size_t point = t.find('.', i);
    const std::string whole = t.substr(i, point == std::string::npos ? std::string::npos : point - i);
    const std::string fraction = point == std::string::npos ? "" : t.substr(point + 1);
    // Either side of the point may be missing, so ".5" and "5." pass and "." does not. A second
    // point or an exponent ends up in one of the two parts and fails the digit test.
    if ((whole.empty() && fraction.empty()) || (!whole.empty() && !all_digits(whole)) ||
        (!fraction.empty() && !all_digits(fraction)))
        return std::nullopt;
    // Leading zeros are dropped so they do not count towards the limit below. For a whole part of
    // zeros only, find_first_not_of returns npos and min turns that into the length, which leaves
    // an empty string.
    const std::string int_digits = whole.substr(std::min(whole.find_first_not_of('0'), whole.size()));
    // Ten whole digits and two decimals fill the twelve places; the limit also keeps stoll and the
    // multiplication well inside 64 bits.
    if (int_digits.size() > 10) return std::nullopt;
    // The added zeros make a short fraction two digits long: "12.5" gives 1200 + 50 = 1250, and a
    // missing fraction gives 00.
    std::int64_t n = (int_digits.empty() ? 0 : std::stoll(int_digits)) * 100 + std::stoll((fraction + "00").substr(0, 2));
    // The third decimal alone decides the rounding: 12.345 becomes 1235, while 12.3449 stays at
    // 1234.
    if (fraction.size() > 2 && fraction[2] >= '5') ++n;  // half away from zero
    const std::string digits = std::to_string(n);
    // Rounding up can still carry into a thirteenth digit: 9999999999.995 becomes 1000000000000
    // and is refused.
    if (digits.size() > 12) return std::nullopt;
    return std::string(12 - digits.size(), '0') + digits;
}

void TELECON(archives::Record& record, std::string_view code) {
    const std::string c = trim(code);
    const auto it = rules().find(c);
    if (it == rules().end()) return;
    // An empty value blanks the field over its whole width. The zero-filled fields need a string
    // as long as the field, because a single "0" would be padded with blanks.
    for (int f : it->second.blank) set_tele_field(record, f, "");
    for (int f : it->second.zero)
        set_tele_field(record, f, std::string(tele_layout()[static_cast<size_t>(f)].width, '0'));
    // Field 8 is read after the lists have been applied, but the T5 row names neither 8 nor 28, so
    // the test sees the value as it was filled in.
    if (c == "T5" && !trim(tele_field(record, tele_index("8"))).empty()) set_tele_field(record, tele_index("28"), "");
}

std::vector<std::string> check_tele_record(std::string_view bytes) {
    std::vector<std::string> problems;
    const std::vector<std::string_view> f = cut(bytes, archives::oil2009::record_layout(100), ';', problems);
    // Empty only after a wrong length. With a missing separator or line end the fields are still
    // cut, and the checks go on.
    if (f.empty()) return problems;
    // The names passed in must be registry numbers that exist, since the position is used without
    // a test for -1.
    auto field = [&](std::string_view n) { return f[static_cast<size_t>(tele_index(n))]; };
    auto bad = [&](std::string_view n, const char* what) {
        problems.push_back("campo " + std::string(n) + " " + what + " [" + trim(field(n)) + "]");
    };
    // Every byte must be a digit, so a number padded with blanks fails, and so does an empty
    // field.
    for (const char* n : {"2", "3"})
        if (!all_digits(field(n))) bad(n, "non numerico");
    if (!framework::valid_ddmmyyyy(field("4"))) bad("4", "data non valida");
    if (!framework::valid_ddmmyyyy(field("34"))) bad("34", "data non valida");
    // A quantity may be wholly blank, but not partly: digits with blanks beside them are reported.
    for (const char* n : {"22", "23", "24", "25", "26"})
        if (!all_digits(field(n)) && !trim(field(n)).empty()) bad(n, "quantita' non valida");
    // A blank flag is accepted as not given; any other letter, lower case included, is reported.
    for (const char* n : {"30", "32", "33"})
        if (field(n) != "S" && field(n) != "N" && field(n) != " ") bad(n, "non S/N");
    if (field("35") != "I") bad("35", "diverso da I");
    // The separators themselves are not part of the cut fields, so a semicolon found here sits
    // inside a value. The cast to unsigned char keeps accented bytes above 127 from looking
    // negative and being taken for control characters. The first hit ends the check, so this
    // problem is reported once.
    for (std::string_view v : f)
        for (char c : v)
            if (static_cast<unsigned char>(c) < 32 || c == ';') {
                problems.push_back("carattere non ammesso in un campo");
                return problems;
            }
    return problems;
}

std::vector<std::string> check_anag_record(std::string_view bytes) {
    std::vector<std::string> problems;
    const std::vector<std::string_view> f = cut(bytes, archives::oil2009::record_layout(101), '*', problems);
    if (f.empty()) return problems;
    // The message counts fields by position from 1, so field 2 is f[1].
    if (f[1] != "CL" && f[1] != "FO") problems.push_back("campo 2 diverso da CL/FO [" + std::string(f[1]) + "]");
    // The asterisk is barred as well as the semicolon, because in this record it marks the end of
    // the last field.
    for (std::string_view v : f)
        for (char c : v)
            if (static_cast<unsigned char>(c) < 32 || c == ';' || c == '*') {
                problems.push_back("carattere non ammesso in un campo");
                return problems;
            }
    return problems;
}

const std::vector<std::string>& tele_captions() {
    static const std::vector<std::string> captions = [] {
        // The order must follow numbers(), since each name is paired with the number at the same
        // position: the ninth name belongs to "8 bis". A name beyond the 38th would make
        // tele_number throw.
        static const char* const names[] = {
        "Cuaa impresa",
        "Id stabilimento/deposito",
        "Numero operazione",
        "Data operazione",
        "Numero documento giustificativo",
        "Data documento giustificativo",
        "Codice operazione",
        "Cuaa Fornitore/Cliente/Terzista",
        "Cuaa Committente",
        "Den Forn/Cli/Terzista/Olivicolt",
        "Denominazione Committente",
        "Q.ta' carico olive",
        "Cuaa dell'olivicoltore",
        "Q.ta' di scarico delle olive",
        "Id recipiente di stoccaggio",
        "Id recip di stoccaggio destinaz",
        "Identificat stab prov/dest olio",
        "Descr categoria olio",
        "Descr cat olio fine operazione",
        "Descr orig olive/olio macroarea",
        "Descr orig olive/olio specifica",
        "Descr orig olive/olio macr f.o.",
        "Descr orig olive/olio spec f.o.",
        "Q.ta' carico  olio sfuso",
        "Q.ta' scarico olio sfuso",
        "Q.ta' carico  olio confezionato",
        "Q.ta' scarico olio confezionato",
        "Q.ta' perdite o cali di lavoro",
        "Numero lotto apparten dell'olio",
        "Paese for/cli/terzista estero",
        "Paese del committente estero",
        "Descrizione note",
        "Flag lavoro per conto terzi",
        "Flag indicaz prima sprem freddo",
        "Flag indicaz estratto  a freddo",
        "Flag Biologico/in conversione",
        "Data di invio del record",
        "Tipo record inviato"};
        std::vector<std::string> out;
        for (size_t i = 0; i < std::size(names); ++i)
            out.push_back(archives::fit(tele_number(static_cast<int>(i)), 7) + archives::fit(names[i], 32));
        return out;
    }();
    return captions;
}

// The shown number is twice the position plus one: the first caption gets 1 and the twelfth 23.
// check_anag_record counts by plain position instead, so its field 2 is the caption numbered 3.
const std::vector<std::string>& anag_captions() {
    static const std::vector<std::string> captions = [] {
        static const char* const names[] = {
        "CUAA impresa",
        "Tipologia soggetto",
        "Codice Fiscale soggetto",
        "Den For/Cli/Ter/Olivicol/Committ",
        "Indirizzo soggetto",
        "Stato ditta",
        "Codice Nazione",
        "Descrizione Nazione",
        "Descr comune(indirizzo soggetto)",
        "Sigla automobilistica provincia",
        "Codice ISTAT provincia",
        "Codice ISTAT comune"};
        std::vector<std::string> out;
        for (size_t i = 0; i < std::size(names); ++i)
            out.push_back(archives::fit(std::to_string(2 * i + 1), 7) + archives::fit(names[i], 32));
        return out;
    }();
    return captions;
}

std::string date8(std::string_view ddmmyy) {
    const std::string t = trim(ddmmyy);
    // The calendar is not consulted: 310225 becomes 31022025, and it is left to check_tele_record
    // to test the dates in fields 4 and 34.
    if (t.size() != 6 || !all_digits(t) || archives::read_number(t) == 0) return std::string(8, ' ');
    // Day and month are kept and the century goes in between: 140225 gives 1402, 20 and 25.
    return t.substr(0, 4) + "20" + t.substr(4, 2);
}

}  // namespace qira::oilregister::y2009
