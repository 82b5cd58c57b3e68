// A working folder for the pallet lists: three customers (2 local), one
// supplier who carries, two articles, calibres 1 (blank) and 2 "AA", one
// packaging type "CASSA PL" of 1.5 kg, ten documents with delivery note 5
// of series "B" last, the font file and the form background; work date
// 05/03/24.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "archives/counters.h"
#include "archives/layouts.h"
#include "archives/numtext.h"
#include "framework/pcl.h"
#include "programs/ZEZIRERA/pallet_store.h"
#include "testsupport/records.h"
#include "testsupport/work_folder.h"

namespace qira::zezirera::testing {

// Article, calibre, gross, tare and lot are given as the text of their fields and go into the
// record unchanged; packages and price are numbers that list() turns into field text.
struct Row {
    const char* article;
    const char* calibre;
    float packages;
    const char* gross;
    const char* tare;
    float price;
    const char* lot;
};

// The constructor writes the base records and leaves the files closed. A test adds lists with
// list(), which opens and closes the files itself, and calls open_all() before it works on the
// archive directly.
class PalletFolder : public testsupport::RecordFolder {
public:
    explicit PalletFolder(const std::string& name) : RecordFolder(name, "24") {
        // The date is DDMMYY and agrees with the year 24 given to the base folder.
        terminal().work_date("050324", "2024.01a");
        archives::Dikta c;
        c.company_name = "Agrumi del Sole";
        c.company_vat_number = "01234567890";
        put(archives::Dikta_slot, 1, c, archives::W_60);
        // The viewer stands in as a script that keeps each PDF in out/.
        std::filesystem::create_directories(work() / "out");
        testsupport::write_file(work() / "viewer.sh", "#!/bin/sh\ncp \"$1\" '" + (work() / "out").string() + "/'\n");
        // The script is run as a command, so it needs the right to execute.
        std::filesystem::permissions(work() / "viewer.sh", std::filesystem::perms::owner_all);
        archives::Param p;
        p.par_pdf_command = (work() / "viewer.sh").string();
        put(archives::Param_slot, 1, p, archives::W_7);
        customer(1, {.name = "Bianchi Srl", .address = "Via Roma 1", .town = "Noto", .kind = "N"});
        customer(2, {.name = "Verdi Sas", .address = "Via Roma 1", .town = "Avola", .kind = "S"});
        customer(3, {.name = "Neri Spa", .address = "Via Roma 1", .town = "Lentini", .kind = "N"});
        supplier(1, {.name = "Trasporti Sud", .address = "Via Roma 1", .town = "Catania", .kind = "N"});
        fruit(12, "ARANCE TAROCCO", "TAR1", "4", 0, 10, "TAR");
        // The rate comes in two parts: "5" and 50 hundredths make 5.50 %, which the delivery note
        // test looks for. The other article has 4 and no hundredths.
        fruit(5, "LIMONI FEMMINELLO", "LIM1", "5", 50, 0, "LIM");
        archives::Calib blank, aa;
        aa.calibre_name = "AA";
        // Calibre 1 is left blank on purpose: the calibre window tells the user that this entry
        // must stay empty.
        put(archives::Calib_slot, 1, blank, archives::W_58);
        put(archives::Calib_slot, 2, aa, archives::W_58);
        archives::Imbal box;
        box.packaging_name = "CASSA PL";
        box.packaging_weight_kg = {"1.5", 1.5F};
        put(archives::Imbal_slot, 1, box, archives::W_59);
        archives::Indist ix;
        // These counts have to match the records put above, two calibres and one packaging type.
        // No list exists yet; list() adds to this count through save_list.
        ix.pallet_list_count = archives::number_field(0);
        ix.calibre_count = archives::number_field(2);
        ix.packaging_count = archives::number_field(1);
        put(archives::Indist_slot, 1, ix, archives::W_55);
        archives::Indfat f;
        // The numbers from which the next document follows: after 10 documents and note 5, a new
        // note becomes record 11 and number 6.
        f.doc_count = "10";
        f.last_invoice_no = "30";
        f.last_ddt_no = "5";
        f.ddt_suffix = "B";
        put(archives::Indfat_slot, 1, f, archives::W_11);
        testsupport::write_file(work() / "fon612.prn", "\x1B&f612Y\x1B&f0X\x1B&f1X");
        // The literal is split after \x1B because E is a hexadecimal digit: written together, the
        // compiler would read it as part of the escape.
        framework::pcl_to_pdf("\x1B" "E\x1B&a60R\x1B&a1CMODULO DISTINTA\f", work() / "ZEZIRERA.PDF");
        // Leaves the files closed, so that whoever uses the folder opens them afresh and finds the
        // records just written.
        archive().close_all();
    }

    // An article of fruit sold by the kilogram, with its lot prefix.
    void fruit(long n, const char* description, const char* code, const char* vat, float hundredths, float kg,
                 const char* lot) {
        archives::Artico a;
        a.art_description = description;
        a.art_alt_code = code;
        a.art_unit = "KG";
        // Holds the rate as text and as a number; the number is read from the text, so the two
        // cannot differ.
        a.art_vat_rate = {vat, archives::read_single(vat)};
        a.art_vat_decimals = archives::number_field(hundredths);
        a.art_pack_size = archives::number_field(kg);
        a.art_lot = lot;
        article(n, a);
    }

    // List n of `customer` written as the program writes it, and the count raised.
    void list(long n, long customer, const char* date, long consignee, std::vector<Row> rows,
              const char* mark = " ") {
        PalletList l;
        l.header.pallet_customer = archives::number_field(static_cast<float>(customer));
        l.header.pallet_date = date;
        l.header.pallet_destination = archives::number_field(static_cast<float>(consignee));
        l.header.pallet_delivery_note_made = mark;
        // The list holds a fixed number of rows and nothing here checks the limit, so a caller
        // must pass no more than the 20 of a screen. Rows beyond those given stay as a new
        // PalletList has them.
        for (size_t k = 0; k < rows.size(); ++k) {
            archives::Distin& d = l.rows[k];
            d.row_variety = rows[k].article;
            d.row_calibre = rows[k].calibre;
            d.row_packages = archives::number_field(rows[k].packages);
            d.row_gross_kg = rows[k].gross;
            d.row_tare_kg = rows[k].tare;
            d.row_price = archives::number_field(rows[k].price);
            d.row_lot = rows[k].lot;
        }
        open_all();
        // A number above the present count makes a new list, one within it rewrites an existing
        // list. Tests therefore create their lists in order: 1, then 2, and so on.
        save_list(archive(), l, n, n > read_counts(archive()).lists);
        // The files are closed again, so a test calls open_all() after its last list.
        archive().close_all();
    }

    void open_all() {
        // Files already open are passed over, which allows repeated calls, as when list() is used
        // on an open folder.
        for (int slot : {archives::Indist_slot, archives::Intdis_slot, archives::Distin_slot, archives::Calib_slot,
                         archives::Imbal_slot, archives::Indfat_slot, archives::Artico_slot, archives::Tipfat_slot,
                         archives::Intfat_slot, archives::Datfat_slot, archives::Fattur_slot,
                         archives::Fatdor_slot})
            if (!archive().is_open(slot)) archive().O(slot);
    }

};

}  // namespace qira::zezirera::testing
