// End-to-end: the launcher's "Aggiorna" on a real terminal, with the update
// site on 127.0.0.1 over HTTPS and a towns package newer than the last one
// unpacked here; and "Windows", the installation notes.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "launcher/updater/tests/update_site.h"
#include "testsupport/tmux.h"
#include "testsupport/tmux_walk.h"
#include "testsupport/work_folder.h"

namespace qira::launcher {
namespace {

namespace fs = std::filesystem;
using testsupport::TmuxSession;

// The towns table: whole 103-byte records.
const std::string kTowns(103 * 2, 'T');

// Lays out a work folder, an installation and a site offering one package, then starts the
// launcher in a tmux session. Settings, key and dates are written before the start, so the program
// finds them when it first looks.
class QiraUpdatesTmux : public testsupport::ProgramWalk {
protected:
    QiraUpdatesTmux() : ProgramWalk("qira") {}

    void SetUp() override {
        ProgramWalk::SetUp();
        // A skip or fatal failure inside the base SetUp returns from that function alone, so it
        // has to be looked at here before going on.
        if (IsSkipped() || HasFatalFailure()) return;
        if (!site_.ready()) GTEST_SKIP() << "openssl cannot make the test's keys";
        ASSERT_TRUE(site_.start(0.5)) << "the test's HTTPS server did not start";
        fs::create_directories(folders_.work());
        fs::create_directories(folders_.root());
        const fs::path conf = folders_.root() / "installation.conf";
        testsupport::write_file(conf, "updater.base_url=" + site_.url() + "\nupdater.ca_file=" +
                                          site_.certificate().string() + "\n");
        ::chmod(conf.c_str(), 0600);
        fs::copy_file(site_.public_key(), folders_.root() / "updater_key.pem");
        // Towns last unpacked on 20.11.2023; the site's are of 05.03.2024.
        std::string dates(80, ' ');
        // Records are 20 bytes and the unpack date is the second ten of its record: package 3
        // starts at 40, so its date lies at 50. The other records stay blank, which counts as no
        // date.
        dates.replace(50, 10, "20.11.2023");
        testsupport::write_file(folders_.work() / "ULTOL.DAT", dates);
        site_.put_zip("COMUNI.ZIP", {{"COM_INPS.TXT", kTowns}});
        ASSERT_TRUE(start(session_, folders_, 130, 50));
        session_.wait_for("[Avvio]");
    }

    // The order of these three matters: the site is built from the folder's path, and destruction
    // runs backwards, so the session goes first and the folder last.
    testsupport::WorkAndRoot folders_{"qira-updates"};
    updater::testing::UpdateSite site_{folders_.path()};
    TmuxSession session_{"qira-updates"};
};

TEST_F(QiraUpdatesTmux, TheCheckThenTheDialogWithTheNewerPackageTicked) {
    // Date, terminal, Avvio, Windows, Aggiorna.
    session_.keys({"Tab", "Tab", "Tab", "Tab", "Space"});
    session_.wait_for("Sto controllando gli Aggiornamenti");
    // Packages 1, 2 and 4 are not on the site: the check says so, then the
    // dialog comes.
    session_.wait_for("Controllo non riuscito");
    EXPECT_NE(session_.screen().find("PrimaNota: risposta del sito: 404"), std::string::npos) << session_.screen();
    session_.keys({"Enter"});
    session_.wait_for("Ultima Modifica sul Sito", "Controllo non riuscito");
    session_.wait_for("Aggiornamenti Olvenio");
    const std::string screen = session_.screen();
    // Comuni is ticked because 20231120 is less than 20240305. The program package got a 404, so
    // its site date is "..", which counts as 0, and 0 is not less than 0.
    EXPECT_NE(screen.find("[X] Comuni"), std::string::npos) << screen;
    EXPECT_NE(screen.find("[ ] Programma Olvenio"), std::string::npos) << screen;
    EXPECT_NE(screen.find("05.03.2024"), std::string::npos) << screen;
    EXPECT_NE(screen.find("[X] Aggiornamento automatico"), std::string::npos) << screen;
    // ESC leaves without writing a request.
    session_.keys({"Escape"});
    session_.wait_for("[Avvio]", "Ultima Modifica sul Sito");
    const std::string request = testsupport::read_file(folders_.work() / "VERICO.DAT");
    // The launcher asked for the check with XXXX; the updater blanked the field after reading it,
    // and ESC puts nothing back.
    EXPECT_EQ(request.substr(47, 20), std::string(20, ' '));
}

TEST_F(QiraUpdatesTmux, ProcediInstallsTheTickedPackageAndTheLauncherComesBack) {
    session_.keys({"Tab", "Tab", "Tab", "Tab", "Space"});
    session_.wait_for("Controllo non riuscito");
    session_.keys({"Enter"});
    session_.wait_for("Ultima Modifica sul Sito", "Controllo non riuscito");
    session_.keys({"Enter"});  // "Procedi", the default button
    // The choice written is NNSNS: package 3, and the fifth flag asking for the unpacking as well.
    // The zip has one member, hence one file.
    session_.wait_for("Comuni: installato (1 file)");
    EXPECT_EQ(testsupport::read_file(folders_.work() / "COM_INPS.TXT"), kTowns);
    const std::string today = testsupport::read_file(folders_.work() / "VERICO.DAT").substr(70, 6);
    // Both dates come from the one day taken by the download run, so they agree even if midnight
    // passes during the test: 050324 here is 05.03.2024 there.
    EXPECT_EQ(testsupport::read_file(folders_.work() / "ULTOL.DAT").substr(50, 10),
              today.substr(0, 2) + "." + today.substr(2, 2) + ".20" + today.substr(4, 2));
    // Answers the updater's wait for a key, after which it starts the launcher again.
    session_.keys({"Enter"});
    session_.wait_for("[Avvio]", "Comuni: installato");
}

TEST_F(QiraUpdatesTmux, TheInstallationNotesSayTheStepsOfThisSystem) {
    session_.keys({"Tab", "Tab", "Tab", "Space"});
    session_.wait_for("Note per l'installazione di Olvenio");
    // A line of the Windows steps and one of the Linux remarks show that both tables reached the
    // window.
    session_.wait_for("LH KB16 IT,,%SystemRoot%\\system32\\keyboard.sys");
    session_.wait_for("Su Linux: il mouse arriva se il terminale lo inoltra");
    session_.keys({"Escape"});
    session_.wait_for("[Avvio]", "Note per l'installazione");
}

}  // namespace
}  // namespace qira::launcher
