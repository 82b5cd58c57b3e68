/*
 * Finds article and component records that need a bulk change and rewrites them. The scanning
 * functions walk the books and return record numbers; their counterparts take such a list and hand
 * it to rewrite(), which makes each change inside locked_update and tests the record again there.
 * None of the passes calls back_up, so a caller that wants the copy has to make it first. Deletion
 * runs as two passes, the second working on the record numbers that the first one collected.
 */
#include "programs/itemprint/rewrites.h"

#include <filesystem>
#include <set>
#include <system_error>

#include "archives/amounts.h"
#include "archives/counters.h"
#include "archives/datafile.h"
#include "archives/numtext.h"
#include "framework/numbers.h"

namespace qira::itemprint {

using namespace archives;
namespace fs = std::filesystem;

namespace {

constexpr int kComponentsPerArticle = 15;

// Byte position of one element of a repeated field. A stride of 0 means the elements lie side by
// side, so the width is the step: offset 100, width 8, stride 0 and index 2 give 116.
size_t at(const FieldLayout& f, size_t index = 0) { return f.offset + index * (f.stride ? f.stride : f.width); }

const FieldLayout& artico(std::string_view name) { return field_layout(Artico_slot, name); }

// Works on the raw record instead of a read Article, so that a pass can judge the very bytes it
// holds under the lock.
float stock_of(const Record& r) {
    const FieldLayout &i = artico("art_stock_initial"), &l = artico("art_stock_loaded"), &u = artico("art_stock_unloaded");
    return r.number(i.offset, i.width) + r.number(l.offset, l.width) - r.number(u.offset, u.width);
}

// Runs `change` on each record under its lock; `change` returns false for
// a record it leaves. The first failure stops the pass.
template <typename Change>
RewriteResult rewrite(Archive& archive, int slot, const std::vector<long>& records, Change change) {
    RewriteResult result;
    for (long k : records) {
        try {
            // Set from inside the callback, so the count is taken after locked_update has
            // returned; a record whose update throws is counted neither as changed nor as left.
            bool changed = false;
            archive.locked_update(slot, k, [&](Record& r) {
                changed = change(k, r);
            });
            changed ? ++result.changed : ++result.left;
        } catch (const std::exception& e) {
            // The counts reached before the failure stay in the result beside the message.
            result.error = "Scrittura non riuscita al record " + std::to_string(k) + ": " + e.what();
            break;
        }
    }
    return result;
}

double rounded(double price, int decimals) { return framework::ROUND_DOUBLE(price, decimals); }

}  // namespace

std::string back_up(Archive& archive, int slot) {
    const fs::path path = archive.file(slot).path();
    fs::path copy = path;
    // += appends to the file name itself and keeps its extension, where /= would add a path
    // component: X.DAT becomes X.DAT.BAK.
    copy += ".BAK";
    std::error_code ec;
    // An older copy is overwritten, so just the latest backup exists. With the error_code a failed
    // copy is returned as text.
    fs::copy_file(path, copy, fs::copy_options::overwrite_existing, ec);
    if (ec) return "Copia di sicurezza non riuscita (" + copy.filename().string() + "): " + ec.message();
    return {};
}

std::vector<long> negative_stock(Books& books) {
    std::vector<long> out;
    for (long r = 1; r <= books.articles; ++r)
        if (read_article(books.archive, r).stock < 0) out.push_back(r);
    return out;
}

RewriteResult zero_negative_stock(Books& books, const std::vector<long>& articles, int mode) {
    const FieldLayout &i = artico("art_stock_initial"), &l = artico("art_stock_loaded"), &u = artico("art_stock_unloaded");
    return rewrite(books.archive, Artico_slot, articles, [&](long, Record& r) {
        if (stock_of(r) >= 0) return false;
        if (mode == 1) {
            for (const FieldLayout* f : {&i, &l, &u}) r.set_text(f->offset, f->width, "");
        } else {
            // Unloaded is raised or lowered to what came in, which brings the stock to 0: 10 + 5 -
            // 18 = -3 becomes 10 + 5 - 15 = 0.
            const float sum = r.number(i.offset, i.width) + r.number(l.offset, l.width);
            r.set_text(u.offset, u.width, number_text(sum));
        }
        return true;
    });
}

std::vector<long> unrounded_prices(Books& books) {
    std::vector<long> out;
    const int decimals = books.price_decimals();
    for (long r = 1; r <= books.articles; ++r) {
        const Article a = read_article(books.archive, r);
        for (size_t k = 0; k < 5; ++k) {
            // An exact comparison is enough, because a price already at its decimals should come
            // back unchanged from rounding. The break lists an article once even if several of its
            // prices differ.
            if (rounded(a.prices[k], decimals) != a.prices[k]) {
                out.push_back(r);
                break;
            }
        }
    }
    return out;
}

RewriteResult round_price_lists(Books& books, const std::vector<long>& articles) {
    const FieldLayout& p = artico("art_price1_5");
    const int decimals = books.price_decimals();
    return rewrite(books.archive, Artico_slot, articles, [&](long, Record& r) {
        bool any = false;
        for (size_t k = 0; k < 5; ++k) {
            const double price = r.number_double(at(p, k), p.width);
            const double round = rounded(price, decimals);
            // Prices that rounding does not alter keep their stored bytes; if none of the five
            // alters, the record is left.
            if (round == price) continue;
            r.set_text(at(p, k), p.width, archives::amount_text(archives::decimal_of(round), p.width, true, 0));
            any = true;
        }
        return any;
    });
}

DeletionPlan deletion_plan(Books& books) {
    Archive& archive = books.archive;
    std::set<long> in_use;
    // Components of any article.
    std::string run;
    // Each article owns 15 consecutive component rows, so one run from row 1 covers the whole
    // archive. The loop goes by the bytes received, so a shorter run is read up to its last
    // complete row.
    archive.file(Compo_slot).get_run(1, books.articles * kComponentsPerArticle, run);
    for (size_t k = 0; (k + 1) * Compo_length <= run.size(); ++k)
        if (const long c = whole(nul_to_blank(std::string_view(run).substr(k * Compo_length, 5))); c > 0) in_use.insert(c);
    // Articles of a lot.
    archive.get(Lotti_slot, 1);
    // Record 1 carries the lot count, which is also the last record number the loop visits; the
    // lots themselves start at record 2. The loop reuses lot, but its limit is tested again on
    // each turn and so comes from the record last loaded.
    Lotti lot;
    L_30(archive.buffer(Lotti_slot), lot);
    for (long k = 2; k <= archives::whole(lot.lot_count.value); ++k) {
        archive.get(Lotti_slot, k);
        L_30(archive.buffer(Lotti_slot), lot);
        if (lot.lot_article.value > 0) in_use.insert(archives::whole(lot.lot_article.value));
    }
    // Articles on an order from a customer or to a supplier.
    for (long n = 1; n <= books.documents; ++n) {
        const StoredDocument d = read_document(archive, n);
        if (d.doc_type() != "OC" && d.doc_type() != "OF") continue;
        for (const StoredLine& line : read_lines(archive, n, false)) in_use.insert(line.article);
    }
    DeletionPlan plan;
    for (long r = 1; r <= books.articles; ++r) {
        const Article a = read_article(archive, r);
        // A description of "ZZ" marks an article deleted earlier, which would otherwise be offered
        // again.
        if (a.stock > 0 || trim(a.description()) == "ZZ") continue;
        (in_use.count(r) ? plan.in_use : plan.deleted).push_back(r);
    }
    return plan;
}

RewriteResult delete_articles(Books& books, const std::vector<long>& articles) {
    // The template is loaded into fields, given its three codes and written back once, then copied
    // over each deleted article.
    Record blank(std::string(Artico_length, ' '));
    Artico zz;
    L_6(blank, zz);
    zz.art_description = zz.art_alt_code = zz.art_alt_code2 = "ZZ";
    W_6(zz, blank);
    const Record no_sizes(std::string(Taglie_length, ' '));
    std::vector<long> deleted;
    RewriteResult result = rewrite(books.archive, Artico_slot, articles, [&](long k, Record& r) {
        if (stock_of(r) > 0) return false;
        r = blank;
        // Collected while the pass runs, so that sizes are cleared just for articles really
        // blanked and not for those left with stock.
        deleted.push_back(k);
        return true;
    });
    if (!result.error.empty()) return result;
    const RewriteResult sizes = rewrite(books.archive, Taglie_slot, deleted, [&](long, Record& r) {
        r = no_sizes;
        return true;
    });
    // Only the error is taken over: changed and left go on counting articles, not size records.
    result.error = sizes.error;
    return result;
}

std::vector<long> stale_component_rows(Books& books) {
    std::vector<long> out;
    std::string run;
    const long rows = books.articles * kComponentsPerArticle;
    books.archive.file(Compo_slot).get_run(1, rows, run);
    for (long k = 0; static_cast<size_t>(k + 1) * Compo_length <= run.size(); ++k) {
        const std::string_view row = std::string_view(run).substr(static_cast<size_t>(k) * Compo_length, Compo_length);
        // A component number of 1 or more marks a row in use. NULs are turned to blanks first, so
        // an unwritten row reads as empty.
        if (whole(nul_to_blank(row.substr(0, 5))) >= 1) continue;
        if (trim(nul_to_blank(row)).empty()) continue;  // never written, or already clear
        // k counts from 0 and record numbers from 1: the row at byte 0 is record 1.
        out.push_back(k + 1);
    }
    return out;
}

RewriteResult clear_component_rows(Books& books, const std::vector<long>& rows) {
    return rewrite(books.archive, Compo_slot, rows, [&](long, Record& r) {
        // The row may have been given a component since it was listed; it is then left alone.
        if (whole(r.text(0, 5)) >= 1) return false;
        r.set_text(0, Compo_length, "");
        return true;
    });
}

}  // namespace qira::itemprint
