#include "stock/article_stock.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "archives/amounts.h"
#include "archives/document_lines.h"
#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/dates.h"
#include "framework/numbers.h"
#include "stock/components.h"
#include "stock/counters.h"
#include "stock/field_at.h"
#include "stock/notice_window.h"
#include "stock/report_print.h"

namespace qira::stock {

using namespace archives;
using framework::format_mask;

namespace {

// The two fields of a document line and of an article that the
// recomputation reads on every pass, looked up at its first pass (not at
// every program's start).
struct StockFields {
    FieldAt line_qty, line_article, art_loaded, art_unloaded;
};
const StockFields& stock_fields() {
    static const StockFields at{field_at(18, "line_qty"), field_at(18, "line_article"),
                                field_at(6, "art_stock_loaded"), field_at(6, "art_stock_unloaded")};
    return at;
}

constexpr std::string_view opening_row = "0000000C|INVENTARIO   |   |        |          |          |";

enum class Effect { none, load, unload, returned };

Effect effect_of(std::string_view type, std::string_view no_stock_flag) {
    if (type == "FT") return no_stock_flag == "X" ? Effect::none : Effect::unload;
    if (type == "DD" || type == "RI" || type == "SC" || type == "CO" || type == "RD") return Effect::unload;
    if (type == "CA" || type == "NC" || type == "FR" || type == "CD") return Effect::load;
    if (type == "RC") return Effect::returned;
    return Effect::none;
}

class Recompute {
public:
    Recompute(StockContext& context, ArticleStock& stock) : context_(context), stock_(stock) {}

    // Whether the article exists; when not, a note says where it was named.
    template <typename Where>
    bool known(long article, Where&& where) {
        if (article <= stock_.article_count) return true;
        stock_.notes.push_back(where() + ": l'articolo " + std::to_string(article) + " non esiste, movimento saltato");
        return false;
    }

    // One movement of an article; `type` is the document type, or empty.
    void move(long article, char letter, double q, std::string_view ddmmyy, std::string_view text,
              std::string_view type) {
        if (article <= 0 || article > stock_.article_count) return;
        (letter == 'C' ? stock_.loads : stock_.unloads)[static_cast<size_t>(article)] += q;
        if (article == stock_.analysed) row(letter, static_cast<float>(q), ddmmyy, text, type);
    }

    // MOVCS: the stock effect of one document line.
    void MOVCS(Effect effect, std::string_view type, std::string_view ddmmyy, long article, double q) {
        context_.enter("MOVCS");
        if (article <= 0 || article > stock_.article_count) return;
        switch (effect) {
            case Effect::none: return;
            case Effect::load: move(article, 'C', q, ddmmyy, "MOV MAGAZZINO", type); return;
            case Effect::unload: move(article, 'S', q, ddmmyy, "MOV MAGAZZINO", type); return;
            case Effect::returned:
                // A return takes the quantity off the unloads and shows as a load.
                stock_.unloads[static_cast<size_t>(article)] -= q;
                if (article == stock_.analysed) row('C', static_cast<float>(q), ddmmyy, "MOV MAGAZZINO", type);
                return;
        }
    }

    void documents(long count, ComponentCache& components) {
        Archive& a = context_.archive;
        Intfat header;
        // The lines are looked at in place in their file, the 100 lines of a
        // block of documents at once: this loop is most of the
        // recomputation. A block's movements are gathered first and booked
        // after the look, which can then start over should the file be cut
        // short under it.
        const DataFile& lines = a.file(archives::Fattur_slot);
        const size_t length = lines.record_length();
        constexpr long kBlock = 32;  // documents a look
        struct Document {
            long n;
            std::string type;
            Effect effect;
        };
        struct Line {
            size_t document;  // in the block's documents
            int k;
            long article;
            double q;
        };
        std::vector<Document> block_documents;
        std::vector<Line> block_lines;
        std::string spare;
        Tipfat type;
        const FieldAt article_at = stock_fields().line_article, qty_at = stock_fields().line_qty;
        for (long first = 1; first <= count; first += kBlock) {
            const long block = std::min(kBlock, count - first + 1);
            block_documents.clear();
            for (long n = first; n < first + block; ++n) {
                a.get(archives::Tipfat_slot, n);
                L_9(a.buffer(archives::Tipfat_slot), type);
                if (type.doc_type == "PR") continue;
                const Effect effect = effect_of(type.doc_type, type.invoiced_mark);
                if (effect != Effect::none) block_documents.push_back({n, type.doc_type, effect});
            }
            if (block_documents.empty()) continue;
            block_lines.clear();
            lines.scan_run(
                document_line_record(first, 1), block * lines_per_document, spare,
                [&](std::string_view run) {
                    for (size_t d = 0; d < block_documents.size(); ++d) {
                        const size_t base = static_cast<size_t>(block_documents[d].n - first) * lines_per_document;
                        for (int k = 1; k <= lines_per_document; ++k) {
                            const std::string_view line = run.substr((base + static_cast<size_t>(k - 1)) * length, length);
                            const long article = whole(line.substr(article_at.offset, article_at.width));
                            if (article <= 0) continue;
                            block_lines.push_back({d, k, article, read_number(line.substr(qty_at.offset, qty_at.width))});
                        }
                    }
                },
                [&] { block_lines.clear(); });
            size_t dated = block_documents.size();  // the document whose date `header` holds
            std::string ddmmyy;
            for (const Line& l : block_lines) {
                const Document& doc = block_documents[l.document];
                if (stock_.analysed > 0 && dated != l.document) {
                    a.get(archives::Intfat_slot, doc.n);
                    L_12(a.buffer(archives::Intfat_slot), header, context_.layout);
                    ddmmyy = header.doc_date;
                    dated = l.document;
                }
                if (!known(l.article, [&] { return "Documento " + std::to_string(doc.n) + " riga " + std::to_string(l.k); }))
                    continue;
                if (l.q > 0) MOVCS(doc.effect, doc.type, ddmmyy, l.article, l.q);
                for (const Component& c : components.components(l.article))
                    if (known(c.article, [&] { return "Componenti dell'articolo " + std::to_string(l.article); }))
                        MOVCS(doc.effect, doc.type, ddmmyy, c.article, l.q * c.quantity);
            }
        }
    }

    void productions(long count) {
        Archive& a = context_.archive;
        Produ prod;
        for (long k = 1; k <= count; ++k) {
            a.get(archives::Produ_slot, k);
            L_24(a.buffer(archives::Produ_slot), prod, context_.layout);
            const long article = archives::whole(prod.prod_article.value);
            if (article <= 0 || !known(article, [&] { return "Produzione " + std::to_string(k); })) continue;
            move(article, 'C', read_number(prod.prod_pieces.text), prod.prod_date, "PRODUZIONE", "");
            // Every component goes into the product, not only the first, by
            // the need the production program unloaded: its bill of
            // components whatever the article's kit mark, each quantity
            // rounded up on its decimal text.
            for (const auto& [component, per_piece] : bill_of(article))
                if (known(component, [&] { return "Componenti dell'articolo " + std::to_string(article); }))
                    move(component, 'S', component_need(per_piece, whole(prod.prod_pieces.text)),
                         prod.prod_date, "PRODUZIONE", "");
        }
    }

    void register_moves(long count) {
        Archive& a = context_.archive;
        Morego m;
        for (long k = 1; k <= count; ++k) {
            a.get(archives::Morego_slot, k);
            L_84(a.buffer(archives::Morego_slot), m);
            const long first = archives::whole(m.reg_article.value);
            const long second = archives::whole(m.reg_end_article.value);
            auto where = [&] { return "Movimento di registro " + std::to_string(k); };
            const double q = read_number(m.reg_bulk_kg.text);
            const std::string_view kind = m.reg_movement_kind;
            if (kind == "S" || kind == "C") {
                if (first > 0 && known(first, where)) move(first, kind[0], q, m.reg_operation_date, "F5", "");
            } else if (kind == "X" && first != second) {
                if (first > 0 && known(first, where)) move(first, 'S', q, m.reg_operation_date, "F5", "");
                if (second > 0 && known(second, where)) move(second, 'C', q, m.reg_operation_date, "F5", "");
            }
        }
    }

    void counter_sales(long count) {
        Archive& a = context_.archive;
        Movban sale;
        for (long k = 1; k <= count; ++k) {
            a.get(archives::Movban_slot, k);
            L_15(a.buffer(archives::Movban_slot), sale);
            const long article = archives::whole(sale.sale_article.value);
            if (article <= 0 || !known(article, [&] { return "Vendita al banco " + std::to_string(k); })) continue;
            move(article, 'S', read_number(sale.sale_quantity.text), sale.sale_date, "VENDITA BANCO", "");
        }
    }

private:
    // The component slots of a produced article holding a component: its
    // code and the quantity per piece as stored, read once per article.
    const std::vector<std::pair<long, std::string>>& bill_of(long article) {
        auto [at, fresh] = bills_.try_emplace(article);
        if (!fresh) return at->second;
        Archive& a = context_.archive;
        for (int k = 1; k <= 15; ++k) {
            a.get(archives::Compo_slot, (article - 1) * 15 + k);
            Compo c;
            L_3(a.buffer(archives::Compo_slot), c);
            if (whole(c.comp_article.text) > 0) at->second.emplace_back(whole(c.comp_article.text), c.comp_qty.text);
        }
        return at->second;
    }

    void row(char letter, float q, std::string_view ddmmyy, std::string_view text, std::string_view type) {
        std::string r = std::to_string(static_cast<long>(framework::DATNUM(ddmmyy)));
        r = fit(r, 7);
        r += letter;
        r += '|';
        r += fit(text, 13);
        r += '|';
        r += type.empty() ? std::string("   ") : fit(type, 2) + " ";
        r += '|';
        r += framework::DATBAR(ddmmyy);
        r += '|';
        const std::string amount = format_mask("###,###.##", q);
        r += letter == 'C' ? amount : std::string(10, ' ');
        r += '|';
        r += letter == 'C' ? std::string(10, ' ') : amount;
        r += '|';
        stock_.rows.push_back(std::move(r));
        (letter == 'C' ? stock_.analysed_loads : stock_.analysed_unloads) += q;
    }

    StockContext& context_;
    ArticleStock& stock_;
    std::map<long, std::vector<std::pair<long, std::string>>> bills_;
};

}  // namespace

ArticleStock compute_article_stock(StockContext& context, long analysed) {
    Archive& a = context.archive;
    ArticleStock stock;
    stock.article_count = read_article_count(a);
    stock.analysed = analysed;
    stock.loads.assign(static_cast<size_t>(stock.article_count + 1), 0.0);
    stock.unloads.assign(static_cast<size_t>(stock.article_count + 1), 0.0);
    stock.rows.emplace_back(opening_row);
    for (int slot : {3, 6, 9, 12, 18, 24, 84, 15}) a.O(slot);
    const DocumentCounts counts = read_document_counts(a);
    context.document_count = counts.documents;

    ComponentCache components(a, stock.article_count);
    Recompute run(context, stock);
    run.documents(counts.documents, components);
    context.enter("SALNUM");
    run.productions(counts.productions);
    run.register_moves(counts.register_moves);
    if (context.settings.counter_sales) run.counter_sales(counts.counter_sales);
    return stock;
}

void write_article_totals(StockContext& context, ArticleStock& stock) {
    context.enter("ARTICFI");
    Archive& a = context.archive;
    a.O(archives::Artico_slot);
    DataFile& file = a.file(archives::Artico_slot);
    const size_t length = file.record_length();
    // The articles read a block at a time; each stretch of articles whose
    // totals changed goes back in one write, with only the two totals
    // changed: the rest of each record goes back as it was read, without
    // unpacking and packing its other fields.
    constexpr long kBlock = 256;
    std::string block;
    // A sum as the decimals it adds up to: the binary remainder of
    // thousands of additions goes, the quantities' own decimals stay.
    auto exact = [](double value) { return archives::rounded(archives::decimal_of(value), 6); };
    auto set = [&](char* record, const FieldAt& field, archives::Decimal value) {
        std::string text;
        try {
            if (!value.is_zero()) text = archives::amount_text(value, field.width, false, 0);
        } catch (const std::range_error&) {
            text = number_text(static_cast<float>(value.to_double()));  // beyond the field: its exponent form
        }
        const size_t n = std::min(field.width, text.size());
        std::memcpy(record + field.offset, text.data(), n);
        std::memset(record + field.offset + n, ' ', field.width - n);
    };
    const FieldAt loaded_at = stock_fields().art_loaded, unloaded_at = stock_fields().art_unloaded;
    for (long first = 1; first <= stock.article_count; first += kBlock) {
        const long count = std::min(kBlock, stock.article_count - first + 1);
        file.get_run(first, count, block);
        long stretch = 0;  // the first article of the stretch not yet written, 0 when none
        auto write_stretch = [&](long end) {
            if (stretch == 0) return;
            const size_t from = static_cast<size_t>(stretch - first) * length;
            file.put_run(stretch, std::string_view(block).substr(from, static_cast<size_t>(end - stretch) * length));
            stretch = 0;
        };
        for (long n = first; n < first + count; ++n) {
            const archives::Decimal loads = exact(stock.loads[static_cast<size_t>(n)]);
            const archives::Decimal unloads = exact(stock.unloads[static_cast<size_t>(n)]);
            char* record = block.data() + static_cast<size_t>(n - first) * length;
            const auto field = [&](const FieldAt& f) { return std::string_view(record + f.offset, f.width); };
            if (archives::decimal_text(field(loaded_at)) == loads && archives::decimal_text(field(unloaded_at)) == unloads) {
                write_stretch(n);
                continue;
            }
            set(record, loaded_at, loads);
            set(record, unloaded_at, unloads);
            if (stretch == 0) stretch = n;
            ++stock.records_written;
        }
        write_stretch(first + count);
    }
}

std::string article_analysis(const ArticleStock& stock, const Artico& article) {
    constexpr std::string_view separator = "+-------------+---+--------+----------+----------+----------+";
    std::string out = "\x1b&a0R\x1b&a0C";
    auto line = [&](std::string_view text) {
        out += text;
        out += "\r\n";
    };
    line("Analisi Articolo " + format_mask("####", static_cast<int>(stock.analysed)) + " " +
         article.art_description);
    line(separator);
    line("|Tip Movimento|Doc|Data    |Carico    |Scarico   |Giacenza  |");
    line(separator);
    // The amounts are taken back from the rows as printed, in hundredths.
    auto column = [](std::string_view row, size_t from) {
        std::string digits;
        for (char c : row.substr(from, 10))
            if (c != ' ' && c != ',' && c != '.') digits += c;
        return read_single(digits) / 100;
    };
    float running = article.art_stock_initial.value;
    for (const std::string& row : stock.rows) {
        running = running + column(row, 36) - column(row, 47);
        line(row.substr(8) + format_mask("###,###.##", running) + "|");
    }
    line(separator);
    line(std::string(28, ' ') + format_mask("###,###.##", stock.analysed_loads) + " " +
         format_mask("###,###.##", stock.analysed_unloads));
    return out;
}

namespace {

void recompute_or_analyse(StockContext& context, long analysed, ArticleStockResult& result) {
    context.enter("ARTICON");
    if (analysed <= 0) {
        WaitWindow waiting(context.screen, "Controllo articoli in esecuzione...");
        result.stock = compute_article_stock(context, 0);
        write_article_totals(context, result.stock);
        return;
    }
    result.stock = compute_article_stock(context, analysed);
    if (analysed > result.stock.article_count) {
        result.error = "L'articolo " + std::to_string(analysed) + " non esiste";
        return;
    }
    Archive& a = context.archive;
    a.get(archives::Artico_slot, analysed);
    Artico article;
    L_6(a.buffer(archives::Artico_slot), article);
    context.enter("ARTICSTA");
    result.error = print_report(context, "10", article_analysis(result.stock, article));
}

}  // namespace

ArticleStockResult ARTICON(StockContext& context, long analysed) {
    ArticleStockResult result;
    try {
        recompute_or_analyse(context, analysed, result);
    } catch (const DataFileError& e) {
        result.error = e.what();
    }
    return result;
}

}  // namespace qira::stock
