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
#include "archives/document_lines.h"
#include "archives/layouts.h"
#include "archives/numtext.h"
#include "testsupport/records.h"

namespace qira::docreport::testing {

struct Line {
    float qty;
    const char* article;
    float price;
    const char* vat;
    const char* description = "Olio extravergine";
};

class ReportFolder : public testsupport::RecordFolder {
public:
    explicit ReportFolder(const std::string& name) : RecordFolder(name, "24") {
        terminal().company_from_terminal().work_date("310324", "2024.01a");
        archives::Dikta c;
        c.company_name = "Frantoio Rossi";
        c.company_address = "Via Etnea 1";
        c.company_city = "95100 Catania";
        c.company_phone = "095 123456";
        c.chain_supplier_code = "FORN123";
        c.chain_customer_code = "  CLI9";
        put(archives::Dikta_slot, 1, c, archives::W_60);
        archives::Param p;
        put(archives::Param_slot, 1, p, archives::W_7);
        archives::Pagame term;
        term.pay_description = "Rimessa diretta";
        put(archives::Pagame_slot, 1, term, archives::W_13);
        parties(1, {{"Bianchi Srl", "B01", "Noto", "SR1"}, {"ROSSI, BIANCHI SNC", "A01", "Avola", "SR2"}});
        parties(2, {{"Olearia Verdi", "V01", "Modica", ""}});
        documents(6);
        document(1, "FT", "121", "A", "050324", 1, {{2, "12", 25, "22"}, {1, "15", 20, "4"}});
        document(2, "NC", "3", "", "100324", 1, {{1, "12", 10, "22"}});
        document(3, "DD", "56", "", "070324", 1, {{2.5F, "12", 1.234F, "22"}, {0, "", 0, "", "Consegna"}});
        document(4, "CA", "7", "", "080324", 1, {{1, "20", 100, "10"}});
        document(5, "FT", "122", "", "200324", 2, {{1, "12", 200, "22"}, {1, "16", 50, "5"}});
        document(6, "FT", "123", "", "050424", 1, {{1, "12", 10, "22"}});
    }

    struct PartyRow {
        const char *name, *alt, *town, *zone;
    };
    void parties(int type, std::vector<PartyRow> rows) {
        for (size_t k = 0; k < rows.size(); ++k)
            party(type, static_cast<long>(k + 1),
                  testsupport::PartyRecord{.name = rows[k].name, .alt_code = rows[k].alt, .address = "Via Roma, 3",
                                           .cap = "96017", .town = rows[k].town, .vat_number = "01234567890",
                                           .zone = rows[k].zone});
    }

    void documents(long count) {
        archives::Indfat f;
        f.doc_count = std::to_string(count);
        put(archives::Indfat_slot, 1, f, archives::W_11);
    }

    void document(long n, const char* type, const char* number, const char* suffix, const char* date, long party,
                  std::initializer_list<Line> lines) {
        archives::Intfat i;
        i.doc_party = std::to_string(party);
        i.doc_number = number;
        i.doc_date = date;
        i.paid_note = "30/04/24";
        put(archives::Intfat_slot, n, i, archives::W_12);
        archives::Tipfat t;
        t.doc_type = type;
        t.number_suffix = suffix;
        t.doc_payment_code = "1";
        put(archives::Tipfat_slot, n, t, archives::W_9);
        archives::Datfat d;
        d.doc_reason = "A12";
        put(archives::Datfat_slot, n, d, archives::W_14);
        int k = 0;
        for (const Line& l : lines) {
            ++k;
            archives::Fattur line;
            line.line_qty = archives::number_field(l.qty);
            line.line_article = l.article;
            line.line_description = l.description;
            line.line_price = archives::number_field(l.price);
            line.line_vat_code = l.vat;
            line.line_unit = "KG";
            put(archives::Fattur_slot, archives::document_line_record(n, k), line, archives::W_18);
            archives::Fatdor more;
            more.line_oil_kind = "C1";
            put(archives::Fatdor_slot, archives::document_line_record(n, k), more, archives::W_19);
        }
    }

};

}  // namespace qira::docreport::testing
