// A working folder for the party program: a work date in 2025, company
// "DAT", and readers of the files the program writes.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "archives/archive.h"
#include "archives/catalogue.h"
#include "archives/datafile.h"
#include "archives/layouts.h"
#include "programs/partydesk/partydesk.h"
#include "testsupport/company.h"
#include "testsupport/scripted_console.h"
#include "testsupport/work_folder.h"

namespace qira::partydesk {

inline std::vector<console::Event> keys(std::initializer_list<console::Key> list) {
    std::vector<console::Event> events;
    for (console::Key k : list) events.push_back(console::Event::key_event(k));
    return events;
}

class PartyFolder {
public:
    PartyFolder() {
        std::ofstream("DATA.DAT", std::ios::binary) << "010125";
        codes.year = "25";
        codes.company = "DAT";
        codes.archive = "DAT";
    }

    std::string name(int slot, std::string_view stem = {}) const { return archives::file_name(slot, codes, stem); }
    // Record k of a file as stored.
    std::string record(int slot, long k, size_t length, std::string_view stem = {}) const {
        archives::DataFile file(name(slot, stem), length);
        return file.get(k).bytes();
    }
    // Whether the file holds record k at all (it reads blank either way
    // when it was never written).
    bool written(int slot, long k, size_t length, std::string_view stem = {}) const {
        std::error_code missing;
        const auto size = std::filesystem::file_size(name(slot, stem), missing);
        return !missing && size >= static_cast<std::uintmax_t>(k) * length;
    }
    archives::Party party(long k, std::string_view stem = "CLIENT") const {
        archives::Party p;
        archives::L_2(archives::Record(record(2, k, archives::Party_length, stem)), p);
        return p;
    }
    std::string count(int party_type) const { return record(1, party_type, 10).substr(0, 5); }
    // Record k of the slot with the named fields set through its layout,
    // in the files of party type `party_type` (1 customers, 2 suppliers).
    void fields(int slot, long k, std::initializer_list<std::pair<std::string_view, std::string>> texts,
                int party_type = 1) const {
        archives::Archive a;
        a.codes() = codes;
        a.set_party_type(party_type);
        testsupport::Company(a).fields(slot, k, texts);
        a.close_all();
    }
    // Record k of the slot packed from `fields` by the layout's writer.
    template <typename Fields>
    void write_record(int slot, long k, const Fields& fields, void (*writer)(const Fields&, archives::Record&),
               int party_type = 1) const {
        archives::Archive a;
        a.codes() = codes;
        a.set_party_type(party_type);
        testsupport::Company(a).put(slot, k, fields, writer);
        a.close_all();
    }
    // Party k of type `type` (1 customers, 2 suppliers, 3 agents) by its name.
    void write_party(int type, long k, const std::string& name) const {
        fields(archives::Party_slot, k, {{"party_name", name}}, type);
    }
    // Town k of the town table.
    void town(long k, const testsupport::TownRecord& t) const {
        archives::DataFile(name(archives::ComInps_slot), archives::ComInps_length).put(k, testsupport::town_record(t));
    }
    // The highest code in use of party type `type`.
    void party_count(int type, long n) const {
        fields(archives::PartyCounters_slot, type, {{"party_count", std::to_string(n)}});
    }
    void put(int slot, long k, const std::string& bytes, size_t length, std::string_view stem = {}) const {
        archives::DataFile file(name(slot, stem), length);
        file.put(k, archives::Record(bytes + std::string(length - bytes.size(), ' ')));
    }

    // The program run until the keys are used up (the console then closes).
    std::unique_ptr<testsupport::ScriptedConsole> run(std::vector<console::Event> events,
                                                      std::string* exit_message = nullptr) {
        auto sc = std::make_unique<testsupport::ScriptedConsole>(std::move(events), 42, 120);
        PartyDesk program(*sc->console, {});
        program.run();
        if (exit_message) *exit_message = program.exit_message();
        return sc;
    }

    testsupport::WorkAndRoot folders{"qira-partydesk"};
    testsupport::EnvVar no_programs{"QIRA_BIN_DIR", nullptr};
    archives::Codes codes;
};

}  // namespace qira::partydesk
