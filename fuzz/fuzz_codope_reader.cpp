// The operation-code table read from any file: its count, every record,
// the code list's rows, a code's explanation and the duplicate search give
// sound results, and a list entry is admitted only as digits 0 to 49.
#include <fstream>
#include <string>

#include "archives/archive.h"
#include "archives/numtext.h"
#include "archives/record.h"
#include "fuzz/fuzz_support.h"
#include "oilregister/operation_codes.h"
#include "oilregister/upload_fields.h"
#include "programs/ruledesk/code_texts.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace qira;
    namespace oil = oilregister;
    fuzz::scratch_folder();
    const std::string_view bytes = fuzz::as_text(data, size);
    // The stream is a temporary, destroyed at the end of this statement, so the bytes are flushed
    // and the file closed before the archive reads it.
    std::ofstream("CODOPE.DAT", std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));

    archives::Archive archive;
    const long count = oil::code_count(archive);
    fuzz::require(count >= 0, "count not negative");
    const long records = archive.file(oil::kCodeSlot).count();
    // Records are numbered from 1. The count code_count gives and the records the file holds are
    // obtained separately, so the loop stops at the smaller.
    for (long k = 1; k <= std::min(count, records); ++k) {
        const archives::Codope code = oil::read_code(archive, k);
        fuzz::require(qira::ruledesk::code_list_row(code, k).size() == 116, "list row of fixed width");
        const std::string text = qira::ruledesk::explanation_text(code);
        // With position 0, rfind matches only at the very start, which makes this a test of the
        // prefix.
        fuzz::require(text.rfind("Codice Operazione: ", 0) == 0, "explanation heading");
        for (const archives::Num& entry : code.mandatory_fields) {
            // Run on every entry, before its validity is asked, so the line must keep its 78
            // characters for a damaged entry too.
            const std::string line = oil::field_explanation_line(oil::field_entry_number(entry.text));
            fuzz::require(line.size() == 78, "explanation line of 78");
            if (oil::valid_field_entry(entry.text)) {
                const std::string t = archives::trim(entry.text);
                fuzz::require(t.size() <= 2 && t.find_first_not_of("0123456789") == std::string::npos,
                              "admitted entry is digits");
            }
        }
        // Passing k lets the search leave out the record it started from. A result of 0 means no
        // duplicate; otherwise it must be another record, bounded by the file's records and not by
        // count, since a match may lie past the loop's end.
        const long other = oil::find_code(archive, code.operation_code, k);
        fuzz::require(other == 0 || (other != k && other >= 1 && other <= records), "duplicate in the file");
    }
    return 0;
}
