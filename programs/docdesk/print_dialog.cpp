// The print dialog FATSTA: the stored document reloaded, the dialog window
// with the settings, and the choice of what to do with the document; the
// output of an answer is output_loop.cpp.
#include "programs/docdesk/print_dialog.h"

#include <cctype>

#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/numbers.h"
#include "framework/legend.h"
#include "platform/outside/outside.h"
#include "programs/docdesk/docdesk.h"

namespace qira::documents {

namespace {

const std::string kAnswers = "SNPEAXVMF";

bool no_print(const std::string& type) { return type == "CA" || type == "CD" || type == "PR"; }

// The choice's answer after a delivery note's print: back to the voucher
// question, with the dialog opened again.
constexpr int kVoucherQuestion = -2;

}  // namespace

int DocDesk::FATSTA() { return PrintDialog(*this).run(); }

PrintDialog::PrintDialog(DocDesk& desk) : desk_(desk), s_(desk.state_.print) {}

int PrintDialog::run() {
    desk_.trace.enter("FATSTA");
    if (!reload()) return step::restart;
    const std::string type = archives::trim(desk_.state_.tipfat.doc_type);
    desk_.show_bar(desk_.state_.bars.empty);
    if (type == "SC") return unloading_vouchers();
    if (no_print(type)) {
        desk_.console.read_event();
        return step::restart;
    }
    int next = kVoucherQuestion;
    while (next == kVoucherQuestion) {
        r1000();
        dialog_window_ = framework::FINAPRI(desk_.screen.screen(), framework::message_window(10, 1, 44, 110),
                                            "STAMPA DOCUMENTO");
        r1001();
        r1002();
        next = choice();
        framework::FINCHIU(desk_.screen.screen(), std::move(dialog_window_));
    }
    s_.saved_now = false;
    return next;
}

// X46000: an unloading document prints its two vouchers and ends the program.
int PrintDialog::unloading_vouchers() {
    framework::PrintJob job;
    job.suffix = desk_.terminal_suffix();
    job.terminal_hooks = desk_.terminal_hooks();
    const output::LayoutResult printed = output::print_delivery_voucher(
        loaded_document(), desk_.company, output::archive_lookups(desk_.archive, desk_.open_party_type_), job);
    if (!printed.outcome.ok) desk_.notice("STAMPA", printed.outcome.message);
    return step::exit;
}

// The document read again from its records; a failed read prints nothing.
bool PrintDialog::reload() {
    DocDeskState& st = desk_.state_;
    // From the selection with no document chosen: the last document, the
    // one its panel shows.
    if (st.current_doc < 1) st.current_doc = st.doc_count;
    const long n = st.current_doc;
    if (n < 1) {
        desk_.beep();
        return false;
    }
    st.first_line_record = archives::document_line_record(n, 1);
    st.last_line_record = archives::document_line_record(n, archives::lines_per_document);
    try {
        desk_.read_document(n);
        desk_.r36000(true);
        desk_.r37000(true);
    } catch (const std::runtime_error& e) {
        desk_.notice("ERRORE DI LETTURA", "Documento " + std::to_string(n) + " non letto: " + e.what());
        return false;
    }
    return true;
}

// 1060 to 1068: the choice, until an answer ends the dialog.
int PrintDialog::choice() {
    DocDeskState& st = desk_.state_;
    const std::string type = archives::trim(st.tipfat.doc_type);
    s_.layout_model = layout_model(s_.settings, type);
    if (type == "OF") {
        const float limit = archives::read_single(desk_.settings.par_credit_limit);
        const float margin = archives::read_single(desk_.settings.par_tobacco_margin);
        desk_.show(34, 2, "Fido: " + framework::format_mask("###,###.##", limit), 0, 11);
        desk_.show(34, 22, "% Agio: " + framework::format_mask("##", static_cast<int>(margin)), 0, 11);
        const double due = st.totals.to_pay - st.totals.to_pay * margin / 100;
        desk_.show(34, 50, "Totale da Pagare: " + framework::format_mask("##,###,###.##", due), 0, 11);
    }
    if (type == "RI") {
        while (true) {
            desk_.show(29, 11, "1-Ricevuta Fiscale   2-Fattura Ricevuta Fiscale [1/2]: ", 0, 11);
            const int exit = desk_.edit(29, 65, 1, s_.receipt_kind);
            if (exit == framework::kExitEsc) return step::restart;
            const std::string kind = archives::trim(desk_.edited());
            if (kind == "1" || kind == "2") {
                s_.receipt_kind = kind;
                break;
            }
            desk_.beep();
        }
    }
    // A credit note has no accompanying form. (The stored header has no
    // deferred-invoice mark: that byte is the paid status, where D is refused.)
    s_.document_model = archives::trim(s_.settings.print_model);
    if (s_.document_model > "2" && type == "NC") s_.document_model = "1";
    const std::string bar = framework::function_tags(
        {{1, "Par Stampa"}, {2, "Dat Accomp"}, {3, "Pagamento"}, {4, "Arrotondam"}, {9, "Ultimo XML"}});
    while (true) {
        desk_.show_bar(bar);
        framework::SavedScreen choices = framework::FINAPRI(
            desk_.screen.screen(), framework::message_window(32, 52, 43, 109), "STAMPA DOCUMENTO");
        int row = 33;
        for (const char* line : {"Si / No", "Pdf (nome_numero)", "Email / Anteprima / Mancato recapito", "crea Xml",
                                 "Vedi xml (non crea file)", "visualizza Fattura"})
            desk_.show(row++, 53, line, 0, 11);
        if (archives::trim(desk_.company.create_xml) == "S") desk_.show(34, 88, " CREAZIONE FILE XML ", 15, 4);
        desk_.show(41, 70, archives::fit(st.party.party_email, 39), 0, 11);
        desk_.show(42, 70, archives::fit(st.party.party_email2, 39), 0, 11);
        std::string answer;
        int exit = framework::kExitEnter;
        if (st.view_flag) {
            st.view_flag = false;
            answer = "F";
        } else {
            desk_.show(40, 53, "[S/N/P/E/A/X/V/M/F]: ", 0, 11);
            exit = desk_.edit(40, 74, -1, "N");
            std::string typed = archives::trim(desk_.edited());
            for (char& c : typed) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            answer = typed;
        }
        if (exit == framework::kExitEsc || (exit == framework::kExitEnter && answer == "N")) {
            framework::FINCHIU(desk_.screen.screen(), std::move(choices));
            return step::restart;
        }
        if (exit >= 1 && exit <= 9 && exit != 5 && exit != 7 && exit != 8) {
            framework::FINCHIU(desk_.screen.screen(), std::move(choices));
            switch (exit) {
                case 1: options_walk(); break;
                case 2: DAAC(); r1002(); break;
                case 3: payment_method_only(); break;
                case 4: rounding(); break;
                case 6: company_window(); return step::restart;
                case 9: last_einvoice(); break;
            }
            continue;
        }
        if (answer.size() != 1 || kAnswers.find(answer[0]) == std::string::npos) {
            desk_.beep();
            framework::FINCHIU(desk_.screen.screen(), std::move(choices));
            continue;
        }
        if ((answer == "E" || answer == "M" || answer == "A") && !mail_route()) {
            framework::FINCHIU(desk_.screen.screen(), std::move(choices));
            continue;
        }
        if (type == "PX" && !sender_question()) {
            framework::FINCHIU(desk_.screen.screen(), std::move(choices));
            return step::restart;
        }
        s_.answer = answer;
        framework::FINCHIU(desk_.screen.screen(), std::move(choices));
        output_pass(false);
        if (ends_with_fa_) {
            ends_with_fa_ = false;
            st.prompt_start = st.current_doc;
            return step::restart;
        }
        if (type == "DD" || s_.document_model == "5") return kVoucherQuestion;
    }
}

// A message of the choice at row 41, with a beep, until a key; then the
// screen as it was, so that no message stays behind into the next answer's
// pass or walk. A message longer than the row is said whole in the alert.
void PrintDialog::show_answer_message(const std::string& text) {
    if (text.size() > 56) {
        desk_.notice("ATTENZIONE", text);
        return;
    }
    auto& screen = desk_.screen.screen();
    framework::SavedScreen under = framework::SALVSCH(screen);
    desk_.show(41, 53, archives::fit(text, 56), 15, 12);
    desk_.beep();
    desk_.console.read_event();
    framework::FINCHIU(screen, std::move(under));
}

// E, M and A need the customer's e-mail, the SMTP server and our address.
bool PrintDialog::mail_route() {
    if (archives::trim(desk_.state_.party.party_email).empty()) {
        show_answer_message("manca l'email del cliente");
        return false;
    }
    archives::Invisi mail;
    try {
        desk_.make_private(archives::Invisi_slot);  // it will hold the mail account's password
        desk_.read_record_1(archives::Invisi_slot, mail, archives::L_88);
    } catch (const std::runtime_error& e) {
        show_answer_message(e.what());
        return false;
    }
    if (archives::trim(mail.smtp_server).empty()) {
        show_answer_message("manca il server SMTP");
        return false;
    }
    if (archives::trim(mail.mail_from).empty()) {
        show_answer_message("manca la tua email");
        return false;
    }
    return true;
}

// F4: the rounding of the document, written back to its DATFAT record.
void PrintDialog::rounding() {
    DocDeskState& st = desk_.state_;
    desk_.ARROTOND();
    try {
        desk_.archive.O(archives::Datfat_slot);
        archives::W_14(st.datfat, desk_.archive.buffer(archives::Datfat_slot));
        desk_.archive.put(archives::Datfat_slot, st.current_doc);
    } catch (const archives::DataFileError& e) {
        desk_.notice("ERRORE DI SCRITTURA", std::string("Arrotondamento non salvato: ") + e.what());
    }
}

// F6: the company's name, address, town, VAT number and postal code.
void PrintDialog::company_window() {
    const archives::Dikta& c = desk_.company;
    auto& screen = desk_.screen.screen();
    framework::SavedScreen w = framework::FINAPRI(screen, framework::message_window(18, 10, 26, 70), "DITTA");
    int row = 20;
    for (const std::string* text : {&c.company_name, &c.company_address, &c.company_city, &c.company_vat_number,
                                    &c.company_post_code})
        desk_.show(row++, 11, archives::fit(*text, 58), 0, 11);
    desk_.console.read_event();
    framework::FINCHIU(screen, std::move(w));
}

// F9: the last e-invoice written, in the user's editor.
void PrintDialog::last_einvoice() {
    const process::Outcome outcome =
        outside::edit_text_file(einvoice::last_einvoice_file(desk_.terminal_suffix()).string(), desk_.terminal_hooks());
    if (!outcome.ok) show_answer_message("Editor non avviato: " + outcome.message);
}

}  // namespace qira::documents
