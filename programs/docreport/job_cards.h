// Job cards (PARTI, counted by INDPAR record 1): a numbered batch with five
// costs, five revenues and 20 lines of notes; the screen shows the two
// totals and the profit. Amounts are kept as number text; a new card takes
// its number at its first save, under the counter's lock, so two terminals
// never save two cards as one.
#pragma once

#include <array>
#include <string>

#include "archives/archive.h"
#include "archives/layouts.h"

namespace qira::docreport {

struct JobCard {
    std::array<double, 10> values{};  // costs 0-4, revenues 5-9
    std::array<std::string, 20> notes;
    double costs() const;
    double revenues() const;
    double profit() const { return revenues() - costs(); }
    bool operator==(const JobCard&) const = default;
};

inline constexpr int kJobCardCounter = 40;  // INDPAR
inline constexpr int kJobCards = 41;        // PARTI

long job_card_count(archives::Archive& archive);
// Card n (slot 41 open); a record never written is an empty card.
JobCard read_job_card(archives::Archive& archive, long n);
// The amount as the card stores it (number text, up to 13 characters).
std::string job_card_amount(double value);
// Writes the card as record n. A new card first takes the next number
// under INDPAR's lock, which is above n when another terminal saved a card
// meanwhile: n becomes the number written, and the card is no longer new.
void save_job_card(archives::Archive& archive, long& n, bool& is_new, const JobCard& card);

}  // namespace qira::docreport
