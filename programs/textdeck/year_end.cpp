// The year-end utilities of the menu: the backup DAT.ZIP ("&Copie") and its
// restore ("&Restart"), the archives of the next year. Each closes the data
// files first; the menu reads everything again when they return.
#include <algorithm>
#include <cctype>
#include <filesystem>

#include "archives/file_switch.h"
#include "archives/record.h"
#include "framework/legend.h"
#include "framework/windows.h"
#include "launcher/updater/install.h"
#include "launcher/updater/signature.h"
#include "launcher/updater/unpack.h"
#include "platform/paths/paths.h"
#include "programs/textdeck/document_reset.h"
#include "programs/textdeck/lot_carryover.h"
#include "programs/textdeck/textdeck.h"
#include "programs/textdeck/year_archives.h"
#include "stock/pomace_stock.h"

namespace qira::textdeck {

namespace fs = std::filesystem;

namespace {

constexpr int kText = 0, kBack = 11;

}  // namespace

// Worked out afresh on each call, so the backup, the restore and the next-year copy pick their
// files by the same four codes. The season comes from the work date, not from the year code.
YearNames TextDeck::year_names() const {
    return {year_code, terminal.company_code, archive.codes().archive, stock::season_code(work.work_date)};
}

// The outcome lines of a utility, then a key.
void TextDeck::report(const std::string& title, const std::vector<std::string>& lines) {
    std::string text;
    // The line break goes in only once there is text before it: "a" and "b" give "a\nb", and a
    // single line gets no break at all.
    for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
    notice(title, text);
}

// 6100: the backup.
int TextDeck::r6100() {
    trace.enter(6100);
    const YearNames names = year_names();
    // The window is opened and closed within each turn, so a wrong answer beeps and redraws it
    // over a restored screen. ESC returns before anything is closed or written; the typed text is
    // still read from edited() after the window is gone.
    for (;;) {
        framework::SavedScreen saved = framework::FINAPRI(screen.screen(), framework::message_window(12, 12, 20, 42),
                                                          "COPIE 20" + year_code + " - (" + names.season + ")");
        show(14, 14, "copie con :", kText, kBack);
        show(15, 14, std::string(14, ' '), kText, kBack);
        show(16, 14, "              - zip ", kText, kBack);
        show_bar(framework::function_tags({{9, "Dupl Disco"}}));
        show(18, 14, "Selezione [Z]: ", kText, kBack);
        const int code = edit(18, 29, -1, "Z");
        framework::FINCHIU(screen.screen(), std::move(saved));
        if (code == framework::kExitEsc) return kLabel2;
        if (edited() != "Z") {
            beep();
            continue;
        }
        break;
    }
    // Done only once the choice is confirmed, so that leaving with ESC keeps the archive open, and
    // before write_backup reads the files from the current folder.
    archive.close_all();
    const fs::path here = fs::current_path();
    std::string error;
    // The list is made once and used twice: it is what goes into the zip and what the report
    // counts.
    const std::vector<std::string> members = backup_members(here, names);
    if (!write_backup(here, members, error)) {
        report("COPIE", {error});
        return kLabel2;
    }
    std::vector<std::string> lines = {"DAT.ZIP: " + std::to_string(members.size()) + " file"};
    // DAT.ZIP already stands in the current folder; these are two further copies. A destination
    // that fails adds its error as a line and the loop goes on, so a missing diskette does not
    // cost the desktop copy.
    for (const fs::path& to : {desktop_folder(), paths::map_windows_path("A:")}) {
        if (!copy_into(here / "DAT.ZIP", to, error)) {
            lines.push_back(error);
            continue;
        }
        lines.push_back("Copia in " + to.string());
    }
    report("COPIE", lines);
    return kLabel2;
}

// 6060: the restore of A:DAT.ZIP, only the names this company's backup
// writes; the others are named.
int TextDeck::r6060() {
    trace.enter(6060);
    beep();
    for (;;) {
        framework::SavedScreen saved =
            framework::FINAPRI(screen.screen(), framework::message_window(13, 12, 22, 62), "RESTART");
        show(14, 14, "INSERIRE IL DISCO CON LA COPIA DA RIPRISTINARE", kText, kBack);
        show(16, 14, "restart esterno con :", kText, kBack);
        show(17, 14, "                      - zip", kText, kBack);
        show(20, 14, "Selezione    [U]: ", kText, kBack);
        const int code = edit(20, 32, -1, "U");
        // The screen is put back before the answer is looked at, so the ESC, wrong-answer and
        // accepted paths all leave it restored.
        framework::FINCHIU(screen.screen(), std::move(saved));
        if (code == framework::kExitEsc) return kLabel2;
        if (edited() != "U") {
            beep();
            continue;
        }
        break;
    }
    archive.close_all();
    const fs::path zip = paths::map_windows_path("A:DAT.ZIP");
    // The journal named by restore_switching() is the one settle_interrupted_restore() looks for
    // in the current folder. Change the name or the folder in one place only and an interrupted
    // restore is no longer found.
    const updater::Unpacked u = restore_backup(zip, fs::current_path(), year_names(), restore_switching());
    std::vector<std::string> lines;
    if (u.ok) lines.push_back("Ripristinati " + std::to_string(u.files.size()) + " file da " + zip.string());
    else lines.push_back("Ripristino non riuscito: " + u.reason);
    // Refused names are listed after a success as well as after a failure, so the user sees that a
    // restore reported as done left some entries out.
    for (const std::string& refused : u.refused) lines.push_back("Scartato " + refused);
    report("RESTART", lines);
    return kLabel2;
}

// The restore and the update share one journal: the terminal's.
updater::Switching TextDeck::restore_switching() const {
    // An empty suffix gives RIPRIST.JNL and the terminal "0"; a suffix "3" gives RIPRIST3.JNL and
    // "3". The suffix in the file name keeps the journals of two terminals in one folder apart.
    return {"RIPRIST" + terminal_suffix() + ".JNL", terminal_suffix().empty() ? "0" : terminal_suffix(), {}};
}

// A restore or an update cut short (a crash, a kill) is completed or taken
// back, and the user is told which; true when there was one.
bool TextDeck::settle_interrupted_restore() {
    trace.enter("JNL");
    const fs::path here = fs::current_path();
    // With no journal to settle, found is false and the user sees no message.
    const archives::Settled settled = archives::settle_switch(here, here / restore_switching().journal);
    if (settled.found) notice("RIPRISTINO INTERROTTO", archives::settled_message(settled, "Ripristino"));
    return settled.found;
}

// 44000: the archives of the next year.
int TextDeck::r44000() {
    trace.enter(44000);
    const YearNames names = year_names();
    const std::string next = next_year_code(year_code);
    framework::SavedScreen saved = framework::FINAPRI(screen.screen(), framework::message_window(12, 12, 23, 62),
                                                      "CREAZIONE ARCHIVI ESERCIZIO SUCCESSIVO");
    show(14, 14, "Esercizio corrente  : 20" + year_code, kText, kBack);
    show(16, 14, "Esercizio successivo: 20" + next, kText, kBack);
    // True only for S; N and ESC both mean no, and any other answer beeps and asks again. The
    // answer field starts right after the question: the first one is 32 characters long, so its
    // field is at column 46.
    const auto ask = [&](const std::string& question) {
        for (;;) {
            show(18, 14, question, kText, kBack);
            const int code = edit(18, 14 + static_cast<int>(question.size()), -1, "N");
            if (code == framework::kExitEsc || edited() == "N") return false;
            if (edited() == "S") return true;
            beep();
        }
    };
    bool go = ask("PROCEDO CON LA CREAZIONE [S/N]: ");
    archive.close_all();
    // Made once, after the files are closed, and handed on to the copy, so the data the user
    // agrees to replace and the copy itself rest on the same plan.
    const NextYear plan = next_year_plan(fs::current_path(), names);
    // The second question comes only after a yes to the first and only when the next year already
    // holds data. Its answer replaces go, so N or ESC at either question ends without copying.
    if (go && !plan.holding.empty()) {
        std::string held;
        // At most six names, to keep the notice short: with eight, the first six are shown,
        // followed by ", ...".
        for (size_t i = 0; i < plan.holding.size() && i < 6; ++i) held += (i ? ", " : "") + plan.holding[i];
        if (plan.holding.size() > 6) held += ", ...";
        notice("ATTENZIONE", "L'anno 20" + next + " ha gia' dati: " + held);
        // Blanks columns 14 to 61 so that nothing of the first question or its answer is left
        // beside the second.
        show(18, 14, std::string(48, ' '), kText, kBack);
        go = ask("SOSTITUISCO I DATI DEL 20" + next + " [S/N]: ");
    }
    framework::FINCHIU(screen.screen(), std::move(saved));
    if (!go) return kLabel2;
    std::string error;
    if (!copy_to_next_year(fs::current_path(), names, plan, error)) {
        report("CREAZIONE ARCHIVI", {error});
        return kLabel2;
    }
    beep();
    report("CREAZIONE ARCHIVI",
           {"CREAZIONE  EFFETTUATA CON SUCCESSO.", "AZZERARE GLI ARCHIVI NELL'ANNO 20" + next});
    return kLabel2;
}

// 25000: the document archive reset.
int TextDeck::r25000() {
    trace.enter(25000);
    framework::SavedScreen saved = framework::FINAPRI(screen.screen(), framework::message_window(12, 12, 22, 63),
                                                      "AZZERAMENTO ARCHIVIO DOCUMENTI");
    show(14, 14, "ATTENZIONE! Questa fase AZZERA l'intero archivio", kText, kBack);
    show(15, 14, "            dei Movimenti di Magazzino.         ", kText, kBack);
    show(17, 14, "            LA PROCEDURA E' IRREVERSIBILE!      ", kText, kBack);
    // Stays false unless S is typed, so ESC, N and the proposed answer all leave the archive
    // untouched.
    bool go = false;
    for (;;) {
        show(20, 14, "CONFERMI L'AZZERAMENTO [S/N] : ", kText, kBack);
        const int code = edit(20, 45, -1, "N");
        if (code == framework::kExitEsc || edited() == "N") break;
        if (edited() == "S") {
            go = true;
            break;
        }
        beep();
    }
    if (!go) {
        framework::FINCHIU(screen.screen(), std::move(saved));
        return kLabel2;
    }
    // An empty setting counts as no; otherwise only its first character matters.
    const bool shared_tanks = !settings.par_shared_tanks.empty() && settings.par_shared_tanks[0] == 'S';
    const ResetResult reset = reset_documents(archive, shared_tanks);
    std::string failure = reset.ok ? "" : reset.error;
    // The lots are carried over only after a reset that succeeded; a failed one keeps its own
    // error and skips this step. Either error ends up in failure, which alone decides the closing
    // message.
    if (reset.ok && !settings.par_mod_oil_packing.empty() && settings.par_mod_oil_packing[0] == 'S') {
        const CarryOver lots = carry_over_lots(archive.codes(), earlier_year_codes(year_code, 1), terminal_number);
        if (!lots.ok) failure = "Lettura dei lotti non riuscita: " + lots.error;
    }
    // Unlike in the other utilities, the close follows the work, because reset_documents and
    // archive.codes() are given the archive itself.
    archive.close_all();
    if (failure.empty()) show(25, 50, " AZZERAMENTO COMPLETATO... ", 15, 4);
    else show(25, 14, " " + failure + " ", 15, 4);
    if (!failure.empty()) beep();
    // The key is awaited before the window is closed, so the outcome can be read.
    framework::wait_for_key(console);
    framework::FINCHIU(screen.screen(), std::move(saved));
    return kLabel2;
}

// 6500: the update from the packages of a diskette or of the download
// folder, each verified by its signature. ESC ends the program.
int TextDeck::r6500() {
    trace.enter(6500);
    beep();
    framework::SavedScreen saved = framework::FINAPRI(screen.screen(), framework::message_window(13, 12, 22, 62),
                                                      "AGGIORNAMENTO Olvenio");
    show(16, 14, "Aggiornamento da    : - Dischetto", kText, kBack);
    show(17, 14, "                      - Hard disk (dir 1OLV)", kText, kBack);
    // Still empty after the loop means ESC: that case returns kExitStep, where the other utilities
    // return kLabel2.
    std::string choice;
    for (;;) {
        show(20, 14, "Selezione  [D/H]: ", kText, kBack);
        const int code = edit(20, 32, -1, "");
        if (code == framework::kExitEsc) break;
        if (edited() == "D" || edited() == "H") {
            choice = edited();
            break;
        }
        beep();
    }
    framework::FINCHIU(screen.screen(), std::move(saved));
    if (choice.empty()) return framework::kExitStep;
    archive.close_all();
    const fs::path source = paths::map_windows_path(choice == "D" ? "A:" : "C:\\1OLV");
    std::vector<std::string> lines;
    std::error_code ec;
    std::vector<fs::path> zips;
    // With the error code passed in, a folder that cannot be opened gives an empty loop instead of
    // an exception, and the user reads that there is no package.
    for (const auto& entry : fs::directory_iterator(source, ec)) {
        const std::string name = archives::upper_case(entry.path().filename().string());
        // The name is compared in upper case, so "a.zip" counts too; a folder with such a name
        // does not.
        if (name.ends_with(".ZIP") && entry.is_regular_file(ec)) zips.push_back(entry.path());
    }
    // A directory is read in no guaranteed order; sorting fixes the order of installation. It goes
    // by text, not by number: A10.ZIP comes before A2.ZIP.
    std::sort(zips.begin(), zips.end());
    if (zips.empty()) lines.push_back("Nessun pacchetto in " + source.string());
    // Each package adds its own message, and the outcome of one does not stop the next.
    for (const fs::path& zip : zips)
        lines.push_back(
            updater::install_file(zip, fs::current_path(), updater::public_key_file(), restore_switching()).message);
    report("AGGIORNAMENTO", lines);
    // These two run even when no package was found. The close after them leaves no data file open
    // on the return to the menu.
    r12100();
    r19000();
    archive.close_all();
    return kLabel2;
}

}  // namespace qira::textdeck
