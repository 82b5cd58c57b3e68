// F7 in the main loop: the article of each oil kind (ARTCIS records 1 to
// 30), typed, chosen from the article list, or filled automatically (F8).
// Each entry is written at once; 0 clears the kind's article.
#include "archives/counters.h"
#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/legend.h"
#include "framework/numbers.h"
#include "framework/picklist.h"
#include "framework/windows.h"
#include "programs/tankdesk/oil_kind_table.h"
#include "programs/tankdesk/screen_text.h"
#include "programs/tankdesk/tankdesk.h"
#include "stock/counters.h"

namespace qira::tankdesk {

using archives::fit;
using archives::trim;
using framework::format_mask;

namespace {

constexpr int kF8 = 8, kF9 = 9;

}  // namespace

// Article numbers are record numbers counted from 1. The callers here leave out 0, which stands
// for no article.
archives::Artico TankDesk::read_article(long n) {
    archive.get(archives::Artico_slot, n);
    archives::Artico a;
    archives::L_6(archive.buffer(archives::Artico_slot), a);
    return a;
}

// A negative count becomes 0, so the loops over the articles do not start and ARCIS accepts no
// number but 0.
long TankDesk::article_count() { return std::max(0L, stock::read_article_count(archive)); }

void TankDesk::write_kind_article(long k, long article) {
    archives::change_field(archive, archives::Artcis_slot, k, "oil_kind_article",
                           [&](std::string_view) { return std::to_string(article); });
}

// ARC05: the labels and the table as stored.
void TankDesk::show_kind_articles() {
    // Kind k stands on screen row k + 1, the same row ARCIS edits. Kinds 14 to 30 have a number
    // and a description but no label.
    for (int k = 1; k <= oil_kind_rows; ++k) {
        if (k <= named_oil_kinds) show(k + 1, 3, fit(oil_kind_label(k), 45) + ": " + dots(5), 0, 7);
        archive.get(archives::Artcis_slot, k);
        archives::Artcis row;
        archives::L_83(archive.buffer(archives::Artcis_slot), row);
        const long article = archives::whole(row.oil_kind_article.text);
        show(k + 1, 50, format_mask("#####", static_cast<int>(article)), 0, 7);
        // The spaces are as wide as a description, so drawing the table again over itself wipes
        // the text of a kind that no longer has an article.
        show(k + 1, 56, article > 0 ? fit(read_article(article).art_description, 55) : std::string(55, ' '), 0, 7);
    }
}

// ARCIS .. FIARTC.
void TankDesk::ARCIS() {
    trace.enter("ARCIS");
    framework::SavedScreen under =
        framework::FINAPRI(screen.screen(), framework::form_window(1, 1, 45, 112), "ARTICOLI Olvenio");
    const std::string bar = framework::function_tags({{8, "Automatico"}, {9, "Ricerca"}});
    screen.function_tags = bar;
    show_bar(bar);
    show_kind_articles();
    int k = 1;
    while (k <= oil_kind_rows) {
        // The row is read again at each visit, so going back up to a kind offers the article just
        // written for it.
        archive.get(archives::Artcis_slot, k);
        archives::Artcis row;
        archives::L_83(archive.buffer(archives::Artcis_slot), row);
        const int key = edit(k + 1, 50, 5, trim(row.oil_kind_article.text));
        // ESC drops what was typed on this row; the rows already passed were written one by one
        // and stay changed.
        if (key == framework::kExitEsc) break;
        // Up also drops the typed number, since it moves before the write below. On the first row
        // it stays there.
        if (key == framework::kExitUp) {
            k = std::max(1, k - 1);
            continue;
        }
        // The automatic choice may have changed several rows, so the table is drawn again and
        // editing restarts from the first kind.
        if (key == kF8) {
            AUTOMA();
            show_kind_articles();
            k = 1;
            continue;
        }
        long n = archives::whole(edited());
        if (key == kF9) {
            n = r6500();
            if (n <= 0) continue;
        }
        // A number chosen from the list passes the same check as a typed one. With 40 articles 0
        // to 40 are accepted, and 0 goes on to clear the kind.
        if (n < 0 || n > article_count()) {
            beep();
            continue;
        }
        show(k + 1, 50, format_mask("#####", static_cast<int>(n)), 0, 7);
        show(k + 1, 56, n > 0 ? fit(read_article(n).art_description, 55) : std::string(55, ' '), 0, 7);
        write_kind_article(k, n);
        ++k;
    }
    framework::FINCHIU(screen.screen(), std::move(under));
}

// AUTOMA: kinds 1 to 13 from the article archive; a kind no article
// matches keeps its article.
void TankDesk::AUTOMA() {
    trace.enter("AUTOMA");
    std::vector<archives::Artico> articles;
    // The articles must be gathered from 1 with no gaps, because automatic_kind_articles turns a
    // position in this vector back into an article number by adding 1.
    for (long a = 1, count = article_count(); a <= count; ++a) articles.push_back(read_article(a));
    const auto chosen = automatic_kind_articles(articles);
    for (int k = 1; k <= named_oil_kinds; ++k)
        if (chosen[static_cast<size_t>(k)] > 0) write_kind_article(k, chosen[static_cast<size_t>(k)]);
}

// 6500: the articles; the chosen article's number.
long TankDesk::r6500() {
    trace.enter(6500);
    std::vector<std::string> rows;
    // ARCIS uses the result as an article number, so the list keeps one row for each article, in
    // archive order from 1. Leaving articles out of the list would shift the numbers.
    for (long a = 1, count = article_count(); a <= count; ++a) {
        const archives::Artico art = read_article(a);
        rows.push_back(fit(art.art_alt_code, 20) + kBar + fit(std::string_view(art.art_description).substr(0, 50), 50) +
                       kBar + fit(art.art_alt_code2, 15) + kBar + fit(art.art_organic, 1) +
                       fit(art.art_cold_extracted, 1) + kBar + format_mask("#####", static_cast<int>(a)));
    }
    return framework::SCELTA(console, rows, 1, 1, framework::list_window(1, 1, 50, 0, 0),
                             "Codice Alternativo " + kBar + "Descrizione" + std::string(39, ' ') + kBar +
                                 "Codice Alter 2 " + kBar + "BF" + kBar + "Codice",
                             0, 207);
}

}  // namespace qira::tankdesk
