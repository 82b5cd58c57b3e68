// Saving the card, deleting a party.
#include <string>
#include <utility>

#include "archives/counters.h"
#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/windows.h"
#include "programs/partydesk/card_fields.h"
#include "programs/partydesk/partydesk.h"

namespace qira::partydesk {

namespace {
constexpr int kCounters = 1, kParty = 2, kExtra = 22;
}  // namespace

// SCRIVI: both records of the card to record n, both or neither.
void PartyDesk::SCRIVI(long n) {
    party.party_blank_442.clear();
    save_whole([&] {
        archives::W_2(party, archive.buffer(kParty));
        archive.put(kParty, n);
        archives::W_22(extra, archive.buffer(kExtra));
        archive.put(kExtra, n);
    });
}

// The registry subject code a party without one gets at its save: "20",
// the year code and 8000 + n for customers, 7000 + n for suppliers. The
// two ranges would meet from supplier 1001 on (customer 1 has 8001), so
// suppliers above 999 and agents get none; the user is told.
std::string PartyDesk::automatic_registry_code(long n, std::string& message) const {
    if (mode.party_type == 1) return "20" + year_code + std::to_string(n + 8000);
    if (mode.party_type == 2 && n <= 999) return "20" + year_code + std::to_string(n + 7000);
    message = "Codice Sian non assegnato: crearlo a mano";
    return {};
}

// F9 "Crea" on the registry code: the automatic code now. A new card's
// number is known only at its save, which gives the code then.
void PartyDesk::create_registry_code() {
    if (new_party()) {
        notice("CODICE SIAN", "Il codice Sian e' assegnato al salvataggio della scheda");
        return;
    }
    std::string message;
    const std::string code = automatic_registry_code(current, message);
    if (code.empty()) {
        notice("CODICE SIAN", message);
        return;
    }
    extra.registry_code.text = code;
    extra.registry_code.value = archives::read_single(code);
}

// 2900: the card saved. A new party's number is taken under the counter's
// lock at this moment, so that two terminals never write the same record.
int PartyDesk::r2900() {
    trace.enter(2900);
    if (archives::trim(archives::nul_to_blank(party.party_name)).empty()) {
        beep();
        return kCard + static_cast<int>(kName);
    }
    long n = current;
    std::string message;
    // The count, both records and the shared company's copy, whole or not
    // at all.
    save_whole([&] {
        if (new_party()) n = archives::take_next(archive, kCounters, mode.party_type, "party_count");
        if (oil_register() && extra.registry_code.value == 0) {
            const std::string code = automatic_registry_code(n, message);
            if (!code.empty()) {
                extra.registry_code.text = code;
                extra.registry_code.value = archives::read_single(code);
            }
        }
        SCRIVI(n);
        if (new_party() && mode.party_type == 1 && shared_company > 0 && shared_company < 999) {
            const std::string refused = copy_to_shared_company(n);
            if (!refused.empty()) message = refused;
        }
    });
    if (n > count) count = n;
    current = n;
    if (!message.empty()) notice("CODICE SIAN", message);
    return kRedraw;
}

// An answer "S" or "N" ("N" offered) at the position; anything else beeps.
// Whether it was "S" (ESC: no).
bool PartyDesk::confirmed_at(int row, int column) {
    while (true) {
        if (edit(row, column, -1, "N") == framework::kExitEsc) return false;
        const std::string answer = archives::trim(edited());
        if (answer == "S" || answer == "N") return answer == "S";
        beep();
    }
}

// ANNUL: the party cleared to "ZZ" after the question, "N" preset. Its
// record number is not freed.
int PartyDesk::ANNUL() {
    trace.enter("ANNUL");
    if (new_party()) {
        beep();
        return kCard;
    }
    framework::SavedScreen saved =
        framework::FINAPRI(console.screen(), framework::message_window(5, 10, 9, 45), "ANNULLA SCHEDA");
    show(7, 12, "CONFERMI L'ANNULLAMENTO [S/N]: \xFA", 0, 11);
    if (const long naming = documents_naming(current); naming > 0)
        show(8, 12, "Documenti che lo nominano: " + std::to_string(naming), 14, 12);
    const bool confirmed = confirmed_at(7, 43);
    framework::FINCHIU(console.screen(), std::move(saved));
    if (!confirmed) return kRedraw;
    archives::Record blank_party(std::string(archives::Party_length, ' '));
    archives::L_2(blank_party, party);
    archives::Record blank_extra(std::string(archives::PartyAdditional_length, ' '));
    archives::L_22(blank_extra, extra);
    party.party_name = "ZZ";
    party.party_alt_code = "ZZ";
    SCRIVI(current);
    return kRedraw;
}

}  // namespace qira::partydesk
