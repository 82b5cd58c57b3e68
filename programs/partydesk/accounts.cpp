// The outside account service's exchanges: CSV appends a range of parties
// to MASTER.CSV, IMPOX creates parties from the account list ATTIVATE.TXT,
// STADAT prints the account list (the passwords masked), EXPOX copies the
// archive's party records into EXPORT. Files are written whole under a work
// name and renamed; the service's own account code is the installation
// setting partydesk.service_account, never built in.
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "archives/counters.h"
#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/legend.h"
#include "framework/numbers.h"
#include "framework/pcl.h"
#include "framework/print_job.h"
#include "framework/windows.h"
#include "platform/outside/outside.h"
#include "platform/paths/installation.h"
#include "programs/partydesk/accounts.h"
#include "programs/partydesk/bulk_files.h"
#include "programs/partydesk/partydesk.h"

namespace qira::partydesk {

namespace {

namespace fs = std::filesystem;
using archives::trim;
constexpr int kCounters = archives::PartyCounters_slot, kParty = archives::Party_slot,
              kExtra = archives::PartyAdditional_slot;


}  // namespace

// 50000: the parties ordered by their registry code (else their
// alternative code), then the first 20 characters of the name, then their
// number; the numbers in that order.
std::vector<long> PartyDesk::r50000() {
    trace.enter(50000);
    std::vector<std::pair<std::string, long>> keys;
    for (long i = 1; i <= count; ++i) {
        archive.get(kParty, i);
        archives::Party p;
        archives::L_2(archive.buffer(kParty), p);
        archive.get(kExtra, i);
        archives::PartyAdditional x;
        archives::L_22(archive.buffer(kExtra), x);
        keys.push_back({sort_key(p, x), i});
    }
    std::sort(keys.begin(), keys.end());
    std::vector<long> order;
    for (const auto& k : keys) order.push_back(k.second);
    return order;
}

void PartyDesk::CSV() {
    trace.enter("CSV");
    const std::string account = trim(paths::installation_setting("partydesk.service_account").value.value_or(""));
    show_bar(framework::function_tags({{5, "Importa"}, {9, "Stampa"}}));
    framework::SavedScreen window =
        framework::FINAPRI(console.screen(), framework::message_window(8, 19, 14, 65), "CREA CSV");
    show(10, 21, "dal Cliente....: ", 0, 11);
    show(12, 21, " al Cliente....: ", 0, 11);
    long first = 0, last = 0;
    bool write = false;
    for (int step = 10; step != 0;) {
        const int row = step == 10 ? 10 : 12;
        const int exit = edit(row, 38, 4, "");
        if (exit == framework::kExitEsc) break;
        if (step == 10 && exit == 5) {
            framework::FINCHIU(console.screen(), std::move(window));
            IMPOX();
            return;
        }
        if (step == 10 && exit == 9) {
            STADAT();
            continue;
        }
        if (step == 20 && exit == framework::kExitUp) {
            step = 10;
            continue;
        }
        long n = archives::whole(trim(edited()));
        if (n == 0) n = step == 10 ? 1 : count;
        if (n < 1 || n > count) {
            beep();
            continue;
        }
        if (step == 10) {
            first = n;
            step = 20;
        } else {
            last = n;
            write = true;
            step = 0;
        }
    }
    framework::FINCHIU(console.screen(), std::move(window));
    show_bar(bars.card);
    if (!write) return;
    if (account.empty()) {
        notice("CREA CSV", "Manca il codice del servizio (partydesk.service_account in installation.conf): nulla scritto");
        return;
    }
    std::string master;
    framework::read_whole_file("MASTER.CSV", master);  // appended to: the earlier lines stay
    for (long r = first; r <= last; ++r) {
        archive.get(kParty, r);
        archives::Party p;
        archives::L_2(archive.buffer(kParty), p);
        master += master_line(p, account);
    }
    if (const std::string problem = write_whole("MASTER.CSV", master, terminal_suffix());
        !problem.empty()) {
        notice("CREA CSV", problem);
        return;
    }
    const process::Outcome shown = outside::edit_text_file("MASTER.CSV", terminal_hooks());
    if (!shown.ok) notice("ATTENZIONE", shown.message);
}

// IMPOX: a new party for every line of ATTIVATE.TXT, after a question with
// their number; each number taken under the counter's lock.
void PartyDesk::IMPOX() {
    trace.enter("IMPOX");
    std::string text;
    if (!framework::read_whole_file("ATTIVATE.TXT", text)) {
        notice("IMPORTA", "File ATTIVATE.TXT non trovato");
        return;
    }
    const std::vector<AccountLine> accounts = read_account_list(text);
    if (shared_company == 999) {
        notice("IMPORTA", "Nuove schede non ammesse per questa azienda");
        return;
    }
    framework::SavedScreen window =
        framework::FINAPRI(console.screen(), framework::message_window(11, 19, 15, 65), "IMPORTA");
    show(12, 21, "ATTIVATE.TXT: account " + std::to_string(accounts.size()), 0, 11);
    show(13, 21, "PROCEDO S/N: ", 0, 11);
    const bool go = !accounts.empty() && edit(13, 40, -1, "") == framework::kExitEnter && trim(edited()) == "S";
    framework::FINCHIU(console.screen(), std::move(window));
    if (!go) return;
    long highest = count;
    save_whole([&] {
        for (const AccountLine& a : accounts) {
            const long n = archives::take_next(archive, kCounters, mode.party_type, "party_count");
            archives::Party p;
            archives::Record blank_party(std::string(archives::Party_length, ' '));
            archives::L_2(blank_party, p);
            p.party_name = a.name;
            p.party_alt_code = a.name.substr(0, std::min<size_t>(a.name.size(), 10));
            archives::W_2(p, blank_party);
            archive.buffer(kParty) = blank_party;
            archive.put(kParty, n);
            archives::Record blank_extra(std::string(archives::PartyAdditional_length, ' '));
            archives::PartyAdditional x;
            archives::L_22(blank_extra, x);
            x.einv_id = a.id;
            x.einv_pwd = a.password;
            archives::W_22(x, blank_extra);
            archive.buffer(kExtra) = blank_extra;
            archive.put(kExtra, n);
            highest = std::max(highest, n);
        }
    });
    count = highest;
    notice("IMPORTA", "Schede create: " + std::to_string(accounts.size()));
}

// STADAT: the account list through the print job, in the sorted order; the
// password is shown masked, as on the card.
void PartyDesk::STADAT() {
    trace.enter("STADAT");
    framework::PrintJob job = terminal_print_job("11.11.", "15");
    framework::Outcome outcome = job.STAWW();
    if (outcome.ok && !job.destination_a.empty() && job.destination_a != "N") {
        std::vector<AccountRow> rows;
        for (long k : r50000()) {
            archive.get(kParty, k);
            AccountRow row;
            archives::L_2(archive.buffer(kParty), row.party);
            archive.get(kExtra, k);
            archives::L_22(archive.buffer(kExtra), row.extra);
            row.number = k;
            rows.push_back(std::move(row));
        }
        for (const std::string& text : account_list_lines(rows)) job.line(text);
        outcome = job.STAWWS();
    }
    console.screen().mark_all_dirty();
    if (!outcome.ok) notice("STAMPA", outcome.message);
}

// EXPOX: the archive's party records, 1 to its count, as the whole file
// EXPORT (no records of an earlier, longer copy left behind).
int PartyDesk::EXPOX() {
    trace.enter("EXPOX");
    std::string records;
    for (long r = 1; r <= count; ++r) {
        show(15, 61, framework::format_mask("####", static_cast<int>(r)) + " / " +
                         framework::format_mask("####", static_cast<int>(count)), 0, 11);
        archive.get(kParty, r);
        std::string bytes = archive.buffer(kParty).bytes();
        bytes.resize(archives::Party_length, ' ');
        records += bytes;
    }
    const std::string problem = write_whole("EXPORT", records, terminal_suffix());
    notice("ESPORTA", problem.empty() ? "EXPORT: schede " + std::to_string(count) : problem);
    return kSelection;
}

}  // namespace qira::partydesk
