// A record buffer of fixed length and the access to its fields: text fields
// left-aligned and blank-padded, numbers as number text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "archives/numtext.h"

namespace qira::archives {

// The byte of a new record wherever no field is set: what every layout's
// reader takes as empty. (No layout holds binary numbers.)
inline constexpr char blank_byte = ' ';

// One record as stored: exactly `length` bytes of the 8-bit code page.
class Record {
public:
    // A new record: blank in every byte, the one way every program starts
    // a record that no file holds yet.
    explicit Record(size_t length = 0) : bytes_(length, blank_byte) {}
    explicit Record(std::string bytes) : bytes_(std::move(bytes)) {}

    size_t size() const { return bytes_.size(); }
    const std::string& bytes() const { return bytes_; }
    std::string& bytes() { return bytes_; }
    char* data() { return bytes_.data(); }
    const char* data() const { return bytes_.data(); }

    // The field's full width (trailing blanks included); the parts of a field
    // beyond the record's end read as nothing.
    std::string_view text(size_t offset, size_t width) const {
        if (offset >= bytes_.size()) return {};
        return std::string_view(bytes_).substr(offset, width);
    }
    // Stores value left-aligned, blank-padded, cut to width.
    void set_text(size_t offset, size_t width, std::string_view value);
    // The field read as number text.
    float number(size_t offset, size_t width) const { return read_single(text(offset, width)); }
    double number_double(size_t offset, size_t width) const { return read_number(text(offset, width)); }
    // Turns every NUL byte of the field into a blank.
    void nul_to_blank(size_t offset, size_t width);
    // Writes CR LF into the last two bytes.
    void set_crlf_tail();

    bool operator==(const Record&) const = default;

private:
    std::string bytes_;
};

// Text helpers the record routines share.
std::string trim_right(std::string_view text);
std::string trim(std::string_view text);
// The same without a copy: a view into `text`.
std::string_view trim_view(std::string_view text);
std::string nul_to_blank(std::string_view text);
// Left-aligned, blank-padded or cut to width.
std::string fit(std::string_view value, size_t width);
// The text with its ASCII letters in capitals, or in small letters (file
// names compared as the system the files come from compares them).
std::string upper_case(std::string_view text);
std::string lower_case(std::string_view text);

}  // namespace qira::archives
