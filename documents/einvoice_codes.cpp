#include "documents/einvoice_codes.h"

#include <array>
#include <charconv>
#include <utility>

#include "framework/picklist.h"
#include "framework/windows.h"

namespace qira::documents {

namespace {

std::string padded(std::string text, std::size_t width) {
    if (text.size() < width) text.resize(width, ' ');
    return text;
}

std::vector<std::string> padded_rows(std::initializer_list<const char*> rows, std::size_t width) {
    std::vector<std::string> out;
    for (const char* row : rows) out.push_back(width ? padded(row, width) : std::string(row));
    return out;
}

// The number after a two-letter prefix, or -1 when `code` is not prefix + two digits.
int code_number(std::string_view code, std::string_view prefix) {
    if (code.size() != 4 || code.substr(0, 2) != prefix) return -1;
    int n = -1;
    const char* first = code.data() + 2;
    auto [end, error] = std::from_chars(first, code.data() + 4, n);
    return error == std::errc() && end == code.data() + 4 ? n : -1;
}

}  // namespace

std::string code_list_title(CodeList list) {
    switch (list) {
        case CodeList::document_type: return "Tipo Documento";
        case CodeList::payment_condition: return "Condizioni Pagamento";
        case CodeList::payment_method: return "Modalita' Pagamento";
    }
    return {};
}

std::vector<std::string> code_list_rows(CodeList list) {
    switch (list) {
        case CodeList::document_type:
            return padded_rows({"TD01 Fattura", "TD02 Acconto/Anticipo su fattura",
                                "TD03 Acconto/Anticipo su parcella", "TD04 Nota di Credito",
                                "TD05 Nota di Debito", "TD06 Parcella", "TD01 Autofattura"},
                               33);
        case CodeList::payment_condition:
            return padded_rows({"TP01 pagamento a rate", "TP02 pagamento completo", "TP03 anticipo"}, 0);
        case CodeList::payment_method:
            // \x85 is the a with grave accent of code page 437.
            return padded_rows({"MP01 contanti", "MP02 assegno", "MP03 assegno circolare",
                                "MP04 contanti presso Tesoreria", "MP05 bonifico", "MP06 vaglia cambiario",
                                "MP07 bollettino bancario", "MP08 carta di pagamento", "MP09 RID",
                                "MP10 RID utenze", "MP11 RID veloce", "MP12 Riba", "MP13 MAV",
                                "MP14 quietanza erario stato",
                                "MP15 giroconto su conti di contabilit\x85 speciale",
                                "MP16 domiciliazione bancaria", "MP17 domiciliazione postale",
                                "MP18 bollettino di c/c postale", "MP19 SEPA Direct Debit",
                                "MP20 SEPA Direct Debit CORE", "MP21 SEPA Direct Debit B2B",
                                "MP22 Trattenuta su somme gi\x85 riscosse"},
                               47);
    }
    return {};
}

int RICEX(console::Console& console, CodeList list) {
    framework::WindowDescriptor w;
    w.top = 1;
    w.left = 1;
    w.bottom = 21;
    w.right = 0;
    w.style = 0;
    w.title_position = 2;
    w.shadow = 0;
    w.shadow_colour = 0x07;
    w.text_colour = 0xF0;
    w.frame_colour = 0x80;
    w.title_colour = 0x8E;
    const std::vector<std::string> rows = code_list_rows(list);
    return framework::SCELTA(console, rows, 1, 0, w, code_list_title(list), 0, 0xCF);
}

bool valid_code(CodeList list, std::string_view code) {
    switch (list) {
        case CodeList::document_type: {
            const int n = code_number(code, "TD");
            return (n >= 1 && n <= 6) || (n >= 16 && n <= 28);
        }
        case CodeList::payment_condition: {
            const int n = code_number(code, "TP");
            return n >= 1 && n <= 3;
        }
        case CodeList::payment_method: {
            const int n = code_number(code, "MP");
            return n >= 1 && n <= 23;
        }
    }
    return false;
}

std::string document_type_code(std::string_view doc_type) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 7> kCodes{{
        {"FT", "TD01"}, {"FD", "TD24"}, {"FC", "TD02"}, {"NC", "TD04"},
        {"NA", "TD05"}, {"FA", "TD06"}, {"AU", "TD01"},
    }};
    for (const auto& [type, code] : kCodes)
        if (type == doc_type) return std::string(code);
    return {};
}

std::string withholding_type(char party_flag) { return party_flag == 'X' ? "RT02" : "RT01"; }

}  // namespace qira::documents
