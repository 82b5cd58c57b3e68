// 54000: the company data form. The whole company record is shown; its
// fields are edited one after the other and the record is written after the
// last one; ESC leaves it as it was. From the company-code field (DIK) the
// terminal switches to another company, picks one from a list or creates
// one (its number taken under the lock of INDIT.DAT).
#include <algorithm>
#include <filesystem>
#include <cctype>

#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/dates.h"
#include "framework/legend.h"
#include "framework/numbers.h"
#include "framework/picklist.h"
#include "framework/windows.h"
#include "launcher/handover/new_company.h"
#include "launcher/handover/terminal_records.h"
#include "platform/paths/paths.h"
#include "programs/textdeck/textdeck.h"

namespace qira::textdeck {

namespace {

using archives::Dikta;

constexpr int kText = 0, kBack = 7, kHighlight = 4;

// The kind picks how edit_company reads and checks a field and how shown prints it. Text, number
// and email print alike; number differs from text in the sign of the width given to edit, and
// email is put in lower case after the edit.
enum class Kind { text, number, date, sex, email, pin, company };

struct FormField {
    int row, col;
    const char* caption;  // written left of the value, or null
    int caption_col;
    // Pointing at a member of Dikta lets one loop draw, edit and store the whole table. A null
    // pointer sends text_of to shared_articles_company, which holds a text and a float instead of
    // a plain string.
    std::string Dikta::*value;  // null for the shared company, a number field
    int width;
    Kind kind = Kind::text;
};

// The fields in the order Enter walks them.
const std::vector<FormField>& form_fields() {
    // Positions in this table matter as well as the order: kNameField and kNoteField are indexes
    // into it, so a row put in or moved among the first three changes which field answers the
    // special keys. The list is built on the first call and shared by the later ones.
    static const std::vector<FormField> fields = {
        {2, 26, "Ragione Sociale.......: ", 2, &Dikta::company_name, 40},
        {3, 26, nullptr, 0, &Dikta::company_name2, 40},
        {4, 26, "Note..................: ", 2, &Dikta::company_note, 40},
        {5, 26, "Indirizzo.............: ", 2, &Dikta::company_address, 30},
        {5, 67, "Civico: ", 59, &Dikta::company_street_number, 7},
        {6, 26, "Citta'................: ", 2, &Dikta::company_city, 30},
        {6, 67, "Prov..: ", 59, &Dikta::company_province, 2},
        {7, 67, "Cap...: ", 59, &Dikta::company_post_code, 5},
        {7, 26, "Partita IVA...........: ", 2, &Dikta::company_vat_number, 11},
        {8, 26, "Codice Fiscale........: ", 2, &Dikta::company_fiscal_code, 16},
        {8, 74, "Sesso [M/F/X]: ", 59, &Dikta::legal_rep_sex, 1, Kind::sex},
        {2, 95, "Capitale Sociale: ", 77, &Dikta::share_capital, 20},
        {3, 95, "C.C.I.A.A.......: ", 77, &Dikta::chamber_of_commerce, 25},
        {4, 95, "Rea.............: ", 77, &Dikta::rea_province, 2},
        {4, 98, nullptr, 0, &Dikta::rea_number, 20},
        {6, 95, "Reg. Imprese....: ", 77, &Dikta::company_register, 25},
        {8, 85, "Nome..: ", 77, &Dikta::legal_rep_name, 35},
        {9, 85, "CodFis: ", 77, &Dikta::legal_rep_fiscal_code, 16},
        {11, 12, "Telefono: ", 2, &Dikta::company_phone, 30},
        {12, 12, "Email...: ", 2, &Dikta::company_email, 30, Kind::email},
        {11, 107, "Layout Documento principale:", 78, &Dikta::main_layout, 8},
        {12, 107, "secondario:", 95, &Dikta::second_layout, 8},
        {15, 10, "USL n\xF8: ", 2, &Dikta::pesticide_licence_number, 5},
        {15, 34, "Data: ", 28, &Dikta::pesticide_licence_date, 6, Kind::date},
        {17, 21, "Sede di          : ", 2, &Dikta::phyto_office, 20},
        {18, 21, "Codice Produttore: ", 2, &Dikta::phyto_producer_code, 20},
        {20, 21, "Ditta            : ", 2, &Dikta::po_firm, 20},
        {21, 21, "Fornitrice       : ", 2, &Dikta::po_supplier, 20},
        {23, 26, "Codice Fornitore      : ", 2, &Dikta::chain_supplier_code, 15, Kind::number},
        {24, 26, "Codice Cliente        : ", 2, &Dikta::chain_customer_code, 15, Kind::number},
        {26, 10, "Numero: ", 2, &Dikta::pgi_certificate_number, 10},
        {26, 34, "Data: ", 28, &Dikta::pgi_certificate_date, 6, Kind::date},
        {28, 14, "BDNOO     : ", 2, &Dikta::bdnoo_number, 25},
        {29, 14, "GLOBAL GAP: ", 2, &Dikta::global_gap_number, 25},
        {30, 14, "COC       : ", 2, &Dikta::coc_number, 15},
        {32, 10, "ASSIST: ", 2, &Dikta::assist_reference, 40},
        {15, 104, "PIN            : ", 87, &Dikta::sian_pin, 15, Kind::pin},
        {16, 104, "Id Stabilimento: ", 87, &Dikta::plant_id, 10},
        {22, 99, "Cod. Ditta: ", 87, &Dikta::fuel_company_code, 20},
        {23, 115, "Codice Utente abilitato   : ", 87, &Dikta::fuel_user_code, 4},
        {24, 113, "Sezione Doganale        : ", 87, &Dikta::customs_section, 6},
        {30, 112, "Articoli . con la Ditta: ", 87, nullptr, 3, Kind::company},
    };
    return fields;
}

constexpr size_t kNameField = 0, kNoteField = 2;

// What the company-code field gives back when it created a company: the form
// opens again, on the new one.
constexpr int kNewCompany = -1;

std::string& text_of(const FormField& f, Dikta& d) { return f.value ? d.*f.value : d.shared_articles_company.text; }
const std::string& text_of(const FormField& f, const Dikta& d) {
    return f.value ? d.*f.value : d.shared_articles_company.text;
}

// NULs and trailing blanks are taken off before the PIN is turned into asterisks, so their number
// follows the PIN's length and not the width of the stored field.
std::string shown(const FormField& f, const Dikta& d) {
    const std::string value = archives::trim_right(archives::nul_to_blank(text_of(f, d)));
    if (f.kind == Kind::pin) return std::string(value.size(), '*');
    if (f.kind == Kind::date) return framework::DATBAR(value);
    return value;
}

}  // namespace

void TextDeck::r55500(const Dikta& d) {
    framework::WindowDescriptor window = framework::form_window(1, 1, 47, 120);
    (void)framework::FINAPRI(screen.screen(), window, "");
    show(1, 2, "Gestione DITTA - codice : ", 15, 1);
    show(1, 28, terminal.company_code, 15, 1);
    for (int row = 2; row <= 12; ++row) show(row, 76, "\xB3", kText, kBack);
    show(13, 2, std::string(118, '\xC4'), kText, kBack);
    show(7, 77, "RAPPRESENTANTE LEGALE", kText, kBack);
    show(14, 2, "FITOFARMACI - Abilitazione vendita", kText, kBack);
    show(16, 2, "SERVIZIO FITOSANITARIO REGIONALE", kText, kBack);
    show(19, 2, "FORNITORE OP", kText, kBack);
    show(22, 2, "TRACCIATO FILCONAD", kText, kBack);
    show(25, 2, "Certificato IGP", kText, kBack);
    show(14, 86, "\xDA SIAN " + std::string(26, '\xC4') + "\xBF", kText, kBack);
    show(20, 86, "\xDA CARBURANTI " + std::string(20, '\xC4') + "\xBF", kText, kBack);
    show(28, 86, "\xDA Archivi Condivisi " + std::string(13, '\xC4') + "\xBF", kText, kBack);
    show(29, 88, "Clienti  .", kText, kBack);
    show(31, 88, "Fatture  .", kText, kBack);
    show(33, 2, "\xDA Fattura Elettronica " + std::string(95, '\xC4') + "\xBF", kText, kBack);
    show_einvoice_box(d);
    for (const FormField& f : form_fields()) {
        if (f.caption) show(f.row, f.caption_col, f.caption, kText, kBack);
        // The full width is filled with dots and the trimmed value written over them, so the part
        // of a field still free stays visible.
        show(f.row, f.col, std::string(static_cast<size_t>(f.width), '\xFA'), kText, kBack);
        show(f.row, f.col, shown(f, d), kText, kBack);
    }
    // Inside the frame, which is column 120.
    show(11, 116, ".PDF", kText, kBack);
    show(12, 116, ".PDF", kText, kBack);
}

// 54000. A company without a name (one just created) opens at its name,
// any other at its code.
int TextDeck::r54000() {
    trace.enter(54000);
    const framework::SavedScreen saved = framework::SALVSCH(screen.screen());
    Dikta d;
    bool created = true;
    // One pass for each company opened. After a creation dik has already changed the company code,
    // so the next pass reads record 1 again and draws the form anew. d stands outside the loop
    // because the write below needs it.
    while (created) {
        created = false;
        read_record_1(archives::Dikta_slot, d, archives::L_60);
        r55500(d);
        show_bar(framework::function_tags({}));
        const bool nameless = archives::trim(archives::nul_to_blank(d.company_name)).empty();
        // A named company stops at its code first. When dik gives 0 the form goes on with this
        // company from the note, leaving the name to F9. A nameless one skips the code field and
        // starts at the name.
        if (!nameless) {
            const int switched = dik();
            if (switched == kNewCompany) {
                created = true;
                continue;
            }
            if (switched != 0) return switched;
        }
        created = edit_company(d, nameless ? kNameField : kNoteField);
    }
    // A step other than 0 ends the form before the write, so what was typed into d is dropped.
    // After COPDAT this also keeps the old record in d from being written over the one just
    // copied.
    if (edit_ended_ != 0) return edit_ended_;
    write_company_record(d);
    company = d;
    return kLabel2;
}

// The form's fields from `first` on, Enter walking them. Whether the
// company-code field created a company (the form then opens on it);
// otherwise edit_ended_ holds the step that ends the form before the
// write, 0 when the last field was passed.
bool TextDeck::edit_company(Dikta& d, size_t first) {
    edit_ended_ = 0;
    const std::vector<FormField>& fields = form_fields();
    // The loop has no step of its own: a continue that leaves i alone opens the same field again,
    // which is how refused input comes back to its field.
    for (size_t i = first; i < fields.size();) {
        const FormField& f = fields[i];
        if (i == kNameField || i == kNameField + 1) show_bar(framework::function_tags({{9, "Copia DAT"}}));
        else if (i == kNoteField)
            show_bar(framework::function_tags({{2, "Codici"}, {5, "Fatt Ele"}, {8, "Codice"}, {9, "RagSociale"}}));
        else show_bar(framework::function_tags({}));
        int code;
        std::string value;
        if (f.kind == Kind::pin) {
            // The PIN opens empty and masked, so the stored one is not put on the screen. A blank
            // answer means no change: the stored text is kept.
            field.masked = 1;
            code = edit(f.row, f.col, -f.width, "");
            value = archives::trim(edited()).empty() ? text_of(f, d) : edited();
        } else if (f.kind == Kind::date) {
            code = edit_date(f.row, f.col, archives::trim(text_of(f, d)), kText, kBack);
            value = edited();
            // ESC is let through unchecked, or a half-typed date would hold the user in the form.
            // On a refusal nothing is stored and the field opens again with the old date.
            if (code != framework::kExitEsc && framework::r21000(value) != 0) {
                beep();
                continue;
            }
        } else {
            code = edit(f.row, f.col, f.kind == Kind::number || f.kind == Kind::company ? f.width : -f.width,
                        archives::trim_right(archives::nul_to_blank(text_of(f, d))));
            value = edited();
        }
        if (code == framework::kExitEsc) {
            edit_ended_ = kLabel2;
            return false;
        }
        if (i == kNameField && code == 9) {
            edit_ended_ = copdat();
            return false;
        }
        if (i == kNoteField) {
            if (code == 9) {
                text_of(f, d) = value;
                i = kNameField;
                continue;
            }
            if (code == 5) {
                // The field opens again from d after the settings, so the note just typed must be
                // in d first or it would be lost. F9 and F8 store it for the same reason.
                text_of(f, d) = value;
                fattele(d);
                continue;
            }
            if (code == 8) {
                text_of(f, d) = value;
                // dik runs from inside the walk here. 0 comes back to the note with d untouched, a
                // new company returns true so that r54000 reads its record, and a switch ends the
                // form. In the last two cases the edits held in d are not written.
                const int again = dik();
                if (again == kNewCompany) return true;
                if (again != 0) {
                    edit_ended_ = again;
                    return false;
                }
                continue;
            }
            if (code == 2) {
                notice("ATTENZIONE", "Programma non trovato: docdesk2");
                continue;
            }
        }
        // An empty answer is refused as well, and this test comes before the one for Up, so the
        // field is left with F, M, X or ESC.
        if (f.kind == Kind::sex && value != "F" && value != "M" && value != "X") {
            beep();
            continue;
        }
        if (f.kind == Kind::email) value = archives::lower_case(value);
        if (f.kind == Kind::company) {
            value = archives::trim(value);
            // A company number must be typed with its leading zeros, as in the DIKTA file names:
            // "7" is refused and "007" passes. Text without a number above 0 is let through.
            if (archives::whole(value) > 0 && value.size() < 3) {
                beep();
                continue;
            }
        }
        text_of(f, d) = value;
        if (f.kind == Kind::company) d.shared_articles_company.value = static_cast<float>(archives::read_number(value));
        // The dots wipe the old value first, so a shorter new one leaves no tail behind it.
        show(f.row, f.col, std::string(static_cast<size_t>(f.width), '\xFA'), kText, kBack);
        show(f.row, f.col, shown(f, d), kText, kBack);
        // Up stores the value like Enter and then goes one field back. At the name that would take
        // the unsigned i below 0, and at the note it would lead into the name, which is reached by
        // F9; in these two fields Up goes forward like Enter.
        const bool back = code == framework::kExitUp && i != kNameField && i != kNoteField;
        if (back) {
            --i;
            continue;
        }
        if (i == kNameField + 1) {
            i = kNoteField;  // the name's two lines come back to the note
            continue;
        }
        ++i;
    }
    return false;
}

// COPDAT: the DAT company's files of the work year, its company record and
// its settings copied over this company's; the program ends after it.
int TextDeck::copdat() {
    // Asks, copies, waits for a key and closes its window. The step returned is the same after a
    // copy, a refusal or an error, so edit_company ends the form without a write in each case.
    trace.enter("COPDAT");
    const std::string co = terminal.company_code;
    framework::WindowDescriptor window = framework::form_window(12, 12, 23, 62);
    window.title_position = 1;
    framework::SavedScreen saved = framework::FINAPRI(screen.screen(), window, "COPIA ARCHIVI DAT");
    show(13, 14, "ATTENZIONE!!!", kText, kBack);
    show(14, 14, "I dati della Ditta " + co + " verranno sostituiti", kText, kBack);
    show(15, 14, "con quelli della Ditta DAT.", kText, kBack);
    if (answered_si(21, 14, "PROCEDO CON LA COPIA [SI/NO]: ", kText, kBack) && co != "DAT") {
        archive.close_all();
        std::string error;
        if (copy_dat_company(std::filesystem::current_path(), year_code, co, error)) {
            beep();
            show(20, 14, "CREAZIONE EFFETTUATA CON SUCCESSO.", kText, kBack);
        } else {
            beep();
            show(20, 14, archives::fit(error, 48), 15, 4);
        }
        framework::wait_for_key(console);
    }
    framework::FINCHIU(screen.screen(), std::move(saved));
    return framework::kExitStep;
}

// DIK: the company-code field. 0 when the form goes on, kNewCompany when a
// company was created (the terminal's company now); otherwise the step that
// ends the program after a switch.
int TextDeck::dik() {
    trace.enter("DIK");
    archives::Indit count_record;
    read_record_1(archives::Indit_slot, count_record, archives::L_8);
    // A count below 0 is taken as 0. Numbers from 1 to companies pick an existing company and
    // companies + 1 asks for a new one: with 4 companies, typing 4 opens the fourth and typing 5
    // starts a creation.
    const long companies = std::max(0L, archives::whole(count_record.indit_companies.text));
    for (;;) {
        show_bar(framework::function_tags({{5, "Hub"}, {9, "Ricerca"}}));
        const int code = edit(1, 28, -3, terminal.company_code);
        if (code == framework::kExitEsc) return 0;
        std::string entry = archives::trim(edited());
        if (code == 5) {
            // The partner's hub program is not part of this suite; its password
            // would never go on a command line.
            notice("ATTENZIONE", "Programma non trovato: partnerlink");
        }
        if (code == 9) {
            std::vector<std::string> rows;
            // There is one row more than there are companies, the last for DAT. The choice is used
            // as a row number from 1, so with 4 companies row 5 becomes the entry "DAT" before the
            // range check and is not taken as a request for a fifth company.
            for (long i = 1; i <= companies + 1; ++i) {
                std::string code = "DAT";
                if (i <= companies) {
                    code = std::to_string(i);
                    // Numbers are filled to three digits, 7 becoming 007; min keeps the unsigned
                    // subtraction from wrapping when a number is longer than that.
                    code.insert(0, 3 - std::min<size_t>(3, code.size()), '0');
                }
                // Only the records that exist are read: a missing one is not made.
                const std::filesystem::path file = paths::resolve("DIKTA." + code);
                Dikta other;
                std::error_code missing;
                if (std::filesystem::exists(file, missing)) {
                    const archives::DataFile dikta(file, archives::Dikta_length);
                    archives::L_60(dikta.get(1), other);
                }
                rows.push_back(archives::trim(other.company_name) + " " +
                               (i <= companies ? framework::format_mask("###", static_cast<float>(i)) : "DAT"));
            }
            framework::WindowDescriptor window = framework::window_at(1, 1, 43, 0);
            window.style = 1;
            window.text_colour = 0xF0;
            window.frame_colour = 0xF9;
            const int chosen = framework::SCELTA(console, rows, 1, 1, window, "", 0, 0x4F);
            if (chosen < 1) return 0;
            entry = chosen == companies + 1 ? "DAT" : std::to_string(chosen);
        }
        const long value = archives::whole(entry);
        if (entry != "DAT" && (value < 1 || value > companies + 1)) {
            beep();
            continue;
        }
        if (value == companies + 1) {
            framework::WindowDescriptor window = framework::form_window(6, 25, 15, 77);
            window.title_position = 1;
            framework::SavedScreen saved = framework::FINAPRI(screen.screen(), window, "CREAZIONE NUOVA AZIENDA");
            bool create = false;
            // N is offered as the answer, so Enter alone creates nothing. An answer other than S,
            // N or ESC asks again.
            for (;;) {
                show(14, 26, " Confermi [S/N] : ", kText, kBack);
                const int answer = edit(14, 44, -1, "N");
                if (answer == framework::kExitEsc || edited() == "N") break;
                if (edited() == "S") {
                    create = true;
                    break;
                }
            }
            framework::FINCHIU(screen.screen(), std::move(saved));
            if (!create) return 0;
            // From here entry holds the code taken for the new company, which is the one used
            // below, while value keeps the number typed and still tells that this was a creation.
            entry = handover::take_new_company(archive);
        }
        const bool created = value == companies + 1;
        std::string chosen_code = entry == "DAT" ? "DAT" : std::to_string(archives::whole(entry));
        if (chosen_code != "DAT") chosen_code.insert(0, 3 - std::min<size_t>(3, chosen_code.size()), '0');
        // The choice goes into the Tty file, the archive's codes and the terminal. They must
        // change together, or the files opened and the code on the screen would belong to
        // different companies.
        archive.O(archives::Tty_slot);
        handover::write_positions(archive, 10, chosen_code);
        archive.close(archives::Tty_slot);
        // The hand-over at the exit names the company chosen, not the old one.
        if (archive.codes().archive == archive.codes().company) archive.codes().archive = chosen_code;
        // Replaced after the comparison above, which needs the old company code to tell whether
        // the company was using its own archive.
        archive.codes().company = chosen_code;
        terminal.company_code = chosen_code;
        show(1, 28, chosen_code, 15, 1);
        // Enter on the unchanged code is handled as a switch too, so the form goes on with the
        // same company only after ESC, a list left without a choice or a refused creation.
        return created ? kNewCompany : framework::kExitStep;
    }
}

}  // namespace qira::textdeck
