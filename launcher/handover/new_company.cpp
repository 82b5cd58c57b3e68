/*
 * Raises a company counter inside a locked update and returns the new value padded to three
 * digits; the slot is opened here and closed on the normal and on the throwing path.
 */
#include "launcher/handover/new_company.h"

#include <algorithm>

#include "archives/layouts.h"
#include "archives/numtext.h"

namespace qira::handover {

std::string take_new_company(archives::Archive& archive) {
    long taken = 0;
    archive.O(archives::Indit_slot);
    try {
        archive.locked_update(archives::Indit_slot, 1, [&](archives::Record& r) {
            archives::Indit now;
            archives::L_8(r, now);
            // A negative count is taken as 0, giving 1.
            taken = std::max(0L, archives::whole(now.indit_companies.text)) + 1;
            now.indit_companies.text = std::to_string(taken);
            archives::W_8(now, r);
        });
    } catch (...) {
        archive.close(archives::Indit_slot);
        throw;
    }
    archive.close(archives::Indit_slot);
    return archives::ZERSIN(std::to_string(taken), 3);
}

}  // namespace qira::handover
