// The rows of the town lists over the towns table COM_INPS.TXT, for every
// program that offers it: the town's first 49 characters, province,
// region, postal code, ISTAT and cadastral code between frame bars, row i
// for record i + 1; and the lists' heading.
#pragma once

#include <string>
#include <vector>

#include "archives/datafile.h"

namespace qira::reflists {

// Rows for records 1..count; records past the table's end (and any NUL
// byte) show as blanks.
std::vector<std::string> town_rows(const archives::DataFile& table, long count);
inline constexpr const char* town_heading = "Comune                                            Pr Reg Cap   Istat  Cod";

}  // namespace qira::reflists
