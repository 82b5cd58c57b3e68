// Every record layout's L_n and W_n on any record bytes: the first byte
// picks the layout, the rest is the record as found in a damaged or
// foreign file, of its length or cut short. Reading and writing back must
// not fault and must give a record of the layout's length.
#include <span>
#include <stdexcept>

#include "archives/layouts.h"
#include "framework/dates.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace qira::archives;
    if (size == 0) return 0;
    const std::span<const RecordLayout> layouts = record_layouts();
    const RecordLayout& layout = layouts[data[0] % layouts.size()];
    std::string bytes(qira::fuzz::as_text(data + 1, size - 1));
    // Bit 0 of the second byte: the record padded with NUL bytes to its
    // length (as a read beyond the end gives it), else taken as it came.
    if (size > 1 && (data[1] & 1) && bytes.size() < layout.length) bytes.resize(layout.length, '\0');
    const Record in(bytes);
    LayoutContext context;
    context.date_sort_number = qira::framework::DATNUM;
    Record out(layout.length);
    layout.rewrite(in, out, context);
    qira::fuzz::require(out.size() == layout.length, "W_n writes a whole record");
    if (in.size() == layout.length) {
        const Record again = layout.reread(in, context);
        qira::fuzz::require(again.size() == layout.length, "a record read and written back keeps its length");
    }
    return 0;
}
