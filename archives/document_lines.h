// Where the lines of a document are stored: line k (1 to 100) of document n
// is record (n-1)*100+k of FATTUR and of FATDOR, so no document ever spills
// into the line records of the next one.
#pragma once

namespace qira::archives {

inline constexpr int lines_per_document = 100;

constexpr long document_line_record(long document, int line) {
    return (document - 1) * lines_per_document + line;
}

}  // namespace qira::archives
