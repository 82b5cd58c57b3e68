// 32000: the automatic ISTAT codes of every customer and supplier, from the
// town table, asked first with the two counts (store_istat_codes does the
// work, under the locks it describes). The
// program then ends, to the main menu; answered "N" the card stays on.
#include <filesystem>
#include <string>
#include <utility>

#include "archives/counters.h"
#include "archives/datafile.h"
#include "archives/delivered_tables.h"
#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/numbers.h"
#include "framework/windows.h"
#include "programs/partydesk/istat_codes.h"
#include "programs/partydesk/partydesk.h"

namespace qira::partydesk {

namespace {
constexpr int kCounters = archives::PartyCounters_slot, kParty = archives::Party_slot,
              kTowns = archives::ComInps_slot;
}  // namespace

long PartyDesk::party_count_of(int party_type) {
    archive.get(kCounters, party_type);
    archives::PartyCounters counters;
    archives::L_1(archive.buffer(kCounters), counters);
    return archives::whole(counters.party_count.value);
}

// One archive's parties: the number of records changed. The last party
// gone through is shown when the pass is done (a few thousand parties take
// a few milliseconds).
long PartyDesk::r32000_pass(int party_type, const archives::DataFile& towns) {
    const long changed = store_istat_codes(archive, party_type, towns);
    show(18, 11,
         (party_type == 1 ? "Cliente  : " : "Fornitore: ") +
             framework::format_mask("####", static_cast<int>(party_count_of(party_type))),
         0, 11);
    return changed;
}

int PartyDesk::r32000(int step) {
    trace.enter(32000);
    const std::filesystem::path table = archives::delivered_table(kTowns, archive.codes());
    if (!std::filesystem::exists(table)) {
        notice("CODICI ISTAT", "File " + table.string() + " non trovato");
        return step;
    }
    framework::SavedScreen saved = framework::FINAPRI(console.screen(), framework::message_window(10, 10, 19, 60),
                                                      "INSERIMENTO AUTOMATICO CODICI ISTAT");
    show_bar(bars.blank);
    const long customers = party_count_of(1), suppliers = party_count_of(2);
    show(11, 11, "N\xF8 Clienti  : " + std::to_string(customers), 0, 11);
    show(12, 11, "N\xF8 Fornitori: " + std::to_string(suppliers), 0, 11);
    show(16, 11, "La scheda a video non salvata va persa", 14, 12);
    trace.enter(32100);
    bool go = false;
    while (true) {
        show(14, 11, "Procedo [S/N]: ", 0, 11);
        if (edit(14, 26, -1, "") == framework::kExitEsc) break;
        const std::string answer = archives::trim(edited());
        if (answer == "N") break;
        if (answer == "S") {
            go = true;
            break;
        }
        beep();
    }
    if (!go) {
        framework::FINCHIU(console.screen(), std::move(saved));
        return step;
    }
    archives::DataFile towns;
    if (!towns.open_existing(table, archives::ComInps_length)) {
        notice("CODICI ISTAT", "File " + table.string() + " non leggibile");
        framework::FINCHIU(console.screen(), std::move(saved));
        return step;
    }
    long changed = r32000_pass(1, towns);
    changed += r32000_pass(2, towns);
    archive.set_party_type(mode.party_type);
    archive.O(kParty);
    trace.enter(32500);
    // The run ends at the main menu, not in docdesk: the request, taken at
    // start, is dropped here too (it is already blank on disk).
    handed_over = false;
    main_menu = "mainhub";
    framework::FINCHIU(console.screen(), std::move(saved));
    notice("CODICI ISTAT", "Schede aggiornate: " + std::to_string(changed));
    return framework::kExitStep;
}

}  // namespace qira::partydesk
