/*
 * Tests each text field of a contact for the wanted text and builds one output line per match.
 */
#include "programs/addrbook/text_search.h"

namespace qira::addrbook {

std::vector<std::string> search_lines(const Card& card, const std::string& text) {
    std::vector<std::string> lines;
    const Contact& c = card.contact;
    const std::string head = c.surname.substr(0, 25) + " ";
    if (c.surname.find(text) != std::string::npos) lines.push_back(c.surname.substr(0, 29) + " " + c.surname);
    // An empty text is found in every field, so it gives a line for each of them, blank ones
    // included.
    auto look = [&](const std::string& field) {
        if (field.find(text) != std::string::npos) lines.push_back(head + field);
    };
    for (const std::string* field : {&c.first_name, &c.company, &c.email, &c.address, &c.town}) look(*field);
    for (size_t i = 0; i < card.phones.phone_number.size(); ++i) {
        look(card.phones.phone_number[i]);
        look(card.phones.phone_note[i]);
    }
    return lines;
}

}  // namespace qira::addrbook
