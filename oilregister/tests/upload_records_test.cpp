// The upload records: the layouts against the registry's field table, the
// formatters, the operation-code filter, the record builder and check, and
// the rejected-record list.
#include "oilregister/upload_records.h"

#include <gtest/gtest.h>

#include <vector>

#include "archives/counters.h"
#include "archives/numtext.h"
#include "oilregister/error_list.h"
#include "oilregister/operation_codes.h"
#include "testsupport/work_folder.h"

namespace qira::oilregister {
namespace {

using namespace archives;

// The registry's table: every field's offset and width, as published.
constexpr size_t kTeleFields[][2] = {
    {0, 16},   {17, 10},  {28, 10},  {39, 8},   {48, 10},  {59, 8},   {68, 10},  {79, 10},  {90, 10},  {101, 13},
    {115, 13}, {129, 10}, {140, 10}, {151, 10}, {162, 2},  {165, 2},  {168, 2},  {171, 80}, {252, 2},  {255, 80},
    {336, 13}, {350, 13}, {364, 13}, {378, 13}, {392, 13}, {406, 13}, {420, 13}, {434, 20}, {455, 300}, {756, 1},
    {758, 1},  {760, 1},  {762, 1},  {764, 1},  {766, 1},  {768, 1},  {770, 1},  {772, 1},  {774, 1},  {776, 1},
    {778, 17}, {796, 17}, {814, 4},  {819, 10}, {830, 10}, {841, 13}, {855, 8},  {864, 10}, {875, 1}};
// Each entry begins one byte after the separator of the field before it: the first field ends at 0
// + 16, its separator sits at 16 and the second field starts at 17. A changed width therefore
// moves every later offset.
constexpr size_t kAnagFields[][2] = {{0, 16}, {17, 2}, {20, 16}, {37, 10}, {48, 150}, {199, 150}, {350, 2}, {353, 3}, {357, 3}};

TEST(UploadLayouts, FieldsSeparatorsAndTailWhereTheRegistrySaysThem) {
    for (auto [slot, length, table, count] :
         {std::tuple{Tele_slot, Tele_length, &kTeleFields[0], std::size(kTeleFields)},
          std::tuple{Anag_slot, Anag_length, &kAnagFields[0], std::size(kAnagFields)}}) {
        SCOPED_TRACE(slot);
        const RecordLayout& layout = record_layout(slot);
        ASSERT_EQ(layout.fields.size(), count);
        // The source is x in every byte, separator positions and line end included, so a semicolon
        // or CR LF found in the result cannot have been copied from it.
        Record r(length);
        Record in(std::string(length, 'x'));
        layout.rewrite(in, r, {});
        for (size_t i = 0; i < count; ++i) {
            // The trace prints i + 1 because the registry counts fields from 1 while the table
            // counts from 0.
            EXPECT_EQ(layout.fields[i].offset, table[i][0]) << i + 1;
            EXPECT_EQ(layout.fields[i].width, table[i][1]) << i + 1;
            EXPECT_EQ(r.bytes()[table[i][0] + table[i][1]], ';') << i + 1;
            EXPECT_EQ(r.text(table[i][0], table[i][1]), std::string(table[i][1], 'x')) << i + 1;
        }
        EXPECT_EQ(r.bytes().substr(length - 2), "\r\n");
        // Exactly one semicolon per field, the last field included: the final field is closed by a
        // separator too, before the line end.
        EXPECT_EQ(std::count(r.bytes().begin(), r.bytes().end(), ';'), static_cast<long>(count));
    }
    EXPECT_EQ(catalogue_entry(Tele_slot).length, Tele_length);
    EXPECT_EQ(file_name(Tele_slot, Codes{}), "TELE.TXT");
    EXPECT_EQ(file_name(Anag_slot, Codes{"25", "001", "001", "OLIO\\", "", "", ""}), "OLIO\\ANAG.TXT");
}

TEST(UploadFormatters, QuantitiesFromTheDecimalTextNeverThroughSinglePrecision) {
    const struct {
        const char* text;
        // Thirteen digits hold ten whole digits and three decimals, so 25000.25 becomes 25000250
        // thousandths padded with zeros. No value means refusal: eleven whole digits, letters or a
        // decimal comma. A fourth decimal is rounded, which is why .0005 gives 1.
        std::optional<std::string> digits;
        // The digits carry no sign, so it comes back separately; -0 must count as not negative.
        bool negative;
    } cases[] = {
        {"25000.25", "0000025000250", false}, {"-12.5", "0000000012500", true}, {"8.03", "0000000008030", false},
        {"16.05", "0000000016050", false},   {" 250 ", "0000000250000", false}, {"", "0000000000000", false},
        {".0005", "0000000000001", false},   {"1.234568E+7", "0012345680000", false},
        {"9999999999.999", "9999999999999", false}, {"12345678901", std::nullopt, false},
        {"abc", std::nullopt, false},        {"1,5", std::nullopt, false}, {"-0", "0000000000000", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        bool negative = false;
        EXPECT_EQ(registry_quantity(c.text, negative), c.digits);
        if (c.digits) {
            // The sign is compared only for accepted text; after a refusal this test says nothing
            // about it.
            EXPECT_EQ(negative, c.negative);
        }
    }
    EXPECT_EQ(registry_digits("123456789", 10), "0123456789");  // a 9-digit plant, every digit kept
    EXPECT_EQ(registry_digits("  ", 10), "0000000000");
    EXPECT_EQ(registry_digits("12A", 10), std::nullopt);
    EXPECT_EQ(registry_digits("12345678901", 10), std::nullopt);
    // Every replacement is one byte for one byte, so the text keeps its length: the semicolon
    // turns into a comma, and CR, LF and tab into one blank each.
    EXPECT_EQ(registry_text("OLIO; NUOVO\r\nBIS\t"), "OLIO, NUOVO  BIS ");
    // The text is trimmed first and then right-aligned: four letters get six blanks in front. Text
    // longer than the width comes back whole, not cut, as the ABCDE case shows.
    EXPECT_EQ(ALLDES("  ABCD ", 10), "      ABCD");
    EXPECT_EQ(ALLDES("", 10), std::string(10, ' '));
    EXPECT_EQ(ALLDES("ABCDE", 3), "ABCDE");
    EXPECT_EQ(registry_date("140225"), "14022025");
    EXPECT_EQ(registry_date("000000"), std::string(8, ' '));
    EXPECT_EQ(registry_date(""), std::string(8, ' '));
}

// Raw values of a full movement: every field given.
std::vector<std::string> full_movement() {
    std::vector<std::string> v(49);
    v[0] = "01234567890";
    v[1] = "12345";
    v[2] = "1";
    v[3] = "140225";
    v[4] = "15";
    v[5] = "120325";
    v[6] = "S1";
    v[7] = "123456";
    v[8] = "654321";
    v[11] = "S01";
    v[12] = "S02";
    v[13] = "123456789";
    v[14] = "02";
    v[15] = "02";
    v[16] = "01";
    v[17] = "23";
    v[18] = "01";
    v[19] = "23";
    // These loops run over registry field numbers, hence the minus one on each index.
    for (int n = 21; n <= 26; ++n) v[static_cast<size_t>(n - 1)] = "25000.25";
    v[27] = "LOTTO 1";
    v[28] = "NOTA";
    for (int n : {30, 33, 34, 35, 36, 39, 40}) v[static_cast<size_t>(n - 1)] = "X";
    v[42] = "2024";
    v[43] = "A1";
    v[44] = "A9";
    v[45] = "0.75";
    v[46] = "100225";
    v[47] = "CERT";
    return v;
}

TEST(UploadRecords, BuiltRecordIsSoundAndEdgeValuesAreRefusedNotMalformed) {
    BuiltRecord built = build_movement_record(full_movement());
    // The front() in the message is evaluated only when the expectation fails, which means
    // refusals has an entry to show.
    EXPECT_TRUE(built.refusals.empty()) << built.refusals.front();
    EXPECT_TRUE(check_movement_record(built.record).empty());
    EXPECT_EQ(upload_field(built.record, 5), "        15");
    EXPECT_EQ(upload_field(built.record, 7), "        S1");
    EXPECT_EQ(upload_field(built.record, 14), "0123456789");
    EXPECT_EQ(upload_field(built.record, 24), "0000025000250");
    EXPECT_EQ(upload_field(built.record, 46), "0000000000750");
    EXPECT_EQ(upload_field(built.record, 49), "I");

    // Each spoiled value below breaks one rule of its own field, and all but the notes count as
    // refusals: fields 4, 5, 15, 19, 24 and 30 make the six expected.
    std::vector<std::string> bad = full_movement();
    bad[28] = "NOTA; CON\r\nRITORNO";  // notes: a sound record all the same
    bad[23] = "-12.5";
    // 31 February: six digits, but no such day.
    bad[3] = "310225";
    // Eleven characters for a field ten wide: refused instead of being cut to a different document
    // number.
    bad[4] = "12345678901";
    bad[29] = "Y";
    bad[14] = "23";  // no category above 11, no macro-area above 14
    bad[18] = "15";
    built = build_movement_record(bad);
    EXPECT_EQ(upload_field(built.record, 29).substr(0, 18), "NOTA, CON  RITORNO");
    EXPECT_EQ(built.refusals.size(), 6u);
    // A refused value is replaced by the empty form of its field, zeros for codes and quantities,
    // so it never reaches the record in part.
    EXPECT_EQ(upload_field(built.record, 15), "00");
    EXPECT_EQ(upload_field(built.record, 24), "0000000000000");
    // The refused date leaves a field the registry needs empty: the check says so.
    EXPECT_EQ(check_movement_record(built.record), std::vector<std::string>{"campo 4 data errata [        ]"});
    // Still one separator per field, which proves that the semicolon typed in the notes did not
    // get through and shift the fields for a reader that splits on it.
    EXPECT_EQ(std::count(built.record.bytes().begin(), built.record.bytes().end(), ';'), 49);

    std::vector<std::string> no_code = full_movement();
    no_code[6].clear();
    // The operation code may not be empty, and the refusal quotes the raw value between brackets.
    EXPECT_EQ(build_movement_record(no_code).refusals, std::vector<std::string>{"campo 7 vuoto []"});
    std::vector<std::string> control_only = full_movement();
    control_only[0] = "\t\r";  // blank once the control characters are gone
    EXPECT_EQ(build_movement_record(control_only).refusals, std::vector<std::string>{"campo 1 vuoto [\t\r]"});
    std::vector<std::string> beyond_width = full_movement();
    // Field 1 is 16 bytes wide, so the X after 40 blanks would be cut away; emptiness has to be
    // judged on what fits, not on the whole text.
    beyond_width[0] = std::string(40, ' ') + "X";  // blank as far as the field reaches
    EXPECT_EQ(build_movement_record(beyond_width).refusals.size(), 1u);

    Record broken = build_movement_record(full_movement()).record;
    // Offset 455 is the first byte of the notes, field 29, so this is one semicolon too many
    // inside a field.
    broken.bytes()[455] = ';';
    // The text is exactly 13 characters, the full width of field 24, so it is stored uncut and
    // only a digit check can catch the exponent form.
    set_upload_field(broken, 24, "002.500025E+7");
    const std::vector<std::string> problems = check_movement_record(broken);
    // An assertion, not an expectation, because the two lines after it index the list.
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0], "campo 24 non numerico [002.500025E+7]");
    EXPECT_NE(problems[1].find("campo 29"), std::string::npos);
}

class CodeRulesTest : public ::testing::Test {
protected:
    // Saves one operation code with its mandatory and optional field numbers. The numbers travel
    // in the text half of Num while the numeric half stays 0. The return type must be void for
    // ASSERT_GT, and a failed save leaves this helper but not the calling test.
    void code(const std::string& op, std::vector<int> required, std::vector<int> admitted = {}) {
        Codope c;
        c.operation_code = op;
        for (size_t i = 0; i < required.size(); ++i) c.mandatory_fields[i] = Num{std::to_string(required[i]), 0};
        for (size_t i = 0; i < admitted.size(); ++i) c.optional_fields[i] = Num{std::to_string(admitted[i]), 0};
        ASSERT_GT(save_code(archive_, 0, c).record, 0);
    }
    // Declared before archive_, so the folders exist when the archive is constructed and are
    // destroyed after it.
    testsupport::WorkAndRoot folders_{"qira-coderules"};
    Archive archive_;
};

TEST_F(CodeRulesTest, OnlyTheFieldsTheCodeAdmitsKeepTheirValues) {
    code("S1", {12, 23}, {28});
    Record r = build_movement_record(full_movement()).record;
    // The blanks around the code must not matter: the lookup has to find the S1 saved above.
    const std::optional<AdmittedFields> admitted = admitted_fields(archive_, " S1 ");
    ASSERT_TRUE(admitted);
    apply_code_rules(r, *admitted);
    EXPECT_EQ(upload_field(r, 12), "S01       ");
    EXPECT_EQ(upload_field(r, 23), "0000025000250");
    EXPECT_EQ(upload_field(r, 28), "LOTTO 1             ");
    // A field the code does not admit takes the empty form of its kind: blanks for text such as
    // field 5, zeros for numeric ones such as fields 8, 24 and 43.
    EXPECT_EQ(upload_field(r, 5), std::string(10, ' '));
    EXPECT_EQ(upload_field(r, 8), "0000000000");
    EXPECT_EQ(upload_field(r, 24), "0000000000000");
    EXPECT_EQ(upload_field(r, 29), std::string(300, ' '));
    EXPECT_EQ(upload_field(r, 43), "0000");
    EXPECT_EQ(upload_field(r, 3), "0000000001");  // never filtered
    EXPECT_EQ(upload_field(r, 7), "        S1");
    // Emptying fields must leave a record that still passes the check, since the rules are applied
    // after it is built.
    EXPECT_TRUE(check_movement_record(r).empty());
    // An unknown code gives no value, which is different from a code that admits no fields.
    EXPECT_FALSE(admitted_fields(archive_, "TR2"));
}

TEST_F(CodeRulesTest, TwoRecordsOfOneCodeAdmitTheirUnion) {
    code("L", {5});
    code("A1", {6});
    Codope second;
    second.operation_code = "L";
    second.mandatory_fields[0] = Num{"6", 6};
    // The table refuses a second record of a code; one written by an older
    // program is still read as one rule.
    archive_.file(kCodeSlot).put(3, [&] {
        Record r(Codope_length);
        W_191(second, r);
        return r;
    }());
    // put writes the record without going through save_code, so the code count has to be raised by
    // hand to take in record 3.
    set_counter(archive_, kCodeSlot, 1, "code_count", 3);
    const std::optional<AdmittedFields> admitted = admitted_fields(archive_, "L");
    ASSERT_TRUE(admitted);
    EXPECT_TRUE(admitted->test(5));
    EXPECT_TRUE(admitted->test(6));
    // Field 12 is in no rule here, which shows that the union adds the listed fields and does not
    // simply admit everything.
    EXPECT_FALSE(admitted->test(12));
}

TEST(ErrorListTest, HeadingAndEntriesAsTheUserReadsThem) {
    testsupport::WorkFolder work;
    ErrorList list("FILERR.TXT");
    // A movement counts in both totals, a subject only in the general one: hence two entries and
    // one movement entry below.
    list.add_movement("Doc " + ALLDES("15", 10) + " del 12032015", "manca il numero di lotto/cisterna");
    list.add("Cliente  : ", 27, "ROSSI MARIO", "RSSMRA80A01H501U", "manca indirizzo");
    // Close before reading the file back, so that all the text is on disk; the totals can still be
    // asked for afterwards.
    list.close();
    EXPECT_EQ(list.entries(), 2);
    EXPECT_EQ(list.movement_entries(), 1);
    // The comparison is byte for byte. The number takes four columns after the label, a movement
    // shows 0 there with nothing between the two dashes, and the bracket before the cause is left
    // open.
    EXPECT_EQ(testsupport::read_file("FILERR.TXT"),
              "I SEGUENTI RECORD SONO STATI ESCLUSI DAL FILE PER LE CAUSE DESCRITTE:\r\n"
              "(se l'errore riguarda i movimenti, il record viene creato ma non puo' essere inviato)\r\n\r\n"
              "Movimenti:    0--Doc         15 del 12032015 [manca il numero di lotto/cisterna\r\n"
              "Cliente  :   27-ROSSI MARIO-RSSMRA80A01H501U [manca indirizzo\r\n");
}

// The list is read in the editor: a record's code page 437 text goes out as
// UTF-8, its frame characters and placeholder dots as plain ones, the line
// ends as they are.
TEST(ErrorListTest, RecordTextAsTheEditorReadsIt) {
    struct Case {
        std::string name, written;
    };
    // In the frame case the literal is split before the A because A is itself a hex digit and
    // would be taken into the escape in front of it.
    const std::vector<Case> cases = {
        {"CAFF\x8a NICOL\x95", "CAFF\xc3\xa8 NICOL\xc3\xb2"},       // accented letters
        {"ROSSI\xfa\xfa\xfa", "ROSSI..."},                            // placeholder dots
        {"\xda\xc4\xbf\xb3" "A\xb3\xc0\xc4\xd9", "+-+|A|+-+"},           // a frame
        {"Citt\x85 \xf8", "Citt\xc3\xa0 \xc2\xb0"},                   // accent and degree
    };
    for (const Case& c : cases) {
        // A new folder for each case, so a list written by the case before cannot be read by
        // mistake.
        testsupport::WorkFolder work;
        ErrorList list("FILERR.TXT");
        list.add("Cliente  : ", 3, c.name, "KEY", "manca comune");
        list.close();
        const std::string text = testsupport::read_file("FILERR.TXT");
        const size_t entry = text.rfind("Cliente");
        // Without this stop, a missing entry would make substr throw on npos and hide which case
        // failed.
        ASSERT_NE(entry, std::string::npos) << c.name;
        EXPECT_EQ(text.substr(entry), "Cliente  :    3-" + c.written + "-KEY [manca comune\r\n") << c.name;
    }
}

}  // namespace
}  // namespace qira::oilregister
