// DESTI on the card: a customer's delivery destinations, picked from the
// list docdesk shows too and edited in a form. A new destination's record
// is taken under INDEST's lock when it is written, so two terminals never
// share one.
#include <string>
#include <utility>

#include "archives/counters.h"
#include "archives/record.h"
#include "documents/picklists.h"
#include "framework/numbers.h"
#include "framework/windows.h"
#include "programs/partydesk/partydesk.h"

namespace qira::partydesk {

namespace {

constexpr int kDestinationCount = 51, kDestinationIndex = 152, kDestinations = 53;

struct DestinationField {
    int row;
    const char* caption;
    int width;
    std::string archives::Destin::* value;
};

constexpr DestinationField kForm[] = {
    {7, "Indirizzo        1: ", 40, &archives::Destin::dest_address},
    {8, "CAP              2: ", 40, &archives::Destin::dest_post_code},
    {9, "Comune           3: ", 40, &archives::Destin::dest_town},
    {10, "Provincia        4: ", 2, &archives::Destin::dest_province},
    {11, "Nazione          5: ", 2, &archives::Destin::dest_country},
    {12, "                 6: ", 40, &archives::Destin::dest_line6},
    {14, "Responsabile      : ", 40, &archives::Destin::dest_contact},
    {15, "Telefono          : ", 40, &archives::Destin::dest_phone},
    {16, "Orario di Apertura: ", 40, &archives::Destin::dest_opening_hours},
    {17, "Giorno di Chiusura: ", 40, &archives::Destin::dest_closing_day},
    {19, "Tipo Dato         : ", 10, &archives::Destin::dest_data_kind},
    {20, "Riferimento Numero: ", 10, &archives::Destin::dest_reference},
};

}  // namespace

void PartyDesk::DESTI() {
    trace.enter("DESTI");
    // The slots belong to the customer's number, which a new card has not
    // got until it is saved.
    if (new_party()) {
        notice("DESTINAZIONI", "Salvare prima il cliente (F2)");
        return;
    }
    while (true) {
        archives::Destin place;
        const int slot = documents::DESTI(screen, archive, current, place);
        if (slot < 1) break;
        edit_destination(slot, place);
    }
    console.screen().mark_all_dirty();
}

// The form of slot `slot`: ESC anywhere writes nothing; after the last
// field the destination is written, a new one under a new record number.
void PartyDesk::edit_destination(int slot, archives::Destin place) {
    const long key_record = (current - 1) * 100 + slot;
    archive.O(kDestinationIndex);
    archive.get(kDestinationIndex, key_record);
    archives::Kidest key;
    archives::L_152(archive.buffer(kDestinationIndex), key);
    const long record = archives::whole(key.destination_record.value);
    archives::Indest counter;
    read_record_1(kDestinationCount, counter, [](const archives::Record& r, archives::Indest& f,
                                                 const archives::LayoutContext& c) { archives::L_51(r, f, c); });
    const long shown_record = record > 0 ? record : archives::whole(counter.destination_count.value) + 1;

    // A framed window whose inside hides the card under it.
    framework::WindowDescriptor window = framework::message_window(5, 3, 25, 75);
    window.style = 1;
    framework::SavedScreen saved = framework::FINAPRI(
        console.screen(), window,
        "Destinazione: " + framework::format_mask("###", slot) + " / " +
            framework::format_mask("#####", static_cast<int>(shown_record)) + " / " +
            framework::format_mask("######", static_cast<int>(key_record)) + " -           [" +
            framework::format_mask("#####", static_cast<int>(archives::whole(counter.destination_count.value))) + "]");
    for (const DestinationField& f : kForm) {
        show(f.row, 4, f.caption, 0, 11);
        show(f.row, 24, archives::fit(archives::trim_right(place.*f.value), static_cast<size_t>(f.width)), 1, 11);
    }
    size_t i = 0;
    while (i < std::size(kForm)) {
        const DestinationField& f = kForm[i];
        const int exit = edit(f.row, 24, -f.width, archives::trim_right(place.*f.value));
        if (exit == framework::kExitEsc) {
            framework::FINCHIU(console.screen(), std::move(saved));
            return;
        }
        if (exit == framework::kExitUp) {
            if (i > 0) --i;
            continue;
        }
        place.*f.value = edited();
        ++i;
    }
    framework::FINCHIU(console.screen(), std::move(saved));

    place.dest_spare.clear();
    archive.O(kDestinations);
    long target = record;
    save_whole([&] {
        if (target < 1) target = archives::take_next(archive, kDestinationCount, 1, "destination_count");
        archives::W_53(place, archive.buffer(kDestinations));
        archive.put(kDestinations, target);
        if (record < 1)
            archives::set_counter(archive, kDestinationIndex, key_record, "destination_record", target);
    });
    archive.close(kDestinationCount);
    archive.close(kDestinationIndex);
    archive.close(kDestinations);
}

}  // namespace qira::partydesk
