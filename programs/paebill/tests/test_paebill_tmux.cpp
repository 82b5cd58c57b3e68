// End-to-end: paebill on a real terminal inside a private tmux server, in a
// working folder made by the test: invoice 121/A of a public administration
// sent into the e-invoice folder, and an invoice to a customer without CAP
// refused, keyed as a user would.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "archives/document_lines.h"
#include "archives/layouts.h"
#include "archives/numtext.h"
#include "documents/einvoice/tests/einvoice_fixture.h"
#include "testsupport/records.h"
#include "testsupport/tmux.h"
#include "testsupport/tmux_walk.h"

namespace qira::paebill {
namespace {

namespace fs = std::filesystem;
using testsupport::eventually;
using testsupport::read_file;
using testsupport::TmuxSession;

archives::Num num(float v) { return archives::number_field(v); }

// Fills the working folder before paebill starts: the work date, the company, two customers and
// one invoice for each. The two invoices are written alike, so what sets 28 apart from 27 is its
// customer. A changed value here must be carried into the screen and XML texts the test expects.
class PaebillFolder : public testsupport::RecordFolder {
public:
    PaebillFolder() : RecordFolder("paebill-tmux", "24") {
        write_terminal_001();
        archives::Data data;
        data.work_date = "050324";
        data.release_text = "2024.01a";
        put(archives::Data_slot, 1, data, archives::W_61);
        archives::Dikta c;
        c.company_name = "Frantoio Rossi";
        c.company_address = "Via Roma 1";
        c.company_city = "Siracusa";
        c.company_vat_number = "01234567890";
        c.company_post_code = "96100";
        c.company_province = "SR";
        c.company_fiscal_code = "01234567890";
        c.rea_province = "SR";
        c.rea_number = "123456";
        c.share_capital = "10.000,00";
        put(archives::Dikta_slot, 1, c, archives::W_60);
        // Set before the party records are put: type 1 stands for the customers.
        archive().set_party_type(1);
        // Customer 7, a public administration; customer 8 without CAP.
        for (long k : {7L, 8L}) {
            archives::Party p;
            p.party_name = k == 7 ? "Comune di Noto" : "Scuola Media";
            p.party_address = "Piazza Municipio 1";
            // Apart from the name, the CAP is the one value in which the two customers differ, so
            // the refusal of invoice 28 can be put down to it.
            p.party_cap = k == 7 ? "96017" : "";
            p.party_town = "Noto";
            p.party_province = "SR";
            p.party_vat_no = "00123450891";
            p.party_tax_code = "00123450891";
            p.party_ipa_code = "UF7Y2K";
            p.party_type = "P";
            put(archives::Party_slot, k, p, archives::W_2);
            archives::PartyAdditional a;
            put(archives::PartyAdditional_slot, k, a, archives::W_22);
        }
        document(27, 7);
        document(28, 8);
    }

private:
    // Invoice 121/A of 05/03/24: 10 x 5.00 at 22 % and 100.00 at 10 % less 10 %.
    void document(long n, long party) {
        archives::Intfat i;
        i.doc_party = std::to_string(party);
        i.doc_number = "121";
        i.doc_date = "050324";
        put(archives::Intfat_slot, n, i, archives::W_12);
        archives::Tipfat t;
        t.doc_type = "FT";
        t.number_suffix = "A";
        put(archives::Tipfat_slot, n, t, archives::W_9);
        archives::Datfat d;
        put(archives::Datfat_slot, n, d, archives::W_14);
        struct Line {
            float qty, price;
            const char* description;
            const char* vat;
            float discount;
        };
        // 10 x 5.00 is 50.00 with 11.00 of VAT; 100.00 less 10 % is 90.00 with 9.00 of VAT. That
        // gives the 140.00, 20.00 and 160.00 looked for on the screen.
        const Line lines[] = {{10, 5, "Olio extravergine", "22", 0}, {1, 100, "Trasporto", "10", 10}};
        // The line records after the second are written too, with their default contents, so that
        // the document has its full set of lines in both files.
        for (int k = 1; k <= archives::lines_per_document; ++k) {
            archives::Fattur f;
            archives::Fatdor g;
            if (k <= 2) {
                const Line& l = lines[k - 1];
                f.line_qty = num(l.qty);
                f.line_description = l.description;
                f.line_price = num(l.price);
                f.line_vat_code = l.vat;
                f.line_discount1 = num(l.discount);
            }
            put(archives::Fattur_slot, archives::document_line_record(n, k), f, archives::W_18);
            put(archives::Fatdor_slot, archives::document_line_record(n, k), g, archives::W_19);
        }
    }
};

class PaebillTmux : public testsupport::ProgramWalk {
protected:
    PaebillTmux() : ProgramWalk("paebill") {}
};

// The steps build on one another: F2 and then F1 change the company record, and the file sent
// afterwards must carry those changes. A second session then takes its document from the menu
// record instead of the argument. Waits on a screen text come before the next keys, so that these
// reach the prompt they are meant for.
TEST_F(PaebillTmux, PublicAdministrationInvoiceSentAndACustomerWithoutCapRefused) {
    PaebillFolder folder;
    // The test's own archive is closed before paebill opens the same files, and again before the
    // second session.
    folder.archive().close_all();
    const std::vector<std::string> options = {"-e", "PATH=/usr/bin:/bin"};

    TmuxSession session("paebill", "pa");
    ASSERT_TRUE(start_with(session, folder, 130, 50, {program().string(), "27"}, options));
    // The name is made of IT, the company's code and the document number in five digits. The texts
    // below are looked for in a single copy of the screen, taken after this one has appeared.
    session.wait_for("Nome File       : IT01234567890_00027.xml");
    const std::string screen = session.screen();
    for (const char* text : {"Fattura n.   27", "Del 05/03/24", "Comune di Noto", "Imponibile      :     140.00",
                             "IVA             :      20.00", "Totale Documento:     160.00",
                             "Regime Fiscale       : RF01", "Tipo Documento       : TD01",
                             "Codice Fiscale: 01234567890", "Esigibilita' IVA IDS : I"})
        EXPECT_NE(screen.find(text), std::string::npos) << text << "\n" << screen;

    // F2: the transmitter's phone and e-mail typed in; only these fields
    // (and the code confirmed) reach the company record.
    const std::string company_before = read_file("DIKTA.001");
    session.keys({"F2"});
    // The first Enter confirms the code as shown and moves on to the phone.
    session.keys_one_by_one({"Enter"}, std::chrono::milliseconds(80));
    session.type("0931123456");
    session.keys_one_by_one({"Enter"}, std::chrono::milliseconds(80));
    session.type("Ufficio@Frantoio.it");
    session.keys_one_by_one({"Enter"}, std::chrono::milliseconds(80));
    // The file is read again until the change arrives, since the keys return before the program
    // has written. The address was typed with capitals and is expected in small letters.
    ASSERT_TRUE(eventually([] { return read_file("DIKTA.001").substr(609, 19) == "ufficio@frantoio.it"; }))
        << session.screen();
    const std::string company_after = read_file("DIKTA.001");
    // The code and the phone fill bytes 573 to 608 with their trailing blanks, and the e-mail
    // starts at 609. The comparison with the earlier record resumes at 649, where the next field
    // begins.
    EXPECT_EQ(company_after.substr(573, 36), "01234567890     0931123456          ");
    EXPECT_EQ(company_after.substr(0, 573), company_before.substr(0, 573));
    EXPECT_EQ(company_after.substr(649), company_before.substr(649));

    // F1: the tax regime from its list (RF04, the third row), the other
    // codes confirmed as shown (their defaults reach the record now), split
    // payment (in memory only); nothing else of the record changes.
    session.wait_for("Creazione del File Telematico");
    session.keys({"F1"});
    session.keys_one_by_one({"F9"}, std::chrono::milliseconds(150));
    session.wait_for("Regime Fiscale");
    session.keys_one_by_one({"Down", "Down", "Enter"}, std::chrono::milliseconds(120));
    session.keys_one_by_one({"Enter", "Enter", "Enter", "Enter", "BSpace", "S", "Enter"},
                            std::chrono::milliseconds(100));
    ASSERT_TRUE(eventually([] { return read_file("DIKTA.001").substr(649, 4) == "RF04"; })) << session.screen();
    // Three codes of four characters follow the regime, at 653, 657 and 661. From 665 on the
    // record must still equal the copy taken before F2, so this covers both edits.
    EXPECT_EQ(read_file("DIKTA.001").substr(653, 12), "TD01TP02MP05");
    EXPECT_EQ(read_file("DIKTA.001").substr(665), company_before.substr(665));
    session.wait_for("Esigibilita' IVA IDS : S");
    // With split payment the customer does not pay the VAT to the seller, so the total falls from
    // 160.00 to 140.00.
    session.wait_for("Totale Documento:     140.00");

    session.wait_for("Creazione del File Telematico");
    // BSpace removes the answer already in the field before S is typed.
    session.keys_one_by_one({"BSpace", "S", "Enter"}, std::chrono::milliseconds(80));
    session.wait_for("sul dischetto [S/N/H]:");
    // Enter alone takes the answer offered for the disk question.
    session.keys_one_by_one({"Enter"}, std::chrono::milliseconds(80));
    // The message is awaited first, as the copy may not be there before it.
    session.wait_for("Copiato in");
    const fs::path sent = folder.root() / "C" / "QIRA_ELE" / "IT01234567890_00027.xml";
    ASSERT_TRUE(fs::exists(sent)) << session.screen();
    EXPECT_EQ(documents::einvoice::testing::xmllint(sent), 0);
    const std::string xml = read_file(sent);
    // These texts tie the file to its sources: the number joined with its suffix, the share
    // capital turned from 10.000,00 into 10000.00, the phone, e-mail and regime just keyed, and
    // the payment without VAT. The last one also fixes the CR LF line ends and the indentation.
    for (const char* text : {"<Numero>121/A</Numero>", "versione=\"FPA12\"", "<FormatoTrasmissione>FPA12<",
                             "<CodiceDestinatario>UF7Y2K<", "<CapitaleSociale>10000.00<",
                             "<Telefono>0931123456</Telefono>", "<Email>ufficio@frantoio.it</Email>",
                             "<RegimeFiscale>RF04<", "<EsigibilitaIVA>S<", "<ImportoPagamento>140.00<",
                             "<AliquotaIVA>10.00</AliquotaIVA>\r\n                <ImponibileImporto>90.00"
                             "</ImponibileImporto>\r\n                <Imposta>9.00<"})
        EXPECT_NE(xml.find(text), std::string::npos) << text;
    // The copy in the XML folder must match the sent one byte for byte.
    EXPECT_EQ(read_file("XML/IT01234567890_00027.xml"), xml);
    session.keys({"Enter"});
    session.wait_for("Creazione del File Telematico");
    session.keys_one_by_one({"Escape"}, std::chrono::milliseconds(80));
    // The end of the program shows in one of two ways: the session is gone, or it lives on and the
    // pane title no longer names the invoice program.
    EXPECT_TRUE(eventually(
        [&] { return !session.running() || session.pane("#{pane_title}").find("fattura PA") == std::string::npos; }));

    // The document docdesk left in the menu record, whose customer has no CAP.
    archives::Qmenu menu;
    // Four characters, right-aligned, as the menu field holds the number.
    menu.handover_number = "  28";
    folder.put(archives::Qmenu_slot, 1, menu, archives::W_90);
    folder.archive().close_all();
    TmuxSession second("paebill", "pb");
    // No argument is passed this time, so the document can come from the menu record alone; the
    // customer's name on the screen proves that 28 was taken.
    ASSERT_TRUE(start(second, folder, 130, 50, options));
    second.wait_for("Scuola Media");
    second.keys_one_by_one({"BSpace", "S", "Enter"}, std::chrono::milliseconds(80));
    second.wait_for("Manca il CAP del cliente");
    // The handed-over number is blanked once used, so a later start does not find it again. This
    // holds although the invoice was refused.
    EXPECT_EQ(read_file("QMENU.DAT").substr(10, 4), "    ");
    EXPECT_FALSE(fs::exists(folder.root() / "C" / "QIRA_ELE" / "IT01234567890_00028.xml"));
    second.keys({"Enter"});
    second.wait_for("Creazione del File Telematico");
    // F7 without the check page's address in the settings says so; then
    // the answer in the field ("N") is acted on: the program ends.
    second.keys({"F7"});
    second.wait_for("Pagina di controllo non impostata (paebill.check_page_url in installation.conf)");
    second.keys({"Enter"});
    EXPECT_TRUE(eventually([&] {
        return !second.running() || second.pane("#{pane_title}").find("fattura PA") == std::string::npos;
    }));
}

}  // namespace
}  // namespace qira::paebill
