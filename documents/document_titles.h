// The title a document's pages carry, decided by its type and a few of its
// marks. Every type gets one: the types the printed titles do not name
// carry their own caption, so no page ever shows another document's title.
#pragma once

#include <string>
#include <string_view>

namespace qira::documents {

struct TitleMarks {
    char immediate = 'N';       // the print settings' "Fattura Immediata": S, N or A
    bool deferred = false;      // the TIPFAT flag "D"
    bool voucher_kind = false;  // a delivery note that is a delivery voucher (INTFAT "B")
    bool private_seller = false;  // a self-invoice whose party has no VAT number
    bool voucher_copy = false;  // the voucher copy being printed
};

std::string document_title(std::string_view doc_type, const TitleMarks& marks);

}  // namespace qira::documents
