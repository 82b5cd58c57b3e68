// The counters box: the progressive numbers of INDFAT record 1 that the
// user may correct, and the article count of INDART record 1. Other
// terminals take numbers from these records while the form is open, so each
// corrected value is written alone, under the record's lock, into the record
// as it is in the file at that moment; a number already handed out is never
// handed out again, so a progressive number is never lowered.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "archives/archive.h"
#include "archives/record.h"

namespace qira::setupdesk {

// One step of the counters editor, in its order.
struct CounterStep {
    std::string_view label;  // NU05 ... NU50
    std::string_view name;   // the INDFAT field
    int row, col;
    int width;         // above 0 digits, below 0 text
    bool progressive;  // a number handed out: never lowered
};
std::span<const CounterStep> counter_steps();

// Where the article count is shown and edited.
inline constexpr int kArticleRow = 46, kArticleCol = 85, kArticleWidth = 5;

// The step's text in INDFAT record 1 as read.
std::string stored_text(const archives::Record& counters, const CounterStep& step);

// What a write found: whether the value went into the file, and the file's
// value (the one kept when the typed one was lower).
struct CounterWrite {
    bool written = false;
    std::string in_file;
};

// Whether `typed` would lower the number `in_file`.
bool lowers(std::string_view typed, std::string_view in_file);

// Writes one counter into INDFAT record 1.
CounterWrite write_counter(archives::Archive& archive, const CounterStep& step, std::string_view value);
// Writes the article count into INDART record 1, its flag kept.
CounterWrite write_article_count(archives::Archive& archive, std::string_view value);

}  // namespace qira::setupdesk
