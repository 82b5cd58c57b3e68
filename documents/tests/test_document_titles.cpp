// The page titles by document type and marks.
#include "documents/document_titles.h"

#include <gtest/gtest.h>

namespace qira::documents {
namespace {

// Passes document_title a type code with a set of marks and compares the whole title, leading
// blank and padding included. Marks a case does not name keep their TitleMarks defaults.
TEST(DocumentTitles, ByTypeAndMarks) {
    struct Case { const char* type; TitleMarks marks; const char* title; };
    // Neighbouring cases show which mark wins: 'A' alone gives the accompanying title, but
    // together with deferred it gives the deferred one. The padding differs from title to title,
    // so the blanks must match exactly.
    const Case cases[] = {
        {"FT", {}, " FATTURA             "},
        {"FT", {.immediate = 'S'}, " FATTURA IMMEDIATA   "},
        {"FT", {.immediate = 'A'}, " FATTURA ACCOMPAGNATORIA"},
        {"FT", {.immediate = 'A', .deferred = true}, " FATTURA DIFFERITA   "},
        {"AU", {}, " AUTOFATTURA         "},
        {"AU", {.private_seller = true}, " RICEVUTA ACQ DA PRIVATI"},
        {"DD", {}, " D D T               "},
        {"DD", {.voucher_kind = true}, " BUONO DI CONSEGNA   "},
        {"DD", {.voucher_copy = true}, " B U O N O"},
        {"NC", {}, " NOTA DI CREDITO     "},
        {"FC", {}, " FATTURA DI ACCONTO  "},
        // Types no printed title names carry their own caption.
        {"CO", {}, " CORRISPETTIVO       "},
        {"RC", {}, " RESO DA CLIENTE     "},
        {"RD", {}, " RESO DA DEPOSITO    "},
        {"DA", {}, " DAS                 "},
    };
    for (const Case& c : cases) EXPECT_EQ(document_title(c.type, c.marks), c.title) << c.type;
}

}  // namespace
}  // namespace qira::documents
