// The scripted-console fixture of the itemdesk tests: a folder with the
// work date, blank settings, two articles and their count; helpers to write
// more articles, read stored fields back and run the program on keys.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "archives/archive.h"
#include "archives/layouts.h"
#include "archives/numtext.h"
#include "platform/console/scripted_backend.h"
#include "programs/itemdesk/itemdesk.h"
#include "testsupport/scripted_console.h"
#include "testsupport/work_folder.h"

namespace qira::itemdesk {

using console::Event;
using console::Key;
using testsupport::operator+;
using testsupport::typed;

class QuietDesk : public ItemDesk {
public:
    using ItemDesk::ItemDesk;

protected:
    void r9010() override {}  // no main menu to hand over to
};

inline std::vector<Event> keys(std::initializer_list<Key> list) {
    std::vector<Event> events;
    for (Key k : list) events.push_back(Event::key_event(k));
    return events;
}
inline std::vector<Event> enters(int n) { return std::vector<Event>(static_cast<size_t>(n), Event::key_event(Key::Enter)); }

class ItemdeskCard : public ::testing::Test {
protected:
    void SetUp() override {
        archives::Data work;
        archives::L_61(archives::Record(std::string(archives::Data_length, ' ')), work);
        work.work_date = "010125";
        write_1(archives::Data_slot, work, archives::W_61);
        archive.codes() = {"25", "DAT", "DAT", "", "", "", ""};
        archives::L_7(archives::Record(std::string(archives::Param_length, ' ')), settings);
        write_1(archives::Param_slot, settings, archives::W_7);
        article(1, "OLIO EVO 1L", 10, 22, 0);
        article(2, "SALE FINO", 2, 10, 0);
        count(2);
    }
    template <typename Fields, typename Writer>
    void write_1(int slot, const Fields& fields, Writer writer) {
        archive.O(slot);
        writer(fields, archive.buffer(slot));
        archive.put(slot, 1);
        archive.close(slot);
    }
    void company_sharing(const std::string& code) {
        archives::Dikta company;
        archives::L_60(archives::Record(std::string(archives::Dikta_length, ' ')), company);
        company.company_name = "OLEIFICIO PROVA";
        company.shared_articles_company = {code, archives::read_single(code)};
        write_1(archives::Dikta_slot, company, archives::W_60);
    }
    void article(long k, const std::string& description, double cost, float vat, double price1,
                 archives::Archive* into = nullptr) {
        archives::Archive& a = into ? *into : archive;
        archives::Artico art;
        archives::L_6(archives::Record(std::string(archives::Artico_length, ' ')), art);
        art.art_description = description;
        art.art_last_cost = archives::number_field_double(cost);
        art.art_vat_rate = archives::number_field(vat);
        art.art_price1_5[0] = archives::number_field_double(price1);
        a.O(archives::Artico_slot);
        archives::W_6(art, a.buffer(archives::Artico_slot));
        a.put(archives::Artico_slot, k);
        a.close(archives::Artico_slot);
    }
    void count(long n, archives::Archive* into = nullptr) {
        archives::Archive& a = into ? *into : archive;
        a.O(archives::Indart_slot);
        a.buffer(archives::Indart_slot) = archives::Record(std::to_string(n) + std::string(7 - std::to_string(n).size(), ' '));
        a.put(archives::Indart_slot, 1);
        a.close(archives::Indart_slot);
    }
    std::string stored(long k, size_t offset, size_t width, const std::string& file = "ARTICO25.DAT") {
        return testsupport::read_file(file).substr(static_cast<size_t>(k - 1) * 1000 + offset, width);
    }
    // Runs the program on `events`; it ends when they run out.
    testsupport::ScriptedConsole run(std::vector<Event> events) {
        testsupport::ScriptedConsole c(std::move(events), 50, 130);
        QuietDesk(*c.console, {}).run();
        return c;
    }
    static std::string at(const testsupport::ScriptedConsole& c, int row, int col, size_t width) {
        return testsupport::shown_at(*c.backend, row, col, width);
    }

    testsupport::WorkAndRoot folder{"qira-itemdesk-card"};
    archives::Archive archive;
    archives::Param settings;
};

}  // namespace qira::itemdesk
