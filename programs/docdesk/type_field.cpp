// The type field of a document's header (500).
//
// Enter on the type field goes on with the header steps of HeaderSteps
// (header_entry.cpp); keys whose routines are not built yet beep and leave
// the field open, so nothing is written.
#include "archives/record.h"
#include "documents/document_types.h"
#include "programs/docdesk/docdesk.h"

namespace qira::documents {

// 500: the type field.
int DocDesk::r500() {
    trace.enter(500);
    if (state_.new_document && archives::trim(state_.tipfat.doc_type).empty())
        state_.tipfat.doc_type = settings.par_auto_doc_type;
    for (;;) {
        show_bar(state_.bars.document);
        int exit = edit(2, 8, -2, state_.tipfat.doc_type, 1);
        switch (exit) {
            case framework::kExitEsc: return step::restart;
            case framework::kExitPageUp:
                if (state_.current_doc <= 1) continue;
                return page_to(state_.current_doc - 1);
            case framework::kExitPageDown:
                if (state_.current_doc >= state_.doc_count) continue;
                return page_to(state_.current_doc + 1);
            case 2: {
                std::string type = archives::trim(state_.tipfat.doc_type);
                if (type.empty() || type == "CA" || type == "CD" || type == "CO") continue;
                return step::print_dialog;
            }
            case 3: return HeaderSteps(*this).cancel_document();
            case 5: state_.view_flag = true; return step::print_dialog;
            case 7:
                // Only into a new document: a stored one would be replaced
                // by the imported one at its save.
                if (!state_.new_document) break;
                IMPOFAT();
                continue;
            case 9: {
                int row = TIDOC(console);
                if (row >= 1) state_.tipfat.doc_type = std::string(document_types()[row - 1].code);
                continue;
            }
            case framework::kExitUp:
                if (!state_.new_document) return step::lines;
                return HeaderSteps(*this).run(HeaderSteps::type_entered);
            case 4:
                if (!state_.new_document) {
                    transform();
                    continue;
                }
                return HeaderSteps(*this).run(HeaderSteps::type_entered);
            case framework::kExitEnter: return HeaderSteps(*this).run(HeaderSteps::type_entered);
            default: break;
        }
        beep();
    }
}

// The previous or next document from the header: shown as from the prompt.
int DocDesk::page_to(long document) {
    state_.remembered_doc = state_.current_doc;
    state_.current_doc = document;
    state_.new_document = false;
    state_.header_entry.transformed = state_.header_entry.renumbered = false;
    return step::show;
}

}  // namespace qira::documents
