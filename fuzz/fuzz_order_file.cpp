// relaydesk's reading of the partner's order file on any bytes: no fault;
// every order's number, customer and articles are record numbers in range,
// its values fit their fields, no order holds more lines than a document,
// and the counts agree with the lines.
#include <string>

#include "archives/counters.h"
#include "archives/document_lines.h"
#include "archives/layouts.h"
#include "fuzz/fuzz_support.h"
#include "programs/relaydesk/order_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace qira;
    const std::string_view bytes = fuzz::as_text(data, size);
    const relaydesk::OrderFile file = relaydesk::read_order_file(bytes);
    fuzz::require(file.line_count == static_cast<long>(relaydesk::order_file_lines(bytes).size()),
                  "the count is the reader's lines");
    auto width = [](const char* name) { return archives::field_layout(archives::Fattur_slot, name).width; };
    for (const relaydesk::Order& o : file.orders) {
        fuzz::require(o.number >= 1 && o.number <= 9999999, "an order number fits the document number");
        if (!o.problem.empty()) continue;
        fuzz::require(o.date.size() == 6, "a loadable order has a date");
        fuzz::require(o.customer >= 1 && o.customer <= 999999, "a loadable order has a customer");
        fuzz::require(o.lines.size() <= static_cast<size_t>(archives::lines_per_document), "at most 100 lines");
        for (const relaydesk::OrderLine& l : o.lines) {
            fuzz::require(l.article >= 1 && l.article <= 999999, "an article is a record number");
            fuzz::require(l.quantity.size() <= width("line_qty") && l.price.size() <= width("line_price") &&
                              l.discount.size() <= width("line_discount1"),
                          "values fit their fields");
        }
    }
    return 0;
}
