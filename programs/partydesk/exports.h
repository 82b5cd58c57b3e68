// EXPO's exchange files: CLIFOR.EXP, one line per customer and supplier, and
// MOVIME.EXP, one line per article line of every invoice ("FT"). Each field
// is written at the full width of its record field and followed by the
// separator (";" for the text form, "," for the spreadsheet form); a
// separator or a control character inside a value becomes a blank, so the
// columns stay where the reader expects them.
#pragma once

#include <string>

#include "archives/archive.h"
#include "archives/record.h"

namespace qira::partydesk {

struct ExportChoice {
    bool customers = true, suppliers = true, movements = true;
    bool spreadsheet = false;  // "E": "," and a heading line; else "T": ";"
};

inline constexpr const char* kCliforHeading = "Cliente,Ragione Sociale,Indirizzo,CAP,Localita',Pr,Codice Fiscale,Partita IVA,Zona";

std::string party_export_line(char kind, const archives::Record& party, char separator);
std::string movement_export_line(const archives::Record& header, const archives::Record& line, char separator);

struct ExportFiles {
    std::string parties, movements;
    long party_lines = 0, movement_lines = 0;
};

// Both files' text from the archive of the codes set in `archive`; the
// files it reads are opened and closed here.
ExportFiles build_exports(archives::Archive& archive, const ExportChoice& choice);

}  // namespace qira::partydesk
