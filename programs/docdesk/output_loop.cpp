// The output of the print dialog: one pass per answer (the title, the
// sender and addressee blocks, the layout of the model with the answer's
// step, the e-invoice), the voucher copy of a delivery note and the quote's
// sender question. A pass whose pages could not be made stops there:
// nothing is opened, copied, mailed or attached, and the user is told why.
#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "archives/numtext.h"
#include "archives/record.h"
#include "documents/document_titles.h"
#include "documents/payment_schedule.h"
#include "documents/picklists.h"
#include "framework/dates.h"
#include "framework/numbers.h"
#include "framework/pcl.h"
#include "framework/pdf_pipeline.h"
#include "platform/outside/outside.h"
#include "programs/docdesk/docdesk.h"
#include "programs/docdesk/print_dialog.h"

namespace qira::documents {

namespace {

namespace fs = std::filesystem;

bool einvoice_type(const std::string& type) {
    for (const char* t : {"NC", "FT", "NA", "FA", "AU", "FD", "FC"})
        if (type == t) return true;
    return false;
}

}  // namespace

OutputRoutines house_output_routines() {
    OutputRoutines r;
    r.layout = [](const output::LoadedDocument& doc, output::PrintSettings& print, output::OutputTarget& target) {
        return print.layout_model == 1 ? output::print_invoice(doc, print, target)
                                       : output::print_form_heading(doc, print, target);
    };
    r.einvoice = einvoice::write_einvoice;
    return r;
}

// One S/N question in a small window; ESC is taken as N.
std::string PrintDialog::yes_no(const framework::WindowDescriptor& window, const char* title, int row, int column,
                                const std::string& question, const char* proposed) {
    auto& screen = desk_.screen.screen();
    framework::SavedScreen w = framework::FINAPRI(screen, window, title);
    std::string answer;
    while (true) {
        desk_.show(row, column, question, 0, 11);
        const int exit = desk_.edit(row, column + static_cast<int>(question.size()), -1, proposed);
        answer = desk_.edited();
        if (exit == framework::kExitEsc) answer = "N";
        if (one_of("SN")(answer)) break;
        desk_.beep();
    }
    framework::FINCHIU(screen, std::move(w));
    return answer;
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
    if (yes_no(framework::message_window(20, 40, 24, 75), "STAMPA BUONO", 22, 42,
               "Vuoi Stampare il Buono [S/N]: ", "S") == "S")
        output_pass(true);
    s_.voucher = "N";
}

// The document as the dialog reloaded it, with what its header points at.
output::LoadedDocument PrintDialog::loaded_document() {
    DocDeskState& st = desk_.state_;
    output::LoadedDocument doc;
    doc.number = st.current_doc;
    doc.tipfat = st.tipfat;
    doc.intfat = st.intfat;
    doc.datfat = st.datfat;
    doc.party = st.party;
    doc.lines = st.lines;
    doc.totals = st.totals;
    const long party = archives::whole(st.intfat.doc_party);
    archives::Archive& archive = desk_.archive;
    if (party > 0) {
        archive.O(archives::PartyAdditional_slot);
        archive.get(archives::PartyAdditional_slot, party);
        archives::L_22(archive.buffer(archives::PartyAdditional_slot), doc.party_extra);
    }
    const long consignee = archives::whole(st.datfat.doc_consignee.value);
    const long destination = archives::whole(st.tipfat.doc_destination.value);
    if (destination > 0) doc.destination = read_destination(archive, consignee > 0 ? consignee : party, destination);
    const long principal = archives::whole(st.datfat.doc_principal.value);
    if (principal > 0) doc.committente_name = archives::trim(desk_.read_party(1, principal).party_name);
    const long payment = archives::whole(st.tipfat.doc_payment_code);
    if (payment > 0) {
        archives::L_13(archive.file(archives::Pagame_slot).get(payment), doc.payment);
    }
    // The due dates are the instalments the save wrote and linked.
    doc.first_due_record = archives::whole(st.datfat.due_days[0].text);
    doc.due_dates = linked_due_dates(archive, st.datfat, archives::trim(st.tipfat.doc_type));
    return doc;
}

// The settings and dialog state of a pass: the title by type, the blocks.
output::PrintSettings PrintDialog::pass_settings(bool voucher_copy) {
    DocDeskState& st = desk_.state_;
    output::PrintSettings print;
    print.param = desk_.settings;
    print.company = desk_.company;
    print.options = s_.settings;
    print.bank = s_.bank;
    print.document_model = static_cast<int>(archives::whole(s_.document_model));
    if (print.document_model < 1) print.document_model = 1;
    print.layout_model = s_.layout_model;
    print.answer = s_.answer;
    print.receipt_kind = s_.receipt_kind;
    print.voucher_flag = voucher_copy ? 'X' : 'N';
    print.sender_heading = s_.sender_heading ? "S" : "N";
    const std::string type = archives::trim(st.tipfat.doc_type);
    TitleMarks marks;
    const std::string immediate = archives::trim(s_.settings.print_immediate);
    marks.immediate = immediate.empty() ? 'N' : immediate[0];
    marks.voucher_kind = st.intfat.ddt_kind == "B";
    marks.private_seller = archives::read_number(st.party.party_vat_no) == 0;
    marks.voucher_copy = voucher_copy;
    print.title = document_title(type, marks);
    for (size_t k = 0; k < print.note_lines.size(); ++k) print.note_lines[k] = st.note_lines[k];
    party_blocks(type, desk_.company, st.party, print.sender, print.addressee);
    print.transport.data = s_.transport;
    print.transport.date = s_.transport_date;
    print.transport.time = s_.transport_time;
    print.transport.pallets = s_.pallets;
    print.transport_asked = voucher_copy;  // the voucher copy prints what the print before it was told
    if (voucher_copy) print.transport = s_.last_transport;
    print.second_copy_made = voucher_copy && s_.second_copy_made;  // at most one per answer
    return print;
}

// 1100: one pass for the answer.
void PrintDialog::output_pass(bool voucher_copy) {
    desk_.trace.enter(1100);
    const output::LoadedDocument doc = loaded_document();
    output::PrintSettings print = pass_settings(voucher_copy);
    const std::string type = archives::trim(doc.tipfat.doc_type);

    framework::PdfPipeline pipeline;
    pipeline.name_suffix = desk_.terminal_suffix();
    pipeline.background_file = s_.background;
    output::OutputTarget target{pipeline, output::archive_lookups(desk_.archive, desk_.open_party_type_), {}, {}, {}};
    target.transport_questions = [this](output::TransportAnswers& answers) { return r2400(answers); };
    target.send_copy = [this, &doc, &print](const fs::path& copy) { return desk_.SENDEMA(doc, print, copy); };
    const int copies = documents::copies(s_.settings);
    const std::string port = desk_.state_.printer_port;  // "LPT" + the settings' digit
    target.open = [&pipeline, copies, port](const fs::path& pdf) {
        // With a printer port set, the print answer's pages go to that port's
        // queue (a CUPS queue named LPT1 ... LPT9) as many times as asked.
        const bool to_port = port.size() == 4 && port[3] >= '1' && port[3] <= '9';
        if (to_port && pdf == pipeline.laser_pdf())
            return outside::print_file(pdf.string(), {"-d", port, "-n", std::to_string(std::max(1, copies))});
        // Otherwise it shows its pages as many times as the settings ask.
        if (copies < 2 || pdf != pipeline.laser_pdf()) return outside::open_document(pdf.string());
        const fs::path shown = pipeline.file("COPIE" + pipeline.name_suffix + ".PDF");
        const process::Outcome joined = framework::join_pdfs(std::vector<fs::path>(copies, pdf), shown);
        return joined.ok ? outside::open_document(shown.string()) : joined;
    };

    const output::LayoutResult result = desk_.output_routines.layout(doc, print, target);
    if (print.transport_asked && !voucher_copy) s_.last_transport = print.transport;
    s_.second_copy_made = print.second_copy_made;
    if (result.cancelled) return;
    if (!result.outcome.ok) {  // (the mail says its own failure)
        if (!result.outcome.message.empty()) show_answer_message(result.outcome.message);
        return;
    }
    const bool einvoice = archives::trim(desk_.company.create_xml) == "S" && einvoice_type(type) &&
                          print.answer != "M" && !voucher_copy &&
                          (type != "AU" || archives::read_number(doc.party.party_vat_no) != 0);
    if (einvoice) r1110(doc, print, result.pdf);
}

// 1110: the e-invoice of the pass, with the pass's pages attached. Proposed
// when the document was saved just before the dialog; V and F show it
// without asking.
void PrintDialog::r1110(const output::LoadedDocument& doc, const output::PrintSettings& print,
                        const fs::path& pdf) {
    desk_.trace.enter(1110);
    if (print.answer != "V" && print.answer != "F" &&
        yes_no(framework::message_window(25, 52, 29, 92), "XML", 27, 54, "Creo il file XML [S/N]: ",
               s_.saved_now ? "S" : "N") == "N")
        return;
    einvoice::Source source;
    source.record = doc.number;
    source.tipfat = doc.tipfat;
    source.intfat = doc.intfat;
    source.datfat = doc.datfat;
    source.lines = doc.lines;
    source.totals = doc.totals;
    source.party = doc.party;
    source.party_additional = doc.party_extra;
    if (archives::read_number(doc.tipfat.doc_destination.text) > 0) source.destination = doc.destination;
    source.company = desk_.company;
    source.codes = {desk_.company.default_document_kind, desk_.company.payment_terms, desk_.company.payment_method,
                    s_.withholding};
    source.bank = s_.bank;
    source.work_date = desk_.work.work_date;
    source.terminal_suffix = desk_.terminal_suffix();
    if (archives::whole(doc.tipfat.doc_payment_code) > 0) source.payment_term = LESCA(doc.payment);
    if (!pdf.empty() && !framework::read_whole_file(pdf, source.pdf)) source.pdf.clear();
    const einvoice::Answer answer = print.answer == "V"   ? einvoice::Answer::view
                                    : print.answer == "F" ? einvoice::Answer::show
                                                          : einvoice::Answer::send;
    if (answer == einvoice::Answer::send) {
        // The exchange system takes a second file of the same invoice for a
        // second invoice: only when the user asks for it.
        if (const auto sent = einvoice::sent_file(source, einvoice::einvoice_folder(desk_.company));
            sent && yes_no(framework::message_window(25, 14, 29, 118), "XML", 27, 16,
                           "File " + sent->filename().string() + " gia' scritto: ne scrivo un altro [S/N]: ",
                           "N") == "N")
            return;
    }
    const einvoice::Outcome written = desk_.output_routines.einvoice(desk_.archive, source, answer);
    if (!written.ok) {
        show_answer_message(written.message);
        return;
    }
    process::Outcome shown{true, {}};
    const std::string last = einvoice::last_einvoice_file(source.terminal_suffix).string();
    if (answer == einvoice::Answer::view) shown = outside::edit_text_file(last, desk_.terminal_hooks());
    if (answer == einvoice::Answer::show) shown = outside::open_document(last);
    if (!shown.ok) show_answer_message(shown.message);
    if (archives::trim(doc.tipfat.doc_type) == "FA") ends_with_fa_ = true;
}

}  // namespace qira::documents
