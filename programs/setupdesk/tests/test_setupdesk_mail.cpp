// The mail and FTP settings: behind the installation's access word, stored
// in INVISI.DAT, and the test mail delivered to an SMTP server that the test
// starts on 127.0.0.1.
#include "programs/setupdesk/tests/setupdesk_fixture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/paths/installation.h"
#include "platform/mail/mail.h"
#include "testsupport/smtp_server.h"
#include "testsupport/tmux.h"

using namespace qira::setupdesk::testing;
using qira::testsupport::ever_shown;
using qira::testsupport::read_file;
using qira::testsupport::typed;
using qira::testsupport::write_file;

namespace {

// Sends the characters with no closing key, unlike typed(). The access word needs none: the key
// after its last letter already goes to the mail window.
std::vector<Event> chars(std::string_view text) {
    std::vector<Event> events;
    for (char c : text) events.push_back(Event::char_event(static_cast<std::uint8_t>(c)));
    return events;
}

// Callers pass the complete set of lines each time, which is why the access word is repeated when
// another setting is added.
void installation(const std::string& lines) {
    write_file(qira::paths::installation_file(), lines);
    ::chmod(qira::paths::installation_file().c_str(), 0600);
}

}  // namespace

// The first run has no access word set and must say so; the second has one, but the keys do not
// spell it without a break.
TEST_F(SetupDeskTest, WrongOrMissingAccessWordKeepsTheWindowShut) {
    auto& shown = run(keys({Key::F7}) + keys({Key::Esc}));
    // Checked before the next run, which replaces run_console, the owner of the console that
    // `shown` refers to.
    EXPECT_TRUE(ever_shown(shown, "Parola d'accesso non impostata"));
    installation("setupdesk.mail_access_word=segreto\n");
    // A function key among the keys does not match.
    auto& again = run(keys({Key::F7}) + chars("segr") + keys({Key::F2}) + chars("eto") + typed("x"));
    EXPECT_FALSE(ever_shown(again, "Server SMTP"));
}

TEST_F(SetupDeskTest, SettingsStoredWithPresetsAndThePasswordNeverShown) {
    installation("setupdesk.mail_access_word=segreto\nsetupdesk.smtp_server_2=smtp.esempio.it\n");
    // F8 on the server: its second preset; the password typed; F8 on ssl
    // and on the port; Enter to the last field writes the record.
    auto& shown = run(keys({Key::F7}) + chars("segreto") + keys({Key::F8}) + enters(5) + typed("chiave") +
                      keys({Key::F8, Key::F8}) + enters(6) + keys({Key::Esc}));
    const std::string invisi = read_file("INVISI.DAT");
    // An ASSERT, because the substr calls below would throw on a file shorter than their offsets.
    ASSERT_EQ(invisi.size(), 576u);
    EXPECT_EQ(invisi.substr(40, 15), "smtp.esempio.it");
    EXPECT_EQ(invisi.substr(240, 6), "chiave");
    // The two presets lie side by side: ssl in three characters from offset 330, then the port 25.
    EXPECT_EQ(invisi.substr(330, 6), "ssl25 ");
    // The password is in the file as typed, so this looks at the other side: it must not have
    // appeared on the console at any moment of the run.
    EXPECT_FALSE(ever_shown(shown, "chiave"));
    struct stat st {};
    ASSERT_EQ(::stat("INVISI.DAT", &st), 0);
    // The mask drops the file type bits of st_mode. Only the owner may read or write the file,
    // since it holds the password.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// The settings record of the test mail to a server on 127.0.0.1.
void test_mail_record(qira::testsupport::RecordFolder& folders, int port) {
    // The port is known only once the server has started, so the record is written from the test
    // and not from a fixed file.
    folders.fields(qira::archives::Invisi_slot, 1,
                   {{"mail_from", "firm@example.com"},
                    {"smtp_server", "127.0.0.1"},
                    {"mail_to", "you@example.com"},
                    {"smtp_user", "fatture"},
                    {"smtp_password", "Segreta-77"},
                    {"smtp_port", std::to_string(port)}});
    // Closes the files so that the program run next opens them itself and reads this record.
    folders.archive().close_all();
}

// Both runs use the same server and the same record; only the mail.plain line differs, so the
// change from refusal to delivery can come from nothing else.
TEST_F(SetupDeskTest, TestMailReachesAServerWithoutTlsOnlyWhenTheInstallationAllowsIt) {
    if (!qira::testsupport::aiosmtpd_installed()) GTEST_SKIP() << "python3-aiosmtpd is not installed";
    // The log lies beside the working folder, not among the program's data files.
    const std::string log = (folders.work().parent_path() / "smtp.log").string();
    qira::testsupport::SmtpServer server(log, qira::testsupport::SmtpServer::PlainLogin{});
    if (server.port == 0) GTEST_SKIP() << "no port below 1000 can be bound here";
    ASSERT_TRUE(server.running());
    test_mail_record(folders, server.port);

    installation("setupdesk.mail_access_word=segreto\n");
    auto& refused = run(keys({Key::F7}) + chars("segreto") + keys({Key::F5, Key::Enter, Key::Esc}));
    EXPECT_TRUE(ever_shown(refused, "Email non inviata: il server di posta non offre TLS"));
    EXPECT_FALSE(ever_shown(refused, "Email inviata"));
    // Waiting for EHLO proves that the program did connect. Without it, the missing AUTH below
    // would also hold for a run that never reached the server.
    std::string received = server.wait_for("EHLO");
    EXPECT_NE(received.find("EHLO"), std::string::npos) << received;
    // The refusal has to come before the login, so that the user name and password do not travel
    // unencrypted.
    EXPECT_EQ(received.find("AUTH"), std::string::npos) << received;

    installation("setupdesk.mail_access_word=segreto\nmail.plain=si\n");
    auto& shown = run(keys({Key::F7}) + chars("segreto") + keys({Key::F5, Key::Enter, Key::Esc}));
    EXPECT_TRUE(ever_shown(shown, "Email inviata"));
    // Even when allowed, sending without TLS must show its warning.
    EXPECT_TRUE(ever_shown(shown, qira::mail::kPlainWarning));
    // Waits for the body, which follows the headers, so the subject is already in the text
    // received. The company name in it comes from the record that the fixture stores.
    received = server.wait_for("Prova di invio Email");
    EXPECT_NE(received.find("Subject: TEST SMPT Frantoio Test "), std::string::npos) << received;
    EXPECT_NE(received.find("Prova di invio Email"), std::string::npos) << received;
}
