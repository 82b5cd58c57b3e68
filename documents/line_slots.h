// Moving the lines of the document on screen: deleting and inserting a
// line, and adding the text lines the program writes by itself (note lines,
// the free-transfer line, the weight and origin texts of an oil line)
// without ever writing over a line the user typed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "archives/layouts.h"
#include "documents/line_table.h"

namespace qira::documents {

// A slot that holds nothing: no quantity, article, description or price.
bool is_empty_line(const LineSlot& line);

// F2 on line k (1-based): lines k+1 to 100 move up one slot and line 100
// becomes blank.
void delete_line(LineTable& lines, int k);

// F3 on line k: lines k to 99 move down one slot and line k becomes blank.
// Refused (false, nothing moved) when line 100 holds a line, which would
// be lost.
bool insert_line(LineTable& lines, int k);

// A description-only line after line `after` (1-based): the next slot when
// it is empty or already holds this same text line (a line walked over
// again), else a line inserted there. Gives the line written, or 0 when
// there is no room (`after` is line 100, or line 100 is in use).
int place_text_line(LineTable& lines, int after, std::string_view description);

// The texts written below an oil line once its last field is left: weight
// and volume (densities and extended descriptions on, a DD or FT), and its
// extraction and origin (oil packing and extended descriptions on). Both
// when both apply, weight first; without an ambient density the volume is
// left out.
std::vector<std::string> generated_text_lines(const archives::Param& settings, std::string_view doc_type,
                                              const LineSlot& line, const archives::Artico& article);

}  // namespace qira::documents
