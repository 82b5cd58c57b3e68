// What the pallet-list prints write: the plain list, line by line for the
// print job, and the form page laid over ZEZIRERA.PDF (list, delivery
// voucher, list with the consignee's label). Every text from the files
// passes through print_text, so no byte of a name can become a printer
// command.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "archives/layouts.h"

namespace qira::zezirera {

inline constexpr std::string_view form_font_file = "fon612.prn";
inline constexpr std::string_view form_background_file = "ZEZIRERA.PDF";

struct PrintRow {
    std::string description;  // the article's, whole
    std::string calibre;      // the calibre's text, blank for none
    std::string lot;
    float packages = 0, gross = 0, tare = 0, price = 0;
    float net() const { return gross - tare; }
};

struct PrintData {
    archives::Dikta company;
    archives::Party party;  // the consignee, or the customer when there is none
    long number = 0;
    std::string date;       // DDMMYY
    std::vector<PrintRow> rows;  // the rows with an article
    float packages = 0, gross = 0, tare = 0, net = 0;  // totals of all 20 rows
};

// The plain list's lines after the job's set-up (each ends with CR LF).
std::vector<std::string> plain_list_lines(const PrintData& data);

enum class FormKind { list, voucher, label };

// The form page's PCL, from the printer set-up to the form feed.
std::string form_page(const PrintData& data, FormKind kind);

}  // namespace qira::zezirera
