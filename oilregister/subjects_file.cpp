// The subjects file of the export run.
#include "oilregister/subjects_file.h"

#include "archives/counters.h"
#include "archives/layouts.h"
#include "archives/record.h"
#include "oilregister/upload_records.h"

namespace qira::oilregister {

using archives::trim;

namespace {

// Turns the parties not yet reported into records of the open slot 101, and marks them once they
// are sent. write_subjects opens the files of one party type at a time and hands each record
// number to write_subject, whose outcome decides which list the party joins. The list of written
// parties is what mark_sent takes later, and its "X" makes the next run skip them. Customers and
// suppliers share the same two slots, so the party type has to be set before these are opened.
void open_pair(archives::Archive& archive, int party_type) {
    archive.set_party_type(party_type);
    archive.O(archives::Party_slot);
    archive.O(archives::PartyAdditional_slot);
}

enum class Subject { written, refused, already_sent };

// ANAFILE: the checks, then the record.
Subject write_subject(archives::Archive& archive, const std::string& cuaa, const char* prefix, long n,
                   long& written, ErrorList& errors) {
    archive.get(archives::Party_slot, n);
    archives::Party p;
    archives::L_2(archive.buffer(archives::Party_slot), p);
    if (p.party_registry_mark == "X" || p.party_registry_mark == "E") return Subject::already_sent;
    archive.get(archives::PartyAdditional_slot, n);
    archives::PartyAdditional extra;
    archives::L_22(archive.buffer(archives::PartyAdditional_slot), extra);

    archives::Anag a;
    a.company_cuaa = cuaa;
    a.firm_state = "IT";
    a.subject_fiscal_code = subject_fiscal_code(p);
    a.subject_code = trim(extra.registry_code.text);
    a.subject_name = registry_text(p.party_name);
    a.subject_address = registry_text(trim(p.party_address));
    a.nation_code = "  ";
    // The six blanks let both cuts succeed on a short code, since substr throws when it starts
    // past the end. "058091" gives "058" and "091"; "05" gives "05 " and three blanks.
    const std::string istat = archives::nul_to_blank(p.party_istat) + "      ";
    a.istat_province = istat.substr(0, 3);
    a.istat_municipality = istat.substr(3, 3);

    const std::string key = trim(a.subject_fiscal_code);
    bool sound = true;
    // Notes the problem and lets the checks go on, so a party with three problems gets three error
    // lines in one run.
    const auto refuse = [&](const std::string& message) {
        errors.add(prefix, n, trim(p.party_name), key, message);
        sound = false;
    };
    for (const std::string& problem : subject_problems(p)) refuse(problem);
    if (a.subject_code.empty() || a.subject_code == "0") refuse("manca codice Sian");
    if (!sound) return Subject::refused;
    archives::W_101(a, archive.buffer(archives::Anag_slot));
    // The number rises only here, so refused and skipped parties leave no gap between the records.
    archive.put(archives::Anag_slot, ++written);
    return Subject::written;
}

}  // namespace

std::vector<std::string> subject_problems(const archives::Party& p) {
    std::vector<std::string> problems;
    if (trim(p.party_name).empty()) problems.push_back("manca ragione sociale");
    if (trim(p.party_address).empty()) problems.push_back("manca indirizzo");
    if (trim(p.party_town).empty()) problems.push_back("manca comune");
    const std::string istat = archives::nul_to_blank(p.party_istat) + "      ";
    // Both halves are needed: "058" alone is a problem. With a state code other than "IT" the
    // ISTAT code is not looked at.
    if (p.party_state_code == "IT" && (trim(istat.substr(0, 3)).empty() || trim(istat.substr(3, 3)).empty()))
        problems.push_back("manca istat");
    return problems;
}

std::string subject_fiscal_code(const archives::Party& p) {
    // The || binds tighter than the ?:, so either condition alone picks the VAT number. The result
    // is not trimmed.
    return trim(p.party_tax_code).empty() || p.party_sex == "X" ? p.party_vat_no : p.party_tax_code;
}

std::vector<SentParty> write_subjects(archives::Archive& archive, const std::string& cuaa, long customers,
                                      long suppliers, ErrorList& errors, std::vector<SentParty>* refused) {
    std::vector<SentParty> sent;
    // Runs on across both types: after 10 customers written, the first sound supplier becomes
    // record 11.
    long written = 0;
    for (int type : {1, 2}) {
        open_pair(archive, type);
        const char* prefix = type == 1 ? "Cliente  : " : "Fornitore: ";
        for (long n = 1, count = type == 1 ? customers : suppliers; n <= count; ++n)
            switch (write_subject(archive, cuaa, prefix, n, written, errors)) {
                case Subject::written: sent.push_back({type, n}); break;
                case Subject::refused:
                    if (refused) refused->push_back({type, n});
                    break;
                case Subject::already_sent: break;
            }
    }
    return sent;
}

void mark_sent(archives::Archive& archive, const std::vector<SentParty>& parties, const std::string& send_ddmmyy) {
    // 0 is no party type, so the first party opens its files. They are opened again only when the
    // type changes, which happens at most once for a list in the order write_subjects returns.
    int open = 0;
    for (const SentParty& s : parties) {
        if (s.party_type != open) {
            open_pair(archive, s.party_type);
            open = s.party_type;
        }
        archives::change_field(archive, archives::Party_slot, s.number, "party_registry_mark",
                               [](std::string_view) { return std::string("X"); });
        archives::change_field(archive, archives::Party_slot, s.number, "party_sent_date",
                               [&](std::string_view) { return send_ddmmyy; });
    }
}

}  // namespace qira::oilregister
