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
#include "documents/output_pass.h"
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
};

// What makes a pass's pages (LASER.PDF with the terminal's suffix) and its
// e-invoice; each says why when it could not.
struct OutputRoutines {
    std::function<process::Outcome(const OutputPass&)> pages;
    std::function<process::Outcome(const OutputPass&)> einvoice;
};
OutputRoutines not_yet_available();

class PrintDialog {
public:
    explicit PrintDialog(DocDesk& desk);
    int run();

private:
    bool reload();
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
    void r1000();
    bool output_pass(bool transport_questions);
    bool finish(const OutputPass& pass);
    void r1110(const OutputPass& pass);
    bool r2400(OutputPass& pass);
    int r6010();
    bool choose_carrier(long code, OutputPass& pass);
    void show_answer_message(const std::string& text);
    WalkIo walk_io();

    DocDesk& desk_;
    PrintDialogState& s_;
    framework::SavedScreen dialog_window_;
    bool ends_with_fa_ = false;  // a down-payment invoice's e-invoice ends the dialog
};

}  // namespace qira::documents
