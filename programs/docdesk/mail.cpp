// SENDEMA: the PDF copy of a printed document mailed to its party.
#include "programs/docdesk/docdesk.h"

namespace qira::documents {

process::Outcome DocDesk::SENDEMA(const output::PrintSettings&, const std::filesystem::path& copy) {
    trace.enter("SENDEMA");
    return {false, "Invio email non ancora disponibile: " + copy.filename().string() + " non inviato"};
}

}  // namespace qira::documents
