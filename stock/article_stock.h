// The article stock recomputation (ARTICON): every article's loaded and
// unloaded totals rebuilt from the documents, the productions, the register
// movements and the counter sales; or, for one article, its movements
// printed as the article analysis (ARTICSTA).
#pragma once

#include <string>
#include <vector>

#include "archives/layouts.h"
#include "stock/context.h"

namespace qira::stock {

struct ArticleStock {
    long article_count = 0;
    // By article number, 0 to the count: sums of the stored quantities'
    // decimal texts, held in double so that thousands of them add up
    // exactly to the decimals they have.
    std::vector<double> loads;
    std::vector<double> unloads;
    // The analysed article's rows, the opening row first, and its totals.
    long analysed = 0;
    std::vector<std::string> rows;
    float analysed_loads = 0;
    float analysed_unloads = 0;
    Notes notes;
    long records_written = 0;
};

// The totals (and the analysed article's rows, when one is given) from
// nothing. Reopens the files it reads; leaves the document count updated.
ArticleStock compute_article_stock(StockContext& context, long analysed);

// Writes the totals into the article records: loads and unloads as exact
// decimal text (to six decimals) through the one amount routine, empty
// when 0. Records already holding those totals are left alone;
// the opening stock is never touched.
void write_article_totals(StockContext& context, ArticleStock& stock);

// The article analysis as the print file's text.
std::string article_analysis(const ArticleStock& stock, const archives::Artico& article);

struct ArticleStockResult {
    ArticleStock stock;
    std::string error;  // why the analysis could not be printed
};

// ARTICON: analysed 0 recomputes every article under the wait window and
// writes the totals; an article above 0 prints its analysis and writes no
// record.
ArticleStockResult ARTICON(StockContext& context, long analysed);

}  // namespace qira::stock
