// INSVV and INSEE: registry subject codes of the firm's own making for the
// parties without one (or every code blanked), and every party not yet sent
// to the registry marked as excluded from sending. Both ask first with the
// number of parties; each party's field is changed under its record lock.
#include <string>
#include <utility>

#include "archives/counters.h"
#include "archives/numtext.h"
#include "archives/record.h"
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
        if (edit(20, 72 + static_cast<int>(question.size()), -1, "N") == framework::kExitEsc) break;
        answer = archives::trim(edited());
        if (answer == "N" || (answer.size() == 1 && allowed.find(answer) != std::string_view::npos)) break;
        beep();
    }
    framework::FINCHIU(console.screen(), std::move(saved));
    return answer == "N" ? std::string() : answer;
}

void PartyDesk::INSVV() {
    trace.enter("INSVV");
    const std::string plural = archives::trim(mode.title);
    const std::string answer =
        registry_question("Questa fase assegna un codice  ai " + plural, "Procedo [S/N/Azzera]: ", "SA");
    if (answer.empty()) return;
    std::string refused;
    for (long r = 1; r <= count; ++r) {
        show(22, 72, framework::format_mask("####", static_cast<int>(r)) + " di " +
                         framework::format_mask("####", static_cast<int>(count)), 15, 12);
        archives::change_field(archive, kExtra, r, "registry_code", [&](std::string_view stored) {
            if (answer == "A") return std::string();
            if (archives::read_number(stored) != 0) return std::string(stored);
            std::string message;
            const std::string code = automatic_registry_code(r, message);
            if (code.empty()) refused = message;
            return code;
        });
    }
    // The card on screen shows its code as stored now.
    if (!new_party()) {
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
    for (long r = 1; r <= count; ++r) {
        show(15, 61, framework::format_mask("####", static_cast<int>(r)) + " / " +
                         framework::format_mask("####", static_cast<int>(count)), 15, 12);
        bool excluded = false;
        archives::change_field(archive, kParty, r, "party_registry_mark", [&](std::string_view stored) {
            if (archives::trim(archives::nul_to_blank(stored)) == "X") return std::string(stored);
            excluded = true;
            return std::string("E");
        });
        if (excluded)
            archives::change_field(archive, kParty, r, "party_sent_date", [](std::string_view) { return std::string(); });
    }
    return framework::kExitStep;
}

}  // namespace qira::partydesk
