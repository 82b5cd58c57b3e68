// The movement search and the reset of the register of moneybook.
#include <filesystem>
#include <system_error>

#include "archives/numtext.h"
#include "framework/dates.h"
#include "framework/legend.h"
#include "framework/numbers.h"
#include "framework/picklist.h"
#include "platform/paths/paths.h"
#include "programs/moneybook/moneybook.h"

namespace qira::moneybook {

// F9: one row a movement, sorted as text (so by the day first), in the
// pick list; the chosen movement's number, or -1.
int MoneyBook::search() {
    trace.enter("RICERCA");
    show_bar(framework::function_tags({}, {}, {}, "INVIO SELEZIONE"));
    const std::string bar(1, static_cast<char>(179));
    std::vector<std::string> rows;
    for (long k = 1; k <= count_; ++k) {
        archive.get(archives::Cassa_slot, k);
        archives::Cassa m;
        read_movement(m);
        std::string row = framework::DATBAR(m.cash_date) + bar + archives::fit(m.cash_description[0], 18) + bar;
        for (const archives::Num* a : {&m.cash_in, &m.cash_out, &m.cash_bank, &m.cash_suppliers})
            row += framework::format_mask("##,###.##", a->value) + bar;
        row += framework::format_mask("###,###.##", m.cash_customers.value);
        rows.push_back(std::move(row));
    }
    if (rows.empty()) return -1;
    framework::WindowDescriptor window = framework::window_at(1, 1, 50, 0);
    window.style = 1;
    window.title_position = 1;
    window.text_colour = 240;
    window.frame_colour = window.title_colour = 248;
    const std::string title = " Data  " + bar + "Descrizione 1     " + bar + "Entrata  " + bar + "Uscita   " + bar +
                              "Banca    " + bar + "Fornitori" + bar + "Clienti  ";
    return framework::SCELTA(console, rows, 1, 1, window, title, 0, 79);
}

// F8: "SI" deletes the register of the year and archive and ends; the next
// start finds both files empty. The files go while the counter record is
// locked, so no other terminal takes a number from them meanwhile.
int MoneyBook::reset() {
    trace.enter("AZZERA");
    while (true) {
        show(2, 22, "VUOI ANNULLARE LE REGISTRAZIONI [SI/NO]: ", 15, 4);
        const int exit = edit(2, 63, -2, "NO");
        const std::string answer = archives::trim(edited());
        if (exit == framework::kExitEsc || answer == "NO" || answer == "no") {
            show(2, 22, std::string(50, ' '), 0, 7);
            return step::number;
        }
        if (answer == "SI" || answer == "si") break;
        beep();
    }
    const std::string movements = archive.name(archives::Cassa_slot);
    archive.O(archives::Indcas_slot);
    const std::string counter = archive.name(archives::Indcas_slot);
    std::error_code failed;
    archive.while_locked(archives::Indcas_slot, 1, [&] {
        archive.close(archives::Cassa_slot);
        for (const std::string& name : {movements, counter}) {
            std::error_code e;
            std::filesystem::remove(paths::resolve(name), e);
            if (e) failed = e;
        }
    });
    archive.close_all();
    if (failed) notice("ERRORE", "Registro non cancellato del tutto: " + failed.message());
    return framework::kExitStep;
}

}  // namespace qira::moneybook
