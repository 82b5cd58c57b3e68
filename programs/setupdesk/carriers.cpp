// 2000: the carriers, record n of VETTOR for carrier n, of the company and
// year. The count is taken from the file itself: a year whose VETTOR was
// never copied shows no carriers instead of empty ones, and PARAM's count is
// set from it when a carrier is added, under the lock of the settings record
// so that two terminals never add the same number.
#include "archives/counters.h"
#include "archives/numtext.h"
#include "framework/numbers.h"
#include "framework/picklist.h"
#include "programs/setupdesk/numbered_records.h"
#include "programs/setupdesk/setupdesk.h"

namespace qira::setupdesk {

namespace {

constexpr int kLabel = 0, kBackground = 11;


struct CarrierField {
    int row;
    int width;  // below 0 text
    std::string archives::Vettor::*text;
};

// The rows of the carrier fields start at the name; values at one column.
constexpr int kNameRow = 6, kValueCol = 19;

}  // namespace

long SetupDesk::carrier_count() {
    archive.O(archives::Vettor_slot);
    const long count = archive.file(archives::Vettor_slot).count();
    archive.close(archives::Vettor_slot);
    return count;
}

int SetupDesk::r2000() {
    trace.enter(2000);
    framework::WindowDescriptor window = framework::message_window(2, 1, 12, 50);
    window.title_position = 1;
    framework::SavedScreen saved = framework::FINAPRI(screen.screen(), window, "GESTIONE VETTORI");
    browse_records([this] { return carrier_count(); },
                   [this](long count, long current) {
                       draw_carrier_labels(count);
                       return ask_carrier(count, current);
                   },
                   [this](long n, long count) { return r2005(n, count); });
    framework::FINCHIU(screen.screen(), std::move(saved));
    return step::form;
}

void SetupDesk::draw_carrier_labels(long count) {
    show(4, 2, "Codice Vettore : " + std::string(4, '\xFA') + "  [" +
                   framework::format_mask("####", static_cast<float>(count)) + "]",
         kLabel, kBackground);
    show(5, 2, std::string(48, '\xC4'), kLabel, kBackground);
    constexpr std::string_view kLabels[] = {"Ragione sociale: ", "Indirizzo......: ", "Citta'.........: ",
                                            "Partita IVA....: ", "Prezzo viaggio.: "};
    constexpr int kWidths[] = {30, 30, 30, 16, 8};
    for (int i = 0; i < 5; ++i)
        show(kNameRow + i, 2, std::string(kLabels[i]) + std::string(static_cast<size_t>(kWidths[i]), '\xFA'),
             kLabel, kBackground);
}

// The carrier number: the carrier to show, 0 to ask again, -1 to leave.
long SetupDesk::ask_carrier(long count, long current) {
    show_bar(bars_.search);
    const int code = edit(4, kValueCol, 4, "", 1);
    const RecordChoice choice = choose_record(code, edited(), count, current, [&] { return r6010(count); });
    if (choice.refused) beep();
    return choice.record;
}

// 6010: the carriers sorted by name; the number chosen, or -1.
int SetupDesk::r6010(long count) {
    std::vector<std::string> rows;
    archive.O(archives::Vettor_slot);
    for (long n = 1; n <= count; ++n) {
        archive.get(archives::Vettor_slot, n);
        archives::Vettor carrier;
        archives::L_23(archive.buffer(archives::Vettor_slot), carrier);
        rows.push_back(carrier.carrier_name + " \xB3 " + carrier.carrier_town + " \xB3 " +
                       framework::format_mask("####", static_cast<float>(n)));
    }
    archive.close(archives::Vettor_slot);
    framework::WindowDescriptor window = framework::window_at(1, 1, 25, 0);
    window.style = 1;
    window.title_position = 2;
    window.shadow = 2;
    window.shadow_colour = 7;
    window.text_colour = 240;
    window.frame_colour = window.title_colour = 112;
    return framework::SCELTA(console, rows, 1, 1, window, "GESTIONE VETTORI", 0, 207);
}

// 2005: carrier n shown and edited; written after its trip price. Returns
// the carrier to show next (page keys on the name), 0 for the number again.
long SetupDesk::r2005(long n, long count) {
    archives::Vettor carrier;
    archive.O(archives::Vettor_slot);
    archive.get(archives::Vettor_slot, n);
    archives::L_23(archive.buffer(archives::Vettor_slot), carrier);
    archives::Record kept = archive.buffer(archives::Vettor_slot);
    archive.close(archives::Vettor_slot);
    const CarrierField fields[] = {
        {6, -30, &archives::Vettor::carrier_name},
        {7, -30, &archives::Vettor::carrier_address},
        {8, -30, &archives::Vettor::carrier_town},
        {9, -16, &archives::Vettor::carrier_tax_code},
    };
    show(4, kValueCol, framework::format_mask("####", static_cast<float>(n)), kLabel, kBackground);
    for (const CarrierField& f : fields)
        show(f.row, kValueCol, archives::trim_right(archives::nul_to_blank(carrier.*f.text)), kLabel, kBackground);
    auto show_price = [&] {
        show(10, kValueCol, framework::format_mask("#####.##", carrier.carrier_trip_price.value), kLabel,
             kBackground);
    };
    show_price();
    show_bar(bars_.page);
    for (size_t i = 0; i <= std::size(fields);) {
        const bool price = i == std::size(fields);
        const int row = price ? 10 : fields[i].row;
        std::string& value = price ? carrier.carrier_trip_price.text : carrier.*fields[i].text;
        const int code = edit(row, kValueCol, price ? 8 : fields[i].width, value, i == 0 ? 1 : 0);
        if (code == framework::kExitEsc) return 0;
        if (i == 0 && code == framework::kExitPageUp) return n <= 1 ? n : n - 1;
        if (i == 0 && code == framework::kExitPageDown) return n >= count ? n : n + 1;
        if (code == framework::kExitUp && i > 0) {
            --i;
            continue;
        }
        if (i == 0 && archives::trim(edited()).empty()) {
            beep();
            continue;
        }
        value = edited();
        if (price) {
            carrier.carrier_trip_price.value = archives::read_single(value);
            show_price();
        }
        ++i;
    }
    write_carrier(n, count, carrier, kept);
    return 0;
}

// A carrier is written at its number; a new one takes the number after the
// file's last under the settings record's lock, and the count follows.
void SetupDesk::write_carrier(long n, long count, const archives::Vettor& carrier, archives::Record kept) {
    auto put = [&](long record) {
        archive.O(archives::Vettor_slot);
        archives::Record& buffer = archive.buffer(archives::Vettor_slot);
        buffer = kept;
        archives::W_23(carrier, buffer);
        archive.put(archives::Vettor_slot, record);
        archive.close(archives::Vettor_slot);
    };
    if (n <= count) {
        put(n);
        return;
    }
    // The new record and the count, both or neither.
    save_whole([&] {
        archives::change_field(archive, archives::Param_slot, 1, "par_carrier_count", [&](std::string_view) {
            const long number = carrier_count() + 1;
            put(number);
            return std::to_string(number);
        });
    });
    archive.close(archives::Param_slot);
}

}  // namespace qira::setupdesk
