// Start-up, files and counts, the party archives and the exit of oilbook15.
#include <utility>

#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/dates.h"
#include "framework/legend.h"
#include "framework/windows.h"
#include "oilregister/operation_codes.h"
#include "programs/oilbook15/oilbook15.h"
#include "stock/article_stock.h"
#include "stock/counters.h"
#include "stock/oil_kinds.h"
#include "stock/tank_check.h"

namespace qira::oilbook15 {

using archives::trim;

namespace {

std::string two_digits(long n) {
    n = ((n % 100) + 100) % 100;
    return (n < 10 ? "0" : "") + std::to_string(n);
}

}  // namespace

OilBook15::OilBook15(console::Console& console_, std::vector<std::string> args_)
    : RegisterEdition(console_, std::move(args_)) {}

// The settings' first field is "L" unless it is "E".
void OilBook15::adjust_settings() {
    if (settings.par_0 != "L" && settings.par_0 != "E") settings.par_0 = "L";
}

// The year codes the register's files are named with.
void OilBook15::read_settings() {
    RegisterEdition::read_settings();
    const long year = stock::whole(year_code);
    next_year_ = two_digits(year + 1);
    previous_year_ = two_digits(year - 1);
    year4_ = "20" + year_code;
}

// The main window's identity line: the pomace setting and the operation
// number after the CUAA.
std::string OilBook15::identity_tail() const {
    return "   Deror: " + settings.par_mod_pomace + "   Cod Operazione: " + trim(settings.par_operation_number.text);
}

// 10000: the cleared screen.
void OilBook15::r10000() {
    framework::PULAREA(screen.screen(), 1, 1, console.rows(), console.cols(), console::make_attr(8, 0));
}

void OilBook15::open_data_files() {
    APFIL();
    // The oil mill's tanks add their oil to the articles' quantities.
    if (stock_.settings.oil_mill_link) {
        const stock::OilKindTotals totals = stock::LEGFRA(stock_);
        for (long a = 0; a <= articles_; ++a) extra_quantity_[static_cast<size_t>(a)] = totals.total(a);
    }
    trace.enter("CODOPE");
    codes_ = oilregister::code_count(archive);
    reflists::ELECAUS(lists_);
}

}  // namespace qira::oilbook15
