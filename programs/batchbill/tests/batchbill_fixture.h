// A working folder of two customers and five delivery notes of March 2024
// (and one of April), with invoice counter 10 and ten documents stored.
#pragma once

#include <string>

#include "archives/counters.h"
#include "archives/document_lines.h"
#include "archives/layouts.h"
#include "archives/numtext.h"
#include "testsupport/records.h"

namespace qira::batchbill {

struct NoteLine {
    float qty;
    const char* article;
    float price;
    const char* vat;
    const char* lot;
    const char* packages;
};

class BillFolder : public testsupport::RecordFolder {
public:
    static constexpr long kDocuments = 10;

    explicit BillFolder(const std::string& name) : RecordFolder(name, "24") {
        terminal().work_date("310324", "2024.01a");
        archives::Dikta c;
        c.company_name = "Frantoio Rossi";
        put(archives::Dikta_slot, 1, c, archives::W_60);
        archives::Param p;
        p.par_deferred_invoice_mode = "C";
        put(archives::Param_slot, 1, p, archives::W_7);
        for (long k : {1L, 2L}) {
            archives::Party p;
            p.party_name = k == 1 ? "Bianchi Srl" : "Verdi Sas";
            p.party_town = "Noto";
            p.party_turnover1 = archives::number_field_double(k == 1 ? 100 : 0);
            party(1, k, p);
        }
        archives::Indfat f;
        f.doc_count = std::to_string(kDocuments);
        f.last_invoice_no = "10";
        f.invoice_suffix = "A";
        put(archives::Indfat_slot, 1, f, archives::W_11);
        // Customer 1: notes 1, 2, 4 (the same oil at one price twice) and 6
        // of April; customer 2: notes 3 and 5; 7 to 10 are invoices.
        note(1, 1, "050324", {{10, "12", 5, "22", "L1", "2"}, {0, "", 0, "", "", ""}});
        note(2, 1, "120324", {{5, "12", 5, "22", "L1", "1"}, {3, "15", 2.5F, "10", "", "1"}});
        note(3, 2, "150324", {{4, "12", 5, "22", "L1", "1"}});
        note(4, 1, "310324", {{1, "12", 6, "22", "L1", "1"}});
        note(5, 2, "010324", {{2, "15", 2.5F, "10", "", "1"}});
        note(6, 1, "020424", {{1, "12", 5, "22", "L1", "1"}});
        for (long n = 7; n <= kDocuments; ++n) typed(n, "FT", 1, "010324");
    }

    void note(long n, long customer, const char* date, std::initializer_list<NoteLine> lines) {
        typed(n, "DD", customer, date);
        int k = 0;
        for (const NoteLine& l : lines) {
            ++k;
            archives::Fattur f;
            f.line_qty = archives::number_field(l.qty);
            f.line_article = l.article;
            f.line_description = l.qty == 0 ? "Consegna al magazzino" : "Olio extravergine";
            f.line_price = archives::number_field(l.price);
            f.line_vat_code = l.vat;
            archives::Fatdor g;
            g.line_lot = l.lot;
            g.line_packages = l.packages;
            put(archives::Fattur_slot, archives::document_line_record(n, k), f, archives::W_18);
            put(archives::Fatdor_slot, archives::document_line_record(n, k), g, archives::W_19);
        }
    }

    void typed(long n, const char* type, long customer, const char* date) {
        archives::Intfat i;
        i.doc_party = std::to_string(customer);
        i.doc_number = std::to_string(n + 40);
        i.doc_date = date;
        put(archives::Intfat_slot, n, i, archives::W_12);
        archives::Tipfat t;
        t.doc_type = type;
        put(archives::Tipfat_slot, n, t, archives::W_9);
        archives::Datfat d;
        put(archives::Datfat_slot, n, d, archives::W_14);
    }

};

}  // namespace qira::batchbill
