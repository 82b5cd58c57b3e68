// IMPORTSI: the registry's subject codes taken from ESPORTADATI.<ext>, with
// its test views (PROVIN on screen, PROVST as a list in the editor), and from
// the same screen the supplier rebuild CARSIAN and the update ALTRO. The file
// is read and checked whole before any party is touched; a missing or empty
// file is refused.
#include <chrono>
#include <ctime>
#include <string>

#include "archives/record.h"
#include "framework/legend.h"
#include "framework/numbers.h"
#include "framework/pcl.h"
#include "framework/windows.h"
#include "platform/console/console.h"
#include "platform/outside/outside.h"
#include "programs/partydesk/bulk_files.h"
#include "programs/partydesk/partydesk.h"
#include "programs/partydesk/subject_codes.h"
#include "programs/partydesk/subject_file.h"
#include "programs/partydesk/supplier_rebuild.h"

namespace qira::partydesk {

namespace {

using archives::trim;

// The file's text; false when there is no such file.
bool read_text(const std::string& name, std::string& text) {
    // Cleared first, so that a failed read cannot leave the text of an earlier file behind.
    text.clear();
    return framework::read_whole_file(name, text);
}

// Counts LF, CR LF and lone CR line ends alike. In a CR LF pair only the LF counts, and a last
// line without an end counts as well: "a", CR, LF, "b" gives 2, and an empty text gives 0.
long line_count(std::string_view text) {
    long n = 0;
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) ++n;
    if (!text.empty() && text.back() != '\n' && text.back() != '\r') ++n;
    return n;
}

// Local time as 14 digits, year first and each part at fixed width, so stamps sort as text in
// order of time.
std::string stamp_now() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d%H%M%S", &local);
    return text;
}

}  // namespace

// Each pass of the loop reads the file again and redraws its counts, so a new extension or an edit
// made from this screen shows at once. The switch handles the keys that lead elsewhere; any other
// exit falls through to the S/N answer. Inside the switch `continue` goes back to the loop's test,
// which ends the loop when `asking` has been cleared.
int PartyDesk::IMPORTSI() {
    trace.enter("IMPORTSI");
    framework::SavedScreen window =
        framework::FINAPRI(console.screen(), framework::message_window(10, 2, 30, 81), "IMPORT CODICI SIAN");
    show(11, 4, " Questa fase effettua l'importazione dei Codici Fornitore/Cliente del Sian.", 0, 11);
    show(12, 4, " I dati da Importare devono essere contenuti nel file ESPORTADATI.TXT / CSV", 0, 11);
    show(13, 4, " Il file si deve trovare nella stessa cartella del programma Olvenio.", 0, 11);
    show(14, 3, std::string(77, '\xC4'), 0, 11);
    std::string extension = "CSV";
    int next = framework::kExitStep;
    for (bool asking = true; asking;) {
        // IMP10
        const std::string name = "ESPORTADATI." + extension;
        show(18, 4, archives::fit(name, 20), 0, 11);
        std::string text;
        const bool found = read_text(name, text);
        // The subjects' fields are views into `text`, so `text` must outlive `file` and stay
        // unchanged while `file` is in use.
        const SubjectFile file = read_subjects(text);
        show(20, 4, "N. Records: " + framework::format_mask("#####", static_cast<int>(line_count(text))), 0, 11);
        show(20, 23, archives::fit("(" + std::to_string(file.usable) + ")", 12), 0, 11);
        show_bar(bars.import);
        show(22, 4, "Procedo con l'Importazione [S/N]: ", 0, 11);
        const int exit = edit(22, 38, -1, "N");
        switch (exit) {
            case framework::kExitUp:
                // Column 16 is where the extension begins: the name is shown from column 4 and
                // "ESPORTADATI." takes 12 characters. The new extension counts only when confirmed
                // with Enter and accepted by valid_extension; otherwise the old one stays.
                if (edit(18, 16, -3, extension) == framework::kExitEnter) {
                    const std::string typed = archives::upper_case(trim(edited()));
                    if (valid_extension(typed)) extension = typed; else beep();
                }
                continue;
            case 4:
                // Gets the name and not the parsed subjects, because CARSIAN reads the file itself
                // and may read it again after an edit.
                next = CARSIAN(name);
                asking = false;
                continue;
            case 5:
                next = ALTRO();
                asking = false;
                continue;
            case 7: PROVST(file); continue;
            case 8: PROVIN(file); continue;
            case 9: {
                const process::Outcome shown = outside::edit_text_file(name, terminal_hooks());
                if (!shown.ok) notice("ATTENZIONE", shown.message);
                continue;
            }
            case framework::kExitEsc: asking = false; continue;
            default: break;
        }
        const std::string answer = trim(edited());
        if (answer == "N") break;
        if (answer != "S") {
            beep();
            continue;
        }
        // Tested before the count of usable subjects, so that a missing file is reported as
        // missing and not as one without codes.
        if (!found) {
            notice("IMPORT CODICI SIAN", "File " + name + " non trovato");
            continue;
        }
        if (file.usable == 0) {
            notice("IMPORT CODICI SIAN", "Nessun soggetto con codice nel file " + name + ": nessun codice cambiato");
            continue;
        }
        // Indexed by party type, 1 for customers and 2 for suppliers; element 0 is not used.
        long changed[3] = {0, 0, 0};
        for (int type : {1, 2}) {
            // The type has to be set before the slots are opened, since the same two slots serve
            // both archives in turn.
            archive.set_party_type(type);
            archive.O(archives::Party_slot);
            archive.O(archives::PartyAdditional_slot);
            const long parties = party_count_of(type);
            changed[type] = store_codes(archive, matched_codes(archive, parties, file));
        }
        // The loop leaves the archive on suppliers, so the run's own party type is set again and
        // both slots are reopened for it.
        archive.set_party_type(mode.party_type);
        archive.O(archives::Party_slot);
        archive.O(archives::PartyAdditional_slot);
        notice("IMPORT CODICI SIAN", "Codici cambiati: clienti " + std::to_string(changed[1]) + ", fornitori " +
                                         std::to_string(changed[2]));
        break;
    }
    framework::FINCHIU(console.screen(), std::move(window));
    return next;
}

// PROVIN: the subjects one by one on screen; ESC stops.
void PartyDesk::PROVIN(const SubjectFile& file) {
    framework::SavedScreen window =
        framework::FINAPRI(console.screen(), framework::message_window(15, 4, 30, 79), "PROVA");
    for (size_t n = 0; n < file.subjects.size(); ++n) {
        // Clears the inside of the window, so that a short field does not leave the end of a
        // longer one from the subject before.
        console.screen().fill(16, 5, 29, 78, {' ', console::make_attr(11, 0)});
        show(16, 6, "Rec " + std::to_string(n + 1), 0, 11);
        // Fields go down from row 17 and the dashes stand on row 28, which leaves room for 11
        // fields.
        for (size_t k = 0; k < kSubjectFields; ++k)
            show(17 + static_cast<int>(k), 6,
                 archives::fit(std::string(kSubjectLabels[k]) + std::string(file.subjects[n].fields[k]), 72), 0, 11);
        show(28, 6, std::string(68, '-'), 0, 11);
        // Waits for one event per subject; whatever is neither Esc nor a close request moves on to
        // the next.
        const console::Event e = console.read_event();
        if (e.type == console::Event::Type::Close || (e.type == console::Event::Type::Key && e.key == console::Key::Esc))
            break;
    }
    framework::FINCHIU(console.screen(), std::move(window));
}

// PROVST: the subjects as a list in the editor, one line each.
void PartyDesk::PROVST(const SubjectFile& file) {
    const std::string name = "LASER" + terminal_suffix();
    std::string list;
    for (size_t n = 0; n < file.subjects.size(); ++n) {
        // The same numbering as "Rec" in PROVIN, so a subject seen on screen can be found in the
        // list.
        list += framework::format_mask("####", static_cast<int>(n + 1));
        for (const std::string_view field : file.subjects[n].fields) {
            list += ' ';
            list += field;
        }
        list += "\r\n";
    }
    // The list is built in the console's CP437 and converted to UTF-8 for the file. write_whole
    // returns the problem as text, empty on success; after a failure the editor is not opened, so
    // no earlier list is shown as the current one.
    if (const std::string problem = write_whole(name, console::cp437_text_to_utf8(list, true), terminal_suffix());
        !problem.empty()) {
        notice("ATTENZIONE", problem);
        return;
    }
    const process::Outcome shown = outside::edit_text_file(name, terminal_hooks());
    if (!shown.ok) notice("ATTENZIONE", shown.message);
}

// CARSIAN: the suppliers replaced by the subjects of the file; then the
// program ends.
int PartyDesk::CARSIAN(const std::string& name) {
    // Draws over the texts of the window IMPORTSI has opened and leaves closing it to IMPORTSI.
    trace.enter("CARSIAN");
    for (int k = 0; k < 3; ++k) beep();
    show(11, 4, " !!!ATTENZIONE!!! Con questa fase si sostituiscono i Fornitori memorizzati ", 0, 11);
    show(12, 4, " nel programma, con i nominativi di un file testo.                         ", 0, 11);
    show(13, 4, std::string(76, ' '), 0, 11);
    // Used only before rebuild_suppliers is called, so a refusal means that no supplier has been
    // replaced.
    const auto refuse = [&](const std::string& why) {
        notice("FORNITORI NON SOSTITUITI", why);
        return framework::kExitStep;
    };
    // Comes before the file is read or a question asked: suppliers in use rule out the replacement
    // whatever the file holds.
    if (const std::string in_use = suppliers_in_use(archive); !in_use.empty())
        return refuse("Fornitori in uso: " + in_use);
    std::string text;  // the subjects' fields are views into it
    SubjectFile file;
    for (bool reading = true;;) {
        // CARA2: the file as it is now, read again after it was edited.
        if (reading) {
            // Refilling `text` invalidates the views held in `file`, so `file` has to be parsed
            // again before anything uses it.
            if (!read_text(name, text)) return refuse("File " + name + " non trovato");
            file = read_subjects(text);
            if (file.usable == 0) return refuse("Nessun soggetto con codice nel file " + name);
            show(18, 4, archives::fit(name, 20), 0, 11);
            show(20, 4, "N. Records: " + framework::format_mask("#####", static_cast<int>(line_count(text))), 0, 11);
            show(20, 23, archives::fit("(" + std::to_string(file.usable) + ")", 12), 0, 11);
            reading = false;
        }
        show_bar(bars.blank);
        show(22, 4, "Procedo con il caricamento [SI/NO]: ", 0, 11);
        const int exit = edit(22, 40, -2, "NO");
        // `reading` stays false, so the list shows the very subjects that a "SI" would load.
        if (exit == 7) {
            PROVST(file);
            continue;
        }
        if (exit == 9) {
            const process::Outcome shown = outside::edit_text_file(name, terminal_hooks());
            if (!shown.ok) notice("ATTENZIONE", shown.message);
            // Set even when the editor reports a problem, so the counts and the subjects again
            // match the file on disk before the next answer.
            reading = true;
            continue;
        }
        const std::string answer = trim(edited());
        // Enter on the proposed "NO" leaves, as Esc does whatever is in the field; only a full
        // "SI" goes on.
        if (exit == framework::kExitEsc || answer == "NO") return framework::kExitStep;
        if (answer == "SI") break;
        beep();
    }
    std::vector<std::filesystem::path> copies;
    try {
        // The copies must exist before the first supplier is replaced; an exception here ends in a
        // refusal with its message.
        copies = back_up_suppliers(archive, stamp_now());
    } catch (const std::exception& e) {
        return refuse(e.what());
    }
    // Loads the subjects already held in memory, so a change to the file on disk after the last
    // read has no effect.
    const long made = rebuild_suppliers(archive, file);
    std::string kept;
    // Joins the bare file names, without folders, with a comma between two.
    for (const auto& c : copies) kept += (kept.empty() ? "" : ", ") + c.filename().string();
    notice("FORNITORI SOSTITUITI", "Fornitori caricati: " + std::to_string(made) + ". Copie: " + kept);
    archive.set_party_type(mode.party_type);
    return framework::kExitStep;
}

// ALTRO: suppliers 1, 2, 3 ... updated from XXFORNITORI.CSV; then the
// program ends.
int PartyDesk::ALTRO() {
    trace.enter("ALTRO");
    // A fixed name: the extension chosen on the import screen does not matter here.
    const std::string name = "XXFORNITORI.CSV";
    std::string text;
    if (!read_text(name, text)) {
        notice("ATTENZIONE", "File " + name + " non trovato");
        return framework::kExitStep;
    }
    show(27, 4, archives::fit(name + ": righe " + std::to_string(line_count(text)), 60), 0, 11);
    for (;;) {
        show(29, 4, "Procedo [S/N]: ", 0, 11);
        // The field starts empty, so a bare Enter only beeps and asks again; the update needs a
        // typed "S".
        const int exit = edit(29, 19, -1, "");
        const std::string answer = trim(edited());
        if (exit == framework::kExitEsc || answer == "N") return framework::kExitStep;
        if (answer == "S") break;
        beep();
    }
    long written = 0;
    // `written` is declared outside the lambda because the closing notice still needs the count.
    save_whole([&] { written = update_suppliers(archive, text); });
    archive.set_party_type(mode.party_type);
    notice("FORNITORI AGGIORNATI", "Fornitori aggiornati: " + std::to_string(written));
    return framework::kExitStep;
}

}  // namespace qira::partydesk
