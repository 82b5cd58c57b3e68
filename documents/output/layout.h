// The page layouts of the documents: the full invoice layout (page heading,
// lines, totals, notices, transport block, second copy), the heading of the
// pre-printed accompanying forms, and the two-up delivery voucher of the
// counter sales. A layout takes the document as the print dialog reloaded
// it, the print settings and texts of the output pass, and the output
// target (the PDF pipeline with the terminal's file names, the record reads
// it needs, and the steps it hands the result to); it returns what it made.
// A layout writes PCL into the print file, turns every page into a PDF over
// the background form and joins them into LASER.PDF; a step that fails
// stops the pass with its message, and nothing is then copied, shown or
// mailed.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <string>

#include "archives/archive.h"
#include "archives/layouts.h"
#include "documents/document_totals.h"
#include "documents/line_table.h"
#include "documents/print_settings.h"
#include "framework/pdf_pipeline.h"
#include "framework/print_job.h"
#include "platform/process/process.h"

namespace qira::documents::output {

using process::Outcome;

// The sender and addressee texts of an output pass, as the print dialog
// composes them for the document's type.
struct SenderBlock {
    std::string name, name2, address, postal, vat_number, phone, tax_code;
};
struct AddresseeBlock {
    std::string name, line2, address, postal, postal_whole_town, vat_number, tax_code;
};

// The document as the print dialog reloaded it: its header records, its
// party and the party's additional record, the line table and totals as
// the totals routine computed them, and what the header points at.
struct LoadedDocument {
    long number = 0;  // record number n of INTFAT, TIPFAT and DATFAT
    archives::Tipfat tipfat;
    archives::Intfat intfat;
    archives::Datfat datfat;
    archives::Party party;
    archives::PartyAdditional party_extra;  // ALCLIE
    LineTable lines{};
    DocumentTotals totals;
    archives::Destin destination;   // the document's destination; blank when none
    archives::Pagame payment;       // the payment terms; blank for code 0
    std::string committente_name;   // the committente's name; empty when none
    long first_due_record = 0;      // the first payment-schedule record; 0 for none
    // The due dates, each "DD/MM/YY" a blank and the amount in "##,###.##";
    // empty when the document has fewer.
    std::array<std::string, 6> due_dates;
};

// The transport data of the pass (the transport questions and the stored
// accompanying data).
struct TransportAnswers {
    archives::Parfatac data;         // reason, appearance, means, carrier lines, carriage
    std::string packages, pallets;   // as typed
    std::string date;                // DDMMYY, empty when none
    std::string time;                // HH:MM, empty when none
    std::string price_answer = "S";  // delivery notes: "S" prints prices and totals
};

// What one output pass prints with: the settings records, the print options
// as the dialog adjusted them and the dialog's state for the pass.
struct PrintSettings {
    archives::Param param;
    archives::Dikta company;
    archives::Parfat options;      // PARFAT as put in order
    BankBlock bank;
    int document_model = 1;        // PARFAT 67 for this output (1 to 7)
    int layout_model = 1;          // 1 full layout, 2 and 3 the accompanying forms
    std::string answer = "X";      // S, P, E, A, X, V, M or F
    std::string receipt_kind = "1";  // receipts: 1 or 2
    char voucher_flag = 'N';       // 'X' while the voucher copy prints
    std::string sender_heading = "S";  // quotes: "N" prints only the quote heading line
    std::string title;             // the page title of the pass
    std::array<std::string, 8> note_lines;  // PUBBLI records 1 to 8
    SenderBlock sender;
    AddresseeBlock addressee;
    TransportAnswers transport;
    bool transport_asked = false;  // set once the transport questions ran for this answer
    // Set by the layout once it made a second copy; the dialog clears it
    // when it takes a new answer, so that each answer makes at most one.
    bool second_copy_made = false;
};

// The records a layout reads beside the document. Each returns a blank
// record for a number that has none.
struct Lookups {
    std::function<archives::Artico(long article)> article;
    std::function<archives::Party(long party)> party;  // in the archive of the document's party type
    // The destination in slot `slot` (1 to 100) of party `owner`, through
    // the destinations' key index; `found` false for a free slot.
    std::function<archives::Destin(long owner, long slot, bool& found)> destination;
};

// Where the output goes and what the layout hands it to.
struct OutputTarget {
    // The working folder, the terminal's suffix of the print file, of
    // LASER.PDF and of the page files, and the background PDF.
    framework::PdfPipeline& pipeline;
    Lookups lookups;
    // The transport questions; false when they were left with ESC. They
    // fill the answers of the pass.
    std::function<bool(TransportAnswers&)> transport_questions;
    // Sends the PDF copy by e-mail (answers E, A and M).
    std::function<Outcome(const std::filesystem::path& copy)> send_copy;
    // Shows a PDF; the desktop's viewer when not set.
    std::function<Outcome(const std::filesystem::path& pdf)> open;
};

struct LayoutResult {
    Outcome outcome{true, {}};   // not ok: the message; nothing was copied, shown or sent
    bool cancelled = false;      // ESC at the transport questions: nothing printed
    int pages = 0;               // the page files joined into LASER.PDF
    std::filesystem::path pdf;   // LASER.PDF with the terminal's suffix
    std::filesystem::path copy;  // the PDF copy of answers P, E, A and M
};

// The full layout (layout model 1): every page, the second copy over the
// company's second background when it has one, LASER.PDF, then the
// answer's step (S shows it, P copies and shows the copy, E/A/M copy and
// send it; X, V and F only make it). `print.second_copy_made` is set when a
// second copy was made; the document itself is left as it was.
LayoutResult print_invoice(const LoadedDocument& doc, PrintSettings& print, OutputTarget& target);

// The heading of the pre-printed accompanying forms (layout models 2 and
// 3), made into one page of LASER.PDF, then the answer's step.
LayoutResult print_form_heading(const LoadedDocument& doc, PrintSettings& print, OutputTarget& target);

// The two-up delivery voucher of a counter sale, on a landscape sheet,
// through the print job: `job` is started here with the voucher's options
// (the program sets its folder, suffix and hooks) and ended, which turns it
// into a PDF and shows or prints it as the job's destination says. A job
// the user cancelled prints nothing (cancelled set).
LayoutResult print_delivery_voucher(const LoadedDocument& doc, const archives::Dikta& company,
                                    const Lookups& lookups, framework::PrintJob& job);

// The name of the PDF copy: the party's alternative code trimmed, "_", the
// document type, "_", the printed number without blanks (with its series
// letter, and "-" and its suffix), "_", the year of its date and ".PDF", so
// that no two documents share a copy; every character but letters, digits,
// "_" and "-" becomes "_", so the copy always stays in the folder.
std::string copy_name(const archives::Party& party, const archives::Tipfat& tipfat, const archives::Intfat& intfat);

// Lookups over a program's open archive: the article archive (slot 6), the
// party archive of the document's type (slot 2, opened for `party_type`)
// and the destinations (slots 152 and 53), each opened here when needed.
Lookups archive_lookups(archives::Archive& archive, int party_type);

}  // namespace qira::documents::output
