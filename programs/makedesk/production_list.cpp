/*
 * Builds the list of productions as one text in memory and returns it: a line of titles, a line of
 * column formats, then a row for each production that still has an article. A row joins the
 * production with its article, the article's first component slot and its tank. Oil quantities are
 * calculated from the pieces while the list is built.
 */
#include "programs/makedesk/production_list.h"

#include <cstdio>

#include "archives/layouts.h"
#include "archives/numtext.h"
#include "archives/record.h"
#include "documents/searches.h"
#include "framework/dates.h"
#include "framework/numbers.h"
#include "stock/components.h"
#include "stock/counters.h"

namespace qira::makedesk {

using namespace archives;
using framework::format_mask;

namespace {

std::string field(std::string_view text) { return documents::list_text(text, false, '.'); }

std::string five_digits(long n) {
    // Pads with zeros to five digits, 42 giving "00042"; longer numbers keep all their digits, and
    // the buffer has room for a 64-bit value.
    char out[24];
    std::snprintf(out, sizeof out, "%05ld", n);
    return out;
}

}  // namespace

std::string production_list(Archive& archive, long count, const LayoutContext& context) {
    std::string out = "Prog,Data,Articolo,Causale,Pezzi,Kg Olio,Litri Olio,Tipo,Bio,Fre,Lotto,Silos,Reg,Prog\r\n"
                      "~6  ,8|  ,25      ,6|     ,5>g  ,6>     ,6>        ,4|  ,4| ,4| ,10r  ,8    ,4| ,6>  \r\n";
    const long tanks = stock::read_tank_count(archive);
    for (long p = 1; p <= count; ++p) {
        archive.get(Produ_slot, p);
        Produ r;
        L_24(archive.buffer(Produ_slot), r, context);
        const long article = whole(r.prod_article.text);
        // Skipping before the reads below also keeps record numbers from being worked out for
        // article 0. Later rows keep their own number, so the list shows a gap.
        if (article <= 0) continue;  // emptied by a deletion
        archive.get(Artico_slot, article);
        Artico a;
        L_6(archive.buffer(Artico_slot), a);
        // An article owns 15 consecutive component records; article 4 starts at (4 - 1) * 15 + 1 =
        // 46.
        archive.get(Compo_slot, (article - 1) * 15 + 1);
        Compo slot1;
        L_3(archive.buffer(Compo_slot), slot1);
        const long pieces = whole(r.prod_pieces.text);
        // An empty first slot gives 0 kg; otherwise the kilograms are that component's need for
        // the pieces.
        const double kg = whole(slot1.comp_article.text) > 0 ? stock::component_need(slot1.comp_qty.text, pieces) : 0;
        const double litres = a.art_conversion.value * static_cast<double>(pieces);
        const long tank = whole(r.prod_tank);
        // Declared inside the loop, so a production with no tank, or with a number beyond the tank
        // count, does not inherit the previous row's tank data.
        Cister t;
        if (tank > 0 && tank <= tanks) {
            archive.get(Cister_slot, tank);
            L_82(archive.buffer(Cister_slot), t);
        }
        const std::string number = five_digits(p);
        out += number + "," + field(framework::DATBAR(r.prod_date)) + "," +
               field(format_mask("####", static_cast<int>(article)) + "  " + trim(nul_to_blank(a.art_description))) +
               "," + field(r.prod_causale) + "," + format_mask("######", static_cast<int>(pieces)) + "," +
               format_mask("#####.##", kg) + "," + format_mask("#####.##", litres) + "," +
               field(trim(t.tank_category.text)) + "," + field(trim(t.tank_organic)) + "," +
               field(trim(t.tank_cold_extracted)) + "," + field(r.prod_lot) + "," + field(fit(r.prod_tank, 5)) + "," +
               field(r.prod_registered) + "," + number + "\r\n";
    }
    return out;
}

}  // namespace qira::makedesk
