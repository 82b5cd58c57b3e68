#include "documents/document_headers.h"

namespace qira::documents {

void read_headers(archives::Archive& archive, long n, archives::Intfat& intfat, archives::Tipfat& tipfat,
                  archives::Datfat& datfat) {
    archive.get(archives::Intfat_slot, n);
    archives::L_12(archive.buffer(archives::Intfat_slot), intfat);
    archive.get(archives::Tipfat_slot, n);
    archives::L_9(archive.buffer(archives::Tipfat_slot), tipfat);
    archive.get(archives::Datfat_slot, n);
    archives::L_14(archive.buffer(archives::Datfat_slot), datfat);
}

}  // namespace qira::documents
