// The counts, parties, date check and exit both register programs share.
#include "oilregister/register_program.h"

#include <utility>

#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/legend.h"
#include "framework/windows.h"
#include "parties/party_counts.h"
#include "stock/article_stock.h"
#include "stock/counters.h"
#include "stock/tank_check.h"

namespace qira::oilregister {

using archives::trim;

RegisterProgram::RegisterProgram(console::Console& console_, std::vector<std::string> args_)
    : ConsoleProgram(console_, std::move(args_)), lists_(screen), stock_(archive) {
    field.key_mask = "11111111111";
    screen.legend_layout = "2";
    using framework::function_tags;
    bars_.empty = function_tags({});
    bars_.startup = function_tags({{2, "Codici New"}, {3, "Riporti"}, {6, "Cod Vecchi"}, {9, "Intestaz R"}});
    bars_.main = function_tags({{1, "Mod PrData"}, {2, "Stampa Cod"}, {3, "Dati Anagr"}, {4, "Dati Movim"},
                                {5, "Movimenti "}, {6, "Stampa Reg"}, {7, "Vis Cod   "}, {8, "Vis  Anagr"},
                                {9, "Vis  Movim"}, {11, "Cod Operaz"}});
    bars_.confirm = function_tags({{1, "Nome File "}});
    bars_.confirm_corrections = function_tags({{1, "Nome File "}, {9, "Cod Operaz"}});
    bars_.search = function_tags({{9, "Ricerca"}});
    bars_.cancel = function_tags({{3, "Annulla"}});
    bars_.party = function_tags({{8, "Ric Nome"}, {9, "Ric Alter"}}, {}, {}, "9000+Codice Cliente Esterno ");
    bars_.litres_to_kg = function_tags({{9, "Litri a Kg"}});
    bars_.kg_to_litres = function_tags({{9, "Kg A Litri"}});
    bars_.article = function_tags({{7, "Ric Alt 2"}, {8, "Ric Descr"}, {9, "Ric Altern"}}, "Pag");
    bars_.tank = function_tags({{8, "Ric Cister"}}, "Pag");
    bars_.viewer = function_tags({{1, "Modifica  "}, {2, "Copia >New"}}, "Pag");
    // stock_ keeps pointers to this object's trace and screen, so it is usable only as long as the
    // program object stays in place.
    stock_.trace = &trace;
    stock_.screen = &screen;
    stock_.terminal = terminal_hooks();
}

void RegisterProgram::set_register_codes() {
    std::string folder = trim(settings.par_register_folder);
    // A folder gets a closing separator unless it has one: D:\OIL becomes D:\OIL\. An empty
    // setting stays empty, since a bare separator would mean the root folder.
    if (!folder.empty() && folder.back() != '\\' && folder.back() != '/') folder += '\\';
    archive.codes().register_folder = folder;
    archive.codes().register_company = trim(settings.par_register_company);
}

// A negative count becomes 0, which keeps the vector size articles_ + 1 in APFIL at least 1.
long RegisterProgram::article_count() { return std::max(0L, stock::read_article_count(archive)); }

void RegisterProgram::APFIL() {
    trace.enter("APFIL");
    stock_.terminal_suffix = terminal_suffix();
    customers_ = partydesk::read_party_count(archive, 1);
    suppliers_ = partydesk::read_party_count(archive, 2);
    articles_ = article_count();
    // One entry more than there are articles, so the article number is the index and entry 0 stays
    // unused. Running APFIL again resets the quantities to 0.
    extra_quantity_.assign(static_cast<size_t>(articles_ + 1), 0.0f);
    archive.O(archives::Indfat_slot);
    moves_count_ = stock::read_document_counts(archive).register_moves;
    open_parties(1);
    for (int slot : {archives::Artico_slot, archives::Intfat_slot, archives::Tipfat_slot, archives::Datfat_slot,
                     archives::Fattur_slot, archives::Fatdor_slot, archives::Ripox_slot})
        archive.O(slot);
    tanks_ = stock::read_tank_count(archive);
    archive.O(archives::Cister_slot);
}

// LEG_C (customers, type 1) and LEG_F (suppliers, type 2) on slots 2 and 22.
void RegisterProgram::open_parties(int party_type) {
    // Both types use the same slots, so opening one replaces the other, and callers must ask for
    // their type before reading. When it is already open the call returns at once, which matters
    // in lists that go through many parties.
    if (open_party_type_ == party_type && archive.is_open(archives::Party_slot)) return;
    // The type is set before the slots are opened, since it decides which files they stand for.
    archive.set_party_type(party_type);
    archive.O(archives::Party_slot);
    archive.O(archives::PartyAdditional_slot);
    open_party_type_ = party_type;
}

// Whether a party code names a customer (1 to 8999) or a supplier (9000 +
// n) that exists, or none (0). The counts are read again before a code
// beyond them is refused: the party may have been created meanwhile.
bool RegisterProgram::party_code_known(long code) {
    if (code == 0) return true;
    if (code < 0) return false;
    // The kept count answers first; a code beyond it triggers a new read, which is stored. With 40
    // customers known, code 41 reads the count again and passes if it is now 41.
    if (code < 9000) return code <= customers_ || code <= (customers_ = partydesk::read_party_count(archive, 1));
    const long n = code - 9000;
    return n <= suppliers_ || n <= (suppliers_ = partydesk::read_party_count(archive, 2));
}

std::string RegisterProgram::party_name(long code) {
    if (code <= 0) return {};
    if (code < 9000) {
        open_parties(1);
    } else {
        open_parties(2);
        code -= 9000;
    }
    // Tested again because the subtraction brings 9000 down to 0, and party records count from 1.
    if (code <= 0) return {};
    archive.get(archives::Party_slot, code);
    archives::Party party;
    archives::L_2(archive.buffer(archives::Party_slot), party);
    return party.party_name;
}

bool RegisterProgram::valid_date(const std::string& date) {
    // NULs are turned into blanks before trimming, so a year code holding nothing else counts as
    // empty and the work date's year is used.
    const std::string terminal_year = trim(archives::nul_to_blank(terminal.year_code));
    const long base = stock::whole(terminal_year.empty() ? year_code : terminal_year);
    bool skip = false;
    return framework::r21010(date, static_cast<int>(base), skip) == 0;
}

bool RegisterProgram::CONTRPRO() {
    trace.enter("CONTRPRO");
    archive.O(archives::Indfat_slot);
    archive.get(archives::Indfat_slot, 1);
    archives::Indfat counters;
    archives::L_11(archive.buffer(archives::Indfat_slot), counters);
    const long productions = archives::whole(counters.production_count);
    bool found = false;
    if (productions > 0) {
        archive.O(archives::Produ_slot);
        archives::DataFile& file = archive.file(archives::Produ_slot);
        for (long k = 1; k <= productions && !found; ++k) {
            // Reads the single flag byte instead of the whole record. Anything but X means a
            // production not yet registered, and the first one found ends the search.
            char flag = 0;
            file.get_part(k, 173, 1, &flag);
            found = flag != 'X';
        }
        // Closed before the question, so the file is not held open while the user decides.
        archive.close(archives::Produ_slot);
    }
    if (!found) return true;
    const framework::WindowDescriptor w = framework::alert_window(15, 10, 22, 50, 4);
    // The window is opened and closed on each pass, so the screen beneath is restored before the
    // answer is judged. Esc or N refuses, S goes on, and any other answer asks again with N
    // proposed.
    for (;;) {
        framework::SavedScreen under = framework::FINAPRI(screen.screen(), w, "ATTENZIONE!");
        beep();
        show(17, 12, "Esistono movimenti di  Produzione non", 15, 4);
        show(18, 12, "elaborati. PRODUZIONE F3-Crea Mov Mag", 15, 4);
        show(20, 12, "Procedo ugualmente [S/N]: ", 15, 4);
        const int exit = edit(20, 38, -1, "N");
        const std::string answer = trim(edited());
        framework::FINCHIU(screen.screen(), std::move(under));
        if (exit == framework::kExitEsc || answer == "N") return false;
        if (answer == "S") return true;
    }
}

// 9000: the tank and article checks the settings ask for, then the main menu.
void RegisterProgram::r9000() {
    trace.enter(9000);
    // These checks run before the base class takes over with its menu. Either of the two settings
    // is enough for the one tank check.
    if (settings.par_mod_oil_packing == "S" || settings.par_mod_pomace == "S") stock::LCIST(stock_, 1, 0);
    if (settings.par_check_articles == "S") stock::ARTICON(stock_, 0);
    ConsoleProgram::r9000();
}

}  // namespace qira::oilregister
