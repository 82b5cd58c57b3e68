// The print dialog on a stored invoice: its window and prompt, the options
// walk and what it stores, the transport walk, the e-invoice codes and the
// mail preconditions.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "programs/docdesk/tests/docdesk_fixture.h"
#include "programs/docdesk/tests/scripted_desk.h"

namespace qira::documents {
namespace {

using namespace desk_testing;

// Settings a company has once it has printed: plain paper, model 1, one copy.
archives::Parfat printed_settings() {
    archives::Parfat p;
    p.bank1_name = "BANCA UNO";
    p.print_paper = "B";
    p.print_model = "1";
    p.print_graphics = "N";
    p.print_copies = "1";
    p.bank_choice = "1";
    return p;
}

struct DialogFolder : DocdeskFolder {
    explicit DialogFolder(const std::string& name, const archives::Parfat& settings = printed_settings())
        : DocdeskFolder(name) {
        company_with_documents(*this, 1);
        put(archives::Parfat_slot, 1, settings, archives::W_31);
        close();
    }
    std::string record_1(int slot) {
        archive().O(slot);
        archive().get(slot, 1);
        std::string bytes = archive().buffer(slot).bytes();
        close();
        return bytes;
    }
};

// Document 1 shown, then F2 on its type field: the dialog's prompt.
std::vector<Event> to_the_dialog() { return typed("1") + keys({Key::F2}); }
// From the prompt, the options walk up to the bank choice (seven steps taken).
std::vector<Event> to_the_bank_choice() { return keys({Key::F1}) + enters(7); }

TEST(PrintDialog, StoredInvoiceOpensTheDialogWithItsPrompt) {
    DialogFolder folder("print-open");
    HeaderRun run(to_the_dialog());
    EXPECT_TRUE(testsupport::ever_shown(*run.backend, "STAMPA DOCUMENTO"));
    EXPECT_TRUE(testsupport::ever_shown(*run.backend, "[S/N/P/E/A/X/V/M/F]: ", 40));
    EXPECT_TRUE(testsupport::ever_shown(*run.backend, "Pdf (nome_numero)", 34));
    EXPECT_FALSE(testsupport::ever_shown(*run.backend, "Stampa non ancora disponibile"));
}

TEST(PrintDialog, OptionsWalkStoresTheBankChoiceAndTheCopies) {
    DialogFolder folder("print-walk");
    // Bank choice 2, the 14 bank fields and the models as they are, then 3 copies.
    HeaderRun run(to_the_dialog() + to_the_bank_choice() + typed("2") + enters(14 + 5) + typed("3") +
                  keys({Key::Esc}));
    const std::string parfat = folder.record_1(archives::Parfat_slot);
    EXPECT_EQ(parfat.substr(184, 1), "2");
    EXPECT_EQ(parfat.substr(65, 1), "3");
    EXPECT_EQ(parfat.substr(0, 9), "BANCA UNO");
    EXPECT_EQ(run.beeps(), 0u);
}

TEST(PrintDialog, WalkLeftWithEscLeavesTheSettingsAsTheyWere) {
    DialogFolder folder("print-walk-esc");
    const std::string before = folder.record_1(archives::Parfat_slot);
    HeaderRun run(to_the_dialog() + to_the_bank_choice() + typed("2") + enters(3) + keys({Key::Esc, Key::Esc}));
    EXPECT_EQ(folder.record_1(archives::Parfat_slot), before);
}

TEST(PrintDialog, WalkChecksItsAnswers) {
    struct Case {
        const char* what;
        std::vector<Event> keys;  // from the bank choice on
        size_t beeps;
    } cases[] = {
        {"bank choice 3", typed("3"), 1},
        {"ABI with a letter", enters(5) + typed("3O69"), 1},
        {"IBAN check digits wrong", enters(1) + enters(1) + typed("IT") + typed("61") + typed("X") +
                                        typed("05428") + typed("11101") + typed("000000123456"), 1},
        {"IBAN right", enters(1) + enters(1) + typed("IT") + typed("60") + typed("X") + typed("05428") +
                           typed("11101") + typed("000000123456"), 0},
        {"no copies", enters(1 + 14 + 5) + typed("0"), 1},
    };
    for (const Case& c : cases) {
        DialogFolder folder("print-walk-checks");
        HeaderRun run(to_the_dialog() + to_the_bank_choice() + c.keys + keys({Key::Esc, Key::Esc}));
        EXPECT_EQ(run.beeps(), c.beeps) << c.what;
    }
}

TEST(PrintDialog, CodesComeFromTheSchemaAndTheList) {
    // Down-payment invoice codes: TD99 is refused, F9 and the seventh row put TD01.
    DialogFolder folder("print-codes");
    std::vector<Event> to_type_code = to_the_dialog() + keys({Key::F1}) + enters(4);
    HeaderRun refused(to_type_code + typed("TD99") + keys({Key::Esc, Key::Esc}));
    EXPECT_EQ(refused.beeps(), 1u);
    std::vector<Event> pick = keys({Key::F9}) + std::vector<Event>(6, key(Key::Down)) + enters(1);
    HeaderRun chosen(to_type_code + typed("TD05") + keys({Key::Up}) + pick + enters(1) + keys({Key::Esc, Key::Esc}));
    EXPECT_TRUE(testsupport::ever_shown(*chosen.backend, "Tipo Documento"));
    EXPECT_EQ(chosen.beeps(), 0u);
}

TEST(PrintDialog, TransportWalk) {
    DialogFolder folder("print-transport");
    // F2: date from the document (F9), time 24:00 refused, then 09:30; the
    // carrier's first line typed, every other text as it is.
    HeaderRun run(to_the_dialog() + keys({Key::F2, Key::F9}) + enters(1) + typed("2400") + typed("0930") +
                  enters(5) + typed("Rossi Trasporti") + enters(2) + keys({Key::Esc}));
    EXPECT_EQ(run.beeps(), 1u);
    EXPECT_TRUE(testsupport::ever_shown(*run.backend, "15/03/25", 13));
    EXPECT_EQ(run.state().print.transport_time, "09:30");
    const std::string parfatac = folder.record_1(archives::Parfatac_slot);
    EXPECT_EQ(parfatac.substr(221, 30), archives::fit("Rossi Trasporti", 30));
    EXPECT_EQ(parfatac.substr(60, 30), archives::fit("Vettore", 30));
}

TEST(PrintDialog, MailAnswersNeedTheCustomersAddressAndTheServer) {
    DialogFolder folder("print-mail");
    HeaderRun no_address(to_the_dialog() + typed("E") + enters(1) + keys({Key::Esc}));
    EXPECT_TRUE(testsupport::ever_shown(*no_address.backend, "manca l'email del cliente", 41));

    archives::Party party;
    party.party_name = "Rossi Mario";
    party.party_email = "rossi@example.it";
    folder.archive().set_party_type(1);
    folder.archive().O(2);
    folder.put(2, 1, party, archives::W_2);
    folder.close();
    HeaderRun no_server(to_the_dialog() + typed("M") + enters(1) + keys({Key::Esc}));
    EXPECT_TRUE(testsupport::ever_shown(*no_server.backend, "manca il server SMTP", 41));
    struct stat st {};  // the settings file made here is its owner's only
    ASSERT_EQ(::stat("INVISI.DAT", &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(PrintDialog, ReceiptKindAndCreditNoteModel) {
    archives::Parfat settings = printed_settings();
    settings.print_model = "5";
    DialogFolder folder("print-kinds", settings);
    folder.write_counters(counters(3));
    folder.write_document(2, "RI", 7, "150325", 1, mixed_lines());
    folder.write_document(3, "NC", 8, "150325", 1, mixed_lines());
    folder.close();
    HeaderRun receipt(typed("2") + keys({Key::F2}) + typed("3") + typed("2") + keys({Key::Esc}));
    EXPECT_EQ(receipt.beeps(), 1u);
    EXPECT_EQ(receipt.state().print.receipt_kind, "2");
    EXPECT_TRUE(testsupport::ever_shown(*receipt.backend, "[S/N/P/E/A/X/V/M/F]: ", 40));
    HeaderRun credit(typed("3") + keys({Key::F2, Key::Esc}));
    EXPECT_EQ(credit.state().print.document_model, "1");
    HeaderRun invoice(typed("1") + keys({Key::F2, Key::Esc}));
    EXPECT_EQ(invoice.state().print.document_model, "5");
}

TEST(PrintDialog, F4AtTheNumberPromptOpensTheDialogOnTheLastDocument) {
    DialogFolder folder("print-f4");
    HeaderRun run(keys({Key::F4}) + typed("N") + keys({Key::Esc}));
    EXPECT_EQ(run.beeps(), 0u);
    EXPECT_TRUE(testsupport::ever_shown(*run.backend, "[S/N/P/E/A/X/V/M/F]: ", 40));
    EXPECT_EQ(run.state().current_doc, 1);
    // With no document at all there is nothing to print.
    DocdeskFolder empty("print-f4-empty");
    company_with_documents(empty, 0);
    HeaderRun none(keys({Key::F4, Key::Esc}));
    EXPECT_EQ(none.beeps(), 1u);
    EXPECT_FALSE(testsupport::ever_shown(*none.backend, "STAMPA DOCUMENTO"));
}

}  // namespace
}  // namespace qira::documents
