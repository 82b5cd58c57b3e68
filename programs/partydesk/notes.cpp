// NOTX: the notes card of the party on screen, 20 lines of text, amount,
// VAT rate and three marks; AZZNOT clears it, STANO prints it, TOTNO lists
// the note totals of every party with what is already paid.
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/legend.h"
#include "framework/numbers.h"
#include "framework/print_job.h"
#include "framework/windows.h"
#include "platform/outside/outside.h"
#include "programs/partydesk/notes_card.h"
#include "programs/partydesk/partydesk.h"

namespace qira::partydesk {

namespace {
constexpr int kParty = archives::Party_slot, kNotes = archives::PartyNote_slot;
constexpr const char* kMoney = "###,###.##";

std::string money(float value) { return framework::format_mask(kMoney, value); }

}  // namespace

archives::PartyNote PartyDesk::read_note(long line) {
    archive.get(kNotes, first_note(current) + line - 1);
    archives::PartyNote note;
    archives::L_33(archive.buffer(kNotes), note);
    return note;
}

void PartyDesk::write_note(long line, const archives::PartyNote& note) {
    // The stored record is read back before the fields are laid over it. Without this the buffer
    // would still hold whichever record was read last, and its spare bytes would be written into
    // this one.
    archive.get(kNotes, first_note(current) + line - 1);
    archives::W_33(note, archive.buffer(kNotes));
    archive.put(kNotes, first_note(current) + line - 1);
}

// The card's lines and their sums.
void PartyDesk::show_notes() {
    NoteSums sums;
    for (long i = 1; i <= kNoteLines; ++i) {
        const archives::PartyNote note = read_note(i);
        const NoteLine line = note_line(note);
        // The line joins the sums before the test on its amount, so the totals at the foot cover
        // all twenty lines, also those whose figures are not painted.
        sums.add(line);
        const int row = static_cast<int>(i) + 2;
        show(row, 6, archives::fit(archives::nul_to_blank(note.note_text), 30), 0, 7);
        if (line.amount > 0) {
            show(row, 38, money(line.amount), 0, 7);
            show(row, 49, framework::format_mask("##", line.rate), 0, 7);
            show(row, 52, money(line.vat), 0, 7);
            show(row, 64, money(line.total), 0, 7);
            show(row, 75, archives::fit(note.note_flag1, 1), 0, 7);
            show(row, 77, archives::fit(note.note_flag2, 1), 0, 7);
            show(row, 79, archives::fit(note.note_flag3, 1), 0, 7);
        }
    }
    show(23, 38, money(sums.amount), 0, 7);
    show(23, 52, money(sums.vat), 0, 7);
    show(23, 64, money(sums.total), 0, 7);
}

void PartyDesk::NOTX() {
    trace.enter("NOTX");
    // The lines belong to the party's number, which a new card has not got
    // until it is saved.
    if (new_party()) {
        notice("NOTE", "Salvare prima la scheda (F2 su un altro campo)");
        return;
    }
    // The notes file has to be open before show_notes and read_note below ask it for records.
    archive.O(kNotes);
    framework::WindowDescriptor window = framework::form_window(1, 1, 30, 90);
    framework::SavedScreen saved =
        framework::FINAPRI(console.screen(), window, "NOTE " + archives::trim(party.party_name));
    show(2, 2,
         "   \xB3Note                          \xB3 Importo   \xB3" "Al\xB3 I        \xB3 Totale    \xB3" "F\xB3P\xB3  ", 15, 1);
    const std::string dots30(30, '\xFA');
    for (int i = 1; i <= kNoteLines; ++i) {
        show(i + 2, 2,
             "   \xB3" + dots30 + "\xB3 \xFA\xFA\xFA,\xFA\xFA\xFA.\xFA\xFA\xB3  \xB3\xFA\xFA\xFA,\xFA\xFA\xFA.\xFA\xFA\xB3 "
             "\xFA\xFA\xFA,\xFA\xFA\xFA.\xFA\xFA\xB3\xFA\xB3\xFA\xB3\xFA ",
             0, 7);
        show(i + 2, 2, framework::format_mask("##", i) + ".", 0, 7);
    }
    show(23, 2,
         "    TOTALE........................  \xFA\xFA\xFA,\xFA\xFA\xFA.\xFA\xFA    \xFA\xFA\xFA,\xFA\xFA\xFA.\xFA\xFA  "
         "\xFA\xFA\xFA,\xFA\xFA\xFA.\xFA\xFA       ",
         0, 7);
    show_notes();
    const std::string bar = framework::function_tags({{1, "-"}, {2, "+"}, {3, "Azzera"}, {8, "Tot Note"},
                                                      {9, "Stampa"}});
    long line = 1;
    // The loop is a small state machine over one line: 0 is the text, 1 the amount, 2 the rate, 3
    // to 5 the marks. Accepting a field moves on by one, Up moves back by one, and Esc leaves the
    // card. What is typed gathers in note and reaches the file only after the third mark, so Esc
    // halfway through a line leaves its record as it was.
    int field_index = 0;
    archives::PartyNote note = read_note(line);
    bool open = true;
    while (open && line <= kNoteLines) {
        const int row = static_cast<int>(line) + 2;
        if (field_index == 0) {
            show_bar(bar);
            // The record is read afresh whenever the text field is entered. Coming back here with
            // Up from the amount therefore drops what was typed on this line and not yet written.
            note = read_note(line);
            const int exit = edit(row, 6, -30, archives::trim_right(archives::nul_to_blank(note.note_text)));
            switch (exit) {
                case framework::kExitEsc: open = false; continue;
                case framework::kExitUp:
                    // On the first line there is nowhere to go up to, so the key falls out of the
                    // switch and acts like an accepted text, moving on to the amount. Key 2 on the
                    // last line does the same.
                    if (line > 1) {
                        --line;
                        continue;
                    }
                    break;
                case 2:
                    if (line < kNoteLines) {
                        ++line;
                        continue;
                    }
                    break;
                case 3:
                    AZZNOT();
                    // The card closes after AZZNOT whichever way its question was answered, so the
                    // blanked lines are not repainted here.
                    open = false;
                    continue;
                case 8:
                case 9:
                    if (exit == 8) TOTNO();
                    else STANO();
                    show_notes();
                    line = 1;
                    continue;
                default: break;
            }
            note.note_text = edited();
            field_index = 1;
            continue;
        }
        show_bar(bars.blank);
        if (field_index == 1) {
            const int exit = edit(row, 38, 9, archives::trim(note.note_amount.text));
            if (exit == framework::kExitEsc) open = false;
            else if (exit == framework::kExitUp) field_index = 0;
            else {
                // The text and the value are kept side by side: the text is what the field offers
                // again when Up returns to it from the rate, the value is what note_line
                // calculates with.
                note.note_amount.text = archives::trim(edited());
                note.note_amount.value = archives::read_single(edited());
                show(row, 38, money(note.note_amount.value), 0, 7);
                field_index = 2;
            }
            continue;
        }
        if (field_index == 2) {
            const int exit = edit(row, 49, 2, archives::trim(note.note_vat_rate.text));
            if (exit == framework::kExitEsc) open = false;
            else if (exit == framework::kExitUp) field_index = 1;
            else {
                note.note_vat_rate.text = archives::trim(edited());
                note.note_vat_rate.value = archives::read_single(edited());
                // The VAT and total shown at this point come from the unsaved note. The sums at
                // the foot follow only when the line has been written.
                const NoteLine computed = note_line(note);
                show(row, 52, money(computed.vat), 0, 7);
                show(row, 64, money(computed.total), 0, 7);
                field_index = 3;
            }
            continue;
        }
        // The three marks: "X", "N" or nothing.
        std::string* marks[] = {&note.note_flag1, &note.note_flag2, &note.note_flag3};
        // The marks stand two columns apart: field 3 is at column 75, field 4 at 77 and field 5 at
        // 79, the same places show_notes paints them.
        const int column = 75 + 2 * (field_index - 3);
        const int exit = edit(row, column, -1, archives::trim(*marks[field_index - 3]));
        if (exit == framework::kExitEsc) {
            open = false;
            continue;
        }
        if (exit == framework::kExitUp) {
            --field_index;
            continue;
        }
        const std::string mark = archives::trim(edited());
        // A refused mark leaves both note and field_index alone, so the same field is asked again
        // with its earlier content.
        if (mark != "X" && mark != "N" && !mark.empty()) {
            beep();
            continue;
        }
        *marks[field_index - 3] = mark;
        if (field_index < 5) {
            ++field_index;
            continue;
        }
        write_note(line, note);
        show_notes();
        field_index = 0;
        ++line;
    }
    framework::FINCHIU(console.screen(), std::move(saved));
    show_bar(bars.card);
}

// AZZNOT: the card's 20 lines blanked after "S"; the spare bytes of each
// record stay.
void PartyDesk::AZZNOT() {
    trace.enter("AZZNOT");
    framework::SavedScreen saved =
        framework::FINAPRI(console.screen(), framework::message_window(10, 10, 12, 40), "");
    show(11, 11, "Azzero la scheda [S/N]: ", 0, 11);
    const bool confirmed = confirmed_at(11, 35);
    // The window is closed before the answer is looked at, so a refusal also gets the screen
    // underneath back.
    framework::FINCHIU(console.screen(), std::move(saved));
    if (!confirmed) return;
    for (long i = 1; i <= kNoteLines; ++i) {
        archives::PartyNote note = read_note(i);
        clear_note(note);
        write_note(i, note);
    }
}

// STANO: the card printed through the print job.
void PartyDesk::STANO() {
    trace.enter("STANO");
    framework::SavedScreen saved = framework::FINAPRI(console.screen(), framework::window_at(1, 1, 10, 10), "");
    framework::PrintJob job = terminal_print_job("1..1.1", "10");
    framework::Outcome outcome = job.STAWW();
    // With an empty destination or "N" no lines are sent, and the outcome of STAWW stays good, so
    // the end of the method gives no notice.
    if (outcome.ok && !job.destination_a.empty() && job.destination_a != "N") {
        std::vector<archives::PartyNote> notes;
        // The notes come from the file, not from the line being edited, so the print shows only
        // what has been written.
        for (long i = 1; i <= kNoteLines; ++i) notes.push_back(read_note(i));
        for (const std::string& text : note_print_lines(party, notes)) job.line(text);
        outcome = job.STAWWS();
    }
    console.screen().mark_all_dirty();
    framework::FINCHIU(console.screen(), std::move(saved));
    if (!outcome.ok) notice("STAMPA", outcome.message);
}

// TOTNO: every party's note totals and paid part in a text file, shown in
// the viewer. Empty and cancelled parties are left out.
void PartyDesk::TOTNO() {
    trace.enter("TOTNO");
    framework::SavedScreen saved = framework::FINAPRI(console.screen(), framework::window_at(1, 1, 10, 10), "");
    // The terminal's suffix is part of the name, so terminals with different suffixes do not
    // overwrite each other's list.
    const std::string name = "LASER" + terminal_suffix();
    std::vector<NoteTotalsRow> rows;
    for (long k = 1; k <= count; ++k) {
        archive.get(kParty, k);
        archives::Party p;
        archives::L_2(archive.buffer(kParty), p);
        const std::string party_name = archives::trim(archives::nul_to_blank(p.party_name));
        // Such parties are skipped before their notes are read, so they add neither a row nor
        // anything to the final sums.
        if (party_name.empty() || party_name == "ZZ") continue;
        std::string run;
        // The twenty notes are fetched in one read and then cut apart by record length: note i
        // starts at byte i x PartyNote_length of the run.
        archive.file(kNotes).get_run(first_note(k), kNoteLines, run);
        NoteTotalsRow row{p.party_name, {}};
        for (long i = 0; i < kNoteLines; ++i) {
            archives::PartyNote note;
            archives::L_33(archives::Record(run.substr(static_cast<size_t>(i) * archives::PartyNote_length,
                                                       archives::PartyNote_length)),
                           note);
            row.notes.push_back(note);
        }
        rows.push_back(std::move(row));
    }
    std::error_code ignored;
    // The overload with an error code does not throw, so a file that is not there yet is no
    // obstacle.
    std::filesystem::remove(name, ignored);
    bool written = false;
    {
        std::ofstream out(name, std::ios::binary | std::ios::trunc);
        out << console::cp437_text_to_utf8(note_totals_text(rows), true);  // for the editor
        // Flushing first makes a late write error, such as a full disk, show in the stream's
        // state. The block then closes the file before the viewer opens it.
        written = static_cast<bool>(out.flush());
    }
    // The outcome starts as a failure, so a list that could not be written skips the viewer and
    // goes straight to the notice at the end.
    process::Outcome shown{false, "File " + name + " non scritto"};
    if (written) shown = outside::edit_text_file(name, terminal_hooks());
    // The viewer may have drawn over the terminal, so the whole screen is marked for repainting
    // before the window is taken away.
    console.screen().mark_all_dirty();
    framework::FINCHIU(console.screen(), std::move(saved));
    if (!shown.ok) notice("TOTALE NOTE", shown.message);
}

}  // namespace qira::partydesk
