// The subjects file of an export run (ANAG.TXT): one record for every
// customer and supplier not yet reported, the incomplete ones listed in
// FILERR instead; and the mark of the parties that were sent.
#pragma once

#include <string>
#include <vector>

#include "archives/archive.h"
#include "archives/layouts.h"
#include "oilregister/error_list.h"

namespace qira::oilregister {

// The checks of a subject before it is written, in the registry's order
// (name, address, town, and the ISTAT code of an Italian party): the
// problems, empty for a complete one.
std::vector<std::string> subject_problems(const archives::Party& party);
// The subject's fiscal code, or its VAT number when the fiscal code is
// blank or its flag says to use it.
std::string subject_fiscal_code(const archives::Party& party);

struct SentParty {
    int party_type;  // 1 customer, 2 supplier
    long number;
};

// ANAELAB: customers 1 to `customers`, then suppliers 1 to `suppliers`,
// skipping those marked "X" or "E"; each sound one becomes the next record
// of the open slot 101. Returns the parties written, in that order; those
// refused by a check (listed in `errors`) go to `refused` when given.
// Slots 2 and 22 are left open on the suppliers.
std::vector<SentParty> write_subjects(archives::Archive& archive, const std::string& cuaa, long customers,
                                      long suppliers, ErrorList& errors, std::vector<SentParty>* refused = nullptr);

// After a final run's files were copied: each party is marked "X" with the
// send date, field by field under its record's lock.
void mark_sent(archives::Archive& archive, const std::vector<SentParty>& parties, const std::string& send_ddmmyy);

}  // namespace qira::oilregister
