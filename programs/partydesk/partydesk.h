// partydesk: the archive of one company's customers, suppliers or agents.
// One run keeps one archive (the archive mode); the selection picks a party
// by code, text or search, the card edits it field by field, F2 saves it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "archives/datafile.h"
#include "archives/layouts.h"
#include "framework/program.h"
#include "framework/windows.h"
#include "programs/partydesk/archive_mode.h"
#include "reflists/reflists.h"

namespace qira::partydesk {

struct SubjectFile;

class PartyDesk : public framework::ConsoleProgram {
public:
    PartyDesk(console::Console& console, std::vector<std::string> args);

    // Steps of the entry loop besides the card's own.
    static constexpr int kRedraw = 9;
    static constexpr int kSelection = 100;
    static constexpr int kLoad = 110;
    static constexpr int kCard = 1000;

protected:
    bool traps_errors() const override { return true; }
    void fill_tables() override;
    void read_menu_request() override;
    void set_title() override;
    void draw_main_screen() override {}
    void open_data_files() override;
    int first_step() const override { return kRedraw; }
    int run_step(int step) override;

private:
    // startup.cpp
    void r10000();
    bool oil_register() const;
    // selection.cpp
    int r100();
    int r100_count();
    int r110();
    long search();
    // card.cpp
    int card_step(size_t index);
    int card_step_after(size_t index, int exit_code);
    bool asked(size_t index) const;
    std::string shown_value(size_t index);
    void r23000();
    void show_tax_code();
    void r61000_on_card();
    void partnerlink();
    // card_lookups.cpp
    bool reference_pick(size_t index, int exit, std::string& value);
    long r6520();
    long collection_centre_count();
    void show_collection_centre();
    framework::SavedScreen help_window(size_t index);
    // istat_run.cpp
    long party_count_of(int party_type);
    long r32000_pass(int party_type, const archives::DataFile& towns);
    int r32000(int step);
    // registry_marks.cpp
    std::string registry_question(const std::string& first_line, const std::string& question,
                                  std::string_view allowed);
    void INSVV();
    int INSEE(int step);
    int AZZINV(int step);
    // privacy.cpp
    void PRIV();
    // registry_import.cpp
    int IMPORTSI();
    void PROVIN(const SubjectFile& file);
    void PROVST(const SubjectFile& file);
    int CARSIAN(const std::string& name);
    int ALTRO();
    // export_run.cpp
    int EXPO(int step);
    // party_copies.cpp
    long search_in(archives::Archive& a, int party_type, long parties);
    bool confirm_copy(int top, int left, int bottom, int right, const std::string& title, const std::string& word,
                      long source, const std::string& source_name);
    int IMPOCF();
    int IMPAZI();
    int PASSA(int step);
    // accounts.cpp
    std::vector<long> r50000();
    void CSV();
    void IMPOX();
    void STADAT();
    int EXPOX();
    // destinations.cpp, agent.cpp, town_list.cpp
    void DESTI();
    void edit_destination(int slot, archives::Destin place);
    std::string agent_name(long code);
    void show_agent();
    void AGEN();
    std::optional<archives::ComInps> r6500();
    void take_town(size_t index, const archives::ComInps& town);
    // advances.cpp
    enum class AdvanceStep { restart, number, party, date, amount, kind, note, leave };
    int r7000();
    void r10200();
    long advance_count();
    bool r7100();
    void r7100_velbo();
    void r7120(long k);
    void r25000();
    void r24000(long k);
    void r24010(const archives::Party& p);
    void r24500();
    bool browse_advance(int exit);
    AdvanceStep r7200();
    AdvanceStep r7300();
    AdvanceStep r7310();
    AdvanceStep r7320();
    AdvanceStep r7330();
    long r6200();
    // notes.cpp
    archives::PartyNote read_note(long line);
    void write_note(long line, const archives::PartyNote& note);
    void show_notes();
    void NOTX();
    void AZZNOT();
    void STANO();
    void TOTNO();
    // farm_forms.cpp
    template <typename Change>
    void change_stored_extra(Change&& change);
    void farm_form();
    void FITO();
    std::vector<std::string> fuel_row_names();
    void CARBX();
    // pickups.cpp
    template <typename Change>
    void store_pickups(Change&& change);
    void RITIRX();
    // balances.cpp
    void r55000();
    void clear_opening_balances();
    // save.cpp
    int r2900();
    bool confirmed_at(int row, int column);
    int ANNUL();
    void SCRIVI(long n);
    std::string automatic_registry_code(long n, std::string& message) const;
    void create_registry_code();
    std::string copy_to_shared_company(long n);
    long documents_naming(long n);

    ArchiveMode mode;
    bool handed_over = false;  // docdesk started this run and waits to be started again
    long count = 0;            // record count of this archive
    long current = 0;          // the party on the card; count + 1 for a new one
    bool new_party() const { return current > count; }
    int shared_company = 0;
    archives::Party party;
    archives::PartyAdditional extra;
    std::string last_id, last_pwd;
    reflists::RefListState lists{screen};
    // The town table, kept open from one town list to the next: the list
    // reads it in place, from its mapping.
    archives::DataFile towns;
    // The advance on the advances screen; the party and amount it had when
    // read, which its booking takes off again.
    struct Advance {
        long number = 0;
        bool is_new = false;
        archives::PartyAdvance record;
        long party = 0, old_party = 0;
        double amount = 0, old_amount = 0;
    } advance;
    struct Bars {
        std::string blank, selection, card, tax_code, town_search, search, name, registry, import, sent, foreign;
    } bars;
};

}  // namespace qira::partydesk
