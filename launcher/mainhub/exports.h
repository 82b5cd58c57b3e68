// The main menu's export of the company's customers and articles as
// CLIART.XML, for the program of a partner that reads it.
#pragma once

#include <string>

#include "archives/archive.h"

namespace qira::mainhub {

inline constexpr const char* kCustomersAndArticlesFile = "CLIART.XML";

// The file's text: an XML declaration, then the two blocks CLIENTI and
// ARTICOLI one after the other, as the partner reads them, one element a
// line ended by CR LF. Every customer and article record up to its index's
// count is written, empty or not; values are the fields trimmed, escaped as
// XML character data and in UTF-8. The archive's codes name the files.
std::string customers_and_articles_xml(archives::Archive& archive);

// Writes CLIART.XML in the working folder, replacing it only once it is
// whole. On failure returns false with the reason in Italian.
bool write_customers_and_articles(archives::Archive& archive, std::string& error);

}  // namespace qira::mainhub
