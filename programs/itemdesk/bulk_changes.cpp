/*
 * Bulk passes over the article archive: one loop reads the records in runs, hands each to a
 * callback and writes back the stretches the callback changed. The count and apply functions share
 * that loop and the same selection tests, so a count names the articles that the matching apply
 * rewrites, provided the archive does not change in between. Fields are read and set in place in
 * the raw record. Nothing here calls the backup: the caller takes it before an apply.
 */
#include "programs/itemdesk/bulk_changes.h"

#include <cmath>
#include <functional>
#include <stdexcept>
#include <system_error>

#include "framework/numbers.h"
#include "programs/itemdesk/raw_fields.h"

namespace qira::itemdesk {

namespace {

constexpr long kRunRecords = 256;  // articles read at one go

// Calls `change` on each article 1 to `count` (its record at `at` in the
// run); when `write`, the records it changed are written back, each run of
// neighbours at one go. Returns how many it changed.
long each_article(archives::Archive& archive, long count, bool write,
                  const std::function<bool(std::string& run, size_t at)>& change) {
    // A count of 600 is read as 256, 256 and 88 records; a count of 0 reads nothing and returns 0.
    // `i` and `from` are positions inside the run, so the article number is always `first` plus
    // that position.
    archives::DataFile& file = archive.file(archives::Artico_slot);
    const size_t length = file.record_length();
    std::string run;
    long changed = 0;
    for (long first = 1; first <= count; first += kRunRecords) {
        const long n = std::min(kRunRecords, count - first + 1);
        file.get_run(first, n, run);
        long from = -1;  // first of the changed neighbours not yet written
        // Writes the neighbours from `from` up to but not including `upto`, then forgets them. If
        // positions 3, 4 and 5 changed, the unchanged 6 calls flush(6), which writes three records
        // starting at article first + 3.
        auto flush = [&](long upto) {
            if (from < 0) return;
            if (write)
                file.put_run(first + from, std::string_view(run).substr(static_cast<size_t>(from) * length,
                                                                        static_cast<size_t>(upto - from) * length));
            from = -1;
        };
        for (long i = 0; i < n; ++i) {
            if (change(run, static_cast<size_t>(i) * length)) {
                ++changed;
                if (from < 0) from = i;
            } else {
                flush(i);
            }
        }
        // Changes that reach the end of the run have no unchanged record after them to flush them,
        // and the next read reuses the buffer.
        flush(n);
    }
    return changed;
}

struct PriceFields {
    RawField prices[10], supplier = article_field("art_supplier1"), statistics = article_field("art_field_170"),
                         date = article_field("art_price_update_date");
    // The ten prices are stored as two arrays of five: prices[0] to [4] come from the first,
    // prices[5] to [9] from the second.
    PriceFields() {
        for (size_t k = 0; k < 5; ++k) {
            prices[k] = article_field("art_price1_5", k);
            prices[k + 5] = article_field("art_price6_10", k);
        }
    }
};

// Built at the first call and kept, so the fields are not looked up again for each record.
const PriceFields& price_fields() {
    static const PriceFields f;
    return f;
}

bool selected(std::string_view record, const PriceChange& change) {
    const PriceFields& f = price_fields();
    if (change.supplier > 0 && archives::whole(raw_number(record, f.supplier)) != change.supplier) return false;
    // Only the first character decides whether the category filters: blank or "0" lets every
    // article through, while "F" asks for an equal code, blanks around it ignored. The unsigned
    // comparison keeps characters above 127 on the filtering side.
    const std::string category = change.category.empty() ? " " : change.category;
    if (static_cast<unsigned char>(category[0]) > '0')
        return archives::trim(raw_text(record, f.statistics)) == archives::trim(category);
    return true;
}

bool change_prices(std::string& run, size_t at, const PriceChange& change) {
    const std::string_view record = std::string_view(run).substr(at);
    if (!selected(record, change)) return false;
    const PriceFields& f = price_fields();
    // With 10 percent and sign '-', a price of 12.50 has a step of 1.25 and becomes 11.25; any
    // sign other than '-' raises. A second run starts from the changed prices, so the percentages
    // compound.
    for (const RawField& p : f.prices) {
        const double price = raw_number(record, p);
        if (price <= 0) continue;
        const double step = change.percent * price / 100;
        const double result =
            framework::ROUND_DOUBLE(change.sign == '-' ? price - step : price + step, change.price_decimals);
        set_raw(run, at, p, archives::number_text_double_blank(result));
    }
    // The date is set even when no price was above 0, and the article counts as changed, which
    // keeps the result equal to count_price_change.
    set_raw(run, at, f.date, change.work_date);
    return true;
}

struct VatFields {
    RawField rate = article_field("art_vat_rate"), hundredths = article_field("art_vat_decimals");
};

// Both parts must match: for 4, an article with rate 4 and hundredths 50 is left out.
bool has_rate(std::string_view record, long rate) {
    static const VatFields f;
    return raw_number(record, f.rate) == static_cast<double>(rate) && raw_number(record, f.hundredths) == 0;
}

}  // namespace

long count_price_change(archives::Archive& archive, long count, const PriceChange& change) {
    return each_article(archive, count, false, [&](std::string& run, size_t at) {
        return selected(std::string_view(run).substr(at), change);
    });
}

long apply_price_change(archives::Archive& archive, long count, const PriceChange& change) {
    return each_article(archive, count, true,
                        [&](std::string& run, size_t at) { return change_prices(run, at, change); });
}

long count_vat_change(archives::Archive& archive, long count, long old_rate) {
    return each_article(archive, count, false, [&](std::string& run, size_t at) {
        return has_rate(std::string_view(run).substr(at), old_rate);
    });
}

long apply_vat_change(archives::Archive& archive, long count, long old_rate, long new_rate) {
    static const VatFields f;
    return each_article(archive, count, true, [&](std::string& run, size_t at) {
        if (!has_rate(std::string_view(run).substr(at), old_rate)) return false;
        // The hundredths are already 0 in a selected article, so writing the whole part is enough.
        set_raw(run, at, f.rate, std::to_string(new_rate));
        return true;
    });
}

std::filesystem::path backup_articles(archives::Archive& archive) {
    const std::filesystem::path from = archive.file(archives::Artico_slot).path();
    // The extension is the company's code: the copy keeps it, so that the
    // companies of one folder never share a backup.
    const std::filesystem::path to = from.string() + ".BAK";
    // The error code form of copy_file does not throw by itself, which leaves room for the Italian
    // message. An earlier backup of the same name is replaced.
    std::error_code error;
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, error);
    if (error)
        throw std::runtime_error("Copia di sicurezza non riuscita: " + to.filename().string() + " (" +
                                 error.message() + ")");
    return to;
}

}  // namespace qira::itemdesk
