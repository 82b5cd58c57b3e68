/*
 * Holds the payment modes in a static array and hands out a view of it, so the span stays valid
 * after the call and nothing is copied. Unlike the pick tables it has no empty slot 0: MP01 is at
 * index 0 and MP22 at index 21.
 */
#include "reflists/payment_modes.h"

namespace qira::reflists {

std::span<const std::string_view> payment_modes() {
    static constexpr std::string_view rows[] = {
        "MP01 contanti",
        "MP02 assegno",
        "MP03 assegno circolare",
        "MP04 contanti presso Tesoreria",
        "MP05 bonifico",
        "MP06 vaglia cambiario",
        "MP07 bollettino bancario",
        "MP08 carta di pagamento",
        "MP09 RID",
        "MP10 RID utenze",
        "MP11 RID veloce",
        "MP12 Riba",
        "MP13 MAV",
        "MP14 quietanza erario stato",
        "MP15 giroconto su conti di contabilità speciale",
        "MP16 domiciliazione bancaria",
        "MP17 domiciliazione postale",
        "MP18 bollettino di c/c postale",
        "MP19 SEPA Direct Debit",
        "MP20 SEPA Direct Debit CORE",
        "MP21 SEPA Direct Debit B2B",
        "MP22 Trattenuta su somme già riscosse",
    };
    return rows;
}

}  // namespace qira::reflists
