// The form's field rules: the answers each field takes, the defaults it
// shows in place of a stored value it does not take, the clean-ups made when
// the record is shown, the click table built from the same table, and the
// number field of the windows over numbered records.
#include <gtest/gtest.h>

#include "framework/field_editor.h"
#include "programs/setupdesk/click_table.h"
#include "programs/setupdesk/form_fields.h"
#include "programs/setupdesk/numbered_records.h"

using namespace qira::setupdesk;
using qira::archives::Param;

namespace {

// Decodes a record of blanks through L_7, so that the fields hold what a blank record in the file
// gives them and not the values of a freshly constructed Param.
Param blank_settings() {
    Param p;
    qira::archives::L_7(qira::archives::Record(std::string(qira::archives::Param_length, ' ')), p);
    return p;
}

}  // namespace

// These are the rules for an answer given at the field. Blank is a case of its own: fields 2, 6
// and 54 take it, fields 1 and 3 refuse it. Field 2 takes 0 to 3, while field 7 refuses 0.
TEST(FormFields, AnswersTaken) {
    struct Case {
        int field;
        const char* answer;
        bool taken;
    } cases[] = {
        {3, "RI", false}, {3, "FR", false}, {3, "SC", true}, {3, "", false},
        {2, "0", true},   {2, "", true},    {2, "3", true},  {2, "4", false},
        {7, "0", false},  {7, "2", true},   {10, "N", true}, {10, "S", false},
        {11, "3", false}, {11, "4", true},  {54, "5", false}, {54, "", true},
        {55, "0", true},  {55, "5", false}, {1, "s", false}, {1, "", false},
        {6, "", true},    {44, "xdg-open", true},
    };
    // The field number and answer go into the message, since a failure inside the loop would not
    // tell which row it came from.
    for (const Case& c : cases)
        EXPECT_EQ(accepts(form_field(c.field), c.answer), c.taken) << c.field << " '" << c.answer << "'";
}

// What a field shows at first follows another rule than what it takes: a stored RI in field 3 is
// shown as it is, although AnswersTaken has RI refused there. Field 5 even shows its stored x
// unchanged, and field 40 treats a stored 0 like a blank and shows 10.
TEST(FormFields, DefaultsInPlaceOfValuesNotTaken) {
    struct Case {
        int field;
        const char* stored;
        const char* oil_packing;
        const char* shown;
    } cases[] = {
        {3, "", "N", "FT"},         {3, "-X", "N", "FT"},       {3, "RI", "N", "RI"},
        {9, "", "N", "S"},          {29, "x", "N", "C"},        {23, "x", "S", "S"},
        {23, "x", "N", "N"},        {28, "N", "S", "N"},        {40, "", "N", "10"},
        {40, "0", "N", "10"},       {40, "12", "N", "12"},      {43, "", "N", "10"},
        {44, "", "N", "CMD /C START"}, {47, "", "N", "DAT"},     {48, "0", "N", "0000"},
        {50, "", "N", "C:\\KVO\\"}, {55, "4", "N", "4"},         {55, "7", "N", "1"},
        {5, "x", "N", "x"},         {6, "", "N", ""},
    };
    for (const Case& c : cases) {
        Param p = blank_settings();
        // Some defaults depend on this setting: with x stored in field 23, "S" here gives S and
        // "N" gives N. A stored value that is acceptable wins over it, as the N of field 28 does
        // under "S".
        p.par_mod_oil_packing = c.oil_packing;
        const FormField& f = form_field(c.field);
        f.target.set(p, c.stored);
        EXPECT_EQ(starting_text(f, p), c.shown) << c.field << " '" << c.stored << "'";
    }
}

// The first pass fills in the blanks, and the second must leave the valid answers Q and L alone,
// so that showing a record again does not change the user's choices.
TEST(FormFields, ShownRecordPutsFourAnswersInOrder) {
    Param p = blank_settings();
    normalise_shown(p);
    EXPECT_EQ(p.par_counter_qty_price, "P");
    EXPECT_EQ(p.par_counter_search_always, "N");
    EXPECT_EQ(p.par_counter_receipt, "V");
    EXPECT_EQ(p.par_ca_with_return, "N");
    p.par_counter_qty_price = "Q";
    p.par_counter_receipt = "L";
    normalise_shown(p);
    EXPECT_EQ(p.par_counter_qty_price, "Q");
    EXPECT_EQ(p.par_counter_receipt, "L");
}

// Setting a number field must update the text and the value together, and the trailing blank of "4
// " must not disturb the value. The mask only affects what is shown: 1500 becomes ten characters,
// with a thousands comma and two decimals.
TEST(FormFields, NumberFieldsKeepTheirValueAndMask) {
    Param p = blank_settings();
    form_field(51).target.set(p, "4 ");
    EXPECT_EQ(p.par_pension_rate.value, 4);
    form_field(38).target.set(p, "1500");
    EXPECT_EQ(shown_text(form_field(38), p), "  1,500.00");
}

// Zones and targets are parallel lists: the click hook takes the target at the zone's place, so an
// entry missing from one would send later clicks to the wrong field. Zones are compared as exact
// text, blanks included.
TEST(ClickTable, EveryFieldButTheScheduleCheckAtItsCells) {
    const ClickTable table = MODEF();
    EXPECT_EQ(table.zones[0], " 2.51 .1  .");
    bool path = false, schedule = false;
    for (size_t i = 0; i < table.zones.size(); ++i) {
        if (table.zones[i] == " 6.70 .50 .") path = table.targets[i].kind == ClickKind::field;
        // The kind is tested first, as a target of another kind may carry the same index without
        // meaning that field.
        if (table.targets[i].kind == ClickKind::field && table.targets[i].index == kScheduleCheckField)
            schedule = true;
    }
    EXPECT_TRUE(path);
    EXPECT_FALSE(schedule);
    // "Trasporti" and "Panificio" (rows 13 and 14 of the modules) are never fields.
    for (const FormField& f : form_fields()) EXPECT_FALSE(f.col == 87 && (f.row == 13 || f.row == 14));
}

// With two records, Enter on a blank or on 3 gives 3, the next new record, and 4 is refused
// because it would leave a gap. Page-up from record 2 gives 1 and from record 1 gives 0; page-down
// from 0 gives 1 and from the last gives 0. ESC gives -1, which keeps leaving apart from the 0 of
// no choice.
TEST(NumberedRecords, NumberFieldChoices) {
    constexpr int kEnter = qira::framework::kExitEnter;
    constexpr int kUp = qira::framework::kExitPageUp, kDown = qira::framework::kExitPageDown;
    struct Case {
        int code;
        const char* typed;
        long count, current;
        long record;
        bool refused;
    } cases[] = {
        {kEnter, "", 2, 0, 3, false},   {kEnter, "0", 0, 0, 1, false}, {kEnter, "3", 2, 0, 3, false},
        {kEnter, "4", 2, 0, 0, true},   {kUp, "", 2, 0, 0, false},     {kUp, "", 2, 1, 0, false},
        {kUp, "", 2, 2, 1, false},      {kDown, "", 2, 2, 0, false},   {kDown, "", 0, 0, 0, false},
        {kDown, "", 2, 0, 1, false},    {9, "", 0, 0, 0, false},       {9, "", 2, 0, 2, false},
        {qira::framework::kExitEsc, "", 2, 1, -1, false},
    };
    for (const Case& c : cases) {
        // The last argument stands for the pick list and answers 2. Key 9 uses that answer when
        // there are records, but gives 0 when the count is 0.
        const RecordChoice choice = choose_record(c.code, c.typed, c.count, c.current, [] { return 2L; });
        EXPECT_EQ(choice.record, c.record) << c.code << " '" << c.typed << "' " << c.count << " " << c.current;
        // A record of 0 alone is ambiguous: the refused 4 gives it, and so does page-up from the
        // first record. Only this flag separates the two.
        EXPECT_EQ(choice.refused, c.refused) << c.code << " '" << c.typed << "'";
    }
}
