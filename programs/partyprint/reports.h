// The printed reports of one party archive, written from the files into a
// started print job (pages by framework::ReportPages) without any screen,
// so that each can be checked alone: party list, labels, statement,
// agents' statement, article movements and the two pickups lists. The
// document values come from the documents' own totals
// (documents::stored_totals). A report that finds nothing to print writes
// nothing and says so by returning false.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "archives/archive.h"
#include "archives/layouts.h"
#include "framework/print_job.h"
#include "framework/tables.h"

namespace qira::partyprint {

using Lines = std::vector<std::string>;

enum PartyType { customers = 1, suppliers = 2, agents = 3 };

// What every report reads of the program's state.
struct ReportContext {
    int party_type = customers;
    std::string plural = "CLIENTI  ";   // 9 characters
    std::string singular = "Cliente  ";
    std::string company_name;           // DIKTA 0:40 as stored
    std::string work_date;              // DDMMYY
    long parties = 0;                   // INDCLI: the archive's highest code
    long advances = 0;                  // INDCLI: records of the advances file
    long documents = 0;                 // INDFAT: the highest document number
};

// A date range of DDMMYY texts; an empty or zero bound applies no limit.
struct DateBounds {
    std::string from, to;
    bool holds(std::string_view ddmmyy) const;
};

// 22000: opening balance + debit - credit, and its mark: "A" below zero,
// else "D".
struct Balance {
    double value = 0;
    char mark = 'D';
};
Balance party_balance(const archives::Party& party);

// Party k of the archive open on slot 2 (blank past its end).
archives::Party read_party(archives::Archive& archive, long k);

// 6000: the pick list's rows, one per party 1..count in code order, by name
// (key 8) or by alternative code (key 9), each with the party's balance.
Lines party_pick_rows(archives::Archive& archive, long count, int key);

// Party list (entry 1): order 'C' by code or 'A' by name (ties by code), the
// parties whose zone contains `zone` (all when empty), print type 1 or 2.
struct ListChoice {
    char order = 'A';
    std::string zone;
    int print_type = 1;
};
void party_list(framework::PrintJob& job, archives::Archive& archive, const ReportContext& context,
                const ListChoice& choice, const framework::ConstantTables& tables);

// Labels (entry 5): parties first..last, two across, fourteen a sheet;
// only those marked sent ("X" at 492) with `sent_only`.
void labels(framework::PrintJob& job, archives::Archive& archive, long first, long last, bool sent_only);

// Statement (entry 2) of party `party` in the range; nothing when nothing of
// the party falls in it. Slots 9, 12, 14, 18, 19, 13 and 34 open.
bool statement(framework::PrintJob& job, archives::Archive& archive, const ReportContext& context, long party,
               const DateBounds& range);

// Agents' statement (entry 3). The customers' file is opened on slot 2 for
// the names and the agents' file again after; `commission_total` is the
// commission of every invoice of the agent (what the agent record keeps).
struct AgentChoice {
    long agent = 0;
    std::string agent_name;
    float percentage = 0;
    DateBounds range;
    bool paid_only = false;
    bool alphabetical = false;
};
struct AgentStatement {
    bool printed = false;  // false when no line was printed
    float commission_total = 0;
    float taxable_total = 0;
};
AgentStatement agent_statement(framework::PrintJob& job, archives::Archive& archive, const ReportContext& context,
                               const AgentChoice& choice);

// Article movements (entry 4) of party `party` in the range; nothing when
// no line qualifies.
bool article_movements(framework::PrintJob& job, archives::Archive& archive, const ReportContext& context,
                       long party, std::string party_name, const DateBounds& range);

// GIOPAS: days from the last pickup to the work date, by the suite's
// century rule; no date (blank, zero) gives nothing.
std::optional<long> days_since_pickup(std::string_view pickup_date, std::string_view work_date);

// Pickups of a month (entry 7): customers planned for `month` (1-12), on
// `day` (0 any), in a town starting with `town`; `date` heads the list.
struct PickupChoice {
    int month = 1;
    int day = 0;
    std::string town;
    std::string date;  // DDMMYY
};
void pickups(framework::PrintJob& job, archives::Archive& archive, const ReportContext& context,
             const PickupChoice& choice, const framework::ConstantTables& tables);

// Least recent pickups (entry 8): every party, most days first, those
// without a pickup date last.
void least_recent_pickups(framework::PrintJob& job, archives::Archive& archive, const ReportContext& context);

}  // namespace qira::partyprint
