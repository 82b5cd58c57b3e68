// A small company for the article reports: four articles (one with
// negative stock, one kit with a component of zero stock), a customer and
// a supplier, and documents that show the sale rule: an invoice line with
// a discount, a credit note, a delivery note and its invoice marked "X",
// a customer order and two goods-received notes.
#pragma once

#include <string>

#include <fstream>
#include <iterator>
#include <vector>

#include "archives/layouts.h"
#include "archives/numtext.h"
#include "framework/print_job.h"
#include "programs/itemprint/books.h"
#include "testsupport/records.h"

namespace qira::itemprint::testing {

using namespace archives;

class Shop : public testsupport::RecordFolder {
public:
    explicit Shop(const std::string& name) : RecordFolder(name, "25") {
        // A terminal without a configuration works on the company "DAT".
        archive().codes().company = archive().codes().archive = "DAT";
        Data d;
        d.work_date = "150325";
        d.release_text = "3.14";
        put(Data_slot, 1, d, W_61);
        Dikta company;
        company.company_name = "OLEIFICIO PROVA";
        put(Dikta_slot, 1, company, W_60);

        article(1, "OLIO EXTRA VERGINE 1L", "4", "10", "5", "20", "10.125", "6.5", "1");
        article(2, "ARANCE CASSETTA", "22", "100", "", "30", "10", "1.5", "2");
        article(3, "CONFEZIONE REGALO", "22", "", "", "", "20", "8", "");
        article(4, "BOTTIGLIA VUOTA", "22", "", "", "", "1", "0.5", "");
        Indart count;
        count.article_count = Num{"4", 4};
        put(Indart_slot, 1, count, W_5);
        Compo c;
        c.comp_article = Num{"4", 4};
        c.comp_qty = Num{"1", 1};
        put(Compo_slot, 31, c, W_3);  // article 3, first component row
        Compo stale;
        stale.comp_text = "RIGA VECCHIA";
        put(Compo_slot, 2, stale, W_3);  // article 1, a row without a component

        PartyCounters customers, suppliers;
        customers.party_count = Num{"1", 1};
        suppliers.party_count = Num{"1", 1};
        put(PartyCounters_slot, 1, customers, W_1);
        put(PartyCounters_slot, 2, suppliers, W_1);
        archive().set_party_type(1);
        archives::Party rossi;
        rossi.party_name = "ROSSI MARIO";
        rossi.party_zone = "NORD";
        put(Party_slot, 1, rossi, W_2);
        archive().close(Party_slot);
        archive().set_party_type(2);
        archives::Party bianchi;
        bianchi.party_name = "BIANCHI FORNITURE";
        put(Party_slot, 1, bianchi, W_2);
        archive().close(Party_slot);

        document(1, "FT", "", "1", "100325", 1, "2", "10", "2.50", "10");
        document(2, "NC", "", "1", "120325", 2, "2", "2", "2.50", "");
        document(3, "DD", "X", "1", "110325", 1, "2", "4", "2.50", "");
        document(4, "FT", "X", "1", "130325", 2, "2", "4", "2.50", "");
        document(5, "OC", "", "1", "130325", 1, "2", "3", "2.50", "");
        document(6, "CA", "", "1", "010325", 1, "1", "10", "2.00", "");
        document(7, "CA", "", "1", "050325", 2, "1", "30", "3.00", "");
        Indfat counters;
        counters.doc_count = "7";
        put(Indfat_slot, 1, counters, W_11);
        archive().close_all();
    }

    // The counts the program reads at its start.
    void fill(Books& books) {
        books.company_name = "OLEIFICIO PROVA";
        books.work_date = "150325";
        books.articles = 4;
        books.customers = 1;
        books.suppliers = 1;
        books.documents = 7;
        for (int slot : {Compo_slot, Artico_slot, Taglie_slot, Categ_slot, Movban_slot, Intfat_slot, Tipfat_slot,
                         Fattur_slot, Fatdor_slot, Lotti_slot})
            if (!archive().is_open(slot)) archive().O(slot);
    }

    void article(long r, const std::string& description, const std::string& vat, const std::string& initial,
                 const std::string& loaded, const std::string& unloaded, const std::string& price1,
                 const std::string& last_cost, const std::string& category) {
        Artico a;
        a.art_description = description;
        a.art_unit = "PZ";
        a.art_vat_rate = Num{vat, read_single(vat)};
        a.art_stock_initial = Num{initial, read_single(initial)};
        a.art_stock_loaded = Num{loaded, read_single(loaded)};
        a.art_stock_unloaded = Num{unloaded, read_single(unloaded)};
        a.art_price1_5[0] = NumD{price1, read_number(price1)};
        a.art_last_cost = NumD{last_cost, read_number(last_cost)};
        a.art_category = Num{category, read_single(category)};
        put(Artico_slot, r, a, W_6);
    }

    void document(long n, const std::string& type, const std::string& mark, const std::string& party,
                  const std::string& date, long number, const std::string& article, const std::string& qty,
                  const std::string& price, const std::string& discount) {
        Intfat h;
        h.doc_party = party;
        h.doc_number = std::to_string(number);
        h.doc_date = date;
        put(Intfat_slot, n, h, W_12);
        Tipfat t;
        t.doc_type = type;
        t.invoiced_mark = mark;
        put(Tipfat_slot, n, t, W_9);
        Fattur line;
        line.line_qty = Num{qty, read_single(qty)};
        line.line_article = article;
        line.line_description = "RIGA";
        line.line_price = Num{price, read_single(price)};
        line.line_unit = "PZ";
        line.line_vat_code = "22";
        line.line_discount1 = Num{discount, read_single(discount)};
        put(Fattur_slot, (n - 1) * 100 + 1, line, W_18);
        Fatdor extra;
        put(Fatdor_slot, (n - 1) * 100 + 1, extra, W_19);
    }
};

// The lines a report writes into a laser print job of `lines_per_page`
// (its print file in the working folder), the line ends taken off.
inline std::vector<std::string> printed(const Report& report, int lines_per_page = 66) {
    framework::PrintJob job;
    job.printer_options[0] = "1";
    job.lines_per_page = lines_per_page;
    job.open_output("REPORT.PRN");
    report.write(job);
    job.out.close();
    std::ifstream in("REPORT.PRN", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    std::vector<std::string> lines;
    size_t from = 0;
    while (from < text.size()) {
        size_t end = text.find("\r\n", from);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(from, end - from));
        from = end + 2;
    }
    return lines;
}

}  // namespace qira::itemprint::testing
