/*
 * Saves crate types and collection centres through one template, to which each public function
 * gives its slot, count field and writer. The code is settled first, because both the read and the
 * write need it.
 */
#include "programs/citrustools/crate_store.h"

#include <string_view>

#include "archives/counters.h"

namespace qira::citrustools {

namespace {

template <typename Fields, typename Writer>
long save_at_code(archives::Archive& archive, int slot, std::string_view count_field, long code,
                  const Fields& fields, Writer writer) {
    if (code == 0) code = archives::take_next(archive, archives::Indagr_slot, 1, count_field);
    // Read before writing, so that whatever the writer does not set keeps the contents of this
    // record instead of those last left in the buffer.
    archive.get(slot, code);
    writer(fields, archive.buffer(slot));
    archive.put(slot, code);
    return code;
}

}  // namespace

long save_crate(archives::Archive& archive, long code, const archives::Cestel& crate) {
    return save_at_code(archive, archives::Cestel_slot, "crate_types", code, crate,
                        [](const archives::Cestel& f, archives::Record& r) { archives::W_310(f, r); });
}

long save_centre(archives::Archive& archive, long code, const archives::Ceracc& centre) {
    return save_at_code(archive, archives::Ceracc_slot, "collection_centres", code, centre,
                        [](const archives::Ceracc& f, archives::Record& r) { archives::W_311(f, r); });
}

}  // namespace qira::citrustools
