// FITO and CARBX: the plant-protection purchase authorisation and the fuel
// table of a farm-shop customer, kept in the party's additional record.
// Each form writes only its own fields, into the record as stored now and
// under its lock, and the card keeps the same values in memory: the card's
// other unsaved edits are neither stored by the form nor undone by the
// card's save.
#include <string>
#include <utility>

#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/dates.h"
#include "framework/numbers.h"
#include "framework/windows.h"
#include "programs/partydesk/partydesk.h"

namespace qira::partydesk {

namespace {
constexpr int kExtra = archives::PartyAdditional_slot, kArticles = archives::Artico_slot;
constexpr int kFuelRows = 20;

float quantity(const archives::Num& n) { return static_cast<float>(archives::read_number(n.text)); }
}  // namespace

template <typename Change>
void PartyDesk::change_stored_extra(Change&& change) {
    archive.locked_update(kExtra, current, [&](archives::Record& buffer) {
        archives::PartyAdditional stored;
        archives::L_22(buffer, stored);
        change(stored);
        archives::W_22(stored, buffer);
    });
    change(extra);
}

// F7 on the registry code: the fuel table with the fuels module, else the
// authorisation. A card not yet saved has no record of its own.
void PartyDesk::farm_form() {
    if (new_party()) {
        notice("SCHEDA", "Salvare prima la scheda (F2)");
        return;
    }
    if (settings.par_mod_fuels == "S") CARBX();
    else FITO();
}

void PartyDesk::FITO() {
    trace.enter("FITO");
    show_bar(bars.blank);
    framework::SavedScreen saved = framework::FINAPRI(console.screen(), framework::form_window(9, 3, 16, 56),
                                                      "AUTORIZZAZIONE ACQUISTO FITOFARMACI");
    show(11, 4, "Rilasciata       da: " + std::string(30, '\xFA'), 0, 7);
    show(12, 4, "                 il: \xFA\xFA/\xFA\xFA/\xFA\xFA", 0, 7);
    show(13, 4, "IPA              N\xF8: " + std::string(10, '\xFA'), 0, 7);
    show(14, 4, "Tipo Acquisto [1-4]: \xFA", 0, 7);
    std::string issuer = archives::trim_right(extra.plant_auth_issuer), date = archives::trim(extra.plant_auth_date),
                number = archives::trim_right(extra.plant_auth_number), kind = archives::trim(extra.plant_auth_kind);
    show(11, 25, archives::fit(issuer, 30), 0, 7);
    if (!date.empty()) show(12, 25, framework::DATBAR(date), 0, 7);
    show(13, 25, archives::fit(number, 10), 0, 7);
    show(14, 25, archives::fit(kind, 1), 0, 7);
    int step = 0;
    while (step >= 0 && step < 4) {
        const int row = 11 + step;
        const int width = step == 0 ? -30 : step == 1 ? 6 : step == 2 ? -10 : -1;
        std::string* value = step == 0 ? &issuer : step == 1 ? &date : step == 2 ? &number : &kind;
        const int exit = step == 1 ? edit_date(row, 25, *value, 0, 7) : edit(row, 25, width, *value);
        if (exit == framework::kExitEsc) {
            step = -1;
            break;
        }
        if (exit == framework::kExitUp) {
            if (step > 0) --step;
            continue;
        }
        const std::string typed = step == 0 || step == 2 ? edited() : archives::trim(edited());
        if (step == 1 && framework::r21000(typed) != 0) {
            beep();
            continue;
        }
        if (step == 3 && (typed.size() != 1 || typed[0] < '1' || typed[0] > '4')) {
            beep();
            continue;
        }
        *value = typed;
        ++step;
    }
    if (step == 4) {
        change_stored_extra([&](archives::PartyAdditional& a) {
            a.plant_auth_issuer = issuer;
            a.plant_auth_date = date;
            a.plant_auth_number = number;
            a.plant_auth_kind = kind;
        });
    }
    framework::FINCHIU(console.screen(), std::move(saved));
}

// The first 30 characters of the descriptions of articles 1 to 20, which
// name the fuel rows.
std::vector<std::string> PartyDesk::fuel_row_names() {
    archive.O(kArticles);
    std::vector<std::string> names;
    for (long i = 1; i <= kFuelRows; ++i) {
        archive.get(kArticles, i);
        archives::Artico a;
        archives::L_6(archive.buffer(kArticles), a);
        names.push_back(archives::fit(archives::nul_to_blank(a.art_description), 30));
    }
    archive.close(kArticles);
    return names;
}

void PartyDesk::CARBX() {
    trace.enter("CARBX");
    show_bar(bars.blank);
    framework::SavedScreen saved = framework::FINAPRI(console.screen(), framework::form_window(1, 1, 25, 90),
                                                      "CARBURANTI -" + archives::trim(party.party_name));
    show(2, 2, std::string(80, ' '), 15, 1);
    show(3, 2, std::string(80, ' '), 15, 1);
    show(2, 2, std::string(50, ' ') + "\xB3            Kg.            \xB3", 15, 1);
    show(3, 2, archives::fit("Articolo", 50) + "\xB3" "Assegn\xB3Prelev\xB3" "Altri \xB3Resto \xB3", 15, 1);
    const std::vector<std::string> names = fuel_row_names();
    const auto show_row = [&](int i) {
        const int row = i + 4;
        const size_t k = static_cast<size_t>(i);
        const float assigned = quantity(extra.fuel_assigned[k]), drawn = quantity(extra.fuel_withdrawn[k]),
                    other = quantity(extra.fuel_other[k]);
        show(row, 2, framework::format_mask("##", i + 1) + " . " + names[k], 0, 7);
        show(row, 53, framework::format_mask("######", assigned), 0, 7);
        show(row, 60, framework::format_mask("######", drawn), 0, 7);
        show(row, 67, framework::format_mask("######", other), 0, 7);
        show(row, 74, framework::format_mask("######", assigned - drawn - other), 0, 7);
    };
    for (int i = 0; i < kFuelRows; ++i) {
        show(i + 4, 2, std::string(50, ' ') + "\xB3\xFA\xFA\xFA\xFA\xFA\xFA\xB3\xFA\xFA\xFA\xFA\xFA\xFA\xB3"
                       "\xFA\xFA\xFA\xFA\xFA\xFA\xB3\xFA\xFA\xFA\xFA\xFA\xFA\xB3", 0, 7);
        show_row(i);
    }
    int i = 0, column = 0;
    while (i < kFuelRows) {
        const size_t k = static_cast<size_t>(i);
        archives::Num* cells[] = {&extra.fuel_assigned[k], &extra.fuel_withdrawn[k], &extra.fuel_other[k]};
        const int row = i + 4;
        const int exit = edit(row, 53 + 7 * column, 6, archives::trim(cells[column]->text));
        if (exit == framework::kExitEsc) break;
        // F1 goes back a field, from the assigned quantity a row; on the
        // first row's it acts as Enter.
        if (exit == framework::kExitUp && (column > 0 || i > 0)) {
            if (column > 0) --column;
            else --i;
            continue;
        }
        const std::string typed = archives::trim(edited());
        cells[column]->text = typed;
        cells[column]->value = archives::read_single(typed);
        show(row, 53 + 7 * column, framework::format_mask("######", quantity(*cells[column])), 0, 7);
        if (column < 2) {
            ++column;
            continue;
        }
        show_row(i);
        const archives::Num assigned = extra.fuel_assigned[k], drawn = extra.fuel_withdrawn[k],
                            other = extra.fuel_other[k];
        change_stored_extra([&](archives::PartyAdditional& a) {
            a.fuel_assigned[k] = assigned;
            a.fuel_withdrawn[k] = drawn;
            a.fuel_other[k] = other;
        });
        column = 0;
        ++i;
    }
    // Rows left with ESC part-way are not stored; the card shows what is.
    archive.get(kExtra, current);
    archives::PartyAdditional stored;
    archives::L_22(archive.buffer(kExtra), stored);
    extra.fuel_assigned = stored.fuel_assigned;
    extra.fuel_withdrawn = stored.fuel_withdrawn;
    extra.fuel_other = stored.fuel_other;
    framework::FINCHIU(console.screen(), std::move(saved));
}

}  // namespace qira::partydesk
