/*
 * Converts job cards between the JobCard the screen works on and the fixed-length PARTI record.
 * Amounts pass through number text both ways, so a card read back holds its values rounded to two
 * decimals. Reading the card count opens the counter's slot by itself, while reading or saving a
 * card expects slot 41 open already.
 */
#include "programs/docreport/job_cards.h"

#include <cstdio>
#include <numeric>

#include "archives/counters.h"
#include "archives/numtext.h"
#include "archives/record.h"

namespace qira::docreport {

// The 0.0 start keeps the sum in double; with an integer 0 each step would drop the cents.
double JobCard::costs() const { return std::accumulate(values.begin(), values.begin() + 5, 0.0); }
double JobCard::revenues() const { return std::accumulate(values.begin() + 5, values.end(), 0.0); }

long job_card_count(archives::Archive& archive) {
    if (!archive.is_open(kJobCardCounter)) archive.O(kJobCardCounter);
    archive.get(kJobCardCounter, 1);
    archives::Indpar counter;
    archives::L_40(archive.buffer(kJobCardCounter), counter);
    return archives::whole(counter.job_card_count.text);
}

JobCard read_job_card(archives::Archive& archive, long n) {
    archive.get(kJobCards, n);
    archives::Parti record;
    archives::L_41(archive.buffer(kJobCards), record);
    JobCard card;
    // NULs turn into blanks before parsing, so a record of zero bytes gives amounts of 0 and empty
    // notes.
    for (size_t i = 0; i < card.values.size(); ++i) card.values[i] = archives::read_number(archives::nul_to_blank(record.card_values[i].text));
    for (size_t i = 0; i < card.notes.size(); ++i) card.notes[i] = archives::trim_right(archives::nul_to_blank(record.card_notes[i]));
    return card;
}

std::string job_card_amount(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

void save_job_card(archives::Archive& archive, long& n, bool& is_new, const JobCard& card) {
    // The number must be settled before put() writes record n. Since is_new is then cleared, a
    // second save rewrites the same record instead of taking another number.
    if (is_new) n = archives::take_next(archive, kJobCardCounter, 1, "job_card_count", n);
    is_new = false;
    archives::Parti record;
    for (size_t i = 0; i < card.values.size(); ++i) record.card_values[i].text = job_card_amount(card.values[i]);
    for (size_t i = 0; i < card.notes.size(); ++i) record.card_notes[i] = card.notes[i];
    archives::Record& buffer = archive.buffer(kJobCards);
    // Starting from blanks keeps bytes of the record read before out of whatever W_41 does not
    // fill.
    buffer = archives::Record(std::string(archives::Parti_length, ' '));
    archives::W_41(record, buffer);
    archive.put(kJobCards, n);
}

}  // namespace qira::docreport
