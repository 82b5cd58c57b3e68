// A working folder for the document program made by the test: terminal
// configuration, work date, company, settings, counters, parties, payment
// terms and documents with their lines, written through the record layouts.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "archives/archive.h"
#include "archives/layouts.h"
#include "archives/numtext.h"
#include "testsupport/records.h"
#include "testsupport/work_folder.h"

namespace qira::documents::desk_testing {

namespace fs = std::filesystem;

inline archives::Num num(float v) { return archives::number_field(v); }

struct FixtureLine {
    float qty;
    float price;
    std::string vat;  // whole rate or a nature
    float discount1 = 0;
    float discount2 = 0;
    std::string description = "";
    std::string article = "";  // record number in ARTICO, blank for none
};

class DocdeskFolder : public testsupport::RecordFolder {
public:
    // A fresh folder under the system's temporary folder; the process works
    // in it (and QIRA_ROOT points into it) until the object goes.
    explicit DocdeskFolder(const std::string& name) : RecordFolder(name, "25") {}

    // Terminal "001", work date, company, terminal number and note lines.
    void write_company(const std::string& work_date = "150325", const std::string& release = "3.14") {
        terminal().work_date(work_date, release);
        archives::Dikta company;
        company.company_name = "Oleificio Demo";
        this->company(company).terminal_number(" 7");
        archives::Indit indit;
        indit.indit_payment_terms = num(4);
        put(8, 1, indit, archives::W_8);
        for (long k = 1; k <= 28; ++k) {
            archives::Pubbli note;
            note.note_line = "nota " + std::to_string(k);
            put(25, k, note, archives::W_25);
        }
    }

    void write_settings(archives::Param settings) { this->settings(settings); }

    void write_counts(long customers, long suppliers, long agents, long articles, long tanks) {
        party_count(1, customers).party_count(2, suppliers).party_count(3, agents);
        article_count(articles).tank_count(tanks);
    }

    void write_counters(archives::Indfat counters) { put(11, 1, counters, archives::W_11); }

    // `kind`: the customer type (N, S, P, R) at byte 469.
    void write_party(int party_type, long code, const std::string& name, const std::string& alt_code = "",
                     const std::string& kind = "") {
        party(party_type, code, {.name = name, .alt_code = alt_code, .kind = kind});
    }

    // Article `code` in pieces: list price 1, VAT rate, pack size and stock.
    using FixtureArticle = testsupport::ArticleRecord;
    void write_article(long code, FixtureArticle a) {
        a.unit = "PZ";
        article(code, a);
    }

    // The sizes of article `code` (TAGLIE): names and stocks in order.
    void write_sizes(long code, const std::vector<std::pair<std::string, float>>& sizes) {
        archives::Taglie t;
        for (size_t i = 0; i < sizes.size(); ++i) {
            t.size_name[i] = sizes[i].first;
            t.size_qty[i] = num(sizes[i].second);
        }
        put(archives::Taglie_slot, code, t, archives::W_29);
    }

    void write_payment(long code, const std::string& description) {
        archives::Pagame p;
        p.pay_description = description;
        put(13, code, p, archives::W_13);
    }

    // Term `code`: a transfer in three instalments at 30, 60 and 90 days.
    void write_three_instalments(long code) {
        archives::Pagame three;
        three.pay_description = "Bonifico 30/60/90";
        three.pay_basis = "F";
        three.pay_instalments = num(3);
        for (size_t i = 0; i < 3; ++i) three.pay_days[i] = num(static_cast<float>(30 * (i + 1)));
        put(13, code, three, archives::W_13);
    }

    void write_document(long n, const std::string& type, long number, const std::string& date, long party,
                        const std::vector<FixtureLine>& lines, float rounding = 0, long payment = 0) {
        std::vector<testsupport::LineRecord> records;
        for (const FixtureLine& l : lines)
            records.push_back({.qty = l.qty, .price = l.price, .vat = l.vat,
                               .article = l.article.empty() ? 0 : std::stol(l.article), .description = l.description,
                               .discount1 = l.discount1, .discount2 = l.discount2});
        document({.type = type, .number = number, .date = date, .party = party, .lines = records, .payment = payment,
                  .rounding = rounding},
                 n);
        if (number == 0) {  // a document kept without its number
            archives::Intfat header;
            read(archives::Intfat_slot, n, header, archives::L_12);
            header.doc_number = "0";
            put(archives::Intfat_slot, n, header, archives::W_12);
        }
    }

    void close() { archive_.close_all(); }
};

// Settings as an older program may have left them.
inline archives::Param raw_settings() {
    archives::Param p;
    p.par_unload_zero_stock = "X";   // as "S"
    p.par_unload_components = " ";   // as "N"
    p.par_4 = "0";                   // as 1
    p.par_auto_doc_type = "  ";      // as "FT"
    p.par_laser_port = "0";  // the print file; a test of the port sets its own
    p.par_credit_limit = "1500";
    return p;
}

inline archives::Indfat counters(long doc_count) {
    archives::Indfat c;
    c.doc_count = std::to_string(doc_count);
    c.last_invoice_no = "41";
    c.last_ddt_no = "17";
    c.schedule_count = "9";
    c.last_receipt_no = "3";
    c.indfat_text = "12.5";
    c.last_au_of_no = "6";
    c.last_credit_no = "2";
    c.last_passport_no = "8";
    c.last_order_no = num(70);
    c.last_voucher_no = num(5);
    return c;
}

// The lines of the hand-computed table: 22 % and 10 % with a discount.
//  line  qty   price  disc    rate  amount   VAT
//  1     3     10.00  10+10   22     24.30   5.346
//  2     2     50.00          22    100.00  22.000
//  3     1.5   33.33          10     50.00   5.000
//  4     1     10.00           7     10.00   0.700
// taxable 184.30, VAT 33.046, rounding 0.05, to pay 217.296 -> 217.30
inline std::vector<FixtureLine> mixed_lines() {
    return {{3, 10, "22", 10, 10}, {2, 50, "22"}, {1.5f, 33.33f, "10"}, {1, 10, "7"}};
}

// A company "001" with 12 customers, 5 suppliers, 2 agents, 40 articles,
// 3 tanks, one payment term and `documents` invoices of the mixed lines.
inline void company_with_documents(DocdeskFolder& folder, long documents) {
    folder.write_company();
    folder.write_settings(raw_settings());
    folder.write_counts(12, 5, 2, 40, 3);
    folder.write_counters(counters(documents));
    folder.write_party(1, 1, "Rossi Mario", "ROSSI");
    folder.write_party(2, 1, "Frantoio Fornitore", "FORN1");
    folder.write_payment(1, "Rimessa diretta");
    for (long n = 1; n <= documents; ++n)
        folder.write_document(n, "FT", 100 + n, "150325", 1, mixed_lines(), 0.05f, 1);
    folder.close();
}

// The company of one invoice with the oil of article 12, the olives of
// article 13 and the three-instalment term 2: what the saves are tried on.
inline void company_for_saves(DocdeskFolder& folder) {
    company_with_documents(folder, 1);
    folder.write_article(12, {"Olio extravergine 1 l", 10, 22, 6, 100});
    folder.write_article(13, {"Olive verdi", 4, 10, 0, 100});
    folder.write_three_instalments(2);
    folder.close();
}

// Fields of customer 1's record set to the texts given, the rest as stored.
inline void write_customer_fields(DocdeskFolder& folder,
                                  std::initializer_list<std::pair<std::string_view, std::string>> texts) {
    folder.close();
    folder.archive().set_party_type(1);
    folder.fields(archives::Party_slot, 1, texts);
    folder.close();
}

// Three lines with discounts in cascade: 12 x 13.47 less 10 and 5, 7 x 9.99
// less 3, 2.5 x 41.20 less 15 and 2 at 10 %.
inline std::vector<FixtureLine> discounted_lines() {
    return {{12, 13.47f, "22", 10, 5, "", "12"}, {7, 9.99f, "22", 3, 0, "", "12"}, {2.5f, 41.2f, "10", 15, 2, "", "13"}};
}

// The company of a day's work: five documents, the oil of article 12 and
// the olives of article 13, the three-instalment term 2, invoice 2 of the
// discounted lines on that term, and customer 1's debit as an older
// program left it (binary noise in the fourth decimal).
inline void company_for_a_day(DocdeskFolder& folder) {
    company_with_documents(folder, 5);
    folder.write_article(12, {"Olio extravergine 1 l", 10, 22, 6, 500, 40});
    folder.write_article(13, {"Olive verdi", 4, 10, 0, 100, 2.5f});
    folder.write_three_instalments(2);
    folder.write_document(2, "FT", 102, "150325", 1, discounted_lines(), 0, 2);
    write_customer_fields(folder, {{"party_turnover1", " 3037.0195"}});
}

// Record k of a slot as its reader converts it (the slot opened when it is not).
template <typename Fields>
Fields read(DocdeskFolder& folder, int slot, long k, void (*reader)(const archives::Record&, Fields&,
                                                                    const archives::LayoutContext&)) {
    Fields f;
    folder.read(slot, k, f, reader);
    return f;
}

}  // namespace qira::documents::desk_testing
