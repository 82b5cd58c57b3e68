/*
 * Builds a text report by scanning the productions in number order and looking through the 15
 * component slots of each one's product for the wanted article. The slots are read as they stand
 * now, so a changed component list also changes the rows of older productions.
 */
#include "programs/makedesk/article_check.h"

#include "archives/layouts.h"
#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/dates.h"
#include "framework/numbers.h"
#include "stock/components.h"

namespace qira::makedesk {

using namespace archives;
using framework::format_mask;

namespace {

const std::string kRule = "+----+------------------------------+--------+----------++----------------+";

}  // namespace

std::string article_check(Archive& archive, long article, long count, const LayoutContext& context) {
    archive.get(Artico_slot, article);
    Artico chosen;
    L_6(archive.buffer(Artico_slot), chosen);
    std::string out;
    bool heading = false;
    double total = 0;
    for (long p = 1; p <= count; ++p) {
        archive.get(Produ_slot, p);
        Produ r;
        L_24(archive.buffer(Produ_slot), r, context);
        const long product = whole(r.prod_article.text);
        if (product <= 0) continue;
        archive.get(Artico_slot, product);
        Artico a;
        L_6(archive.buffer(Artico_slot), a);
        const long pieces = whole(r.prod_pieces.text);
        for (int i = 1; i <= 15; ++i) {
            // Each article owns 15 consecutive records: product 3, slot 2 is record (3 - 1) * 15 +
            // 2 = 32.
            archive.get(Compo_slot, (product - 1) * 15 + i);
            Compo c;
            L_3(archive.buffer(Compo_slot), c);
            if (whole(c.comp_article.text) != article) continue;
            // The heading waits for the first match; with none, the report is just the closing
            // rule and a zero total.
            if (!heading) {
                out += "Movimenti Produzione Articolo: " + number_text_blank(static_cast<float>(article)) + " " +
                       trim_right(nul_to_blank(chosen.art_description)) + "\r\n";
                out += kRule + "\r\n";
                out += "|CONFEZIONATO                                           ||Q.ta' Utilizzata|\r\n";
                out += "|Art |                              |  Data  | Q.ta' N. ||                |\r\n";
                out += kRule + "\r\n";
                heading = true;
            }
            const double used = stock::component_need(c.comp_qty.text, pieces);
            total += used;
            out += "|" + format_mask("####", static_cast<int>(product)) + "|" + fit(nul_to_blank(a.art_description), 30) +
                   "|" + framework::DATBAR(r.prod_date) + "|  " + format_mask("###,###", static_cast<int>(pieces)) +
                   " ||   " + format_mask("###,###.##", used) + "   |\r\n";
        }
    }
    out += kRule + "\r\n";
    // 57 blanks plus the 14-character mask end at column 71, where the quantities in the rows end
    // too, so the decimals line up.
    out += std::string(57, ' ') + format_mask("###,###,###.##", total) + "\r\n\f";
    return out;
}

}  // namespace qira::makedesk
