// The e-invoice of a document (FatturaPA 1.2 XML), written by every program
// that sends one: the document as the writer takes it, the file text, and
// the pass that names the file, validates it against the official schema
// and copies it out.
//
// A program fills a Source (read_source reads a stored document from the
// open archive; a program holding the document in memory fills it itself),
// then calls write_einvoice with the user's answer. The file is written in
// the working folder and validated there; only a valid file is copied into
// the company's e-invoice folder (answer X only), into XML/ and onto the
// terminal's ULTIMO.XML (last_einvoice_file). The caller then opens that
// copy for the answers F (outside::open_document) and V (outside::edit_text_file).
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "archives/archive.h"
#include "archives/layouts.h"
#include "documents/document_totals.h"
#include "documents/line_table.h"
#include "documents/payment_schedule.h"
#include "documents/print_settings.h"

namespace qira::documents::einvoice {

// The codes the print dialog gives the file.
struct DialogCodes {
    std::string document_kind;      // TipoDocumento, "TD01" ...
    std::string payment_condition;  // CondizioniPagamento, "TP01" ...
    std::string payment_method;     // ModalitaPagamento, "MP01" ...
    std::string withholding_type;   // TipoRitenuta, "RT01" or "RT02"
};

// Everything the file is written from; the writer reads no record itself.
struct Source {
    long record = 0;  // the document's record number n
    archives::Tipfat tipfat;
    archives::Intfat intfat;
    archives::Datfat datfat;
    LineTable lines;         // lines 1 to 100 (FATTUR and FATDOR)
    DocumentTotals totals;   // compute_totals of those lines
    archives::Party party;   // customer, or supplier for the purchase types
    archives::PartyAdditional party_additional;
    std::optional<archives::Destin> destination;  // when the document names one
    archives::Dikta company;
    DialogCodes codes;
    BankBlock bank;
    std::string work_date;   // DDMMYY; its last two characters are the year code
    std::optional<PaymentTerm> payment_term;  // the document's term, when it has one
    std::string pdf;         // the bytes of this pass's PDF; empty: nothing attached
    // The company's register entry (IscrizioneREA) written with the
    // supplier, as the public-administration program writes it.
    bool register_entry = false;
    // The stylesheet the file names for its reader; the public-administration
    // program names the format's own.
    std::string stylesheet = "FoglioStileAssoSoftware.xsl";
    // The terminal's suffix of the work files: the last file's copy is
    // ULTIMO<suffix>.XML, one per terminal.
    std::string terminal_suffix;
};

// The copy of the last file written on a terminal.
inline std::filesystem::path last_einvoice_file(std::string_view terminal_suffix) {
    return "ULTIMO" + std::string(terminal_suffix) + ".XML";
}

// Document n read from the open archive (slots opened as needed): its
// three header records, its lines, the totals computed, its party from the
// archive of its type, the destination, the payment term; the company, the
// codes, the bank and the work date are the caller's. Throws
// archives::DataFileError or std::runtime_error (in Italian) on a failed read.
Source read_source(archives::Archive& archive, long n, const archives::Dikta& company, const DialogCodes& codes,
                   const BankBlock& bank, std::string_view work_date);

// The file's text, or the refusal naming what the user must fill in.
struct Built {
    std::string xml;      // empty when refused
    std::string refusal;  // "Manca il CAP del cliente" ...
    bool ok() const { return refusal.empty(); }
};

// The file text for the progressive `progressive` (the five characters of
// the file name after "_"); nothing is written anywhere.
Built build_einvoice(const Source& source, std::string_view progressive);

// What the user asked of the print dialog.
enum class Answer {
    send,  // X: the file for the exchange system, into the e-invoice folder
    view,  // V: shown in the editor, no file for the exchange system
    show,  // F: opened with the desktop's program
};

struct Outcome {
    bool ok = false;
    std::string message;    // the refusal or failure, in Italian; empty when ok
    std::string file_name;  // "IT<vat>_<progressive>.xml"
    std::filesystem::path einvoice_copy;  // the copy in the e-invoice folder (answer X)
};

// The progressive of the file name the Part of document output gives a
// document: the record number in five digits, "A" and its last four for a
// self-invoice.
std::string record_progressive(const Source& source);

// The whole pass in the working folder: for the answer X the progressive is
// taken under the lock of the e-invoice counter (never one whose file is
// already in the e-invoice folder, and never the same twice across years);
// V and F use the record progressive. The file is written, validated against
// the FatturaPA 1.2.2 schema and copied; an invalid file or a failed copy
// keeps the working file and says so ("Fattura elettronica non valida:
// <element>: <reason>").
Outcome write_einvoice(archives::Archive& archive, const Source& source, Answer answer);
// The same with `folder` in place of the company's e-invoice folder.
Outcome write_einvoice_to(archives::Archive& archive, const Source& source, Answer answer,
                          const std::filesystem::path& folder);

// The transmission's progressive of the document (ProgressivoInvio): the
// year code of the work date, the type and the number, "25FT12".
std::string transmission_progressive(const Source& source);

// The file this document already has in `folder` (one whose
// ProgressivoInvio and date are the document's), or none: sent again, the
// exchange system would take it for a second invoice.
std::optional<std::filesystem::path> sent_file(const Source& source, const std::filesystem::path& folder);

// The company's e-invoice folder ("C:\QIRA_ELE" when the setting is blank), mapped.
std::filesystem::path einvoice_folder(const archives::Dikta& company);

}  // namespace qira::documents::einvoice
