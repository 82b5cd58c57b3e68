/*
 * Chooses the heading of a printed page from the type code and the marks. The voucher copy is
 * tested first, then the types whose wording depends on a mark, then a table of fixed titles, and
 * last the type's own caption.
 */
#include "documents/document_titles.h"

#include <array>
#include <cctype>
#include <utility>

#include "documents/document_types.h"

namespace qira::documents {

namespace {

constexpr std::size_t kTitleWidth = 21;

std::string from_caption(std::string_view doc_type) {
    std::string title = " ";
    // The cast keeps toupper defined for characters above 127. A code that matches no type leaves
    // a title of blanks.
    if (const DocumentType* type = find_document_type(doc_type))
        for (char c : type->caption) title += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // This pads but never cuts: the 26-character caption of "CA" gives a title of 27.
    if (title.size() < kTitleWidth) title.resize(kTitleWidth, ' ');
    return title;
}

}  // namespace

std::string document_title(std::string_view t, const TitleMarks& m) {
    if (m.voucher_copy) return " B U O N O";
    if (t == "FT") {
        if (m.deferred) return " FATTURA DIFFERITA   ";
        if (m.immediate == 'A') return " FATTURA ACCOMPAGNATORIA";
        if (m.immediate == 'S') return " FATTURA IMMEDIATA   ";
        return " FATTURA             ";
    }
    if (t == "AU") return m.private_seller ? " RICEVUTA ACQ DA PRIVATI" : " AUTOFATTURA         ";
    if (t == "DD") return m.voucher_kind ? " BUONO DI CONSEGNA   " : " D D T               ";
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 12> kTitles{{
        {"FR", " FATTURA             "}, {"FD", " FATTURA             "}, {"FP", " FATTURA PROFORMA    "},
        {"PX", " PREVENTIVO          "}, {"SC", " SCARICO X CORR.VI   "}, {"OF", " ORDINE FORNITORE    "},
        {"OC", " ORDINE CLIENTE      "}, {"NC", " NOTA DI CREDITO     "}, {"NA", " NOTA DI DEBITO      "},
        {"RI", " RICEVUTA            "}, {"FA", " FATTURA / PARCELLA  "}, {"FC", " FATTURA DI ACCONTO  "},
    }};
    // The whole code must match here, while the fallback compares two characters.
    for (const auto& [type, title] : kTitles)
        if (type == t) return std::string(title);
    return from_caption(t);
}

}  // namespace qira::documents
