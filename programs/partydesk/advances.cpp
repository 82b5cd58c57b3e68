// ACCONTI: payments on account made by a party or to it. Each advance names
// its party by record number and is booked at once in that party's balance:
// in the customers' credit, in the suppliers' and agents' debit.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "archives/counters.h"
#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/boxes.h"
#include "framework/dates.h"
#include "framework/legend.h"
#include "framework/numbers.h"
#include "framework/picklist.h"
#include "framework/windows.h"
#include "programs/partydesk/partydesk.h"

namespace qira::partydesk {

namespace {
constexpr int kCounters = archives::PartyCounters_slot, kParty = archives::Party_slot,
              kExtra = archives::PartyAdditional_slot, kNotes = archives::PartyNote_slot,
              kAdvances = archives::PartyAdvance_slot, kSettings = archives::Param_slot;
constexpr console::Attr kText = 0xB0;  // black on light cyan, the window's colour
}  // namespace

// 7000: the files again (another terminal may have written them), the
// screen, then one advance after another until ESC on the number.
int PartyDesk::r7000() {
    trace.enter(7000);
    for (int slot : {kParty, kExtra, kNotes, kAdvances}) archive.O(slot);
    framework::WindowDescriptor window = framework::window_at(1, 1, 30, 90);
    window.title_position = 1;
    window.shadow = 2;
    window.shadow_colour = 8;
    window.text_colour = kText;
    window.frame_colour = 0x80;
    window.title_colour = 0x8F;
    framework::SavedScreen saved = framework::FINAPRI(console.screen(), window, "ACCONTI");
    using Step = AdvanceStep;
    Step next = Step::restart;
    while (next != Step::leave) {
        if (next == Step::restart) r10200();
        switch (next) {
            case Step::restart:
            case Step::number: next = r7100() ? Step::party : Step::leave; break;
            case Step::party: next = r7200(); break;
            case Step::date: next = r7300(); break;
            case Step::amount: next = r7310(); break;
            case Step::kind: next = r7320(); break;
            case Step::note: next = r7330(); break;
            case Step::leave: break;
        }
    }
    framework::FINCHIU(console.screen(), std::move(saved));
    archive.O(kParty);
    return kRedraw;
}

// 10200: the masks of the advances screen.
void PartyDesk::r10200() {
    trace.enter(10200);
    console.screen().fill(2, 2, 29, 89, console::Cell{' ', kText});
    for (const auto& [coordinates, style] : {std::pair{"8,7,15,50", 0}, {"7,52,15,78", 1}}) {
        screen.box_coordinates = coordinates;
        screen.box_frame_style = style;
        screen.box_scheme = 5;
        framework::r10700(screen);
    }
    const std::string rule(77, '\xC4');
    show(6, 2, rule, 0, 11);
    show(16, 2, rule, 0, 11);
    show(5, 3, "Acconto n\xF8:      [     ]", 0, 11);
    show(7, 3, "Cli/For   :", 0, 11);
    for (const auto& [row, text] : {std::pair{8, "Saldo In:"}, {10, "Dare    :"}, {12, "Avere   :"},
                                    {14, "SALDO   :"}})
        show(row, 53, text, 15, 1);
    show(13, 56, "       \xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4", 0, 11);
    show(18, 3,
         "\xB3   DATA   \xB3   Importo   \xB3" "Ass/Cont\xB3                  NOTE                  \xB3", 15, 1);
    const std::string empty = "\xB3          \xB3             \xB3        \xB3" + std::string(40, ' ') + "\xB3";
    show(19, 3, empty, 0, 11);
    show(20, 3, empty, 0, 11);
    show(21, 3,
         "\xC0" + std::string(10, '\xC4') + "\xC1" + std::string(13, '\xC4') + "\xC1" + std::string(8, '\xC4') +
             "\xC1" + std::string(40, '\xC4') + "\xD9",
         0, 11);
}

// The advance count of this archive as stored now.
long PartyDesk::advance_count() {
    archive.get(kCounters, mode.party_type);
    archives::PartyCounters counters;
    archives::L_1(archive.buffer(kCounters), counters);
    return archives::whole(counters.party_count2.value);
}

// 7100: the advance number; false when the screen is left.
bool PartyDesk::r7100() {
    trace.enter(7100);
    while (true) {
        const long advances = advance_count();
        show_bar(framework::function_tags({{8, "Par Velbo"}, {9, "Elenco"}}, "Pag"));
        show(5, 21, framework::format_mask("####", static_cast<int>(advances)), 1, 11);
        const int exit = edit(5, 15, 4, advance.number > 0 ? std::to_string(advance.number) : "", 1);
        long typed = archives::whole(edited());
        switch (exit) {
            case framework::kExitEsc: return false;
            case 8:
                r7100_velbo();
                continue;
            case 9:
                typed = r6200();
                if (typed < 1) continue;
                break;
            case framework::kExitPageUp:
                if (advance.number <= 1) continue;
                typed = std::min(advance.number - 1, advances);
                break;
            case framework::kExitPageDown:
                if (advance.number >= advances) continue;
                typed = advance.number + 1;
                break;
            case framework::kExitEnter: break;
            default: continue;
        }
        if (typed < 0 || typed > advances + 1) {
            beep();
            continue;
        }
        if (typed == 0) typed = advances + 1;
        show(5, 15, framework::format_mask("####", static_cast<int>(typed)), 1, 11);
        if (typed == advances + 1) {
            advance = {};
            advance.number = typed;
            advance.is_new = true;
            archives::Record blank(std::string(archives::PartyAdvance_length, ' '));
            archives::L_34(blank, advance.record);
            r24500();
        } else {
            r7120(typed);
        }
        return true;
    }
}

// F8 "Par Velbo": the folder of that setting. Only its bytes of the
// settings record change: the record is read again and the rest of it goes
// back as stored, so that setupdesk's changes since this start are kept.
void PartyDesk::r7100_velbo() {
    show(25, 7, "Percorso : ", 0, 11);
    if (edit(25, 18, -20, archives::trim_right(settings.par_velbo_folder)) == framework::kExitEsc) {
        show(25, 7, std::string(31, ' '), 0, 11);
        return;
    }
    const std::string folder = edited();
    try {
        archives::change_field(archive, kSettings, 1, "par_velbo_folder", [&](std::string_view) { return folder; });
        settings.par_velbo_folder = archives::trim(folder);
    } catch (const std::exception& e) {
        notice("PAR VELBO", std::string("Impostazione non salvata: ") + e.what());
    }
    archive.close(kSettings);
    r10200();
}

// 7120: advance k shown with its party.
void PartyDesk::r7120(long k) {
    trace.enter(7120);
    advance = {};
    advance.number = k;
    show(5, 15, framework::format_mask("####", static_cast<int>(k)), 1, 11);
    archive.get(kAdvances, k);
    archives::L_34(archive.buffer(kAdvances), advance.record);
    r25000();
    if (advance.party > 0) r24000(advance.party);
    r24500();
}

// 25000: the advance's party and amount as numbers, remembered as they were
// read (the booking takes them off that party).
void PartyDesk::r25000() {
    advance.party = archives::whole(advance.record.adv_party.text);
    advance.amount = archives::read_number(advance.record.adv_amount.text);
    advance.old_party = advance.party;
    advance.old_amount = advance.amount;
}

// 24000: the party's lines and balances.
void PartyDesk::r24000(long k) {
    archive.get(kParty, k);
    archives::Party p;
    archives::L_2(archive.buffer(kParty), p);
    show(7, 15, framework::format_mask("####", static_cast<int>(k)), 1, 11);
    show(9, 9, archives::fit(archives::nul_to_blank(p.party_name), 40), 1, 11);
    show(10, 9, archives::fit(archives::nul_to_blank(p.party_name2), 40), 1, 11);
    show(11, 9, archives::fit(archives::nul_to_blank(p.party_address), 40), 1, 11);
    show(12, 9, archives::fit(archives::nul_to_blank(p.party_town), 40), 1, 11);
    show(13, 9, "Cod. Fisc. : " + archives::fit(archives::nul_to_blank(p.party_tax_code), 16), 1, 11);
    show(14, 9, "P. IVA     : " + archives::fit(archives::nul_to_blank(p.party_vat_no), 11), 1, 11);
    r24010(p);
}

// 24010: opening balance, debit, credit and balance of a party.
void PartyDesk::r24010(const archives::Party& p) {
    const double opening = p.party_opening_balance.value;
    const double balance = opening + p.party_turnover1.value - p.party_turnover2.value;
    show(8, 63, framework::format_mask("###,###,###.##", opening), 1, 11);
    show(10, 63, framework::format_mask("###,###,###.##", p.party_turnover1.value), 1, 11);
    show(12, 63, framework::format_mask("###,###,###.##", p.party_turnover2.value), 1, 11);
    show(14, 59, balance < 0 ? "A" : "D", 0, 11);
    show(14, 63, framework::format_mask("###,###,###.##", balance), 0, 11);
}

// 24500: the advance's line.
void PartyDesk::r24500() {
    const archives::PartyAdvance& a = advance.record;
    const std::string date = archives::trim(a.adv_date);
    show(20, 5, date.empty() || archives::read_number(date) == 0 ? std::string(8, ' ') : framework::DATBAR(date), 1,
         11);
    show(20, 15, archives::trim(a.adv_amount.text).empty()
                     ? std::string(13, ' ')
                     : framework::format_mask("##,###,###.##", advance.amount),
         1, 11);
    show(20, 32, archives::fit(a.adv_kind, 1), 1, 11);
    show(20, 38, archives::fit(a.adv_text, 40), 1, 11);
}

// The advances PgUp and PgDn step to from the party field: the one before
// or after, shown; none at either end.
bool PartyDesk::browse_advance(int exit) {
    const long advances = advance_count();
    const long k = exit == framework::kExitPageUp ? advance.number - 1 : advance.number + 1;
    if (k < 1 || k > advances) return false;
    r7120(k);
    return true;
}

// 7200: the advance's party.
PartyDesk::AdvanceStep PartyDesk::r7200() {
    trace.enter(7200);
    show_bar(framework::function_tags({{7, "Ric CodFis"}, {8, "Ric RagSoc"}, {9, "Ricerca"}}, "Pag"));
    const int exit = edit(7, 15, 4, advance.party > 0 ? std::to_string(advance.party) : "", 1);
    long typed = archives::whole(edited());
    switch (exit) {
        case framework::kExitEsc: return AdvanceStep::restart;
        case framework::kExitPageUp:
        case framework::kExitPageDown: browse_advance(exit); return AdvanceStep::party;
        case 9:
            typed = search();
            // The search leaves the archive's party files open again; the
            // screen under it is redrawn.
            r10200();
            show(5, 15, framework::format_mask("####", static_cast<int>(advance.number)), 1, 11);
            r24500();
            if (typed < 1) return AdvanceStep::party;
            break;
        default: break;
    }
    if (typed < 1 || typed > count) {
        beep();
        return AdvanceStep::party;
    }
    advance.party = typed;
    r24000(typed);
    return AdvanceStep::date;
}

// 7300: the date, the work date for an advance without one.
PartyDesk::AdvanceStep PartyDesk::r7300() {
    trace.enter(7300);
    show_bar(bars.blank);
    std::string date = archives::trim(advance.record.adv_date);
    if (archives::read_number(date) == 0) date = work.work_date;
    const int exit = edit_date(20, 5, date, 1, 11);
    const std::string typed = edited();
    if (exit == framework::kExitEsc) return AdvanceStep::restart;
    if (exit == framework::kExitUp) {
        show(20, 5, framework::DATBAR(date), 1, 11);
        return AdvanceStep::party;
    }
    if (framework::r21000(typed) != 0) {
        beep();
        return AdvanceStep::date;
    }
    advance.record.adv_date = typed;
    return AdvanceStep::amount;
}

// 7310: the amount.
PartyDesk::AdvanceStep PartyDesk::r7310() {
    trace.enter(7310);
    show(20, 15, std::string(13, ' '), 1, 11);
    const std::string stored = archives::trim(advance.record.adv_amount.text);
    const int exit = edit(20, 15, 9, stored);
    if (exit == framework::kExitEsc) return AdvanceStep::restart;
    if (exit == framework::kExitUp) return AdvanceStep::date;
    advance.record.adv_amount.text = archives::trim(edited());
    advance.record.adv_amount.value = archives::read_single(edited());
    advance.amount = archives::read_number(edited());
    show(20, 15, framework::format_mask("##,###,###.##", advance.amount), 1, 11);
    return AdvanceStep::kind;
}

// 7320: "A" or "C".
PartyDesk::AdvanceStep PartyDesk::r7320() {
    trace.enter(7320);
    const int exit = edit(20, 32, -1, archives::trim(advance.record.adv_kind));
    if (exit == framework::kExitEsc) return AdvanceStep::restart;
    if (exit == framework::kExitUp) return AdvanceStep::amount;
    const std::string kind = archives::trim(edited());
    if (kind != "A" && kind != "C") {
        beep();
        return AdvanceStep::kind;
    }
    advance.record.adv_kind = kind;
    return AdvanceStep::note;
}

// 7330: the note, then the booking. A new advance takes its number under
// the counter's lock before anything is written, so that a stop part-way
// never leaves an advance beyond the count for the next one to overwrite.
// Each balance is changed under its party record's lock.
PartyDesk::AdvanceStep PartyDesk::r7330() {
    trace.enter(7330);
    const int exit = edit(20, 38, -40, archives::trim_right(advance.record.adv_text));
    if (exit == framework::kExitEsc) return AdvanceStep::restart;
    if (exit == framework::kExitUp) return AdvanceStep::kind;
    advance.record.adv_text = edited();
    // The advance and both balances it moves, whole or not at all.
    long a = advance.number;
    save_whole([&] {
        if (advance.is_new) a = archives::take_next(archive, kCounters, mode.party_type, "party_count2");
        advance.record.adv_party.text = std::to_string(advance.party);
        advance.record.adv_party.value = static_cast<float>(advance.party);
        archives::W_34(advance.record, archive.buffer(kAdvances));
        archive.put(kAdvances, a);
        // Customers pay advances (their credit), suppliers and agents are paid.
        const char* balance = mode.party_type == 1 ? "party_turnover2" : "party_turnover1";
        if (advance.old_party > 0 && advance.old_amount != 0)
            archives::add_to_amount(archive, kParty, advance.old_party, balance, -advance.old_amount);
        archives::add_to_amount(archive, kParty, advance.party, balance, advance.amount);
    });
    advance.number = a;
    advance.is_new = false;
    advance.old_party = advance.party;
    advance.old_amount = advance.amount;
    archive.get(kParty, advance.party);
    archives::Party p;
    archives::L_2(archive.buffer(kParty), p);
    r24010(p);
    return AdvanceStep::restart;
}

// 6200 and 6300: the list of the advances; the chosen number, or -1.
long PartyDesk::r6200() {
    trace.enter(6200);
    show_bar(framework::function_tags({}, {}, {}, "INVIO SELEZIONE"));
    const long advances = advance_count();
    if (advances < 1) return -1;
    std::vector<std::string> rows;
    rows.reserve(static_cast<size_t>(advances));
    for (long i = 1; i <= advances; ++i) {
        archive.get(kAdvances, i);
        archives::PartyAdvance a;
        archives::L_34(archive.buffer(kAdvances), a);
        const long party_number = archives::whole(a.adv_party.text);
        std::string name(30, ' '), town(14, ' ');
        if (party_number > 0) {
            archive.get(kParty, party_number);
            archives::Party p;
            archives::L_2(archive.buffer(kParty), p);
            name = archives::fit(archives::nul_to_blank(p.party_name), 30);
            town = archives::fit(archives::nul_to_blank(p.party_town), 14);
        }
        rows.push_back(framework::format_mask("####", static_cast<int>(i)) + " " +
                       framework::DATBAR(archives::trim(a.adv_date)) + " " + name + " " + town + " " +
                       framework::format_mask("##,###,###.##", archives::read_number(a.adv_amount.text)));
    }
    framework::WindowDescriptor window = framework::window_at(1, 1, 25, 0);
    window.style = 1;
    window.shadow = 2;
    window.shadow_colour = 7;
    window.text_colour = window.frame_colour = window.title_colour = 0xF0;
    const int chosen = framework::SCELTA(console, rows, 1, 1, window, "", 0, 0x4F);
    return chosen < 1 ? -1 : chosen;
}

}  // namespace qira::partydesk
