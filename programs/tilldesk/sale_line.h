// The line of the counter sale being edited and the rules it is priced and
// checked by, apart from the screen so that they are tested on their own.
#pragma once

#include <array>
#include <string>

#include "archives/layouts.h"

namespace qira::tilldesk {

struct SaleLine {
    long number = 0;       // the movement
    bool is_new = false;   // beyond the last movement when it was opened
    long article = 0;
    std::string date;      // DDMMYY
    std::string size;      // five characters of free text
    float quantity = 0;
    float amount = 0;      // including VAT
    float vat_rate = 0;    // whole percent + hundredths
    std::array<float, 5> prices{};
    float unit_price = 0;
    float stock = 0;
    // What the line held when it was read: the stock correction at the save.
    long former_article = 0;
    float former_quantity = 0;
    // Shown only.
    std::string description, unit, alt_code2, location, origin;
};

// The amount of `quantity` at `price` with VAT: the VAT of the whole line
// rounded to cents and added. One rule for the default amount and for a
// price list chosen on the amount, so that one sale never gets two prices.
float amount_with_vat(float quantity, float price, float vat_rate);

// Whether the stock figure covers the line: the line's own former quantity
// of the same article is already counted in the unloaded quantity, so it
// goes back before the new quantity is taken.
bool stock_covers(const SaleLine& line);

// The article's figures the line takes: VAT rate, the five list prices and
// the stock figure (tank quantity + loaded - unloaded).
void take_article(SaleLine& line, const archives::Artico& article, float tank_quantity);

// The MOVBAN record of the line; the unused fields stay as `stored` holds them.
archives::Movban movement_record(const SaleLine& line, archives::Movban stored);

}  // namespace qira::tilldesk
