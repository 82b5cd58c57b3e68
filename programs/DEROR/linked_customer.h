// LEGGICLI: the pomace supplier's twin in the customers' archive and the
// spent pomace sold to it on delivery notes and invoices of the previous
// and the current year. Only documents dated inside the season count, only
// their lines of the spent-pomace article, and a delivery note already
// invoiced is left to its invoice. Customers and documents are read through
// archives of their own, and a year's files only when they exist.
#pragma once

#include <string>

#include "archives/archive.h"
#include "archives/layouts.h"
#include "programs/DEROR/season.h"

namespace qira::deror {

struct LinkedCustomer {
    long customer = 0;           // 0: none
    std::string previous_year;   // two digits
    std::string current_year;
    float kilograms = 0;
    float amount = 0;
};

struct LinkedSearch {
    long supplier = 0;
    long customer_count = 0;
    Season season;
    long spent_pomace_article = 0;  // 0: no line counts
};

// `codes` are the program's (company, year in force).
LinkedCustomer LEGGICLI(const archives::Codes& codes, const LinkedSearch& search);

// 37400: a line's amount, price x quantity less its three discounts in
// turn, each rounded to cents.
float line_amount(const archives::Fattur& line, const archives::Fatdor& more);

// The year code before `year` ("00" gives "99").
std::string previous_year_code(std::string_view year);

}  // namespace qira::deror
