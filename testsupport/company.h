// A company written by a test in a few lines, through the record layouts:
// the terminal, the firm and its work date, settings, VAT codes, payment
// terms, parties, articles, documents with their lines, tanks, lots and
// register movements. The counts the programs read (parties, articles,
// documents, tanks, lots) follow what was written.
//
// A record the test gives no date is dated at the next month's end of the
// company's year (31/01, 28/02 or 29/02, 31/03, ... 31/12, then again), so
// that a check which holds in one month only fails a test of any program.
//
// A document is settled as the document program's save settles it, by the
// same routines: its total to pay posted to its party's running totals and,
// under a payment term with instalments, its schedule written and linked.
// Write the parties and payment terms before their documents.
//
//   testsupport::RecordFolder c("qira-demo", "25");
//   c.terminal().firm().customer(1, {.name = "ROSSI SRL"}).customer(2, {.name = "BIANCHI SNC"});
//   c.article(1, {.description = "OLIO EVO 1 L", .price = 8.5, .vat = 4});
//   c.document({.type = "FT", .number = 1, .date = "311225", .party = 1, .lines = {{.qty = 3, .article = 1}}});
#pragma once

#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "archives/archive.h"
#include "archives/counters.h"
#include "archives/datafile.h"
#include "archives/document_lines.h"
#include "archives/layouts.h"
#include "archives/numtext.h"
#include "archives/record.h"
#include "documents/document_headers.h"
#include "documents/document_types.h"
#include "documents/party_posting.h"
#include "documents/payment_schedule.h"
#include "documents/record_fields.h"

namespace qira::testsupport {

// The last day of every month of the two-digit year `yy`, as DDMMYY.
inline std::vector<std::string> month_ends(const std::string& yy) {
    const int year = 2000 + std::stoi(yy);
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    const int days[] = {31, leap ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    std::vector<std::string> dates;
    for (int m = 0; m < 12; ++m) {
        char text[8];
        std::snprintf(text, sizeof text, "%02d%02d%s", days[m], m + 1, yy.c_str());
        dates.emplace_back(text);
    }
    return dates;
}

struct Firm {
    std::string name = "OLEIFICIO DEMO SRL";
    std::string address = "VIA ROMA 1";
    std::string city = "95100 CATANIA";
    std::string vat_number = "01234567890";
    std::string fiscal_code = "01234567890";
    std::string phone = "095 123456";
    std::string email = "";
};

// The company record of a firm, with its address and tax numbers.
inline archives::Dikta firm_record(const Firm& f) {
    archives::Dikta d;
    d.company_name = f.name;
    d.company_address = f.address;
    d.company_city = f.city;
    d.company_vat_number = f.vat_number;
    d.company_fiscal_code = f.fiscal_code;
    d.company_phone = f.phone;
    d.company_email = f.email;
    return d;
}

// A party's main fields; those the test leaves out stay blank.
struct PartyRecord {
    std::string name;
    std::string alt_code = "";
    std::string address = "";
    std::string cap = "";
    std::string town = "";
    std::string province = "";
    std::string vat_number = "";
    std::string fiscal_code = "";
    std::string zone = "";
    std::string kind = "";  // the customer type (N, S, P, R)
};

struct ArticleRecord {
    std::string description;
    double price = 0;  // list price 1
    double vat = 22;
    double pack = 0;
    double initial = 0;
    double unloaded = 0;
    std::string alt_code = "";
    std::string has_sizes = "";  // "S": kept by sizes
    std::string unit = "";
    double loaded = 0;
    double last_cost = 0;
    double category = 0;  // record in CATEG, 0 for none
};

struct LineRecord {
    double qty = 1;
    double price = 0;
    std::string vat = "22";  // a whole rate or a nature
    long article = 0;        // record in ARTICO, 0 for none
    std::string description = "";
    double discount1 = 0;
    double discount2 = 0;
    std::string unit = "";
    std::string lot = "";
    long tank = 0;
    std::string oil_kind = "";
    std::string packages = "";
};

struct DocumentRecord {
    std::string type = "FT";
    long number = 0;        // 0: the document's record number
    std::string date = "";  // blank: the next month's end
    long party = 1;
    std::vector<LineRecord> lines = {};
    long payment = 0;
    double rounding = 0;
    std::string suffix = "";
    std::string reason = "";
    bool settle = true;  // false: the records only, no posting or schedule
    std::string invoiced = "";  // "X": a delivery note already invoiced
    std::string paid = "";      // the "Pagato" mark
    long agent = 0;             // first and second agent
    long agent2 = 0;
};

// A town of the town table (COM_INPS.TXT); the fields left out stay blank.
struct TownRecord {
    std::string name;
    std::string province = "";
    std::string post_code = "";
    std::string istat_code = "";
    std::string region = "";
    std::string cadastral_code = "";
    std::string extra = "";
    std::string zone = "";
};

// The town's record as the table stores it.
inline archives::Record town_record(const TownRecord& t) {
    archives::ComInps c;
    c.town_post_code = t.post_code;
    c.town_province = t.province;
    c.town_istat_code = t.istat_code;
    c.town_region = t.region;
    c.town_cadastral_code = t.cadastral_code;
    c.town_name = t.name;
    c.town_extra = t.extra;
    c.town_zone = t.zone;
    archives::Record r(std::string(archives::ComInps_length, ' '));
    archives::W_52(c, r);
    return r;
}

// The town table at `file` (the working folder's COM_INPS.TXT, which the
// programs read before the suite's own), one record a town.
inline void write_town_table(const std::filesystem::path& file, const std::vector<TownRecord>& towns) {
    archives::DataFile table(file, archives::ComInps_length);
    for (size_t k = 0; k < towns.size(); ++k) table.put(static_cast<long>(k + 1), town_record(towns[k]));
}

struct TankRecord {
    std::string description;
    double capacity = 10000;
    double opening_kg = 0;
    double load_kg = 0;
    double unload_kg = 0;
    int category = 1;
    std::string code = "";
};

struct LotRecord {
    std::string number;
    long article = 0;
    std::string date = "";  // blank: the next month's end
    double produced = 0;
    double unloaded = 0;
};

// Writes a company into an archive, record by record, through the layouts.
class Company {
public:
    explicit Company(archives::Archive& archive) : into_(archive) {}

    // The next month's end of the company's year.
    std::string next_date() { return month_ends(into_.codes().year)[next_date_++ % 12]; }

    // TTY.DAT of a colour terminal of `company` (positions 10 to 12, 001
    // unless given) with the folder prefix at positions 15 to 34.
    Company& terminal(std::string_view company = "001", std::string_view prefix = "") {
        for (long k = 1; k <= 37; ++k) {
            archives::Tty c;
            c.tty_char.assign(1, k == 1 ? 'C' : ' ');
            if (k >= 10 && k <= 12 && static_cast<size_t>(k - 10) < company.size()) c.tty_char[0] = company[k - 10];
            if (k >= 15 && k <= 34 && static_cast<size_t>(k - 15) < prefix.size()) c.tty_char[0] = prefix[k - 15];
            put(archives::Tty_slot, k, c, archives::W_10);
        }
        return *this;
    }

    // The terminal's position 9 "P": the main menu takes the company from
    // positions 10 to 12.
    Company& company_from_terminal() {
        archives::Tty c;
        c.tty_char = "P";
        return put(archives::Tty_slot, 9, c, archives::W_10);
    }

    // The terminal's number in QTERM.
    Company& terminal_number(std::string number) {
        archives::Qterm q;
        q.terminal_number = std::move(number);
        return put(archives::Qterm_slot, 1, q, archives::W_91);
    }

    // The work date (blank: 31/12 of the company's year) and the release.
    Company& work_date(std::string date = "", std::string release = "1.0") {
        archives::Data data;
        data.work_date = date.empty() ? month_ends(into_.codes().year).back() : std::move(date);
        data.release_text = std::move(release);
        return put(archives::Data_slot, 1, data, archives::W_61);
    }

    // The company record as the test gives it.
    Company& company(const archives::Dikta& d) { return put(archives::Dikta_slot, 1, d, archives::W_60); }

    // A firm's company record, with its address and tax numbers.
    Company& firm(const Firm& f = {}) { return company(firm_record(f)); }

    Company& settings(const archives::Param& p = {}) {
        put(archives::Param_slot, 1, p, archives::W_7);
        return *this;
    }

    // VAT code `code` of TABIVA: its rate and note.
    Company& vat_code(long code, double rate, std::string note = "") {
        archives::Tabiva v;
        v.vat_code = std::to_string(code);
        v.vat_rate = archives::number_field(static_cast<float>(rate));
        v.vat_note = std::move(note);
        put(archives::Tabiva_slot, code, v, archives::W_17);
        return *this;
    }

    // Payment term `code`: due dates `days` after the document date ("F")
    // or the month end ("M"); no days for cash on delivery.
    Company& payment(long code, std::string description, std::vector<int> days = {}, std::string basis = "F") {
        archives::Pagame p;
        p.pay_description = std::move(description);
        p.pay_basis = days.empty() ? "" : std::move(basis);
        p.pay_instalments = archives::number_field(static_cast<float>(days.size()));
        for (size_t k = 0; k < days.size() && k < p.pay_days.size(); ++k)
            p.pay_days[k] = archives::number_field(static_cast<float>(days[k]));
        put(archives::Pagame_slot, code, p, archives::W_13);
        archives::Indit counts;
        read(archives::Indit_slot, 1, counts, archives::L_8);
        if (archives::whole(counts.indit_payment_terms.text) < code) {
            counts.indit_payment_terms = archives::number_field(static_cast<float>(code));
            put(archives::Indit_slot, 1, counts, archives::W_8);
        }
        return *this;
    }

    // Party `code` of type 1 (customers), 2 (suppliers) or 3 (agents).
    Company& party(int type, long code, const PartyRecord& r) {
        archives::Party p;
        p.party_name = r.name;
        p.party_alt_code = r.alt_code;
        p.party_address = r.address;
        p.party_cap = r.cap;
        p.party_town = r.town;
        p.party_province = r.province;
        p.party_vat_no = r.vat_number;
        p.party_tax_code = r.fiscal_code;
        p.party_zone = r.zone;
        p.party_type = r.kind;
        return party(type, code, p);
    }
    // A party record as the test gives it; the type's count follows.
    Company& party(int type, long code, const archives::Party& p) {
        into_.set_party_type(type);
        put(archives::Party_slot, code, p, archives::W_2);
        into_.close(archives::Party_slot);
        into_.set_party_type(1);
        raise_count(archives::PartyCounters_slot, type, code, &archives::PartyCounters::party_count,
                    archives::L_1, archives::W_1);
        return *this;
    }
    Company& customer(long code, const PartyRecord& r) { return party(1, code, r); }
    Company& supplier(long code, const PartyRecord& r) { return party(2, code, r); }

    Company& article(long code, const ArticleRecord& a) {
        archives::Artico art;
        art.art_description = a.description;
        art.art_alt_code = a.alt_code;
        art.art_unit = a.unit;
        art.art_price1_5[0] = archives::number_field_double(a.price);
        art.art_vat_rate = archives::number_field(static_cast<float>(a.vat));
        art.art_vat_decimals = archives::number_field(0);
        art.art_pack_size = archives::number_field(static_cast<float>(a.pack));
        art.art_stock_initial = archives::number_field(static_cast<float>(a.initial));
        art.art_stock_unloaded = archives::number_field(static_cast<float>(a.unloaded));
        art.art_has_sizes = a.has_sizes;
        if (a.loaded != 0) art.art_stock_loaded = archives::number_field(static_cast<float>(a.loaded));
        if (a.last_cost != 0) art.art_last_cost = archives::number_field_double(a.last_cost);
        if (a.category > 0) art.art_category = archives::number_field(static_cast<float>(a.category));
        return article(code, art);
    }
    // An article record as the test gives it; the count follows.
    Company& article(long code, const archives::Artico& art) {
        put(archives::Artico_slot, code, art, archives::W_6);
        raise_count(archives::Indart_slot, 1, code, &archives::Indart::article_count, archives::L_5, archives::W_5);
        return *this;
    }

    // A document in the next record of the document files (or record `n`
    // when given), with its lines; the record number.
    long document(const DocumentRecord& d, long n = 0) {
        archives::Indfat counters;
        read(archives::Indfat_slot, 1, counters, archives::L_11);
        const long count = archives::whole(counters.doc_count);
        if (n == 0) n = count + 1;
        archives::Tipfat t;
        t.doc_type = d.type;
        t.number_suffix = d.suffix;
        t.doc_payment_code = d.payment ? std::to_string(d.payment) : "";
        t.invoiced_mark = d.invoiced;
        t.paid_status = d.paid;
        if (d.agent) t.agent1_code = archives::number_field(static_cast<float>(d.agent));
        put(archives::Tipfat_slot, n, t, archives::W_9);
        archives::Intfat h;
        h.doc_party = std::to_string(d.party);
        h.doc_number = std::to_string(d.number ? d.number : n);
        h.doc_date = d.date.empty() ? next_date() : d.date;
        h.vat_chargeability = "I";
        if (d.agent2) h.agent2_code = archives::number_field(static_cast<float>(d.agent2));
        put(archives::Intfat_slot, n, h, archives::W_12);
        archives::Datfat more;
        more.doc_reason = d.reason;
        more.doc_rounding = archives::number_field(static_cast<float>(d.rounding));
        put(archives::Datfat_slot, n, more, archives::W_14);
        for (size_t k = 0; k < d.lines.size(); ++k) {
            const LineRecord& l = d.lines[k];
            const long record = archives::document_line_record(n, static_cast<int>(k + 1));
            archives::Fattur f;
            f.line_qty = archives::number_field(static_cast<float>(l.qty));
            f.line_price = archives::number_field(static_cast<float>(l.price));
            f.line_vat_code = l.vat;
            f.line_discount1 = archives::number_field(static_cast<float>(l.discount1));
            f.line_discount2 = archives::number_field(static_cast<float>(l.discount2));
            f.line_article = l.article ? std::to_string(l.article) : "";
            f.line_description = l.description.empty() ? "riga " + std::to_string(k + 1) : l.description;
            f.line_unit = l.unit;
            put(archives::Fattur_slot, record, f, archives::W_18);
            archives::Fatdor e;
            e.line_lot = l.lot;
            e.line_tank = l.tank ? std::to_string(l.tank) : "";
            e.line_oil_kind = l.oil_kind;
            e.line_packages = l.packages;
            put(archives::Fatdor_slot, record, e, archives::W_19);
        }
        if (n > count) {
            read(archives::Indfat_slot, 1, counters, archives::L_11);
            counters.doc_count = std::to_string(n);
            put(archives::Indfat_slot, 1, counters, archives::W_11);
        }
        if (d.settle) settle(n);
        return n;
    }

    // Document n's total to pay, from its stored records as every report
    // computes it.
    double to_pay(long n) {
        archives::Intfat h;
        archives::Tipfat t;
        archives::Datfat more;
        headers(n, h, t, more);
        return documents::stored_to_pay(into_, n, h, t, more);
    }

    Company& tank(long code, const TankRecord& r) {
        archives::Cister t;
        t.tank_description = r.description;
        t.tank_capacity = archives::number_field(static_cast<float>(r.capacity));
        t.tank_opening_kg = archives::number_field(static_cast<float>(r.opening_kg));
        t.tank_load_kg = archives::number_field(static_cast<float>(r.load_kg));
        t.tank_unload_kg = archives::number_field(static_cast<float>(r.unload_kg));
        t.tank_category = archives::number_field(static_cast<float>(r.category));
        t.tank_code = r.code;
        return tank(code, t);
    }
    // A tank record as the test gives it; the count follows.
    Company& tank(long code, const archives::Cister& t) {
        put(archives::Cister_slot, code, t, archives::W_82);
        raise_count(archives::Incist_slot, 1, code, &archives::Incist::tank_count, archives::L_81, archives::W_81);
        return *this;
    }

    // Register movement n (MOREGO); the register's movement count follows.
    Company& register_move(long n, const archives::Morego& m) {
        put(archives::Morego_slot, n, m, archives::W_84);
        raise_count(archives::Indfat_slot, 1, n, &archives::Indfat::register_move_count, archives::L_11,
                    archives::W_11);
        return *this;
    }

    // A lot in record k + 1 of LOTTI (record 1 holds the count of the
    // records in use, itself included).
    Company& lot(long k, const LotRecord& r) {
        archives::Lotti l;
        l.lot_number = r.number;
        l.lot_article = archives::number_field(static_cast<float>(r.article));
        l.lot_date = r.date.empty() ? next_date() : r.date;
        l.lot_qty_produced = archives::number_field(static_cast<float>(r.produced));
        l.lot_qty_unloaded = archives::number_field(static_cast<float>(r.unloaded));
        put(archives::Lotti_slot, k + 1, l, archives::W_30);
        raise_count(archives::Lotti_slot, 1, k + 1, &archives::Lotti::lot_count, archives::L_30, archives::W_30);
        return *this;
    }

    // Counts set as the test gives them, for files it leaves partly written.
    Company& party_count(int type, long n) {
        archives::PartyCounters c;
        read(archives::PartyCounters_slot, type, c, archives::L_1);
        c.party_count = archives::number_field(static_cast<float>(n));
        return put(archives::PartyCounters_slot, type, c, archives::W_1);
    }
    Company& article_count(long n) {
        archives::Indart c;
        read(archives::Indart_slot, 1, c, archives::L_5);
        c.article_count = archives::number_field(static_cast<float>(n));
        return put(archives::Indart_slot, 1, c, archives::W_5);
    }
    Company& tank_count(long n) {
        archives::Incist c;
        read(archives::Incist_slot, 1, c, archives::L_81);
        c.tank_count = archives::number_field(static_cast<float>(n));
        return put(archives::Incist_slot, 1, c, archives::W_81);
    }

    // Any other record: record k of the slot read, packed with `fields` by
    // the layout's writer and written back.
    template <typename Fields>
    Company& put(int slot, long k, const Fields& fields, void (*writer)(const Fields&, archives::Record&)) {
        if (!into_.is_open(slot)) into_.O(slot);
        into_.get(slot, k);
        writer(fields, into_.buffer(slot));
        into_.put(slot, k);
        return *this;
    }

    // Record k of the slot with the named fields set to the texts given
    // (left-aligned, blank-padded), every other byte as stored; a record
    // not yet written starts blank.
    Company& fields(int slot, long k, std::initializer_list<std::pair<std::string_view, std::string>> texts) {
        if (!into_.is_open(slot)) into_.O(slot);
        into_.get(slot, k);
        archives::Record& r = into_.buffer(slot);
        if (r.bytes().find_first_not_of('\0') == std::string::npos)
            r = archives::Record(std::string(archives::record_layout(slot).length, ' '));
        for (const auto& [name, text] : texts) documents::set_field(r, slot, name, text);
        into_.put(slot, k);
        return *this;
    }

    // Record k of the slot as its reader converts it.
    template <typename Fields>
    void read(int slot, long k, Fields& fields,
              void (*reader)(const archives::Record&, Fields&, const archives::LayoutContext&)) {
        if (!into_.is_open(slot)) into_.O(slot);
        into_.get(slot, k);
        reader(into_.buffer(slot), fields, {});
    }

    // Field `name` of record k of the slot, as stored.
    std::string field(int slot, long k, const char* name) {
        if (!into_.is_open(slot)) into_.O(slot);
        into_.get(slot, k);
        const archives::FieldLayout& f = archives::field_layout(slot, name);
        return std::string(into_.buffer(slot).text(f.offset, f.width));
    }

    archives::Archive& archive() { return into_; }

private:
    void headers(long n, archives::Intfat& h, archives::Tipfat& t, archives::Datfat& more) {
        for (int slot : {archives::Intfat_slot, archives::Tipfat_slot, archives::Datfat_slot, archives::Fattur_slot,
                         archives::Fatdor_slot, archives::Pagame_slot})
            if (!into_.is_open(slot)) into_.O(slot);
        documents::read_headers(into_, n, h, t, more);
    }

    // What the save adds to a document's records: the posting of its total
    // to its party and the schedule of its payment term.
    void settle(long n) {
        archives::Intfat h;
        archives::Tipfat t;
        archives::Datfat more;
        headers(n, h, t, more);
        const double total = documents::stored_to_pay(into_, n, h, t, more);
        const long party = archives::whole(h.doc_party);
        const long payment = archives::whole(t.doc_payment_code);
        if (party > 0) {
            into_.set_party_type(static_cast<int>(documents::party_archive_of(t.doc_type)));
            into_.O(archives::Party_slot);
            documents::post_to_party(into_, party, documents::party_posting(into_, t.doc_type, payment, total), +1);
            into_.close(archives::Party_slot);
            into_.set_party_type(1);
        }
        if (payment <= 0) return;
        archives::Pagame record;
        read(archives::Pagame_slot, payment, record, archives::L_13);
        const documents::PaymentTerm term = documents::LESCA(record);
        const std::vector<documents::Instalment> instalments =
            documents::schedule_instalments(term, h.doc_date, total);
        if (instalments.empty()) return;
        const documents::ScheduleDocument doc{t.doc_type, archives::trim(h.doc_number), h.doc_date, party};
        documents::link_instalments(more, documents::r58000(into_, doc, term, instalments));
        put(archives::Datfat_slot, n, more, archives::W_14);
    }

    // Raises the count field of record k of a count file to at least `to`.
    template <typename Fields>
    void raise_count(int slot, long k, long to, archives::Num Fields::*count,
                     void (*reader)(const archives::Record&, Fields&, const archives::LayoutContext&),
                     void (*writer)(const Fields&, archives::Record&)) {
        Fields f;
        read(slot, k, f, reader);
        if (archives::whole((f.*count).text) >= to) return;
        f.*count = archives::number_field(static_cast<float>(to));
        put(slot, k, f, writer);
    }

    archives::Archive& into_;
    size_t next_date_ = 0;
};

// The company record of company `code` (DIKTA.<code>) in the working
// folder, on an archive of that code: the firms of a test of several
// companies.
inline void write_firm(const std::string& code, const Firm& f) {
    archives::Archive archive;
    archive.codes().company = code;
    Company(archive).firm(f);
}

}  // namespace qira::testsupport
