// The spreadsheet writer on any CSV text: the workbook must always be
// well-formed XML, whatever bytes the cells hold.
#include <libxml/parser.h>

#include "fuzz/fuzz_support.h"
#include "tools/sheetmaker.h"

namespace {
void quiet(void*, const char*, ...) {}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool silenced = [] {
        xmlSetGenericErrorFunc(nullptr, quiet);
        return true;
    }();
    (void)silenced;
    const std::string xml = qira::tools::spreadsheet_xml(qira::fuzz::as_text(data, size));
    xmlDocPtr doc = xmlReadMemory(xml.data(), static_cast<int>(xml.size()), "LISTA.xml", nullptr, XML_PARSE_NONET);
    qira::fuzz::require(doc != nullptr, "the workbook is well-formed XML");
    xmlFreeDoc(doc);
    return 0;
}
