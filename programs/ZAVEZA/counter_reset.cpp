// AZZERA: the delivery count set to a new value; lowered, the deliveries
// above it may be emptied.
#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/numbers.h"
#include "framework/windows.h"
#include "citrus/delivery_store.h"
#include "programs/ZAVEZA/zaveza.h"

namespace qira::zaveza {

// Gives the next step: back to the number when the edit is left with ESC or the value is out of
// range, otherwise to the deliveries, whether or not the count was changed.
int Zaveza::AZZERA() {
    trace.enter("AZZERA");
    count_ = stored_delivery_count();
    if (edit(4, 113, 5, std::to_string(count_)) == framework::kExitEsc) return kNumber;
    const long wanted = archives::whole(edited());
    if (wanted < 0 || wanted > citrus::kMostDeliveries) {
        beep();
        return kNumber;
    }
    if (wanted == count_) return kDeliveries;
    // Raising the count empties nothing, so it is done without a question.
    if (wanted > count_) {
        citrus::reset_delivery_count(archive, wanted, false);
        return kDeliveries;
    }
    framework::SavedScreen saved = framework::FINAPRI(
        screen.screen(), framework::message_window(10, 40, 20, 100), "ANNULLA MOVIMENTI");
    // The saved screen is moved away here, so this may run only once on each way out.
    const auto close = [&] { framework::FINCHIU(screen.screen(), std::move(saved)); };
    show(12, 42, "Movimenti   : " + framework::format_mask("#####", static_cast<int>(count_)), 0, 11);
    show(13, 42, "Nuovo valore: " + framework::format_mask("#####", static_cast<int>(wanted)), 0, 11);
    // ESC gives no value, which keeps it apart from a typed NO. Input is forced to upper case so
    // that "si" also matches SI.
    const auto answer = [&](int row, const std::string& prompt) -> std::optional<std::string> {
        show(row, 42, prompt, 0, 11);
        field.upper_case = 1;
        const int code = edit(row, 42 + static_cast<int>(prompt.size()), -2, "NO");
        field.upper_case = 0;
        if (code == framework::kExitEsc) return std::nullopt;
        return archives::trim(edited());
    };
    const std::optional<std::string> go = answer(15, "Procedo [SI/NO]: ");
    if (!go || *go != "SI") {
        close();
        return kDeliveries;
    }
    // Lowering from 120 to 100 asks about deliveries 101 to 120.
    const std::optional<std::string> empty =
        answer(18, "Vuoi annullare i movimenti dal " + framework::format_mask("#####", static_cast<int>(wanted + 1)) +
                       " al " + framework::format_mask("#####", static_cast<int>(count_)) + " [SI/NO]: ");
    close();
    // ESC here leaves the count as it was, while a NO still lowers it and only keeps the
    // deliveries above it from being emptied.
    if (!empty) return kDeliveries;
    save_whole([&] { citrus::reset_delivery_count(archive, wanted, *empty == "SI"); });
    return kDeliveries;
}

}  // namespace qira::zaveza
