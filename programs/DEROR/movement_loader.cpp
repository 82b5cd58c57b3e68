/*
 * Turns the stored fields of a movement into numbers, fetches its carrier and supplier records and
 * works out its amounts. load_movement runs price_movement twice, since the record numbers must be
 * known before the reads and the price only after them. A form that changes a field can call
 * price_movement alone, as long as the supplier records it holds still belong to the supplier
 * number.
 */
#include "programs/DEROR/movement_loader.h"

#include "framework/numbers.h"
#include "stock/counters.h"

namespace qira::deror {

using namespace archives;

// Only the VAT is rounded: 0.05 x 1234 kg gives 61.70, VAT 6.17 and a total of 67.87.
Amounts CALCM(float price_per_kg, float net_kg) {
    Amounts a;
    a.taxable = price_per_kg * net_kg;
    a.vat = framework::ROUND(a.taxable * 10.0f / 100.0f, 2);
    a.total = a.vat + a.taxable;
    return a;
}

// Only the first character decides, and it must be a capital letter.
float transport_price(const PartyAdditional& extra, std::string_view transport_by) {
    if (transport_by.empty()) return 0;
    switch (transport_by[0]) {
        case 'M': return extra.transport_price_sender.value;
        case 'D': return extra.transport_price_consignee.value;
        case 'V': return extra.transport_price_carrier.value;
        default: return 0;
    }
}

void price_movement(LoadedMovement& m) {
    m.type = static_cast<int>(stock::whole(m.fields.pom_type.text));
    m.gross = m.fields.pom_gross_kg.value;
    m.tare = m.fields.pom_tare_kg.value;
    m.net = m.gross - m.tare;
    m.carrier = stock::whole(m.fields.pom_carrier.text);
    m.supplier = stock::whole(m.fields.pom_supplier.text);
    m.price = m.supplier > 0 ? transport_price(m.supplier_extra, m.fields.pom_transport_by) : 0;
    m.amounts = CALCM(m.price, m.net);
}

LoadedMovement load_movement(Archive& archive, const Movs& fields) {
    LoadedMovement m;
    m.fields = fields;
    // This pass is for the carrier and supplier numbers; its price comes from a supplier record
    // that is still empty.
    price_movement(m);
    if (m.carrier > 0) {
        archive.get(archives::Vettor_slot, m.carrier);
        L_23(archive.buffer(archives::Vettor_slot), m.carrier_record);
    }
    if (m.supplier > 0) {
        archive.get(archives::Party_slot, m.supplier);
        L_2(archive.buffer(archives::Party_slot), m.supplier_record);
        archive.get(archives::PartyAdditional_slot, m.supplier);
        L_22(archive.buffer(archives::PartyAdditional_slot), m.supplier_extra);
    }
    // Repeated now that the supplier's transport prices are loaded; without it the movement would
    // keep the amounts of the first pass.
    price_movement(m);
    return m;
}

}  // namespace qira::deror
