// The address book's readers of what it finds in its files: a contact and
// its phone record as read (display names, phone summaries), the phones
// found in its texts, its search lines and print text; the town table's
// list and the town a choice gives; the primary book in AREA. The first
// byte picks the reader, the rest is the file's bytes.
#include <fstream>

#include "archives/addrbook_layouts.h"
#include "archives/datafile.h"
#include "fuzz/fuzz_support.h"
#include "programs/addrbook/book_list.h"
#include "programs/addrbook/phone_extraction.h"
#include "programs/addrbook/print_list.h"
#include "programs/addrbook/text_search.h"
#include "programs/addrbook/town_list.h"

namespace {

using namespace qira;
using namespace qira::addrbook;

void write(const char* name, std::string_view bytes) {
    std::ofstream(name, std::ios::binary | std::ios::trunc) << bytes;
}

void contact(std::string_view bytes) {
    Card card;
    archives::addrbook::L_2(archives::Record(std::string(bytes.substr(0, 600))), card.contact);
    archives::addrbook::L_3(archives::Record(std::string(bytes.size() > 600 ? bytes.substr(600) : "")), card.phones);
    fuzz::require(card.contact.surname_first_name.size() == 40, "a display name is 40 characters");
    for (const std::string& summary : card.phones.phone_summary)
        fuzz::require(summary.size() <= 4 * 13, "a summary holds at most four numbers");
    for (const std::string& number : extract_phones(card.contact))
        fuzz::require(number.find_first_not_of("0123456789 ") == std::string::npos, "a found number is digits");
    for (PrintOrder order : {PrintOrder::alphabetical, PrintOrder::by_town})
        fuzz::require(line_text(card.contact, order).size() >= 30, "a line text fills 30 places");
    const std::string text = card.contact.note[0].substr(0, 3);
    if (!text.empty()) search_lines(card, text);
    archives::Record written(600);
    archives::addrbook::W_2(card.contact, written);
    fuzz::require(written.size() == 600, "a contact is written whole");
}

void towns(std::string_view bytes) {
    fuzz::scratch_folder();
    write("COM_INPS.TXT", bytes);
    const archives::DataFile table("COM_INPS.TXT", archives::ComInps_length);
    const std::vector<std::string> lines = town_lines(table);
    fuzz::require(static_cast<long>(lines.size()) == table.count(), "one line a town record");
    if (!lines.empty()) {
        Contact chosen;
        take_town(table.get(1), chosen);
        fuzz::require(chosen.town.size() <= 30 && chosen.province.size() <= 2, "a town fits the contact's fields");
    }
}

void primary_book(std::string_view bytes) {
    fuzz::scratch_folder();
    write("AREA", bytes);
    const int book = read_primary_book();
    fuzz::require(book >= 1 && book <= kBooks, "the primary book is one of the ten");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view bytes = fuzz::as_text(data + 1, size - 1);
    switch (data[0] % 3) {
        case 0: contact(bytes); break;
        case 1: towns(bytes.substr(0, 103 * 40)); break;
        default: primary_book(bytes.substr(0, 8)); break;
    }
    return 0;
}
