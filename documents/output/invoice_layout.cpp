#include "documents/output/finishing.h"

namespace qira::documents::output {

LayoutResult print_invoice(const LoadedDocument&, PrintSettings&, OutputTarget&) {
    LayoutResult result;
    result.outcome = {false, "Stampa della fattura non ancora disponibile"};
    return result;
}

LayoutResult print_form_heading(const LoadedDocument&, PrintSettings&, OutputTarget&) {
    LayoutResult result;
    result.outcome = {false, "Stampa del modulo accompagnatorio non ancora disponibile"};
    return result;
}

}  // namespace qira::documents::output
