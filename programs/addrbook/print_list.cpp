/*
 * Sorts short text keys instead of whole contacts: each key ends in the contact's number, by which
 * the card is read a second time when its turn comes. The lines then go out in key order, with a
 * rule and a heading where the initial changes, and a running line count decides the page breaks.
 * The print file must be open before write_list is called.
 */
#include "programs/addrbook/print_list.h"

#include <algorithm>
#include <vector>

#include "archives/record.h"

namespace qira::addrbook {

namespace {

const std::string margin(17, ' ');  // the list starts at column 18
const std::string rule(83, '-');

// Numbers up to 99999 fill exactly five characters, on which write_list relies when it cuts the
// number off the key: 7 gives four blanks and "7".
std::string five_places(long number) {
    std::string text = std::to_string(number);
    return std::string(text.size() < 5 ? 5 - text.size() : 0, ' ') + text;
}

void page_start(framework::PrintJob& job) { job.write("\x1b&a0R\x1b&a0C"); }

void rule_and_form_feed(framework::PrintJob& job) {
    job.line(margin + rule);
    job.write("\f");
}

}  // namespace

std::string sort_key(const Contact& contact, long number, PrintOrder order) {
    // The number settles equal names: a blank sorts before a digit, so contact 9 comes before
    // contact 10.
    std::string key = order == PrintOrder::by_town ? contact.town + contact.surname : contact.surname;
    return key + five_places(number);
}

std::string line_text(const Contact& contact, PrintOrder order) {
    const std::string text =
        order == PrintOrder::by_town
            ? contact.town.substr(0, 10) + " " + contact.surname_first_name.substr(0, 20)
            : contact.surname_first_name.substr(0, 30);
    std::string trimmed = archives::trim(text);
    // "ROSSI MARIO" has 11 characters and gets 19 dots, so the phones start in the same column on
    // each line.
    if (trimmed.size() < 30) trimmed.append(30 - trimmed.size(), '.');
    return trimmed;
}

void write_list(framework::PrintJob& job, long count, const std::function<Card(long)>& read, PrintOrder order,
                int page_length) {
    std::vector<std::string> keys;
    for (long k = 1; k <= count; ++k) {
        const Contact contact = read(k).contact;
        // A slot never written (contact 1 of a book begun at 2) is no contact:
        // a saved one always has a surname.
        if (!archives::trim(contact.surname).empty()) keys.push_back(sort_key(contact, k, order));
    }
    std::sort(keys.begin(), keys.end());

    page_start(job);
    job.line(margin + rule);
    int lines = 0;
    std::string initial;
    bool first = true;
    for (const std::string& key : keys) {
        // Tested before a contact, not inside it: at 79 of 80 lines a contact with a new heading
        // and two phone lines still goes on this page and brings the count to 83.
        if (lines >= page_length) {
            // The repeated rule and initial are counted as the new page's first two lines.
            lines = 2;
            rule_and_form_feed(job);
            page_start(job);
            job.line(margin + rule);
            job.line(margin + initial);
        }
        const Card card = read(std::stol(key.substr(key.size() - 5)));
        const std::string text = line_text(card.contact, order);
        if (text.substr(0, 1) != initial) {
            // The first heading needs no rule, as the page already opened with one.
            if (!first) job.line(margin + rule);
            initial = text.substr(0, 1);
            job.line(margin + initial);
            lines += 2;
        }
        first = false;
        const auto& summary = card.phones.phone_summary;
        const bool first_summary = !archives::trim(summary[0]).empty();
        job.line(margin + text + " " + (first_summary ? summary[0] : summary[1]));
        ++lines;
        if (first_summary && !archives::trim(summary[1]).empty()) {
            job.line(std::string(49, ' ') + summary[1]);
            ++lines;
        }
    }
    // A short list is filled up to 40 lines before the closing rule; an empty one is 40 blank
    // lines.
    for (; lines < 40; ++lines) job.line();
    rule_and_form_feed(job);
}

}  // namespace qira::addrbook
