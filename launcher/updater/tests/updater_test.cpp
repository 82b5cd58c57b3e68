/*
 * Tests the updater from its date and name rules up to whole runs against a local HTTPS site. A
 * run test puts signed packages on the site, writes the flags into VERICO.DAT, calls run() and
 * then looks at the outcome lines, the dates in ULTOL.DAT and the files left on disk. Each fixture
 * test gets its own temporary folder, keys and server. Packages count from 1 in the dates and
 * outcome lines but from 0 in packages(), so package 3 is p[2].
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "archives/datafile.h"
#include "launcher/updater/install.h"
#include "launcher/updater/packages.h"
#include "launcher/updater/run.h"
#include "update_site.h"

namespace qira::updater::testing {
namespace {

// The towns table: whole 103-byte records.
const std::string kTowns(103 * 2, 'T');
const Switching kSwitching{"RIPRIST.JNL", "0", {}};

// Dates must compare as dates, not as text: 01.01.2025 is newer than 31.12.2024 although "01"
// sorts before "31". A site date that is blank or ".." ticks nothing; a blank unpack date ticks
// when the site has a date.
TEST(UpdateDates, TheDialogTicksWhatChangedOnTheSiteSinceTheLastUnpack) {
    struct Case {
        PackageDates dates;
        bool ticked;
    } cases[] = {
        {{"05.12.2024", "20.11.2024"}, true},
        {{"05.12.2024", "05.12.2024"}, false},
        {{"05.12.2024", ""}, true},
        {{"", "20.11.2024"}, false},
        {{"..", ""}, false},
        {{"01.01.2025", "31.12.2024"}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(newer_on_site(c.dates), c.ticked) << c.dates.site << " " << c.dates.unpacked;
}

TEST(UpdateDates, SiteDateOfALastModifiedHeader) {
    EXPECT_EQ(site_date("Tue, 05 Mar 2024 10:00:00 GMT"), "05.03.2024");
    EXPECT_EQ(site_date("Sun, 01 Dec 2024 00:00:00 GMT"), "01.12.2024");
    EXPECT_EQ(site_date("Tue, 05 Foo 2024 10:00:00 GMT"), "");
    EXPECT_EQ(site_date("yesterday"), "");
}

TEST(UpdatePackages, OnlyPlainNamesOfWhatAPackageDelivers) {
    const auto& p = packages();
    EXPECT_TRUE(member_allowed(p[2], "COM_INPS.TXT"));
    EXPECT_TRUE(member_allowed(p[2], "com_inps.txt"));
    EXPECT_TRUE(member_allowed(p[1], "FATTURA.PDF"));
    EXPECT_TRUE(member_allowed(p[1], "NEWS"));
    // Backslashes and drive letters are refused as well as slashes, and so are a bare extension
    // and an empty name. Either package taking one of these names fails the test.
    for (const char* bad : {"../evil", "/abs/evil", "C:EVIL.PDF", "sub\\X.PDF", "dir/COM_INPS.TXT", ".PDF", ""})
        EXPECT_FALSE(member_allowed(p[1], bad) || member_allowed(p[2], bad)) << bad;
    EXPECT_FALSE(member_allowed(p[0], "qira"));
}

// folder_ is declared before site_, which is built inside it and whose server stops before the
// folder is destroyed.
class UpdaterRun : public ::testing::Test {
protected:
    void SetUp() override {
        if (!site_.ready()) GTEST_SKIP() << "openssl cannot make the test's keys";
        ASSERT_TRUE(site_.start()) << "the test's HTTPS server did not start";
        setup_.work_folder = folder_.path() / "work";
        setup_.download_folder = folder_.path() / "C" / "1OLV";
        fs::create_directories(setup_.work_folder);
        setup_.public_key = site_.public_key();
        std::string error;
        setup_.site = site_at(site_.url(), error);
        // The test certificate is self-signed, so it has to be named as the CA file for the peer
        // check to pass.
        setup_.site->ca_file = site_.certificate().string();
        setup_.today = "261226";
        setup_.line = [this](int row, const std::string& text) { lines_[row] = text; };
    }
    // Flag i belongs to package i, and the fifth turns unpacking on: "NNSNS" downloads and unpacks
    // package 3, "NNSNN" just downloads it, and "X" flags ask for a check.
    RunResult run_with(const std::string& flags) {
        archives::DataFile request(setup_.work_folder / "VERICO.DAT", kRequestLength);
        write_flags(request, flags);
        return run(setup_);
    }
    PackageDates dates(int package) {
        return read_dates(archives::DataFile(setup_.work_folder / "ULTOL.DAT", kDatesLength), package);
    }
    std::string outcome(int package) { return lines_[outcome_row(package)]; }

    testsupport::TempFolder folder_{"qira-updater"};
    UpdateSite site_{folder_.path()};
    RunSetup setup_;
    std::map<int, std::string> lines_;
};

TEST_F(UpdaterRun, CheckWritesTheSiteDatesAndSaysWhatFailed) {
    // Three bytes that are no zip are enough, as a check reads headers and not contents.
    site_.put("COMUNI.ZIP", "zip");
    site_.put("Stampa.zip", "zip");
    const RunResult r = run_with("XXXX");
    EXPECT_EQ(r.mode, Mode::check);
    EXPECT_FALSE(r.restart);
    EXPECT_EQ(dates(3).site, "05.03.2024");
    EXPECT_EQ(dates(2).site, "05.03.2024");
    EXPECT_EQ(dates(1).site, "..");  // not on the site
    EXPECT_NE(outcome(1).find("404"), std::string::npos) << outcome(1);
    EXPECT_EQ(outcome(3), "Comuni: 05.03.2024");
    // The request is taken: the flags are blank and the run's date is kept.
    const archives::Record request = archives::DataFile(setup_.work_folder / "VERICO.DAT", kRequestLength).get(1);
    EXPECT_EQ(request.text(kFlagsOffset, kFlagsWidth), std::string(20, ' '));
    EXPECT_EQ(request.text(kLastRunOffset, 6), "261226");
    // The check deletes nothing.
    fs::create_directories(setup_.download_folder);
    testsupport::write_file(setup_.download_folder / "OLD.ZIP", "x");
    run_with("XXXX");
    EXPECT_TRUE(fs::exists(setup_.download_folder / "OLD.ZIP"));
}

TEST_F(UpdaterRun, ASignedTownsPackageIsInstalledAndStamped) {
    const std::string towns(103 * 3, 'T');
    site_.put_zip("COMUNI.ZIP", {{"COM_INPS.TXT", towns}});
    const RunResult r = run_with("NNSNS");
    EXPECT_TRUE(r.restart);
    EXPECT_TRUE(r.all_ok) << outcome(3);
    EXPECT_EQ(testsupport::read_file(setup_.work_folder / "COM_INPS.TXT"), towns);
    // The stamp is the day of the run, from `today` = "261226", not the package's own date of 5
    // March 2024.
    EXPECT_EQ(dates(3).unpacked, "26.12.2026");
    EXPECT_EQ(outcome(3), "Comuni: installato (1 file)");
}

TEST_F(UpdaterRun, AKeptPackageInstallsAgainOnlyWithItsSignature) {
    site_.put_zip("COMUNI.ZIP", {{"COM_INPS.TXT", kTowns}});
    run_with("NNSNN");  // downloaded, not unpacked: the package and its signature stay
    const fs::path zip = setup_.download_folder / "COMUNI.ZIP";
    ASSERT_TRUE(fs::exists(zip.string() + ".sig"));
    const fs::path elsewhere = folder_.path() / "elsewhere";
    fs::create_directories(elsewhere);
    Installed i = install_file(zip, elsewhere, setup_.public_key, kSwitching);
    EXPECT_TRUE(i.ok) << i.message;
    EXPECT_EQ(testsupport::read_file(elsewhere / "COM_INPS.TXT"), kTowns);
    // The zip stays as it was, so the refusal is due to the missing signature alone.
    fs::remove(zip.string() + ".sig");
    i = install_file(zip, elsewhere, setup_.public_key, kSwitching);
    EXPECT_FALSE(i.ok);
    EXPECT_NE(i.message.find("firma mancante"), std::string::npos) << i.message;
    // No .sig is written for it, yet the answer names the program package: that test comes before
    // the signature's.
    testsupport::write_file(setup_.download_folder / "QIRA.ZIP", "programs");
    EXPECT_EQ(install_file(setup_.download_folder / "QIRA.ZIP", elsewhere, setup_.public_key, kSwitching).message,
              "Programma Olvenio: non installabile su questo sistema");
}

TEST_F(UpdaterRun, AnOlderPackageOrOneSignedUnderAnotherNameIsRefused) {
    site_.put_zip("COMUNI.ZIP", {{"COM_INPS.TXT", kTowns}}, "20240305");
    ASSERT_TRUE(run_with("NNSNS").all_ok) << outcome(3);
    // One record of another letter, so the file's content tells which package was installed last.
    const std::string older(103, 'O');
    site_.put_zip("COMUNI.ZIP", {{"COM_INPS.TXT", older}}, "20240204");
    // 4 February is before the 5 March already installed. The signature itself is good, so the
    // date alone refuses the package.
    EXPECT_FALSE(run_with("NNSNS").all_ok);
    EXPECT_EQ(outcome(3), "Comuni: pacchetto del 04.02.2024 piu' vecchio di quello installato (05.03.2024)");
    EXPECT_EQ(testsupport::read_file(setup_.work_folder / "COM_INPS.TXT"), kTowns);
    // The same date again is taken (a package installed anew).
    site_.put_zip("COMUNI.ZIP", {{"COM_INPS.TXT", older}}, "20240305");
    EXPECT_TRUE(run_with("NNSNS").all_ok) << outcome(3);
    // A signature made for another package does not pass for this one.
    site_.put_zip("Stampa.zip", {{"COM_INPS.TXT", kTowns}}, "20250101");
    // Package and signature are copied together, so bytes and date agree, and 2025 is newer. The
    // name is all that differs: the key signed STAMPA.ZIP, while the check builds its message with
    // COMUNI.ZIP.
    fs::copy_file(folder_.path() / "site" / "Stampa.zip", folder_.path() / "site" / "COMUNI.ZIP",
                  fs::copy_options::overwrite_existing);
    fs::copy_file(folder_.path() / "site" / "Stampa.zip.sig", folder_.path() / "site" / "COMUNI.ZIP.sig",
                  fs::copy_options::overwrite_existing);
    EXPECT_FALSE(run_with("NNSNS").all_ok);
    EXPECT_EQ(outcome(3), "Comuni: firma non valida");
    EXPECT_EQ(testsupport::read_file(setup_.work_folder / "COM_INPS.TXT"), older);
}

TEST_F(UpdaterRun, AChangedByteIsRefusedAndNothingUnpacked) {
    write_zip(folder_.path() / "good.zip", {{"COM_INPS.TXT", kTowns}});
    std::string bytes = testsupport::read_file(folder_.path() / "good.zip");
    const std::string signed_bytes = bytes;
    bytes[bytes.size() / 2] ^= 1;
    site_.put("COMUNI.ZIP", bytes, signed_bytes);
    const RunResult r = run_with("NNSNS");
    EXPECT_FALSE(r.all_ok);
    EXPECT_EQ(outcome(3), "Comuni: firma non valida");
    EXPECT_FALSE(fs::exists(setup_.work_folder / "COM_INPS.TXT"));
    EXPECT_EQ(dates(3).unpacked, "");
    // A refused package leaves neither the zip nor its .sig behind.
    EXPECT_TRUE(fs::is_empty(setup_.download_folder));
}

TEST_F(UpdaterRun, MembersOutsideTheFolderOrLinksAreRefused) {
    // All three are properly signed, so the refusal comes from the members' names and types. The
    // first puts a good member ahead of the bad one: COM_INPS.TXT must still be absent afterwards,
    // so a good member may not stay when a later one is refused.
    const std::vector<Member> evil[] = {
        {{"COM_INPS.TXT", kTowns}, {"../evil", "x"}},
        {{"/abs/evil", "x"}},
        {{"COM_INPS.TXT", "/etc/passwd", true}},
    };
    for (const auto& members : evil) {
        site_.put_zip("COMUNI.ZIP", members);
        const RunResult r = run_with("NNSNS");
        EXPECT_FALSE(r.all_ok);
        EXPECT_NE(outcome(3).find("membro non ammesso"), std::string::npos) << outcome(3);
        EXPECT_FALSE(fs::exists(setup_.work_folder / "COM_INPS.TXT"));
        // From the work folder, "../evil" would land here.
        EXPECT_FALSE(fs::exists(folder_.path() / "evil"));
        EXPECT_FALSE(fs::exists("/abs/evil"));
        EXPECT_EQ(dates(3).unpacked, "");
    }
}

TEST_F(UpdaterRun, ProgramPackagesAndUnpackOffAndA404) {
    site_.put_zip("COMUNI.ZIP", {{"COM_INPS.TXT", kTowns}});
    // Packages 1 to 3 are asked for with unpacking off: one cannot be installed here, one is not
    // on the site, one is kept. A restart is still asked for despite the failures.
    const RunResult r = run_with("SSSNN");
    EXPECT_EQ(outcome(1), "Programma Olvenio: non installabile su questo sistema");
    EXPECT_NE(outcome(2).find("risposta del sito: 404"), std::string::npos) << outcome(2);
    EXPECT_EQ(outcome(3), "Comuni: scaricato, non installato");
    EXPECT_FALSE(fs::exists(setup_.work_folder / "COM_INPS.TXT"));
    EXPECT_TRUE(fs::exists(setup_.download_folder / "COMUNI.ZIP"));
    for (int p = 1; p <= 3; ++p) EXPECT_EQ(dates(p).unpacked, "") << p;
    EXPECT_TRUE(r.restart);
}

TEST_F(UpdaterRun, AnUntrustedCertificateIsSaidSo) {
    setup_.site->ca_file.clear();  // the system's certificates do not know the test's
    site_.put("COMUNI.ZIP", "zip");
    run_with("XXXX");
    EXPECT_EQ(outcome(3), "Comuni: certificato non valido");
    EXPECT_EQ(dates(3).site, "..");
}

TEST_F(UpdaterRun, AnHttpSiteIsRefusedBeforeAnyRequest) {
    std::string error;
    std::string plain = site_.url();
    plain.replace(0, 5, "http");
    EXPECT_FALSE(site_at(plain, error));
    EXPECT_NE(error.find("https://"), std::string::npos);
    // Without a site, run() puts site_error on the package's line and ".." in its site date.
    setup_.site.reset();
    setup_.site_error = error;
    run_with("XXXX");
    EXPECT_EQ(dates(3).site, "..");
    EXPECT_NE(outcome(3).find("https://"), std::string::npos);
    // The empty log shows that no request reached the server.
    EXPECT_EQ(site_.log(), "");
}

}  // namespace
}  // namespace qira::updater::testing
