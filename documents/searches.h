// Finding parties and documents through the CSV search tool: a list of the
// customers (or suppliers), of the documents or of the customers' balances is
// written, RERAZ is started on it and the key of the chosen row is read back
// from its result file as a record number.
#pragma once

#include <string>
#include <string_view>

#include "archives/archive.h"
#include "archives/layouts.h"
#include "platform/process/process.h"

namespace qira::documents {

// What the searches take from the document program and leave in it.
struct SearchContext {
    explicit SearchContext(archives::Archive& archive_) : archive(archive_) {}

    archives::Archive& archive;
    long customer_count = 0;
    long supplier_count = 0;
    long doc_count = 0;
    std::string doc_type;  // type of the document being edited
    // The party search of the agent fields lists the agents.
    bool agents = false;
    long agent_count = 0;
    // Documents of this customer only, when above 0; set by the balances
    // list and cleared at the end of the document list.
    long party_filter = 0;
    process::TerminalHooks terminal;
    // The terminal's suffix (letters and digits of its number): it names
    // the list files and the tool's answer file, so that two terminals
    // searching at once never read each other's; empty, the plain names.
    std::string terminal_suffix;
    // Why a list could not be written or the tool not started, in Italian;
    // empty after a search that ran.
    std::string message;
};

// The list files, written anew by every search; a terminal's own carries
// its suffix before the extension (CLIENTI3.CSV).
inline constexpr std::string_view kPartyList = "CLIENTI.CSV";
inline constexpr std::string_view kDocumentList = "FATTURE.CSV";
inline constexpr std::string_view kBalanceList = "FATCLI.CSV";
std::string list_file_name(std::string_view list, std::string_view suffix);

// Exit codes of the field editor that choose a list's order and content.
inline constexpr int kSearchByName = 8;
inline constexpr int kSearchByAltCode = 9;
inline constexpr int kBalancesNonZero = 7;

// RICCLI: parties by name (8) or alternative code (9); the suppliers for a
// CA document, the agents when asked. Leaves slots 2 and 22 open on the
// customers. Returns the
// chosen party's record number, or -1.
long RICCLI(SearchContext& context, int exit_code);
// RICFAT: every document, or the filtered customer's. Returns the chosen
// document's record number, or -1.
long RICFAT(SearchContext& context);
// RICSAL: the customers' balances (7: non-zero balances only); a chosen
// customer's documents follow. Returns the chosen document, or -1.
long RICSAL(SearchContext& context, int exit_code);

// The list texts alone, as the searches write them (CR LF line ends).
std::string party_list_text(SearchContext& context, int exit_code);
// RICCLI's list written to its party list file, all that the search does before the
// tool starts; false (the reason in `message`) when it could not be written.
bool write_party_list(SearchContext& context, int exit_code);
std::string document_list_text(SearchContext& context);
std::string balance_list_text(SearchContext& context, int exit_code);

// A text as a list column holds it: commas taken out, or replaced by
// `comma` when one is given (the format cannot quote them), double quotes
// turned into single ones (a leading one would open a quoted field that
// swallows the row's key) and, when `trimmed`, blanks at both ends removed.
std::string list_text(std::string_view text, bool trimmed, char comma = 0);

// The tool run on a list and its answer: the key of the chosen row, or -1
// when nothing was chosen or the tool could not be started (the reason then
// in `message`). A terminal's `suffix` goes to the tool and names its
// answer file.
long run_search_tool(std::string_view list_file, std::string_view title,
                     const process::TerminalHooks& terminal, std::string& message,
                     std::string_view suffix = {});

}  // namespace qira::documents
