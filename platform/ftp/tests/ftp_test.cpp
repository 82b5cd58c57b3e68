// Transfers against real servers on 127.0.0.1: vsftpd with TLS required and
// pyftpdlib without TLS. A file arrives byte for byte or the reason comes
// back; nothing is said to have gone that did not.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/ftp/ftp.h"
#include "testsupport/ftp_server.h"
#include "testsupport/work_folder.h"

namespace qira::ftp {
namespace {

namespace fs = std::filesystem;
using testsupport::read_file;

// Every byte value, CR LF and a Ctrl-Z: a binary transfer keeps them all.
std::string awkward_bytes() {
    // A transfer in text mode rewrites line ends, so the pair in both orders, CR LF and LF CR,
    // would betray one. The literal gives 17 bytes and the loop 256 more, 273 in all.
    std::string s = "riga 1\r\nriga 2\n\r\x1a";
    // An int counter, since an unsigned char would wrap from 255 to 0 and never end the loop.
    for (int b = 0; b < 256; ++b) s += static_cast<char>(b);
    return s;
}

// Each test gets a vsftpd of its own, serving root inside a temporary folder, and settings that
// lead to pub/in. The folder is declared before the server, so at the end the server object goes
// first, while its files are still there.
class FtpsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip or a failed assertion in SetUp keeps the test body from running, so no test meets
        // a server that did not start.
        if (!testsupport::vsftpd_installed()) GTEST_SKIP() << "vsftpd is not installed";
        fs::create_directories(root / "pub" / "in");
        server = std::make_unique<testsupport::FtpsServer>(folder.path(), root);
        ASSERT_TRUE(server->running());
        settings.host = server->host();
        settings.user = "anonymous";
        settings.password = "relay";
        // The empty name in the middle has to be passed over: the tests look for the files in
        // root/pub/in.
        settings.folders = {"pub", "", "in"};
        // The server's own certificate is the authority here; with the system's list alone the
        // connection is refused, as a test below shows.
        settings.ca_file = server->cert;
    }
    testsupport::TempFolder folder{"qira-ftps"};
    fs::path root = folder / "root";
    std::unique_ptr<testsupport::FtpsServer> server;
    Server settings;
};

TEST_F(FtpsTest, FilesGoAndComeBackByteForByteUnderTls) {
    const std::string bytes = awkward_bytes();
    for (const char* name : {"ARTICOLI_FTP.CSV", "CLIENTI_FTP.CSV"}) {
        const Result sent = upload(settings, name, bytes);
        ASSERT_TRUE(sent.ok) << sent.message;
        EXPECT_TRUE(sent.encrypted);
        // Read from the server's disk and not through download, so that two errors that cancel
        // each other cannot pass.
        EXPECT_EQ(read_file(root / "pub" / "in" / name), bytes) << name;
    }
    std::string back;
    const Result got = download(settings, "ARTICOLI_FTP.CSV", back, 1 << 20);
    ASSERT_TRUE(got.ok) << got.message;
    EXPECT_EQ(back, bytes);
    // A plain server allowed, TLS is still taken where offered, and seen.
    settings.allow_plain = true;
    const Result again = upload(settings, "CLIENTI_FTP.CSV", "x");
    ASSERT_TRUE(again.ok) << again.message;
    EXPECT_TRUE(again.encrypted);
}

TEST_F(FtpsTest, MissingFileMissingFolderAndSizeCapAreSaid) {
    std::string back;
    Result r = download(settings, "ORDINI25.CSV", back, 1 << 20);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, "File non presente sul server FTP");
    testsupport::write_file(root / "pub" / "in" / "BIG.CSV", std::string(5000, 'x'));
    // 5000 bytes against a cap of 4000: besides the message, back must hold no part of the file.
    r = download(settings, "BIG.CSV", back, 4000);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, "File troppo grande sul server FTP");
    EXPECT_TRUE(back.empty());
    settings.folders = {"manca"};
    r = upload(settings, "A.CSV", "x");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, "Cartella non trovata o non accessibile sul server FTP");
    // A folder that cannot be entered must not leave the file in the one before it, here the root.
    EXPECT_FALSE(fs::exists(root / "A.CSV"));
}

TEST_F(FtpsTest, AnUntrustedCertificateStopsBeforeTheLogin) {
    settings.ca_file.clear();
    const Result r = upload(settings, "A.CSV", "x");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, "Certificato del server FTP non valido");
    EXPECT_FALSE(fs::exists(root / "pub" / "in" / "A.CSV"));
}

// The counterpart without TLS: pyftpdlib with one account, whose name and password have to be the
// same in the server's arguments and in settings.
class PlainFtpTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!testsupport::pyftpdlib_installed()) GTEST_SKIP() << "python3-pyftpdlib is not installed";
        fs::create_directories(root / "pub");
        server = std::make_unique<testsupport::PlainFtpServer>(root, "relay", "s3gr3to", folder / "server.log");
        ASSERT_TRUE(server->running());
        settings.host = server->host();
        settings.user = "relay";
        settings.password = "s3gr3to";
        settings.folders = {"pub"};
    }
    testsupport::TempFolder folder{"qira-ftp"};
    fs::path root = folder / "root";
    std::unique_ptr<testsupport::PlainFtpServer> server;
    Server settings;
};

TEST_F(PlainFtpTest, WithoutTlsNothingGoesUnlessAllowedAndThenItIsSaid) {
    // allow_plain still has its default, false, so the right account alone is not enough.
    Result r = upload(settings, "A.CSV", "dati");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, "Il server FTP non offre la connessione cifrata (TLS): nulla e' stato trasferito");
    EXPECT_FALSE(fs::exists(root / "pub" / "A.CSV"));

    settings.allow_plain = true;
    r = upload(settings, "A.CSV", "dati");
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_FALSE(r.encrypted);
    EXPECT_EQ(read_file(root / "pub" / "A.CSV"), "dati");
}

TEST_F(PlainFtpTest, AWrongPasswordAndAClosedPortSendNothing) {
    // Without this the refusal for want of TLS would come in place of the one for the password.
    settings.allow_plain = true;
    settings.password = "sbagliata";
    Result r = upload(settings, "A.CSV", "dati");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, "Accesso negato dal server FTP: utente o password errati");
    EXPECT_FALSE(fs::exists(root / "pub" / "A.CSV"));

    // The right password again, so that the port, where nothing listens, is the only cause left.
    settings.password = "s3gr3to";
    settings.host = "127.0.0.1:" + std::to_string(testsupport::free_ftp_port());
    r = upload(settings, "A.CSV", "dati");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, "Server FTP non raggiungibile");
}

TEST(FtpSettings, WhatCannotBeUsedIsRefusedBeforeAnyConnection) {
    struct Case {
        // problem is the exact text expected, empty for settings that pass. Port 70000 is refused
        // because ports end at 65535; the colons inside [::1] belong to the address, and the port
        // is the 21 after the bracket.
        std::string host, user, folder, problem;
    } cases[] = {
        {"", "u", "", "Manca il server FTP nelle impostazioni"},
        {"ftp.example.com", "", "", "Manca l'utente FTP nelle impostazioni"},
        {"ftp.example.com:porta", "u", "", "Nome del server FTP non valido: ftp.example.com:porta"},
        {"ftp.example.com:70000", "u", "", "Nome del server FTP non valido: ftp.example.com:70000"},
        {"ftp.example.com/x", "u", "", "Nome del server FTP non valido: ftp.example.com/x"},
        {"a b", "u", "", "Nome del server FTP non valido: a b"},
        {"ftp.example.com", "u", "pub\r\nDELE x", "Cartella FTP non valida"},
        {"ftp.example.com:2121", "u", "pub/in", ""},
        {"[::1]:21", "u", "", ""},
    };
    for (const Case& c : cases) {
        Server s;
        s.host = c.host;
        s.user = c.user;
        s.folders = {c.folder};
        EXPECT_EQ(settings_problem(s), c.problem) << c.host << " " << c.folder;
        // Settings that pass are not uploaded, since that would try to reach their host.
        if (!c.problem.empty()) {
            EXPECT_EQ(upload(s, "A.CSV", "x").message, c.problem);
        }
    }
}

}  // namespace
}  // namespace qira::ftp
