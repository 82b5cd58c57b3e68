// The list readers: never-written records read as blanks, the delivery
// reader across its blocks, the centres' and towns' lines.
#include <gtest/gtest.h>

#include <string>

#include "archives/archive.h"
#include "archives/layouts.h"
#include "archives/numtext.h"
#include "programs/ZAVEZA/citrusbase/delivery_list.h"
#include "programs/ZAVEZA/citrusbase/pick_rows.h"
#include "testsupport/records.h"

namespace qira::citrus {
namespace {

// Decodes records that were only given their length, and expects full-width blanks in the text
// fields and 0 in the number, not empty strings. Code that shows these fields can then rely on
// their width.
TEST(CitrusRecords, NeverWrittenRecordsReadAsBlanks) {
    archives::Movagr delivery;
    archives::L_302(archives::Record(archives::Movagr_length), delivery);
    EXPECT_EQ(delivery.receipt_number, std::string(5, ' '));
    EXPECT_EQ(delivery.grower.text, std::string(delivery.grower.text.size(), ' '));
    EXPECT_EQ(delivery.grower.value, 0);
    archives::Ceracc centre;
    archives::L_311(archives::Record(archives::Ceracc_length), centre);
    EXPECT_EQ(centre.name, std::string(40, ' '));
    EXPECT_EQ(centre.postal_code, "     ");
    archives::Desline line;
    archives::L_303(archives::Record(archives::Desline_length), line);
    EXPECT_EQ(line.line, std::string(76, ' '));
}

// Odd deliveries carry grower 7 and even ones grower 0, so a name left over from the neighbouring
// delivery would show up at once in an even one.
TEST(DeliveryReader, ReadsAcrossBlocksAndSeesChangesInTheNextList) {
    testsupport::RecordFolder folder("qira-citrus-reader", "24");
    archives::Archive& a = folder.archive();
    a.set_party_type(2);
    archives::Party grower;
    grower.party_name = "ROSSI";
    folder.put(archives::Party_slot, 7, grower, archives::W_2);
    archives::Cestel crate;
    crate.crate_kg = archives::number_field(1.5f);
    folder.put(archives::Cestel_slot, 3, crate, archives::W_310);
    folder.put(archives::Artico_slot, 1, archives::Artico{}, archives::W_6);
    const long deliveries = 1100;
    for (long k = 1; k <= deliveries; ++k) {
        archives::Movagr d;
        d.grower = archives::number_field(k % 2 ? 7.0f : 0.0f);
        d.crate_type = archives::number_field(3);
        d.receipt_number = std::to_string(k);
        folder.put(archives::Movagr_slot, k, d, archives::W_302);
    }
    DeliveryReader reader(a);
    // The loop goes one past the last delivery: number 1101 was never written and must come back
    // with no receipt, no grower and a crate weight of 0.
    for (long k = 1; k <= deliveries + 1; ++k) {
        const ListedDelivery d = reader.read(k);
        ASSERT_EQ(archives::trim(d.fields.receipt_number), k <= deliveries ? std::to_string(k) : "") << k;
        EXPECT_EQ(archives::trim(d.grower_name), k % 2 && k <= deliveries ? "ROSSI" : "") << k;
        EXPECT_FLOAT_EQ(d.crate_kg, k <= deliveries ? 1.5f : 0.0f) << k;
    }
    EXPECT_EQ(archives::trim(reader.read(5).fields.receipt_number), "5");  // back to an earlier block

    // The grower is renamed while the first reader still exists. Only a newly built reader is
    // required to show the new name; what the old one would answer is not tested.
    grower.party_name = "BIANCHI";
    folder.put(archives::Party_slot, 7, grower, archives::W_2);
    EXPECT_EQ(archives::trim(DeliveryReader(a).read(1).grower_name), "BIANCHI");
}

TEST(CitrusPickRows, CentresAndTowns) {
    archives::Ceracc centre;
    centre.name = "CENTRO NORD";
    centre.address = "VIA DEI LIMONI 12, ZONA INDUSTRIALE";
    centre.town = "CATANIA";
    const std::string row = centre_row(12345, centre);
    // The name takes columns 0 to 39 and the separator column 40, so the address starts at 41 with
    // 20 characters and its own separator, 21 in all.
    EXPECT_EQ(row.substr(0, 41), archives::fit("CENTRO NORD", 40) + "\xB3");
    EXPECT_EQ(row.substr(41, 21), "VIA DEI LIMONI 12, Z\xB3");
    // The literal is split because a hex escape swallows every hex digit after it: written in one
    // piece, the 1 of 12345 would become part of the escape.
    EXPECT_EQ(row.substr(row.size() - 6), "\xB3" "12345");
    // The first digit of the five-digit code stands at row.size() - 5, and the heading must start
    // its word in that same column.
    EXPECT_EQ(centre_heading().find("Codice"), row.size() - 5);

    testsupport::RecordFolder folder("qira-citrus-towns", "24");
    archives::DataFile table(folder.work() / "COM_INPS.TXT", archives::ComInps_length);
    archives::ComInps roma;
    roma.town_post_code = "00118";
    roma.town_province = "RM";
    roma.town_istat_code = "058091";
    roma.town_region = "LAZ";
    roma.town_cadastral_code = "H501";
    roma.town_name = "ROMA";
    archives::Record record(archives::ComInps_length);
    archives::W_52(roma, record);
    table.put(1, record);
    const std::vector<std::string> rows = town_rows(table);
    // Only record 1 was written, yet the list keeps its fixed number of lines.
    ASSERT_EQ(rows.size(), static_cast<size_t>(town_list_lines));
    EXPECT_EQ(rows[0], archives::fit("ROMA", 49) + "\xB3RM\xB3LAZ\xB3" "00118\xB3" "058091\xB3H501 ");
    // The second town was never written: its row must hold no NUL characters and be as wide as a
    // filled one, or the columns would break.
    EXPECT_EQ(rows[1].find('\0'), std::string::npos);
    EXPECT_EQ(rows[1].size(), rows[0].size());
}

}  // namespace
}  // namespace qira::citrus
