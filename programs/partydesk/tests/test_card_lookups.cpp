// The card's lists and help windows: the collection centre, a nation from
// the nations list, and the customer-type window.
#include <gtest/gtest.h>

#include <string>

#include "archives/record.h"
#include "programs/partydesk/card_fields.h"
#include "programs/partydesk/tests/party_folder.h"

namespace qira::partydesk {
namespace {

using console::Key;
using testsupport::operator+;
using testsupport::typed;

class CardLookups : public ::testing::Test, protected PartyFolder {
protected:
    void SetUp() override {
        write_party(1, 1, "ROSSI MARIO");
        party_count(1, 1);
    }
    // From the first field of customer 1's card to field `index`; without
    // an oil-register module the eight registry fields are not asked.
    static std::vector<console::Event> to_field(size_t index, bool registry_fields = false) {
        std::vector<console::Event> events = typed("1");
        const size_t skipped = registry_fields ? 0 : 8;
        for (size_t i = 0; i + skipped < index; ++i) events = events + keys({Key::Enter});
        return events;
    }
};

TEST_F(CardLookups, CollectionCentreIsCheckedNamedAndSavedWithTheCard) {
    fields(archives::Param_slot, 1, {{"par_mod_deliveries", "S"}});  // the deliveries module
    fields(archives::Indagr_slot, 1,
           {{"deliveries", "    0"}, {"crate_types", "    0"}, {"collection_centres", "    2"}});
    fields(archives::Ceracc_slot, 1, {{"name", "CENTRO NORD"}});
    fields(archives::Ceracc_slot, 2, {{"name", "CENTRO SUD"}});
    auto sc = run(to_field(kCollectionCentre) + typed("3") + typed("2") + keys({Key::Up, Key::F2, Key::Esc}));
    EXPECT_FALSE(sc->backend->beeps().empty());
    EXPECT_TRUE(testsupport::ever_shown(*sc->backend, "CENTRO SUD", 16));
    EXPECT_EQ(record(22, 1, 1000, "ALCLIE").substr(569, 3), "2  ");
    // F9 lists the centres in name order: the first row is CENTRO NORD.
    run(to_field(kCollectionCentre) + keys({Key::F9, Key::Enter, Key::F2, Key::Esc}));
    EXPECT_EQ(record(22, 1, 1000, "ALCLIE").substr(569, 3), "1  ");
}

TEST_F(CardLookups, CustomerTypeWindowIsOpenWhileTheFieldIsEdited) {
    auto sc = run(to_field(kCustomerType) + typed("R") + keys({Key::Up, Key::F2, Key::Esc}));
    EXPECT_TRUE(testsupport::ever_shown(*sc->backend, "R- Reverse charge", 19));
    EXPECT_FALSE(testsupport::shown_at(*sc->backend, 19, 82, 17) == "R- Reverse charge");  // closed after
    EXPECT_EQ(party(1).party_type, "R");
}

TEST_F(CardLookups, NationFromTheListIsTheRowsTwoLetterCode) {
    fields(archives::Param_slot, 1, {{"par_mod_oil_packing", "S"}});  // the registry fields are asked
    run(to_field(kNation, true) + keys({Key::F9, Key::Enter, Key::Up, Key::F2, Key::Esc}));
    const std::string nation = party(1).party_nation;
    EXPECT_EQ(nation.size(), 2u);
    EXPECT_NE(archives::trim(nation), "");
}

}  // namespace
}  // namespace qira::partydesk
