// A working folder of March 2024: two customers (the second with a comma in
// its name), one supplier and documents of every kind the reports tell
// apart, with the company's chain identifiers.
//
//   1 FT 121/A 05/03/24 customer 1: 2 x 25.00 at 22 %, 1 x 20.00 at 4 %  (81.80)
//   2 NC 3     10/03/24 customer 1: 1 x 10.00 at 22 %                    (12.20)
//   3 DD 56    07/03/24 customer 1: 2.5 x 1.234 at 22 %, a text line
//   4 CA 7     08/03/24 supplier 1: 1 x 100.00 at 10 %                   (110.00)
//   5 FT 122   20/03/24 customer 2: 1 x 200.00 at 22 %, 1 x 50 at 5 %   (296.50)
//   6 FT 123   05/04/24 customer 1: 1 x 10.00 at 22 %                    (April)
#pragma once

#include <string>
#include <vector>

#include "archives/counters.h"
#include "archives/layouts.h"
#include "archives/numtext.h"
#include "testsupport/records.h"

namespace qira::docreport::testing {

// Article and VAT code are text, as the tests write them. An empty article makes a text line, like
// the second line of document 3.
struct Line {
    float qty;
    const char* article;
    float price;
    const char* vat;
    const char* description = "Olio extravergine";
};

// The constructor writes the whole standard set, so a test starts with six documents and then adds
// or overwrites records of its own.
class ReportFolder : public testsupport::RecordFolder {
public:
    explicit ReportFolder(const std::string& name) : RecordFolder(name, "24") {
        archives::Dikta c = testsupport::firm_record({.name = "Frantoio Rossi", .address = "Via Etnea 1",
                                                      .city = "95100 Catania", .vat_number = "", .fiscal_code = "",
                                                      .phone = "095 123456"});
        c.chain_supplier_code = "FORN123";
        // The leading blanks matter: the exchange test passes the same text and expects "CLI9"
        // right-justified without them.
        c.chain_customer_code = "  CLI9";
        terminal().company_from_terminal().work_date("310324", "2024.01a").company(c).settings();
        // Term 1 is the one that document() gives to its documents, so it has to exist.
        archives::Pagame term;
        term.pay_description = "Rimessa diretta";
        put(archives::Pagame_slot, 1, term, archives::W_13);
        // Type 1 holds the customers and type 2 the suppliers. Customer 2 has the lower
        // alternative code, so sorting by code gives another order than sorting by number.
        parties(1, {{"Bianchi Srl", "B01", "Noto", "SR1"}, {"ROSSI, BIANCHI SNC", "A01", "Avola", "SR2"}});
        parties(2, {{"Olearia Verdi", "V01", "Modica", ""}});
        documents(6);
        document(1, "FT", "121", "A", "050324", 1, {{2, "12", 25, "22"}, {1, "15", 20, "4"}});
        document(2, "NC", "3", "", "100324", 1, {{1, "12", 10, "22"}});
        // 2.5 x 1.234 is 3.085, a case for rounding: the summary counts 3.09 plus 0.68 VAT, 3.77
        // in all, while the exchange line keeps 3.085.
        document(3, "DD", "56", "", "070324", 1, {{2.5F, "12", 1.234F, "22"}, {0, "", 0, "", "Consegna"}});
        document(4, "CA", "7", "", "080324", 1, {{1, "20", 100, "10"}});
        document(5, "FT", "122", "", "200324", 2, {{1, "12", 200, "22"}, {1, "16", 50, "5"}});
        document(6, "FT", "123", "", "050424", 1, {{1, "12", 10, "22"}});
    }

    struct PartyRow {
        const char *name, *alt, *town, *zone;
    };
    // Codes follow the position in the list, starting at 1. The fixed address has a comma, which
    // the comma-separated document list must drop.
    void parties(int type, std::vector<PartyRow> rows) {
        for (size_t k = 0; k < rows.size(); ++k)
            party(type, static_cast<long>(k + 1),
                  testsupport::PartyRecord{.name = rows[k].name, .alt_code = rows[k].alt, .address = "Via Roma, 3",
                                           .cap = "96017", .town = rows[k].town, .vat_number = "01234567890",
                                           .zone = rows[k].zone});
    }

    // Writes the count alone, not the documents. A test that adds documents calls it again with
    // the new last number.
    void documents(long count) {
        archives::Indfat f;
        f.doc_count = std::to_string(count);
        put(archives::Indfat_slot, 1, f, archives::W_11);
    }

    // Writes document `n` with payment term 1 and reason "A12". Its lines, text lines included,
    // get oil kind "C1", and the clean-up test relies on that: the code on document 3's text line
    // is one it expects to be cleared.
    void document(long n, const char* type, const char* number, const char* suffix, const char* date, long party,
                  std::initializer_list<Line> lines) {
        testsupport::DocumentRecord d{
            .type = type, .number = archives::whole(number), .date = date, .party = party, .payment = 1, .suffix = suffix,
            .reason = "A12"};
        for (const Line& l : lines)
            d.lines.push_back({.qty = l.qty, .price = l.price, .vat = l.vat, .article = archives::whole(l.article),
                               .description = l.description, .unit = "KG", .oil_kind = "C1"});
        // The qualified name is needed because this class's own document() hides the inherited
        // one.
        Company::document(d, n);
        // Comes after the document is written, since it sets one more field on that same record.
        // The document list shows this note in its rows.
        fields(archives::Intfat_slot, n, {{"paid_note", "30/04/24"}});
    }
};

}  // namespace qira::docreport::testing
