// The card's reference lists (foreign countries on the ISTAT code, nations,
// macro-areas, e-mail addresses), the collection-centre list 6520 and the
// help windows of the sent mark, the state code and the customer type.
#include <filesystem>
#include <string>
#include <vector>

#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/numbers.h"
#include "framework/picklist.h"
#include "framework/windows.h"
#include "programs/partydesk/card_fields.h"
#include "programs/partydesk/partydesk.h"

namespace qira::partydesk {

namespace {
constexpr int kCentreCount = archives::Indagr_slot, kCentres = archives::Ceracc_slot;

std::string tail(const std::string& row, size_t n) { return row.size() < n ? row : row.substr(row.size() - n); }
}  // namespace

// Whether the key opens a list on this field; `value` is what the chosen
// row gives it (empty when nothing was chosen, or for the e-mail list,
// which fills both e-mail lines itself).
bool PartyDesk::reference_pick(size_t index, int exit, std::string& value) {
    const auto row = [&](int chosen) -> const std::string& {
        return lists.country_table[static_cast<size_t>(chosen)];
    };
    value.clear();
    if (index == kIstat && exit == 8) {
        if (const int chosen = reflists::RIC_PAE(lists); chosen > 0) value = tail(row(chosen), 4);
    } else if (index == kNation && exit == 9) {
        if (const int chosen = reflists::RIC_NAZ(lists); chosen > 0) value = tail(row(chosen), 2);
    } else if (index == kMacroArea && exit == 9) {
        if (const int chosen = reflists::RIC_ORIG(lists); chosen > 0)
            value = lists.pick_table[static_cast<size_t>(chosen)].substr(0, 2);
    } else if (index == kEmail && exit == 9) {
        if (reflists::RIC_EMA(lists, std::filesystem::current_path()) > 0) {
            if (!archives::trim(lists.email_first).empty()) party.party_email = lists.email_first;
            if (!archives::trim(lists.email_second).empty()) party.party_email2 = lists.email_second;
            for (size_t k : {size_t{kEmail}, size_t{kEmail + 1}})
                show(card_fields()[k].row, card_fields()[k].column, shown_value(k), 1, 11);
        }
    } else {
        return false;
    }
    console.screen().mark_all_dirty();
    return true;
}

// 6520: the collection centres; the chosen centre's number, or -1.
long PartyDesk::r6520() {
    trace.enter(6520);
    show_bar(bars.blank);
    const long centres = collection_centre_count();
    std::vector<std::string> rows;
    archive.O(kCentres);
    for (long c = 1; c <= centres; ++c) {
        archive.get(kCentres, c);
        archives::Ceracc centre;
        archives::L_311(archive.buffer(kCentres), centre);
        rows.push_back(archives::fit(centre.name, 40) + "\xB3" + archives::fit(centre.address, 20) + "\xB3" +
                       archives::fit(centre.town, 20) + "\xB3" + framework::format_mask("#####", static_cast<int>(c)));
    }
    if (rows.empty()) return -1;
    framework::WindowDescriptor window = framework::window_at(1, 1, 43, 0);
    window.style = 1;
    window.title_position = 1;
    window.shadow = 2;
    window.shadow_colour = 8;
    window.text_colour = 0xF0;
    window.frame_colour = window.title_colour = 0xF8;
    const int chosen = framework::SCELTA(
        console, rows, 1, 1, window,
        "Descrizione                             \xB3Indirizzo           \xB3" "Citta'              \xB3" "Codice", 0,
        0x4F);
    console.screen().mark_all_dirty();
    return chosen < 1 ? -1 : chosen;
}

long PartyDesk::collection_centre_count() {
    archive.O(kCentreCount);
    archive.get(kCentreCount, 1);
    archives::Indagr counters;
    archives::L_301(archive.buffer(kCentreCount), counters);
    return archives::whole(counters.collection_centres.value);
}

// The collection centre's name beside the field (blank for none).
void PartyDesk::show_collection_centre() {
    const long c = archives::whole(extra.collection_centre.value);
    std::string name(28, ' ');
    if (c > 0 && c <= collection_centre_count()) {
        archive.O(kCentres);
        archive.get(kCentres, c);
        archives::Ceracc centre;
        archives::L_311(archive.buffer(kCentres), centre);
        name = archives::fit(centre.name, 28);
    }
    show(16, 91, name, 1, 11);
}

// The help window of a field, open while it is edited.
framework::SavedScreen PartyDesk::help_window(size_t index) {
    struct Help {
        size_t index;
        int top, left, bottom, right;
        const char* title;
        std::vector<std::pair<int, const char*>> lines;
    };
    static const Help helps[] = {
        {kSentMark, 12, 85, 16, 110, "INVIATO", {{13, "X=inviato al Sian"}, {15, "E=Escluso dall'invio"}}},
        {kStateCode, 12, 85, 16, 110, "STATO DITTA",
         {{13, "IT=Nazionale"}, {14, "CE=Comunita' Europea"}, {15, "NE=Estero extra Europeo"}}},
        {kCustomerType, 14, 80, 21, 117, "TIPO CLIENTE",
         {{16, "N- Normale"}, {17, "S- privato/consumatore finale"}, {18, "P- Pubblica Amministrazione"},
          {19, "R- Reverse charge"}}},
    };
    for (const Help& h : helps) {
        if (h.index != index) continue;
        if (index == kCustomerType && mode.party_type != 1) break;  // the member flag has no window
        framework::SavedScreen saved =
            framework::FINAPRI(console.screen(), framework::message_window(h.top, h.left, h.bottom, h.right), h.title);
        const int column = index == kCustomerType ? 82 : 86;
        for (const auto& [row, text] : h.lines) show(row, column, text, 0, 11);
        return saved;
    }
    return {};
}

}  // namespace qira::partydesk
