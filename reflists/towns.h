// The rows of the town lists over the towns table COM_INPS.TXT, for every
// program that offers it: the town's first 49 characters, province,
// region, postal code, ISTAT and cadastral code between frame bars, row i
// for record i + 1; and the lists' heading.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "archives/datafile.h"
#include "archives/record.h"
#include "framework/list_core.h"

namespace qira::reflists {

// Rows for records 1..count; records past the table's end (and any NUL
// byte) show as blanks.
std::vector<std::string> town_rows(const archives::DataFile& table, long count);
inline constexpr const char* town_heading = "Comune                                            Pr Reg Cap   Istat  Cod";

// The same rows for a list, made only as they are shown: the list keeps
// the record numbers and each row is made from its record when it is drawn
// or searched; the sort by name compares the stored bytes where they lie in
// the table. `table` must stay open while the rows are in use; a program
// keeps it open from one list to the next, and reads it from its mapping.
class TownRows final : public framework::ListRows {
public:
    TownRows(const archives::DataFile& table, long count);
    std::size_t size() const override { return count_; }
    std::string_view text(std::size_t i) const override;
    std::size_t longest() const override;
    std::vector<std::size_t> order(std::int16_t sort) const override;

private:
    const archives::DataFile& table_;
    std::size_t count_;
    mutable archives::Record record_;
    mutable std::string row_;
};

}  // namespace qira::reflists
