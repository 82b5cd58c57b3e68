/*
 * Copies the text and blanks control codes in place; the length stays, and bytes from 128 up pass.
 */
#include "framework/print_text.h"

namespace qira::framework {

std::string print_text(std::string_view stored) {
    std::string out(stored);
    for (char& c : out) {
        const unsigned char b = static_cast<unsigned char>(c);
        if (b < 32 || b == 127) c = ' ';
    }
    return out;
}

}  // namespace qira::framework
