/*
 * Turns stored records into the plain numbers and lists the reports compute with. An article is
 * read with its component rows, a document with its header and type, and its lines separately,
 * filtered by article. The readers go through the archive's slot buffers and unpack into
 * structures of their own before the next read replaces the buffer. Lists of articles and parties
 * keep index 0 free so that a record number is its own index, and the sort orders are lists of
 * such numbers. The amount and sign of a line are decided here too, apart from the reading.
 */
#include "programs/itemprint/books.h"

#include <algorithm>
#include <numeric>

#include "archives/counters.h"
#include "archives/document_lines.h"
#include "archives/numtext.h"
#include "documents/document_totals.h"
#include "documents/line_table.h"
#include "framework/dates.h"
#include "framework/numbers.h"

namespace qira::itemprint {

using namespace archives;

namespace {

constexpr int kComponentsPerArticle = 15;

// Bytes of a record never filled may be blanks or NULs, so both count as empty; so does an empty
// run.
bool blank_bytes(std::string_view bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return c == ' ' || c == '\0'; });
}

}  // namespace

Article read_article(Archive& archive, long r) {
    Article a;
    a.number = r;
    // A number of 0 or less has no record: the article comes back with its number and zero values,
    // and no file is read.
    if (r <= 0) return a;
    archive.get(Artico_slot, r);
    L_6(archive.buffer(Artico_slot), a.fields);
    const Artico& f = a.fields;
    a.inventory = f.art_stock_initial.value;
    a.loaded = f.art_stock_loaded.value;
    a.unloaded = f.art_stock_unloaded.value;
    a.stock = a.inventory + a.loaded - a.unloaded;
    // The two stored groups of five become one array, so list n is at n - 1: list 6 is at index 5.
    for (size_t i = 0; i < 5; ++i) {
        a.prices[i] = f.art_price1_5[i].value;
        a.prices[i + 5] = f.art_price6_10[i].value;
    }
    a.last_cost = f.art_last_cost.value;
    a.average_cost = f.art_avg_cost.value;
    // A whole rate of 22 with 50 in the decimals gives 22.5.
    a.vat_rate = f.art_vat_rate.value + f.art_vat_decimals.value / 100.0f;
    a.pieces = f.art_pack_size.value;
    a.coefficient = f.art_conversion.value;
    a.category = archives::whole(f.art_category.value);
    a.subcategory = archives::whole(f.art_subcategory.value);
    a.suppliers[0] = archives::whole(f.art_supplier1.value);
    for (size_t i = 0; i < 4; ++i) a.suppliers[i + 1] = archives::whole(f.art_supplier2_5[i].value);
    // The component rows of the article, read in one run.
    std::string run;
    // Each article owns fifteen consecutive rows: article 2 has rows 16 to 30.
    archive.file(Compo_slot).get_run((r - 1) * kComponentsPerArticle + 1, kComponentsPerArticle, run);
    const size_t length = Compo_length;
    // The run may be shorter than asked, so only rows that lie whole inside it are looked at; the
    // first positive component code settles the answer.
    for (size_t k = 0; k < kComponentsPerArticle && (k + 1) * length <= run.size(); ++k) {
        const std::string_view row = std::string_view(run).substr(k * length, 5);
        if (whole(nul_to_blank(row)) > 0) {
            a.has_components = true;
            break;
        }
    }
    return a;
}

std::vector<Article> read_articles(Books& books) {
    std::vector<Article> all(static_cast<size_t>(books.articles + 1));
    for (long r = 1; r <= books.articles; ++r) all[static_cast<size_t>(r)] = read_article(books.archive, r);
    return all;
}

namespace {

std::vector<long> order_by(const std::vector<Article>& articles, const std::function<const std::string&(const Article&)>& key) {
    // The size is unsigned, so an empty list is caught before 1 is taken off. Numbering starts at
    // 1 to leave out the unused entry, and the stable sort keeps equal keys by number: SALE,
    // ACETO, SALE gives 2, 1, 3.
    std::vector<long> order(articles.empty() ? 0 : articles.size() - 1);
    std::iota(order.begin(), order.end(), 1L);
    std::stable_sort(order.begin(), order.end(), [&](long x, long y) {
        return key(articles[static_cast<size_t>(x)]) < key(articles[static_cast<size_t>(y)]);
    });
    return order;
}

}  // namespace

std::vector<long> order_by_description(const std::vector<Article>& articles) {
    // The return type must be spelled out: without it the lambda would return a copy, and the
    // reference passed on would point to a string already gone.
    return order_by(articles, [](const Article& a) -> const std::string& { return a.fields.art_description; });
}

std::vector<long> order_by_alt_code2(const std::vector<Article>& articles) {
    return order_by(articles, [](const Article& a) -> const std::string& { return a.fields.art_alt_code2; });
}

std::vector<PartyRow> read_parties(Archive& archive, int party_type, long count) {
    archive.set_party_type(party_type);
    archive.O(Party_slot);
    std::vector<PartyRow> rows(static_cast<size_t>(std::max(0L, count) + 1));
    archives::Party p;
    for (long k = 1; k <= count; ++k) {
        archive.get(Party_slot, k);
        L_2(archive.buffer(Party_slot), p);
        PartyRow& row = rows[static_cast<size_t>(k)];
        row.name = p.party_name;
        row.town = p.party_town;
        row.zone = p.party_zone;
        // An opening balance of 1000 with 250 and 400 of turnover gives 850.
        row.balance = p.party_opening_balance.value + p.party_turnover1.value - p.party_turnover2.value;
    }
    return rows;
}

long StoredDocument::party() const { return whole(header.doc_party); }

StoredDocument read_document(Archive& archive, long n) {
    StoredDocument d;
    d.record = n;
    archive.get(Intfat_slot, n);
    L_12(archive.buffer(Intfat_slot), d.header);
    archive.get(Tipfat_slot, n);
    L_9(archive.buffer(Tipfat_slot), d.type);
    return d;
}

std::vector<StoredLine> read_lines(Archive& archive, long n, bool extras, const std::function<bool(long)>& wanted) {
    std::vector<StoredLine> out;
    std::string run;
    archive.file(Fattur_slot).get_run(document_line_record(n, 1), lines_per_document, run);
    static const size_t code_at = field_layout(Fattur_slot, "line_article").offset;
    const size_t length = Fattur_length;
    for (int k = 1; k <= lines_per_document; ++k) {
        const size_t at = static_cast<size_t>(k - 1) * length;
        // A run cut short by the end of the file has no later lines either, so the loop ends
        // instead of skipping.
        if (at + length > run.size()) break;
        const std::string_view bytes = std::string_view(run).substr(at, length);
        if (blank_bytes(bytes)) continue;
        // The article code is taken from the raw bytes first, so lines that `wanted` refuses are
        // dropped before the costlier unpacking.
        const long article = whole(nul_to_blank(bytes.substr(code_at, 5)));
        if (article <= 0 || (wanted && !wanted(article))) continue;
        StoredLine line;
        line.k = k;
        line.article = article;
        L_18(Record(std::string(bytes)), line.fattur);
        // FATDOR is read under the same record number as its line. Without `extras` its fields
        // stay as built, and line_amount passes them on like that.
        if (extras) {
            archive.get(Fatdor_slot, document_line_record(n, k));
            L_19(archive.buffer(Fatdor_slot), line.fatdor);
        }
        out.push_back(std::move(line));
    }
    return out;
}

float line_amount(const StoredLine& line, const std::string& doc_type) {
    documents::LineSlot slot;
    slot.fattur = line.fattur;
    slot.fatdor = line.fatdor;
    // The computation needs totals to work on; here they are thrown away and just the line's
    // amount is kept.
    documents::DocumentTotals scratch;
    return documents::compute_line_amount(slot, doc_type == "OF", scratch);
}

int sale_sign(const StoredDocument& document, bool suppliers, bool with_delivery_notes) {
    const std::string t = document.doc_type();
    if (suppliers) return t == "CA" ? 1 : 0;
    if (t == "SC") return 1;
    if (t == "NC") return -1;
    // The mark keeps goods from counting twice: with delivery notes a DD gives 1 and the FT made
    // from it 0; without them the DD gives 0 and the FT 1.
    const bool invoiced_from_notes = archives::trim(document.type.invoiced_mark) == "X";
    if (with_delivery_notes) {
        if (t == "DD") return 1;
        if (t == "FT") return invoiced_from_notes ? 0 : 1;
        return 0;
    }
    return t == "FT" || t == "FD" ? 1 : 0;
}

std::string cut(const std::string& text, size_t width) { return fit(nul_to_blank(text), width); }

std::string date_text(const std::string& ddmmyy) { return framework::DATBAR(ddmmyy); }

std::string pic(const std::string& mask, double value, bool blank_zero) {
    // Only an exact zero is blanked; 0.001 still goes through the mask and may print as zeros.
    if (blank_zero && value == 0) return std::string(mask.size(), ' ');
    return framework::format_mask(mask, value);
}

// The two sequences differ only in the number before the H, 17 or 10, which in the PCL printer
// language is the pitch in characters per inch.
std::string compressed_type() { return "\x1B(s3T\x1B(s0S\x1B(s0P\x1B(s17H"; }
std::string normal_type() { return "\x1B(s3T\x1B(s0S\x1B(s0P\x1B(s10H"; }

}  // namespace qira::itemprint
