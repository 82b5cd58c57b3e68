// The company record's write, shared by the company form and the e-invoice
// settings: the record holds the registry PIN and the service password, so
// only its owner may read the file.
#include <sys/stat.h>

#include "programs/textdeck/textdeck.h"

namespace qira::textdeck {

void TextDeck::write_company_record(const archives::Dikta& d) {
    write_record_1(archives::Dikta_slot, d, archives::W_60);
    archive.O(archives::Dikta_slot);
    ::chmod(archive.name(archives::Dikta_slot).c_str(), 0600);
    archive.close(archives::Dikta_slot);
}

}  // namespace qira::textdeck
