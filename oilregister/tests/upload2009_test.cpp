// The 2009 upload run on a small fixture: documents, register movements and
// subjects written as TELE.TXT / ANAG.TXT records, every field read back at
// the offset and width of the layout tables; the per-code rules; the
// records that fail a check listed.
#include <gtest/gtest.h>

#include <map>

#include "archives/counters.h"
#include "archives/document_lines.h"
#include "archives/layouts.h"
#include "archives/numtext.h"
#include "archives/oil2009_layouts.h"
#include "oilregister/upload2009.h"
#include "oilregister/upload_run2009.h"
#include "testsupport/company.h"
#include "testsupport/work_folder.h"

namespace qira::oilregister::y2009 {
namespace {

using namespace archives;

// The fields of a record of `slot`, by registry number, cut at the offsets
// and widths of the layout table; the separators and line end checked.
std::map<std::string, std::string> fields_of(std::string_view bytes, int slot) {
    // Cuts the record by the layout table itself, so the test checks the written bytes against the
    // same offsets and widths, and a shifted field shows up as a wrong separator.
    const RecordLayout& layout = oil2009::record_layout(slot);
    EXPECT_EQ(bytes.size(), layout.length);
    std::map<std::string, std::string> out;
    for (size_t i = 0; i < layout.fields.size(); ++i) {
        const FieldLayout& f = layout.fields[i];
        // In the movement record the position is not the registry number, because fields such as
        // "8 bis" come in between; tele_number supplies the right name. The subject record simply
        // counts from 1.
        const std::string number = slot == 100 ? tele_number(static_cast<int>(i)) : std::to_string(i + 1);
        out[number] = std::string(bytes.substr(f.offset, f.width));
        // Fields end with a semicolon, except the last one of the subject record, which ends with
        // an asterisk.
        const char sep = slot == 101 && i + 1 == layout.fields.size() ? '*' : ';';
        EXPECT_EQ(bytes[f.offset + f.width], sep) << "after field " << number;
    }
    EXPECT_EQ(bytes.substr(layout.length - 2), "\r\n");
    return out;
}

// Cuts a file into records of fixed length. A file whose size is not a multiple of the length
// fails the check, and the loop then drops the incomplete tail, so the pieces returned are full
// records.
std::vector<std::string> records(const std::string& file, size_t length) {
    const std::string bytes = testsupport::read_file(file);
    EXPECT_EQ(bytes.size() % length, 0u) << file;
    std::vector<std::string> out;
    for (size_t at = 0; at + length <= bytes.size(); at += length) out.push_back(bytes.substr(at, length));
    return out;
}

TEST(Upload2009Layout, FieldsFollowTheRegistryOffsets) {
    const RecordLayout& tele = oil2009::record_layout(100);
    ASSERT_EQ(tele.length, 925u);
    // The registry numbers run to 35, and the three "bis" fields 8, 9 and 28 bring the total to
    // 38.
    ASSERT_EQ(tele.fields.size(), 38u);
    // The last entries can be checked by hand: field 34 at 912 is an eight-character date plus
    // separator, which puts 35 at 921; one character, its separator and the line end then reach
    // 925.
    const std::map<std::string, size_t> offsets = {{"1", 0},      {"8", 79},    {"8 bis", 96}, {"9 bis", 264},
                                                   {"13", 458},   {"19", 500},  {"22", 665},   {"28 bis", 748},
                                                   {"29", 753},   {"34", 912},  {"35", 921}};
    for (const auto& [n, offset] : offsets) EXPECT_EQ(tele.fields[static_cast<size_t>(tele_index(n))].offset, offset) << n;
    const RecordLayout& anag = oil2009::record_layout(101);
    EXPECT_EQ(anag.length, 660u);
    EXPECT_EQ(anag.fields.back().offset, 654u);
}

TEST(Upload2009Fields, QuantitiesDatesAndCodeRules) {
    // Twelve digits in hundredths, rounded and not cut: 1234.5 gives 123450, and 0.125 is 12.5
    // hundredths, which becomes 13. A blank value counts as zero.
    EXPECT_EQ(hundredths("1234.5"), "000000123450");
    EXPECT_EQ(hundredths("0.125"), "000000000013");
    EXPECT_EQ(hundredths(""), "000000000000");
    // Values that cannot be written give no result: a negative one, one with a letter, and one too
    // large, since 99999999999 in hundredths needs 13 digits.
    EXPECT_FALSE(hundredths("-12.5"));
    EXPECT_FALSE(hundredths("12a"));
    EXPECT_FALSE(hundredths("99999999999"));
    // The century is added to a ddmmyy date; a blank date stays blank at the full width of eight.
    EXPECT_EQ(date8("021109"), "02112009");
    EXPECT_EQ(date8("      "), "        ");

    // T1 leaves field 10 as filled and zero-fills 12; T2 the other way.
    Record r(std::string(925, 'x'));
    // The record is filled with x beforehand, so a field still showing x was left alone by the
    // rule, and one that was blanked or zeroed stands out.
    for (const char* code : {"T1", "T2"}) {
        Record t = r;
        TELECON(t, code);
        const bool t1 = std::string(code) == "T1";
        EXPECT_EQ(tele_field(t, tele_index("10")), t1 ? std::string(12, 'x') : std::string(12, '0')) << code;
        EXPECT_EQ(tele_field(t, tele_index("12")), t1 ? std::string(12, '0') : std::string(12, 'x')) << code;
        EXPECT_EQ(tele_field(t, tele_index("13")), std::string(10, ' ')) << code;
    }
    // "C0   " matches C0; T5 empties 28 when 8 is not blank; unknown codes stay.
    Record c0 = r;
    TELECON(c0, "C0   ");
    EXPECT_EQ(tele_field(c0, tele_index("28")), "0000");
    EXPECT_EQ(tele_field(c0, tele_index("11")), std::string(16, ' '));
    Record t5 = r;
    TELECON(t5, "T5");
    EXPECT_EQ(tele_field(t5, tele_index("28")), "    ");
    Record other = r;
    TELECON(other, "TR2");
    // The whole record is compared, which shows that a code without a rule changes no byte.
    EXPECT_EQ(other.bytes(), r.bytes());
}

// Builds a small company with articles, parties, documents and register movements. The tests pass
// these through the row collectors and writers and read the text files back.
class Upload2009Run : public ::testing::Test {
protected:
    // The three articles differ in what the conversion needs: 3 is bulk oil, 4 a bottle with
    // coefficient 0.75, and 5 has no coefficient, to provoke the warning.
    Upload2009Run() {
        Codes& c = archive_.codes();
        c.year = "09";
        c.company = "DAT";
        c.archive = "DAT";
        for (int slot : {Indfat_slot, Intfat_slot, Tipfat_slot, Datfat_slot, Fattur_slot, Fatdor_slot, Artico_slot,
                         Morego_slot})
            archive_.O(slot);
        Artico bulk_article;
        bulk_article.art_description = "OLIO EVO";
        bulk_article.art_organic = "X";
        put(Artico_slot, 3, bulk_article, [](const Artico& a, Record& r) { W_6(a, r); });
        Artico bottle;
        bottle.art_description = "BOTTIGLIA 0,75";
        bottle.art_conversion = Num{"0.75", 0.75f};
        put(Artico_slot, 4, bottle, [](const Artico& a, Record& r) { W_6(a, r); });
        Artico zero;
        zero.art_description = "SENZA COEFFICIENTE";
        put(Artico_slot, 5, zero, [](const Artico& a, Record& r) { W_6(a, r); });
    }
    // Reads record k into the buffer, lets the writer lay its fields over it and stores it again,
    // so bytes the writer does not touch keep what was read.
    template <typename F, typename W>
    void put(int slot, long k, const F& fields, W writer) {
        archive_.get(slot, k);
        writer(fields, archive_.buffer(slot));
        archive_.put(slot, k);
    }
    // Besides storing the party, sets the count of its type to n. The last call decides the count,
    // so parties of one type are to be added in rising order.
    void party(int type, long n, Party p) {
        archive_.set_party_type(type);
        archive_.O(Party_slot);
        put(Party_slot, n, p, [](const Party& f, Record& r) { W_2(f, r); });
        archive_.O(PartyCounters_slot);
        set_counter(archive_, PartyCounters_slot, type, "party_count", n);
    }
    // Document n: type, party, number, date, operation code; lines of
    // (article, quantity, marks, lot).
    struct Line {
        long article;
        std::string qty, marks, lot;
    };
    // A document is spread over several files under the same number n: the heading, the type with
    // its suffix, and the reason that carries the operation code. Its lines have two records each,
    // under a shared line number.
    void document(long n, std::string type, long party_code, std::string number, std::string date, std::string code,
                  const std::vector<Line>& lines) {
        Intfat h;
        h.doc_party = std::to_string(party_code);
        h.doc_number = std::move(number);
        h.doc_date = std::move(date);
        put(Intfat_slot, n, h, [](const Intfat& f, Record& r) { W_12(f, r); });
        Tipfat t;
        t.doc_type = std::move(type);
        // The suffix is joined to the number in the upload: document 15 comes out as "15/A",
        // right-aligned in field 5.
        t.number_suffix = "A";
        put(Tipfat_slot, n, t, [](const Tipfat& f, Record& r) { W_9(f, r); });
        Datfat d;
        d.doc_reason = std::move(code);
        put(Datfat_slot, n, d, [](const Datfat& f, Record& r) { W_14(f, r); });
        for (size_t k = 0; k < lines.size(); ++k) {
            // Lines count from 1, while the loop counts from 0.
            const long rec = document_line_record(n, static_cast<int>(k + 1));
            Fattur l;
            l.line_article = std::to_string(lines[k].article);
            // A Num holds the text and the value side by side, and both are filled so that they
            // agree.
            l.line_qty = Num{lines[k].qty, static_cast<float>(read_number(lines[k].qty))};
            put(Fattur_slot, rec, l, [](const Fattur& f, Record& r) { W_18(f, r); });
            Fatdor m;
            m.line_oil_kind = lines[k].marks;
            m.line_lot = lines[k].lot;
            put(Fatdor_slot, rec, m, [](const Fatdor& f, Record& r) { W_19(f, r); });
        }
        // The document count is set to n, so documents too are to be added in rising order, as the
        // test below does.
        set_counter(archive_, Indfat_slot, 1, "doc_count", n);
    }
    // Category 2 and tank 1 are preset; a test that needs a lot, an end category or a party adds
    // it to the result.
    static Morego movement(std::string date, std::string kind, std::string code, std::string kg, std::string litres) {
        Morego m;
        m.reg_operation_date = std::move(date);
        m.reg_movement_kind = std::move(kind);
        m.reg_operation_code = std::move(code);
        m.reg_bulk_kg = Num{kg, static_cast<float>(read_number(kg))};
        m.reg_packaged_litres = Num{litres, static_cast<float>(read_number(litres))};
        m.reg_category = "2";
        m.reg_tank = "1";
        return m;
    }

    // The folder comes first and is destroyed last, and the archive must exist before the company
    // is built on it. These three are ready before the constructor body above runs.
    testsupport::WorkAndRoot folders_{"qira-upload2009"};
    Archive archive_;
    testsupport::Company company_{archive_};
};

TEST_F(Upload2009Run, DocumentsMovementsAndSubjectsReadBackFieldByField) {
    Party customer;
    customer.party_name = "ROSSI MARIO";
    customer.party_address = "VIA ROMA 1";
    customer.party_town = "BARI";
    customer.party_tax_code = "RSSMRA80A01H501U";
    customer.party_vat_no = "01234567890";
    customer.party_state_code = "IT";
    customer.party_istat = "072006";
    customer.party_province = "BA";
    party(1, 1, customer);
    Party vat_flag = customer;
    vat_flag.party_name = "SOCIETA' SPA";
    vat_flag.party_sex = "X";  // the VAT number stands for the fiscal code
    party(1, 2, vat_flag);
    // Without a town the party is incomplete, so customer 3 must be left out of ANAG.TXT and
    // appear in the error list.
    Party no_town = customer;
    no_town.party_town = "";
    party(1, 3, no_town);
    // A foreign supplier with a VAT number and no tax code, with its country code in place of an
    // ISTAT code. It counts as complete.
    Party german;
    german.party_name = "MUELLER GMBH";
    german.party_address = "HAUPTSTRASSE 1";
    german.party_town = "BERLIN";
    german.party_vat_no = "DE123456789";
    german.party_state_code = "DE";
    german.party_istat = "DE";
    party(2, 1, german);

    // An invoice without a code: its bulk line is an S1 unload of 1234.5 kg.
    document(1, "FT", 1, "15", "021109", "", {{3, "1234.5", "SE ", "LOTTO1"}});
    // A production: the bulk unload and the packed load become one L record.
    document(2, "PR", 0, "0", "031109", "", {{3, "100", "SE ", "CIS1"}, {4, "200", "CE ", "LP01"}});
    // An order moves no oil; a line without a mark is not oil.
    document(3, "OC", 1, "16", "021109", "", {{3, "10", "SE ", "X"}});
    // The first line has blank marks and gives no row. The second is packed oil of article 5,
    // whose zero coefficient gives zero litres and a warning.
    document(4, "FT", 2, "17", "021109", "", {{3, "5", "   ", "X"}, {5, "4", "CE ", "L9"}});
    // TR2 is not an accepted code here: the movement is written all the same and also listed.
    company_.register_move(1, movement("021109", "S", "TR2", "10", ""));
    Morego end = movement("021109", "X", "T1", "50", "");
    end.reg_end_category = "1";
    // Party code 9001 is expected to lead to supplier 1, whose name is looked for in field 9
    // below.
    end.reg_party_code = Num{"9001", 9001};
    company_.register_move(2, end);
    Morego not_sent = movement("021109", "C", "C0", "7", "");
    // The N keeps this movement out of the upload, although its date falls within the period.
    not_sent.reg_send_to_registry = "N";
    company_.register_move(3, not_sent);

    DataFile tele("TELE.TXT", 925), anag("ANAG.TXT", 660);
    ErrorList errors("FILERR.TXT");
    std::vector<Row> rows;
    std::vector<std::string> warned;
    // Documents are collected first and register movements are added to the same rows; the writer
    // puts them in order by date and priority. The callback receives the description of an article
    // whose coefficient is zero.
    rows_from_documents(archive_, {}, {"011109", "301109"}, rows, errors,
                        [&](const std::string& d) { warned.push_back(d); });
    rows_from_moves(archive_, {"011109", "301109"}, rows);
    const Firm firm{"01234567890     ", "123", "301109"};
    // Five records: the invoice lines of documents 1 and 4, the pair of document 2 merged into
    // one, and movements 1 and 2.
    EXPECT_EQ(write_movements(archive_, rows, firm, tele, errors), 5);
    // Three customers and one supplier are offered; customer 3 is refused, which leaves three
    // subjects.
    const std::vector<SentParty> sent = write_subjects(archive_, firm.cuaa, 3, 1, anag, errors);
    // The files are closed before they are read back by name.
    tele.close();
    anag.close();
    errors.close();
    EXPECT_EQ(warned, std::vector<std::string>{"SENZA COEFFICIENTE"});

    const std::vector<std::string> t = records("TELE.TXT", 925);
    ASSERT_EQ(t.size(), 5u);
    for (const std::string& r : t) EXPECT_TRUE(check_tele_record(r).empty()) << check_tele_record(r).front();
    // 02/11: the end of operation (priority 1) first, then the invoices in
    // their order and the unload of the register; 03/11 starts again at 1.
    std::vector<std::map<std::string, std::string>> f;
    for (const std::string& r : t) f.push_back(fields_of(r, 100));
    EXPECT_EQ(f[0]["7"], "        T1");
    EXPECT_EQ(f[0]["3"], "0000000001");
    EXPECT_EQ(f[0]["22"], "000000000000");  // T1 zero-fills both quantities of the X
    EXPECT_EQ(f[0]["17"], "00");
    EXPECT_EQ(f[0]["10"], std::string(12, ' '));
    EXPECT_EQ(f[0]["9"].substr(0, 12), "MUELLER GMBH");
    EXPECT_EQ(f[1]["7"], "        S1");
    EXPECT_EQ(f[1]["3"], "0000000002");
    EXPECT_EQ(f[1]["5"], "      15/A");
    EXPECT_EQ(f[1]["4"], "02112009");
    EXPECT_EQ(f[1]["6"], "02112009");
    EXPECT_EQ(f[1]["8"], "RSSMRA80A01H501U");
    // The unload field holds 1234.5 in hundredths, and the load field 22 stays zero.
    EXPECT_EQ(f[1]["23"], "000000123450");
    EXPECT_EQ(f[1]["22"], "000000000000");
    EXPECT_EQ(f[1]["16"], "02");
    EXPECT_EQ(f[1]["18"], "01");
    EXPECT_EQ(f[1]["27"].substr(0, 6), "LOTTO1");
    EXPECT_EQ(f[1]["28"], "0000");  // Italian party, then zero-filled by S1
    EXPECT_EQ(f[1]["33"], "S");
    // This date is the third value of the firm, not the date of the operation.
    EXPECT_EQ(f[1]["34"], "30112009");
    EXPECT_EQ(f[1]["35"], "I");
    EXPECT_EQ(f[2]["8"], "01234567890     ");  // the use-VAT-number flag
    EXPECT_EQ(f[2]["25"], "000000000000");   // zero coefficient: zero litres, listed
    EXPECT_EQ(f[3]["7"], "       TR2");
    EXPECT_EQ(f[3]["3"], "0000000004");
    EXPECT_EQ(f[4]["7"], "         L");
    EXPECT_EQ(f[4]["3"], "0000000001");
    // Here the two halves of the production meet: 100 kg of bulk unloaded give 10000, and 200
    // bottles x 0.75 = 150 litres give 15000. The lot kept is LP01 of the packed line, not CIS1 of
    // the bulk one.
    EXPECT_EQ(f[4]["23"], "000000010000");
    EXPECT_EQ(f[4]["24"], "000000015000");
    EXPECT_EQ(f[4]["27"].substr(0, 4), "LP01");

    const std::vector<std::string> a = records("ANAG.TXT", 660);
    ASSERT_EQ(a.size(), 3u);
    ASSERT_EQ(sent.size(), 3u);
    // Customers are written before suppliers, so the supplier is the last entry.
    EXPECT_EQ(sent[2].party_type, 2);
    const auto first = fields_of(a[0], 101);
    // Field 2 tells the two kinds apart: CL for customers and FO for suppliers.
    EXPECT_EQ(first.at("2"), "CL");
    EXPECT_EQ(first.at("3"), "RSSMRA80A01H501U");
    EXPECT_EQ(first.at("6"), "IT");
    // The ISTAT code 072006 is divided into province 072 and municipality 006.
    EXPECT_EQ(first.at("11"), "072");
    EXPECT_EQ(first.at("12"), "006");
    EXPECT_EQ(fields_of(a[1], 101).at("3"), "01234567890     ");
    const auto foreign = fields_of(a[2], 101);
    EXPECT_EQ(foreign.at("2"), "FO");
    EXPECT_EQ(foreign.at("6"), "DE");
    for (const std::string& r : a) EXPECT_TRUE(check_anag_record(r).empty());

    const std::string list = testsupport::read_file("FILERR.TXT");
    EXPECT_NE(list.find("Cliente  :    3-ROSSI MARIO-RSSMRA80A01H501U [manca comune"), std::string::npos) << list;
    EXPECT_NE(list.find("codice operazione mancante o errato"), std::string::npos) << list;
    EXPECT_NE(list.find("coefficiente di conversione Kg/Litri = 0"), std::string::npos) << list;
    EXPECT_EQ(list.find("MUELLER"), std::string::npos) << list;  // complete: no line
}

TEST_F(Upload2009Run, UnpairedPackingAndUnformattableValuesAreListedNotBroken) {
    // The packed load comes before its unload in the order of writing, so the pairing has to work
    // in that direction too.
    Morego packed = movement("021109", "C", "L", "", "109");
    packed.reg_lot = "LP";
    company_.register_move(1, packed);  // sorted first (priority 2), its unload comes after
    company_.register_move(2, movement("021109", "S", "L", "100", ""));
    // A packed load alone on its date: there is no unload to pair it with, yet it still gives a
    // record and an entry in the list.
    Morego lone = movement("051109", "C", "L", "", "5");
    company_.register_move(3, lone);
    Morego odd = movement("061109", "C", "C0", "12", "");
    // These values do not suit their fields: letters where field 15 wants digits, and the field
    // separator inside a note.
    odd.reg_other_plant = "AB12";
    odd.reg_note1 = "UNO;DUE";
    odd.reg_document_number = "ABCDE";
    company_.register_move(4, odd);
    DataFile tele("TELE.TXT", 925);
    ErrorList errors("FILERR.TXT");
    std::vector<Row> rows;
    rows_from_moves(archive_, {"011109", "301109"}, rows);
    // Four movements give three records, because the first two merge into one.
    EXPECT_EQ(write_movements(archive_, rows, {"X", "1", "301109"}, tele, errors), 3);
    tele.close();
    errors.close();
    const std::vector<std::string> t = records("TELE.TXT", 925);
    ASSERT_EQ(t.size(), 3u);
    const auto pair = fields_of(t[0], 100);
    // The merged record has the 100 kg as 10000 in field 23 and the 109 litres as 10900 in field
    // 24.
    EXPECT_EQ(pair.at("23"), "000000010000");
    EXPECT_EQ(pair.at("24"), "000000010900");
    const auto odd_record = fields_of(t[2], 100);
    // The value that is not numeric is replaced by zeros over the full width, so the fields after
    // it keep their offsets; the original text appears in the error list instead.
    EXPECT_EQ(odd_record.at("15"), "0000000000");
    EXPECT_EQ(odd_record.at("29").substr(0, 7), "UNO,DUE");
    // The record check passes for the three of them: the unpaired load and the replaced values are
    // reported during writing, not by this check.
    for (const std::string& r : t) EXPECT_TRUE(check_tele_record(r).empty());
    const std::string list = testsupport::read_file("FILERR.TXT");
    EXPECT_NE(list.find("carico del confezionato senza lo scarico dello sfuso"), std::string::npos) << list;
    EXPECT_NE(list.find("campo 15 non numerico [AB12]"), std::string::npos) << list;
}

}  // namespace
}  // namespace qira::oilregister::y2009
