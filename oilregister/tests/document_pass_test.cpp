// The document and pomace passes of the current edition's export: which
// lines of which documents become rows, with what code, quantity and
// harvest year, read back from the movement records they make.
#include <gtest/gtest.h>

#include "archives/counters.h"
#include "archives/document_lines.h"
#include "archives/layouts.h"
#include "archives/numtext.h"
#include "oilregister/document_pass.h"
#include "oilregister/pomace_pass.h"
#include "oilregister/upload_records.h"
#include "testsupport/work_folder.h"

namespace qira::oilregister {
namespace {

using namespace archives;

// Builds a small archive in a work folder, with bulk, bottled, PGI and kit articles and two
// customers, and runs the document and pomace passes on it. Each test stores its documents through
// document(), lets a pass add rows to a RowTable, and calls records() to turn the whole table into
// upload records whose fields are compared. All of it goes through one Archive with a single
// buffer per slot. The articles and parties come from the constructor, so the tests refer to them
// by record number.
class DocumentPassTest : public ::testing::Test {
protected:
    DocumentPassTest() {
        Codes& c = archive_.codes();
        // The codes go into the file names, so they are set before the first slot is opened.
        c.year = "24";
        c.company = "001";
        c.archive = "001";
        for (int slot : {Indfat_slot, Intfat_slot, Tipfat_slot, Datfat_slot, Fattur_slot, Fatdor_slot, Artico_slot,
                         Compo_slot, Produ_slot})
            archive_.O(slot);
        article(1, "OLIO EVO SFUSO", "SEE", 0);
        article(2, "OLIO EVO 0,75", "CEE", 0.75f);
        Artico pgi = make_article("OLIO IGP", "SEE", 0);
        // Flag and certificate belong together here: the document test expects CERT123 back in
        // field 48 of this article's row.
        pgi.art_flag_648 = "X";
        pgi.art_field_649 = "CERT123";
        pgi.art_field_664 = "010624";
        put(Artico_slot, 3, pgi, [](const Artico& a, Record& r) { W_6(a, r); });
        Artico kit = make_article("CONFEZIONE REGALO", "", 0);
        kit.art_has_components = "X";
        put(Artico_slot, 4, kit, [](const Artico& a, Record& r) { W_6(a, r); });
        article(5, "BOTTIGLIA VUOTA", "", 0);
        component(4, 1, 2, "2");  // two bottles of oil a kit
        component(4, 2, 5, "2");  // and two empty bottles
        archive_.set_party_type(1);
        archive_.O(Party_slot);
        // Customer 1 has a VAT number and customer 2 has none. The document test relies on this
        // difference to get S1 or S0 for bottled oil.
        Party with_vat;
        with_vat.party_vat_no = "01234567890";
        put(Party_slot, 1, with_vat, [](const Party& p, Record& r) { W_2(p, r); });
        put(Party_slot, 2, Party{}, [](const Party& p, Record& r) { W_2(p, r); });
    }
    static Artico make_article(const char* name, const char* code, float coefficient) {
        Artico a;
        a.art_description = name;
        a.art_register_code = code;
        // A Num carries its text and its value side by side, so test data has to fill both with
        // the same number.
        a.art_conversion = Num{number_text(coefficient), coefficient};
        return a;
    }
    void article(long k, const char* name, const char* code, float coefficient) {
        put(Artico_slot, k, make_article(name, code, coefficient), [](const Artico& a, Record& r) { W_6(a, r); });
    }
    void component(long kit, int c, long article, const char* qty) {
        Compo comp;
        comp.comp_article = Num{std::to_string(article), static_cast<float>(article)};
        comp.comp_qty = Num{qty, static_cast<float>(read_number(qty))};
        // Each kit owns 15 consecutive records and c counts from 1: components 1 and 2 of kit 4
        // are records 46 and 47.
        put(Compo_slot, (kit - 1) * 15 + c, comp, [](const Compo& f, Record& r) { W_3(f, r); });
    }
    template <typename F, typename W>
    void put(int slot, long k, const F& fields, W writer) {
        // The writer fills the slot's shared buffer, so reading, filling and storing stay
        // together: another get on the same slot in between would replace the contents.
        archive_.get(slot, k);
        writer(fields, archive_.buffer(slot));
        archive_.put(slot, k);
    }
    struct Line {
        long article;
        const char* qty;
        const char* flags;
    };
    // Document n is record n in three files (heading, type, date and reason), while its lines go
    // to two more files. A pass finds the parts by these matching numbers, so they must be written
    // under the same n.
    void document(long n, const char* type, long party, const char* date, const char* code, const char* vintage,
                  std::vector<Line> lines) {
        Intfat h;
        h.doc_party = std::to_string(party);
        h.doc_number = std::to_string(n);
        h.doc_date = date;
        put(Intfat_slot, n, h, [](const Intfat& f, Record& r) { W_12(f, r); });
        Tipfat t;
        t.doc_type = type;
        put(Tipfat_slot, n, t, [](const Tipfat& f, Record& r) { W_9(f, r); });
        Datfat d;
        d.doc_reason = code;
        d.doc_vintage = vintage;
        put(Datfat_slot, n, d, [](const Datfat& f, Record& r) { W_14(f, r); });
        for (size_t k = 0; k < lines.size(); ++k) {
            Fattur l;
            l.line_article = std::to_string(lines[k].article);
            l.line_qty = Num{lines[k].qty, static_cast<float>(read_number(lines[k].qty))};
            // document_line_record counts lines from 1, hence k + 1. The same number is used for
            // Fatdor below, which pairs each line with its oil kind and lot.
            put(Fattur_slot, document_line_record(n, static_cast<int>(k + 1)), l,
                [](const Fattur& f, Record& r) { W_18(f, r); });
            Fatdor m;
            m.line_oil_kind = lines[k].flags;
            m.line_lot = "LOTTO";
            put(Fatdor_slot, document_line_record(n, static_cast<int>(k + 1)), m,
                [](const Fatdor& f, Record& r) { W_19(f, r); });
        }
        // The count becomes n itself, not the highest n so far, so a test creates its documents in
        // rising order.
        set_counter(archive_, Indfat_slot, 1, "doc_count", n);
    }
    // The records of the rows, in order.
    std::vector<Record> records(RowTable& table) {
        archive_.O(Tele_slot);
        ErrorList errors("FILERR.TXT");
        // Writes every row the table holds, including those of an earlier pass on the same table,
        // and returns how many records to read back.
        const long n = table.write_records(archive_, {"01234567890", "1", 0}, {}, CodeRules::read(archive_), errors);
        errors.close();
        std::vector<Record> out;
        for (long k = 1; k <= n; ++k) {
            archive_.get(Tele_slot, k);
            out.push_back(archive_.buffer(Tele_slot));
        }
        return out;
    }
    // Declared before the archive, so the folder is set up before the archive and outlives it on
    // destruction.
    testsupport::WorkAndRoot folders_{"qira-document-pass"};
    Archive archive_;
};

TEST_F(DocumentPassTest, OilLinesOfTheTypesThatMoveOilEachWithItsOwnCode) {
    // An invoice without a code: a bulk line, then 12 bottles of 0.75 l to a
    // customer without VAT number (S0 for that line only).
    document(1, "FT", 2, "100624", "", "", {{1, "100", "SE "}, {2, "12", "CE "}, {5, "3", "   "}});
    document(2, "DD", 1, "100724", "", "", {{1, "50", "SE "}});  // outside the period
    document(3, "OC", 1, "110624", "", "", {{1, "50", "SE "}});  // an order moves nothing
    document(4, "FA", 1, "120624", "", "2019", {{3, "10", "SE "}});  // accompanying invoice, PGI
    document(5, "FT", 1, "130624", "", "", {{4, "1", "CE "}});  // a kit: only its oil component
    RowTable table;
    std::vector<std::pair<long, std::string>> warned;
    // Four rows: two from document 1, whose empty bottles give none, one from document 4 and one
    // from the kit in document 5.
    EXPECT_EQ(rows_from_documents(archive_, {}, {"010624", "300624"}, table,
                                  [&](long a, const std::string& n) { warned.emplace_back(a, n); }),
              4);
    // Neither the bulk articles nor the empty bottles have a coefficient, yet they cause no
    // warning.
    EXPECT_TRUE(warned.empty());
    const std::vector<Record> r = records(table);
    // Stops the test here on a wrong size, as the indexing below would read past the end.
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(trim(upload_field(r[0], 7)), "S1");
    // Quantities are 13 digits, the last three being thousandths: 100 becomes 0000000100000 and
    // 1.5 becomes 0000000001500.
    EXPECT_EQ(upload_field(r[0], 24), "0000000100000");
    EXPECT_EQ(trim(upload_field(r[1], 7)), "S0");
    EXPECT_EQ(upload_field(r[1], 26), "0000000009000");  // 12 x 0.75 l
    EXPECT_EQ(trim(upload_field(r[2], 7)), "S1");        // FA counts as an invoice
    EXPECT_EQ(trim(upload_field(r[2], 43)), "2019");     // the movement's harvest year
    EXPECT_EQ(trim(upload_field(r[2], 48)), "CERT123");
    EXPECT_EQ(trim(upload_field(r[3], 43)), "");
    // Bottled oil again, but for customer 1, who has a VAT number: S1 where r[1] has S0.
    EXPECT_EQ(trim(upload_field(r[3], 7)), "S1");
    EXPECT_EQ(upload_field(r[3], 26), "0000000001500");  // 2 bottles of the kit, 1.5 l
}

TEST_F(DocumentPassTest, ALineWithoutCoefficientIsToldAndThePomaceOfTheSeasonRead) {
    article(6, "SENZA COEFF", "CEE", 0);
    document(1, "CO", 1, "100624", "", "", {{6, "4", "CE "}});
    RowTable table;
    std::vector<long> warned;
    rows_from_documents(archive_, {}, {"010624", "300624"}, table,
                        [&](long a, const std::string&) { warned.push_back(a); });
    EXPECT_EQ(warned, std::vector<long>{6});

    // Season 2324 for a period in June 2024: one intake, one processing day.
    EXPECT_EQ(pomace_season("100624"), "2324");
    EXPECT_EQ(pomace_season("101024"), "2425");
    Archive& a = archive_;
    // The season is set only while the pomace files are created. They are then closed and the code
    // is blanked, so the pass has to work out 2324 from the period by itself, and must leave the
    // code blank again.
    a.codes().season = "2324";
    for (int slot : {Inms_slot, Movs_slot, Lavs_slot}) a.O(slot);
    Movs m;
    m.pom_entry_date = "050624";
    m.pom_ddt_number = "77";
    m.pom_gross_kg = Num{"1500", 1500};
    m.pom_tare_kg = Num{"500", 500};
    m.pom_supplier = Num{"3", 3};
    put(Movs_slot, 1, m, [](const Movs& f, Record& r) { W_71(f, r); });
    // A copy of movement 1 that differs only in its blank DDT number. The count of 2 below
    // includes it, so it is the missing number that keeps it out of the rows.
    Movs no_ddt = m;
    no_ddt.pom_ddt_number = "";
    put(Movs_slot, 2, no_ddt, [](const Movs& f, Record& r) { W_71(f, r); });
    Inms count;
    count.pomace_movement_count = Num{"2", 2};
    put(Inms_slot, 1, count, [](const Inms& f, Record& r) { W_70(f, r); });
    Lavs june;
    june.day_column0[6] = "1000";
    june.day_column1[6] = Num{"120", 120};
    june.day_column6[6] = Num{"3", 3};
    put(Lavs_slot, 6, june, [](const Lavs& f, Record& r) { W_73(f, r); });
    for (int slot : {Inms_slot, Movs_slot, Lavs_slot}) a.close(slot);
    a.codes().season = "";
    // One row for movement 1 and one for the processing day.
    EXPECT_EQ(rows_from_pomace(a, {"010624", "300624"}, table), 2);
    EXPECT_EQ(a.codes().season, "");
    const std::vector<Record> r = records(table);
    // One more than the pomace pass added: the table still holds the document line of 10 June,
    // which was warned about but not dropped. It follows the intake of 5 June although it was
    // added first.
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(trim(upload_field(r[0], 7)), "G1");
    // Gross 1500 less tare 500 gives 1000, written in thousandths.
    EXPECT_EQ(upload_field(r[0], 21), "0000001000000");  // net 1000 kg of pomace loaded
    EXPECT_EQ(trim(upload_field(r[1], 7)), "G8");
    EXPECT_EQ(upload_field(r[1], 22), "0000001000000");  // processed
    EXPECT_EQ(upload_field(r[1], 23), "0000000120000");  // oil obtained
}

}  // namespace
}  // namespace qira::oilregister
