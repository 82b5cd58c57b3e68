/*
 * Turns the bytes of an import list into new field values for stored articles, in two stages.
 * plan_import brings the bytes to console text and hands each line to convert, which either fills
 * one value per target or gives the reason for a refusal; the archive is not touched. apply_import
 * then lays the planned values over the stored records, run by run. The two stages share the order
 * of kTargets: value t of an article belongs to target t, with no name stored beside it.
 */
#include "programs/itemdesk/article_import.h"

#include <algorithm>

#include "framework/dates.h"
#include "framework/numbers.h"
#include "platform/console/console.h"
#include "platform/console/utf8.h"
#include "platform/dialog/cp1252.h"
#include "programs/itemdesk/raw_fields.h"
#include "tools/field_stream.h"

namespace qira::itemdesk {

namespace {

// The fields of a line the import uses (from 1) and the article fields they go to.
enum class Conversion { as_read, net_of_vat, date };
struct Target {
    size_t field;
    const char* name;
    Conversion conversion = Conversion::as_read;
};
// A new entry that holds a figure must also be listed in kNumberFields, otherwise neither its form
// nor its width is checked. `field` must lie between 1 and kImportFields, because convert uses it
// as an index without another test.
constexpr Target kTargets[] = {
    {1, "art_alt_code2"},
    {2, "art_description"},
    {4, "art_alt_code"},
    {6, "art_unit"},
    {7, "art_vat_rate"},
    {8, "art_price1_5", Conversion::net_of_vat},
    {22, "art_barcode"},
    {23, "art_supplier_price", Conversion::net_of_vat},
    {31, "art_stock_initial"},
    {39, "art_last_purchase_date", Conversion::date},
};
constexpr size_t kRateField = 7;
constexpr size_t kNumberFields[] = {7, 8, 23, 31};

// Decodes one character after another and drops its bytes from the front. A result of zero or less
// means no character could be read, and leaving there also keeps the loop from standing still.
// Empty text counts as valid.
bool valid_utf8(std::string_view s) {
    while (!s.empty()) {
        char32_t cp = 0;
        const int n = console::utf8_decode(s, cp);
        if (n <= 0) return false;
        s.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Empty, or a decimal number and nothing else.
bool number_or_empty(std::string_view text) { return text.empty() || archives::plain_decimal(text); }

bool number_field(size_t field) {
    return std::find(std::begin(kNumberFields), std::end(kNumberFields), field) != std::end(kNumberFields);
}

// Characters 1-2, 3-4 and the last two: DDMMYYYY and DDMMYY both give DDMMYY.
std::string import_date(std::string_view text) {
    // A text this short comes back as it is, and convert refuses it because it is not six
    // characters long. "15032024" gives "15", "03" and "24", so "150324".
    if (text.size() < 4) return std::string(text);
    return std::string(text.substr(0, 2)) + std::string(text.substr(2, 2)) + std::string(text.substr(text.size() - 2));
}

// Takes out VAT that is already inside the amount: 122 at a rate of 22 is 122 / 1.22 = 100, not
// 122 less 22 percent. The result is rounded to five decimals.
std::string net_of_vat(std::string_view amount, double rate) {
    const double net = framework::ROUND_DOUBLE(archives::read_number(amount) / (1 + rate / 100), 5);
    return archives::number_text_blank(static_cast<float>(net));
}

// The line's values, or the reason it is skipped.
std::string convert(const std::vector<std::string>& fields, std::vector<std::string>& values) {
    // Must come first: the lines below index the fields by number and rely on all of them being
    // there.
    if (fields.size() != kImportFields)
        return std::to_string(fields.size()) + " campi invece di " + std::to_string(kImportFields);
    // All figures are checked before the first is read, as the rate is needed for the prices
    // whatever the order of the targets.
    for (size_t f : kNumberFields)
        if (!number_or_empty(fields[f - 1])) return "numero non valido nel campo " + std::to_string(f);
    const double rate = archives::read_number(fields[kRateField - 1]);
    // The caller hands in the same vector for each line, and a refused line may have left it half
    // filled.
    values.clear();
    for (const Target& t : kTargets) {
        const std::string& field = fields[t.field - 1];
        switch (t.conversion) {
            case Conversion::as_read: values.push_back(field); break;
            case Conversion::net_of_vat: values.push_back(net_of_vat(field, rate)); break;
            case Conversion::date: {
                const std::string date = field.empty() ? std::string() : import_date(field);
                // The length is tested before the date, so r21000 is given six characters only. An
                // empty field skips both tests and is passed on as an empty value.
                if (!date.empty() && (date.size() != 6 || framework::r21000(date) != 0))
                    return "data non valida nel campo " + std::to_string(t.field) + ": " + field;
                values.push_back(date);
                break;
            }
        }
        // A figure that its field cannot hold is never cut to fit.
        if (number_field(t.field) && (field.size() > article_field(t.name).width ||
                                      values.back().size() > article_field(t.name).width))
            return "numero troppo grande nel campo " + std::to_string(t.field);
    }
    return {};
}

}  // namespace

std::string import_text(std::string_view bytes) {
    // Plain ASCII bytes mean the same in all the code pages concerned, so nothing needs
    // converting.
    if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return std::string(bytes);
    if (bytes.substr(0, 3) == "\xef\xbb\xbf") return console::utf8_to_cp437(bytes.substr(3));
    // Tried before the Windows code page because accented text in that page seldom happens to be
    // valid UTF-8: its 0xE0 followed by an ordinary letter already fails.
    if (valid_utf8(bytes)) return console::utf8_to_cp437(bytes);
    return dialog::cp1252_to_cp437(bytes);
}

ImportPlan plan_import(std::string_view bytes) {
    const std::string text = import_text(bytes);
    tools::FieldStream in(text);
    ImportPlan plan;
    std::vector<std::string> values;
    while (!in.at_end()) {
        const long line = ++plan.lines;
        const std::string reason = convert(in.next_line(), values);
        if (reason.empty())
            plan.articles.push_back({line, std::move(values)});
        else
            plan.rejected.push_back({line, reason});
    }
    return plan;
}

long apply_import(archives::Archive& archive, const ImportPlan& plan) {
    // Looked up once, at the first call, in the order of kTargets, so that targets[t] matches
    // values[t] below.
    static const std::vector<RawField> targets = [] {
        std::vector<RawField> fields;
        for (const Target& t : kTargets) fields.push_back(article_field(t.name));
        return fields;
    }();
    constexpr size_t kRunRecords = 256;  // neighbouring articles read and written at one go
    archives::DataFile& file = archive.file(archives::Artico_slot);
    const size_t length = file.record_length();
    std::string run;
    const std::vector<ImportedArticle>& articles = plan.articles;
    for (size_t first = 0; first < articles.size();) {
        // A run ends at a gap left by a refused line or at kRunRecords. Articles 1, 2 and 4 make
        // two runs, 1 to 2 and 4 alone, so article 3 is neither read nor written.
        size_t last = first + 1;  // one past the run of consecutive numbers from `first`
        while (last < articles.size() && last - first < kRunRecords &&
               articles[last].number == articles[last - 1].number + 1)
            ++last;
        // put_run writes whole records, so the stored ones have to be read first for the fields
        // outside the targets to survive.
        file.get_run(articles[first].number, static_cast<long>(last - first), run);
        for (size_t i = first; i < last; ++i) {
            const size_t at = (i - first) * length;
            for (size_t t = 0; t < targets.size(); ++t) set_raw(run, at, targets[t], articles[i].values[t]);
        }
        file.put_run(articles[first].number, run);
        first = last;
    }
    // The plan lists its articles in line order, so the last has the highest number; an empty plan
    // gives 0.
    return articles.empty() ? 0 : articles.back().number;
}

std::vector<std::string> rejected_summary(const ImportPlan& plan) {
    constexpr size_t kShown = 3;
    std::vector<std::string> lines;
    for (size_t i = 0; i < plan.rejected.size() && i < kShown; ++i)
        lines.push_back("riga " + std::to_string(plan.rejected[i].line) + ": " + plan.rejected[i].reason);
    // With five refused lines, three are shown in full and this adds "altre 2 righe scartate".
    if (plan.rejected.size() > kShown)
        lines.push_back("altre " + std::to_string(plan.rejected.size() - kShown) + " righe scartate");
    return lines;
}

}  // namespace qira::itemdesk
