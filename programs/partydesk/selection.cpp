// The record selection: a code, a text or the search picks the party; the
// page keys step through the archive; F1 edits the record count.
#include <string>

#include "archives/counters.h"
#include "archives/numtext.h"
#include "archives/record.h"
#include "documents/searches.h"
#include "framework/numbers.h"
#include "programs/partydesk/partydesk.h"

namespace qira::partydesk {

namespace {
constexpr int kCounters = 1, kParty = 2, kExtra = 22;
}  // namespace

int PartyDesk::run_step(int step) {
    switch (step) {
        case kRedraw:
            r10000();
            return kSelection;
        case kSelection: return r100();
        case kLoad: return r110();
        default: return card_step(static_cast<size_t>(step - kCard));
    }
}

int PartyDesk::r100() {
    trace.enter(100);
    // Another terminal may have added parties since the last look.
    archive.get(kCounters, mode.party_type);
    archives::PartyCounters counters;
    archives::L_1(archive.buffer(kCounters), counters);
    count = archives::whole(counters.party_count.value);
    show_bar(bars.selection);
    show(3, 23, framework::format_mask("#####", static_cast<int>(count)), 1, 11);
    const int exit = edit(3, 11, -10, "", 1);
    const std::string typed = archives::trim(edited());
    switch (exit) {
        case framework::kExitUp: return r100_count();
        case framework::kExitEsc: return framework::kExitStep;
        case 9: {
            const long chosen = search();
            if (chosen < 1 || chosen > count) return kSelection;
            current = chosen;
            return kLoad;
        }
        case framework::kExitPageUp:
            if (current <= 1) return kSelection;
            --current;
            return kLoad;
        case framework::kExitPageDown:
            if (current >= count) return kSelection;
            ++current;
            return kLoad;
        case 2: return r7000();
        case 3: return IMPAZI();
        case 4: return IMPORTSI();
        case 6: return IMPOCF();
        case 7: return EXPOX();
        case framework::kExitEnter: break;
        default: return kSelection;  // the import and export keys are not part of this program
    }
    long code = 0;
    const bool digits = !typed.empty() && typed.find_first_not_of("0123456789") == std::string::npos;
    if (digits) {
        code = archives::whole(typed);
    } else if (!typed.empty()) {
        code = CCLI(typed, count, [&](long k) {
            archive.get(kParty, k);
            archives::Party p;
            archives::L_2(archive.buffer(kParty), p);
            return p;
        });
        if (code < 0) {
            notice("RICERCA", "Nessun " + archives::trim(mode.word) + " trovato: " + typed);
            return kSelection;
        }
    }
    if (code < 0 || code > count + 1) {
        beep();
        return kSelection;
    }
    if (code == 0) code = count + 1;
    if (shared_company == 999 && code == count + 1) {
        beep();
        return kSelection;
    }
    current = code;
    return kLoad;
}

// F1: the record count, changed only when confirmed and never below the
// last record that holds a party (the next new one would overwrite it).
int PartyDesk::r100_count() {
    if (edit(3, 23, 5, std::to_string(count)) == framework::kExitEsc) return kSelection;
    const long wanted = archives::whole(edited());
    long last_used = 0;
    for (long k = count; k >= 1 && last_used == 0; --k) {
        archive.get(kParty, k);
        archives::Party p;
        archives::L_2(archive.buffer(kParty), p);
        if (!archives::trim(archives::nul_to_blank(p.party_name)).empty()) last_used = k;
    }
    if (wanted < last_used) {
        notice("NUMERO SCHEDE", "Il numero non puo' essere minore di " + std::to_string(last_used));
        return kSelection;
    }
    show(5, 11, "PROCEDO [S/N]: ", 14, 12);
    const int answer = edit(5, 26, -1, "N");
    show(5, 11, std::string(17, ' '), 0, 11);
    if (answer == framework::kExitEsc || archives::trim(edited()) != "S") return kSelection;
    archives::set_counter(archive, kCounters, mode.party_type, "party_count", wanted);
    return kSelection;
}

// RICCLI: the archive's parties in the search tool; the chosen record
// number, or -1. The list drops commas from names, so a row's key stays
// its record number.
long PartyDesk::search() {
    documents::SearchContext context(archive);
    context.customer_count = mode.party_type == 1 ? count : 0;
    context.supplier_count = mode.party_type == 2 ? count : 0;
    context.doc_type = mode.party_type == 2 ? "CA" : "";
    context.agents = mode.party_type == 3;
    context.agent_count = count;
    context.terminal = terminal_hooks();
    context.terminal_suffix = terminal_suffix();
    const long chosen = documents::RICCLI(context, documents::kSearchByAltCode);
    // The search leaves the customers open: this run's archive again.
    archive.set_party_type(mode.party_type);
    archive.O(kParty);
    archive.O(kExtra);
    console.screen().mark_all_dirty();
    if (!context.message.empty()) notice("RICERCA", context.message);
    return chosen;
}

// 105 and 110: the code shown, the party read (a new one blank).
int PartyDesk::r110() {
    trace.enter(110);
    show(3, 11, std::string(10, ' '), 0, 11);
    show(3, 11, framework::format_mask("#####", static_cast<int>(current)), 0, 11);
    party = {};
    extra = {};
    if (!new_party()) {
        archive.get(kParty, current);
        archives::L_2(archive.buffer(kParty), party);
        archive.get(kExtra, current);
        archives::L_22(archive.buffer(kExtra), extra);
    } else {
        archives::Record blank_party(std::string(archives::Party_length, ' '));
        archives::L_2(blank_party, party);
        archives::Record blank_extra(std::string(archives::PartyAdditional_length, ' '));
        archives::L_22(blank_extra, extra);
    }
    r23000();
    return kCard;
}

}  // namespace qira::partydesk
