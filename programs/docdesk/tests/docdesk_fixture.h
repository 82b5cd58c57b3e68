// A working folder for the document program made by the test: terminal
// configuration, work date, company, settings, counters, parties, payment
// terms and documents with their lines, written through the record layouts.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "archives/archive.h"
#include "archives/document_lines.h"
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
        put(60, 1, company, archives::W_60);
        archives::Qterm terminal;
        terminal.terminal_number = " 7";
        put(91, 1, terminal, archives::W_91);
        archives::Indit indit;
        indit.indit_payment_terms = num(4);
        put(8, 1, indit, archives::W_8);
        for (long k = 1; k <= 28; ++k) {
            archives::Pubbli note;
            note.note_line = "nota " + std::to_string(k);
            put(25, k, note, archives::W_25);
        }
    }

    void write_settings(archives::Param settings) { put(7, 1, settings, archives::W_7); }

    void write_counts(long customers, long suppliers, long agents, long articles, long tanks) {
        long counts[] = {customers, suppliers, agents};
        for (long k = 1; k <= 3; ++k) {
            archives::PartyCounters c;
            c.party_count = num(static_cast<float>(counts[k - 1]));
            put(1, k, c, archives::W_1);
        }
        archives::Indart a;
        a.article_count = num(static_cast<float>(articles));
        put(5, 1, a, archives::W_5);
        archives::Incist t;
        t.tank_count = num(static_cast<float>(tanks));
        put(81, 1, t, archives::W_81);
    }

    void write_counters(archives::Indfat counters) { put(11, 1, counters, archives::W_11); }

    // `kind`: the customer type (N, S, P, R) at byte 469.
    void write_party(int party_type, long code, const std::string& name, const std::string& alt_code = "",
                     const std::string& kind = "") {
        archive_.set_party_type(party_type);
        archive_.O(2);
        archives::Party p;
        p.party_name = name;
        p.party_alt_code = alt_code;
        p.party_type = kind;
        put(2, code, p, archives::W_2);
        archive_.close(2);
    }

    // Article `code`: list price 1, VAT rate, pack size and stock.
    struct FixtureArticle {
        std::string description;
        float price = 0;
        float vat = 22;
        float pack = 0;
        float initial = 0;
        float unloaded = 0;
        std::string alt_code = "";
        std::string has_sizes = "";  // "S": kept by sizes
    };
    void write_article(long code, const FixtureArticle& a) {
        archives::Artico art;
        art.art_description = a.description;
        art.art_alt_code = a.alt_code;
        art.art_unit = "PZ";
        art.art_price1_5[0] = archives::number_field_double(a.price);
        art.art_vat_rate = num(a.vat);
        art.art_vat_decimals = num(0);
        art.art_pack_size = num(a.pack);
        art.art_stock_initial = num(a.initial);
        art.art_stock_unloaded = num(a.unloaded);
        art.art_has_sizes = a.has_sizes;
        put(6, code, art, archives::W_6);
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

    void write_document(long n, const std::string& type, long number, const std::string& date, long party,
                        const std::vector<FixtureLine>& lines, float rounding = 0, long payment = 0) {
        archives::Tipfat t;
        t.doc_type = type;
        t.doc_payment_code = payment ? std::to_string(payment) : "";
        put(9, n, t, archives::W_9);
        archives::Intfat i;
        i.doc_party = std::to_string(party);
        i.doc_number = std::to_string(number);
        i.doc_date = date;
        i.vat_chargeability.assign(1, 'I');
        put(12, n, i, archives::W_12);
        archives::Datfat d;
        d.doc_rounding = num(rounding);
        put(14, n, d, archives::W_14);
        for (size_t k = 0; k < lines.size(); ++k) {
            const FixtureLine& l = lines[k];
            archives::Fattur f;
            f.line_qty = num(l.qty);
            f.line_price = num(l.price);
            f.line_vat_code = l.vat;
            f.line_discount1 = num(l.discount1);
            f.line_discount2 = num(l.discount2);
            f.line_article = l.article;
            f.line_description = l.description.empty() ? "riga " + std::to_string(k + 1) : l.description;
            long record = archives::document_line_record(n, static_cast<int>(k + 1));
            put(18, record, f, archives::W_18);
            archives::Fatdor d2;
            put(19, record, d2, archives::W_19);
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

// Record k of a slot as its reader converts it (the slot opened when it is not).
template <typename Fields>
Fields read(DocdeskFolder& folder, int slot, long k, void (*reader)(const archives::Record&, Fields&,
                                                                    const archives::LayoutContext&)) {
    archives::Archive& a = folder.archive();
    if (!a.is_open(slot)) a.O(slot);
    a.get(slot, k);
    Fields f;
    reader(a.buffer(slot), f, {});
    return f;
}

}  // namespace qira::documents::desk_testing
