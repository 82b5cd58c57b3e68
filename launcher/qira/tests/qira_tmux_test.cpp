// End-to-end: qira on a real terminal inside a private tmux server, as a new
// user on a new machine: no $QIRA_ROOT, an empty home and working folder.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "archives/record.h"
#include "launcher/qira/start_up.h"
#include "testsupport/stray_nuls.h"
#include "testsupport/tmux.h"
#include "testsupport/tmux_walk.h"
#include "testsupport/usage.h"
#include "testsupport/work_folder.h"

namespace qira::launcher {
namespace {

namespace fs = std::filesystem;
using testsupport::read_file;
using testsupport::TmuxSession;

// The launcher on a fresh install: its own command line, without the
// install root that the walk fixture would name.
class QiraTmux : public testsupport::ProgramWalk {
protected:
    QiraTmux() : ProgramWalk("qira") {}

    void SetUp() override {
        ProgramWalk::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        fs::create_directories(work_);
        fs::create_directories(home_);
        // The desktop's viewer stands in as a script that keeps what it is
        // given as VIEWED.PDF in the working folder.
        fs::create_directories(tools_);
        testsupport::write_file(tools_ / "xdg-open", "#!/bin/sh\ncp \"$1\" VIEWED.PDF\n");
        fs::permissions(tools_ / "xdg-open", fs::perms::owner_all);
        // A fresh install: no QIRA_ROOT (the suite's folders go under
        // ~/qira) and no QIRA_DATA_DIR (the suite's forms and tables are
        // those installed beside its programs). The size of the largest
        // screen of the first day, the company form.
        ASSERT_TRUE(session_.start(130, 52,
                                   {"env", "-u", "QIRA_ROOT", "-u", "QIRA_DATA_DIR", "HOME=" + home_.string(),
                                    "QIRA_BIN_DIR=" + tools_.string(), program().string()},
                                   {"-c", work_.string()}));
        session_.tmux({"set-option", "-w", "-t", "t", "remain-on-exit", "on"});
        ASSERT_TRUE(session_.shows("[Avvio]")) << session_.screen();
    }
    // Clears the date box and types a date, the terminal and Enter on "Avvio".
    // Each box is seen filled before the next key, so that what the test
    // reads after it follows "Avvio".
    void start_with(const std::string& date, const std::string& terminal) const {
        for (int i = 0; i < 10; ++i) session_.keys({"BSpace"});
        session_.keys({date});
        session_.wait_for("Data    " + date + " ");
        session_.keys({"Enter"});
        for (int i = 0; i < 4; ++i) session_.keys({"BSpace"});
        session_.keys({terminal});
        session_.wait_for("Terminale  " + terminal + " ");
        session_.keys({"Enter", "Enter"});
    }
    // Whether the window rang its bell within a second.
    bool bell() const {
        for (int i = 0; i < 50; ++i) {
            if (session_.pane("#{window_bell_flag}") == "1") return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }
    bool main_menu_installed() const { return fs::exists(program().parent_path() / "mainhub"); }

    testsupport::TempFolder folder_{"qira-tmux"};
    const fs::path home_ = folder_.path() / "home";
    const fs::path work_ = folder_.path() / "work";
    const fs::path tools_ = folder_.path() / "tools";
    TmuxSession session_{"qira"};
};

// The first start on an empty folder leads into work: company 001 is made
// and its form opened; filled and saved, the main menu shows its name. Every
// record the day wrote is text, with no byte left NUL.
TEST_F(QiraTmux, NewMachineFirstStartCreatesCompany001AndOpensItsForm) {
    const std::string screen = session_.screen();
    EXPECT_NE(screen.find(":: Olvenio :: Rel. 2025.01a"), std::string::npos) << screen;
    EXPECT_NE(screen.find("Data    " + date_of(std::time(nullptr))), std::string::npos) << screen;
    EXPECT_NE(screen.find("Terminale"), std::string::npos) << screen;
    const fs::path root = home_ / "qira";
    for (const char* folder : {"C/QIRA", "C/QIRA_ELE", "C/1OLV", "C/TELE", "C/TELE/INVIATI", "C/QIRA/PDF"})
        EXPECT_TRUE(fs::is_directory(root / folder)) << folder;
    EXPECT_TRUE(fs::is_directory(work_ / "XML"));

    start_with("150325", "1");
    if (!main_menu_installed() || !fs::exists(program().parent_path() / "textdeck")) {
        session_.wait_for("Programma non trovato");
        return;
    }
    session_.wait_for("creata la ditta 001");
    session_.keys({"Enter"});
    session_.wait_for("Gestione DITTA - codice : 001");
    EXPECT_EQ(read_file(work_ / "INDIT.DAT").substr(0, 4), "1   ");
    EXPECT_EQ(read_file(work_ / "TTY.DAT").substr(9, 3), "001");

    // The name first, then Enter down the form: the sex takes "M", the
    // other fields stay empty, and the record is written after the last.
    session_.keys({"FRANTOIO PRIMO"});
    session_.wait_for("Ragione Sociale.......: FRANTOIO PRIMO");
    std::vector<std::string> keys(10, "Enter");
    keys.push_back("M");
    keys.insert(keys.end(), 32, "Enter");
    session_.keys_one_by_one(keys, std::chrono::milliseconds(40));
    session_.wait_for("[001 - FRANTOIO PRIMO]", {}, std::chrono::seconds(20));

    const std::string company = read_file(work_ / "DIKTA.001");
    EXPECT_EQ(company.substr(0, 40), "FRANTOIO PRIMO" + std::string(26, ' '));
    EXPECT_EQ(company.substr(479, 1), "M");
    EXPECT_EQ(read_file(work_ / "DATA.DAT").substr(0, 17), "1503252025.01a   ");
    EXPECT_EQ(read_file(root / "C" / "QIRA" / "QTERM.DAT"), "1   ");
    EXPECT_EQ(testsupport::stray_nuls(work_), std::vector<std::string>{});
    EXPECT_EQ(testsupport::stray_nuls(root / "C" / "QIRA"), std::vector<std::string>{});
}

// The page text of a PDF, laid out as printed.
std::string page_text(const fs::path& pdf) {
    return testsupport::run_program({"pdftotext", "-layout", pdf.string(), "-"}, true);
}

// Whether `value` stands in one of the four lines below `label` on the page
// text, no more than a few columns off the label's span: the value in the
// box the label heads.
bool in_box_below(const std::string& page, const std::string& label, const std::string& value) {
    std::vector<std::string> lines;
    std::istringstream in(page);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    constexpr size_t near = 12;
    for (size_t i = 0; i < lines.size(); ++i)
        for (size_t at = lines[i].find(label); at != std::string::npos; at = lines[i].find(label, at + 1))
            for (size_t j = i + 1; j < lines.size() && j <= i + 4; ++j)
                for (size_t v = lines[j].find(value); v != std::string::npos; v = lines[j].find(value, v + 1))
                    if (v < at + label.size() + near && v + value.size() + near > at) return true;
    return false;
}

// A party's record of the year's archive: the party file or its additional file.
std::string record_of(const fs::path& file, size_t length, long number) {
    return read_file(file).substr(static_cast<size_t>(number - 1) * length, length);
}

// A first day from an empty folder, as a new user works it through the
// launcher's menus: company 001 and its form (with the e-invoice files
// on), a customer born in an Italian town and one born abroad, their tax
// codes generated, an article, and an invoice of 31 December printed to
// PDF on the suite's own form (none in the working folder) and written as
// an e-invoice that the schema takes.
TEST_F(QiraTmux, FirstDayFromAnEmptyFolderToAnInvoiceOnTheSuitesFormAndItsEInvoice) {
    const fs::path bin = program().parent_path();
    for (const char* program : {"mainhub", "textdeck", "partydesk", "itemdesk", "docdesk"})
        ASSERT_TRUE(fs::exists(bin / program)) << "build the " << program << " target first";
    if (!testsupport::on_path("pdftotext") || !testsupport::on_path("xmllint"))
        GTEST_SKIP() << "poppler-utils or libxml2-utils missing";
    const std::string menu = "[001 - OLEIFICIO SOLE SRL]";

    start_with("311225", "1");
    session_.wait_for("creata la ditta 001");
    session_.keys({"Enter"});
    session_.wait_for("Gestione DITTA - codice : 001");

    // The company: its name, then from the note field F5 to the e-invoice
    // settings (files on, the PDF attached, the transmitter's code), then
    // address, town, VAT number and tax code down the form to its end.
    session_.type("OLEIFICIO SOLE SRL");
    session_.wait_for("Ragione Sociale.......: OLEIFICIO SOLE SRL");
    session_.keys_one_by_one({"Enter", "Enter"});
    session_.wait_for("F5 Fatt Ele");
    session_.keys_one_by_one({"F5", "S", "Enter", "S", "Enter", "Enter"});
    session_.wait_for("Allego    PDF   [S/N]: S");
    session_.type("01234567897");
    session_.keys_one_by_one(std::vector<std::string>(15, "Enter"));
    session_.wait_for("Codice Fiscale       : 01234567897");
    session_.wait_for("F5 Fatt Ele");
    session_.keys_one_by_one({"Enter"});
    for (const char* typed : {"VIA ROMA", "1", "BARI", "BA", "70121", "01234567897", "01234567897"}) {
        session_.type(typed);
        session_.keys_one_by_one({"Enter"});
    }
    session_.wait_for("Codice Fiscale........: 01234567897");
    std::vector<std::string> keys{"X"};
    keys.insert(keys.end(), 32, "Enter");
    session_.keys_one_by_one(keys, std::chrono::milliseconds(40));
    session_.wait_for(menu, {}, std::chrono::seconds(20));

    // Archivi, Clienti: the first customer, born in Bari; the tax code is
    // made as the field is reached.
    session_.keys({"M-a"});
    session_.wait_for("paraMetri");
    session_.keys({"c"});
    session_.wait_for("1GESTIONE CLIENTI");
    // An open field shows a middle dot in each of its places.
    const auto dots = [](int n) {
        std::string shown;
        for (int i = 0; i < n; ++i) shown += "\u00b7";
        return shown;
    };
    struct Customer {
        const char* name;
        const char* address;
        const char* town;
        const char* town_row;
        const char* postal_line;
        const char* birth_place;
        const char* birth_date;
        const char* sex;
        const char* tax_code;  // worked out by hand from the published rule
    };
    const Customer customers[] = {
        {"ROSSI MARIO", "VIA VERDI 3", "BARI", "\u2502BA\u2502PUG\u250270121\u2502072006\u2502A662",
         "Cap............: 70121  Provincia: BA", "BARI", "150380", "M", "RSSMRA80C15A662S"},
        {"MULLER ANNA", "VIA NAZIONALE 10", "ROMA", "\u2502RM\u2502LAZ\u250200118\u2502058091\u2502H501",
         "Cap............: 00118  Provincia: RM", "GERMANIA", "010775", "F", "MLLNNA75L41Z112X"},
    };
    for (size_t k = 0; k < std::size(customers); ++k) {
        const Customer& c = customers[k];
        session_.keys_one_by_one({"Enter", "Enter"});
        session_.wait_for("DelIdDoc");
        session_.type(c.name);
        session_.keys_one_by_one({"Enter", "Enter"});
        session_.type(c.address);
        session_.keys_one_by_one({"Enter", "F9"});
        session_.wait_for("Istat  Cod");
        for (const char* p = c.town; *p; ++p) session_.keys_one_by_one({std::string(1, *p)});
        session_.wait_for(c.town_row);
        session_.keys_one_by_one({"Enter"});
        session_.wait_for(c.postal_line);
        session_.keys_one_by_one({"Enter", "Enter", "Enter"});
        session_.wait_for("\u2502 " + dots(40));  // the birth place
        session_.type(c.birth_place);
        session_.keys_one_by_one({"Enter"});
        session_.type(c.birth_date);
        session_.keys_one_by_one({"Enter", c.sex, "Enter"});
        session_.wait_for(std::string("Codice Fiscale : ") + c.tax_code);
        if (k == 1) {
            // Emptied, and made again with F9.
            session_.keys_one_by_one(std::vector<std::string>(16, "BSpace"), std::chrono::milliseconds(20));
            session_.wait_for("Codice Fiscale : " + dots(16));
            session_.keys_one_by_one({"F9"});
            session_.wait_for(std::string("Codice Fiscale : ") + c.tax_code);
        }
        session_.keys_one_by_one({"Enter", "F2"});
        session_.wait_for("[    " + std::to_string(k + 1) + "]", "DelIdDoc");
        const std::string party = record_of(work_ / "CLIENT25.001", 500, static_cast<long>(k + 1));
        EXPECT_EQ(party.substr(0, 11), c.name);
        EXPECT_EQ(party.substr(165, 16), c.tax_code);
        EXPECT_EQ(party.substr(495, 1), c.sex);
        const std::string additional = record_of(work_ / "ALCLIE25.001", 1000, static_cast<long>(k + 1));
        EXPECT_EQ(archives::trim(additional.substr(507, 40)), c.birth_place);
        EXPECT_EQ(additional.substr(547, 6), c.birth_date);
    }
    session_.keys({"Escape"});
    session_.wait_for(menu);

    // Archivi, Articoli: one article, VAT 22 %, list 1 at 45.00.
    session_.keys({"M-a"});
    session_.wait_for("paraMetri");
    session_.keys({"a"});
    session_.wait_for("Ric Listin");
    session_.keys_one_by_one({"Enter"});
    session_.wait_for("F3 Duplica Ar");
    session_.keys_one_by_one({"Enter", "Enter", "Enter"});
    session_.type("OLIO EXTRAVERGINE 5 L");
    session_.keys_one_by_one(std::vector<std::string>(17, "Enter"));
    session_.wait_for("Mod Aliq %");
    session_.type("22");
    session_.keys_one_by_one({"Enter", "Enter", "Enter", "Enter", "Enter"});
    session_.wait_for("Ricalc Lis");
    session_.keys_one_by_one({"Enter"});
    session_.type("45");
    session_.keys_one_by_one({"Enter"});
    session_.wait_for("45.00\u2502     54.90");
    session_.keys_one_by_one({"F2"});
    session_.wait_for("[    1]");
    EXPECT_EQ(read_file(work_ / "ARTICO25.001").substr(0, 21), "OLIO EXTRAVERGINE 5 L");
    session_.keys({"Escape"});
    session_.wait_for(menu);

    // Movimenti, Fatture: an invoice of the work date to the first
    // customer, ten of the article at its list price, saved with F9.
    session_.keys({"M-m"});
    session_.wait_for("Fatture e movimenti di magazzino");
    session_.keys({"f"});
    session_.wait_for("Ultimo Doc");
    session_.keys_one_by_one({"Enter"});
    session_.wait_for("F2 Stampa Doc");
    session_.keys_one_by_one({"Enter", "Enter", "Enter"});
    session_.wait_for("Data:  311225");
    session_.keys_one_by_one({"Enter", "Enter", "Enter", "Enter"});
    session_.wait_for("F8 Ric Nome");
    session_.keys_one_by_one({"1", "Enter"});
    session_.wait_for("RSSMRA80C15A662S");
    session_.keys_one_by_one(std::vector<std::string>(10, "Enter"));
    session_.wait_for("Fine Docum");
    session_.keys_one_by_one({"1", "0", "Enter", "1", "Enter"});
    session_.wait_for("OLIO EXTRAVERGINE 5 L");
    session_.keys_one_by_one(std::vector<std::string>(9, "Enter"));
    session_.wait_for("450.00\u250222");
    session_.wait_for("Fine Docum");
    session_.keys_one_by_one({"F9"});
    session_.wait_for("[S/N/P/E/A/X/V/M/F]: ");

    // The print settings (F1) on plain paper, for the firm's heading on the
    // suite's form; then P: the PDF under the customer's name, shown, and
    // the e-invoice after it.
    session_.keys_one_by_one({"F1"});
    session_.keys_one_by_one(std::vector<std::string>(25, "Enter"));
    session_.wait_for("[I/B/P]: \u00b7");
    session_.keys_one_by_one({"B", "Enter", "1", "Enter", "N", "Enter", "1", "Enter"});
    session_.wait_for("N\u00b0 Copie: 1");
    session_.wait_for("[S/N/P/E/A/X/V/M/F]: ");
    session_.keys_one_by_one({"BSpace", "P", "Enter"});
    session_.wait_for("Creo il file XML [S/N]: S", {}, std::chrono::seconds(20));
    session_.keys_one_by_one({"Enter"});
    session_.wait_for("[S/N/P/E/A/X/V/M/F]: ", "Creo il file XML", std::chrono::seconds(20));

    const fs::path pdf = work_ / "ROSSI_MARI_FT_1_2025.PDF";
    ASSERT_TRUE(testsupport::wait_for_file(pdf));
    ASSERT_TRUE(testsupport::wait_for_file(work_ / "VIEWED.PDF"));
    EXPECT_EQ(read_file(work_ / "VIEWED.PDF"), read_file(pdf));
    EXPECT_FALSE(fs::exists(work_ / "FATTURA.PDF"));  // the suite's form, never copied in
    const std::string page = page_text(pdf);
    const std::pair<const char*, const char*> boxes[] = {
        {"Cedente / prestatore", "OLEIFICIO SOLE SRL"},
        {"Spett.le / cessionario committente", "ROSSI MARIO"},
        {"Codice fiscale", "RSSMRA80C15A662S"},
        {"Data", "31/12/2025"},
        {"Tipo documento", "FATTURA"},
        {"Descrizione", "OLIO EXTRAVERGINE 5 L"},
        {"Quantita'", "10.00"},
        {"Prezzo", "45.00"},
        {"Importo", "450.00"},
        {"Totale imponibile", "450.00"},
        {"Totale IVA", "99.00"},
        {"Totale documento", "549.00"},
    };
    for (const auto& [label, value] : boxes) EXPECT_TRUE(in_box_below(page, label, value)) << label << "\n" << page;
    EXPECT_NE(page.find("P Iva: 01234567897"), std::string::npos) << page;

    // The e-invoice: in the company's e-invoice folder and in XML/, taken
    // by the schema, with the generated tax code and the invoice's total.
    const fs::path xml = home_ / "qira" / "C" / "QIRA_ELE" / "IT01234567897_00001.xml";
    ASSERT_TRUE(testsupport::wait_for_file(xml));
    EXPECT_EQ(read_file(work_ / "XML" / "IT01234567897_00001.xml"), read_file(xml));
    const std::string schema = QIRA_SCHEMA_DIR;
    int status = -1;
    {
        const testsupport::EnvVar catalog("XML_CATALOG_FILES", (schema + "/catalog.xml").c_str());
        testsupport::run_program({"xmllint", "--nonet", "--noout", "--schema",
                                  schema + "/Schema_del_file_xml_FatturaPA_v1.2.2.xsd", xml.string()},
                                 false, &status);
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << read_file(xml);
    const std::string invoice = read_file(xml);
    for (const char* element : {"<CodiceFiscale>RSSMRA80C15A662S</CodiceFiscale>", "<Data>2025-12-31</Data>",
                                "<ImportoTotaleDocumento>549.00</ImportoTotaleDocumento>", "<Allegati>"})
        EXPECT_NE(invoice.find(element), std::string::npos) << element;

    // The first save of every program of the day (the company, the
    // customers, the article, the invoice with its counters and postings)
    // wrote text only: no byte left NUL.
    EXPECT_EQ(testsupport::stray_nuls(work_), std::vector<std::string>{});
    EXPECT_EQ(testsupport::stray_nuls(home_ / "qira" / "C" / "QIRA"), std::vector<std::string>{});
}

TEST_F(QiraTmux, WrongDatesBeepOrComeBackAndALeapDayOf2000IsTaken) {
    start_with("15032", "1");
    session_.wait_for("Data    " + date_of(std::time(nullptr)));
    EXPECT_NE(session_.pane("#{window_bell_flag}"), "1");
    start_with("290225", "1");
    EXPECT_TRUE(bell());
    session_.wait_for("Data    " + date_of(std::time(nullptr)));
    EXPECT_EQ(read_file(work_ / "DATA.DAT"), "");

    start_with("290200", "1");
    session_.wait_for(main_menu_installed() ? ":: Olvenio W 2025.01a :: 29.02.00" : "Programma non trovato: mainhub");
    EXPECT_EQ(read_file(work_ / "DATA.DAT").substr(0, 6), "290200");
}

TEST_F(QiraTmux, EscEndsTheLauncherWithoutWritingTheDay) {
    session_.keys({"Escape"});
    bool ended = false;
    for (int i = 0; i < 100 && !ended; ++i) {
        ended = session_.pane("#{pane_dead}") == "1";
        if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_TRUE(ended) << session_.screen();
    EXPECT_EQ(read_file(work_ / "DATA.DAT"), "");
}

TEST(QiraUsage, HelpAndWrongArgumentsAnswerFromTheShell) {
    testsupport::expect_usage_answers((std::filesystem::path(QIRA_BIN_DIR) / "qira").string(), {"150325"});
}

}  // namespace
}  // namespace qira::launcher
