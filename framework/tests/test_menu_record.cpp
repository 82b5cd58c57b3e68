/*
 * Writes a two-record QMENU.DAT into a work folder and checks how LQMENU turns the record chosen
 * by number into a request, including a number past the end.
 */
#include <gtest/gtest.h>

#include <string>

#include "archives/archive.h"
#include "framework/menu_record.h"
#include "testsupport/work_folder.h"

namespace qira::framework {
namespace {

using testsupport::WorkFolder;

TEST(MenuRecord, ReadsTheRequestAndClosesTheFile) {
    WorkFolder folder;
    std::string record(111, ' ');
    auto put = [&](std::size_t offset, std::string_view text) { record.replace(offset, text.size(), text); };
    put(0, "2");
    put(1, "005");
    put(4, "7");
    put(6, "1");
    put(10, "42");
    put(14, "  nota  ");
    put(99, "12");
    // Records are 111 bytes and count from 1, so the zero-filled first one makes a read of the
    // wrong record show up.
    WorkFolder::write("QMENU.DAT", std::string(111, '\0') + record);

    archives::Archive archive;
    MenuRequest r = LQMENU(archive, 2);
    EXPECT_FALSE(archive.is_open(90));
    EXPECT_EQ(r.product_line, 2);
    EXPECT_EQ(r.product_marker, 7);
    EXPECT_EQ(r.return_mode, 1);
    EXPECT_EQ(r.handover_number, 42);
    EXPECT_EQ(r.print_suffix, 12);
    EXPECT_EQ(r.record.handover_text, "nota");
    EXPECT_EQ(r.record.handover_company, "005");

    // A third argument replaces the company "005" held in the record.
    EXPECT_EQ(LQMENU(archive, 2, 8).record.handover_company, "008");
    MenuRequest missing = LQMENU(archive, 5);  // past the end: an empty request
    EXPECT_EQ(missing.return_mode, 0);
}

}  // namespace
}  // namespace qira::framework
