// The season's delivery lists (6200 by key, 6300 for one grower): a line per
// delivery, from the delivery, its grower, product and crate type, valued by
// CALCOLO. The lines are built here for every citrus program that lists
// deliveries; showing them is the program's.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "archives/archive.h"
#include "archives/layouts.h"

namespace qira::citrus {

// A delivery as the lists read it: the record and what its lines show of
// the records its codes name (blank for a code of 0).
struct ListedDelivery {
    long number = 0;
    archives::Movagr fields;
    std::string grower_name;
    std::string grower_alt_code;
    std::string product_description;
    float crate_kg = 0;
};

// A code right-aligned in `width` positions; a longer one keeps all its
// digits.
std::string code_text(long code, size_t width);

// The line of the delivery for search key 6 to 9 (9 for any other key).
std::string delivery_row(int key, const ListedDelivery& d);
// The list's heading for search key 6 to 9.
std::string delivery_heading(int key);

class ListLine;

// The deliveries of a list, read once: deliveries 1 to `count` (only
// `grower`'s when given), each looked at in place in MOVAGR and valued
// once here (a delivery whose weights CALCOLO refuses throws its
// std::range_error before anything is shown), each grower, product and
// crate type read once, when a delivery first names it; a table lives for
// one list, so the next list sees every change. Its lines are written only
// when asked for. Slots 2, 6, 302 and 310 must be open.
class DeliveryTable {
public:
    DeliveryTable(archives::Archive& archive, long count, std::optional<long> grower = std::nullopt);
    ~DeliveryTable();
    DeliveryTable(const DeliveryTable&) = delete;
    DeliveryTable& operator=(const DeliveryTable&) = delete;

    size_t size() const;
    long number(size_t i) const;
    // The line of entry i for search key 6 to 9 (9 for any other key)
    // written to `out`; returns the length of its lead, the part in front of
    // its first column bar (the only part that letters typed in the pick
    // list can match: they never match the bar).
    size_t put_row(ListLine& out, int key, size_t i) const;
    std::string row(int key, size_t i) const;
    // The lead alone; it depends only on the grower and on whether the
    // delivery is cancelled (keys 7 and 8) or on the number (6 and 9).
    void put_lead(ListLine& out, int key, size_t i) const;
    long grower(size_t i) const;
    bool cancelled(size_t i) const;
    // For keys 7 and 8: the first 8 bytes after the lead's bar, in byte
    // order (the type, a bar, the receipt number and a blank).
    std::uint64_t rest_head(size_t i) const;
    // The line's length, without writing it where every column has its
    // usual width.
    size_t row_length(int key, size_t i) const;

    struct Entry;
    class Names;

private:
    std::unique_ptr<Names> names_;
    std::vector<Entry> entries_;
};

// The lines of a table by one key in the pick list's order: by the whole
// line in ascending byte order, equal lines by delivery number.
class DeliveryList {
public:
    DeliveryList(const DeliveryTable& table, int key);
    int key() const { return key_; }
    size_t size() const { return order_.size(); }
    long number(size_t position) const { return table_.number(order_[position]); }
    std::string row(size_t position) const;
    // The leads of the lines (see DeliveryTable::put_row), in order.
    const std::vector<std::string>& leads() const { return leads_; }
    size_t longest() const { return longest_; }

private:
    const DeliveryTable& table_;
    int key_;
    std::vector<unsigned> order_;  // entries of the table
    std::vector<std::string> leads_;
    std::string written_;  // the lines, one after another, where the sort needed them all
    std::vector<size_t> at_;  // where each entry's line begins in written_, if written
    void sort_whole_lines();
    size_t longest_ = 0;
};

// The line for search key `key` of delivery `number` read from its stored
// record as the lists read it, with the texts of the grower, product and
// crate type its codes name as a ListedDelivery carries them (blank and 0
// for a code of 0): for checking the lists' reading against the unpacked
// record's line, delivery_row.
std::string stored_delivery_row(int key, long number, std::string_view record, const ListedDelivery& named);

// The lines of deliveries 1 to `count` for search key `key`, in record
// order; slots as for DeliveryTable.
std::vector<std::string> delivery_rows(archives::Archive& archive, int key, long count);
// The lines (key 9) of grower `grower`'s deliveries among 1 to `count`, in
// record order (6300); empty when he has none.
std::vector<std::string> grower_delivery_rows(archives::Archive& archive, long grower, long count);

}  // namespace qira::citrus
