// A working folder of two customers and five delivery notes of March 2024
// (and one of April), with invoice counter 10 and ten documents stored; and
// the company the invoices may be copied into.
#pragma once

#include <string>

#include "archives/counters.h"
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
        archives::Dikta c;
        c.company_name = "Frantoio Rossi";
        archives::Param p;
        p.par_deferred_invoice_mode = "C";
        terminal().work_date("310324", "2024.01a").company(c).settings(p);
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
        testsupport::DocumentRecord d = header(n, "DD", customer, date);
        for (const NoteLine& l : lines)
            d.lines.push_back({.qty = l.qty, .price = l.price, .vat = l.vat, .article = archives::whole(l.article),
                               .description = l.qty == 0 ? "Consegna al magazzino" : "Olio extravergine",
                               .lot = l.lot, .packages = l.packages});
        document(d, n);
    }

    void typed(long n, const char* type, long customer, const char* date) {
        document(header(n, type, customer, date), n);
    }

private:
    // Document n's header as the tests number it, 40 above its record.
    static testsupport::DocumentRecord header(long n, const char* type, long customer, const char* date) {
        return {.type = type, .number = n + 40, .date = date, .party = customer};
    }
};

// Company 005 of the year of `own`, which a company copies its invoices
// into: blank settings, customers 1 and 2 (2 at `commission` %, none for 0)
// and `invoices` invoices made, written into `five` and closed.
inline void write_shared_company(archives::Archive& five, const archives::Codes& own, long invoices,
                                 float commission) {
    five.codes() = own;
    five.codes().company = five.codes().archive = "005";
    five.set_party_type(1);
    testsupport::Company c(five);
    c.company(archives::Dikta{});
    for (long k : {1L, 2L}) {
        archives::Party p;
        p.party_name = "Negozio " + std::to_string(k);
        if (k == 2 && commission != 0) p.party_commission = archives::number_field(commission);
        c.party(1, k, p);
    }
    archives::Indfat f;
    f.doc_count = f.last_invoice_no = std::to_string(invoices);
    c.put(archives::Indfat_slot, 1, f, archives::W_11);
    five.close_all();
}

}  // namespace qira::batchbill
