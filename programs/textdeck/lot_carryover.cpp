/*
 * Turns the lot movements of earlier years into a complete new lot file and puts it in place of
 * the work year's. carry_over_lots opens one archive per year and visits its movements: loads
 * create or increase entries in Lots, while outgoing quantities wait in a vector under the same
 * key. When the last year has been read, those quantities are added to their lots, and all records
 * are built in one string, header first. Reading is finished before the work year's file is
 * touched, so an error in an earlier year changes nothing there. The order of the years given
 * decides the order of the lots.
 */
#include "programs/textdeck/lot_carryover.h"

#include <filesystem>
#include <unordered_map>
#include <system_error>
#include <utility>

#include "archives/archive.h"
#include "archives/datafile.h"
#include "archives/layouts.h"
#include "archives/numtext.h"
#include "archives/record.h"
#include "platform/paths/work_file.h"
#include "stock/context.h"
#include "stock/lot_movements.h"

namespace qira::textdeck {

namespace fs = std::filesystem;
using stock::LotMovement;
using stock::LotMovementKind;

namespace {

// The running totals of one lot across the years; number, article and date stay those of the first
// load met.
struct Lot {
    std::string number;
    long article = 0;
    std::string date;
    double produced = 0;
    double unloaded = 0;
};

// The lots in the order made, found again by article and trimmed number.
class Lots {
public:
    // The separator keeps the two parts apart: without it article 1 with lot "23" and article 12
    // with lot "3" would both give "123".
    static std::string key(const LotMovement& m) { return std::to_string(m.article) + '\x01' + archives::trim(m.lot); }
    // The pointer is good only until the next add, which may move the whole vector.
    Lot* find(const std::string& key) {
        const auto at = index_.find(key);
        return at == index_.end() ? nullptr : &lots_[at->second];
    }
    // To be called only after find has returned null: emplace doesn't replace an existing key, so
    // a second lot under the same key would be stored but never found.
    Lot& add(std::string key, const LotMovement& m) {
        // The size before the push is the index the new lot will have, so this line must stay
        // ahead of push_back.
        index_.emplace(std::move(key), lots_.size());
        lots_.push_back({m.lot, m.article, m.date, 0, 0});
        return lots_.back();
    }
    const std::vector<Lot>& all() const { return lots_; }

private:
    std::vector<Lot> lots_;
    // Positions are kept rather than pointers, because they stay valid when the vector grows.
    std::unordered_map<std::string, size_t> index_;
};

// What went out of a lot, kept until every year's loads have made the lots.
struct Outgoing {
    std::string key;
    double quantity;
};

bool loads(LotMovementKind kind) {
    return kind == LotMovementKind::production || kind == LotMovementKind::received;
}

}  // namespace

std::vector<std::string> earlier_year_codes(const std::string& year_code, int years) {
    std::vector<std::string> codes;
    const long year = archives::whole(year_code);
    for (int k = years; k >= 1; --k) {
        // With "01" and 3 years the values are -2, -1 and 0: the first two are skipped and only
        // "00" is returned. The zero put in front of a single digit keeps the codes at two
        // characters.
        const long y = year - k;
        if (y < 0) continue;
        codes.push_back((y < 10 ? "0" : "") + std::to_string(y));
    }
    return codes;
}

CarryOver carry_over_lots(const archives::Codes& codes, const std::vector<std::string>& earlier_years,
                          const std::string& terminal) {
    CarryOver result;
    // What each earlier year produced or received makes the lots, the oldest
    // year first, as the movements come; what went out is taken from them
    // once all are made. A movement of a lot no load made changes nothing.
    Lots lots;
    std::vector<Outgoing> outgoing;
    try {
        for (const std::string& year : earlier_years) {
            // Only the year differs from the work archive's codes; everything else in them, the
            // company included, stays the same.
            archives::Codes earlier = codes;
            earlier.year = year;
            archives::Archive archive(earlier);
            stock::StockContext context(archive);
            stock::visit_lot_movements(context, 0, [&](const LotMovement& m) {
                // Initial movements neither make a lot nor add to one; the test must come first,
                // or they would be taken as outgoing below.
                if (m.kind == LotMovementKind::initial) return;
                std::string key = Lots::key(m);
                if (!loads(m.kind)) {
                    // The net quantity: a movement of this sort that loads 5 and unloads nothing
                    // counts as -5 and lowers the lot's unloaded total.
                    outgoing.push_back({std::move(key), m.unloaded - m.loaded});
                    return;
                }
                // A lot loaded in two years stays one lot: 100 in the first and 50 in the second
                // give 150 produced, under the first year's date.
                Lot* lot = lots.find(key);
                if (!lot) lot = &lots.add(std::move(key), m);
                lot->produced += m.loaded;
            });
        }
    } catch (const archives::DataFileError& e) {
        result.error = e.what();
        return result;
    }
    for (const Outgoing& out : outgoing)
        if (Lot* lot = lots.find(out.key)) lot->unloaded += out.quantity;

    archives::Archive work(codes);
    // The slot is opened only to learn the file's name, and closed again before the replacement,
    // since Windows can refuse to rename over a file that is held open.
    work.O(archives::Lotti_slot);
    const fs::path target = work.name(archives::Lotti_slot);
    work.close(archives::Lotti_slot);
    std::string records;
    archives::Record r(archives::Lotti_length);
    archives::Lotti header;
    // The count includes the header record itself: three lots give 4, the number of the last
    // record.
    header.lot_count = archives::number_field(static_cast<float>(lots.all().size() + 1));
    archives::W_30(header, r);
    records += r.bytes();
    for (const Lot& lot : lots.all()) {
        archives::Lotti l;
        l.lot_number = lot.number;
        l.lot_article = archives::number_field(static_cast<float>(lot.article));
        l.lot_date = lot.date;
        l.lot_qty_produced = {archives::number_text_double_blank(lot.produced), static_cast<float>(lot.produced)};
        // An unloaded total of exactly zero leaves the text empty, while the produced quantity is
        // always written out.
        l.lot_qty_unloaded = {lot.unloaded == 0 ? std::string() : archives::number_text_double_blank(lot.unloaded),
                              static_cast<float>(lot.unloaded)};
        archives::W_30(l, r);
        records += r.bytes();
    }
    // The terminal's number in the work file's name keeps two terminals from building into the
    // same file.
    if (!paths::replace_file(target, target.string() + ".lot" + terminal, records, result.error)) return result;
    result.ok = true;
    result.lots = static_cast<long>(lots.all().size());
    return result;
}

}  // namespace qira::textdeck
