// The print dialog FATSTA: the stored document reloaded, the print settings
// and transport data shown in the "STAMPA DOCUMENTO" window, the options
// walk (F1), the transport walk (F2), the payment mode alone (F3), the
// rounding (F4), the company (F6), the last e-invoice in the editor (F9) and
// the answer letter. The walks share FieldWalk (field_walk.h).
#pragma once

#include <functional>
#include <string>

#include "archives/layouts.h"
#include "programs/docdesk/field_walk.h"
#include "documents/einvoice/einvoice.h"
#include "documents/output/layout.h"
#include "documents/print_settings.h"
#include "framework/windows.h"
#include "platform/process/process.h"

namespace qira::documents {

class DocDesk;

// What the dialog keeps for the program run: the transport date, time,
// carrier code and pallets start the next document's dialog.
struct PrintDialogState {
    archives::Parfat settings;
    archives::Parfatac transport;
    BankBlock bank;
    std::string background;      // background PDF of the pages
    std::string withholding;     // TipoRitenuta, RT01 or RT02
    int layout_model = 1;
    std::string document_model;  // the settings' model, 1 for a credit note above 2
    std::string receipt_kind = "1";  // RI: 1 fiscal receipt, 2 invoice and receipt
    std::string transport_date;  // DDMMYY, empty at start
    std::string transport_time;  // HH:MM
    std::string carrier_code;
    std::string pallets;
    std::string answer;          // the last answer letter
    std::string voucher = "N";   // N, S when the print asked for the voucher copy, X while it prints
    bool sender_heading = true;  // PX: our heading on the quote's pages
    bool saved_now = false;      // the document was saved just before this dialog
    output::TransportAnswers last_transport;  // what the last print was told, for its voucher copy
    bool second_copy_made = false;  // by the last answer's print: its voucher copy makes none
};

// What makes a pass's pages (the layout of its model, which also carries
// out the answer) and its e-invoice.
struct OutputRoutines {
    std::function<output::LayoutResult(const output::LoadedDocument&, output::PrintSettings&,
                                       output::OutputTarget&)>
        layout;
    std::function<einvoice::Outcome(archives::Archive&, const einvoice::Source&, einvoice::Answer)> einvoice;
};
OutputRoutines house_output_routines();

// The courtesy letter that carries the PDF copy by mail (HTML in the
// console's code page): how the e-invoice was delivered, our details, our bank.
std::string courtesy_letter(const output::PrintSettings& print, const archives::PartyAdditional& extra);

// The sender and addressee texts of a pass: the company's and the party's,
// the other way round for an invoice received ("FR").
void party_blocks(std::string_view doc_type, const archives::Dikta& company, const archives::Party& party,
                  output::SenderBlock& sender, output::AddresseeBlock& addressee);


class PrintDialog {
public:
    explicit PrintDialog(DocDesk& desk);
    int run();

private:
    bool reload();
    int unloading_vouchers();
    void r1001();
    void r1002();
    int choice();
    bool options_walk();
    void payment_method_only();
    void DAAC();
    void company_window();
    void rounding();
    void last_einvoice();
    bool mail_route();
    bool sender_question();
    std::string yes_no(const framework::WindowDescriptor& window, const char* title, int row, int column,
                       const std::string& question, const char* proposed);
    void r1000();
    void output_pass(bool voucher_copy);
    output::LoadedDocument loaded_document();
    output::PrintSettings pass_settings(bool voucher_copy);
    void r1110(const output::LoadedDocument& doc, const output::PrintSettings& print,
               const std::filesystem::path& pdf);
    bool r2400(output::TransportAnswers& answers);
    int r6010();
    bool choose_carrier(long code, output::TransportAnswers& answers);
    void show_answer_message(const std::string& text);
    WalkIo walk_io();

    DocDesk& desk_;
    PrintDialogState& s_;
    framework::SavedScreen dialog_window_;
    bool ends_with_fa_ = false;  // a down-payment invoice's e-invoice ends the dialog
};

}  // namespace qira::documents
