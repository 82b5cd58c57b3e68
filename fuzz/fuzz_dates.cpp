// The date routines on any date text and any numbers: no fault, no
// overflow, and a valid date survives the trip through its serial number.
#include <cstring>
#include <string>

#include "framework/dates.h"
#include "fuzz/fuzz_support.h"
#include "parties/days.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace qira::framework;
    // The four numbers use the first 16 bytes; an input of exactly 16 leaves the text empty.
    if (size < 16) return 0;
    std::int32_t n[4];
    // Copied bytewise because data has no promised alignment for 32-bit reads.
    std::memcpy(n, data, sizeof n);
    const std::string_view text = qira::fuzz::as_text(data + 16, size - 16);
    const std::string_view half = text.substr(0, text.size() / 2), other = text.substr(text.size() / 2);

    (void)DATBAR(text);
    (void)DATBAR10(text);
    (void)DATNUM(text);
    (void)DATISO(text, n[0] % 200);
    (void)DATDMA(text);
    (void)DATGIU(text);
    (void)DATPIU(text, static_cast<std::int16_t>(n[1]));
    (void)GIUDAT(n[2]);
    (void)DMADAT(n[0], n[1], n[2]);
    (void)DUECIF(static_cast<std::uint8_t>(n[3]));
    (void)DMYGIU(n[0], n[1], n[2]);
    (void)GIUDMA(n[3]);
    (void)qira::partydesk::GIORDIF(half, other);
    (void)r21000(text);
    bool skip = (n[0] & 1) != 0;
    (void)r21010(text, n[1], skip);

    // The cast to unsigned comes before the remainder, since a negative number would give a
    // negative remainder and a month below 1. So -1 becomes 4294967295, whose remainder by 12 is
    // 3, giving month 4.
    const int month = 1 + static_cast<int>(static_cast<unsigned>(n[0]) % 12);
    const int year = 1 + static_cast<int>(static_cast<unsigned>(n[2]) % 9999);
    // Added to February's 28 days as 0 or 1: 1900 gives 0, 2000 gives 1.
    const int leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The remainder is taken by the month's own length, so the day always exists: February of 2024
    // divides by 29 and gives 1 to 29.
    const int day = 1 + static_cast<int>(static_cast<unsigned>(n[1]) % static_cast<unsigned>(kDays[month - 1] + (month == 2 ? leap : 0)));
    qira::fuzz::require(GIUDMA(DMYGIU(month, day, year)) == (MonthDayYear{month, day, year}), "a date survives its serial number");
    return 0;
}
