// The two lists sent to the trading partner: ARTICOLI_FTP.CSV, one line per
// article record with its ten price lists and its stock, and
// CLIENTI_FTP.CSV, one line per customer record with its additional record.
// Every record from 1 to the count is written, in use or not; fields are
// the stored texts trimmed, separated by commas, lines ended by CR LF.
#pragma once

#include <string>

#include "archives/archive.h"
#include "archives/record.h"

namespace qira::relaydesk {

inline constexpr const char* kArticleList = "ARTICOLI_FTP.CSV";
inline constexpr const char* kCustomerList = "CLIENTI_FTP.CSV";

// One line, its CR LF included.
std::string article_line(long code, const archives::Record& article);
std::string customer_line(long code, const archives::Record& customer, const archives::Record& extra);

// The whole lists from the archive (its codes set by the caller); the
// files they read are opened and closed here.
std::string article_list(archives::Archive& archive);
std::string customer_list(archives::Archive& archive);

}  // namespace qira::relaydesk
