// A working folder for the pomace program: company 001, work date 15/10/23
// (season 2324, year code 23), terminal 0001, two suppliers, a carrier, the
// shared progressive at 100, the pomace parameters, three articles and two
// tanks, all written through the record layouts.
#pragma once

#include <filesystem>
#include <string>

#include "archives/archive.h"
#include "archives/counters.h"
#include "archives/layouts.h"
#include "archives/numtext.h"
#include "testsupport/records.h"

namespace qira::deror::testing {

namespace fs = std::filesystem;

inline archives::Num num(float v) { return archives::number_field(v); }

// Construction writes the whole folder, so a test only adds its movements and count on top.
// Nothing here makes the two agree: write_movement() leaves the count alone and write_count()
// leaves the movements alone.
class DerorFolder : public testsupport::RecordFolder {
public:
    // The year code is cut from characters 4 and 5 of the work date, so "151023" gives "23". The
    // date must therefore be six digits, ddmmyy.
    explicit DerorFolder(const std::string& name, const std::string& work_date = "151023")
        : RecordFolder(name, work_date.substr(4, 2)) {
        // The season goes in before the first record is written, because season archives carry it
        // in their names, as in PARS2324.001. It stays 2324 whatever work date is passed.
        archive_.codes().season = "2324";
        write_fixture(work_date);
    }

    // Opens the slots the pomace routines use on the suppliers.
    void open_slots() {
        archive_.set_party_type(2);
        for (int slot : {2, 11, 22, 23, 70, 71, 72}) archive_.O(slot);
    }

    // Record k counts from 1. The one date serves as both entry date and DDT date, and an empty
    // one makes a record that compaction drops. A zero carrier or supplier is stored as a default
    // Num instead of the number 0.
    void write_movement(long k, const std::string& date, long supplier, const std::string& transport, long carrier,
                        float gross, float tare, long code, const std::string& bill = "") {
        archives::Movs m;
        m.pom_entry_date = date;
        m.pom_bill_number = bill;
        m.pom_ddt_date = date;
        m.pom_ddt_number = "D" + std::to_string(k);
        m.pom_type = num(1);
        m.pom_gross_kg = num(gross);
        m.pom_tare_kg = num(tare);
        m.pom_transport_by = transport;
        m.pom_carrier = carrier ? num(static_cast<float>(carrier)) : archives::Num{};
        m.pom_supplier = supplier ? num(static_cast<float>(supplier)) : archives::Num{};
        m.pom_reason = "G1";
        m.pom_movement_code = num(static_cast<float>(code));
        put(71, k, m, archives::W_71);
    }

    void write_count(long count) {
        archives::Inms inms;
        inms.pomace_movement_count = {archives::number_text_blank(static_cast<float>(count)),
                                      static_cast<float>(count)};
        put(70, 1, inms, archives::W_70);
    }

    // The highest document number of the year in force (INDFAT record 1).
    void write_document_count(long n) {
        // The old text is ignored, so the count is replaced, not raised.
        archives::change_field(archive_, archives::Indfat_slot, 1, "doc_count",
                               [&](std::string_view) { return std::to_string(n); });
    }

    // The settings' PDF command becomes a script that copies the PDF it is
    // given into out/ of the working folder, in place of the viewer.
    void copy_pdfs_to_out() {
        fs::create_directories(work() / "out");
        const fs::path script = work() / "viewer.sh";
        testsupport::write_file(script, "#!/bin/sh\ncp \"$1\" '" + (work() / "out").string() + "/'\n");
        // Without the execute permission the script could not be started as a command.
        fs::permissions(script, fs::perms::owner_all);
        archive_.O(7);
        // The record is read before it is changed because put() writes it whole. Starting from an
        // empty Param would lose the plant code and module settings written by write_fixture().
        archive_.get(7, 1);
        archives::Param settings;
        archives::L_7(archive_.buffer(7), settings);
        settings.par_pdf_command = script.string();
        put(7, 1, settings, archives::W_7);
        archive_.close_all();
    }

private:
    void write_fixture(const std::string& work_date) {
        terminal()
            .work_date(work_date)
            .firm({.name = "OLEIFICIO PROVA SRL", .city = "BARI", .fiscal_code = "", .phone = "080123456"})
            .terminal_number("0001");
        archives::Param settings;
        settings.par_carrier_count = " 2";
        settings.par_plant_code = "IT0001";
        settings.par_mod_pomace = "S";
        settings.par_mod_oil_packing = "N";
        // The local variable hides the inherited method of the same name, hence the explicit this.
        this->settings(settings).party_count(1, 1);
        const char* names[] = {"FRANTOIO ROSSI", "FRANTOIO BIANCHI"};
        const char* towns[] = {"ANDRIA", "TRANI"};
        for (long k = 1; k <= 2; ++k) {
            archives::Party p;
            p.party_name = names[k - 1];
            p.party_town = towns[k - 1];
            party(2, k, p);
        }
        // The suppliers' additional records.
        archive_.set_party_type(2);
        // Only supplier 1 gets an additional record, and its registry code is left unset, so the
        // program offers to create one at the first delivery.
        archives::PartyAdditional extra;
        extra.transport_price_sender = num(0.3f);
        extra.transport_price_consignee = num(0.4f);
        extra.transport_price_carrier = num(0.5f);
        put(22, 1, extra, archives::W_22);
        archives::Vettor carrier;
        carrier.carrier_name = "TRASPORTI VERDI";
        // Three trips at this price make the 150.00 expected in the carrier's account.
        carrier.carrier_trip_price = num(50);
        put(23, 1, carrier, archives::W_23);
        archives::Indfat counters;
        // The next movement saved takes code 101.
        counters.absolute_index = num(100);
        put(11, 1, counters, archives::W_11);
        // The next bill is 42/A. For 1000 kg processed, the 2% waste leaves 980, which gives 37 of
        // oil (3.8%), 490 of exhausted pomace (50%), 147 of pits (15%) and 1.26 of hexane. The
        // article numbers must match the records written just below.
        const archives::Pars pars{.yield_pomace_oil = num(3.8f), .yield_exhausted_pomace = num(50),
                                  .hexane_per_kg = num(0.129f), .last_bill_number = num(41), .last_bill_suffix = "A",
                                  .article_exhausted_pomace = num(1), .article_pomace_oil = num(2),
                                  .article_hexane = num(3), .yield_pits = num(15), .yield_destoned_pomace = num(85),
                                  .processing_waste = num(2)};
        put(72, 1, pars, archives::W_72);
        const char* articles[] = {"SANSA ESAUSTA", "OLIO DI SANSA GREGGIO", "ESANO"};
        for (long k = 1; k <= 3; ++k) {
            archives::Artico a;
            a.art_description = articles[k - 1];
            if (k == 1) a.art_price1_5[0] = archives::number_field_double(0.02f);
            article(k, a);
        }
        for (long k = 1; k <= 2; ++k) {
            archives::Cister t;
            t.tank_description = "CISTERNA " + std::to_string(k);
            // The categories differ so that a test can see tank 1 refused for crude pomace oil and
            // tank 2 accepted.
            t.tank_category = num(k == 1 ? 1.0f : 8.0f);
            tank(k, t);
        }
        // Every slot is closed here, so a test opens the ones it needs, through open_slots() or
        // O().
        archive_.close_all();
    }
};

}  // namespace qira::deror::testing
