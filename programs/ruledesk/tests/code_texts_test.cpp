// The code list's rows and a code's explanation text.
#include "programs/ruledesk/code_texts.h"

#include <gtest/gtest.h>

#include <vector>

namespace qira::ruledesk {
namespace {

// Sets only the text of the leading entries; the rest keep their defaults. Each list must fit its
// array.
archives::Codope code_with(const std::vector<std::string>& required, const std::vector<std::string>& admitted) {
    archives::Codope c;
    c.operation_code = "TL1";
    for (size_t i = 0; i < required.size(); ++i) c.mandatory_fields[i].text = required[i];
    for (size_t i = 0; i < admitted.size(); ++i) c.optional_fields[i].text = admitted[i];
    return c;
}

TEST(CodeTexts, ListRowShowsFifteenRequiredAndNineteenAdmittedEntries) {
    // Each list has one entry more than the row shows: 49 and 12 fill the last places shown, and
    // the 7 and 8 after them must not appear.
    std::vector<std::string> required(16, "7"), admitted(20, "8");
    required[14] = "49";
    admitted[18] = "12";
    const std::string bar(1, static_cast<char>(179));
    std::string expected = "TL1  " + bar;
    for (int i = 0; i < 14; ++i) expected += "7  ";
    expected += "49 " + bar;
    for (int i = 0; i < 18; ++i) expected += "8  ";
    // The 12 after the bar is the second argument, not an entry.
    expected += "12 " + bar + "  12  ";
    EXPECT_EQ(code_list_row(code_with(required, admitted), 12), expected);
    // 12 + 33 = 45 characters, the width of fifteen three-character entries.
    EXPECT_EQ(code_list_title(), "CODOP" + bar + " OBBLIGATORI" + std::string(33, ' ') + bar + "FACOLTATIVI");
}

TEST(CodeTexts, ExplanationListsOnlyTheEntriesAboveZero) {
    // 0, the empty text, 1E999 (too big for a double) and 50 must give no line.
    const std::string text = explanation_text(code_with({"1", "3", "0", "", "1E999"}, {"49", "50"}));
    const std::string dashes(100, '-');
    const std::string one = "1  CUAA (Codice fiscale o partita IVA) dell'impresa";
    const std::string three = "3  Numero dell'operazione";
    const std::string last = "49 Tipo record inviato";
    // Entry lines are padded to 78 characters; the dashes run straight into the heading.
    EXPECT_EQ(text, "Codice Operazione: TL1\r\n" + dashes + "OBBLIGATORI\r\n" + one + std::string(78 - one.size(), ' ') +
                        "\r\n" + three + std::string(78 - three.size(), ' ') + "\r\n\r\n" + dashes +
                        "FACOLTATIVI\r\n" + last + std::string(78 - last.size(), ' ') + "\r\n");
}

}  // namespace
}  // namespace qira::ruledesk
