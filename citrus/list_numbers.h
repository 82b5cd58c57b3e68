// The numbers of the delivery lists written straight into a line: the four
// digit masks their columns use and the right-aligned codes. A season's
// list writes a dozen numbers for each of tens of thousands of deliveries,
// so the usual values are worked out here in whole numbers, giving exactly
// the text framework::format_mask gives; anything else (an exponent-sized
// value, infinity, NaN) is left to format_mask itself.
#pragma once

#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>

namespace qira::citrus {

// A mask made of one number field and nothing else: `positions` in front of
// the point ("," counted), `decimals` after it.
struct ListMask {
    std::string_view text;
    unsigned positions;
    unsigned decimals;
    bool grouping;
};

inline constexpr ListMask kg_mask{"#######", 7, 0, false};
inline constexpr ListMask amount_mask{"#####.##", 5, 2, false};
inline constexpr ListMask percent_mask{"##.#####", 2, 5, false};
inline constexpr ListMask value_mask{"###,###.##", 7, 2, true};

// A list line being written, in place. It holds the longest line a list
// writes: a dozen numbers of a float's widest text (some 60 characters)
// and the texts of fixed width between them.
class ListLine {
public:
    void put(char c) {
        room(1);
        bytes_[size_++] = c;
    }
    void put(std::string_view text) {
        room(text.size());
        std::memcpy(bytes_ + size_, text.data(), text.size());
        size_ += text.size();
    }
    void put_blanks(size_t n) {
        room(n);
        std::memset(bytes_ + size_, ' ', n);
        size_ += n;
    }
    // format_mask(mask.text, value).
    void put_masked(const ListMask& mask, float value);
    // A code right-aligned in `width` positions; a longer one keeps all its
    // digits (and its sign).
    void put_code(long code, size_t width);

    std::string_view text() const { return {bytes_, size_}; }
    void clear() { size_ = 0; }

private:
    void room(size_t n) const {
        if (size_ + n > sizeof bytes_) throw std::length_error("Riga dell'elenco troppo lunga");
    }
    char bytes_[1024];
    size_t size_ = 0;
};

}  // namespace qira::citrus
