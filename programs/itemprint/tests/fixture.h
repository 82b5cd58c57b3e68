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
        work_date("150325", "3.14");
        Dikta company;
        company.company_name = "OLEIFICIO PROVA";
        this->company(company);

        article(1, {.description = "OLIO EXTRA VERGINE 1L", .price = 10.125, .vat = 4, .initial = 10, .unloaded = 20,
                    .unit = "PZ", .loaded = 5, .last_cost = 6.5, .category = 1});
        article(2, {.description = "ARANCE CASSETTA", .price = 10, .initial = 100, .unloaded = 30, .unit = "PZ",
                    .last_cost = 1.5, .category = 2});
        article(3, {.description = "CONFEZIONE REGALO", .price = 20, .unit = "PZ", .last_cost = 8});
        article(4, {.description = "BOTTIGLIA VUOTA", .price = 1, .unit = "PZ", .last_cost = 0.5});
        Compo c;
        c.comp_article = Num{"4", 4};
        c.comp_qty = Num{"1", 1};
        put(Compo_slot, 31, c, W_3);  // article 3, first component row
        Compo stale;
        stale.comp_text = "RIGA VECCHIA";
        put(Compo_slot, 2, stale, W_3);  // article 1, a row without a component

        customer(1, {.name = "ROSSI MARIO", .zone = "NORD"});
        supplier(1, {.name = "BIANCHI FORNITURE"});

        sale(1, "FT", "", "100325", 1, 2, 10, 2.5, 10);
        sale(2, "NC", "", "120325", 2, 2, 2, 2.5, 0);
        sale(3, "DD", "X", "110325", 1, 2, 4, 2.5, 0);
        sale(4, "FT", "X", "130325", 2, 2, 4, 2.5, 0);
        sale(5, "OC", "", "130325", 1, 2, 3, 2.5, 0);
        sale(6, "CA", "", "010325", 1, 1, 10, 2, 0);
        sale(7, "CA", "", "050325", 2, 1, 30, 3, 0);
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

    // Document n of `type` for party 1: one line of `qty` of `article` at
    // `price` less `discount` percent.
    void sale(long n, const std::string& type, const std::string& mark, const std::string& date, long number,
              long article, double qty, double price, double discount) {
        document({.type = type,
                  .number = number,
                  .date = date,
                  .lines = {{.qty = qty, .price = price, .article = article, .description = "RIGA", .discount1 = discount,
                             .unit = "PZ"}},
                  .invoiced = mark},
                 n);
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
