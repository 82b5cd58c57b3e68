// 32000: the automatic ISTAT codes of every customer and supplier, from the
// town table, asked first with the two counts. Each changed party record is
// re-read under its lock and only the changed fields are written. The
// program then ends, to the main menu; answered "N" the card stays on.
#include <filesystem>
#include <string>
#include <utility>

#include "archives/counters.h"
#include "archives/datafile.h"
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
    return static_cast<long>(counters.party_count.value);
}

// One archive's parties: the number of records changed.
long PartyDesk::r32000_pass(int party_type, const TownIndex& towns) {
    archive.set_party_type(party_type);
    archive.O(kParty);
    const long parties = party_count_of(party_type);
    long changed = 0;
    for (long n = 1; n <= parties; ++n) {
        show(18, 11, (party_type == 1 ? "Cliente  : " : "Fornitore: ") + framework::format_mask("####", static_cast<int>(n)),
             0, 11);
        archive.get(kParty, n);
        if (istat_changes(archive.buffer(kParty).bytes(), towns, party_type == 2).empty()) continue;
        // Looked at again under the lock: another terminal may have changed
        // the party meanwhile.
        archive.locked_update(kParty, n, [&](archives::Record& record) {
            for (const auto& [name, value] : istat_changes(record.bytes(), towns, party_type == 2)) {
                const archives::FieldLayout& f = archives::field_layout(kParty, name);
                record.set_text(f.offset, f.width, value);
            }
        });
        ++changed;
    }
    return changed;
}

int PartyDesk::r32000(int step) {
    trace.enter(32000);
    const std::string table = archives::file_name(kTowns, archive.codes());
    if (!std::filesystem::exists(table)) {
        notice("CODICI ISTAT", "File " + table + " non trovato");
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
    archives::DataFile towns_file(table, archives::ComInps_length);
    std::string records;
    towns_file.get_run(1, towns_file.count(), records);
    const TownIndex towns(records);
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
