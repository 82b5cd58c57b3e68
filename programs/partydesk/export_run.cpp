// EXPO: CLIFOR.EXP and MOVIME.EXP written whole in the working folder, then
// copied into C:\TELE (text form) or handed to sheetmaker (spreadsheet
// form); every write, copy and start is checked and a failure said. The
// program ends after it; declined, the card stays.
#include <fstream>

#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/legend.h"
#include "framework/numbers.h"
#include "framework/windows.h"
#include "platform/dialog/cp1252.h"
#include "platform/paths/paths.h"
#include "programs/partydesk/exports.h"
#include "programs/partydesk/bulk_files.h"
#include "programs/partydesk/partydesk.h"

namespace qira::partydesk {

namespace {

namespace fs = std::filesystem;
using archives::trim;


}  // namespace

// Returns `step` unchanged when the user declines; once an export has been tried it returns
// kExitStep, whether it succeeded or not.
int PartyDesk::EXPO(int step) {
    trace.enter("EXPO");
    show_bar(bars.blank);
    framework::SavedScreen window =
        framework::FINAPRI(console.screen(), framework::message_window(5, 10, 30, 80), "EXPORT dati");
    archive.O(archives::Indfat_slot);
    archive.get(archives::Indfat_slot, 1);
    archives::Indfat counters;
    archives::L_11(archive.buffer(archives::Indfat_slot), counters);
    archive.close(archives::Indfat_slot);
    // These counts are only displayed; build_exports reads its own. The third covers documents of
    // every type, while MOVIME.EXP takes lines of "FT" documents alone, so the two need not agree.
    const long counts[3] = {party_count_of(1), party_count_of(2), archives::whole(trim(counters.doc_count))};
    const char* labels[3] = {"Clienti                [S/N]: .     (", "Fornitori              [S/N]: .     (",
                             "Movimenti di Magazzino [S/N]: .     ("};
    // All three answers start at "S" and are asked only when the user goes back from the format
    // prompt, so answering T or E straight away exports everything.
    std::string answers[3] = {"S", "S", "S"};
    for (int k = 0; k < 3; ++k) {
        show(7 + 2 * k, 12, labels[k] + framework::format_mask("#####", static_cast<int>(counts[k])) + ")", 0, 11);
        show(7 + 2 * k, 42, answers[k], 0, 11);
    }
    show(28, 12, "La scheda a video non salvata va persa", 14, 12);
    ExportChoice choice;
    for (;;) {
        // EX10
        show(14, 12, "esporto come file Testo o come Excel [T/E]: ", 0, 11);
        const int exit = edit(14, 56, -1, "");
        if (exit == framework::kExitUp) {
            // EX50, EX60, EX70
            for (int k = 0; k < 3;) {
                // ESC here leaves only the three questions and returns to the format prompt,
                // keeping the answers already accepted. Going back from the first question stays
                // on it.
                const int e = edit(7 + 2 * k, 42, -1, answers[k]);
                if (e == framework::kExitEsc) break;
                if (e == framework::kExitUp) {
                    k = std::max(0, k - 1);
                    continue;
                }
                const std::string a = trim(edited());
                if (a != "S" && a != "N") {
                    beep();
                    continue;
                }
                answers[k] = a;
                ++k;
            }
            continue;
        }
        const std::string form = trim(edited());
        // Declining is settled before any file is built, so the window is the only thing to undo.
        if (exit == framework::kExitEsc || form == "N") {  // nothing written, the card stays
            framework::FINCHIU(console.screen(), std::move(window));
            return step;
        }
        if (form == "T" || form == "E") {
            choice.spreadsheet = form == "E";
            break;
        }
        beep();
    }
    choice.customers = answers[0] == "S";
    choice.suppliers = answers[1] == "S";
    choice.movements = answers[2] == "S";
    ExportFiles files = build_exports(archive, choice);
    // build_exports may have switched the archive to the other party type and closes the counters
    // and the party file. The card's own type is set back first, then its files are opened again
    // under it.
    archive.set_party_type(mode.party_type);
    for (int slot : {archives::PartyCounters_slot, archives::Party_slot, archives::PartyAdditional_slot})
        archive.O(slot);
    // sheetmaker reads its list in the Windows code page.
    if (choice.spreadsheet) files.parties = dialog::cp437_to_cp1252(files.parties);
    const std::string suffix = terminal_suffix();
    // `problem` stays empty while all goes well, and each later step runs only if it is, so the
    // first failure is the one reported. Files written before it stay on disk.
    std::string problem = write_whole("CLIFOR.EXP", files.parties, suffix);
    if (problem.empty()) problem = write_whole("MOVIME.EXP", files.movements, suffix);
    if (problem.empty() && !choice.spreadsheet) {
        const fs::path tele = paths::map_windows_path("C:\\TELE");
        std::string message;
        if (!paths::make_folders(tele, &message)) problem = "Copia in C:\\TELE non riuscita: " + message;
        // The copies are written from the text in memory, not read back from the working folder. A
        // folder that could not be made has already set `problem`, so neither is tried.
        for (const char* name : {"CLIFOR.EXP", "MOVIME.EXP"})
            if (problem.empty()) {
                problem = write_whole(tele / name, name == std::string("CLIFOR.EXP") ? files.parties
                                                                                          : files.movements,
                                           suffix);
                if (!problem.empty()) problem = "Copia in C:\\TELE non riuscita: " + problem;
            }
    }
    if (problem.empty() && choice.spreadsheet) {
        // The argument names CLIFOR.EXP without a folder, so it must already be written in the
        // working folder. The call waits for sheetmaker to end, and the screen is then marked for
        // a full redraw.
        const process::RunResult run = process::run_and_wait("sheetmaker", {"-CLIFOR.EXP"}, {terminal_hooks()});
        console.screen().mark_all_dirty();
        if (!run.ok()) problem = run.message.empty() ? "sheetmaker non riuscito" : run.message;
    }
    framework::FINCHIU(console.screen(), std::move(window));
    if (!problem.empty()) {
        notice("EXPORT NON RIUSCITO", problem);
    } else {
        // The line counts leave out the heading of the spreadsheet form: 3 customers and 2
        // suppliers are reported as 5 rows, though the file has 6.
        notice("EXPORT dati", "Scritti CLIFOR.EXP (" + std::to_string(files.party_lines) + " righe) e MOVIME.EXP (" +
                                  std::to_string(files.movement_lines) + " righe)" +
                                  (choice.spreadsheet ? "" : ", copiati in C:\\TELE"));
    }
    return framework::kExitStep;
}

}  // namespace qira::partydesk
