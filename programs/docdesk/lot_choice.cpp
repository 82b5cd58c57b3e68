// The lot choice of a line (LLOT10, LLOT11): the lots of the line's article
// (for a kit, of its first component) with what each still holds, counted
// from the stored documents and this document's lines as they are on
// screen, so that nothing needs saving first.
#include "archives/datafile.h"
#include "archives/numtext.h"
#include "archives/record.h"
#include "documents/lot_allocation.h"
#include "programs/docdesk/docdesk.h"

namespace qira::documents {

namespace {

constexpr long kComponentsPerArticle = 15;

}  // namespace

std::string DocDesk::LLOT10(int line) {
    trace.enter("LLOT10");
    long article = archives::whole(state_.lines[static_cast<size_t>(line - 1)].fattur.line_article);
    if (article > 0) {
        archive.O(archives::Artico_slot);
        archive.get(archives::Artico_slot, article);
        archives::Artico a;
        archives::L_6(archive.buffer(archives::Artico_slot), a);
        if (a.art_has_components == "X") {
            archive.O(archives::Compo_slot);
            archive.get(archives::Compo_slot, (article - 1) * kComponentsPerArticle + 1);
            archives::Compo first;
            archives::L_3(archive.buffer(archives::Compo_slot), first);
            article = archives::whole(first.comp_article.value);
        }
    }
    return LLOT11(article);
}

std::string DocDesk::LLOT11(long article) {
    trace.enter("LLOT11");
    stock::StockContext context = stock_context();
    const OpenDocument open{state_.current_doc, state_.tipfat, &state_.lines};
    std::string refused;
    std::string lot;
    try {
        lot = LOTCON(context, article, open, refused);
    } catch (const archives::DataFileError& e) {
        refused = e.what();
    }
    if (!refused.empty()) notice("LOTTI", refused);
    return lot;
}

}  // namespace qira::documents
