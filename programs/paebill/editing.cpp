// TRASMIX: the transmitter's code, phone and e-mail; ALTRIX: the four codes
// and the chargeability. What the user confirms is written back into the
// company record field by field, under the record's lock, so that nothing
// else of the record (another terminal's change, a default only held in
// memory) is written with it.
#include "archives/counters.h"
#include "archives/record.h"
#include "documents/einvoice_codes.h"
#include "framework/field_editor.h"
#include "programs/paebill/paebill.h"

namespace qira::paebill {

using archives::fit;
using archives::trim;

// Edits two groups of company settings on screen and saves what was confirmed. TRASMIX and ALTRIX
// work on local copies and step through their fields by index, with Up going back; Esc leaves
// before `company` or the record is touched. After the last field they update `company` and then
// call store, which reports a failed write instead of passing it on. The running program therefore
// goes on with the new values even when the record was not changed.
void PaeBill::store(std::initializer_list<std::pair<std::string_view, std::string>> fields) {
    try {
        save_whole([&] {
            // The callback ignores the text now stored, so a change another terminal made to the
            // same field is replaced, while fields not listed are left alone.
            for (const auto& field : fields)
                archives::change_field(archive, archives::Dikta_slot, 1, field.first,
                                       [&](std::string_view) { return field.second; });
        });
    } catch (const std::exception& e) {
        say("Dati della ditta non salvati: " + std::string(e.what()), true);
    }
}

void PaeBill::TRASMIX() {
    trace.enter("TRASMIX");
    std::string code = company.sender_fiscal_code, phone = company.sender_phone, email = company.sender_email;
    struct Field {
        int row, column, width;
        std::string* value;
    };
    // The table points at the local strings, so an accepted field is kept there when the user
    // moves back and forth.
    const Field fields[] = {{4, 90, 16, &code}, {5, 90, 20, &phone}, {7, 74, 40, &email}};
    for (int i = 0; i < 3;) {
        const Field& f = fields[i];
        const int exit = edit(f.row, f.column, -f.width, fit(*f.value, static_cast<size_t>(f.width)));
        if (exit == framework::kExitEsc) return;
        *f.value = edited();
        // Up on the phone (1) goes back to 0; the test on i keeps the index from reaching -1.
        // Leaving the e-mail (2) with another key gives 3 and ends the loop.
        i = exit == framework::kExitUp && i > 0 ? i - 1 : i + 1;
    }
    // The cast matters: tolower is undefined for a negative char, which an accented letter can be.
    for (char& c : email) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    show(7, 74, fit(email, 40), 0, 7);
    company.sender_fiscal_code = code;
    company.sender_phone = phone;
    company.sender_email = email;
    store({{"sender_fiscal_code", code}, {"sender_phone", phone}, {"sender_email", email}});
}

// A code field with its list on F9; false on ESC.
bool PaeBill::edit_code(int row, documents::CodeList list, std::string& code) {
    while (true) {
        const int exit = edit(row, 37, -4, fit(code, 4));
        if (exit == framework::kExitEsc) return false;
        code = edited();
        if (exit != 9) return true;
        const int chosen = documents::RICEX(console, list);
        // The choice counts from 1, so row 3 is index 2, and the code is the first four characters
        // of that row. The loop then edits again with the chosen code proposed; 0 or less keeps
        // what was typed.
        if (chosen > 0) code = documents::code_list_rows(list)[static_cast<size_t>(chosen - 1)].substr(0, 4);
    }
}

void PaeBill::ALTRIX() {
    trace.enter("ALTRIX");
    std::string codes[] = {company.tax_regime, company.default_document_kind, company.payment_terms,
                           company.payment_method};
    const documents::CodeList lists[] = {documents::CodeList::tax_regime, documents::CodeList::document_type,
                                         documents::CodeList::payment_condition,
                                         documents::CodeList::payment_method};
    std::string chargeability = chargeability_;
    for (int i = 0; i < 5;) {
        if (i < 4) {
            const int before = i;
            if (!edit_code(21 + i, lists[i], codes[i])) return;
            // edit_code returns only whether to go on, so the key that ended its last edit is read
            // from the field editor's state.
            i = field.exit_code == framework::kExitUp && before > 0 ? before - 1 : before + 1;
            continue;
        }
        const int exit = edit(26, 37, -1, chargeability);
        if (exit == framework::kExitEsc) return;
        if (exit == framework::kExitUp) {
            i = 3;
            continue;
        }
        std::string typed = trim(edited());
        for (char& c : typed) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (typed != "I" && typed != "D" && typed != "S") {
            beep();
            continue;
        }
        // Assigned only after the check, so a refused letter brings back the previous value.
        chargeability = typed;
        ++i;
    }
    for (std::string& code : codes) {
        code = trim(code);
        for (char& c : code) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    company.tax_regime = codes[0];
    company.default_document_kind = codes[1];
    company.payment_terms = codes[2];
    company.payment_method = codes[3];
    // Not among the stored fields: it lasts for this run, until FATPA clears it.
    chargeability_ = chargeability;
    store({{"tax_regime", codes[0]},
           {"default_document_kind", codes[1]},
           {"payment_terms", codes[2]},
           {"payment_method", codes[3]}});
}

}  // namespace qira::paebill
