// The print forms and the soft font as the build delivers them.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "data/forms/delivered_forms.h"
#include "framework/pcl.h"
#include "platform/paths/suite_files.h"
#include "testsupport/tmux.h"
#include "testsupport/work_folder.h"

namespace qira {
namespace {

namespace fs = std::filesystem;

// The -layout switch keeps the words of one printed line side by side, so a label of several words
// stays one searchable string; "-" sends the text to standard output instead of a file.
std::string text_of(const fs::path& pdf) { return testsupport::run_program({"pdftotext", "-layout", pdf.string(), "-"}, true); }

// Each form is checked with outside PDF tools: pdfinfo for page count and paper size, pdftotext
// for the printed words. Labels are compared byte for byte, so an accented ending is spelled with
// an apostrophe, as in "Quantita'".
TEST(DeliveredForms, OnePageEachWithItsLabels) {
    struct Case {
        const char* name;
        std::vector<const char*> labels;
    } cases[] = {
        {"FATTURA.PDF", {"Cedente / prestatore", "Spett.le / cessionario committente", "Cod. cliente", "Partita IVA",
                         "Codice fiscale", "Numero", "Data", "Tipo documento", "Pagina", "Pagamento", "Banca",
                         "Descrizione", "U.M.", "Quantita'", "Prezzo", "Sc.%", "Importo", "IVA",
                         "Totale imponibile", "Totale IVA", "Totale documento", "Dati del trasporto"}},
        {"BUONOC.PDF", {"BOLLETTA DI CARICO", "Conferente", "Codice fiscale - Partita IVA", "Bolletta n.", "D.d.t. n.",
                        "Tipo conferimento", "Trasporto a cura del", "Prodotto", "Lordo Kg", "Imponibile", "Totale",
                        "Firma per ricevuta"}},
        {"BOLSAN.PDF", {"BOLLETTA DI CARICO", "Sansa", "Conferente", "Bolletta n.", "D.d.t. n.", "Vettore",
                        "Peso lordo Kg", "Tara Kg", "Peso netto Kg"}},
        {"ZEZIRERA.PDF", {"Mittente", "Destinatario", "Pedana n.", "Varieta' / descrizione", "Lotto", "Calibro",
                          "Colli", "Netto Kg", "Etichetta della pedana"}},
        {"PASS.PDF", {"Passaporto delle piante / Plant Passport", "Nome botanico", "Codice di tracciabilita'",
                      "Paese di origine"}},
    };
    for (const Case& c : cases) {
        const fs::path pdf = paths::suite_data_folder() / c.name;
        // A missing file ends the test here, as the tools below would have nothing to read; the
        // later checks carry on, so one run reports every label that is absent.
        ASSERT_TRUE(fs::exists(pdf)) << pdf;
        const std::string info = testsupport::run_program({"pdfinfo", pdf.string()}, true);
        // The line end after the 1 matters: without it "Pages: 12" would match too.
        EXPECT_TRUE(std::regex_search(info, std::regex("Pages:\\s+1\\n"))) << c.name << "\n" << info;
        // A4 in points: 210 mm / 25.4 * 72 = 595.276 and 297 mm / 25.4 * 72 = 841.89.
        EXPECT_TRUE(std::regex_search(info, std::regex("595\\.276 x 841\\.89 pts"))) << c.name << "\n" << info;
        const std::string text = text_of(pdf);
        for (const char* label : c.labels) EXPECT_NE(text.find(label), std::string::npos) << c.name << ": " << label;
    }
}

// The soft font goes in front of every form print: the converter takes it
// without a warning and it draws nothing of its own.
TEST(DeliveredForms, SoftFontIsQuietPcl) {
    const std::string font = testsupport::read_file(paths::suite_data_folder() / "fon612.prn");
    ASSERT_EQ(font, forms::soft_font());
    std::vector<framework::PdfPage> pages;
    // The literal is split after the second \x1B because a hex escape swallows every hex digit
    // that follows, and the E would become part of it.
    const framework::PclConversion read = framework::pcl_pages(font + "\x1B(612  X\x1B" "Etesto", pages);
    ASSERT_TRUE(read.ok) << read.message;
    // The message is built only when the check fails, so front() is never called on an empty list.
    EXPECT_TRUE(read.warnings.empty()) << read.warnings.front();
    EXPECT_EQ(read.pages, 1);
}

}  // namespace
}  // namespace qira
