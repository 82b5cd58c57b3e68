// The functions of the register still to come.
#include "programs/oilbook09/oilbook09.h"

namespace qira::oilbook09 {

namespace {
constexpr const char* kPending = "Funzione non ancora disponibile in questa versione";
}

int OilBook09::TE150() {
    notice("ATTENZIONE", kPending);
    return step::main;
}
void OilBook09::DATTEL() { notice("ATTENZIONE", kPending); }
void OilBook09::DATANA() { notice("ATTENZIONE", kPending); }
int OilBook09::r15() {
    notice("ATTENZIONE", kPending);
    return step::main;
}

}  // namespace qira::oilbook09
