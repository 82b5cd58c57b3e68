// A working folder with a small party archive, documents, advances and
// pickups, written through the record layouts, for the report tests and
// the end-to-end run.
#pragma once

#include <string>
#include <vector>

#include "archives/numtext.h"
#include "testsupport/records.h"

namespace qira::partyprint::testing {

// Writes a small party archive to disk and hands it, opened, to the reports under test.
// PartyFolder adds to the record folder helpers that fill a record of one layout and store it with
// put(), numbers passing through num() to become number fields. counts() and documents() store
// their totals as given and look at no other record, so a test keeps them in step with what it
// writes. reports_on() comes last, once the records are in place.
inline archives::Num num(float v) { return archives::number_field(v); }

struct Line {
    float qty = 1;
    long article = 1;
    float price = 0;
    std::string vat = "22";
    float discount1 = 0;
};

class PartyFolder : public testsupport::RecordFolder {
public:
    explicit PartyFolder(const std::string& name, const std::string& year = "24") : RecordFolder(name, year) {}

    // The record number is the party type, so customers, suppliers and agents keep separate
    // counters.
    void counts(int type, long parties, long advances = 0) {
        archives::PartyCounters c;
        c.party_count = num(static_cast<float>(parties));
        c.party_count2 = num(static_cast<float>(advances));
        put(archives::PartyCounters_slot, type, c, archives::W_1);
    }
    using Company::article;
    using Company::document;
    using Company::party;

    static archives::Party named(std::string name, std::string town = "ROMA") {
        archives::Party p;
        p.party_name = std::move(name);
        p.party_town = std::move(town);
        p.party_address = "VIA ROMA 1";
        p.party_cap = "00100";
        p.party_province = "RM";
        return p;
    }
    // Tests pass the highest document number here, not how many they wrote: documents 9999 and
    // 10000 alone go with a count of 10000.
    void documents(long count) { fields(archives::Indfat_slot, 1, {{"doc_count", std::to_string(count)}}); }
    struct Doc {
        std::string type = "FT", number = "1", date = "100124";
        long party = 1;
        std::string invoiced = " ", paid = " ";
        long agent = 0, agent2 = 0;
    };
    // Document d of `doc`, its lines of article, quantity, price, VAT and
    // discount, as the builder writes and settles it.
    void document(long d, const Doc& doc, const std::vector<Line>& lines) {
        // Doc holds the number as text and the record as a number; std::stol throws when the text
        // does not begin with a number.
        testsupport::DocumentRecord r{.type = doc.type,
                                      .number = std::stol(doc.number),
                                      .date = doc.date,
                                      .party = doc.party,
                                      .invoiced = doc.invoiced,
                                      .paid = doc.paid,
                                      .agent = doc.agent,
                                      .agent2 = doc.agent2};
        for (const Line& l : lines)
            r.lines.push_back({.qty = l.qty, .price = l.price, .vat = l.vat, .article = l.article,
                               .description = "RIGA", .discount1 = l.discount1});
        Company::document(r, d);
    }
    // The record number k is apart from the party that owns the advance, so one customer's
    // advances can lie among another's. The party type is set before the slot is opened, as in
    // reports_on(). A negative amount is a refund.
    void advance(int type, long k, long party, std::string date, float amount, std::string text = "ACCONTO") {
        archive().set_party_type(type);
        archive().O(archives::PartyAdvance_slot);
        archives::PartyAdvance a;
        a.adv_party = num(static_cast<float>(party));
        a.adv_date = std::move(date);
        a.adv_amount = num(amount);
        a.adv_text = std::move(text);
        put(archives::PartyAdvance_slot, k, a, archives::W_34);
    }
    // Months count from 1 and the arrays from 0, so month 3 marks element 2. With the default
    // month 0 the marks and days stay as the layout starts them, and the day is ignored.
    void pickup(long k, std::string last_date, int month = 0, std::string day = "", std::string note = "NOTA") {
        archives::Ritiri r;
        r.pickup_last_date = std::move(last_date);
        r.pickup_note = std::move(note);
        if (month >= 1) {
            r.pickup_marks[static_cast<size_t>(month - 1)] = "X";
            r.pickup_days[static_cast<size_t>(month - 1)] = std::move(day);
        }
        put(archives::Ritiri_slot, k, r, archives::W_21);
    }
    // The archive opened as partyprint opens it for party type `type`.
    archives::Archive& reports_on(int type) {
        // The reference is to the folder's own archive, so the folder must outlive the report that
        // reads it.
        archive().set_party_type(type);
        for (int slot : {archives::PartyCounters_slot, archives::Party_slot, archives::PartyAdvance_slot,
                         archives::Ritiri_slot, archives::Intfat_slot, archives::Tipfat_slot, archives::Datfat_slot,
                         archives::Fattur_slot, archives::Fatdor_slot, archives::Pagame_slot, archives::Artico_slot})
            archive().O(slot);
        return archive();
    }
};

}  // namespace qira::partyprint::testing
