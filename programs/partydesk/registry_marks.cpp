// INSVV and INSEE: registry subject codes of the firm's own making for the
// parties without one (or every code blanked), and every party not yet sent
// to the registry marked as excluded from sending. Both ask first with the
// number of parties; each party's field is changed under its record lock.
#include <string>
#include <utility>

#include "archives/counters.h"
#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/dates.h"
#include "framework/numbers.h"
#include "framework/windows.h"
#include "programs/partydesk/partydesk.h"

namespace qira::partydesk {

namespace {
constexpr int kParty = archives::Party_slot, kExtra = archives::PartyAdditional_slot;
}  // namespace

// The "ATTENZIONE!" window with its two lines and the question; the answer
// among `allowed` (ESC: empty).
std::string PartyDesk::registry_question(const std::string& first_line, const std::string& question,
                                         std::string_view allowed) {
    beep();
    framework::SavedScreen saved =
        framework::FINAPRI(console.screen(), framework::alert_window(14, 70, 30, 118), "ATTENZIONE!");
    show(16, 72, first_line, 15, 12);
    show(17, 72, "ai fini dell'invio al Sian.", 15, 12);
    show(18, 72, "Schede dell'archivio: " + std::to_string(count), 15, 12);
    std::string answer;
    while (true) {
        show(20, 72, question, 15, 12);
        // The answer field opens right behind the question, so its column follows from the text:
        // "Procedo [S/N]: " has 15 characters and starts at 72, which puts the field at 87.
        if (edit(20, 72 + static_cast<int>(question.size()), -1, "N") == framework::kExitEsc) break;
        answer = archives::trim(edited());
        // "N" is accepted whatever `allowed` holds. The length test is needed because `find` looks
        // for a substring: with `allowed` "SA", both an empty entry and "SA" itself would
        // otherwise be found at position 0.
        if (answer == "N" || (answer.size() == 1 && allowed.find(answer) != std::string_view::npos)) break;
        beep();
    }
    framework::FINCHIU(console.screen(), std::move(saved));
    // "N" becomes the empty string, so the callers test for one value only.
    return answer == "N" ? std::string() : answer;
}

void PartyDesk::INSVV() {
    trace.enter("INSVV");
    const std::string plural = archives::trim(mode.title);
    const std::string answer =
        registry_question("Questa fase assegna un codice  ai " + plural, "Procedo [S/N/Azzera]: ", "SA");
    if (answer.empty()) return;
    std::string refused;
    // One save_whole spans the loop, so the codes are saved as one unit and not party by party.
    save_whole([&] {
        for (long r = 1; r <= count; ++r) {
            show(22, 72, framework::format_mask("####", static_cast<int>(r)) + " di " +
                             framework::format_mask("####", static_cast<int>(count)), 15, 12);
            // The lambda receives the text stored in the field and returns the text to store;
            // returning `stored` leaves the code as it was.
            archives::change_field(archive, kExtra, r, "registry_code", [&](std::string_view stored) {
                // Tested before the stored code is looked at, since "A" blanks existing codes as
                // well.
                if (answer == "A") return std::string();
                // A code that reads as a number other than 0 is kept, so a second run changes only
                // parties still without one.
                if (archives::read_number(stored) != 0) return std::string(stored);
                std::string message;
                // The record number decides the code: customer 5 gets "20", the year code and
                // 8005, supplier 5 ends in 7005. Supplier 1000 gets an empty code and fills
                // `message`.
                const std::string code = automatic_registry_code(r, message);
                // Only the last refusal is kept, so the loop is not stopped by a notice for each
                // party: with suppliers 1000 to 1002 lacking a code, one notice appears after the
                // save.
                if (code.empty()) refused = message;
                return code;
            });
        }
    });
    // The card on screen shows its code as stored now.
    if (!new_party()) {
        // Only the code is taken over from the record, so other values typed on the card and not
        // yet saved stay. Without this step the next SCRIVI would write the card's old code over
        // the new one.
        archive.get(kExtra, current);
        archives::PartyAdditional stored;
        archives::L_22(archive.buffer(kExtra), stored);
        extra.registry_code = stored.registry_code;
    }
    if (!refused.empty()) notice("CODICE SIAN", refused);
}

// INSEE: then the program ends (answered "N", the card stays).
int PartyDesk::INSEE(int step) {
    trace.enter("INSEE");
    const std::string plural = archives::trim(mode.title);
    if (registry_question("Questa esclude i " + plural, "Procedo [S/N]: ", "S").empty()) return step;
    save_whole([&] {
        for (long r = 1; r <= count; ++r) {
            show(15, 61, framework::format_mask("####", static_cast<int>(r)) + " / " +
                             framework::format_mask("####", static_cast<int>(count)), 15, 12);
            // Declared inside the loop so that it starts false for each party; the first change
            // sets it and thereby tells whether the second one is due.
            bool excluded = false;
            archives::change_field(archive, kParty, r, "party_registry_mark", [&](std::string_view stored) {
                // Zero bytes count as blanks here. A party marked "X" keeps its mark; any other
                // content, an earlier "E" included, becomes "E".
                if (archives::trim(archives::nul_to_blank(stored)) == "X") return std::string(stored);
                excluded = true;
                return std::string("E");
            });
            // A party left at "X" keeps its sent date too, which AZZINV compares when it clears
            // the marks of one date.
            if (excluded)
                archives::change_field(archive, kParty, r, "party_sent_date", [](std::string_view) { return std::string(); });
        }
    });
    // `party` still holds the mark and date read before the loop. Leaving the program, and not
    // returning to the card, keeps a later SCRIVI from writing them back.
    return framework::kExitStep;
}

// AZZINV: the "sent" marks of one date cleared in the customers' and the
// suppliers' archives, then the program ends (left with ESC or "N", the
// card stays). An empty date clears the marks "X" that have no date.
int PartyDesk::AZZINV(int step) {
    trace.enter("AZZINV");
    framework::SavedScreen saved =
        framework::FINAPRI(console.screen(), framework::message_window(10, 60, 16, 100), "AZZERO INVIATI");
    show(11, 62, "Clienti: " + std::to_string(party_count_of(1)) + "  Fornitori: " + std::to_string(party_count_of(2)),
         0, 11);
    std::string date = work.work_date;
    // `on_date` tells which of the two fields the loop edits next; `go` becomes true only on the
    // answer "S".
    bool go = false, on_date = true;
    while (true) {
        if (on_date) {
            show(13, 62, "In Data: ", 0, 11);
            if (edit_date(13, 71, archives::trim(date), 0, 11) == framework::kExitEsc) break;
            const std::string typed = edited();
            // A result other than 0 refuses the entry: `date` keeps its last accepted value and
            // the date field is offered again.
            if (framework::r21000(typed) != 0) {
                beep();
                continue;
            }
            date = typed;
            on_date = false;
        }
        show(13, 83, "Procedo [S/N]: ", 0, 11);
        const int exit = edit(13, 98, -1, "");
        if (exit == framework::kExitEsc) break;
        if (exit == framework::kExitUp) {
            on_date = true;
            continue;
        }
        const std::string answer = archives::trim(edited());
        if (answer == "N") break;
        if (answer == "S") {
            go = true;
            break;
        }
        beep();
    }
    if (go) {
        // Decided once for the whole run: a date that reads as 0 selects the marks without a date.
        const bool no_date = archives::read_number(date) == 0;
        save_whole([&] {
            for (int type : {1, 2}) {
                // The type is set before the open, in the same order as in search(), and the count
                // is asked for that type because `count` belongs to this run's own archive.
                archive.set_party_type(type);
                archive.O(kParty);
                const long parties = party_count_of(type);
                for (long r = 1; r <= parties; ++r) {
                    show(15, 61, framework::format_mask("####", static_cast<int>(r)) + " / " +
                                     framework::format_mask("####", static_cast<int>(parties)), 0, 11);
                    archive.locked_update(kParty, r, [&](archives::Record& record) {
                        archives::Party p;
                        archives::L_2(record, p);
                        const std::string sent = archives::nul_to_blank(p.party_sent_date);
                        // With a date given the stored text must equal it, so a blank stored date
                        // matches only in the run without a date.
                        const bool same_date = no_date ? archives::read_number(sent) == 0 : archives::trim(sent) == date;
                        // Returning here leaves the record's bytes alone; marks "E" set by INSEE
                        // therefore survive whatever date is chosen.
                        if (archives::trim(p.party_registry_mark) != "X" || !same_date) return;
                        // Mark and date are cleared together, in place at their layout offsets, so
                        // the rest of the record is not rewritten from decoded fields.
                        for (std::string_view name : {"party_registry_mark", "party_sent_date"}) {
                            const archives::FieldLayout& f = archives::field_layout(kParty, name);
                            record.set_text(f.offset, f.width, "");
                        }
                    });
                }
            }
        });
        // The loop ends on the suppliers' archive, so this run's own type is set and opened again.
        archive.set_party_type(mode.party_type);
        archive.O(kParty);
    }
    framework::FINCHIU(console.screen(), std::move(saved));
    return go ? framework::kExitStep : step;
}

}  // namespace qira::partydesk
