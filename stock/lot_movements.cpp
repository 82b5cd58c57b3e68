/*
 * Walks the lot records, then the productions, then the document lines, and hands each lot
 * movement to a callback as soon as it is found. The files are opened and the two counts read
 * before the first walk, and one article filter serves all three. The document walk is the costly
 * one: it takes line parts in blocks and fetches lot parts and headers only for documents that
 * need them. The list form is the same run with a callback that appends.
 */
#include "stock/lot_movements.h"

#include <algorithm>
#include <array>

#include "archives/counters.h"
#include "archives/document_lines.h"
#include "archives/layouts.h"
#include "archives/numtext.h"
#include "stock/components.h"
#include "stock/counters.h"

namespace qira::stock {

using namespace archives;

namespace {

bool blank(std::string_view lot) { return trim(lot).empty(); }
// A stored field of blanks or NULs, read without copying it.
bool blank_field(std::string_view text) {
    // An empty text passes as blank too, which covers a field cut off by a short run.
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\0'; });
}

// A field of record k of a run read with get_run.
std::string_view field(const std::string& run, size_t length, long k, const FieldLayout& f) {
    // The start is held to the run's length because substr throws beyond it; a short run gives a
    // shortened or empty text. With records of 100 characters and a field at offset 10, record 2
    // has it at 210.
    const size_t at = static_cast<size_t>(k) * length + f.offset;
    return std::string_view(run).substr(std::min(at, run.size()), f.width);
}

// Whether a number text may hold a value above 0: most line records of a
// document are empty, and this spares reading each one's number.
bool may_be_above_zero(std::string_view text) {
    // One digit from 1 to 9 is enough, so "000" gives false but "-5" gives true; the value read
    // must still be tested.
    for (const char c : text)
        if (c >= '1' && c <= '9') return true;
    return false;
}

std::string component_code(long article) {
    std::string code = std::to_string(article);
    // Pads on the right, 42 becoming "42   "; without the size test resize would cut a longer
    // code.
    if (code.size() < 5) code.resize(5, ' ');
    return code;
}

// Keeps references to the two functions it is given, so they must outlive it; it is built and run
// within one call.
class Collector {
public:
    using Visit = std::function<void(const LotMovement&)>;
    Collector(StockContext& context, long article, const Visit& visit, const LotEffectOf& effect)
        : context_(context), a_(context.archive), article_(article), visit_(visit), effect_(effect) {}

    void run() {
        for (int slot : {Artico_slot, Compo_slot, Tipfat_slot, Intfat_slot, Fattur_slot, Fatdor_slot, Lotti_slot})
            a_.O(slot);
        const DocumentCounts counts = read_document_counts(a_);
        // Left in the context as well as passed to the document walk, so both hold the same count.
        context_.document_count = counts.documents;
        a_.O(Produ_slot);
        lots();
        productions(counts.productions);
        documents(counts.documents);
    }

private:
    bool wanted(long article) const { return article_ == 0 || article == article_; }

    void lots() {
        a_.get(Lotti_slot, 1);
        Lotti lot;
        L_30(a_.buffer(Lotti_slot), lot);
        // A negative count is raised to 0; with 0 or 1 the loop below does not start.
        const long count = std::max(0L, archives::whole(lot.lot_count.value));
        // Record 1 holds the count, the number of the last record in use
        // (as the lot carry-over writes it); the lots are records 2 onward.
        for (long k = 2; k <= count; ++k) {
            a_.get(Lotti_slot, k);
            L_30(a_.buffer(Lotti_slot), lot);
            const long article = archives::whole(lot.lot_article.value);
            if (!wanted(article) || blank(lot.lot_number)) continue;
            // The one kind of movement that can carry a loaded and an unloaded quantity together.
            visit_({LotMovementKind::initial, article, lot.lot_article.text, lot.lot_number, lot.lot_date,
                    lot.lot_qty_produced.value, lot.lot_qty_unloaded.value, k});
        }
    }

    void productions(long count) {
        Produ prod;
        for (long k = 1; k <= count; ++k) {
            a_.get(Produ_slot, k);
            L_24(a_.buffer(Produ_slot), prod, context_.layout);
            const long article = archives::whole(prod.prod_article.value);
            if (!wanted(article) || blank(prod.prod_lot)) continue;
            visit_({LotMovementKind::production, article, prod.prod_article.text, prod.prod_lot, prod.prod_date,
                    prod.prod_pieces.value, 0, k});
        }
    }

    // The lines are read in blocks of documents, the line parts in one read
    // a block; the lot parts of a document only up to its last line that
    // can move a lot asked for (its article's, or a kit's component's).
    void documents(long count) {
        ComponentCache components(a_, read_article_count(a_));
        DataFile& lines = a_.file(Fattur_slot);
        DataFile& extras = a_.file(Fatdor_slot);
        const FieldLayout& qty = field_layout(Fattur_slot, "line_qty");
        const FieldLayout& code = field_layout(Fattur_slot, "line_article");
        const FieldLayout& lot = field_layout(Fatdor_slot, "line_lot");
        const size_t line_length = lines.record_length();
        const size_t extra_length = extras.record_length();
        constexpr long kBlock = 32;  // documents a read
        const size_t type_length = a_.file(Tipfat_slot).record_length();
        std::string line_run, extra_run, type_run;
        // Article of each line of the current document, filled by the first pass over its lines
        // and read by the second.
        std::array<long, lines_per_document> articles{};
        Tipfat type;
        Record type_record(type_length);
        for (long first = 1; first <= count; first += kBlock) {
            // The last block may be short: 70 documents are read as 32, 32 and 6.
            const long block = std::min(kBlock, count - first + 1);
            // Relies on documents lying one after another with the same number of lines, so line k
            // of the block's document d is record d * lines_per_document + k of the run, both from
            // 0.
            lines.get_run(document_line_record(first, 1), block * lines_per_document, line_run);
            // The block's types in one read, its headers when a date is asked.
            a_.file(Tipfat_slot).get_run(first, block, type_run);
            // Documents count from 1, so 0 matches no block and the first date asked makes this
            // block's headers load.
            headers_first_ = 0;
            for (long d = 0; d < block; ++d) {
                const long n = first + d;
                type_record = Record(type_run.substr(static_cast<size_t>(d) * type_length, type_length));
                L_9(type_record, type);
                // A caller's rule replaces the built-in one entirely, and a document without
                // effect costs no further reading.
                const LotEffect effect = effect_ ? effect_(n, type) : lot_effect_of(type.doc_type);
                if (effect == LotEffect::none) continue;
                const long base = d * lines_per_document;
                long last = 0;  // the last line that can move a lot asked for
                for (long k = 0; k < lines_per_document; ++k) {
                    const std::string_view text = field(line_run, line_length, base + k, code);
                    const long article = may_be_above_zero(text) ? whole(text) : 0;
                    articles[static_cast<size_t>(k)] = article;
                    // A composed article counts even before its components are known to match.
                    // With such lines at places 3 and 7, last is 7 and seven lot parts are read.
                    if (article > 0 && (wanted(article) || components.composed(article))) last = k + 1;
                }
                if (last == 0) continue;
                extras.get_run(document_line_record(n, 1), last, extra_run);
                std::string date;
                for (long k = 0; k < last; ++k) {
                    const long article = articles[static_cast<size_t>(k)];
                    if (article <= 0) continue;
                    const bool own = wanted(article);
                    // The first pass only set how far to read, so the lines before the last are
                    // tested again here.
                    if (!own && !components.composed(article)) continue;
                    const std::string_view lot_text = field(extra_run, extra_length, k, lot);
                    if (blank_field(lot_text)) continue;
                    // Fetched at the first line that has a lot and kept for the document's other
                    // lines.
                    if (date.empty()) date = document_date(n, first, block);
                    const double q = read_number(field(line_run, line_length, base + k, qty));
                    const std::string lot_number = nul_to_blank(lot_text);
                    if (own) {
                        // Starts as an unload; for a receipt or a return the swap turns 0 loaded
                        // and 12 unloaded into 12 loaded and 0 unloaded.
                        LotMovement m{LotMovementKind::unloaded, article,
                                      nul_to_blank(field(line_run, line_length, base + k, code)), lot_number, date,
                                      0, q, n};
                        if (effect != LotEffect::unloaded) {
                            m.kind = effect == LotEffect::received ? LotMovementKind::received
                                                                   : LotMovementKind::returned;
                            std::swap(m.loaded, m.unloaded);
                        }
                        visit_(m);
                    }
                    // A quantity of 0 or less has still given the line's own movement above, but
                    // it moves no component.
                    if (q <= 0) continue;
                    // With article 0 a composed line gives its own movement and one for each
                    // component. Each component takes the line's quantity as it is: 5 pieces of a
                    // kit of two give two unloads of 5.
                    for (const Component& c : components.components(article))
                        if (wanted(c.article))
                            visit_({LotMovementKind::component, c.article, component_code(c.article), lot_number,
                                    date, 0, q, n});
                }
            }
        }
    }

    // The date of document n of the block from `first`, whose headers are
    // read in one go the first time one is asked.
    std::string document_date(long n, long first, long block) {
        static const FieldLayout& date = field_layout(Intfat_slot, "doc_date");
        DataFile& headers = a_.file(Intfat_slot);
        // Later dates of the same block come from the run already held, with no new read.
        if (headers_first_ != first) {
            headers.get_run(first, block, header_run_);
            headers_first_ = first;
        }
        // n must lie within the block: document 35 of the block from 33 is record 2 of the run.
        const size_t at = static_cast<size_t>(n - first) * headers.record_length() + date.offset;
        return nul_to_blank(std::string_view(header_run_).substr(at, date.width));
    }

    std::string header_run_;
    // First document of the block whose headers are held, 0 when none are.
    long headers_first_ = 0;

    StockContext& context_;
    Archive& a_;
    long article_;
    const Visit& visit_;
    const LotEffectOf& effect_;
};

}  // namespace

// The code is compared exactly, so one with padding or in lower case has no effect.
LotEffect lot_effect_of(std::string_view type) {
    if (type == "CA") return LotEffect::received;
    if (type == "RC") return LotEffect::returned;
    if (type == "FT" || type == "SC" || type == "DD" || type == "CO" || type == "RD") return LotEffect::unloaded;
    return LotEffect::none;
}

std::vector<LotMovement> lot_movements(StockContext& context, long article, const LotEffectOf& effect) {
    std::vector<LotMovement> out;
    // Copies each movement, as the one passed in lasts only for the call.
    visit_lot_movements(context, article, [&](const LotMovement& m) { out.push_back(m); }, effect);
    return out;
}

void visit_lot_movements(StockContext& context, long article, const std::function<void(const LotMovement&)>& visit,
                         const LotEffectOf& effect) {
    context.enter("LOTMOV");
    Collector(context, article, visit, effect).run();
}

}  // namespace qira::stock
