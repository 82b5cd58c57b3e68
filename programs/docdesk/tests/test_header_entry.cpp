// The header steps driven through the whole program on a fixture folder:
// a new invoice's header field by field, the refusals (beep, field open,
// nothing written), the party search through the search tool, the hand-over
// to the party program and the clean start of a new document.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <functional>
#include <map>
#include <memory>

#include "programs/docdesk/docdesk.h"
#include "programs/docdesk/tests/docdesk_fixture.h"
#include "programs/docdesk/tests/scripted_desk.h"
#include "platform/console/scripted_backend.h"
#include "reflists/rows.h"
#include "testsupport/scripted_console.h"
#include "testsupport/work_folder.h"

namespace qira::documents {
namespace {

using console::Event;
using console::Key;
using desk_testing::company_with_documents;
using desk_testing::DocdeskFolder;
namespace fs = std::filesystem;
using testsupport::typed;
using testsupport::operator+;

using desk_testing::enters;
using desk_testing::expect_nothing_written;
using desk_testing::HeaderRun;
using desk_testing::key;
using desk_testing::keys;
using desk_testing::QuietDesk;
using desk_testing::to_the_date;
using desk_testing::to_the_party;
using testsupport::folder_files;

TEST(HeaderEntry, NewInvoiceHeaderFieldByField) {
    DocdeskFolder folder("header-new");
    company_with_documents(folder, 1);
    HeaderRun run(to_the_date() + typed("140325") +  // before the last invoice: refused
                  typed("150325") + enters(3) +      // same day: taken; paid code, note, mark
                  typed("13") + typed("0") +         // beyond the 12 customers, then 0: refused
                  typed("1") + enters(3) +           // customer 1; consignee, withholding, base
                  enters(1) +                        // VAT chargeability "I"
                  typed("5") + typed("1") +          // no payment term 5 of 4; term 1
                  enters(3) + typed("2"));           // three agents, destination 2
    DocDeskState& s = run.state();
    EXPECT_EQ(run.beeps(), 4u);
    EXPECT_EQ(s.current_doc, 2);
    EXPECT_EQ(s.tipfat.doc_type, "FT");
    EXPECT_EQ(archives::trim(s.intfat.doc_number), "42");  // the invoice counter + 1
    EXPECT_EQ(s.intfat.doc_date, "150325");
    EXPECT_EQ(s.intfat.doc_party, "1");
    EXPECT_EQ(s.tipfat.doc_payment_code, "1");
    EXPECT_EQ(s.tipfat.doc_destination.value, 2);
    EXPECT_EQ(run.at(2, 8, 2), "FT");
    EXPECT_EQ(run.at(2, 19, 5), "   42");
    EXPECT_EQ(run.at(4, 8, 8), "15/03/25");
    EXPECT_EQ(run.at(2, 41, 5), "    1");
    EXPECT_EQ(run.at(3, 32, 11), "Rossi Mario");
    EXPECT_EQ(run.at(14, 46, 3), "  1");
    EXPECT_EQ(run.at(14, 50, 15), "Rimessa diretta");
    EXPECT_EQ(run.at(18, 46, 3), "  2");
    EXPECT_EQ(run.at(1, 90, 20), "────────────────────");  // the party has no short note
}

TEST(HeaderEntry, NumberFieldsWalkedBlankStayBlank) {
    DocdeskFolder folder("header-blank-numbers");
    company_with_documents(folder, 1);
    // Customer 1; consignee, withholding and its base, VAT chargeability,
    // payment term 1, three agents and the destination taken as they stand.
    HeaderRun run(to_the_date() + typed("150325") + enters(3) + typed("1") + enters(3) + enters(1) + typed("1") +
                  enters(3) + enters(1));
    DocDeskState& s = run.state();
    EXPECT_EQ(s.tipfat.doc_payment_code, "1");
    EXPECT_EQ(archives::trim(s.datfat.doc_consignee.text), "");
    EXPECT_EQ(archives::trim(s.intfat.withholding_rate.text), "");
    EXPECT_EQ(archives::trim(s.intfat.withholding_base.text), "");
    EXPECT_EQ(archives::trim(s.tipfat.doc_destination.text), "");
}

TEST(HeaderEntry, WithholdingBaseAboveAHundredPercentIsRefused) {
    DocdeskFolder folder("header-withholding");
    company_with_documents(folder, 1);
    HeaderRun run(to_the_date() + typed("150325") + enters(3) + typed("1") + enters(1) +  // customer 1, consignee
                  typed("20") + typed("999") + typed("101") + typed("50"));             // rate 20 %; bases
    EXPECT_EQ(run.beeps(), 2u);
    EXPECT_EQ(run.state().intfat.withholding_rate.value, 20);
    EXPECT_EQ(run.state().intfat.withholding_base.value, 50);
    EXPECT_EQ(run.at(17, 117, 3), " 50");
}

TEST(HeaderEntry, BadDatesAreRefusedAndTheFieldStaysOpen) {
    // A refused date beeps and the field is asked again, where a good date
    // is then taken.
    struct Case {
        const char* date;
        bool refused;
    } cases[] = {{"310224", true}, {"000000", true}, {"290223", true},
                 {"290224", true},  // a real day, but before the last invoice
                 {"160325", false}};
    for (const Case& c : cases) {
        DocdeskFolder folder("header-dates");
        company_with_documents(folder, 1);
        HeaderRun run(to_the_date() + typed(c.date) + (c.refused ? typed("150325") : std::vector<Event>{}));
        EXPECT_EQ(run.beeps(), c.refused ? 1u : 0u) << c.date;
        EXPECT_EQ(run.state().intfat.doc_date, c.refused ? "150325" : c.date) << c.date;
    }
}

TEST(HeaderEntry, EscAbandonsTheNewDocumentWithNothingWritten) {
    DocdeskFolder folder("header-esc");
    company_with_documents(folder, 1);
    const auto before = folder_files(folder.work());
    // The header with an index number typed for the new document (F2 on the
    // number), the lower fields up to the first agent, then ESC.
    HeaderRun run(enters(2) + keys({Key::F2}) + typed("7") + enters(2) + typed("150325") + enters(3) + typed("1") +
                  enters(3) + enters(1) + typed("1") + keys({Key::Esc}));
    expect_nothing_written(before, folder_files(folder.work()));
    EXPECT_EQ(run.beeps(), 0u);
}

TEST(HeaderEntry, TypeChecks) {
    struct Case {
        const char* what;
        std::vector<Event> keys;
        size_t beeps;
        const char* type;
    } cases[] = {
        {"unknown code", enters(1) + typed("XX"), 1, "FT"},
        {"stored invoice typed as a credit note", typed("1") + typed("NC"), 1, "FT"},
        {"stored invoice kept", typed("1") + typed("FT"), 0, "FT"},
        {"new delivery note", enters(1) + typed("DD"), 0, "DD"},
        {"typed in small letters", enters(1) + typed("dd"), 0, "DD"},
    };
    for (const Case& c : cases) {
        DocdeskFolder folder("header-type");
        company_with_documents(folder, 1);
        HeaderRun run(c.keys);
        EXPECT_EQ(run.beeps(), c.beeps) << c.what;
        EXPECT_EQ(run.state().tipfat.doc_type, c.type) << c.what;
    }
}

TEST(HeaderEntry, IndexNumberOfAStoredDocumentIsWrittenAtOnce) {
    DocdeskFolder folder("header-index");
    company_with_documents(folder, 1);
    folder.archive().O(12);
    folder.archive().get(12, 1);
    std::string before = folder.archive().buffer(12).bytes();
    folder.close();
    HeaderRun run(typed("1") + enters(1) + keys({Key::F2}) + typed("7"));
    folder.archive().O(12);
    folder.archive().get(12, 1);
    const std::string after = folder.archive().buffer(12).bytes();
    const archives::FieldLayout& index = archives::field_layout(archives::Intfat_slot, "doc_linked_number");
    EXPECT_EQ(after.substr(index.offset, index.width), "7    ");
    before.replace(index.offset, index.width, "7    ");
    EXPECT_EQ(after, before);  // nothing else of the stored header
}

TEST(HeaderEntry, NewDocumentKeepsNothingOfTheDocumentViewedBefore) {
    DocdeskFolder folder("header-clean");
    company_with_documents(folder, 1);
    // Document 1 (payment term 1, VAT "I") is shown, left with ESC, and a new
    // document is started.
    HeaderRun run(typed("1") + keys({Key::Esc}) + enters(1));
    DocDeskState& s = run.state();
    EXPECT_TRUE(s.new_document);
    EXPECT_EQ(archives::trim(s.tipfat.doc_payment_code), "");
    EXPECT_EQ(archives::trim(s.intfat.doc_party), "");
    EXPECT_EQ(s.intfat.vat_chargeability, "I");
}

// A stand-in of the search tool: records its arguments, answers from the
// prepared file ANSWER.
class SearchTool {
public:
    explicit SearchTool(const fs::path& folder, const std::string& answer)
        : bin_(made(folder / "bin", answer)), bin_dir_("QIRA_BIN_DIR", bin_.c_str()) {}

private:
    static fs::path made(const fs::path& bin, const std::string& answer) {
        fs::create_directories(bin);
        std::ofstream(bin / "RERAZ") << "#!/bin/sh\necho \"$1 $2 $3\" >> RERAZ.ARGS\ncp ANSWER SELEZ$3\n";
        fs::permissions(bin / "RERAZ", fs::perms::owner_all);
        testsupport::write_file("ANSWER", answer);
        return bin;
    }

    fs::path bin_;
    testsupport::EnvVar bin_dir_;
};

using testsupport::read_file;

TEST(HeaderEntry, PartyFoundByNameThroughTheSearchTool) {
    DocdeskFolder folder("header-search");
    company_with_documents(folder, 1);
    folder.write_party(3, 2, "Agente Bianchi", "AG2");
    folder.close();
    SearchTool tool(folder.root(), "1\r\n");
    HeaderRun run(to_the_party() + keys({Key::F8}) + enters(3) + enters(1) + typed("1") + keys({Key::F8}));
    EXPECT_EQ(run.state().intfat.doc_party, "1");
    EXPECT_EQ(run.at(3, 32, 11), "Rossi Mario");
    // The list and the answer are the terminal's own (terminal 7).
    EXPECT_EQ(read_file("RERAZ.ARGS"), "CLIENTI7.CSV Clienti 7\nCLIENTI7.CSV Clienti 7\n");
    EXPECT_FALSE(fs::exists("CLIENTI.CSV"));
    // The second search, on the first agent, listed the agents.
    EXPECT_NE(read_file("CLIENTI7.CSV").find("Agente Bianchi"), std::string::npos);
    EXPECT_EQ(read_file("CLIENTI7.CSV").find("Rossi Mario"), std::string::npos);
    EXPECT_EQ(run.state().tipfat.agent1_code.value, 1);
}

std::string menu_request() {
    std::ifstream in("QMENU.DAT", std::ios::binary);
    std::string record(111, '\0');
    in.read(record.data(), 111);
    return record.substr(6, 3);
}

TEST(HeaderEntry, F5OnThePartyHandsOverToThePartyProgram) {
    DocdeskFolder folder("header-handover");
    company_with_documents(folder, 1);
    std::string request_seen;
    HeaderRun run(to_the_party() + keys({Key::F5}) + typed("1"), [&](QuietDesk& desk) {
        desk.state().header_entry.start_party_program = [&] {
            request_seen = menu_request();
            return std::string();
        };
    });
    EXPECT_EQ(request_seen, "1  ");
    EXPECT_EQ(run.state().intfat.doc_party, "");  // ended at once: the code typed after F5 never came
}

TEST(HeaderEntry, PartyProgramMissingKeepsTheDocumentAndLeavesNoRequest) {
    DocdeskFolder folder("header-no-partydesk");
    company_with_documents(folder, 1);
    HeaderRun run(to_the_party() + keys({Key::F5, Key::Enter}) + typed("1"), [](QuietDesk& desk) {
        desk.state().header_entry.start_party_program = [] { return std::string("Programma non trovato: partydesk"); };
    });
    EXPECT_EQ(menu_request(), "   ");
    EXPECT_EQ(run.state().intfat.doc_date, "150325");
    EXPECT_EQ(run.state().intfat.doc_party, "1");  // the party field was open again
    EXPECT_EQ(run.beeps(), 1u);
}

// Document 2 of two invoices with its first line on article 7 (3 units),
// whose unloaded quantity is 30.
void invoice_of_article_7(DocdeskFolder& folder) {
    company_with_documents(folder, 2);
    archives::Archive& a = folder.archive();
    a.O(18);
    a.get(18, archives::document_line_record(2, 1));
    archives::Fattur line;
    archives::L_18(a.buffer(18), line);
    line.line_article = "7";
    archives::W_18(line, a.buffer(18));
    a.put(18, archives::document_line_record(2, 1));
    archives::Artico article;
    article.art_description = "Olio";
    article.art_stock_unloaded = desk_testing::num(30);
    folder.put(6, 7, article, archives::W_6);
    folder.close();
}

float unloaded_of_article_7(DocdeskFolder& folder) {
    folder.archive().O(6);
    folder.archive().get(6, 7);
    archives::Artico article;
    archives::L_6(folder.archive().buffer(6), article);
    folder.close();
    return article.art_stock_unloaded.value;
}

TEST(HeaderEntry, F3CancelsAStoredDocumentAndGivesItsStockBack) {
    DocdeskFolder folder("header-cancel");
    invoice_of_article_7(folder);
    HeaderRun run(typed("2") + keys({Key::F3}) + typed("S"));
    EXPECT_EQ(unloaded_of_article_7(folder), 27);
    EXPECT_EQ(run.at(12, 120, 11), "ANNULLATO  ");  // the selection panel of the last document
    folder.archive().O(9);
    folder.archive().get(9, 2);
    EXPECT_EQ(folder.archive().buffer(9).text(0, 2), "  ");
    folder.close();
}

TEST(HeaderEntry, F3AnsweredNoOrOnANewDocumentChangesNothing) {
    DocdeskFolder folder("header-keep");
    invoice_of_article_7(folder);
    const auto before = folder_files(folder.work());
    HeaderRun no(typed("2") + keys({Key::F3}) + typed("N"));
    HeaderRun fresh(enters(1) + keys({Key::F3}));
    EXPECT_EQ(fresh.beeps(), 1u);
    expect_nothing_written(before, folder_files(folder.work()));
    EXPECT_EQ(unloaded_of_article_7(folder), 30);
}

TEST(HeaderEntry, RegisterFieldsWhenTheSettingsAskForThem) {
    struct Case {
        const char* reason;
        std::vector<Event> plant_keys;
        const char* plant;
        const char* ter;
    } cases[] = {
        {"C5", enters(1), "STAB01", " "},              // the settings' plant for C5
        // A plant typed over the default, then the code passed again: kept.
        {"C5",
         std::vector<Event>{Event::key_event(Key::Del, console::ModCtrl)} + typed("MIO") + keys({Key::Up, Key::Up}) +
             enters(2),
         "MIO", " "},
        {"T1", enters(1), "", "X"},                    // a transfer sets the Ter mark
    };
    for (const Case& c : cases) {
        DocdeskFolder folder("header-register");
        company_with_documents(folder, 1);
        archives::Param settings = desk_testing::raw_settings();
        settings.par_mod_oil_packing = "S";
        settings.par_plant_code = "STAB01";
        folder.write_settings(settings);
        folder.close();
        HeaderRun run(to_the_party() + typed("1") + typed(c.reason) + c.plant_keys + enters(2) + typed("2024"));
        const archives::Datfat& d = run.state().datfat;
        EXPECT_EQ(archives::trim(d.doc_reason), c.reason);
        EXPECT_EQ(archives::trim(d.doc_plant), c.plant) << c.reason;
        EXPECT_EQ(d.doc_third_party, c.ter) << c.reason;
        EXPECT_EQ(d.doc_vintage, "2024");
        EXPECT_EQ(run.beeps(), 0u);
    }
}

TEST(HeaderEntry, AgentsFollowThePaymentTermOnlyForSalesDocuments) {
    // After the payment term, "1" goes to the first agent of an invoice; a
    // purchase has no agents, so its header ends and "1" is the quantity of
    // its first line.
    struct Case {
        const char* type;
        long agent;
        float first_qty;
    } cases[] = {{"FT", 1, 0}, {"CA", 0, 1}};
    for (const Case& c : cases) {
        DocdeskFolder folder("header-agents");
        company_with_documents(folder, 1);
        HeaderRun run(enters(1) + typed(c.type) + typed("5") + enters(1) + typed("150325") + enters(3) + typed("1") +
                      enters(3) + enters(1) + typed("1") + typed("1"));
        EXPECT_EQ(run.state().current_doc, 2) << c.type;
        EXPECT_EQ(run.state().tipfat.agent1_code.value, c.agent) << c.type;
        EXPECT_EQ(run.state().lines[0].fattur.line_qty.value, c.first_qty) << c.type;
        EXPECT_EQ(run.beeps(), 0u) << c.type;
    }
}

TEST(HeaderEntry, PassingTheLowerFieldsLeadsIntoTheLines) {
    // After the reference the new document's lines follow: "1" is the
    // quantity of line 1, and nothing is written.
    DocdeskFolder folder("header-end");
    company_with_documents(folder, 1);
    const auto before = folder_files(folder.work());
    // Destination 2 (a free slot) opens its window: a key closes it.
    HeaderRun run(to_the_party() + typed("1") + enters(3) + enters(1) + typed("1") + enters(3) + typed("2") +
                  typed("rif. ordine 7") + enters(1) + typed("1"));
    EXPECT_EQ(run.beeps(), 1u);
    EXPECT_EQ(run.state().current_doc, 2);
    EXPECT_TRUE(run.state().new_document);
    EXPECT_EQ(run.state().line_entry.line, 1);
    EXPECT_EQ(run.state().lines[0].fattur.line_qty.value, 1);
    EXPECT_EQ(run.at(22, 1, 9), "     1.00");
    expect_nothing_written(before, folder_files(folder.work()));
}

TEST(HeaderEntry, OperationCodePickedFromTheCurrentList) {
    DocdeskFolder folder("header-reason");
    company_with_documents(folder, 1);
    archives::Param settings = desk_testing::raw_settings();
    settings.par_mod_oil_packing = "S";
    folder.write_settings(settings);
    folder.close();
    const std::vector<std::string> rows = reflists::operation_code_rows();
    // ESC in the list asks for the code again; then the second row is taken.
    HeaderRun run(to_the_party() + typed("1") + keys({Key::F9, Key::Esc, Key::F9, Key::Down, Key::Enter}));
    EXPECT_EQ(run.state().datfat.doc_reason, rows[2].substr(0, 3));
    EXPECT_EQ(run.at(5, 84, 8), archives::fit(rows[2].substr(0, 3), 8));
}

// Slot `slot` of customer `owner` pointing at destination `record`, and
// that destination's fields.
void put_destination(DocdeskFolder& folder, long owner, long slot, long record, const archives::Destin& place) {
    archives::Kidest key;
    key.destination_record = desk_testing::num(static_cast<float>(record));
    folder.put(152, (owner - 1) * 100 + slot, key, archives::W_152);
    if (!place.dest_address.empty()) folder.put(53, record, place, archives::W_53);
}

archives::Destin warehouse(const std::string& address) {
    archives::Destin place;
    place.dest_address = address;
    place.dest_post_code = "20100";
    place.dest_town = "Milano";
    place.dest_contact = "Sig. Neri";
    place.dest_phone = "02 1234567";
    place.dest_opening_hours = "8-12 14-18";
    place.dest_closing_day = "Sabato";
    return place;
}

// The header of a new invoice for customer 1, with `consignee`, up to the
// reference after destination `destination`; the destination window then
// waits for a key.
std::vector<Event> header_with_destination(const std::string& consignee, const std::string& destination) {
    return to_the_party() + typed("1") + typed(consignee) + enters(2) + enters(1) + typed("1") + enters(3) +
           typed(destination) + typed("rif");
}

TEST(HeaderEntry, DestinationWindowShowsTheDestinationOfTheSlot) {
    // Customer 1's slot 2 points at destination 3; customer 2 (a consignee)
    // has slot 2 at destination 1. A free slot, one pointing past the last
    // destination and a slot number beyond the customer's hundred show the
    // window with nothing in it.
    struct Case {
        const char* what;
        const char* consignee;
        const char* destination;
        const char* address;  // "" for none
    } cases[] = {
        {"the party's slot", "", "2", "Via Roma 1"},
        {"the consignee's slot", "2", "2", "Via Po 9"},
        {"a free slot", "", "4", ""},
        {"past the destinations", "", "5", ""},
        {"beyond the hundred slots", "", "102", ""},
    };
    for (const Case& c : cases) {
        DocdeskFolder folder("header-destination");
        company_with_documents(folder, 1);
        folder.write_party(1, 2, "Bianchi Srl");
        put_destination(folder, 1, 2, 3, warehouse("Via Roma 1"));
        put_destination(folder, 2, 2, 1, warehouse("Via Po 9"));
        put_destination(folder, 1, 5, 9, {});  // DESTIN ends at record 3
        folder.close();
        const auto before = folder_files(folder.work());
        HeaderRun run(header_with_destination(c.consignee, c.destination) + enters(1) + keys({Key::Esc}) +
                      typed("1"));
        ASSERT_EQ(run.beeps(), 1u) << c.what;
        const console::CellBlock& shown = run.backend->frames()[run.backend->beeps()[0]].cells;
        auto row = [&](int r, int col, int count) {
            return console::cp437_to_utf8(testsupport::row_bytes(shown, r, col, count));
        };
        EXPECT_NE(row(5, 3, 73).find("DESTINAZIONE"), std::string::npos) << c.what;
        const bool found = *c.address != 0;
        EXPECT_EQ(row(7, 4, 60), "Indirizzo        1: " + archives::fit(c.address, 40)) << c.what;
        EXPECT_EQ(row(8, 4, 60), "CAP              2: " + archives::fit(found ? "20100" : "", 40)) << c.what;
        EXPECT_EQ(row(9, 24, 40), archives::fit(found ? "Milano" : "", 40)) << c.what;
        EXPECT_EQ(row(11, 4, 40), found ? "Responsabile      : Sig. Neri           " : "Responsabile      : " + std::string(20, ' '));
        EXPECT_EQ(row(12, 24, 10), found ? "02 1234567" : std::string(10, ' ')) << c.what;
        EXPECT_EQ(row(13, 4, 30), found ? "Orario di Apertura: 8-12 14-18" : "Orario di Apertura:           ");
        EXPECT_EQ(row(14, 4, 26), found ? "Giorno di Chiusura: Sabato" : "Giorno di Chiusura:       ");
        // The key closed the window and the lines began; ESC left the new
        // document and "1" opened document 1.
        EXPECT_EQ(run.at(7, 4, 20).find("Indirizzo"), std::string::npos) << c.what;
        EXPECT_EQ(run.state().current_doc, 1) << c.what;
        expect_nothing_written(before, folder_files(folder.work()));
    }
}

TEST(HeaderEntry, NoDestinationNoWindow) {
    DocdeskFolder folder("header-no-destination");
    company_with_documents(folder, 1);
    HeaderRun run(header_with_destination("", "0") + typed("1"));
    EXPECT_EQ(run.beeps(), 0u);
    EXPECT_EQ(run.state().lines[0].fattur.line_qty.value, 1);  // "1" went to the lines, not to a window
}

TEST(HeaderEntry, StoredDocumentShowsTheDestinationOfItsSlot) {
    // Document 1 of customer 1 with destination 2: the slot's destination,
    // not the destination record 2; with customer 2 as consignee, that
    // customer's slot.
    for (bool consignee : {false, true}) {
        DocdeskFolder folder("header-stored-destination");
        company_with_documents(folder, 1);
        put_destination(folder, 1, 2, 3, warehouse("Via Roma 1"));
        put_destination(folder, 2, 2, 1, warehouse("Via Po 9"));
        folder.put(53, 2, warehouse("Record due"), archives::W_53);
        folder.fields(archives::Tipfat_slot, 1, {{"doc_destination", "2"}});
        if (consignee) folder.fields(archives::Datfat_slot, 1, {{"doc_consignee", "2"}});
        folder.close();
        HeaderRun run(typed("1"));
        EXPECT_EQ(run.at(18, 46, 48), "  2 " + archives::fit(consignee ? "Via Po 9 Milano" : "Via Roma 1 Milano", 44));
    }
}

TEST(HeaderEntry, F9OnTheDestinationPicksFromTheOwnersSlots) {
    DocdeskFolder folder("header-destination-list");
    company_with_documents(folder, 1);
    put_destination(folder, 1, 2, 3, warehouse("Via Roma 1"));
    folder.close();
    // ESC in the list asks for the number again; then the second row is
    // taken, and its window shows after the reference.
    HeaderRun run(to_the_party() + typed("1") + enters(3) + enters(1) + typed("1") + enters(3) +
                  keys({Key::F9, Key::Esc, Key::F9, Key::Down, Key::Enter}) + typed("rif"));
    ASSERT_EQ(run.beeps(), 1u);  // the window, nothing refused
    const console::CellBlock& shown = run.backend->frames()[run.backend->beeps()[0]].cells;
    EXPECT_EQ(testsupport::row_bytes(shown, 18, 46, 48), "  2 " + archives::fit("Via Roma 1 Milano", 44));
    EXPECT_EQ(testsupport::row_bytes(shown, 7, 24, 10), "Via Roma 1");
}

}  // namespace
}  // namespace qira::documents
