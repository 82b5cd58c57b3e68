// paebill: one saved invoice as an e-invoice for a public administration.
// The invoice with its customer and totals, the transmitter's data and the
// e-invoice codes (edited with their lists), and on request the file,
// written by the house's one e-invoice writer (documents/einvoice/),
// validated against the schema and copied into the e-invoice folder. The
// program ends by handing over to docdesk.
//
//   startup.cpp   the document asked for, the title, the frames, the defaults
//   invoice.cpp   FATPA/FPA00 the invoice, FPA10 the transmitter and the codes
//   question.cpp  FPA50 the question and its keys, the file, FPA99 the copy
//   editing.cpp   TRASMIX the transmitter, ALTRIX the codes, written back
#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "documents/einvoice/einvoice.h"
#include "documents/einvoice_codes.h"
#include "framework/program.h"

namespace qira::paebill {

namespace step {
constexpr int invoice = 100;       // FATPA: the invoice, the chargeability from the document
constexpr int invoice_kept = 101;  // FPA00: the invoice, the chargeability as edited
constexpr int codes = 110;         // FPA10
constexpr int question = 150;      // FPA50
}  // namespace step

// The document number handed over: the program's argument when there is
// one, else the menu record's field (4 characters); 0 when neither names one.
long handed_document(const std::vector<std::string>& args, std::string_view menu_field);

class PaeBill : public framework::ConsoleProgram {
public:
    PaeBill(console::Console& console, std::vector<std::string> args);

protected:
    void r60000() override;
    void fill_tables() override;
    void read_menu_request() override;
    void set_title() override;
    void draw_main_screen() override;
    void open_data_files() override;
    int first_step() const override { return step::invoice; }
    int run_step(int step) override;
    bool traps_errors() const override { return true; }

private:
    // invoice.cpp
    int FATPA();
    int FPA00();
    int FPA10();
    void refuse(std::string_view text);
    // question.cpp
    int FPA50();
    int write_file();
    void FPA99(const std::string& written);
    void say(std::string_view text, bool failure);
    void check_page();
    // editing.cpp
    void TRASMIX();
    void ALTRIX();
    bool edit_code(int row, documents::CodeList list, std::string& code);
    // Fields of the company record, written together: all or none.
    void store(std::initializer_list<std::pair<std::string_view, std::string>> fields);

    long document_ = 0;
    documents::einvoice::Source source_;
    std::string chargeability_;
    std::string file_name_;       // the name of the file this run wrote, or the one it would write
    std::filesystem::path shown_;  // the file F8 and F9 show: the last one written, none before
    struct Bars {
        std::string question, none;
    } bars_;
};

}  // namespace qira::paebill
