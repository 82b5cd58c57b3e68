// The totals and the save driven through the whole program: a new invoice
// stored in the next record with the next number, its party and articles
// posted, its schedule written; saved again unchanged it leaves them as
// they were.
#include <gtest/gtest.h>

#include "programs/docdesk/tests/docdesk_fixture.h"
#include "programs/docdesk/tests/scripted_desk.h"

namespace qira::documents {
namespace {

using namespace desk_testing;

// Customer 1 as stored: its running totals hold what its earlier invoice
// posted.
archives::Party customer_1(DocdeskFolder& folder) {
    folder.archive().set_party_type(1);
    return read(folder, 2, 1, archives::L_2);
}

std::vector<Event> to_the_lines(const std::string& payment) {
    return to_the_party() + typed("1") + enters(3) + enters(1) + typed(payment) + enters(3) + typed("0") + enters(1);
}

std::vector<Event> line(const std::string& qty, const std::string& article) {
    return typed(qty) + typed(article) + enters(9);
}

TEST(Save, NewInvoiceIsNumberedStoredAndPosted) {
    DocdeskFolder folder("save-new");
    company_for_saves(folder);
    const archives::Party earlier = customer_1(folder);
    HeaderRun run(to_the_lines("1") + line("10", "12") + line("12.5", "13") + keys({Key::F9}));
    // The totals under the grid before the print dialog took over.
    EXPECT_TRUE(testsupport::ever_shown(*run.backend, "    150.00", 47));
    EXPECT_TRUE(testsupport::ever_shown(*run.backend, "     27.00", 48));
    EXPECT_TRUE(testsupport::ever_shown(*run.backend, "    177.00", 50));
    EXPECT_TRUE(testsupport::ever_shown(*run.backend, "[S/N/P/E/A/X/V/M/F]: ", 40));

    const archives::Indfat c = read(folder, 11, 1, archives::L_11);
    EXPECT_EQ(archives::trim(c.doc_count), "2");
    EXPECT_EQ(archives::trim(c.last_invoice_no), "42");
    const archives::Intfat header = read(folder, 12, 2, archives::L_12);
    EXPECT_EQ(archives::trim(header.doc_number), "42");
    EXPECT_EQ(archives::trim(header.doc_party), "1");
    const archives::Fattur first = read(folder, 18, 101, archives::L_18);
    EXPECT_EQ(first.line_qty.value, 10);
    EXPECT_EQ(archives::trim(first.line_article), "12");
    const archives::Fattur second = read(folder, 18, 102, archives::L_18);
    EXPECT_EQ(archives::trim(second.line_vat_code), "10");

    // A term without instalments is paid at once: debit and credit, once each.
    const archives::Party party = customer_1(folder);
    EXPECT_NEAR(party.party_turnover1.value - earlier.party_turnover1.value, 177, 1e-9);
    EXPECT_NEAR(party.party_turnover2.value - earlier.party_turnover2.value, 177, 1e-9);
    EXPECT_EQ(read(folder, 6, 12, archives::L_6).art_stock_unloaded.value, 10);
    EXPECT_EQ(read(folder, 6, 13, archives::L_6).art_stock_unloaded.value, 12.5f);
    folder.close();

    // Saved again unchanged: the party and the articles stay as they are.
    const auto before = testsupport::folder_files(folder.work());
    HeaderRun again(typed("2") + keys({Key::F1, Key::F9}));
    EXPECT_TRUE(testsupport::ever_shown(*again.backend, "    177.00", 50));
    const auto after = testsupport::folder_files(folder.work());
    for (const char* name : {"CLIENT25.001", "ARTICO25.001", "INDFAT25.001"})
        EXPECT_TRUE(before.at(name) == after.at(name)) << name;
}

TEST(Save, ScheduleOfThreeInstalmentsIsWrittenAndLinked) {
    DocdeskFolder folder("save-schedule");
    company_for_saves(folder);
    const archives::Party earlier = customer_1(folder);
    // 10 x 10.00 at 22 %: 122.00 in three.
    HeaderRun run(to_the_lines("2") + line("10", "12") + keys({Key::F9}));
    folder.archive().set_stem(38, "SCAATT");
    const archives::Scaatt last = read(folder, 38, 3, archives::L_38);
    EXPECT_EQ(last.inst_due_date, "130625");
    EXPECT_EQ(archives::trim(last.inst_amount.text), "40.66");
    EXPECT_EQ(archives::trim(read(folder, 38, 1, archives::L_38).inst_amount.text), "40.67");
    const archives::Datfat links = read(folder, 14, 2, archives::L_14);
    EXPECT_EQ(archives::trim(links.due_days[0].text), "1");
    EXPECT_EQ(archives::trim(links.due_days[2].text), "3");
    EXPECT_EQ(archives::trim(read(folder, 37, 1, archives::L_37).schedule_count.text), "3");
    // Not paid at once: no credit.
    EXPECT_EQ(customer_1(folder).party_turnover2.text, earlier.party_turnover2.text);
}

TEST(Save, CancellingTakesBackWhatTheSavePosted) {
    DocdeskFolder folder("save-cancel");
    company_for_saves(folder);
    const archives::Party earlier = customer_1(folder);
    HeaderRun run(to_the_lines("2") + line("10", "12") + keys({Key::F9}));
    folder.archive().set_stem(38, "SCAATT");
    ASSERT_EQ(archives::trim(read(folder, 38, 3, archives::L_38).inst_amount.text), "40.66");
    folder.close();
    HeaderRun cancel(typed("2") + keys({Key::F3}) + typed("S"));
    EXPECT_EQ(customer_1(folder).party_turnover1.text, earlier.party_turnover1.text);
    EXPECT_EQ(read(folder, 6, 12, archives::L_6).art_stock_unloaded.value, 0);
    folder.archive().set_stem(38, "SCAATT");
    for (long k = 1; k <= 3; ++k)
        EXPECT_EQ(archives::trim(read(folder, 38, k, archives::L_38).inst_text1), "") << k;
}

TEST(Save, KitsAreAskedForFirstMoveBothOrNeitherAndComeBackOnCancel) {
    // Article 14 is a kit of two of article 13; the settings unload components.
    for (const char* answer : {"S", "N"}) {
        DocdeskFolder folder("save-kit");
        company_for_saves(folder);
        archives::Param settings = raw_settings();
        settings.par_unload_components = "S";
        folder.write_settings(settings);
        folder.write_article(14, {"Confezione regalo", 20, 22, 0, 10});
        archives::Compo part;
        part.comp_article = num(13);
        part.comp_qty = num(2);
        folder.put(3, 13 * 15 + 1, part, archives::W_3);
        folder.close();
        HeaderRun run(to_the_lines("1") + line("3", "14") + keys({Key::F9}) + typed(answer) + enters(1));
        EXPECT_TRUE(testsupport::ever_shown(*run.backend, "Scarico i Componenti [S/N]:")) << answer;
        const bool yes = *answer == 'S';
        const archives::Artico kit = read(folder, 6, 14, archives::L_6);
        EXPECT_EQ(kit.art_stock_unloaded.value, 3) << answer;
        EXPECT_EQ(kit.art_stock_loaded.value, yes ? 3 : 0) << answer;
        EXPECT_EQ(read(folder, 6, 13, archives::L_6).art_stock_unloaded.value, yes ? 6 : 0) << answer;
        folder.close();

        // Cancelled, the document gives back the kits it assembled as well
        // as the kits it sold.
        HeaderRun cancel(typed("2") + keys({Key::F3}) + typed("S"));
        const archives::Artico back = read(folder, 6, 14, archives::L_6);
        EXPECT_EQ(back.art_stock_unloaded.value, 0) << answer;
        EXPECT_EQ(back.art_stock_loaded.value, 0) << answer;
        EXPECT_EQ(read(folder, 6, 13, archives::L_6).art_stock_unloaded.value, 0) << answer;
    }
}

TEST(Save, PurchaseUpdatesCostsAndBringsItsDensities) {
    // A purchase of 100 of article 13 at 10.00 less 10 % and 5 %: net 8.55;
    // stock 100 at an average of 8: new average (855 + 800) / 200 = 8.275.
    archives::Param settings = raw_settings();
    settings.par_mod_fuels = "S";
    DocdeskFolder folder("save-purchase");
    company_for_saves(folder);
    folder.write_settings(settings);
    archives::Artico a;
    a.art_description = "Olio sfuso";
    a.art_vat_rate = num(4);
    a.art_last_cost = archives::number_field_double(8);
    a.art_avg_cost = archives::number_field_double(8);
    a.art_stock_initial = num(100);
    a.art_markup1_5[0] = num(50);
    a.art_supplier1 = num(1);
    a.art_conversion = num(0.915f);
    a.art_density_ambient = num(0.91f);
    folder.put(6, 13, a, archives::W_6);
    folder.close();
    // Supplier 1 and its payment term (a purchase has no agents nor
    // destination); quantity, article, description, density 0.917 typed, the ambient one kept.
    HeaderRun run(enters(1) + typed("CA") + typed("5") + enters(1) + typed("150325") + enters(3) + typed("1") +
                  enters(3) + enters(1) + typed("1") + typed("100") + typed("13") +
                  enters(1) + typed("0.917") + enters(3) + typed("10") + typed("10") + typed("5") +
                  enters(4) + keys({Key::F9}) + enters(1));
    const archives::Artico after = read(folder, 6, 13, archives::L_6);
    EXPECT_EQ(after.art_stock_loaded.value, 100);
    EXPECT_FLOAT_EQ(after.art_last_cost.value, 8.55f);
    EXPECT_FLOAT_EQ(after.art_avg_cost.value, 8.275f);
    EXPECT_FLOAT_EQ(after.art_price1_5[0].value, 12.825f);  // 8.55 + 50 %
    EXPECT_FLOAT_EQ(after.art_supplier_price[0].value, 8.55f);
    EXPECT_FLOAT_EQ(after.art_conversion.value, 0.917f);
    EXPECT_FLOAT_EQ(after.art_density_ambient.value, 0.91f);
}

// An oil article of register code `code`, organic, at 4 % VAT.
void oil_article(DocdeskFolder& folder, long k, const std::string& code) {
    archives::Artico a;
    a.art_description = "Olio sfuso";
    a.art_vat_rate = num(4);
    a.art_register_code = code;
    a.art_organic = "X";
    folder.put(6, k, a, archives::W_6);
}

TEST(Save, GoodsIntoAnEmptyTankGiveItTheirCategory) {
    // Extra virgin bulk oil gives category 2; seed oil the tanks' "S".
    const std::pair<const char*, const char*> cases[] = {{"SEP", "2 "}, {"SSP", "S "}};
    for (const auto& [code, category] : cases) {
        DocdeskFolder folder("save-tank");
        company_for_saves(folder);
        archives::Param settings = raw_settings();
        settings.par_lot_on_invoice = "S";
        folder.write_settings(settings);
        oil_article(folder, 13, code);
        archives::Cister tank;
        tank.tank_description = "Silos 1";
        folder.put(82, 1, tank, archives::W_82);
        folder.close();
        // Quantity, article, description, unit, tank 1, lot, price, discounts.
        HeaderRun run(enters(1) + typed("CA") + typed("5") + enters(1) + typed("150325") + enters(3) +
                      typed("1") + enters(3) + enters(1) + typed("1") + typed("100") + typed("13") + enters(2) +
                      typed("1") + enters(1) + typed("10") + enters(6) + keys({Key::F9}) + enters(1));
        EXPECT_EQ(archives::trim(read(folder, 19, 101, archives::L_19).line_tank), "1") << code;
        const archives::Cister after = read(folder, 82, 1, archives::L_82);
        EXPECT_EQ(after.tank_category.text, category) << code;
        EXPECT_EQ(after.tank_organic, "X") << code;
        EXPECT_EQ(after.tank_description, archives::fit("Silos 1", 30)) << code;
    }
}

TEST(Save, ASupplierDocumentSavedWithoutItsNumberKeepsItBlank) {
    DocdeskFolder folder("save-blank-number");
    company_for_saves(folder);
    archives::Param settings = raw_settings();
    settings.par_lot_on_invoice = "S";
    folder.write_settings(settings);
    oil_article(folder, 13, "SEP");
    archives::Cister tank;
    tank.tank_description = "Silos 1";
    folder.put(82, 1, tank, archives::W_82);
    folder.close();
    // The walk of the goods into a tank, the sender's number left empty.
    HeaderRun run(enters(1) + typed("CA") + typed("") + enters(1) + typed("150325") + enters(3) + typed("1") +
                  enters(3) + enters(1) + typed("1") + typed("100") + typed("13") + enters(2) + typed("1") +
                  enters(1) + typed("10") + enters(6) + keys({Key::F9}) + enters(1));
    ASSERT_EQ(read(folder, 9, 2, archives::L_9).doc_type, "CA");
    EXPECT_EQ(read(folder, 12, 2, archives::L_12).doc_number, std::string(7, ' '));
}

TEST(Save, FuelWithdrawnIsCountedForTheFirstTenArticles) {
    DocdeskFolder folder("save-fuel");
    company_for_saves(folder);
    archives::Param settings = raw_settings();
    settings.par_mod_fuels = "S";
    folder.write_settings(settings);
    folder.write_article(3, {"Gasolio agricolo", 1, 22, 0, 1000});
    folder.write_article(11, {"Benzina", 1, 22, 0, 1000});
    folder.close();
    const auto fuel = [](const std::string& qty, const std::string& article) {
        return typed(qty) + typed(article) + enters(12);
    };
    HeaderRun run(to_the_lines("1") + fuel("250", "3") + fuel("40", "11") + keys({Key::F9}));
    EXPECT_EQ(read(folder, 6, 3, archives::L_6).art_stock_unloaded.value, 250);
    EXPECT_EQ(read(folder, 6, 11, archives::L_6).art_stock_unloaded.value, 40);
    folder.archive().set_party_type(1);
    archives::Archive& a = folder.archive();
    a.O(22);
    const archives::Record extra = a.file(22).get(1);
    EXPECT_EQ(archives::trim(extra.text(187 + 2 * 7, 7)), "250");
    // Every other byte of the record as it was (never written before):
    // article 11 has no counter of its own.
    for (size_t b = 0; b < extra.size(); ++b) {
        if (b >= 201 && b < 208) continue;
        ASSERT_TRUE(extra.text(b, 1) == std::string(1, '\0') || extra.text(b, 1) == " ") << b;
    }
}

TEST(Save, ReturnedGoodsAreSummedAfterTheSave) {
    // Invoice 2 takes back 2 at 10.00 and 1.5 at 4.00 and sells 3: returned
    // 3.50 pieces, 26.00 euro, shown without their sign.
    DocdeskFolder folder("save-returns");
    company_with_documents(folder, 1);
    archives::Param settings = raw_settings();
    settings.par_ca_with_return = "S";
    folder.write_settings(settings);
    folder.write_counters(counters(2));
    folder.write_document(2, "FT", 42, "150325", 1, {{-2, 10, "22"}, {-1.5f, 4, "10"}, {3, 10, "22"}}, 0, 1);
    folder.close();
    HeaderRun run(typed("2") + keys({Key::F1, Key::F9}) + enters(1));
    EXPECT_TRUE(testsupport::ever_shown(*run.backend, "Pezzi Resi:       3.50   Euro:      26.00", 24));
    EXPECT_TRUE(testsupport::ever_shown(*run.backend, "[S/N/P/E/A/X/V/M/F]: ", 40));
}

}  // namespace
}  // namespace qira::documents
