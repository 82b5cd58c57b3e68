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
#include "testsupport/company.h"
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
        archive.codes() = {"25", "DAT", "DAT", "", "", "", ""};
        archives::L_7(archives::Record(std::string(archives::Param_length, ' ')), settings);
        company.work_date("010125", "").settings(settings);
        article(1, "OLIO EVO 1L", 10, 22, 0);
        article(2, "SALE FINO", 2, 10, 0);
        archive.close_all();
    }
    template <typename Fields>
    void write_1(int slot, const Fields& fields, void (*writer)(const Fields&, archives::Record&)) {
        company.put(slot, 1, fields, writer);
        archive.close(slot);
    }
    void company_sharing(const std::string& code) {
        archives::Dikta d;
        d.company_name = "OLEIFICIO PROVA";
        d.shared_articles_company = {code, archives::read_single(code)};
        company.company(d);
        archive.close(archives::Dikta_slot);
    }
    // Article k (in `into`, another company's archive, when given), the
    // article count following it.
    void article(long k, const std::string& description, double cost, float vat, double price1,
                 archives::Archive* into = nullptr) {
        archives::Artico art;
        art.art_description = description;
        art.art_last_cost = archives::number_field_double(cost);
        art.art_vat_rate = archives::number_field(vat);
        art.art_price1_5[0] = archives::number_field_double(price1);
        archives::Archive& a = into ? *into : archive;
        testsupport::Company(a).article(k, art);
        a.close(archives::Artico_slot);
        a.close(archives::Indart_slot);
    }
    void count(long n, archives::Archive* into = nullptr) {
        archives::Archive& a = into ? *into : archive;
        testsupport::Company(a).article_count(n);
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
    testsupport::Company company{archive};
    archives::Param settings;
};

}  // namespace qira::itemdesk
