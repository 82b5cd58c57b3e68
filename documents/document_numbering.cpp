#include "documents/document_numbering.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "archives/counters.h"
#include "archives/numtext.h"
#include "archives/record.h"

namespace qira::documents {

namespace {

constexpr int kIndex = archives::Indfat_slot;

// The counters of INDFAT record 1 read and set by name, in a record held
// under its lock. A stored value the field could not hold (an exponent
// form) reads as the widest number of its width; a number the field cannot
// hold would be cut and handed out again, so it stops the save.
class CounterFields {
public:
    explicit CounterFields(archives::Record& record) : record_(record) {}

    long read(std::string_view name) const {
        const archives::FieldLayout& f = archives::field_layout(kIndex, name);
        const double value = archives::read_number(archives::nul_to_blank(record_.text(f.offset, f.width)));
        const double widest = std::pow(10.0, static_cast<double>(f.width)) - 1;
        return value > 0 ? static_cast<long>(std::floor(std::min(value, widest))) : 0;
    }

    void write(std::string_view name, long value) {
        if (value == read(name)) return;  // as stored, in whatever form
        const archives::FieldLayout& f = archives::field_layout(kIndex, name);
        const std::string text = std::to_string(value);
        if (text.size() > f.width)
            throw std::runtime_error("Numeratore " + std::string(name) + " esaurito: " + text + " non entra in " +
                                     std::to_string(f.width) + " cifre");
        record_.set_text(f.offset, f.width, archives::fit(text, f.width));
    }

private:
    archives::Record& record_;
};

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
    const std::string_view series = series_field(request.series, request.voucher);
    if (!archive.is_open(kIndex)) archive.O(kIndex);
    // Record, printed number and absolute progressive in one step under the
    // lock, so that the order of the records is the order of the numbers
    // whichever terminal saves first.
    archive.locked_update(kIndex, 1, [&](archives::Record& r) {
        CounterFields counters(r);
        if (request.new_document && !request.refill) {
            grant.record = std::max(counters.read("doc_count"), request.record - 1) + 1;
            counters.write("doc_count", grant.record);
        }
        // A stored document keeps the counters as they are.
        if (!series.empty() && request.number > 0 && (request.new_document || request.renumber)) {
            const long held = counters.read(series);
            if (request.number == request.proposed && !request.refill) {
                grant.number = std::max(held, request.proposed - 1) + 1;
                grant.number_moved = grant.number != request.proposed;
            }
            counters.write(series, std::max(held, grant.number));
        }
        if (request.new_document) {
            grant.linked = counters.read("absolute_index") + 1;
            counters.write("absolute_index", grant.linked);
        }
    });
    return grant;
}

}  // namespace qira::documents
