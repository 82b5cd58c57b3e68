// AGEN: a customer's agent, by its record number in the agents' archive.
// The code stays on the card in memory until the card is saved, so that
// choosing an agent neither drops the card's other changes nor writes a
// new customer before its save.
#include <string>

#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/numbers.h"
#include "programs/partydesk/partydesk.h"

namespace qira::partydesk {

namespace {
constexpr int kCounters = 1, kParty = 2;
}  // namespace

// The agent's first name line, blank for 0 or a code beyond the agents.
std::string PartyDesk::agent_name(long code) {
    if (code < 1) return std::string(40, ' ');
    archives::Archive agents(archive.codes());
    agents.set_party_type(3);
    agents.O(kCounters);
    agents.get(kCounters, 3);
    archives::PartyCounters counters;
    archives::L_1(agents.buffer(kCounters), counters);
    if (code > archives::whole(counters.party_count.value)) return std::string(40, ' ');
    agents.O(kParty);
    agents.get(kParty, code);
    archives::Party agent;
    archives::L_2(agents.buffer(kParty), agent);
    return archives::fit(archives::nul_to_blank(agent.party_name), 40);
}

void PartyDesk::show_agent() {
    const long code = archives::whole(party.party_agent.value);
    show(33, 10, framework::format_mask("####", static_cast<int>(code)), 0, 11);
    show(33, 19, agent_name(code), 15, 8);
}

void PartyDesk::AGEN() {
    trace.enter("AGEN");
    archives::Archive agents(archive.codes());
    agents.O(kCounters);
    agents.get(kCounters, 3);
    archives::PartyCounters counters;
    archives::L_1(agents.buffer(kCounters), counters);
    const long agent_count = archives::whole(counters.party_count.value);
    show_bar(bars.blank);
    while (true) {
        const long stored = archives::whole(party.party_agent.value);
        if (edit(33, 10, 4, std::to_string(stored)) == framework::kExitEsc) break;
        const double typed = archives::read_number(edited());
        if (typed < 0 || typed > agent_count) {
            beep();
            continue;
        }
        const long code = static_cast<long>(typed);
        party.party_agent.text = std::to_string(code);
        party.party_agent.value = static_cast<float>(code);
        break;
    }
    show_agent();
}

}  // namespace qira::partydesk
