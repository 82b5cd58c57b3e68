/*
 * Builds two comma-separated texts in memory from archive records and returns them as strings.
 * Both entry points hand a count file, the data files to walk and a line builder to one shared
 * template. The template opens the files, takes the count from record 1, then loads record k of
 * each data file into the archive's buffers and calls the builder with k. The builders read what
 * those buffers hold, so they must run after the reads of the same k.
 */
#include "programs/relaydesk/send_lists.h"

#include "archives/counters.h"
#include "archives/layouts.h"
#include "archives/numtext.h"

namespace qira::relaydesk {

namespace {

using archives::trim;

// A field's stored bytes as text (a record never written reads blank).
std::string stored(const archives::Record& r, int slot, std::string_view name, size_t index = 0) {
    // A repeated field is reached by its stride: index 2 starts two strides after the first
    // element. The full width is returned with its blanks, which customer_line needs to join the
    // two name lines.
    const archives::FieldLayout& f = archives::field_layout(slot, name);
    return archives::nul_to_blank(r.text(f.offset + index * f.stride, f.width));
}

std::string field(const archives::Record& r, int slot, std::string_view name, size_t index = 0) {
    return trim(stored(r, slot, name, index));
}

template <typename Line>
std::string list(archives::Archive& archive, int count_slot, std::initializer_list<int> slots, Line line) {
    // The destructor closes the files on the way out, also when a read or the line builder throws.
    struct Closer {
        archives::Archive& a;
        std::vector<int> slots;
        ~Closer() {
            for (int slot : slots) a.close(slot);
        }
    } closer{archive, {count_slot}};
    closer.slots.insert(closer.slots.end(), slots);
    for (int slot : closer.slots) archive.O(slot);
    // The count is the first field of record 1, found by its position in the layout. A count below
    // 1 gives an empty list.
    archive.get(count_slot, 1);
    const long count = archives::whole(trim(archives::nul_to_blank(archive.buffer(count_slot).text(
        0, archives::record_layout(count_slot).fields.front().width))));
    std::string out;
    for (long k = 1; k <= count; ++k) {
        for (int slot : slots) archive.get(slot, k);
        out += line(k);
    }
    return out;
}

}  // namespace

std::string article_line(long code, const archives::Record& a) {
    constexpr int s = archives::Artico_slot;
    std::string line = std::to_string(code);
    for (std::string_view name : {"art_alt_code", "art_alt_code2", "art_description", "art_unit", "art_vat_rate"})
        line += "," + field(a, s, name);
    // Each price follows its list number. List 7 takes index (7 - 1) % 5 = 1, the second price of
    // art_price6_10.
    for (size_t list = 1; list <= 10; ++list)
        line += "," + std::to_string(list) + "," +
                field(a, s, list <= 5 ? "art_price1_5" : "art_price6_10", (list - 1) % 5);
    // Stock is initial plus loaded minus unloaded: 10, 5 and 3 give 12.
    const float stock = archives::read_single(stored(a, s, "art_stock_initial")) +
                        archives::read_single(stored(a, s, "art_stock_loaded")) -
                        archives::read_single(stored(a, s, "art_stock_unloaded"));
    return line + "," + archives::number_text_blank(stock) + "\r\n";
}

std::string customer_line(long code, const archives::Record& c, const archives::Record& x) {
    constexpr int s = archives::Party_slot;
    constexpr int e = archives::PartyAdditional_slot;
    std::string line = std::to_string(code);
    line += "," + field(c, s, "party_agent") + "," + field(c, s, "party_price_list") + "," + field(c, s, "party_zone");
    line += "," + field(x, e, "registry_code") + "," + field(c, s, "party_alt_code");
    // The two name lines as stored, so a second line follows the blanks
    // that fill the first.
    line += "," + trim(stored(c, s, "party_name") + stored(c, s, "party_name2"));
    for (std::string_view name : {"party_address", "party_town", "party_cap", "party_province", "party_phone",
                                  "party_tax_code", "party_vat_no"})
        line += "," + field(c, s, name);
    line += "," + field(x, e, "einv_recipient_code") + "," + field(c, s, "party_email");
    return line + "\r\n";
}

std::string article_list(archives::Archive& archive) {
    return list(archive, archives::Indart_slot, {archives::Artico_slot},
                [&](long k) { return article_line(k, archive.buffer(archives::Artico_slot)); });
}

std::string customer_list(archives::Archive& archive) {
    // Set before list() opens the party files, and still set in the archive afterwards.
    archive.set_party_type(1);
    return list(archive, archives::PartyCounters_slot, {archives::Party_slot, archives::PartyAdditional_slot}, [&](long k) {
        return customer_line(k, archive.buffer(archives::Party_slot), archive.buffer(archives::PartyAdditional_slot));
    });
}

}  // namespace qira::relaydesk
