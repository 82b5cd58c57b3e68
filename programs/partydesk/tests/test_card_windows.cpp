// The card's side windows on the scripted console: destinations, agent and
// town list, and what they leave in the files.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "archives/record.h"
#include "programs/partydesk/tests/party_folder.h"

namespace qira::partydesk {
namespace {

using console::Key;
using testsupport::operator+;
using testsupport::typed;

class CardWindows : public ::testing::Test, protected PartyFolder {
protected:
    void SetUp() override {
        write_party(1, 1, "ROSSI MARIO");
        write_party(1, 2, "VERDI SRL");
        party_count(1, 2);
    }
    // The destination form of the first free slot filled with an address.
    static std::vector<console::Event> first_destination(const std::string& address) {
        std::vector<console::Event> events = keys({Key::F4, Key::Enter}) + typed(address);
        for (int i = 0; i < 11; ++i) events = events + keys({Key::Enter});
        return events + keys({Key::Esc});
    }
};

TEST_F(CardWindows, DestinationsTakeRecordsInOrderAcrossCustomersUnderTheCounter) {
    run(typed("1") + first_destination("VIA PO 1") + keys({Key::Esc}) + typed("2") +
        first_destination("CORSO ITALIA 5") + keys({Key::Esc, Key::Esc}));
    EXPECT_EQ(record(53, 1, 500).substr(0, 40), archives::fit("VIA PO 1", 40));
    EXPECT_EQ(record(53, 2, 500).substr(0, 40), archives::fit("CORSO ITALIA 5", 40));
    EXPECT_EQ(record(51, 1, 5), "2    ");
    EXPECT_EQ(record(152, 1, 5), "1    ");
    EXPECT_EQ(record(152, 101, 5), "2    ");  // customer 2's first slot
    // Customers' cards were left with ESC: the destinations do not depend on a save.
    EXPECT_EQ(archives::trim(party(1).party_name), "ROSSI MARIO");
}

TEST_F(CardWindows, DestinationFormLeftWithEscWritesNothingAndANewCardHasNone) {
    auto sc = run(typed("1") + keys({Key::F4, Key::Enter}) + typed("VIA PO 1", Key::Esc) +
                  keys({Key::Esc, Key::Esc}) + keys({Key::Enter, Key::F4, Key::Enter, Key::Esc, Key::Esc}));
    EXPECT_FALSE(written(51, 1, 5));
    EXPECT_FALSE(written(53, 1, 500));
    EXPECT_TRUE(testsupport::ever_shown(*sc->backend, "Salvare prima il cliente (F2)"));
}

TEST_F(CardWindows, AgentCodeIsCheckedShownAndWrittenOnlyWithTheCard) {
    write_party(3, 1, "LUCA NERI");
    party_count(3, 1);
    // A code beyond the agents beeps; 1 is shown; ESC on the card keeps the file.
    auto sc = run(typed("1") + keys({Key::F6}) + typed("2") + typed("1") + keys({Key::Esc, Key::Esc}));
    EXPECT_TRUE(testsupport::ever_shown(*sc->backend, "LUCA NERI", 33));
    EXPECT_FALSE(sc->backend->beeps().empty());
    EXPECT_EQ(record(2, 1, 500, "CLIENT").substr(475, 4), "    ");
    // Saved with the card.
    run(typed("1") + keys({Key::F6}) + typed("1") + keys({Key::Enter, Key::F2, Key::Esc}));
    EXPECT_EQ(record(2, 1, 500, "CLIENT").substr(475, 4), "1   ");
    EXPECT_EQ(archives::trim(party(1).party_name), "ROSSI MARIO");
}

TEST_F(CardWindows, TownListFillsTownProvinceCapAndIstat) {
    // Postal code, province, ISTAT, region, cadastral code, flag, name.
    town(1, {"ROMA", "RM", "00100", "058091", "120", "H501"});
    town(2, {"MILANO", "MI", "20100", "015146", "030", "F205"});
    // Sorted, MILANO comes first: Down to ROMA.
    run(typed("1") + keys({Key::Enter, Key::Enter, Key::Enter, Key::Enter, Key::F9, Key::Down, Key::Enter,
                           Key::F2, Key::Esc}));
    const archives::Party p = party(1);
    EXPECT_EQ(archives::trim(p.party_town), "ROMA");
    EXPECT_EQ(p.party_province, "RM");
    EXPECT_EQ(p.party_cap, "00100");
    EXPECT_EQ(p.party_istat, "058091");
}

// The town table stays open from one list to the next; a table put in its
// place in between (an update of the towns) is the one the next list shows.
TEST_F(CardWindows, SecondTownListShowsATableReplacedSince) {
    town(1, {"ROMA", "RM", "00100", "058091", "120", "H501"});
    town(2, {"MILANO", "MI", "20100", "015146", "030", "F205"});
    // The second F9 comes after the update.
    class UpdatingBackend : public console::ScriptedBackend {
    public:
        using ScriptedBackend::ScriptedBackend;
        std::optional<console::Event> next_event(int timeout_ms) override {
            std::optional<console::Event> e = ScriptedBackend::next_event(timeout_ms);
            if (e && e->type == console::Event::Type::Key && e->key == Key::F9 && ++lists_ == 2) {
                archives::DataFile update("COM_INPS.NEW", archives::ComInps_length);
                archives::Record torino(std::string("10100TO001272010L219 TORINO"));
                torino.bytes().resize(archives::ComInps_length, ' ');
                update.put(1, torino);
                std::filesystem::rename("COM_INPS.NEW", "COM_INPS.TXT");
            }
            return e;
        }

    private:
        int lists_ = 0;
    };
    // MILANO, then ROMA chosen; then the first town of the new table.
    console::Console console(std::make_unique<UpdatingBackend>(
        typed("1") + keys({Key::Enter, Key::Enter, Key::Enter, Key::Enter, Key::F9, Key::Down, Key::Enter}) +
            keys({Key::F9, Key::Enter, Key::F2, Key::Esc}),
        42, 120));
    PartyDesk program(console, {});
    program.run();
    const archives::Party p = party(1);
    EXPECT_EQ(archives::trim(p.party_town), "TORINO");
    EXPECT_EQ(p.party_province, "TO");
}

TEST_F(CardWindows, MissingTownTableIsSaidAndNotCreated) {
    const testsupport::EnvVar no_suite_table("QIRA_DATA_DIR", "/nonexistent");
    auto sc = run(typed("1") + keys({Key::Enter, Key::Enter, Key::Enter, Key::Enter, Key::F9, Key::Enter,
                                     Key::Esc, Key::Esc}));
    EXPECT_TRUE(testsupport::ever_shown(*sc->backend, "File COM_INPS.TXT non trovato"));
    EXPECT_FALSE(std::filesystem::exists("COM_INPS.TXT"));
}

}  // namespace
}  // namespace qira::partydesk
