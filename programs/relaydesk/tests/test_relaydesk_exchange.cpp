// The whole program on the scripted console against FTP servers on
// 127.0.0.1: the lists arrive byte for byte and only then is the send said
// to be complete; a server without TLS, a wrong password and a closed port
// each give their reason and send nothing; the order file is fetched,
// counted and loaded, and a failed fetch loads nothing.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "programs/relaydesk/relaydesk.h"
#include "programs/relaydesk/tests/relay_fixture.h"
#include "testsupport/ftp_server.h"
#include "testsupport/scripted_console.h"

namespace qira::relaydesk {
namespace {

namespace fs = std::filesystem;
using console::Event;
using console::Key;
using testsupport::ever_shown;
using testsupport::read_file;
using testsupport::typed;
using testsupport::operator+;

// The password in the FTP settings, except where a test wants the login refused. files_holding
// looks for it on disk, so no fixture file may contain this text for another reason.
constexpr const char* kPassword = "s3gr3to";

class QuietRelay : public RelayDesk {
public:
    using RelayDesk::RelayDesk;

protected:
    void r9010() override {}  // no main menu to hand over to
};

struct Session : testsupport::ScriptedConsole {
    // The constructor runs the whole program, so once a test holds a Session the program has ended
    // and both its screens and its files can be checked. An empty mode passes no argument at all,
    // not an empty one.
    Session(const std::string& mode, std::vector<Event> events) : ScriptedConsole(std::move(events), 50, 120) {
        QuietRelay(*console, mode.empty() ? std::vector<std::string>{} : std::vector<std::string>{mode}).run();
    }
    bool shown(std::string_view text, int row = 0) const { return ever_shown(*backend, text, row); }
};

// Every file under `folder` that holds `text`.
std::vector<std::string> files_holding(const fs::path& folder, const std::string& text) {
    std::vector<std::string> found;
    // The walk includes subfolders but keeps bare file names, in no guaranteed order. A comparison
    // with a list of one name is exact; one with several names would need sorting first.
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && read_file(entry.path()).find(text) != std::string::npos)
            found.push_back(entry.path().filename().string());
    return found;
}

// The S answers the PROCEDO prompt and an empty entry follows. Runs that also load orders put a
// second S in between.
std::vector<Event> send_keys() { return typed("S") + typed(""); }

TEST(RelayDeskScreen, TheModeChoosesTheBoxAndThePrompt) {
    RelayFolder folder("relay-modes");
    struct Case {
        std::string arg, box;
    } cases[] = {{"1", " Invio     dati FTP "},
                 {"", " Ricezione dati FTP e caricamento ORDINI "},
                 {"0", " Ricezione dati FTP e caricamento ORDINI "},
                 {"x", " Ricezione dati FTP e caricamento ORDINI "},
                 {"3", ""}};
    // Each run gets only Esc at the prompt, so the five cases can share one folder without a
    // transfer. No argument, "0" and "x" all end in the receiving box, while "3" is a mode of its
    // own without either box.
    for (const Case& c : cases) {
        Session run(c.arg, {Event::key_event(Key::Esc)});
        EXPECT_TRUE(run.shown("PROCEDO [S/N]: ", 4)) << c.arg;
        if (c.box.empty()) {
            // "dati FTP" is common to both titles, so its absence from row 2 rules out either box.
            EXPECT_FALSE(run.shown("dati FTP", 2)) << c.arg;
        } else {
            EXPECT_TRUE(run.shown(c.box, 2)) << c.arg;
        }
    }
    EXPECT_EQ(mode_of({"1"}), 1);
    EXPECT_EQ(mode_of({"3"}), 3);
    EXPECT_EQ(mode_of({"abc"}), 2);
}

TEST(RelayDeskScreen, TheMailAndFtpSettingsMadeInAnEmptyFolderAreTheOwnersOnly) {
    RelayFolder folder("relay-secrets");
    // With the file gone the program has to create it itself; otherwise the permissions checked
    // below would be those the fixture left.
    fs::remove(folder.work() / "INVISI.DAT");
    Session run("1", send_keys());  // no server set: nothing is sent
    struct stat st {};
    ASSERT_EQ(::stat((folder.work() / "INVISI.DAT").c_str(), &st), 0);
    // The mask drops the file type bits that stat also returns; 0600 is read and write for the
    // owner and nothing for group or others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(RelayDeskKeys, F6AndF9ShowTheMarksAndTheOrderFileF7TidiesTheMarks) {
    RelayFolder folder("relay-keys");
    // The editor: a stand-in that notes the file it was given.
    const fs::path editor = folder.work() / "editor.sh";
    // The script appends, so two calls leave two lines in the order they were made. SHOWN.TXT is a
    // relative name and lands in the folder the editor is started in.
    testsupport::write_file(editor, "#!/bin/sh\necho \"$1\" >> SHOWN.TXT\n");
    fs::permissions(editor, fs::perms::owner_all);
    testsupport::EnvVar visual("VISUAL", editor.c_str());
    testsupport::write_file(folder.work() / "INDOCLI.001", std::string("X\r\nY\r\n"));
    using console::Key;
    // F6 and F9 each add a line to SHOWN.TXT; F7 then rewrites the marks file, and Esc ends the
    // run.
    Session run("2", {Event::key_event(Key::F6), Event::key_event(Key::F9), Event::key_event(Key::F7),
                      Event::key_event(Key::Esc)});
    EXPECT_EQ(read_file(folder.work() / "SHOWN.TXT"), "INDOCLI.001\nORDINI26.CSV\n");
    const std::string marks = read_file(folder.work() / "INDOCLI.001");
    // The six bytes written above grow to 15000, which is 5000 lines of one character plus CR LF.
    // The X stays a mark and the Y becomes a blank.
    EXPECT_EQ(marks.size(), 15000u);
    EXPECT_EQ(marks.substr(0, 6), "X\r\n \r\n");
}

class FtpsRun : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip or a failed ASSERT in SetUp keeps the test body from running, so the bodies may
        // use server without a null check.
        if (!testsupport::vsftpd_installed()) GTEST_SKIP() << "vsftpd is not installed";
        fs::create_directories(served / "pub" / "in");
        server = std::make_unique<testsupport::FtpsServer>(scratch.path(), served);
        ASSERT_TRUE(server->running());
        folder.ftp_settings(server->host(), "anonymous", kPassword, "pub", "in");
        // The server's own certificate is named as the CA file, so the client has something to
        // check the encrypted connection against.
        folder.installation("ftp.ca_file=" + server->cert + "\n");
    }
    // Order matters here: served is built from scratch, and as members are destroyed in reverse,
    // the server goes before the folders it works in.
    RelayFolder folder{"relay-ftps"};
    testsupport::TempFolder scratch{"qira-relay-ftps"};
    fs::path served = scratch / "served";
    std::unique_ptr<testsupport::FtpsServer> server;
};

TEST_F(FtpsRun, BothListsArriveByteForByteAndNoPasswordIsLeftAnywhere) {
    Session run("1", send_keys());
    EXPECT_TRUE(run.shown("Invio completato: ARTICOLI_FTP.CSV, CLIENTI_FTP.CSV", 6));
    for (const char* name : {"ARTICOLI_FTP.CSV", "CLIENTI_FTP.CSV"}) {
        ASSERT_TRUE(fs::exists(folder.work() / name)) << name;
        EXPECT_EQ(read_file(served / "pub" / "in" / name), read_file(folder.work() / name)) << name;
    }
    // The first 28 characters end inside the price, after the 8 of 8.50.
    EXPECT_EQ(read_file(folder.work() / "ARTICOLI_FTP.CSV").substr(0, 28), "1,A1,,Olio EVO 1 l,LT,22,1,8");
    // The search starts one level above the working folder, so a copy of the password left beside
    // it would be found too. Only the settings file may hold it.
    EXPECT_EQ(files_holding(folder.work().parent_path(), kPassword), std::vector<std::string>{"INVISI.DAT"});
    for (const auto& entry : fs::directory_iterator(folder.work()))
        EXPECT_NE(entry.path().extension(), ".part") << entry.path();
    EXPECT_FALSE(fs::exists(folder.work() / "ftpcomm.dat"));
}

TEST_F(FtpsRun, TheOrderFileIsFetchedCountedAndItsNewOrdersLoaded) {
    // Four lines for two orders: 7, then 8, then 7 again. One date has six digits and the others
    // eight, yet both orders load. The closing 0x1A byte is not counted as a record.
    testsupport::write_file(served / "pub" / "in" / "ORDINI26.CSV",
                            "7,01122026,1,1,10,8.5,7.5,x\r\n7,01122026,1,3,3,2,0,x\r\n8,011226,2,1,1,8.5,0,y\r\n"
                            "7,01122026,1,1,1,1,0,z\r\n\x1a");
    // The first S answers PROCEDO and the second answers the question about inserting new orders.
    Session run("2", typed("S") + typed("S") + typed(""));
    EXPECT_TRUE(run.shown("Records 4", 6));
    EXPECT_TRUE(run.shown("Items   8", 7));
    EXPECT_TRUE(run.shown("Inserimento nuovi Ordini [S/N]: ", 9));
    EXPECT_TRUE(run.shown("    4 /     4", 11));
    EXPECT_TRUE(run.shown(" Nuovi Ordini Inseriti:     2. ", 13));
    EXPECT_TRUE(run.shown(" Righe scartate: 1 ", 14));
    EXPECT_EQ(read_file(folder.work() / "ORDINI26.CSV"), read_file(served / "pub" / "in" / "ORDINI26.CSV"));
    // The two orders become the documents right after the stored ones, and the count in record 1
    // must move with them.
    EXPECT_EQ(folder.field(archives::Tipfat_slot, kStoredDocuments + 1, "doc_type"), "OC");
    EXPECT_EQ(folder.field(archives::Tipfat_slot, kStoredDocuments + 2, "doc_type"), "OC");
    EXPECT_EQ(archives::trim(folder.field(archives::Indfat_slot, 1, "doc_count")), "12");
}

TEST_F(FtpsRun, AFailedFetchLoadsNothingNotEvenTheFileOfAnEarlierRun) {
    // A loadable order file is already in the working folder while the server has none. The second
    // S below would accept the load if it were offered, so a fallback to the old file would show
    // up.
    const std::string old = "5,01122026,1,1,10,8.5,0,x\r\n";
    testsupport::write_file(folder.work() / "ORDINI26.CSV", old);
    const auto before = testsupport::folder_files(folder.work());
    Session run("2", typed("S") + typed("S") + typed(""));
    EXPECT_TRUE(run.shown("Ricezione non riuscita: File non presente sul server FTP", 6));
    EXPECT_TRUE(run.shown("Nessun ordine caricato", 7));
    EXPECT_FALSE(run.shown("Inserimento nuovi Ordini"));
    const auto after = testsupport::folder_files(folder.work());
    // Each file from before must still exist with the same bytes; at() throws if one is gone.
    // Files added by the run are not compared.
    for (const auto& [name, bytes] : before) EXPECT_TRUE(after.at(name) == bytes) << name;
}

class PlainRun : public ::testing::Test {
protected:
    void SetUp() override {
        if (!testsupport::pyftpdlib_installed()) GTEST_SKIP() << "python3-pyftpdlib is not installed";
        fs::create_directories(served / "pub");
        server = std::make_unique<testsupport::PlainFtpServer>(served, "relay", kPassword, scratch / "server.log");
        ASSERT_TRUE(server->running());
    }
    // Uploads land in pub, so this holds only until a run has succeeded; afterwards the folder is
    // no longer empty.
    bool nothing_served() const { return fs::is_empty(served / "pub"); }
    RelayFolder folder{"relay-plain"};
    testsupport::TempFolder scratch{"qira-relay-plain"};
    fs::path served = scratch / "served";
    std::unique_ptr<testsupport::PlainFtpServer> server;
};

TEST_F(PlainRun, WithoutTlsNothingIsSentUntilAllowedAndThenTheClearLoginIsSaid) {
    folder.ftp_settings(server->host(), "relay", kPassword, "pub");
    {
        Session run("1", send_keys());
        EXPECT_TRUE(run.shown("Il server FTP non offre la connessione cifrata (TLS)", 6));
        EXPECT_TRUE(run.shown("Nulla e' stato inviato"));
        EXPECT_FALSE(run.shown("Invio completato"));
        EXPECT_TRUE(nothing_served());
    }
    // This setting is all that changes between the two runs, so the different outcome comes from
    // it alone.
    folder.installation("ftp.plain=si\n");
    Session run("1", send_keys());
    EXPECT_TRUE(run.shown("Invio completato: ARTICOLI_FTP.CSV, CLIENTI_FTP.CSV", 6));
    EXPECT_TRUE(run.shown("Connessione non cifrata: utente, password e dati sono passati in chiaro", 7));
    EXPECT_EQ(read_file(served / "pub" / "CLIENTI_FTP.CSV"), read_file(folder.work() / "CLIENTI_FTP.CSV"));
}

TEST_F(PlainRun, AWrongPasswordAClosedPortAndNoServerSendNothing) {
    // Clear connections are allowed here so that each case reaches its own error instead of
    // stopping at the missing TLS.
    folder.installation("ftp.plain=si\n");
    struct Case {
        std::string host, password, said;
    } cases[] = {
        {server->host(), "sbagliata", "Accesso negato dal server FTP: utente o password errati"},
        {"127.0.0.1:" + std::to_string(testsupport::free_ftp_port()), kPassword, "Server FTP non raggiungibile"},
        {"", kPassword, "Manca il server FTP nelle impostazioni"},
    };
    for (const Case& c : cases) {
        folder.ftp_settings(c.host, "relay", c.password, "pub");
        Session run("1", send_keys());
        EXPECT_TRUE(run.shown(c.said, 6)) << c.said;
        EXPECT_FALSE(run.shown("Invio completato")) << c.said;
        // As no case may leave a file behind, one server folder serves all three, and a stray
        // upload is reported with the case that made it.
        EXPECT_TRUE(nothing_served()) << c.said;
    }
}

}  // namespace
}  // namespace qira::relaydesk
