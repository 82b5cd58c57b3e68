/*
 * Rebuilds the debit and credit totals of parties from stored advances and documents, then writes
 * them over the running ones. CONSAL first takes, for each wanted archive, a snapshot of the
 * stored fields and the sum of the advances; one pass over the documents then serves both
 * archives, and the writes come last. The snapshot has to precede that pass, because write_totals
 * treats any later change of a field as a posting made meanwhile. PartyTotals carries the figures
 * between the steps, indexed by party code. Helpers that read or write party data select their
 * party type on the shared archive before opening the slot.
 */
#include "documents/balances.h"

#include <array>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "archives/amounts.h"
#include "archives/counters.h"
#include "archives/datafile.h"
#include "archives/layouts.h"
#include "archives/numtext.h"
#include "documents/document_headers.h"
#include "documents/document_types.h"
#include "documents/party_posting.h"
#include "stock/notice_window.h"

namespace qira::documents {

namespace {

using archives::whole;

// The rebuilt totals of one party archive, by party code.
struct PartyTotals {
    int party_type = 0;
    // When false, count stays 0, so holds() refuses every code and the documents of this archive
    // are skipped.
    bool wanted = true;
    long count = 0;
    std::vector<double> debit, credit;
    // The two fields as they stood before the pass read any document.
    std::vector<std::string> debit_before, credit_before;
    // One element more than count, so that a party code is the index itself and element 0 stays
    // unused: 3 parties give 4 elements, 1 to 3 in use.
    void resize() {
        debit.assign(static_cast<size_t>(count) + 1, 0);
        credit.assign(static_cast<size_t>(count) + 1, 0);
    }
    // Must be asked before a code read from a record is used as an index; the vectors are not
    // checked otherwise.
    bool holds(long party) const { return party >= 1 && party <= count; }
};

// Keeps the fields as text; write_totals converts both this text and the one it finds later in the
// same way, so an untouched field gives a difference of exactly zero.
void read_before(archives::Archive& archive, PartyTotals& totals) {
    archive.set_party_type(totals.party_type);
    archive.O(archives::Party_slot);
    totals.debit_before.assign(static_cast<size_t>(totals.count) + 1, {});
    totals.credit_before.assign(static_cast<size_t>(totals.count) + 1, {});
    for (long c = 1; c <= totals.count; ++c) {
        archive.get(archives::Party_slot, c);
        archives::Party party;
        archives::L_2(archive.buffer(archives::Party_slot), party);
        totals.debit_before[static_cast<size_t>(c)] = party.party_turnover1.text;
        totals.credit_before[static_cast<size_t>(c)] = party.party_turnover2.text;
    }
}

void add_advances(archives::Archive& archive, PartyTotals& totals, long advances) {
    archive.set_party_type(totals.party_type);
    archive.O(archives::PartyAdvance_slot);
    const bool customers = totals.party_type == static_cast<int>(PartyArchive::customers);
    for (long a = 1; a <= advances; ++a) {
        archive.get(archives::PartyAdvance_slot, a);
        archives::PartyAdvance advance;
        archives::L_34(archive.buffer(archives::PartyAdvance_slot), advance);
        // An advance whose party code lies outside 1 to count is left out of the totals.
        const long party = whole(advance.adv_party.text);
        if (!totals.holds(party)) continue;
        (customers ? totals.credit : totals.debit)[static_cast<size_t>(party)] += advance.adv_amount.value;
    }
}

// Each field under the party's lock: the rebuilt total plus whatever was
// posted to the field since the pass first read it. Names the parties whose
// total does not fit.
void write_totals(archives::Archive& archive, const PartyTotals& totals, std::string& refused) {
    archive.set_party_type(totals.party_type);
    archive.O(archives::Party_slot);
    const bool customers = totals.party_type == static_cast<int>(PartyArchive::customers);
    for (long c = 1; c <= totals.count; ++c) {
        const size_t i = static_cast<size_t>(c);
        // Shared by both fields, so a party is named once even when neither total fits; a field
        // that does fit is still written.
        bool fits = true;
        const auto rebuild = [&](const std::vector<double>& rebuilt, const std::vector<std::string>& before,
                                 const char* name) {
            const size_t width = archives::field_layout(archives::Party_slot, name).width;
            archives::change_field(archive, archives::Party_slot, c, name, [&](std::string_view stored) {
                // Example: 100.00 before the pass, 130.00 now and 95.00 rebuilt give 30.00 posted
                // meanwhile and 125.00 to write.
                const archives::Decimal posted_meanwhile =
                    archives::cents(archives::decimal_text(stored)) - archives::cents(archives::decimal_text(before[i]));
                const archives::Decimal total = archives::cents(rebuilt[i]) + posted_meanwhile;
                try {
                    return archives::money_text(total, width, false);
                } catch (const std::range_error&) {
                    // A total wider than the field would be cut: the stored one stays.
                    fits = false;
                    return std::string(stored);
                }
            });
        };
        rebuild(totals.debit, totals.debit_before, "party_turnover1");
        rebuild(totals.credit, totals.credit_before, "party_turnover2");
        if (!fits) {
            // The heading goes in front of the first name only; the text is shared by both
            // archives, giving for example "Totali troppo grandi, non scritti: cliente 3,
            // fornitore 7".
            refused += refused.empty() ? "Totali troppo grandi, non scritti: " : ", ";
            refused += (customers ? "cliente " : "fornitore ") + std::to_string(c);
        }
    }
}

}  // namespace

std::string CONSAL(archives::Archive& archive, framework::ScreenState* screen, const BalanceCheckOptions& options) {
    const std::optional<PartyArchive>& only = options.only;
    stock::WaitWindow wait(screen, "Controllo saldi in esecuzione...   ");
    try {
        for (int slot : {archives::PartyCounters_slot, archives::Indfat_slot, archives::Intfat_slot,
                         archives::Tipfat_slot, archives::Datfat_slot, archives::Fattur_slot,
                         archives::Fatdor_slot, archives::Pagame_slot})
            if (!archive.is_open(slot)) archive.O(slot);
        // Index 0 is customers and 1 suppliers; the counters record of each side is its index plus
        // 1.
        std::array<PartyTotals, 2> sides;
        std::array<long, 2> advances{};
        for (size_t s = 0; s < sides.size(); ++s) {
            const PartyArchive side = s == 0 ? PartyArchive::customers : PartyArchive::suppliers;
            sides[s].party_type = static_cast<int>(side);
            sides[s].wanted = !only || *only == side;
            if (!sides[s].wanted) continue;
            archive.get(archives::PartyCounters_slot, static_cast<long>(s) + 1);
            archives::PartyCounters counts;
            archives::L_1(archive.buffer(archives::PartyCounters_slot), counts);
            // A negative count is taken as 0, since resize() casts it to an unsigned size.
            sides[s].count = std::max(0L, whole(counts.party_count.text));
            advances[s] = std::max(0L, whole(counts.party_count2.text));
            sides[s].resize();
            read_before(archive, sides[s]);
            add_advances(archive, sides[s], advances[s]);
        }
        archive.get(archives::Indfat_slot, 1);
        archives::Indfat counters;
        archives::L_11(archive.buffer(archives::Indfat_slot), counters);
        const long documents = whole(counters.doc_count);
        for (long d = 1; d <= documents; ++d) {
            archive.get(archives::Tipfat_slot, d);
            archives::Tipfat tipfat;
            archives::L_9(archive.buffer(archives::Tipfat_slot), tipfat);
            const DocumentType* type = find_document_type(tipfat.doc_type);
            // Unknown types and types without turnover are dropped before the other records of the
            // document are read.
            if (!type || type->turnover == Turnover::none) continue;
            archive.get(archives::Intfat_slot, d);
            archives::Intfat intfat;
            archives::L_12(archive.buffer(archives::Intfat_slot), intfat);
            // Each document counts for the archive its type belongs to only.
            PartyTotals& totals = sides[type->suppliers() ? 1 : 0];
            const long party = whole(intfat.doc_party);
            if (!totals.holds(party)) continue;
            archive.get(archives::Datfat_slot, d);
            archives::Datfat datfat;
            archives::L_14(archive.buffer(archives::Datfat_slot), datfat);
            // Recomputed from the headers and line records, which makes this the costly step; it
            // comes after the checks that can skip the document.
            const double to_pay = stored_to_pay(archive, d, intfat, tipfat, datfat);
            const Posting p = party_posting(archive, tipfat.doc_type, whole(tipfat.doc_payment_code), to_pay);
            const size_t i = static_cast<size_t>(party);
            // A debit of -50 adds 50 to the credit instead: debit minus credit comes out the same,
            // and neither total is reduced.
            if (p.debit < 0)
                totals.credit[i] -= p.debit;
            else
                totals.debit[i] += p.debit;
            totals.credit[i] += p.credit;
        }
        if (options.after_scan) options.after_scan();
        std::string refused;
        for (const PartyTotals& totals : sides)
            if (totals.wanted) write_totals(archive, totals, refused);
        // Not a stop: the totals that did fit have been written by now, and the text only names
        // the refused ones.
        if (!refused.empty()) return refused;
    } catch (const archives::DataFileError& e) {
        // Parties written before the error keep their new totals, as nothing here takes them back.
        return std::string("Controllo saldi non completato: ") + e.what();
    }
    return {};
}

}  // namespace qira::documents
