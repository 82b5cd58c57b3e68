/*
 * Edits fixed-length records in place and builds trimmed, padded or case-changed copies of text.
 * Every write through an offset and width is clipped to the record's end, so a record keeps its
 * length whatever field is asked for. Trimming takes off blanks only, so NUL bytes stay until they
 * are turned into blanks.
 */
#include "archives/record.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "archives/numtext.h"

namespace qira::archives {

void Record::set_text(size_t offset, size_t width, std::string_view value) {
    if (offset >= bytes_.size()) return;
    // The check above keeps this subtraction from wrapping. In a 10-byte record, offset 8 with
    // width 5 leaves width 2, so "ABC" is stored as "AB".
    width = std::min(width, bytes_.size() - offset);
    const size_t n = std::min(width, value.size());
    std::memcpy(bytes_.data() + offset, value.data(), n);
    std::memset(bytes_.data() + offset + n, ' ', width - n);
}

void Record::nul_to_blank(size_t offset, size_t width) {
    if (offset >= bytes_.size()) return;
    const auto first = bytes_.begin() + static_cast<std::ptrdiff_t>(offset);
    const auto last = first + static_cast<std::ptrdiff_t>(std::min(width, bytes_.size() - offset));
    std::replace(first, last, '\0', ' ');
}

void Record::set_crlf_tail() {
    if (bytes_.size() < 2) return;
    bytes_[bytes_.size() - 2] = '\r';
    bytes_[bytes_.size() - 1] = '\n';
}

std::string trim_right(std::string_view text) {
    const size_t end = text.find_last_not_of(' ');
    return std::string(end == std::string_view::npos ? std::string_view()
                                                     : text.substr(0, end + 1));
}

std::string_view trim_view(std::string_view text) {
    const size_t begin = text.find_first_not_of(' ');
    if (begin == std::string_view::npos) return {};
    // A non-blank exists here, so the second search cannot fail: "  AB " gives begin 2, last 3 and
    // length 2.
    return text.substr(begin, text.find_last_not_of(' ') - begin + 1);
}

std::string trim(std::string_view text) { return std::string(trim_view(text)); }

std::string upper_case(std::string_view text) {
    std::string out(text);
    // Bytes above 127 may be negative as char, which toupper does not accept, hence the unsigned
    // cast.
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

std::string lower_case(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string nul_to_blank(std::string_view text) {
    std::string out(text);
    std::replace(out.begin(), out.end(), '\0', ' ');
    return out;
}

std::string fit(std::string_view value, size_t width) {
    std::string out(value.substr(0, width));
    out.resize(width, ' ');
    return out;
}

}  // namespace qira::archives
