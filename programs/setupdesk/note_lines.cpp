/*
 * Moves the note lines between memory and the PUBBLI archive, and supplies the two fixed texts.
 * The whole-set functions loop over the single-line ones, which open the slot, transfer one record
 * and close it again. Nothing stays open between lines, and a set that fails midway leaves its
 * earlier lines written unless the caller wraps it, as the F8 and F9 step does with save_whole.
 */
#include "programs/setupdesk/note_lines.h"

#include "archives/layouts.h"

namespace qira::setupdesk {

// The sentence is cut every 28 characters, even inside a word ("ove d" + "ovuto"), and short
// pieces are padded, so a change of wording means cutting it again.
const NoteLines& single_supply_text() {
    static const NoteLines text = {
        "Assolve agli obblighi, ove d", "ovuto, di cui all'art. 62,  ", "comma 1, del Decr. Legge 24.",
        "01.2012, convertito con     ", "modificazioni dalla Legge 24", ".03.2012, N. 27.            ",
        "Contratto per singola fornit", "ura.                        ",
    };
    return text;
}

const NoteLines& cash_payment_text() {
    static const NoteLines text = {
        "Pagamento in contanti al mom", "ento della consegna della   ", "merce.                      ",
        std::string(kNoteWidth, ' '), std::string(kNoteWidth, ' '), std::string(kNoteWidth, ' '),
        std::string(kNoteWidth, ' '), std::string(kNoteWidth, ' '),
    };
    return text;
}

std::string read_note_line(archives::Archive& archive, long k) {
    archive.O(archives::Pubbli_slot);
    archives::Pubbli note;
    try {
        archive.get(archives::Pubbli_slot, k);
        archives::L_25(archive.buffer(archives::Pubbli_slot), note);
    } catch (...) {
        // Closes the slot before the error goes on, so a failed read doesn't leave it open.
        archive.close(archives::Pubbli_slot);
        throw;
    }
    archive.close(archives::Pubbli_slot);
    return note.note_line;
}

NoteLines read_note_lines(archives::Archive& archive) {
    NoteLines lines;
    // Records count from 1 and the array from 0: record 1 lands in lines[0].
    for (int k = 1; k <= kNoteLines; ++k) lines[static_cast<size_t>(k - 1)] = read_note_line(archive, k);
    return lines;
}

void write_note_line(archives::Archive& archive, long k, std::string_view text) {
    archive.O(archives::Pubbli_slot);
    archives::Pubbli note;
    note.note_line = std::string(text);
    try {
        archives::W_25(note, archive.buffer(archives::Pubbli_slot));
        archive.put(archives::Pubbli_slot, k);
    } catch (...) {
        archive.close(archives::Pubbli_slot);
        throw;
    }
    archive.close(archives::Pubbli_slot);
}

void write_note_lines(archives::Archive& archive, const NoteLines& lines) {
    for (int k = 1; k <= kNoteLines; ++k) write_note_line(archive, k, lines[static_cast<size_t>(k - 1)]);
}

}  // namespace qira::setupdesk
