#include "documents/document_numbering.h"

#include <algorithm>

#include "archives/counters.h"
#include "archives/numtext.h"

namespace qira::documents {

namespace {

constexpr int kIndex = archives::Indfat_slot;

}  // namespace

std::string_view series_field(NumberSeries series, bool voucher) {
    switch (series) {
        case NumberSeries::invoice: return "last_invoice_no";
        case NumberSeries::credit_note: return "last_credit_no";
        case NumberSeries::au_of: return "last_au_of_no";
        case NumberSeries::ddt: return voucher ? "last_voucher_no" : "last_ddt_no";
        case NumberSeries::receipt: return "last_receipt_no";
        case NumberSeries::order: return "last_order_no";
        case NumberSeries::always_zero:
        case NumberSeries::typed_blank:
        case NumberSeries::not_assigned: return {};
    }
    return {};
}

NumberGrant reserve_numbers(archives::Archive& archive, const NumberRequest& request) {
    NumberGrant grant;
    grant.record = request.record;
    grant.number = request.number;
    if (request.new_document) grant.record = archives::take_next(archive, kIndex, 1, "doc_count", request.record);
    const std::string_view field = series_field(request.series, request.voucher);
    if (!field.empty() && request.number > 0) {
        if ((request.new_document || request.renumber) && request.number == request.proposed) {
            grant.number = archives::take_next(archive, kIndex, 1, field, request.proposed);
            grant.number_moved = grant.number != request.proposed;
        } else {
            archives::change_field(archive, kIndex, 1, field, [&](std::string_view stored) {
                const long held = static_cast<long>(archives::read_number(stored));
                return std::to_string(std::max(held, request.number));
            });
        }
    }
    if (request.new_document) grant.linked = archives::take_next(archive, kIndex, 1, "absolute_index");
    return grant;
}

}  // namespace qira::documents
