/*
 * Carries out one request: reads the flags left by the launcher, then either asks the site for
 * each package's date or fetches, verifies and installs the chosen ones. Any interrupted file
 * switch is settled first, and the request is blanked before the work begins. Packages are handled
 * one by one, and a failure is noted and passed over, so the rest still get their turn. Outcomes
 * go two ways: as lines through the setup's callback and as a result for the caller, while the
 * dates file keeps what the dialog will show next.
 */
#include "launcher/updater/run.h"

#include <cctype>
#include <system_error>

#include "archives/datafile.h"
#include "archives/file_switch.h"
#include "archives/layouts.h"
#include "archives/record.h"
#include "launcher/updater/install.h"
#include "launcher/updater/packages.h"
#include "launcher/updater/signature.h"
#include "launcher/updater/unpack.h"

namespace qira::updater {

namespace fs = std::filesystem;

namespace {

constexpr int kSettledRow = 12;

// A place past the end reads as blank, and lower case counts as upper, so callers compare with
// capitals only.
char flag(const std::string& flags, size_t i) {
    return i < flags.size() ? static_cast<char>(std::toupper(static_cast<unsigned char>(flags[i]))) : ' ';
}

// Needs the six digits of the run's day: 050324 gives 05.03.2024. The century is fixed at 20.
std::string long_date(const std::string& ddmmyy) {
    return ddmmyy.substr(0, 2) + "." + ddmmyy.substr(2, 2) + ".20" + ddmmyy.substr(4, 2);
}

// The packages of an earlier run are removed, whatever the case of their
// names, so that only what this run fetched is unpacked.
void clear_download_folder(const fs::path& folder) {
    // Errors are not reported here: with a folder that cannot be listed the loop has no entries,
    // and a download into it then reports its own failure.
    std::error_code ec;
    fs::create_directories(folder, ec);
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = archives::upper_case(entry.path().filename().string());
        const bool ours = name.ends_with(".ZIP") || name.ends_with(".PART") || name.ends_with(".SIG");
        if (ours && entry.is_regular_file(ec)) fs::remove(entry.path(), ec);
    }
}

// The state of a single run: the flags as read and the result being built. It keeps a reference to
// the setup, which must outlive it.
class Run {
public:
    explicit Run(const RunSetup& s) : s_(s) {}

    RunResult go() {
        // Done before any record is read, so that the run does not work on a folder left halfway
        // through an earlier switch. An error is listed with the failures and the run goes on.
        const archives::Settled settled =
            archives::settle_switch(s_.work_folder, s_.work_folder / s_.switching.journal);
        if (settled.found) {
            s_.line(kSettledRow, archives::settled_message(settled, "Aggiornamento"));
            if (!settled.error.empty()) result_.failures.push_back(settled.error);
        }
        archives::DataFile request(s_.work_folder / "VERICO.DAT", kRequestLength);
        // Copied before the field is blanked below; the rest of the run reads this copy, not the
        // file.
        flags_ = read_flags(request);
        request.locked_update(1, [&](archives::Record& r) {
            r.nul_to_blank(0, kRequestLength);
            r.set_text(kLastRunOffset, 6, s_.today);
        });
        write_flags(request, "");  // a request is carried out at most once
        // The first letter alone decides. A blank request therefore counts as a download that
        // picks no package and still brings the launcher back.
        result_.mode = flag(flags_, 0) == 'X' ? Mode::check : Mode::download;
        s_.title((result_.mode == Mode::check ? ":: Quorvane HTTP Control :: " : ":: Quorvane HTTP DownLoad :: ") +
                 title_suffix());
        archives::DataFile dates(s_.work_folder / "ULTOL.DAT", kDatesLength);
        if (result_.mode == Mode::check) {
            check(dates);
        } else {
            s_.line(1, "Pacchetti richiesti: " + archives::trim(flags_));
            download(dates);
            result_.restart = true;
        }
        return result_;
    }

private:
    std::string title_suffix() const {
        archives::DataFile data(s_.work_folder / "DATA.DAT", archives::Data_length);
        return archives::trim(archives::nul_to_blank(data.get(1).text(16, 1)));
    }

    std::string site_line() const {
        return s_.site ? "Sito: " + s_.site->base_url : "Sito non impostato";
    }

    // Keeps the reason in the result as well as on the screen, because a run without a terminal
    // shows no lines.
    void failed(const Package& p, const std::string& why) {
        result_.all_ok = false;
        result_.failures.push_back(std::string(p.caption) + ": " + why);
        s_.line(outcome_row(p.number), result_.failures.back());
    }

    void check(archives::DataFile& dates) {
        s_.line(1, "               ATTENDERE!               ");
        s_.line(2, "VERIFICA DEGLI AGGIORNAMENTI DISPONIBILI");
        s_.line(3, site_line());
        for (const Package& p : packages()) {
            s_.line(5, std::to_string(p.number) + " / 4");
            if (flag(flags_, static_cast<size_t>(p.number - 1)) != 'X') continue;
            // Stands for a failure until a real date replaces it. Being written in either case, it
            // also removes the date of an earlier check, which could otherwise leave the package
            // ticked.
            std::string date(kNoSiteDate);
            if (!s_.site) {
                failed(p, s_.site_error);
            } else {
                const Answer a = updater::check(*s_.site, p.server_name);
                const std::string d = a.ok ? site_date(a.last_modified) : "";
                // An answer without a usable date is a failure too: the dialog would have nothing
                // to compare.
                if (!a.ok) failed(p, a.reason);
                else if (d.empty()) failed(p, "il sito non dice la data del pacchetto");
                else {
                    date = d;
                    s_.line(outcome_row(p.number), std::string(p.caption) + ": " + d);
                }
            }
            write_site_date(dates, p.number, date);
        }
    }

    void download(archives::DataFile& dates) {
        clear_download_folder(s_.download_folder);
        // The dialog's fifth box; without it the verified package is only kept in the download
        // folder.
        const bool unpack_too = flag(flags_, 4) == 'S';
        for (const Package& p : packages()) {
            if (flag(flags_, static_cast<size_t>(p.number - 1)) != 'S') continue;
            // Tested before the site is contacted, so nothing is fetched that could not be
            // unpacked.
            if (!p.installable) {
                failed(p, "non installabile su questo sistema");
                continue;
            }
            if (!s_.site) {
                failed(p, s_.site_error);
                continue;
            }
            const fs::path zip = s_.download_folder / std::string(p.shown_name);
            // The package takes its final name only once verified; until then the ending marks it
            // as unfinished, and the next download run clears away any that was left.
            const fs::path part = zip.string() + ".part";
            const fs::path sig = signature_of(zip);
            std::error_code ignored;
            Answer a = updater::download(*s_.site, p.server_name, part);
            if (!a.ok) {
                failed(p, a.reason);
                continue;
            }
            // A copy of the site with a limit of 1024 bytes, for the signature only; the package
            // download keeps the site's own limit.
            Site small = *s_.site;
            small.max_bytes = 1024;
            a = updater::download(small, std::string(p.server_name) + ".sig", sig);
            if (!a.ok) {
                // Without a signature the package cannot be verified, so its part file is not
                // kept.
                fs::remove(part, ignored);
                failed(p, "firma non scaricata: " + a.reason);
                continue;
            }
            // Read once: the bytes verified are the bytes unpacked.
            std::string bytes, signature, why, date;
            const bool read = read_whole(part, bytes) && read_whole(sig, signature);
            if (!read || !verify_package(p.shown_name, bytes, signature, s_.public_key, date, why)) {
                // The signature stays beside a kept package only: the console
                // menu's update checks it again.
                fs::remove(sig, ignored);
                fs::remove(part, ignored);
                // The verification gives its own reason; after a failed read there is none, so the
                // file is named instead.
                failed(p, read ? why : "lettura non riuscita di " + part.string());
                continue;
            }
            std::error_code ec;
            // Both names are in the same folder, so this changes the name without copying the
            // contents.
            fs::rename(part, zip, ec);
            if (ec) {
                fs::remove(part, ignored);
                failed(p, "impossibile salvare " + zip.string() + ": " + ec.message());
                continue;
            }
            if (!unpack_too) {
                s_.line(outcome_row(p.number), std::string(p.caption) + ": scaricato, non installato");
                continue;
            }
            size_t files = 0;
            // Verifies the same bytes again and adds the test against the installed date, so an
            // older package can be downloaded and still be refused here.
            why = install_bytes(p, bytes, signature, s_.work_folder, s_.public_key, s_.switching, files);
            if (!why.empty()) {
                failed(p, why);
                continue;
            }
            // The day of the unpacking, not the package's own date: a site change of 05.03.2024
            // unpacked on 06.03.2024 is no longer newer. It is written only on success, so a
            // failed package can be offered again.
            write_unpack_date(dates, p.number, long_date(s_.today));
            s_.line(outcome_row(p.number),
                    std::string(p.caption) + ": installato (" + std::to_string(files) + " file)");
        }
    }

    const RunSetup& s_;
    std::string flags_;
    RunResult result_;
};

}  // namespace

RunResult run(const RunSetup& setup) { return Run(setup).go(); }

}  // namespace qira::updater
