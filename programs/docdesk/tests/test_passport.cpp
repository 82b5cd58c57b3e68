// F4 on a delivery note's number: one plant passport page per plant line,
// joined into LASER.PDF over the form PASS.PDF and shown; a note without
// plants shows nothing (an old LASER.PDF is never opened in its place).
#include <gtest/gtest.h>

#include <filesystem>

#include "framework/pcl.h"
#include "programs/docdesk/tests/docdesk_fixture.h"
#include "programs/docdesk/tests/scripted_desk.h"
#include "testsupport/tmux.h"

namespace qira::documents {
namespace {

namespace fs = std::filesystem;
using namespace desk_testing;

void plant(DocdeskFolder& folder, long k, const std::string& kind, const std::string& code) {
    archives::Artico a;
    a.art_description = "Pianta " + code;
    a.art_field_170 = kind;
    a.art_alt_code2 = code;
    a.art_barcode = "TRACC" + code;
    folder.put(6, k, a, archives::W_6);
}

TEST(Passport, EachPlantLineOfADeliveryNoteGetsItsPage) {
    DocdeskFolder folder("passport");
    company_with_documents(folder, 0);
    archives::Dikta company;
    company.company_name = "Vivaio Demo";
    company.phyto_producer_code = "PROD\x1B" "77";  // an ESC must not reach the print file
    folder.put(60, 1, company, archives::W_60);
    // The viewer stands in as a script that keeps each PDF it is given.
    fs::create_directories(folder.work() / "out");
    const fs::path viewer = folder.work() / "viewer.sh";
    testsupport::write_file(viewer, "#!/bin/sh\ncp \"$1\" '" + (folder.work() / "out").string() + "/'\n");
    fs::permissions(viewer, fs::perms::owner_all);
    archives::Param settings = raw_settings();
    settings.par_passport_type = "1";
    settings.par_pdf_command = viewer.string();
    folder.write_settings(settings);
    folder.write_counters(counters(2));
    plant(folder, 20, "PIANT", "ULIVO1");
    plant(folder, 21, "F", "LIMONE2");
    plant(folder, 22, "PIANT", "ARANCIO3");
    folder.write_article(23, {"Concime", 5});
    folder.write_document(1, "DD", 18, "150325", 1,
                          {{1, 10, "22", 0, 0, "", "20"}, {2, 5, "22", 0, 0, "", "23"}, {1, 10, "22", 0, 0, "", "21"},
                           {3, 10, "22", 0, 0, "", "22"}});
    folder.write_document(2, "DD", 19, "150325", 1, {{2, 5, "22", 0, 0, "", "23"}});
    folder.close();
    ASSERT_TRUE(framework::pcl_to_pdf("\x1B" "E\x1B&a5R\x1B&a1CPASSAPORTO DELLE PIANTE\f", folder.work() / "PASS.PDF").ok);

    // Note 1: type, voucher mark, F4 on the number.
    { HeaderRun run(typed("1") + enters(2) + keys({Key::F4, Key::Esc})); }
    const fs::path shown = folder.work() / "out" / "LASER.PDF";
    ASSERT_TRUE(testsupport::wait_for_file(shown));
    const std::string info = testsupport::run_program({"pdfinfo", shown.string()}, true);
    const size_t pages = info.find("Pages:");
    ASSERT_NE(pages, std::string::npos) << info;
    EXPECT_EQ(std::stoi(info.substr(pages + 6)), 3) << info;
    const std::string text = testsupport::run_program({"pdftotext", "-layout", shown.string(), "-"}, true);
    for (const char* field : {"ULIVO1", "LIMONE2", "ARANCIO3", "TRACCULIVO1", "PROD 77", "IT", "PASSAPORTO"})
        EXPECT_NE(text.find(field), std::string::npos) << field << "\n" << text;
    EXPECT_EQ(text.find("Concime"), std::string::npos);

    // Note 2 has no plant: a message, and nothing is shown.
    fs::remove(shown);
    HeaderRun run(typed("2") + enters(2) + keys({Key::F4}) + enters(1) + keys({Key::Esc}));
    EXPECT_TRUE(testsupport::ever_shown(*run.backend, "Nessun passaporto"));
    EXPECT_FALSE(testsupport::wait_for_file(shown));
}

}  // namespace
}  // namespace qira::documents
