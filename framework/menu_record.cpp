/*
 * Fetches one menu record, holding its slot open just for the read, then adds numeric copies of
 * some fields and lets a positive company override replace the stored company.
 */
#include "framework/menu_record.h"

#include <string>

#include "archives/numtext.h"
#include "archives/record.h"

namespace qira::framework {

MenuRequest LQMENU(archives::Archive& archive, long record_number, int company_override) {
    constexpr int kMenu = 90;
    archive.O(kMenu);
    MenuRequest request;
    try {
        archive.get(kMenu, record_number);
        archives::L_90(archive.buffer(kMenu), request.record);
    } catch (...) {
        // Without this a failed read or unpack would leave the slot open. O stands before the try,
        // so a failed opening is not followed by a close.
        archive.close(kMenu);
        throw;
    }
    archive.close(kMenu);
    archives::Qmenu& r = request.record;
    request.product_line = r.product_line.value;
    request.product_marker = archives::read_number(r.product_marker);
    request.return_mode = archives::read_number(r.return_mode);
    request.handover_number = archives::read_number(r.handover_number);
    request.print_suffix = archives::read_number(r.print_suffix);
    r.handover_text = archives::trim(r.handover_text);
    if (company_override > 0)
        r.handover_company = archives::ZERSIN(std::to_string(company_override), 3);
    return request;
}

}  // namespace qira::framework
