#include "programs/makedesk/gathering.h"

#include <functional>

#include "archives/counters.h"
#include "archives/layouts.h"
#include "archives/numtext.h"
#include "archives/record.h"
#include "stock/components.h"

namespace qira::makedesk {

using namespace archives;

long one_litre_article(const std::array<long, 5>& articles, char letter) {
    switch (letter) {
        case 'V': return articles[0];
        case 'E': return articles[1];
        case 'O': return articles[2];
        case 'F': return articles[3];
        case 'R': return articles[4];
        default: return 0;
    }
}

namespace {

// A gathering key: a value still empty in the group takes any production's;
// a set one only an equal one.
bool clashes(const std::string& group, const std::string& production) {
    // Not symmetric: a group holding lot A refuses a production whose lot is blank, while a group
    // still blank accepts lot A and requires it from then on.
    return !group.empty() && group != production;
}

}  // namespace

std::optional<Gathered> gather(Archive& archive, long count, float from, float to,
                               const std::array<long, 5>& one_litre, const LayoutContext& context) {
    Gathered g;
    ProductionDocument& d = g.document;
    std::string kind_letter, collar_from, collar_to;
    for (long p = 1; p <= count; ++p) {
        archive.get(Produ_slot, p);
        Produ r;
        L_24(archive.buffer(Produ_slot), r, context);
        const long article = whole(r.prod_article.text);
        // The article number is used below as a record position, so a record without one is passed
        // over before those reads.
        if (article <= 0 || trim(r.prod_registered) == "X") continue;
        if (r.prod_date_sort < from || r.prod_date_sort > to) continue;
        archive.get(Artico_slot, article);
        Artico a;
        L_6(archive.buffer(Artico_slot), a);
        // Fitted to three characters first, because substr(1, 1) throws on an empty string.
        const std::string code = fit(a.art_register_code, 3);
        const std::string letter = trim(code.substr(1, 1));
        const std::string lot = trim(r.prod_lot), tank = trim(r.prod_tank);
        const long customer = whole(r.prod_customer.text);
        if (clashes(d.lot, lot) || clashes(d.tank, tank) || clashes(kind_letter, letter) ||
            (d.customer > 0 && d.customer != customer) || clashes(collar_from, trim(r.prod_collar_from)) ||
            clashes(collar_to, trim(r.prod_collar_to)))
            continue;
        const long pieces = whole(r.prod_pieces.text);
        // The one litre figure of the suite: the pieces at the article's capacity.
        const double litres = a.art_conversion.value * static_cast<double>(pieces);
        // After the checks above each key either equals the group's or fills a blank one, so a set
        // key is never replaced. Vintage, date and principal are no keys: the last production
        // gathered decides them.
        d.lot = lot;
        kind_letter = letter;
        d.oil_kind = letter.empty() ? ' ' : letter[0];
        d.tank = tank;
        collar_from = trim(r.prod_collar_from);
        collar_to = trim(r.prod_collar_to);
        d.vintage = trim(r.prod_vintage);
        const std::string oil_article = trim(code.substr(0, 1));
        if (!oil_article.empty() && oil_article != "X") {
            d.lines[1].article = one_litre_article(one_litre, d.oil_kind);
            d.lines[1].quantity += litres;
            g.no_litre_article = d.lines[1].article <= 0;
        }
        d.date = trim(r.prod_date);
        d.principal = whole(r.prod_principal.text);
        d.customer = customer;
        for (int i = 1; i <= 15; ++i) {
            // Fifteen slots per article, end to end: slot 1 of article 3 is record 31.
            archive.get(Compo_slot, (article - 1) * 15 + i);
            Compo c;
            L_3(archive.buffer(Compo_slot), c);
            const long component = whole(c.comp_article.text);
            if (component <= 0 || i != 1) continue;
            d.lines[0].article = component;
            d.lines[0].quantity += stock::component_need(c.comp_qty.text, pieces);
        }
        // This and the causale keep the first value found; 0 can mean unset because p starts at 1.
        if (d.first_production == 0) d.first_production = p;
        if (trim(d.causale).empty()) d.causale = trim(r.prod_causale);
        g.productions.push_back(p);
        g.litres = litres;
    }
    if (g.productions.empty()) return std::nullopt;
    return g;
}

void create_movements(Archive& archive, long count, float from, float to, const std::array<long, 5>& one_litre,
                      const LayoutContext& context, RunResult& result,
                      const std::function<void(const Gathered&)>& shown,
                      const std::function<void(const std::function<void()>&)>& whole) {
    for (;;) {
        std::optional<Gathered> g = gather(archive, count, from, to, one_litre, context);
        if (!g) return;
        if (shown) shown(*g);
        // Another terminal's run may have booked some of them since they
        // were read: gather again rather than book them twice.
        bool taken = false;
        for (long p : g->productions) {
            archive.get(Produ_slot, p);
            Produ r;
            L_24(archive.buffer(Produ_slot), r, context);
            taken = taken || trim(r.prod_registered) == "X";
        }
        if (taken) continue;
        const bool books = g->document.lines[0].article > 0 || g->document.lines[1].article > 0;
        // The document goes before the marks: if WDOC throws, no production has its X yet and a
        // later run finds them again.
        const auto pass = [&] {
            if (books) WDOC(archive, g->document);
            for (long p : g->productions)
                change_field(archive, Produ_slot, p, "prod_registered",
                             [](std::string_view) { return std::string("X"); });
        };
        if (whole) whole(pass);
        else pass();
        // Counted after the writes, so a pass that throws is in neither figure; books adds 1 or 0.
        result.documents += books;
        result.productions += static_cast<int>(g->productions.size());
    }
}

}  // namespace qira::makedesk
