// The print dialog of a document. Until document output is built it says
// so and returns to document selection; nothing is printed.
#include "programs/docdesk/docdesk.h"

namespace qira::documents {

int DocDesk::FATSTA() {
    trace.enter("FATSTA");
    state_.view_flag = false;
    notice("STAMPA", "Stampa non ancora disponibile");
    return step::restart;
}

}  // namespace qira::documents
