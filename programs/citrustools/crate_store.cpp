#include "programs/citrustools/crate_store.h"

#include "archives/counters.h"

namespace qira::citrustools {

long save_crate(archives::Archive& archive, long code, const archives::Cestel& crate) {
    if (code == 0) code = archives::take_next(archive, archives::Indagr_slot, 1, "crate_types");
    archive.get(archives::Cestel_slot, code);
    archives::W_310(crate, archive.buffer(archives::Cestel_slot));
    archive.put(archives::Cestel_slot, code);
    return code;
}

}  // namespace qira::citrustools
