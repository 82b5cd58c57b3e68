// Saving and cancelling a register movement (MOREGO): the new movement's
// number and operation progressive taken under the lock of the document
// index, the tank stamped with what it now holds, and the movement as it
// was shown taken back from the article and tank totals before the movement
// as saved is posted, every total changed field by field under its lock.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "archives/archive.h"
#include "archives/layouts.h"
#include "stock/context.h"

namespace qira::oilregister {

// An article's stock in its own unit: packaged articles (register code "C")
// in pieces, the others in kilograms. Bulk kilograms go into a bulk article
// as they are; packed litres become pieces through the package capacity, or
// kilograms through a bulk article's kg/litre coefficient. No value when the
// quantity cannot be converted.
std::optional<float> in_article_units(const archives::Artico& article, float bulk_kg, float packed_litres);

// One change of an article's loads or unloads total.
struct ArticlePosting {
    long article = 0;
    bool loads = true;
    float quantity = 0;  // in the article's unit, signed
};

// What `move` puts into the article totals (sign +1) or takes from them
// (sign -1): the article for a load "C" (loads) or an unload "S" and a
// transformation "X" (unloads), when category and article are above 0; for a
// transformation also the end article's loads, when end category and end
// article are above 0. An empty refusal means every quantity converted;
// otherwise it says, in Italian, which article cannot take it.
struct Postings {
    std::vector<ArticlePosting> articles;
    std::string refusal;
};
Postings article_postings(archives::Archive& archive, const archives::LayoutContext& layout,
                          const archives::Morego& move, float sign);

// The register programs that write MOREGO: the current edition takes an
// operation progressive for every new movement and stamps the protected
// designation's certificate into the end article; the 2009 form keeps
// neither, and its cancel empties every field of its form.
enum class Edition { current, y2009 };

struct SavedMove {
    long number = 0;       // the movement's number, taken afresh for a new one
    std::string refusal;   // why nothing was written
};

// Saves `edited` as movement `number`, or as a new movement when `number`
// is 0. `shown` is the record as it was shown (blank for a new movement).
SavedMove save_movement(stock::StockContext& context, long number, const archives::Morego& shown,
                        archives::Morego edited, Edition edition = Edition::current);

// Cancels movement `number` as it was shown: the identifying and quantity
// fields are blanked, the record stays in place and what it moved is taken
// back from the article and tank totals. Returns why nothing was written.
std::string cancel_movement(stock::StockContext& context, long number, const archives::Morego& shown,
                            Edition edition = Edition::current);

// A new movement's number: the next of the movement counter.
long take_movement_number(archives::Archive& archive);

// The highest movement record holding a movement (a date): the movement
// counter may not go below it, or saved movements would be hidden and
// their numbers handed out again.
long last_movement(archives::Archive& archive);

}  // namespace qira::oilregister
