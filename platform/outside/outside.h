// Outside programs the suite hands files to: the document viewer (the
// desktop's default program or the command in the settings), the text
// editor and the printer. A missing program gives a clear message at once,
// never a hang.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/process/process.h"

namespace qira::outside {

// The settings' default command for documents: the desktop's own program
// for the file.
inline constexpr std::string_view default_document_command = "CMD /C START";

// Opens a document (a name as the suite writes it, or a Linux path) or a
// URL beside the running program, without waiting: with xdg-open when the
// settings command is "CMD /C START" (in any case) or blank, else with that
// command split into arguments and the document appended.
process::Outcome open_document(std::string_view path_or_url, std::string_view settings_command);
// The same with the command the program set for its documents (the PDF
// command of its settings, read at start-up), xdg-open until one is set.
process::Outcome open_document(std::string_view path_or_url);
void set_document_command(std::string command);

// Shows a text file in the user's editor in the same terminal and waits for
// it: $VISUAL, else $EDITOR, else sensible-editor, the first one found.
process::Outcome edit_text_file(std::string_view file, const process::TerminalHooks& hooks = {});

// Sends a file to the printer through lp; `lp_options` come before the file
// (for instance {"-d", "ufficio"} for another queue).
process::Outcome print_file(std::string_view file, const std::vector<std::string>& lp_options = {});

// Whether lp has a printer queue to print to (lpstat -a lists one without a
// word on its error output); false without CUPS or its programs.
bool printer_available();

// A command text as arguments: split at blanks; a part in double quotes
// keeps its blanks ("C:\Programmi\Lettore PDF\lettore.exe" -p).
std::vector<std::string> split_command(std::string_view command);

}  // namespace qira::outside
