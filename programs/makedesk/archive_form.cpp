// The archive of productions (F2): the list through the search tool, the
// production shown on the form and browsed with the page keys, its change
// form and its deletion. A change rewrites the production's record only;
// a production in a production document keeps its registered mark, and is
// never deleted. Deleting empties the record where it is: the later
// productions keep their numbers, which their documents carry.
#include <cstdio>
#include <fstream>

#include "archives/numtext.h"
#include "archives/record.h"
#include "documents/searches.h"
#include "framework/dates.h"
#include "framework/numbers.h"
#include "framework/windows.h"
#include "platform/dialog/cp1252.h"
#include "programs/makedesk/makedesk.h"
#include "programs/makedesk/production_list.h"
#include "programs/makedesk/production_record.h"
#include "programs/makedesk/screen_text.h"
#include "stock/search_tool.h"

namespace qira::makedesk {

using archives::fit;
using archives::trim;
using framework::format_mask;

namespace {

constexpr int kF8 = 8, kF9 = 9;

// The key of the archive's wait, read with no field on the screen: the
// cursor rests on the component grid's frame, where a field would draw its
// placeholder over the line. The function keys the bar offers (the field
// editor's key mask) and the page keys answer as the field editor's exit
// codes; Enter, ESC and the arrows down leave; typed characters and the
// mouse are passed over, other function keys beep.
int archive_key(console::Console& console, const std::string& key_mask) {
    using console::Key;
    console.set_cursor(35, 1);
    for (;;) {
        const console::Event e = console.read_event();
        if (e.type == console::Event::Type::Close) throw framework::ConsoleClosed();
        if (e.type != console::Event::Type::Key || e.key == Key::Char) continue;
        if (e.key == Key::PgUp) return framework::kExitPageUp;
        if (e.key == Key::PgDn) return framework::kExitPageDown;
        if (e.key == Key::Esc) return framework::kExitEsc;
        const int n = e.key == Key::Up ? 1 : e.key >= Key::F1 && e.key <= Key::F10
                                                 ? static_cast<int>(e.key) - static_cast<int>(Key::F1) + 1
                                                 : 0;
        if (n == 0) return framework::kExitEnter;
        if (e.mods == 0 && static_cast<std::size_t>(n) <= key_mask.size() &&
            key_mask[static_cast<std::size_t>(n) - 1] == '1')
            return n;
        console.beep();
    }
}

}  // namespace

archives::Produ MakeDesk::read_production(long s) {
    archive.get(archives::Produ_slot, s);
    archives::Produ r;
    archives::L_24(archive.buffer(archives::Produ_slot), r, stock_.layout);
    return r;
}

// RICPRO: the list of productions, the search tool, the chosen one shown.
void MakeDesk::RICPRO() {
    trace.enter("RICPRO");
    archive.get(archives::Indfat_slot, 1);
    archives::Indfat counters;
    archives::L_11(archive.buffer(archives::Indfat_slot), counters);
    const long count = archives::whole(counters.production_count);
    const std::string list = "PRODUZ" + terminal_suffix() + ".CSV";
    const std::string text = production_list(archive, count, stock_.layout);
    {
        std::ofstream out(list, std::ios::binary | std::ios::trunc);
        out << dialog::cp437_to_cp1252(text);  // the code page the search tool reads
        out.flush();
        if (!out) {
            notice("ATTENZIONE", "Impossibile scrivere l'elenco " + list);
            r10000();
            return;
        }
    }
    if (count < 1) return;
    const stock::SearchChoice choice = stock::choose_from_list(list, "Produzioni", terminal_hooks(), terminal_suffix());
    if (!choice.message.empty()) notice("ATTENZIONE", choice.message);
    long s = choice.key;
    if (s <= 0 || s > count) {
        r10000();
        return;
    }
    for (;;) {
        r55050(s);
        const int next = r55090(s);
        if (next == 0) break;
        s += next;
    }
    r10000();
}

void MakeDesk::show_party(int row, long n) {
    show(row, 41, format_mask("####", static_cast<int>(n)), 0, 11);
    show(row + 1, 28, customer_name(n), 0, 11);
}

// 55050: production s on the form.
void MakeDesk::r55050(long s) {
    trace.enter(55050);
    const archives::Produ r = read_production(s);
    p_ = production_values(r, s);
    r22000(p_.article);
    show_bar(bars_.archive);
    r10020();
    r54000();
    // The component list shows today's cost; the production keeps its own.
    p_.unit_cost = archives::read_number(r.prod_unit_cost.text);
    show_party(8, p_.customer);
    show_party(11, p_.principal);
    show(14, 28, fit(p_.causale, 8), 0, 11);
    show(2, 13, format_mask("####", static_cast<int>(p_.article)), 0, 11);
    show(2, 117, fit(p_.registered, 1), 0, 11);
    show(4, 67, framework::DATBAR(p_.date), 0, 11);
    show(3, 61, " Modifica Lavorazione n\xf8: " + format_mask("####", static_cast<int>(s)), 0, 11);
    show(11, 62, fit(p_.tank_text, 15), 0, 11);
    show(18, 73, fit(p_.lot, 15), 0, 11);
    show(20, 87, format_mask("###,###", static_cast<int>(p_.pieces)), 0, 11);
    show(6, 61, fit(p_.note1, 58), 0, 11);
    show(7, 61, fit(p_.note2, 58), 0, 11);
    if (designated()) {
        show(27, 108, fit(p_.collar_from, 10), 0, 11);
        show(28, 108, fit(p_.collar_to, 10), 0, 11);
        show(30, 112, format_mask("##.###", archives::read_number(p_.capacity)), 0, 11);
        show(32, 114, fit(p_.vintage, 4), 0, 11);
    }
}

// 55090: a key on the shown production. Returns -1 or +1 for the
// production before or after, 0 to leave the archive.
int MakeDesk::r55090(long s) {
    trace.enter(55090);
    archive.get(archives::Indfat_slot, 1);
    archives::Indfat counters;
    archives::L_11(archive.buffer(archives::Indfat_slot), counters);
    const long count = archives::whole(counters.production_count);
    for (;;) {
        show_bar(bars_.archive);
        const int key = archive_key(console, field.key_mask);
        switch (key) {
            case framework::kExitUp:
                if (change_form(s) == step::restart) return 0;
                continue;
            case kF8: ELIPROD(s); return 0;
            case framework::kExitPageUp:
                if (s <= 1) continue;
                return -1;
            case framework::kExitPageDown:
                if (s >= count) continue;
                return 1;
            default: return 0;
        }
    }
}

// 55091 to 55098 and A1310 to A1340: the change form, then the save.
// Returns step::restart when a field leaves to the main screen, 0 back to
// the key wait.
int MakeDesk::change_form(long s) {
    trace.enter(55091);
    Production v = p_;
    const bool was_registered = v.registered == "X";
    enum { registered, customer, principal, causale, date, tank, lot, pieces, from, to, capacity, vintage, save };
    int f = registered;
    while (f != save) {
        show_bar(f == customer || f == principal || f == causale ? bars_.party : bars_.empty);
        int key = 0;
        switch (f) {
            case registered: key = edit(2, 117, -1, v.registered); break;
            case customer: key = edit(8, 41, 4, std::to_string(v.customer)); break;
            case principal: key = edit(11, 41, 4, std::to_string(v.principal)); break;
            case causale: key = edit(14, 28, -8, v.causale); break;
            case date: key = edit_date(4, 67, v.date, 0, 11); break;
            case tank: key = edit(11, 62, -15, v.tank_text); break;
            case lot: key = edit(18, 73, -15, v.lot); break;
            case pieces:
                show(20, 87, std::string(7, ' '), 0, 11);
                key = edit(20, 87, 6, std::to_string(v.pieces));
                break;
            case from: key = edit(27, 108, -10, v.collar_from); break;
            case to: key = edit(28, 108, -10, v.collar_to); break;
            case capacity:
                if (archives::read_number(v.capacity) == 0) v.capacity = trim(article_.art_conversion.text);
                key = edit(30, 112, 6, v.capacity);
                break;
            default: key = edit(32, 114, 4, v.vintage); break;
        }
        const std::string typed = trim(edited());
        if (key == framework::kExitEsc) {
            if (f == causale || f >= pieces) return step::restart;
            r55050(s);  // as stored
            return 0;
        }
        if (key == framework::kExitUp) {
            static const int back[] = {customer, -1, -1, principal, registered, date, tank, lot, pieces, from, to,
                                       capacity};
            if (back[f] >= 0) f = back[f];
            continue;
        }
        switch (f) {
            case registered:
                if (typed != "X" && !typed.empty()) continue;
                if (was_registered && typed.empty()) {
                    notice("ATTENZIONE", "Gia' in un documento: il segno resta");
                    continue;
                }
                v.registered = typed;
                show(2, 117, fit(typed, 1), 0, 11);
                f = date;
                break;
            case customer:
            case principal: {
                long n = archives::whole(typed);
                if (key == kF8 || key == kF9) {
                    n = r6200(key);
                    if (n < 0) continue;
                }
                if (n < 0 || n > customers_) {
                    beep();
                    if (f == principal) continue;
                    f = principal;  // the customer is not stored
                    break;
                }
                (f == customer ? v.customer : v.principal) = n;
                show_party(f == customer ? 8 : 11, n);
                f = f == customer ? principal : causale;
                break;
            }
            case causale:
                v.causale = typed;
                show(14, 28, fit(typed, 8), 0, 11);
                f = registered;
                break;
            case date:
                if (typed.empty() || framework::r21000(typed) != 0) {
                    beep();
                    continue;
                }
                v.date = typed;
                f = tank;
                break;
            case tank:
                v.tank_text = typed;
                v.tank = archives::whole(typed);
                f = lot;
                break;
            case lot:
                v.lot = typed;
                f = pieces;
                break;
            case pieces:
                v.pieces = archives::whole(typed);
                show(20, 87, format_mask("###,###", static_cast<int>(v.pieces)), 0, 11);
                f = designated() ? from : save;
                break;
            case from:
                v.collar_from = typed;
                f = to;
                break;
            case to:
                v.collar_to = typed;
                f = capacity;
                break;
            case capacity:
                v.capacity = typed;
                show(30, 112, format_mask("##.###", archives::read_number(typed)), 0, 11);
                f = vintage;
                break;
            default:
                v.vintage = typed;
                f = save;
                break;
        }
    }
    // The record read again under its lock: a warehouse-movement run on
    // another terminal may have marked it meanwhile, and its filler stays.
    try {
        archive.locked_update(archives::Produ_slot, s, [&](archives::Record& r) {
            archives::Produ stored;
            archives::L_24(r, stored, stock_.layout);
            if (trim(stored.prod_registered) == "X") v.registered = "X";
            r = archives::Record(std::string(archives::Produ_length, ' '));
            archives::W_24(production_record_over(v, stored), r);
        });
    } catch (const std::exception& e) {
        notice("PRODUZIONE NON SALVATA", e.what());
        return 0;
    }
    p_ = v;
    show(4, 67, framework::DATBAR(v.date), 0, 11);
    show(2, 117, fit(v.registered, 1), 0, 11);
    return 0;
}

// ELIPROD: production s emptied in place after the question; refused for
// a production already in a production document.
bool MakeDesk::ELIPROD(long s) {
    trace.enter("ELIPROD");
    if (trim(read_production(s).prod_registered) == "X") {
        notice("ATTENZIONE", "Gia' in un documento: non si puo' eliminare");
        return false;
    }
    for (;;) {
        beep();
        framework::SavedScreen window =
            framework::FINAPRI(screen.screen(), framework::alert_window(37, 20, 43, 75), "ATTENZIONE!!!");
        show_bar(bars_.empty);
        const std::string question = "VUOI DAVVERO ELIMINARE QUESTO ELEMENTO [SI/NO]: ";
        show(40, 22, question, 15, 12);
        const int key = edit(40, 22 + static_cast<int>(question.size()), -2, "NO");
        const std::string answer = archives::upper_case(trim(edited()));
        framework::FINCHIU(screen.screen(), std::move(window));
        if (key == framework::kExitEsc || answer == "NO") return false;
        if (answer == "SI") break;
    }
    bool registered = false;
    try {
        archive.locked_update(archives::Produ_slot, s, [&](archives::Record& r) {
            archives::Produ stored;
            archives::L_24(r, stored, stock_.layout);
            registered = trim(stored.prod_registered) == "X";  // marked by another terminal meanwhile
            if (!registered) r = archives::Record(std::string(archives::Produ_length, ' '));
        });
    } catch (const std::exception& e) {
        notice("PRODUZIONE NON ELIMINATA", e.what());
        return false;
    }
    if (registered) {
        notice("ATTENZIONE", "Gia' in un documento: non si puo' eliminare");
        return false;
    }
    notice("ATTENZIONE", "Produzione " + std::to_string(s) + " eliminata: le altre restano");
    return true;
}

}  // namespace qira::makedesk
