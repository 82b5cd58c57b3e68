// CONSAL: the debit and credit totals of every customer and supplier built
// again from their advances and their documents, as the document program
// runs it at its exit and the party reports' balance check asks for it.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "archives/archive.h"
#include "documents/document_types.h"
#include "framework/screen_state.h"

namespace qira::documents {

// One pass over the documents (1 to INDFAT's doc_count), adding each document's
// posting (the save's own rule, by the party archive of its type) to its
// party; a credit note's debit reduction counts on the credit side, so the
// balance is what the saves posted. Customer advances are credit, supplier
// advances debit. Each party's two totals are then written, each field under
// the record's lock, rounded to cents: what other terminals posted to the
// party while the pass ran (the change of the field since it was first read)
// is kept on top of the rebuilt total, and a total too wide for its field is
// not written (the party is named in the answer). The opening balance is not
// touched. Shows "ATTENDI" while it runs when `screen` is given. Returns an
// error text, empty when every write worked.
struct BalanceCheckOptions {
    std::optional<PartyArchive> only;  // one archive (customers or suppliers) instead of both
    // Runs between the pass over the documents and the writes, when another
    // terminal's posting would be caught between the two.
    std::function<void()> after_scan;
};
std::string CONSAL(archives::Archive& archive, framework::ScreenState* screen,
                   const BalanceCheckOptions& options = {});

}  // namespace qira::documents
