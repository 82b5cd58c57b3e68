/*
 * Reads a document in two steps and splits its totals by VAT rate. r36000 loads the headers and
 * finds the party through PartyFiles; only when it returns true does r37000 have a document worth
 * totalling, and it works from the headers left in the same DocumentRead. The class functions then
 * pick amounts out of those totals without touching the archive. PartyFiles opens the suppliers'
 * files itself but relies on the customers' archive being opened by its owner.
 */
#include "programs/docreport/reading.h"

#include <algorithm>

#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/dates.h"

namespace qira::docreport {

using archives::trim;
using documents::PartyArchive;

double num(std::string_view text) { return archives::read_number(text); }

PartyFiles::PartyFiles(archives::Archive& customers) : customers_(customers) {}

void PartyFiles::open() {
    forget();
    // Codes and party type are set before O(), which needs them to open the suppliers' files
    // rather than the customers'.
    suppliers_.codes() = customers_.codes();
    suppliers_.set_party_type(static_cast<int>(PartyArchive::suppliers));
    suppliers_.O(archives::Party_slot);
    suppliers_.O(archives::PartyAdditional_slot);
}

archives::Archive& PartyFiles::of(PartyArchive side) {
    return side == PartyArchive::suppliers ? suppliers_ : customers_;
}

// Records are indexed by code itself, so code 7 sits at index 7 and index 0 stays unused; a code
// below 1 gets a shared blank party and no file is read. The reference lasts until forget(), or
// until a higher code on the same side makes the vector grow.
const archives::Party& PartyFiles::read(PartyArchive side, long code) {
    static const archives::Party none;
    if (code < 1) return none;
    auto& kept = kept_[side == PartyArchive::suppliers ? 1 : 0];
    const size_t at = static_cast<size_t>(code);
    if (at >= kept.size()) kept.resize(at + 1);
    if (!kept[at]) {
        archives::Archive& a = of(side);
        a.get(archives::Party_slot, code);
        kept[at].emplace();
        archives::L_2(a.buffer(archives::Party_slot), *kept[at]);
    }
    return *kept[at];
}

void PartyFiles::forget() {
    for (auto& kept : kept_) kept.clear();
}

long PartyFiles::count(PartyArchive side) const {
    return side == PartyArchive::suppliers ? supplier_count_ : customer_count_;
}

// The counts are not taken from the files: count() gives 0 until this is called.
void PartyFiles::set_counts(long customers, long suppliers) {
    customer_count_ = customers;
    supplier_count_ = suppliers;
}

bool r36000(archives::Archive& archive, PartyFiles& parties, long n, DocumentRead& doc) {
    doc.n = n;
    documents::read_headers(archive, n, doc.intfat, doc.tipfat, doc.datfat);
    doc.party_code = static_cast<long>(num(doc.intfat.doc_party));
    // On this early return the date, payment, side and party fields still hold what the caller's
    // DocumentRead had before, so the caller must skip the document.
    if (doc.party_code < 1) return false;
    doc.date_number = framework::DATNUM(doc.intfat.doc_date);
    doc.payment_code = static_cast<long>(num(doc.tipfat.doc_payment_code));
    doc.number_text = trim(doc.intfat.doc_number) + trim(doc.tipfat.doc_type_flag);
    doc.side = documents::party_archive_of(doc.tipfat.doc_type);
    doc.party = &parties.read(doc.side, doc.party_code);
    return true;
}

void r37000(archives::Archive& archive, DocumentRead& doc) {
    doc.totals = documents::stored_totals(archive, doc.n, doc.intfat, doc.tipfat, doc.datfat, &doc.lines);
}

// A rate without a bucket gives zeros, so callers can print the class without testing for it.
documents::VatBucket class_of(const documents::DocumentTotals& t, int whole_rate) {
    const documents::VatBucket* b = t.bucket(whole_rate);
    return b ? *b : documents::VatBucket{};
}

double exempt_total(const documents::DocumentTotals& t) { return t.exempt_taxable; }

// Both the fixed buckets and the map of other rates pass through the same filter: with kept {4,
// 10}, amounts at 4 are left out and amounts at 5 are added.
documents::VatBucket other_rates(const documents::DocumentTotals& t, std::initializer_list<int> kept) {
    documents::VatBucket sum;
    const auto add = [&](int rate, const documents::VatBucket& b) {
        if (std::find(kept.begin(), kept.end(), rate) != kept.end()) return;
        sum.taxable += b.taxable;
        sum.vat += b.vat;
    };
    for (size_t i = 0; i < documents::kVatBucketRates.size(); ++i) add(documents::kVatBucketRates[i], t.buckets[i]);
    for (const auto& [rate, b] : t.other_rates) add(rate, b);
    return sum;
}

}  // namespace qira::docreport
