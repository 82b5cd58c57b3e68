// Saves that write more than one record, whole or absent: the undo journal
// of the terminal around them, and its recovery at start-up.
#include "archives/undo_journal.h"
#include "framework/program.h"

namespace qira::framework {

std::string ConsoleProgram::terminal_journal() const { return "SALVA" + terminal_suffix() + ".JNL"; }

void ConsoleProgram::save_whole(const std::function<void()>& save) {
    if (saving_) {
        save();
        return;
    }
    archives::UndoJournal journal(terminal_journal());
    saving_ = true;
    try {
        save();
    } catch (const Jump&) {
        // A jump is the program's way on, not a failure: what was written stays.
        saving_ = false;
        journal.commit();
        throw;
    } catch (...) {
        saving_ = false;
        // A rollback that fails leaves the journal for the next start.
        try {
            journal.rollback();
        } catch (const std::exception&) {
        }
        throw;
    }
    saving_ = false;
    journal.commit();
}

void ConsoleProgram::take_back_interrupted_save() {
    trace.enter("JNL");
    const archives::Undo undo = archives::undo_journal(terminal_journal());
    if (!undo.found) return;
    std::string text = "Un salvataggio interrotto e' stato annullato: i dati sono com'erano prima.";
    if (!undo.changed_since.empty()) {
        text += " Cambiati da un altro terminale, lasciati come sono:";
        for (const std::string& name : undo.changed_since) text += " " + name;
        text += ".";
    }
    notice("SALVATAGGIO INTERROTTO", text);
}

}  // namespace qira::framework
