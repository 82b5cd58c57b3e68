// A working folder for the citrus programs: company 001 "AZIENDA PROVA",
// a work date (15/10/24 unless told), terminal 0001, one grower, one
// product and one crate type of 1.5 kg, written through the record layouts.
#pragma once

#include <filesystem>
#include <string>

#include "archives/layouts.h"
#include "archives/numtext.h"
#include "testsupport/records.h"

namespace qira::citrus::testing {

inline archives::Num num(float v) { return archives::number_field(v); }

class CitrusFolder : public testsupport::RecordFolder {
public:
    explicit CitrusFolder(const std::string& name, const std::string& work_date = "151024")
        : RecordFolder(name, work_date.substr(4, 2)) {
        archives::Dikta company;
        company.company_name = "AZIENDA PROVA";
        archives::Party grower;
        grower.party_name = "ROSSI MARIO";
        archives::Artico product;
        product.art_description = "ARANCE TAROCCO";
        terminal().work_date(work_date).company(company).terminal_number("0001");
        party(2, 1, grower).party_count(1, 1).article(1, product);
        archives::Cestel crate;
        crate.description = "CASSETTA";
        crate.crate_kg = num(1.5f);
        put(archives::Cestel_slot, 1, crate, archives::W_310);
        archives::Indfat receipts;
        receipts.citrus_receipt_2 = {"57", 57};
        put(archives::Indfat_slot, 1, receipts, archives::W_11);
        archives::Indagr counters;
        counters.crate_types = num(1);
        put(archives::Indagr_slot, 1, counters, archives::W_301);
        archive_.close_all();
    }

    // Delivery k of the season as the form would store it.
    void write_delivery(long k, const archives::Movagr& delivery) {
        put(archives::Movagr_slot, k, delivery, archives::W_302);
        archive_.close_all();
    }

    void set_delivery_count(long count) {
        change_counters([count](archives::Indagr& c) { c.deliveries = num(static_cast<float>(count)); });
    }

    // INDAGR's record changed by `change` and written back.
    template <typename Change>
    void change_counters(Change change) {
        archives::Indagr counters;
        read(archives::Indagr_slot, 1, counters, archives::L_301);
        change(counters);
        put(archives::Indagr_slot, 1, counters, archives::W_301);
        archive_.close_all();
    }
};

// The worked example: gross 1000, tare 50, 20 crates of type 1, waste 3 %,
// allowance 2 %, price 0.35, VAT 4 %, grower 1, product 1.
inline archives::Movagr worked_example() {
    archives::Movagr d;
    d.grower = num(1);
    d.delivery_type = num(1);
    d.receipt_number = "58";
    d.receipt_date = "151024";
    d.crate_type = num(1);
    d.transport = "P";
    d.product = num(1);
    d.crates_delivered = num(20);
    d.gross_kg = num(1000);
    d.tare_kg = num(50);
    d.waste_percent = num(3);
    d.allowance_percent = num(2);
    d.price_per_kg = num(0.35f);
    d.vat_rate = num(4);
    return d;
}

}  // namespace qira::citrus::testing
