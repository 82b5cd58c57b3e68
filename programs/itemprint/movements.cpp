// Items 13, 14, 15 and 16: one article's movements through the documents,
// the lot list for listpress, a supplier's consignment movements and the
// moving average cost of an article's purchases.
#include <algorithm>
#include <map>

#include "archives/counters.h"
#include "archives/numtext.h"
#include "documents/document_types.h"
#include "documents/searches.h"
#include "framework/dates.h"
#include "framework/numbers.h"
#include "framework/report_pages.h"
#include "programs/itemprint/reports.h"
#include "stock/lot_movements.h"

namespace qira::itemprint {

using archives::trim;

namespace {

// Ten places, the width of the quantity and value columns in the article movements; the totals
// line counts on that width too.
const std::string kMove = "###,###.##";

// Both ends belong to the range: with day numbers 100 to 200, a document of 100 or 200 passes and
// one of 201 does not. A date that yields zero or less passes as well, so a document without a
// usable date is listed whatever the range.
bool in_range(const std::string& date, float from, float to) {
    const float d = framework::DATNUM(date);
    return d <= 0 || (d >= from && d <= to);
}

// Zero becomes as many blanks as the mask has places, so the columns after it do not shift:
// "#####" gives five blanks.
std::string number_or_blank(const std::string& text, const std::string& mask) {
    const double n = archives::read_number(text);
    return n == 0 ? std::string(mask.size(), ' ') : framework::format_mask(mask, n);
}

// The rate is kept in two parts, the whole percentage as text in the code and the hundredths as a
// number: code 5 with decimals 50 gives 5.5.
float line_rate(const StoredLine& line) {
    return archives::read_single(line.fattur.line_vat_code) + line.fattur.line_vat_decimals.value / 100.0f;
}

}  // namespace

// Walks the documents in record order and prints a row for each line of the asked article,
// carrying one balance from row to row. The article and both party lists are read once, when the
// report is written. ask is copied into the lambda, while books is held by reference and must
// outlive the report.
Report article_movements(Books& books, const MovementAsk& ask) {
    Report report;
    report.pitch = "15";
    report.write = [&books, ask](framework::PrintJob& job) {
        const float from = framework::DATNUM(ask.from), to = framework::DATNUM(ask.to);
        const Article a = read_article(books.archive, ask.article);
        const std::vector<PartyRow> customers = read_parties(books.archive, 1, books.customers);
        const std::vector<PartyRow> suppliers = read_parties(books.archive, 2, books.suppliers);
        const std::string rule =
            "+-----+----+--------------------+----------++----------+----------+----------++----------+---+----------+----------+";
        // The balance starts from the same inventory figure that the first page shows as "GIACENZA
        // INIZIALE", so the rows below can be checked against it by hand.
        float balance = a.inventory;
        float loaded = 0, unloaded = 0, amount = 0, vat = 0, total = 0;
        framework::ReportPages pages(job, job.lines_per_page, [&](int page) {
            framework::ReportPages::Lines h{
                "Movimenti Articolo: " + pic("#####", static_cast<double>(ask.article)) + " " + cut(a.description(), 55) +
                    "              Zona: " + ask.zone + " - dalla Data: " + date_text(ask.from) +
                    "  alla Data: " + date_text(ask.to) + (page > 1 ? "  Pag. " + std::to_string(page) : std::string()),
                "+------------------------------------------++--------------------------------++------------------------------------+",
                "|             D O C U M E N T O            ||            QUANTITA'           ||               VALORE               |",
                "|N.   |Tipo|Cliente/Fornitore   |   Data   ||Carico    |Scarico   |Giacenza  ||Importo   |Al%|IVA       |Totale    |",
                rule};
            // Only the first page carries the opening balance; repeated on later pages it would
            // read as a new start in the middle of the running balance.
            if (page == 1) {
                h.push_back("|     |    |GIACENZA INIZIALE   |          ||          |          |" +
                            framework::format_mask(kMove, a.inventory) + "||          |   |          |          |");
                h.push_back(rule);
            }
            return h;
        });
        pages.foot = [&] { return framework::ReportPages::Lines{rule}; };
        bool any = false;
        for (long n = 1; n <= books.documents; ++n) {
            const StoredDocument d = read_document(books.archive, n);
            if (!in_range(d.header.doc_date, from, to)) continue;
            const documents::DocumentType* type = documents::find_document_type(d.doc_type());
            // Only what moves stock: orders, quotes and the deferred invoices
            // move none, and an invoice marked "X" moved its goods with its notes.
            if (!type || type->stock == documents::StockMove::none) continue;
            // Such an invoice is dropped here because its goods are already counted through the
            // delivery notes; keeping both would move the same stock twice.
            if (d.doc_type() == "FT" && trim(d.type.invoiced_mark) == "X") continue;
            const std::vector<PartyRow>& parties = type->suppliers() ? suppliers : customers;
            const long p = d.party();
            const PartyRow none;
            // The party number is used directly as the index, so 0 and numbers beyond the list
            // must not reach it. They get the empty row instead, whose name and zone are blank.
            const PartyRow& party = p >= 1 && p < static_cast<long>(parties.size()) ? parties[static_cast<size_t>(p)] : none;
            // An empty zone in the question lets every party through. With a zone given, a
            // document whose party was not found has a blank zone and is left out.
            if (!trim(ask.zone).empty() && trim(party.zone) != trim(ask.zone)) continue;
            for (const StoredLine& line :
                 read_lines(books.archive, n, true, [&](long art) { return art == ask.article; })) {
                const float q = line.fattur.line_qty.value;
                const float m = line_amount(line, d.doc_type());
                // VAT is worked out and rounded line by line, so the VAT total is the sum of the
                // printed figures: an amount of 50 at 22 gives 11.00, and the row closes at 61.00.
                const float v = framework::ROUND(line_rate(line) * m / 100, 2);
                float l = 0, u = 0;
                // Types that move no stock were dropped above, so whatever is not an unload counts
                // as a load. One of the two quantities stays zero: from a balance of 100, an
                // unload of 30 leaves 70.
                if (type->stock == documents::StockMove::unload) u = q;
                else l = q;
                balance += l - u;
                loaded += l, unloaded += u, amount += m, vat += v, total += m + v;
                pages.line("|" + number_or_blank(d.header.doc_number, "#####") + "| " + d.doc_type() + " |" +
                           (p == 0 ? std::string(20, ' ') : cut(party.name, 20)) + "| " + date_text(d.header.doc_date) +
                           " ||" + pic(kMove, l, true) + "|" + pic(kMove, u, true) + "|" +
                           framework::format_mask(kMove, balance) + "||" + framework::format_mask(kMove, m) + "|" +
                           cut(line.fattur.line_vat_code, 3) + "|" + framework::format_mask(kMove, v) + "|" +
                           framework::format_mask(kMove, m + v) + "|");
                any = true;
            }
        }
        // The blanks follow the columns of the rule. 45 characters stand before "Carico", 13 cover
        // the balance column with its bars, and 5 cover the rate column with its bars. A change to
        // the rule must be carried over here.
        const std::string totals = std::string(45, ' ') + framework::format_mask(kMove, loaded) + " " +
                                   framework::format_mask(kMove, unloaded) + std::string(13, ' ') +
                                   framework::format_mask(kMove, amount) + std::string(5, ' ') +
                                   framework::format_mask(kMove, vat) + " " + framework::format_mask(kMove, total);
        // Nothing moved: the closing rule and the zero totals only.
        if (!any) {
            job.line(rule);
            job.line(totals);
            // This branch returns before pages.finish, so the page is ended by hand.
            job.write("\f");
            return;
        }
        pages.finish({rule, totals});
    };
    return report;
}

namespace {

// The two-digit year codes from the year of `from` to the year of `to`.
std::vector<std::string> year_codes(const std::string& from, const std::string& to) {
    // The year is the last two characters of a six-character date. Fitting the text to six first
    // keeps substr from starting past the end of a short or empty date.
    const int first = framework::full_year(archives::fit(from, 6).substr(4, 2));
    const int last = framework::full_year(archives::fit(to, 6).substr(4, 2));
    std::vector<std::string> codes;
    // Counting runs on full years, so a range across the century stays in order: 1999 to 2001
    // gives 99, 00, 01. When the last year comes before the first, the list is empty and no year
    // is visited.
    for (int y = first; y <= last; ++y) codes.push_back(framework::DUECIF(static_cast<std::uint8_t>(y % 100)));
    return codes;
}

// Runs `visit` on the document files of each year code, each year's files
// with that year's document count; the current year's files again after.
template <typename Visit>
void over_years(Books& books, const std::vector<std::string>& years, Visit visit) {
    archives::Archive& archive = books.archive;
    // This has to be a copy, since reopen overwrites the archive's own year code and the work year
    // is needed again at the end.
    const std::string current = archive.codes().year;
    const int slots[] = {archives::Intfat_slot, archives::Tipfat_slot, archives::Fattur_slot, archives::Fatdor_slot};
    // The year code is set before the slots are opened, because it decides which year's files O
    // opens. Only the four document files change; the other slots stay as they were.
    auto reopen = [&](const std::string& year) {
        archive.codes().year = year;
        for (int slot : slots) archive.O(slot);
    };
    for (const std::string& year : years) {
        long count = books.documents;
        // books.documents counts the current year only. For another year the count comes from
        // record 1 of that year's Indfat, which is opened after the year code has changed and
        // closed as soon as the figure is read.
        if (year != current) {
            reopen(year);
            archive.O(archives::Indfat_slot);
            archive.get(archives::Indfat_slot, 1);
            archives::Indfat counters;
            archives::L_11(archive.buffer(archives::Indfat_slot), counters);
            archive.close(archives::Indfat_slot);
            count = archives::whole(counters.doc_count);
        } else if (archive.codes().year != current) {
            // Needed when the work year follows another one in the list. With years 23 and 24 and
            // work year 24, the first turn leaves the files of 23 open, and this puts 24 back
            // before its documents are read.
            reopen(current);
        }
        // The files of this year are in place only during the call, so visit must read all it
        // needs before it returns.
        visit(count);
    }
    // A range that ends on another year would otherwise leave that year's files open for whatever
    // reads the archive next.
    if (archive.codes().year != current) reopen(current);
}

}  // namespace

// Goes through the document files of each year in the range with over_years, while one set of
// pages and one pair of totals run across all of them. The totals therefore belong to the whole
// range and not to a single year.
Report consignment_movements(Books& books, const ConsignmentAsk& ask) {
    Report report;
    report.write = [&books, ask](framework::PrintJob& job) {
        const float from = framework::DATNUM(ask.from), to = framework::DATNUM(ask.to);
        const std::string rule = "+--------------------------------------+----+----------+----------+----------+";
        float total_cd = 0, total_rd = 0;
        framework::ReportPages pages(job, job.lines_per_page, [&](int page) {
            return framework::ReportPages::Lines{
                " Movimenti C/Deposito Fornitore: [ " + std::to_string(ask.supplier) + " " +
                    archives::upper_case(trim(ask.supplier_name)) + " ]" +
                    (page > 1 ? "  Pag. " + std::to_string(page) : std::string()),
                " Dalla data: " + date_text(ask.from) + " --- Alla data: " + date_text(ask.to), rule,
                "| Articolo                             | TD |   Data   |Kg.    CAR|Kg.    SCA|", rule};
        });
        pages.foot = [&] { return framework::ReportPages::Lines{rule}; };
        over_years(books, year_codes(ask.from, ask.to), [&](long count) {
            for (long n = 1; n <= count; ++n) {
                const StoredDocument d = read_document(books.archive, n);
                const std::string t = d.doc_type();
                // Only two document types count, CD as load and RD as unload, and only those of
                // the asked supplier within the dates.
                if (d.party() != ask.supplier || (t != "CD" && t != "RD") || !in_range(d.header.doc_date, from, to))
                    continue;
                for (const StoredLine& line : read_lines(books.archive, n, true)) {
                    // The first character of the oil kind decides; an empty field gives an empty
                    // substring and the line is passed over. The test comes before read_article,
                    // so no article is read for a line that is not printed.
                    if (line.fatdor.line_oil_kind.substr(0, 1) != "S") continue;
                    const Article a = read_article(books.archive, line.article);
                    const float q = line.fattur.line_qty.value;
                    const float c = t == "CD" ? q : 0, r = t == "RD" ? q : 0;
                    total_cd += c, total_rd += r;
                    pages.line("|" + pic("####", static_cast<double>(line.article)) + " " + cut(a.description(), 33) +
                               "| " + t + " | " + date_text(d.header.doc_date) + " |" + pic("#######.##", c, true) + "|" +
                               pic("#######.##", r, true) + "|");
                }
            }
        });
        // The 56 blanks bring the totals under the "CAR" and "SCA" columns. The last figure is
        // loads less unloads: 500 in and 120 out leave 380.
        pages.finish({rule,
                      std::string(56, ' ') + framework::format_mask("#######.##", total_cd) + " " +
                          framework::format_mask("#######.##", total_rd),
                      "                                                        ----------",
                      "                                          Giacenza Kg:  " +
                          framework::format_mask("#######.##", total_cd - total_rd),
                      "                                                        ----------"});
    };
    return report;
}

// Moving average over the CA documents in the range, taken in record order. Both the quantity and
// the average start from nothing, so purchases before the first date carry no weight and the
// result depends on the range asked.
Report average_cost(Books& books, long article, const std::string& from_date, const std::string& to_date) {
    Report report;
    report.options = "11.11.";
    report.write = [&books, article, from_date, to_date](framework::PrintJob& job) {
        const float from = framework::DATNUM(from_date), to = framework::DATNUM(to_date);
        const Article a = read_article(books.archive, article);
        const std::vector<PartyRow> suppliers = read_parties(books.archive, 2, books.suppliers);
        const std::string rule = "+-----+--------------------+----------+----------+----------+------------+";
        double cumulative = 0, average = 0;
        framework::ReportPages pages(job, job.lines_per_page, [&](int page) {
            return framework::ReportPages::Lines{
                "Costo Medio Articolo: " + std::to_string(article) + " " + cut(a.description(), 55) +
                    (page > 1 ? "  Pag. " + std::to_string(page) : std::string()),
                rule, "|N.Doc|Fornitore           |   Data   |Quantita' |Prezzo Un.|Costo  Medio|", rule};
        });
        pages.foot = [&] { return framework::ReportPages::Lines{rule}; };
        bool any = false;
        for (long n = 1; n <= books.documents; ++n) {
            const StoredDocument d = read_document(books.archive, n);
            if (d.doc_type() != "CA" || !in_range(d.header.doc_date, from, to)) continue;
            const long p = d.party();
            // An unknown supplier number gives twenty blanks, which keeps the row aligned with the
            // rule.
            const std::string name = p >= 1 && p < static_cast<long>(suppliers.size())
                                         ? cut(suppliers[static_cast<size_t>(p)].name, 20)
                                         : std::string(20, ' ');
            for (const StoredLine& line : read_lines(books.archive, n, false, [&](long art) { return art == article; })) {
                const double q = line.fattur.line_qty.value, price = line.fattur.line_price.value;
                // With no quantity held, the line's own price becomes the average. This covers the
                // first purchase and also a restart after returns have brought the quantity back
                // to zero.
                if (cumulative == 0) average = price;
                // A return that brings the purchases back to nothing keeps the average.
                else if (q + cumulative != 0)
                    average = framework::ROUND_DOUBLE((price * q + average * cumulative) / (q + cumulative), 4);
                // Added after the average, which has to weigh the old quantity against the new
                // line: 100 at 4.00 and then 50 at 5.50 give (275 + 400) / 150 = 4.50. The average
                // is carried on rounded to four decimals, so each printed figure is the one the
                // next builds on.
                cumulative += q;
                pages.line("|" + number_or_blank(d.header.doc_number, "#####") + "|" + name + "| " +
                           date_text(d.header.doc_date) + " |" + pic("##,###,###", q, true) + "|" +
                           pic("###,###.##", price, true) + "|" + pic("###,###.####", average, true) + "|");
                any = true;
            }
        }
        // No purchase: an empty print job.
        if (any) pages.finish({rule});
    };
    return report;
}

// Builds the list in two passes that share one balance: first the opening quantities and
// productions of the work year, then the documents year by year. The order matters, since each row
// shows the balance reached so far.
std::vector<std::string> lot_list(Books& books, const LotAsk& ask) {
    std::vector<std::string> lines = {
        "V!7!",
        "Movimenti Lotto: " + ask.lot + "    -Articolo: " + archives::number_text_blank(static_cast<float>(ask.article)) +
            "    -Dalla data: " + date_text(ask.from) + "    -Alla data: " + date_text(ask.to),
        "Articolo,Lotto,Data Documento,Tipo,Numero,Kg   ,Litri,Carico,Scarico,Giacenza",
        "7!      ,2!   ,1.5!|         ,.7!|,1.2!> ,1.3!>,1.3!>,1.5!> ,1.5!>  ,1.5!>   "};
    const float from = framework::DATNUM(ask.from), to = framework::DATNUM(ask.to);
    archives::Archive& archive = books.archive;
    stock::StockContext context(archive);
    // An invoice marked "X" moved its goods with its delivery notes.
    const stock::LotEffectOf effect = [](long, const archives::Tipfat& type) {
        if (type.doc_type.substr(0, 2) == "FT" && trim(type.invoiced_mark) == "X") return stock::LotEffect::none;
        return stock::lot_effect_of(type.doc_type.substr(0, 2));
    };
    // Keeps each article after its first reading, as many movements may name the same one. Adding
    // to a std::map leaves references to its other entries valid, so the reference handed out
    // holds until the map is cleared.
    std::map<long, Article> articles;
    auto article = [&](long n) -> const Article& {
        auto found = articles.find(n);
        if (found == articles.end()) found = articles.emplace(n, read_article(archive, n)).first;
        return found->second;
    };
    // The opening balance is what the lot records hold; the productions
    // and document lines follow it, as the stock module counts a lot.
    double balance = 0;
    auto row = [&](const stock::LotMovement& m, const std::string& type, const std::string& number) {
        const Article& a = article(m.article);
        // The sum of loaded and unloaded serves as the quantity moved, whichever side it stands
        // on. Kilograms are then taken from the litres: 12 pieces with a coefficient of 0.5 are 6
        // litres, or 5.496 kg before the mask.
        const double litres = a.coefficient * (m.loaded + m.unloaded);
        // Changed before the row is put together, so the last column already includes this
        // movement.
        balance += m.loaded - m.unloaded;
        lines.push_back(framework::format_mask("####", static_cast<double>(m.article)) + " " +
                        documents::list_text(a.description(), true) + "," + documents::list_text(m.lot, true) + "," +
                        date_text(m.date) + "," + type + "," + number + "," +
                        framework::format_mask("#####.##", litres * 0.916) + "," +
                        framework::format_mask("#####.##", litres) + "," + framework::format_mask("#####", m.loaded) +
                        ", " + framework::format_mask("#####", m.unloaded) + "," + framework::format_mask("#####", balance));
    };
    // An empty lot asks for all of them. Only the movement's side is trimmed and put in upper case
    // here, so ask.lot must arrive in that form or nothing will match.
    auto wanted = [&](const stock::LotMovement& m) {
        return ask.lot.empty() || archives::upper_case(trim(m.lot)) == ask.lot;
    };
    // The two passes use this test in opposite senses, so a movement belongs to one of them and
    // never to both.
    const auto from_documents = [](const stock::LotMovement& m) {
        return m.kind != stock::LotMovementKind::initial && m.kind != stock::LotMovementKind::production;
    };
    // The lot records and the productions of the work year.
    stock::visit_lot_movements(
        context, ask.article,
        [&](const stock::LotMovement& m) {
            if (from_documents(m) || !wanted(m)) return;
            // Opening quantities change the balance without a row of their own. Productions get a
            // row of type "PR", numbered by their source and not tested against the dates.
            if (m.kind == stock::LotMovementKind::initial) balance += m.loaded - m.unloaded;
            else row(m, "PR", framework::format_mask("####", static_cast<double>(m.source)));
        },
        effect);
    // The documents of every year of the range, each year's from its own
    // files, so that no document is listed twice.
    const std::string work_year = archive.codes().year;
    for (const std::string& year : year_codes(ask.from, ask.to)) {
        archive.codes().year = year;
        // The articles kept so far were read under another year code, so they are dropped and read
        // again for this year.
        articles.clear();
        stock::visit_lot_movements(
            context, ask.article,
            [&](const stock::LotMovement& m) {
                if (!from_documents(m) || !wanted(m)) return;
                // For a document movement the source is the document's record number; its header
                // supplies the date to test and the type and number to print.
                const StoredDocument d = read_document(archive, m.source);
                if (!in_range(d.header.doc_date, from, to)) return;
                row(m, d.doc_type(), framework::format_mask("####", archives::read_number(d.header.doc_number)));
            },
            effect);
    }
    // If the last year visited was not the work year, the code is put back and the files are
    // opened again under it. Slots that are closed stay closed, so the set of open files does not
    // grow.
    if (archive.codes().year != work_year) {
        archive.codes().year = work_year;
        for (int slot : {archives::Artico_slot, archives::Compo_slot, archives::Intfat_slot, archives::Tipfat_slot,
                         archives::Fattur_slot, archives::Fatdor_slot, archives::Lotti_slot, archives::Produ_slot})
            if (archive.is_open(slot)) archive.O(slot);
    }
    return lines;
}

}  // namespace qira::itemprint
