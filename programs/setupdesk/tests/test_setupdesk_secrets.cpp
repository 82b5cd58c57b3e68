// The payment terms with their totals, and the program password: stored
// only in its coded form, never shown, and changed only after the old one.
#include "programs/setupdesk/tests/setupdesk_fixture.h"

#include <sys/stat.h>

#include "archives/document_lines.h"
#include "platform/paths/installation.h"
#include "framework/password.h"
#include "programs/setupdesk/payment_totals.h"

using namespace qira::setupdesk::testing;
using qira::testsupport::ever_shown;
using qira::testsupport::read_file;
using qira::testsupport::typed;
using qira::testsupport::write_file;

namespace {

// INDLK.DAT with the switch and both passwords, in their stored form.
std::string indlk(qira::testsupport::RecordFolder& folders, const char* on, const char* first, const char* second) {
    // Writes record 1 whole. encode's result is dereferenced unchecked, so a caller may pass only
    // passwords that the stored form can hold, such as the plain letters used here.
    folders.fields(qira::archives::Indlk_slot, 1,
                   {{"password_required", on},
                    {"password1", *qira::setupdesk::password::encode(first)},
                    {"password2", *qira::setupdesk::password::encode(second)}});
    // Closed before reading back, so that the bytes returned are those on disk and not a record
    // still held open.
    folders.archive().close_all();
    return read_file("INDLK.DAT");
}

}  // namespace

TEST_F(SetupDeskTest, PasswordSetWithTheEmptyOldOneAndNeverShown) {
    // The empty entry answers the question for the old password, since none is stored yet; "abc"
    // is the new first password.
    auto& shown = run(keys({Key::F9}) + typed("S") + typed("") + typed("abc"));
    const std::string lk = read_file("INDLK.DAT");
    // One byte for the switch and two passwords of ten: 1 + 10 + 10 = 21.
    ASSERT_EQ(lk.size(), 21u);
    EXPECT_EQ(lk[0], 'S');
    EXPECT_NE(lk.substr(1, 3), "abc");
    // Only the typed characters are coded. "abc" takes bytes 1 to 3, and the other seven places of
    // the first password stay plain blanks.
    EXPECT_EQ(lk.substr(4, 7), std::string(7, ' '));
    EXPECT_EQ(qira::setupdesk::password::decode(lk.substr(1, 10)), "abc       ");
    EXPECT_FALSE(ever_shown(shown, "abc"));
    struct stat st {};
    ASSERT_EQ(::stat("INDLK.DAT", &st), 0);
    // The mask drops the file type bits; what remains must be read and write for the owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(SetupDeskTest, WrongOldPasswordChangesNothingNotEvenTheSwitch) {
    const std::string before = indlk(folders, "S", "abc", "");
    ASSERT_EQ(before.size(), 21u);
    // The switch is typed before the wrong old password, so comparing the whole file also catches
    // an "N" saved too early.
    run(keys({Key::F9}) + typed("N") + typed("xyz") + typed("new"));
    EXPECT_EQ(read_file("INDLK.DAT"), before);
}

TEST_F(SetupDeskTest, RecoveryPasswordOfTheInstallationSetsBothPasswords) {
    write_file(qira::paths::installation_file(), "setupdesk.recovery_password=zot\n");
    ::chmod(qira::paths::installation_file().c_str(), 0600);
    // The stored password is "lost", so "zot" can be accepted only as the recovery password of the
    // installation file.
    indlk(folders, "S", "lost", "");
    // A character the stored form cannot keep is refused with a beep.
    auto& shown = run(keys({Key::F9}) + typed("S") + typed("zot") + typed("p\xF5") + typed("p1") + typed("p2"));
    const std::string lk = read_file("INDLK.DAT");
    EXPECT_EQ(qira::setupdesk::password::decode(lk.substr(1, 10)), "p1        ");
    EXPECT_EQ(qira::setupdesk::password::decode(lk.substr(11, 10)), "p2        ");
    EXPECT_FALSE(shown.beeps().empty());
}

TEST_F(SetupDeskTest, PaymentTermWithItsModeFromTheList) {
    // "0" starts a new term. F9 opens the list of modes, and four Downs before Enter end on the
    // one stored as MP05.
    run(keys({Key::F3}) + typed("0") + typed("Bonifico 30") + keys({Key::F9, Key::Down, Key::Down, Key::Down,
                                                                    Key::Down, Key::Enter}) +
        typed("") + typed("1") + typed("F") + typed("30") + keys({Key::Esc}));
    const std::string term = read_file("PAGAME.DAT");
    ASSERT_EQ(term.size(), 100u);
    EXPECT_EQ(term.substr(0, 11), "Bonifico 30");
    // The record order differs from the typing order: "1" is typed before "F" but stored after it,
    // followed by "30" in three places.
    EXPECT_EQ(term.substr(40, 5), "F130 ");
    EXPECT_EQ(term.substr(60, 4), "MP05");
    EXPECT_EQ(term.substr(64), std::string(36, ' '));
    // INDIT holds counts four bytes wide; the one at byte 8 is the payment terms, now 1.
    EXPECT_EQ(read_file("INDIT.DAT").substr(8, 4), "1   ");
}

TEST_F(SetupDeskTest, PaymentTermListShowsTheSalesOfItsInvoices) {
    folders.payment(1, "Bonifico 30").fields(qira::archives::Indit_slot, 1, {{"indit_companies", "1"}});
    folders.document({.type = "FT", .lines = {{.qty = 1500}}, .payment = 1});
    folders.archive().close_all();
    auto& shown = run(keys({Key::F3, Key::F9}));
    // An FT document counts as sales, so 1,500 stands in the first total and the purchases stay 0.
    EXPECT_TRUE(ever_shown(shown, "Bonifico 30" + std::string(30, ' ') + "  1,500       0"));
}

TEST_F(SetupDeskTest, PaymentTotalsCountInvoicesAndPurchasesOfTheirTerm) {
    // Documents: 1 FT term 1, 2 DD term 1 (not counted), 3 AU term 2, 4 FT
    // term 7 (outside the terms).
    const std::pair<const char*, long> types[] = {{"FT", 1}, {"DD", 1}, {"AU", 2}, {"FT", 7}};
    // Document d sums to 20d + 3, that is 23, 43, 63 and 83, so a wrongly counted document shows
    // in the total.
    for (long d = 1; d <= 4; ++d) {
        const auto& [type, term] = types[d - 1];
        folders.document({.type = type, .lines = {{.qty = d * 10.0 + 1}, {.qty = d * 10.0 + 2}}, .payment = term});
    }
    folders.archive().close_all();
    qira::archives::Archive archive = archive_001_25();
    const qira::setupdesk::PaymentTotals totals = qira::setupdesk::TOTPAG(archive, 2);
    // Totals are indexed by term number, so two terms give three elements and element 0 stays
    // zero.
    EXPECT_EQ(totals.sales, (std::vector<double>{0, 23, 0}));
    EXPECT_EQ(totals.purchases, (std::vector<double>{0, 0, 63}));
}
