/*
 * Turns the stock module's lot movements into two comma-separated lists and writes them as files.
 * write_lot_lists() collects the movements once and gives the same vector to both list functions,
 * so the two files agree with each other. One list has a line for each movement, the other sums
 * them by article and lot. Both texts are built in code page 437 and converted just before
 * writing.
 */
#include "launcher/mainhub/lot_lists.h"

#include <cmath>
#include <map>
#include <unordered_map>
#include <utility>

#include "archives/datafile.h"
#include "archives/record.h"
#include "framework/numbers.h"
#include "platform/dialog/cp1252.h"
#include "stock/text_files.h"
#include "tools/csv_list.h"

namespace qira::mainhub {

namespace {

using stock::LotMovement;
using stock::LotMovementKind;

// The text carries the comma that ends its column, so a new kind needs a case here with its own
// comma.
const char* kind_text(LotMovementKind kind) {
    switch (kind) {
        case LotMovementKind::initial: return "Iniziale,";
        case LotMovementKind::production: return "Produzione,";
        case LotMovementKind::received:
        case LotMovementKind::returned: return "Mag Carico,";
        case LotMovementKind::unloaded:
        case LotMovementKind::component: return "Mag Scarico,";
    }
    return "";
}

// A sum kept as the list shows it, to two decimals, at every step.
double cents(double value) { return std::round(value * 100) / 100; }

// The quantities through their mask, each distinct value formatted once: a
// year's lines repeat the same few quantities.
class Masked {
public:
    explicit Masked(std::string_view mask) : mask_(mask) {}
    // The reference stays valid while further values are added, because an unordered_map does not
    // move its elements when it grows.
    const std::string& operator()(double value) {
        // One lookup serves both cases: a new value gets an empty string, which is filled at once,
        // and a known value is left alone.
        auto [at, added] = done_.try_emplace(value);
        if (added) at->second = framework::format_mask(mask_, value);
        return at->second;
    }

private:
    // Only a view is kept, so the mask must outlive the object; the callers here pass literals.
    std::string_view mask_;
    std::unordered_map<double, std::string> done_;
};

struct Group {
    long article = 0;
    std::string lot;
    double loaded = 0;
    double unloaded = 0;
};

}  // namespace

std::string lot_movements_list(const std::vector<LotMovement>& movements) {
    // The second line has one format for each column of the first. A change of columns has to be
    // made in both and in the loop below.
    std::string out = "Articolo,Tipo Mov,Lotto,Data,Carico,Scarico\r\n"
                      "~8      ,9       ,20B  ,8|  ,8>    ,8>     \r\n";
    // An estimate of 56 bytes a line, which only saves reallocations; longer lines still fit.
    out.reserve(out.size() + movements.size() * 56);
    Masked whole_units("######");
    for (const LotMovement& m : movements) {
        out += '-';
        out += tools::list_field(m.article_text);
        out += ',';
        // No comma is added after the kind, as its text already ends with one.
        out += kind_text(m.kind);
        out += tools::list_field(m.lot);
        out += ',';
        out += tools::list_field(m.date);
        out += ',';
        out += whole_units(m.loaded);
        out += ',';
        // A production line shows 0 as unloaded whatever the movement holds, while
        // lot_stock_list() does add that value to its sum.
        if (m.kind == LotMovementKind::production) out += '0';
        else out += whole_units(m.unloaded);
        out += "\r\n";
    }
    return out;
}

std::string lot_stock_list(const std::vector<LotMovement>& movements) {
    // Groups in the order first met; the map only finds a group again.
    std::vector<Group> groups;
    // The map holds positions, not pointers, because the vector moves its groups when it grows.
    std::map<std::pair<long, std::string>, size_t> index;
    for (const LotMovement& m : movements) {
        std::string lot = archives::trim(m.lot);
        // The size is the position the new group is about to take, so the group must be appended
        // before anything else is.
        auto [at, added] = index.try_emplace({m.article, lot}, groups.size());
        if (added) groups.push_back({m.article, std::move(lot), 0, 0});
        Group& g = groups[at->second];
        // Rounding at each step keeps binary remainders from piling up: 0.1 + 0.2 is stored as
        // 0.3, not as 0.30000000000000004.
        g.loaded = cents(g.loaded + m.loaded);
        g.unloaded = cents(g.unloaded + m.unloaded);
    }
    std::string out = "Articolo,Lotto,Carico,Scarico,Giacenza\r\n"
                      "~8      ,20B  ,8>    ,8>     ,8>gB    \r\n";
    out.reserve(out.size() + groups.size() * 56);
    Masked cents_text("######.##");
    for (const Group& g : groups) {
        out += '-';
        out += archives::trim(framework::format_mask("#####", static_cast<double>(g.article)));
        out += ',';
        out += tools::list_field(g.lot);
        out += ',';
        out += cents_text(g.loaded);
        out += ',';
        out += cents_text(g.unloaded);
        out += ',';
        // The stock is the difference of two rounded sums: 10.50 loaded and 3.25 unloaded leave
        // 7.25.
        out += cents_text(g.loaded - g.unloaded);
        out += "\r\n";
    }
    return out;
}

// Only a DataFileError becomes the error text; other exceptions pass to the caller. If the first
// file fails the second is not tried, and if the second fails the first has already been written.
bool write_lot_lists(stock::StockContext& context, std::string& error) {
    std::vector<LotMovement> movements;
    try {
        movements = stock::lot_movements(context);
    } catch (const archives::DataFileError& e) {
        error = e.what();
        return false;
    }
    // The lists in the code page the search tool reads.
    return stock::write_text_file(kLotMovementsFile, dialog::cp437_to_cp1252(lot_movements_list(movements)), error) &&
           stock::write_text_file(kLotStockFile, dialog::cp437_to_cp1252(lot_stock_list(movements)), error);
}

}  // namespace qira::mainhub
