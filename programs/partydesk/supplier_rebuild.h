// The supplier archive rebuilt from the registry's subject file (CARSIAN)
// and updated from a 44-column list (ALTRO). The rebuild is refused while
// documents or articles name suppliers (their numbers would then name
// others); it reads the whole file first, keeps dated copies of the four
// supplier files, and writes the new archive under the lock of the supplier
// counter, which every new supplier's number is taken under.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "archives/archive.h"
#include "programs/partydesk/subject_file.h"

namespace qira::partydesk {

// Why the suppliers cannot be replaced: the first article or document that
// names one ("articolo 4", "documento CA 12 (n. 30)"); empty when none does.
// Opens and closes what it reads.
std::string suppliers_in_use(archives::Archive& archive);

// Copies of the four supplier files (party, additional, notes, advances)
// beside them, named <file>.<stamp>.BAK; their names. A failed copy throws
// std::runtime_error (in Italian) and the rebuild must not go on.
std::vector<std::filesystem::path> back_up_suppliers(archives::Archive& archive, std::string_view stamp);

// The rebuild: one supplier per usable subject, in file order, with its
// name, address, town (and province after a blank, as the registry gives
// them) and its tax code or VAT number; its subject code in the additional
// record; blank notes; no advances. Returns the number of suppliers.
long rebuild_suppliers(archives::Archive& archive, const SubjectFile& file);

// ALTRO: line r of the 44-column list into supplier r (tax code, VAT
// number, name and alternative code, address, postal code, town, province,
// phone, fax, e-mail, second e-mail); every other field kept. Each record is
// changed under its lock; the supplier count is raised to the lines written
// when it was lower. Returns the lines written.
long update_suppliers(archives::Archive& archive, std::string_view text);

}  // namespace qira::partydesk
