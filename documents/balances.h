// CONSAL: the debit and credit totals of every customer and supplier built
// again from their advances and their documents, as the document program
// runs it at its exit.
#pragma once

#include <string>

#include "archives/archive.h"
#include "framework/screen_state.h"

namespace qira::documents {

// One pass over the documents (1 to INDFAT's doc_count), adding each document's
// posting (the save's own rule, by the party archive of its type) to its
// party; a credit note's debit reduction counts on the credit side, so the
// balance is what the saves posted. Customer advances are credit, supplier
// advances debit. Each party's two totals are then written under the
// record's lock; the opening balance is not touched. Shows "ATTENDI" while
// it runs when `screen` is given. Returns an error text, empty when every
// write worked.
std::string CONSAL(archives::Archive& archive, framework::ScreenState* screen);

}  // namespace qira::documents
