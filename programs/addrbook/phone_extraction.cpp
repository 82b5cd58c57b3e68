/*
 * Picks out of a contact's free texts and notes each run of digits and slashes as one phone
 * number, in the order found, up to twenty.
 */
#include "programs/addrbook/phone_extraction.h"

#include "archives/record.h"

namespace qira::addrbook {

std::array<std::string, 20> extract_phones(const archives::addrbook::Contact& contact) {
    std::array<std::string, 20> found{};
    size_t current = 0;
    bool inside = false;
    for (const std::string* text : {&contact.free_text_1, &contact.free_text_2, &contact.note[0], &contact.note[1],
                                    &contact.note[2]}) {
        // The "." closes a number that ends the text.
        for (char c : archives::trim(*text) + ".") {
            const bool digit = c >= '0' && c <= '9';
            if (digit || c == '/') {
                // "02/1234 uff 333" gives "02 1234" and "333", while "02-1234" gives two numbers.
                // Runs after the twentieth are dropped.
                if (current < found.size()) found[current] += digit ? c : ' ';
                inside = true;
            } else if (inside) {
                ++current;
                inside = false;
            }
        }
    }
    return found;
}

}  // namespace qira::addrbook
