/*
 * Turns the settings record into the stock routines' switches; only an exact capital S switches
 * one on, so blank text leaves it off.
 */
#include "stock/context.h"

#include "archives/record.h"

namespace qira::stock {

StockSettings StockSettings::from(const archives::Param& param) {
    StockSettings s;
    s.oil_mill_link = param.par_shared_tanks == "S";
    s.oil_mill_folder = archives::trim(param.par_register_folder);
    s.pomace_processing = param.par_mod_pomace == "S";
    s.counter_sales = param.par_check_counter_sale == "S";
    return s;
}

}  // namespace qira::stock
