// SENDEMA: the PDF copy of a printed document mailed to its party.
#include "programs/docdesk/docdesk.h"

namespace qira::documents {

bool DocDesk::SENDEMA(const OutputPass&, const std::string& copy) {
    trace.enter("SENDEMA");
    notice("EMAIL", "Invio email non ancora disponibile: " + copy + " non inviato");
    return false;
}

}  // namespace qira::documents
