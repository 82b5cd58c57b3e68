// The e-invoice code lists: what the lists offer, what the schema accepts
// and the codes a document type or a party prescribes.
#include "documents/einvoice_codes.h"

#include <gtest/gtest.h>

#include "platform/console/scripted_backend.h"

namespace qira::documents {
namespace {

using console::Event;
using console::Key;

// Checks the e-invoice code lists from three sides: the rows offered on screen, the codes accepted
// as valid and the codes derived from a document type or a party. RICEX shows a list and returns
// the chosen row, while valid_code judges a code by itself and accepts more than the rows offer.
// pick gives each call a new console that owns its scripted keys, so no key is left over for the
// next call.
int pick(CodeList list, std::vector<Event> keys) {
    console::Console console(std::make_unique<console::ScriptedBackend>(std::move(keys), 50, 130));
    return RICEX(console, list);
}

TEST(EinvoiceCodeLists, RowsAndTitles) {
    const auto types = code_list_rows(CodeList::document_type);
    ASSERT_EQ(types.size(), 7u);
    // The seventh row carries TD01, not TD07, so a code must be read from the row's text and never
    // worked out from its position.
    EXPECT_EQ(types[6], "TD01 Autofattura                 ");
    for (const auto& row : types) EXPECT_EQ(row.size(), 33u);
    EXPECT_EQ(code_list_rows(CodeList::payment_condition).back(), "TP03 anticipo");
    const auto modes = code_list_rows(CodeList::payment_method);
    ASSERT_EQ(modes.size(), 22u);
    // Index 14 is the fifteenth row, as the rows of this list start at MP01.
    EXPECT_EQ(modes[14].size(), 47u);
    EXPECT_EQ(modes[14].substr(0, 4), "MP15");
    EXPECT_EQ(modes[21].substr(0, 4), "MP22");
    EXPECT_EQ(code_list_title(CodeList::payment_method), "Modalita' Pagamento");
}

TEST(EinvoiceCodeLists, ChoiceGivesTheRowAndEscGivesMinusOne) {
    // Six steps down lead from the first row to the seventh.
    std::vector<Event> to_last(6, Event::key_event(Key::Down));
    to_last.push_back(Event::key_event(Key::Enter));
    const int row = pick(CodeList::document_type, to_last);
    ASSERT_EQ(row, 7);
    // RICEX counts rows from 1 and the vector from 0, hence the minus one. The code is the first
    // four characters of the row.
    EXPECT_EQ(code_list_rows(CodeList::document_type)[row - 1].substr(0, 4), "TD01");
    EXPECT_EQ(pick(CodeList::payment_method, {Event::key_event(Key::Esc)}), -1);
}

TEST(EinvoiceCodes, OnlyTheSchemasCodesAreValid) {
    struct Case { CodeList list; const char* code; bool valid; };
    // The cases sit on the edges of the accepted ranges: TD06 and TD16 pass, TD07 and TD15 do not.
    // MP23 is valid although the list stops at MP22. "MP+1" and "MP051" show that exactly two
    // digits must follow the letters, and MP01 fails in a list it does not belong to.
    const Case cases[] = {
        {CodeList::document_type, "TD01", true},  {CodeList::document_type, "TD06", true},
        {CodeList::document_type, "TD07", false}, {CodeList::document_type, "TD15", false},
        {CodeList::document_type, "TD16", true},  {CodeList::document_type, "TD28", true},
        {CodeList::document_type, "TD29", false}, {CodeList::document_type, "td01", false},
        {CodeList::document_type, "TD1 ", false}, {CodeList::document_type, "    ", false},
        {CodeList::payment_condition, "TP03", true}, {CodeList::payment_condition, "TP04", false},
        {CodeList::payment_condition, "MP01", false}, {CodeList::payment_method, "MP23", true},
        {CodeList::payment_method, "MP24", false}, {CodeList::payment_method, "MP00", false},
        {CodeList::payment_method, "MP+1", false}, {CodeList::payment_method, "MP051", false},
        {CodeList::tax_regime, "RF02", true}, {CodeList::tax_regime, "RF03", false},
        {CodeList::tax_regime, "RF19", true}, {CodeList::tax_regime, "RF20", false},
    };
    for (const auto& c : cases) EXPECT_EQ(valid_code(c.list, c.code), c.valid) << c.code;
    // The reverse check: whatever a list offers must be accepted, so a new row needs a code that
    // valid_code knows.
    for (auto list : {CodeList::document_type, CodeList::payment_condition, CodeList::payment_method,
                      CodeList::tax_regime})
        for (const auto& row : code_list_rows(list)) EXPECT_TRUE(valid_code(list, row.substr(0, 4))) << row;
}

TEST(EinvoiceCodes, PrescribedByTypeAndParty) {
    EXPECT_EQ(document_type_code("FT"), "TD01");
    EXPECT_EQ(document_type_code("FC"), "TD02");
    EXPECT_EQ(document_type_code("FD"), "TD24");
    EXPECT_EQ(document_type_code("AU"), "TD01");
    // DD has no e-invoice code, and the empty string says so.
    EXPECT_EQ(document_type_code("DD"), "");
    EXPECT_EQ(withholding_type('X'), "RT02");
    // A blank mark gives RT01; of the two marks tried here, 'X' alone leads to RT02.
    EXPECT_EQ(withholding_type(' '), "RT01");
}

}  // namespace
}  // namespace qira::documents
