// The upper part of the print dialog: the print settings and transport data
// read and shown on their mask (1001, 1002), the options walk (1004 to 1055)
// and the payment mode alone (F3).
#include "programs/docdesk/docdesk.h"
#include "programs/docdesk/field_walk.h"
#include "programs/docdesk/print_dialog.h"

#include <array>

#include "archives/numtext.h"
#include "archives/record.h"
#include "documents/einvoice_codes.h"
#include "framework/boxes.h"
#include "framework/dates.h"
#include "framework/numbers.h"

namespace qira::documents {

namespace {

constexpr int kLabel = 0, kValue = 1, kBack = 11;  // black and blue on the dialog's light cyan
const std::string kDot = "\xFA";                    // an input place

// One byte per place, so the label that follows on the same line starts exactly n columns further
// on; zero or less gives an empty string.
std::string places(int n) {
    std::string out;
    for (int k = 0; k < n; ++k) out += kDot;
    return out;
}

std::string fitted(const std::string& text, std::size_t width) { return archives::fit(text, width); }

// The codes of the e-invoice the walk may change: kept in the company
// record in memory, which the dialog never writes.
struct CodeFields {
    std::string* field;
    CodeList list;
};

}  // namespace

// 1001: the settings read and put in order, the mask and its boxes drawn.
void PrintDialog::r1001() {
    desk_.trace.enter(1001);
    desk_.read_record_1(archives::Parfat_slot, s_.settings, archives::L_31);
    // Runs before the bank and the background are derived, because both are worked out from these
    // settings. They are copies: after a change to the stored settings r1001 has to run again, as
    // options_walk does at its end.
    normalise(s_.settings);
    s_.bank = chosen_bank(s_.settings);
    s_.background = background_pdf(s_.settings, desk_.company.main_layout);
    desk_.read_record_1(archives::Parfatac_slot, s_.transport, archives::L_32);
    // Only "1" and "2" are kept; a blank or another flag counts as "1" from here on.
    if (s_.transport.transport_flag != "1" && s_.transport.transport_flag != "2") s_.transport.transport_flag = "1";
    // A text that holds nothing but blanks becomes exactly 30 of them, the width at which r1002
    // shows these fields.
    for (std::string* f : {&s_.transport.carriage, &s_.transport.goods_appearance, &s_.transport.transport_reason,
                           &s_.transport.carrier_line1, &s_.transport.carrier_line2, &s_.transport.carrier_line3})
        if (archives::trim(*f).empty()) *f = std::string(30, ' ');

    auto label = [&](int row, int col, const std::string& text) { desk_.show(row, col, text, kLabel, kBack); };
    // The dots must begin where r1002 and options_walk put the value. Here the text is 27
    // characters from column 3, so the place is column 30. Changing a label's length means moving
    // the column in both of those methods too.
    label(12, 3, "Fattura Immediata   [S/N]: " + places(1) + " (A=accompagnatoria)");
    label(13, 3, "PCL                   [P]: " + places(1));
    label(14, 3, "Conversione in PDF  [S/N]: " + places(1));
    label(15, 3, "Pagamento: " + places(35));
    label(18, 3, "Regime Fiscale       : " + places(4) + "   Codice: " + places(7));
    label(19, 3, "Esigibilita' IVA     : " + places(1));
    label(20, 3, "Tipo Documento       : " + places(4) + "   " + places(30));
    label(21, 3, "Condizioni Pagamento : " + places(4) + "   " + places(2));
    label(22, 3, "Modalita'  Pagamento : " + places(4) + "   " + places(16));
    label(25, 16, "[1/2]: ");
    for (int bank = 0; bank < 2; ++bank) {
        // Bank 1 takes rows 27 to 29 and bank 2 rows 31 to 33; the line drawn at row 30 parts
        // them. r1002 and options_walk compute the same top row.
        const int top = 27 + bank * 4;
        label(top, 3, bank ? "2: " : "1: ");
        label(top + 1, 3, "       Paese Check CIN ABI   CAB   N. c/c");
        // From column 3 the ten characters of the heading put the country at 13; the check digits
        // follow at 19, the CIN at 24, ABI at 26, CAB at 32 and the account at 38, the columns
        // used for the values and for the walk.
        label(top + 2, 3, "IBAN      " + places(2) + "    " + places(2) + "   " + places(1) + " " + places(5) + " " +
                              places(5) + " " + places(12));
    }
    label(30, 3, std::string(47, '\xC4'));
    label(36, 3, "MODELLO PCL DDT [1/2/3]: " + places(1) + "     Altro [1/2/3]: " + places(1));
    label(37, 3, "CARTA:Intestata-Bianca-Personalizzata[I/B/P]: " + places(1));
    label(38, 3, "MODELLO DOCUMENTO......................[1-7]: " + places(1));
    // The blank after \xF8 is needed: a hexadecimal escape takes in every hexadecimal digit that
    // follows it, so a letter such as C placed directly after it would become part of the escape.
    label(39, 3, "Stampa grafica completa [S/N]: " + places(1) + "    N\xF8 Copie: " + places(1));
    label(12, 79, "TRASPORTO");
    label(13, 80, "Data: ");
    label(13, 99, "Ora: ");
    label(14, 79, "Porto:");
    label(16, 79, "Imballo:");
    label(18, 79, "a Mezzo:");
    label(20, 79, "Aspetto esteriore dei beni:");
    label(22, 79, "Causale del Trasporto:");
    label(25, 80, "Vettore: ");

    // Each text gives the top row, left column, bottom row and right column, so "11,2 ,16,50"
    // frames rows 11 to 16 and columns 2 to 50, around the labels of rows 12 to 15.
    static constexpr std::array<std::pair<const char*, const char*>, 6> kBoxes{{
        {"11,2 ,16,50", "PARAMETRI"},          {"11,78,31,109", "DATI ACCOMPAGNATORI"},
        {"17,2 ,23,30", "FATTURA ELETTRONICA"}, {"17,32,23,77", "INTERMEDIARIO"},
        {"25,2 ,34,50", "BANCA DI APPOGGIO"},   {"35,2 ,43,50", "TIPO STAMPA"},
    }};
    // The box routine takes no coordinates as arguments: they and the title are handed over in
    // fields of desk_.screen, so both must be set anew before each call.
    for (const auto& [where, title] : kBoxes) {
        desk_.screen.box_coordinates = where;
        desk_.screen.box_title = title;
        framework::r10700(desk_.screen);
    }
    // The bank choice is the one value drawn together with the mask; r1002 draws the others.
    desk_.show(25, 23, framework::format_mask("#", static_cast<int>(archives::whole(s_.settings.bank_choice))), kValue, kBack);
}

// 1002: every value in its place; the document-type and payment-mode codes
// the document prescribes.
void PrintDialog::r1002() {
    desk_.trace.enter(1002);
    const archives::Parfat& p = s_.settings;
    // Not const, because this method does more than show: it also sets the document kind and the
    // payment method in the company record in memory, and the withholding type in the dialog's
    // state.
    archives::Dikta& c = desk_.company;
    auto value = [&](int row, int col, const std::string& text) { desk_.show(row, col, text, kValue, kBack); };
    value(12, 30, fitted(p.print_immediate, 1));
    value(13, 30, fitted(p.print_pcl, 1));
    value(14, 30, fitted(p.print_pdf, 1));
    value(15, 14, fitted(p.print_payment_text, 35));

    // An empty result means the type prescribes no code, and the kind already in the company
    // record stands. This has to come before the kind is shown at row 20.
    const std::string prescribed = document_type_code(archives::trim(desk_.state_.tipfat.doc_type));
    if (!prescribed.empty()) c.default_document_kind = prescribed;
    // With no sex recorded for the party a blank is passed, so the function gets a character in
    // either case.
    s_.withholding = withholding_type(desk_.state_.party.party_sex.empty() ? ' ' : desk_.state_.party.party_sex[0]);
    value(18, 26, fitted(c.tax_regime, 4));
    value(19, 26, fitted(c.company_vat_chargeability, 1));
    value(18, 41, fitted(c.intermediary_code, 7));
    value(20, 41, fitted(c.intermediary_name, 30));
    value(21, 41, fitted(c.intermediary_country, 2));
    value(22, 41, fitted(c.intermediary_vat_number, 16));
    value(20, 26, fitted(c.default_document_kind, 4));
    value(21, 26, fitted(c.payment_terms, 4));
    // A code below 1 names no record, so nothing is read and the company's payment method stays as
    // it is.
    const long term = archives::whole(desk_.state_.tipfat.doc_payment_code);
    if (term >= 1) {
        // The payment terms stay open for the whole run: read through
        // them, their buffer left to the steps that hold it.
        archives::Pagame terms;
        archives::L_13(desk_.archive.file(archives::Pagame_slot).get(term), terms);
        // Terms without a payment mode leave the method as it was. The choice is made before row
        // 22 is drawn, so the screen shows the code that is in force.
        if (!archives::trim(terms.pay_mode).empty()) c.payment_method = terms.pay_mode;
    }
    value(22, 26, fitted(c.payment_method, 4));

    // Pointers into the settings, not copies. The order counts, since the loop below picks them by
    // index: name, country, check digits, CIN, ABI, CAB, account.
    const std::array<std::array<const std::string*, 7>, 2> banks{{
        {&p.bank1_name, &p.bank1_country, &p.bank1_check, &p.bank1_cin, &p.bank1_abi, &p.bank1_cab, &p.bank1_account},
        {&p.bank2_name, &p.bank2_country, &p.bank2_check, &p.bank2_cin, &p.bank2_abi, &p.bank2_cab, &p.bank2_account},
    }};
    for (int b = 0; b < 2; ++b) {
        const auto& f = banks[static_cast<size_t>(b)];
        const int top = 27 + b * 4;
        value(top, 6, fitted(*f[0], 44));
        value(top + 2, 13, fitted(*f[1], 2));
        value(top + 2, 19, fitted(*f[2], 2));
        value(top + 2, 24, fitted(*f[3], 1));
        value(top + 2, 26, fitted(*f[4], 5));
        value(top + 2, 32, fitted(*f[5], 5));
        value(top + 2, 38, fitted(*f[6], 12));
    }
    value(36, 28, fitted(p.print_ddt_model, 1));
    value(36, 49, fitted(p.print_other_model, 1));
    value(37, 49, fitted(p.print_paper, 1));
    value(38, 49, fitted(p.print_model, 1));
    value(39, 34, fitted(p.print_graphics, 1));
    value(39, 49, fitted(p.print_copies, 1));

    const archives::Parfatac& t = s_.transport;
    // An empty date is shown as eight blanks and is not given to DATBAR.
    value(13, 86, s_.transport_date.empty() ? std::string(8, ' ') : framework::DATBAR(s_.transport_date));
    value(13, 104, fitted(s_.transport_time, 5));
    // Each text sits on the row below its label: the carriage label is on row 14 and its text on
    // 15. The three carrier lines follow the label of row 25 on rows 26 to 28.
    const std::array<std::pair<int, const std::string*>, 8> transport{{
        {15, &t.carriage}, {17, &t.packing}, {19, &t.transport_by}, {21, &t.goods_appearance},
        {23, &t.transport_reason}, {26, &t.carrier_line1}, {27, &t.carrier_line2}, {28, &t.carrier_line3},
    }};
    for (const auto& [row, text] : transport) value(row, 79, fitted(*text, 30));
    value(25, 89, framework::format_mask("####", static_cast<int>(archives::whole(s_.carrier_code))));
    value(25, 95, framework::format_mask("####", static_cast<int>(archives::whole(desk_.settings.par_carrier_count))));
}

// FAT40, FAT50, FAT60 as one step of a walk: only the schema's codes, F9 the list.
static WalkStep code_step(int row, std::string* code, CodeList list, console::Console& console, int back) {
    // The step keeps the pointer to the code and a reference to the console, so both must outlive
    // the walk; the callers pass local strings that live until walk_fields returns.
    WalkStep step;
    step.row = row;
    step.column = 26;
    // Text fields pass their width negated, here and in options_walk; the digit fields pass it as
    // it is.
    step.width = -4;
    step.value = code;
    step.back = back;
    // The typed text is trimmed and put in capitals before the lookup, so " mp05" is looked up as
    // "MP05", and the cleaned form replaces what was typed. A refused code leaves the typed text
    // untouched. The cast to unsigned char is needed because toupper is undefined for negative
    // characters.
    step.accept = [list](std::string& typed) {
        std::string t = archives::trim(typed);
        for (char& ch : t) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        if (!valid_code(list, t)) return false;
        typed = t;
        return true;
    };
    step.f9 = [list, &console](std::string& field) {
        // The chosen row counts from 1, so row 3 is element 2 of the list, and its first four
        // characters are the code. Zero or less means no choice, and the field keeps its text.
        const int row = RICEX(console, list);
        if (row > 0) field = code_list_rows(list)[static_cast<size_t>(row - 1)].substr(0, 4);
    };
    return step;
}

// The options walk; the settings are written only when it reaches its end.
bool PrintDialog::options_walk() {
    desk_.trace.enter(1004);
    desk_.show_bar(desk_.state_.bars.empty);
    // The walk edits copies, of the settings here and of the three company codes below, so that
    // leaving it halfway changes neither the settings nor the company record.
    archives::Parfat draft = s_.settings;
    archives::Dikta& c = desk_.company;
    std::string type_code = c.default_document_kind, condition = c.payment_terms, mode = c.payment_method;

    auto text = [](int row, int col, int width, std::string* v, int back) {
        WalkStep s;
        s.row = row; s.column = col; s.width = -width; s.value = v; s.back = back;
        return s;
    };
    auto choice = [&](int row, int col, std::string* v, const char* allowed, int back, const char* otherwise = nullptr) {
        WalkStep s = text(row, col, 1, v, back);
        s.accept = one_of(allowed);
        // The fallback concerns only what is shown: a stored value that is not a single allowed
        // letter appears as the fallback. With "SNA" and "N", a blank or an "X" is shown as "N"
        // and an "A" as itself.
        if (otherwise) {
            const std::string fallback = otherwise, allowed_text = allowed;
            s.shown = [fallback, allowed_text](const std::string& now) {
                const std::string t = archives::trim(now);
                return t.size() == 1 && allowed_text.find(t[0]) != std::string::npos ? t : fallback;
            };
        }
        return s;
    };
    auto digits = [&](int row, int col, std::string* v, int low, int high, int back) {
        WalkStep s;
        s.row = row; s.column = col; s.width = 1; s.value = v; s.back = back;
        s.accept = [low, high](std::string& typed) {
            const std::string t = archives::trim(typed);
            // Exactly one digit within the bounds: with 1 and 3, "2" passes while an empty field,
            // "0", "4" and "12" are refused.
            if (t.size() != 1 || t[0] < '0' + low || t[0] > '0' + high) return false;
            typed = t;
            return true;
        };
        return s;
    };
    // The steps, by index; the F1 targets are indices of this table.
    enum { i1004, i1005, i1007, i1010, iFAT40, iFAT50, iFAT60, i1015, i1020 };
    // The first steps must be pushed in the order of the enum above, since the back targets are
    // plain positions. A step inserted or moved without its enumerator sends F1 to the wrong
    // field.
    std::vector<WalkStep> steps;
    steps.push_back(choice(12, 30, &draft.print_immediate, "SNA", -1, "N"));
    steps.push_back(choice(13, 30, &draft.print_pcl, "P", i1004, "P"));
    steps.push_back(choice(14, 30, &draft.print_pdf, "SN", i1005, "N"));
    // Its back target is the first step, not the one just before, so F1 skips the PCL and PDF
    // questions.
    steps.push_back(text(15, 14, 35, &draft.print_payment_text, i1004));
    steps.push_back(code_step(20, &type_code, CodeList::document_type, desk_.console, i1010));
    steps.push_back(code_step(21, &condition, CodeList::payment_condition, desk_.console, iFAT40));
    steps.push_back(code_step(22, &mode, CodeList::payment_method, desk_.console, iFAT50));
    steps.push_back(digits(25, 23, &draft.bank_choice, 1, 2, iFAT60));
    struct BankFields { std::string *name, *country, *check, *cin, *abi, *cab, *account; };
    const std::array<BankFields, 2> banks{{
        {&draft.bank1_name, &draft.bank1_country, &draft.bank1_check, &draft.bank1_cin, &draft.bank1_abi,
         &draft.bank1_cab, &draft.bank1_account},
        {&draft.bank2_name, &draft.bank2_country, &draft.bank2_check, &draft.bank2_cin, &draft.bank2_abi,
         &draft.bank2_cab, &draft.bank2_account},
    }};
    for (int b = 0; b < 2; ++b) {
        const BankFields& f = banks[static_cast<size_t>(b)];
        const int top = 27 + b * 4;
        // Each bank adds seven steps, and their back targets are counted from its first. Bank 1
        // starts at 8 and bank 2 at 15; F1 on the second name goes to 14, the first bank's
        // account, while on the first name it goes to the payment text.
        const int first = static_cast<int>(steps.size());
        steps.push_back(text(top, 6, 44, f.name, b ? first - 1 : i1010));
        steps.push_back(text(top + 2, 13, 2, f.country, first));
        steps.push_back(text(top + 2, 19, 2, f.check, first + 1));
        steps.push_back(text(top + 2, 24, 1, f.cin, first + 2));
        for (auto [col, code, back] : {std::tuple{26, f.abi, first + 3}, std::tuple{32, f.cab, first + 4}}) {
            WalkStep s = text(top + 2, col, 5, code, back);
            s.accept = [](std::string& typed) { return bank_code(typed, 5, typed); };
            steps.push_back(s);
        }
        WalkStep account = text(top + 2, 38, 12, f.account, first + 5);
        // The check needs every part of the IBAN, so it sits on the bank's last step. The other
        // parts are read through the pointers when the check runs, and so include what the walk
        // has just put in the draft. The account is fitted to 12 characters for the check.
        account.accept = [f](std::string& typed) {
            BankBlock bank{*f.name, typed, *f.abi, *f.cab, *f.cin, *f.country, *f.check};
            bank.account = archives::fit(typed, 12);
            return iban_acceptable(bank);
        };
        steps.push_back(account);
    }
    // The position of the second bank's account, 21. The targets from here on are counted from it,
    // so they follow by themselves when steps are added before this point.
    const int i1036 = static_cast<int>(steps.size()) - 1;
    WalkStep ddt = digits(36, 28, &draft.print_ddt_model, 1, 3, i1036);
    // The number is the one the open_window function below receives: 1 for the PCL models, shared
    // by the next step, and 2 for the document models.
    ddt.window = 1;
    steps.push_back(ddt);
    const int i1041 = i1036 + 1;
    WalkStep other = digits(36, 49, &draft.print_other_model, 1, 3, i1041);
    other.window = 1;
    steps.push_back(other);
    steps.push_back(choice(37, 49, &draft.print_paper, "IBP", i1041));
    const int i1043 = i1041 + 2;
    WalkStep model = digits(38, 49, &draft.print_model, 1, 7, i1043);
    model.window = 2;
    steps.push_back(model);
    const int i1045 = i1043 + 1;
    steps.push_back(choice(39, 34, &draft.print_graphics, "SN", i1045));
    steps.push_back(digits(39, 49, &draft.print_copies, 1, 9, i1045 + 1));

    framework::SavedScreen side;
    WalkIo io = walk_io();
    io.open_window = [&](int which) {
        auto& screen = desk_.screen.screen();
        // Zero closes: the screen saved in side is put back. side is moved away here and filled
        // again by the next window opened.
        if (which == 0) {
            framework::FINCHIU(screen, std::move(side));
            return;
        }
        if (which == 1) {
            side = framework::FINAPRI(screen, framework::message_window(35, 51, 39, 81), "MODELLO PCL");
            desk_.show(36, 52, "\xB3 1. Normale                \xB3", kLabel, kBack);
            desk_.show(37, 52, "\xB3 2. Accompagatorio 1       \xB3", kLabel, kBack);
            desk_.show(38, 52, "\xB3 3. Accompagatorio 2       \xB3", kLabel, kBack);
        } else {
            // Each model's row is 31 plus its number, so 1 is on row 32 and 5 on row 36; the PCL
            // window above does the same from row 35.
            side = framework::FINAPRI(screen, framework::message_window(31, 51, 39, 81), "DOCUMENTO");
            desk_.show(32, 52, "\xB3 1. Fattura                \xB3", kLabel, kBack);
            desk_.show(33, 52, "\xB3 2. Ricevuta Fiscale       \xB3", kLabel, kBack);
            desk_.show(36, 52, "\xB3 5. Accompagnatoria bianca \xB3", kLabel, kBack);
        }
    };
    if (!walk_fields(steps, 0, io)) {
        // The draft is dropped, and the values still in force are drawn over what was typed.
        r1002();
        return false;
    }
    c.default_document_kind = type_code;
    c.payment_terms = condition;
    c.payment_method = mode;
    // A failed write is reported and does not end the dialog: the walk still counts as completed,
    // and the settings are then read back from the file.
    try {
        desk_.write_record_1(archives::Parfat_slot, draft, archives::W_31);
    } catch (const archives::DataFileError& e) {
        desk_.notice("ERRORE DI SCRITTURA", std::string("Parametri di stampa non salvati: ") + e.what());
    }
    // Reading again brings the bank and the background into line with the stored settings. r1001
    // must come first, as its labels put dots over the places that r1002 fills.
    r1001();
    r1002();
    return true;
}

WalkIo PrintDialog::walk_io() {
    // The functions keep a pointer to this dialog, so the result must not outlive it. edit returns
    // how the field was left, and the text is fetched afterwards with edited. Opening a window
    // does nothing unless the caller replaces that function, as options_walk does.
    WalkIo io;
    io.edit = [this](int row, int col, int width, std::string initial) {
        return desk_.edit(row, col, width, std::move(initial));
    };
    io.edited = [this] { return desk_.edited(); };
    io.beep = [this] { desk_.beep(); };
    io.open_window = [](int) {};
    return io;
}

// F3: the payment mode alone, its list on F9; confirming goes back to the choice.
void PrintDialog::payment_method_only() {
    desk_.trace.enter("FAT60");
    std::string mode = desk_.company.payment_method;
    // A walk of one step, with no step to go back to, hence -1. The company record takes the code
    // only when the walk is confirmed; the line below redraws the field either way, which clears a
    // code typed and then abandoned.
    if (walk_fields({code_step(22, &mode, CodeList::payment_method, desk_.console, -1)}, 0, walk_io()))
        desk_.company.payment_method = mode;
    desk_.show(22, 26, fitted(desk_.company.payment_method, 4), kValue, kBack);
}

}  // namespace qira::documents
