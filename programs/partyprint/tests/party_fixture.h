// A working folder with a small party archive, documents, advances and
// pickups, written through the record layouts, for the report tests and
// the end-to-end run.
#pragma once

#include <string>
#include <vector>

#include "archives/document_lines.h"
#include "archives/numtext.h"
#include "testsupport/records.h"

namespace qira::partyprint::testing {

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

    void counts(int type, long parties, long advances = 0) {
        archives::PartyCounters c;
        c.party_count = num(static_cast<float>(parties));
        c.party_count2 = num(static_cast<float>(advances));
        put(archives::PartyCounters_slot, type, c, archives::W_1);
    }
    void party(int type, long k, const archives::Party& p) {
        archive().set_party_type(type);
        archive().O(archives::Party_slot);
        put(archives::Party_slot, k, p, archives::W_2);
    }
    static archives::Party named(std::string name, std::string town = "ROMA") {
        archives::Party p;
        p.party_name = std::move(name);
        p.party_town = std::move(town);
        p.party_address = "VIA ROMA 1";
        p.party_cap = "00100";
        p.party_province = "RM";
        return p;
    }
    void documents(long count) {
        archives::Indfat counters;
        counters.doc_count = std::to_string(count);
        put(archives::Indfat_slot, 1, counters, archives::W_11);
    }
    struct Doc {
        std::string type = "FT", number = "1", date = "100124";
        long party = 1;
        std::string invoiced = " ", paid = " ";
        long agent = 0, agent2 = 0;
    };
    void document(long d, const Doc& doc, const std::vector<Line>& lines) {
        archives::Intfat intfat;
        intfat.doc_party = std::to_string(doc.party);
        intfat.doc_number = doc.number;
        intfat.doc_date = doc.date;
        intfat.agent2_code = num(static_cast<float>(doc.agent2));
        put(archives::Intfat_slot, d, intfat, archives::W_12);
        archives::Datfat datfat;
        put(archives::Datfat_slot, d, datfat, archives::W_14);
        for (size_t k = 0; k < lines.size(); ++k) {
            const long r = archives::document_line_record(d, static_cast<int>(k + 1));
            archives::Fattur f;
            f.line_qty = num(lines[k].qty);
            f.line_article = std::to_string(lines[k].article);
            f.line_description = "RIGA";
            f.line_price = num(lines[k].price);
            f.line_vat_code = lines[k].vat;
            f.line_discount1 = num(lines[k].discount1);
            put(archives::Fattur_slot, r, f, archives::W_18);
            put(archives::Fatdor_slot, r, archives::Fatdor{}, archives::W_19);
        }
        archives::Tipfat tipfat;
        tipfat.doc_type = doc.type;
        tipfat.invoiced_mark = doc.invoiced;
        tipfat.paid_status = doc.paid;
        tipfat.agent1_code = num(static_cast<float>(doc.agent));
        put(archives::Tipfat_slot, d, tipfat, archives::W_9);
    }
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
    void article(long k, std::string name) {
        archives::Artico a;
        a.art_description = std::move(name);
        put(archives::Artico_slot, k, a, archives::W_6);
    }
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
        archive().set_party_type(type);
        for (int slot : {archives::PartyCounters_slot, archives::Party_slot, archives::PartyAdvance_slot,
                         archives::Ritiri_slot, archives::Intfat_slot, archives::Tipfat_slot, archives::Datfat_slot,
                         archives::Fattur_slot, archives::Fatdor_slot, archives::Pagame_slot, archives::Artico_slot})
            archive().O(slot);
        return archive();
    }
};

}  // namespace qira::partyprint::testing
