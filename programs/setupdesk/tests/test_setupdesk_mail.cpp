// The mail and FTP settings: behind the installation's access word, stored
// in INVISI.DAT, and the test mail delivered to an SMTP server that the test
// starts on 127.0.0.1.
#include "programs/setupdesk/tests/setupdesk_fixture.h"

#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fcntl.h>
#include <thread>

#include "platform/paths/installation.h"
#include "testsupport/tmux.h"

using namespace qira::setupdesk::testing;
using qira::testsupport::ever_shown;
using qira::testsupport::read_file;
using qira::testsupport::typed;
using qira::testsupport::write_file;

namespace {

std::vector<Event> chars(std::string_view text) {
    std::vector<Event> events;
    for (char c : text) events.push_back(Event::char_event(static_cast<std::uint8_t>(c)));
    return events;
}

void installation(const std::string& lines) {
    write_file(qira::paths::installation_file(), lines);
    ::chmod(qira::paths::installation_file().c_str(), 0600);
}

// A port below 1000 that nobody listens on now (the settings keep three
// digits); 0 when none can be had (binding one needs the rights to).
int free_port() {
    for (int port = 999; port >= 900; --port) {
        const int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<uint16_t>(port));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const bool ok = ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
        ::close(s);
        if (ok) return port;
    }
    return 0;
}

bool accepts(int port) {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::close(s);
    return ok;
}

// Debian's Python, where python3-aiosmtpd lives, before any other on PATH.
std::string python() { return std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3"; }

// python3 -m aiosmtpd on 127.0.0.1, printing every mail it takes to `log`.
struct SmtpServer {
    int port = free_port();
    pid_t pid = -1;
    explicit SmtpServer(const std::string& log) {
        if (port == 0) return;
        pid = ::fork();
        if (pid == 0) {
            const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(out, STDOUT_FILENO);
            ::dup2(out, STDERR_FILENO);
            const std::string listen = "127.0.0.1:" + std::to_string(port);
            const std::string interpreter = python();
            ::execlp(interpreter.c_str(), interpreter.c_str(), "-u", "-m", "aiosmtpd", "-n", "-l", listen.c_str(),
                     nullptr);
            ::_exit(127);
        }
        for (int i = 0; i < 100 && !accepts(port); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ~SmtpServer() {
        if (pid > 0) {
            ::kill(pid, SIGTERM);
            ::waitpid(pid, nullptr, 0);
        }
    }
};

bool aiosmtpd_installed() {
    int status = -1;
    qira::testsupport::run_program({python(), "-c", "import aiosmtpd"}, false, &status);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

TEST_F(SetupDeskTest, WrongOrMissingAccessWordKeepsTheWindowShut) {
    auto& shown = run(keys({Key::F7}) + keys({Key::Esc}));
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
    ASSERT_EQ(invisi.size(), 576u);
    EXPECT_EQ(invisi.substr(40, 15), "smtp.esempio.it");
    EXPECT_EQ(invisi.substr(240, 6), "chiave");
    EXPECT_EQ(invisi.substr(330, 6), "ssl25 ");
    EXPECT_FALSE(ever_shown(shown, "chiave"));
    struct stat st {};
    ASSERT_EQ(::stat("INVISI.DAT", &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(SetupDeskTest, TestMailReachesTheServer) {
    if (!aiosmtpd_installed()) GTEST_SKIP() << "python3-aiosmtpd is not installed";
    const std::string log = (folders.path() / "smtp.log").string();
    SmtpServer server(log);
    if (server.port == 0) GTEST_SKIP() << "no port below 1000 can be bound here";
    ASSERT_TRUE(accepts(server.port));
    installation("setupdesk.mail_access_word=segreto\n");
    std::string record(576, ' ');
    record.replace(0, 16, "firm@example.com");
    record.replace(40, 9, "127.0.0.1");
    record.replace(80, 15, "you@example.com");
    const std::string port = std::to_string(server.port);
    record.replace(333, 3, port);
    write_file("INVISI.DAT", record);
    auto& shown = run(keys({Key::F7}) + chars("segreto") + keys({Key::F5, Key::Enter, Key::Esc}));
    EXPECT_TRUE(ever_shown(shown, "Email inviata"));
    std::string received;
    for (int i = 0; i < 100 && received.find("Prova di invio Email") == std::string::npos; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        received = read_file(log);
    }
    EXPECT_NE(received.find("Subject: TEST SMPT Frantoio Test "), std::string::npos) << received;
    EXPECT_NE(received.find("Prova di invio Email"), std::string::npos) << received;
}
