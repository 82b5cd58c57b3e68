// The output of the print dialog: one pass per answer (the title, the
// sender and addressee blocks, the transport questions, the pages of the
// layout, what the answer does with them, the e-invoice), the voucher copy
// of a delivery note and the quote's sender question. A pass whose pages
// could not be made stops there: nothing is opened, copied, mailed or
// attached, and the user is told why.
#include <filesystem>
#include <system_error>
#include <vector>

#include "archives/numtext.h"
#include "archives/record.h"
#include "documents/document_titles.h"
#include "framework/pdf_pipeline.h"
#include "platform/outside/outside.h"
#include "platform/paths/paths.h"
#include "programs/docdesk/docdesk.h"
#include "programs/docdesk/print_dialog.h"

namespace qira::documents {

namespace {

bool einvoice_type(const std::string& type) {
    for (const char* t : {"NC", "FT", "NA", "FA", "AU", "FD", "FC"})
        if (type == t) return true;
    return false;
}

// A whole copy of `from` as `to`, written beside it first so that nobody
// ever opens or mails half a file.
process::Outcome copy_whole(const std::filesystem::path& from, const std::filesystem::path& to,
                            const std::string& suffix) {
    std::error_code ec;
    const std::filesystem::path work = to.string() + ".COPIA" + suffix;
    std::filesystem::copy_file(from, work, std::filesystem::copy_options::overwrite_existing, ec);
    if (!ec) std::filesystem::rename(work, to, ec);
    if (ec) {
        std::filesystem::remove(work, ec);
        return {false, "Copia " + to.filename().string() + " non riuscita: " + ec.message()};
    }
    return {true, {}};
}

}  // namespace

OutputRoutines not_yet_available() {
    OutputRoutines r;
    r.pages = [](const OutputPass&) {
        return process::Outcome{false, "Stampa non ancora disponibile: nulla e' stato prodotto"};
    };
    r.einvoice = [](const OutputPass&) {
        return process::Outcome{false, "Fattura elettronica non ancora disponibile: nessun file scritto"};
    };
    return r;
}

// PX: whether the quote's pages carry our heading; false on ESC.
bool PrintDialog::sender_question() {
    while (true) {
        desk_.show(40, 52, " STAMPO INTESTAZIONE MITTENTE [S/N]: ", 0, 11);
        const int exit = desk_.edit(40, 89, -1, s_.sender_heading ? "S" : "N");
        if (exit == framework::kExitEsc) return false;
        std::string typed = desk_.edited();
        if (one_of("SN")(typed)) {
            s_.sender_heading = typed == "S";
            return true;
        }
        desk_.beep();
    }
}

// 1000: the voucher copy a delivery note's print asked for, printed at once
// with the answer already given.
void PrintDialog::r1000() {
    desk_.trace.enter(1000);
    if (s_.voucher != "S") return;
    s_.voucher = "X";
    auto& screen = desk_.screen.screen();
    framework::SavedScreen w = framework::FINAPRI(screen, framework::message_window(20, 40, 24, 75), "STAMPA BUONO");
    std::string answer;
    while (true) {
        desk_.show(22, 42, "Vuoi Stampare il Buono [S/N]: ", 0, 11);
        const int exit = desk_.edit(22, 72, -1, "S");
        answer = desk_.edited();
        if (exit == framework::kExitEsc) answer = "N";
        if (one_of("SN")(answer)) break;
        desk_.beep();
    }
    framework::FINCHIU(screen, std::move(w));
    if (answer == "S") output_pass(false);
    s_.voucher = "N";
}

// 1100: one pass for the answer. True when the pages were made.
bool PrintDialog::output_pass(bool transport_questions) {
    desk_.trace.enter(1100);
    DocDeskState& st = desk_.state_;
    OutputPass pass;
    pass.answer = s_.answer.empty() ? 'S' : s_.answer[0];
    pass.doc_type = archives::trim(st.tipfat.doc_type);
    TitleMarks marks;
    marks.immediate = archives::trim(s_.settings.print_immediate).empty()
                          ? 'N'
                          : archives::trim(s_.settings.print_immediate)[0];
    marks.voucher_kind = st.intfat.ddt_kind == "B";
    marks.private_seller = archives::read_number(st.party.party_vat_no) == 0;
    marks.voucher_copy = s_.voucher == "X";
    pass.title = document_title(pass.doc_type, marks);
    pass.blocks = party_blocks(pass.doc_type, desk_.company, st.party);
    pass.layout_model = s_.layout_model;
    pass.document_model = s_.document_model;
    pass.background = s_.background;
    pass.receipt_kind = s_.receipt_kind;
    pass.sender_heading = s_.sender_heading;
    pass.voucher_copy = marks.voucher_copy;
    pass.copies = copies(s_.settings);
    pass.transport_data = s_.transport;
    pass.files.suffix = desk_.terminal_suffix();
    if (transport_questions && (pass.doc_type == "DD" || pass.document_model == "5") && !r2400(pass)) return false;

    const process::Outcome pages = desk_.output_routines.pages(pass);
    if (!pages.ok) {
        show_answer_message(pages.message);
        return false;
    }
    if (!finish(pass)) return false;
    const bool einvoice = archives::trim(desk_.company.create_xml) == "S" && einvoice_type(pass.doc_type) &&
                          pass.answer != 'M' &&
                          (pass.doc_type != "AU" || archives::read_number(st.party.party_vat_no) != 0);
    if (einvoice && !pass.voucher_copy) r1110(pass);
    return true;
}

// What the answer does with the pages: shown (S, in as many copies as the
// settings ask), copied under the document's name and shown (P) or mailed
// (E, A, M); X, V and F leave them for the e-invoice.
bool PrintDialog::finish(const OutputPass& pass) {
    const std::filesystem::path laser = paths::resolve(pass.files.laser_pdf());
    process::Outcome done{true, {}};
    if (pass.answer == 'S') {
        std::filesystem::path shown = laser;
        if (pass.copies > 1) {
            shown = paths::resolve(pass.files.copies_pdf());
            done = framework::join_pdfs(std::vector<std::filesystem::path>(static_cast<size_t>(pass.copies), laser),
                                        shown);
        }
        if (done.ok) done = outside::open_document(shown.string());
    } else if (pass.answer == 'P' || pass.answer == 'E' || pass.answer == 'A' || pass.answer == 'M') {
        const std::string name = pdf_copy_name(desk_.state_.party.party_alt_code, desk_.state_.intfat.doc_number);
        done = copy_whole(laser, paths::resolve(name), pass.files.suffix);
        if (done.ok && pass.answer == 'P') done = outside::open_document(name);
        if (done.ok && pass.answer != 'P') return desk_.SENDEMA(pass, name);
    }
    if (!done.ok) show_answer_message(done.message);
    return done.ok;
}

// 1110: the e-invoice of the pass. Proposed when the document was saved in
// this visit of the dialog; V and F show it without asking.
void PrintDialog::r1110(const OutputPass& pass) {
    desk_.trace.enter(1110);
    if (pass.answer != 'V' && pass.answer != 'F') {
        auto& screen = desk_.screen.screen();
        framework::SavedScreen w = framework::FINAPRI(screen, framework::message_window(25, 52, 29, 92), "XML");
        std::string answer;
        while (true) {
            desk_.show(27, 54, "Creo il file XML [S/N]: ", 0, 11);
            const int exit = desk_.edit(27, 78, -1, s_.saved_now ? "S" : "N");
            answer = desk_.edited();
            if (exit == framework::kExitEsc) answer = "N";
            if (one_of("SN")(answer)) break;
            desk_.beep();
        }
        framework::FINCHIU(screen, std::move(w));
        if (answer == "N") return;
    }
    const process::Outcome written = desk_.output_routines.einvoice(pass);
    if (!written.ok) show_answer_message(written.message);
    else if (pass.doc_type == "FA") ends_with_fa_ = true;
}

}  // namespace qira::documents
