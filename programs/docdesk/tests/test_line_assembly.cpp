// The assembly of a line driven through the whole program: F7 on the line
// after an assembled article offers its free assemblies, the choice writes
// the components' serial numbers below it and the save marks it sold; ESC
// changes nothing.
#include <gtest/gtest.h>

#include "documents/assemblies.h"
#include "programs/docdesk/tests/docdesk_fixture.h"
#include "programs/docdesk/tests/scripted_desk.h"

namespace qira::documents {
namespace {

using namespace desk_testing;

// Article 30 is assembled from 31 and 32; of its assemblies, offset 2 is
// sold and offset 7 free (serials 3 of article 31 and 4 of article 32).
void company(DocdeskFolder& folder) {
    company_with_documents(folder, 1);
    archives::Artico kit;
    kit.art_description = "Frantoio completo";
    kit.art_unit = "PZ";
    kit.art_vat_rate = num(22);
    kit.art_price1_5[0] = archives::number_field_double(900);
    kit.art_assembled = "S";
    folder.put(archives::Artico_slot, 30, kit, archives::W_6);
    for (long article : {31L, 32L}) {
        archives::Artico a;
        a.art_description = article == 31 ? "Macina" : "Gramola";
        a.art_alt_code2 = article == 31 ? "MAC-0001-XYZ" : "GRA-0002";
        folder.put(archives::Artico_slot, article, a, archives::W_6);
    }
    for (long offset : {2L, 7L}) {
        archives::Prasse p;
        p.prasse_text5[0] = "31";
        p.prasse_text5[1] = "32";
        p.prasse_text4[0] = "3";
        p.prasse_text4[1] = "4";
        p.prasse_51 = offset == 2 ? "5" : "";
        folder.put(archives::Prasse_slot, assembly_record(30, offset), p, archives::W_27);
    }
    for (auto [article, index, serial] : {std::tuple{31L, 3L, "SN-A"}, std::tuple{32L, 4L, "SN-B"}}) {
        archives::Matar m;
        m.serial_number = serial;
        folder.put(archives::Matar_slot, assembly_record(article, index), m, archives::W_28);
    }
    folder.close();
}

std::vector<Event> to_the_lines() {
    return to_the_party() + typed("1") + enters(3) + enters(1) + typed("1") + enters(3) + typed("0") + enters(1);
}

TEST(LineAssembly, FreeAssemblyChosenWrittenBelowAndMarkedAtTheSave) {
    DocdeskFolder folder("line-assembly");
    company(folder);
    HeaderRun run(to_the_lines() + typed("1") + typed("30") + enters(9) + keys({Key::F7, Key::Enter}));
    EXPECT_TRUE(testsupport::ever_shown(*run.backend, "MAC-0001-X GRA-0002       7"));
    const LineTable& lines = run.state().lines;
    EXPECT_EQ(lines[0].assembly_record, 58007);
    EXPECT_EQ(archives::trim(lines[1].fattur.line_description), "-Macina (Matr: SN-A)");
    EXPECT_EQ(archives::trim(lines[2].fattur.line_description), "-Gramola (Matr: SN-B)");
    EXPECT_EQ(run.at(23, 17, 20), "-Macina (Matr: SN-A)");

    // ESC in the list: nothing attached, nothing written below.
    HeaderRun esc(to_the_lines() + typed("1") + typed("30") + enters(9) + keys({Key::F7, Key::Esc}));
    EXPECT_EQ(esc.state().lines[0].assembly_record, 0);
    EXPECT_EQ(archives::trim(esc.state().lines[1].fattur.line_description), "");

    // Saved: the assembly carries the party.
    HeaderRun saved(to_the_lines() + typed("1") + typed("30") + enters(9) + keys({Key::F7, Key::Enter, Key::F9}));
    archives::Archive& a = folder.archive();
    a.O(archives::Prasse_slot);
    a.get(archives::Prasse_slot, 58007);
    archives::Prasse p;
    archives::L_27(a.buffer(archives::Prasse_slot), p);
    EXPECT_EQ(archives::trim(p.prasse_51), "1");
    a.close_all();
}

}  // namespace
}  // namespace qira::documents
