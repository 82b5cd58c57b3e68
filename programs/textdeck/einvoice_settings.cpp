// FATTELE: the company's e-invoice settings, the 18 fields of the company
// record's bottom box, edited in order with their defaults and code lists.
// At the end the record is read again and only these fields are changed in
// it, so that nothing typed meanwhile elsewhere is undone.
#include <cctype>

#include "archives/record.h"
#include "documents/einvoice_codes.h"
#include "framework/legend.h"
#include "platform/paths/installation.h"
#include "programs/textdeck/textdeck.h"

namespace qira::textdeck {

namespace {

using archives::Dikta;
using documents::CodeList;

// These are the colours of all the box's writing except the entry field's own: black (0) on light
// grey (7).
constexpr int kText = 0, kBack = 7;

// The checks and transformations a field's entry goes through in fattele; any means that the text
// is stored as edited.
enum class Rule { any, yes_no, chargeability, email, password };

// One field of the box: where its caption and its entry stand, which member of the record it fills
// and how its entry is checked. Of the two defaults fixed_default is looked at first, so a row
// that gave both would never use its setting.
struct Step {
    int caption_row, caption_col;
    const char* caption;
    int row, col;
    // A pointer to member lets one table serve for showing, editing and saving: d.*s.value is the
    // field in whichever Dikta is at hand.
    std::string Dikta::*value;
    int width;
    Rule rule = Rule::any;
    const char* fixed_default = nullptr;
    const char* default_setting = nullptr;  // an installation setting gives the default
    int list = -1;                          // a CodeList, or -1
};

// The order of the rows is the order of entry, and a row's index is its step number in fattele.
// The same rows decide what is saved at the end, so a field added here is shown, edited and
// written without further code.
const std::vector<Step>& steps() {
    static const std::vector<Step> table = {
        {34, 3, "Creazione XML   [S/N]: ", 34, 26, &Dikta::create_xml, 1, Rule::yes_no},
        {35, 3, "Allego    PDF   [S/N]: ", 35, 26, &Dikta::attach_pdf, 1, Rule::yes_no},
        {34, 30, "Cartella: ", 34, 40, &Dikta::e_invoice_folder, 60},
        {37, 3, "Codice Fiscale       : ", 37, 26, &Dikta::sender_fiscal_code, 16},
        {38, 3, "Telefono             : ", 38, 26, &Dikta::sender_phone, 20},
        {39, 3, "Email                : ", 39, 26, &Dikta::sender_email, 40, Rule::email},
        {41, 3, "Regime Fiscale       : ", 41, 26, &Dikta::tax_regime, 4, Rule::any, "RF01", nullptr,
         static_cast<int>(CodeList::tax_regime)},
        {42, 3, "Tipo Documento       : ", 42, 26, &Dikta::default_document_kind, 4, Rule::any, "TD01", nullptr,
         static_cast<int>(CodeList::all_document_types)},
        {43, 3, "Condizioni Pagamento : ", 43, 26, &Dikta::payment_terms, 4, Rule::any, "TP02", nullptr,
         static_cast<int>(CodeList::payment_condition)},
        {44, 3, "Modalita'  Pagamento : ", 44, 26, &Dikta::payment_method, 4, Rule::any, "MP05", nullptr,
         static_cast<int>(CodeList::payment_method)},
        {45, 3, "Esigibilita' IVA IDS : ", 45, 26, &Dikta::company_vat_chargeability, 1, Rule::chargeability, "I"},
        {41, 34, "Tipo Cassa Previdenza: ", 41, 57, &Dikta::pension_fund_kind, 4, Rule::any, nullptr, nullptr,
         static_cast<int>(CodeList::pension_fund)},
        {39, 69, "Codice       : ", 39, 84, &Dikta::intermediary_code, 7, Rule::any, nullptr,
         "textdeck.intermediary_code"},
        {41, 69, "Denominazione: ", 41, 84, &Dikta::intermediary_name, 30, Rule::any, nullptr,
         "textdeck.intermediary_name"},
        {42, 69, "Nazione      : ", 42, 84, &Dikta::intermediary_country, 2, Rule::any, "IT"},
        {43, 69, "Partita IVA  : ", 43, 84, &Dikta::intermediary_vat_number, 16, Rule::any, nullptr,
         "textdeck.intermediary_vat_number"},
        {34, 101, "Id : ", 34, 106, &Dikta::e_invoice_service_id, 10},
        {35, 101, "Pwd: ", 35, 106, &Dikta::e_invoice_service_password, 10, Rule::password},
    };
    return table;
}

// An index into steps(): create_xml is 0, sender_email is 5 and tax_regime is 6. A row inserted
// above the tax regime must raise it by one, or the key bar changes one field too early.
constexpr size_t kFirstWithKeys = 6;  // from the tax regime on: "Hub" and "Ricerca"

// Record fields can come back filled with NULs or with blanks, and both count as empty, so that
// the defaults apply to a record never filled in.
bool empty(const std::string& text) { return archives::trim(archives::nul_to_blank(text)).empty(); }

// The value as it may appear on the screen: a password gives one asterisk for each character, with
// the trailing padding cut first so that it isn't counted.
std::string shown(const Step& s, const Dikta& d) {
    const std::string value = archives::trim_right(archives::nul_to_blank(d.*s.value));
    return s.rule == Rule::password ? std::string(value.size(), '*') : value;
}

// The entry defaults of FATTELE: the transmitter's fiscal code (the legal
// representative's, else the company's), phone and e-mail, the folder.
void einvoice_entry_defaults(Dikta& d) {
    // A field that already holds something is left alone, so these values only fill gaps. They go
    // into d at once, before the box is drawn, and reach the record only when the whole entry is
    // completed.
    if (empty(d.sender_fiscal_code))
        d.sender_fiscal_code = empty(d.legal_rep_fiscal_code) ? d.company_fiscal_code : d.legal_rep_fiscal_code;
    // Twenty characters is the width of the phone field in steps(); a longer company phone number
    // is cut to fit it.
    if (empty(d.sender_phone)) d.sender_phone = archives::trim(d.company_phone).substr(0, 20);
    if (empty(d.sender_email)) d.sender_email = archives::lower_case(archives::trim(d.company_email));
    if (empty(d.e_invoice_folder)) d.e_invoice_folder = "C:\\QIRA_ELE\\FatturePA\\FILE_ESTERNI\\XML";
}

}  // namespace

void TextDeck::show_einvoice_box(const Dikta& d) {
    show(36, 3, "TRASMITTENTE", kText, kBack);
    show(38, 69, "INTERMEDIARIO  ", kText, kBack);
    show(45, 50, "   (-Immediata -Differita -Scissione)", kText, kBack);
    for (const Step& s : steps()) {
        show(s.caption_row, s.caption_col, s.caption, kText, kBack);
        // The dots are drawn over the full width before the value, which is shown without its
        // padding. Without them a shorter value would leave the tail of a longer one on the
        // screen.
        show(s.row, s.col, std::string(static_cast<size_t>(s.width), '\xFA'), kText, kBack);
        show(s.row, s.col, shown(s, d), kText, kBack);
    }
}

// FATTELE: true when the settings were written.
bool TextDeck::fattele(Dikta& d) {
    trace.enter("FATTELE");
    einvoice_entry_defaults(d);
    show_einvoice_box(d);
    const std::vector<Step>& table = steps();
    // The index moves only at the bottom of the loop, so each "continue" before that point asks
    // the same field again.
    for (size_t i = 0; i < table.size();) {
        const Step& s = table[i];
        show_bar(i >= kFirstWithKeys ? framework::function_tags({{5, "Hub"}, {9, "Ricerca"}})
                                     : framework::function_tags({}));
        // Defaults are given on reaching a field, not when the box opens: an empty tax regime
        // becomes RF01 here and Enter accepts it. A field blanked by the user gets its default
        // again if it is revisited.
        if (empty(d.*s.value)) {
            if (s.fixed_default) d.*s.value = s.fixed_default;
            else if (s.default_setting)
                d.*s.value = paths::installation_setting(s.default_setting).value.value_or("");
        }
        // The masking is set just before the edit it is meant for. The entry then starts blank
        // instead of with the stored password, which is why a blank answer must later mean
        // "unchanged".
        if (s.rule == Rule::password) field.masked = 1;
        const int code = edit(s.row, s.col, -s.width,
                              s.rule == Rule::password ? "" : archives::trim_right(archives::nul_to_blank(d.*s.value)));
        // ESC leaves before the record is written, whatever the number of fields already passed; d
        // itself keeps the defaults and the entries made so far.
        if (code == framework::kExitEsc) return false;
        std::string value = edited();
        // F9 counts only where the row names a code list; elsewhere it falls through and the entry
        // is taken as typed.
        if (code == 9 && s.list >= 0) {
            const CodeList list = static_cast<CodeList>(s.list);
            const int chosen = documents::RICEX(console, list);
            // RICEX counts from 1, so choice 1 is row 0 of the list, and the first four characters
            // of that row are the code. A choice of 0 or less keeps the value the field had.
            if (chosen > 0) d.*s.value = documents::code_list_rows(list)[static_cast<size_t>(chosen - 1)].substr(0, 4);
            show(s.row, s.col, std::string(static_cast<size_t>(s.width), '\xFA'), kText, kBack);
            show(s.row, s.col, shown(s, d), kText, kBack);
            // The step isn't advanced after the list: the field is edited again with the chosen
            // code in it, and the user confirms or changes it there.
            continue;
        }
        const std::string trimmed = archives::trim(value);
        // Only capital letters pass, and a blank is refused. The test comes before the Up key is
        // looked at, so a wrong answer can't be left behind by moving back either.
        if ((s.rule == Rule::yes_no && trimmed != "S" && trimmed != "N") ||
            (s.rule == Rule::chargeability && trimmed != "I" && trimmed != "D" && trimmed != "S")) {
            beep();
            continue;
        }
        if (s.rule == Rule::email) value = archives::lower_case(value);
        // A blank password entry leaves the stored one as it is; a blank in any other unchecked
        // field is stored and empties it.
        if (s.rule != Rule::password || !trimmed.empty()) d.*s.value = value;
        show(s.row, s.col, std::string(static_cast<size_t>(s.width), '\xFA'), kText, kBack);
        show(s.row, s.col, shown(s, d), kText, kBack);
        // The entry has been stored by now, so stepping back doesn't lose what was just typed.
        if (code == framework::kExitUp && i >= 2) {
            --i;
            continue;
        }
        ++i;
    }
    // Only these fields go into the record as it stands now.
    Dikta stored;
    read_record_1(archives::Dikta_slot, stored, archives::L_60);
    // The table again decides what is copied: the fields of Dikta that have no row in steps() keep
    // the values just read from the file.
    for (const Step& s : table) stored.*s.value = d.*s.value;
    write_company_record(stored);
    return true;
}

}  // namespace qira::textdeck
