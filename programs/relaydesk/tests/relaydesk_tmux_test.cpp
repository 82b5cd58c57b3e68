// End-to-end: relaydesk on a real terminal inside a private tmux server,
// against vsftpd on 127.0.0.1 with TLS: the send as a user does it, the
// password in no process's command line while it runs, then the order file
// received, its counts shown and its orders loaded.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "programs/relaydesk/tests/relay_fixture.h"
#include "testsupport/ftp_server.h"
#include "testsupport/tmux.h"
#include "testsupport/tmux_walk.h"

namespace qira::relaydesk {
namespace {

namespace fs = std::filesystem;
using testsupport::TmuxSession;

// Whether any process's command line holds `text`.
bool in_a_command_line(const std::string& text) {
    // The arguments in cmdline are separated by NUL bytes, so a text is found only when it lies
    // within one argument.
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const std::string cmdline = testsupport::read_file(entry.path() / "cmdline");
        if (cmdline.find(text) != std::string::npos) return true;
    }
    return false;
}

class RelayDeskTmux : public testsupport::ProgramWalk {
protected:
    RelayDeskTmux() : ProgramWalk("relaydesk") {}
};

// Walks both modes against one server and one working folder. The receive finds the order file
// that the test puts on the server after the send has ended its checks.
TEST_F(RelayDeskTmux, SendThenReceiveAndLoadAsAUser) {
    if (!testsupport::vsftpd_installed()) GTEST_SKIP() << "vsftpd is not installed";

    // Declared before the server, so the folder is removed after the server object is gone.
    testsupport::TempFolder scratch("qira-relay-tmux");
    const fs::path served = scratch / "served";
    fs::create_directories(served / "pub");
    testsupport::FtpsServer server(scratch.path(), served);
    ASSERT_TRUE(server.running());
    RelayFolder folder("relay-tmux");
    // The process number makes the password particular to this run, so a match in /proc cannot
    // come from an unrelated command line that holds a fixed test word.
    const std::string password = "p4ss-" + std::to_string(::getpid());
    folder.ftp_settings(server.host(), "anonymous", password, "pub");
    // The test server's own certificate serves as the CA file, which lets the client check the TLS
    // connection.
    folder.installation("ftp.ca_file=" + server.cert + "\n");

    TmuxSession send("relaydesk-send", "send");
    // The argument "1" picks the send. The second session is started without one and so falls to
    // mode 2.
    ASSERT_TRUE(start_with(send, folder, 120, 50, {program().string(), "1"}));
    send.wait_for("PROCEDO [S/N]:");
    EXPECT_NE(send.row(2).find("Invio     dati FTP"), std::string::npos) << send.screen();
    send.keys_one_by_one({"BSpace", "S", "Enter"});
    send.wait_for("Invio completato: ARTICOLI_FTP.CSV, CLIENTI_FTP.CSV");
    // The outcome box waits for a key, so the program is still running when the command lines are
    // searched.
    EXPECT_FALSE(in_a_command_line(password));
    // Byte equality also shows that the transfer left the CR LF line ends alone.
    EXPECT_EQ(testsupport::read_file(served / "pub" / "ARTICOLI_FTP.CSV"),
              testsupport::read_file(folder.work() / "ARTICOLI_FTP.CSV"));
    EXPECT_EQ(testsupport::read_file(served / "pub" / "CLIENTI_FTP.CSV"),
              testsupport::read_file(folder.work() / "CLIENTI_FTP.CSV"));

    // Three lines of eight fields make two orders, 7 with two lines and 8 with one. The screen
    // must therefore show 3 records and 8 items, then 2 orders inserted.
    testsupport::write_file(served / "pub" / "ORDINI26.CSV",
                            "7,01122026,1,1,10,8.5,7.5,x\r\n7,01122026,1,3,3,2,0,x\r\n8,011226,2,1,1,8.5,0,y\r\n");
    TmuxSession receive("relaydesk-receive", "receive");
    ASSERT_TRUE(start(receive, folder, 120, 50));
    receive.wait_for("PROCEDO [S/N]:");
    EXPECT_NE(receive.row(2).find("Ricezione dati FTP e caricamento ORDINI"), std::string::npos)
        << receive.screen();
    receive.keys_one_by_one({"BSpace", "S", "Enter"});
    receive.wait_for("Inserimento nuovi Ordini [S/N]:");
    EXPECT_NE(receive.row(6).find("Records 3"), std::string::npos) << receive.screen();
    EXPECT_NE(receive.row(7).find("Items   8"), std::string::npos) << receive.screen();
    receive.keys_one_by_one({"BSpace", "S", "Enter"});
    receive.wait_for("Nuovi Ordini Inseriti:     2.");
    // Ten documents were stored, so the second new order is record 12, which is also the new
    // count.
    EXPECT_EQ(folder.field(archives::Tipfat_slot, kStoredDocuments + 2, "doc_type"), "OC");
    EXPECT_EQ(archives::trim(folder.field(archives::Indfat_slot, 1, "doc_count")), "12");
}

// A plain FTP server refuses the send: the whole message stands inside its
// box.
TEST_F(RelayDeskTmux, APlainServerRefusalIsSaidWholeInItsBox) {
    // The server here speaks FTP without TLS, and the program must stop before either list is
    // sent.
    if (!testsupport::pyftpdlib_installed()) GTEST_SKIP() << "python3-pyftpdlib is not installed";
    testsupport::TempFolder scratch("qira-relay-tmux-plain");
    fs::create_directories(scratch / "served" / "pub");
    testsupport::PlainFtpServer server(scratch / "served", "relay", "segreta", scratch / "server.log");
    ASSERT_TRUE(server.running());
    RelayFolder folder("relay-tmux-plain");
    folder.ftp_settings(server.host(), "relay", "segreta", "pub");
    {
        TmuxSession send("relaydesk-plain", "send");
        ASSERT_TRUE(start_with(send, folder, 120, 50, {program().string(), "1"}));
        send.wait_for("PROCEDO [S/N]:");
        send.keys_one_by_one({"BSpace", "S", "Enter"});
        // This is the last line of the box, so the refusal above it is on the screen as well.
        std::string seen = send.wait_for("Nulla e' stato inviato");
        // Joined again over the lines it was wrapped onto.
        std::string joined;
        std::istringstream rows(seen);
        for (std::string row; std::getline(rows, row);) {
            // The searched text is the frame's bar, three bytes, and a blank, so the content
            // starts at from + 4. It ends before the last bar of the row, and rows without a bar
            // are skipped.
            const size_t from = row.find("\xE2\x94\x82 ");
            if (from == std::string::npos) continue;
            std::string text = archives::trim(row.substr(from + 4, row.rfind("\xE2\x94\x82") - from - 4));
            // One blank stands in for each wrap, so the message can be searched as a single
            // sentence wherever the box broke it.
            joined += (joined.empty() ? "" : " ") + text;
        }
        EXPECT_NE(joined.find("Il server FTP non offre la connessione cifrata (TLS)"), std::string::npos) << seen;
        send.keys({"Enter"});
    }
}

}  // namespace
}  // namespace qira::relaydesk
