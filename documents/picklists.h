// The pick lists the document program builds on the spot from its files
// (an article's price lists, the tanks with their stock, the payment terms,
// the VAT rates) and the refresh of a line when the user leaves its article
// field upwards. Each list gives the chosen row's number, or -1.
#pragma once

#include <string>
#include <vector>

#include "archives/archive.h"
#include "archives/layouts.h"
#include "documents/line_table.h"
#include "framework/screen_state.h"

namespace qira::documents {

// 6300: "Listino nn : price" for the article's ten prices, four decimals
// when the settings ask for them.
std::vector<std::string> price_list_rows(const archives::Artico& article, int price_decimals);
int r6300(framework::ScreenState& screen, const std::string& confirm_bar, const archives::Artico& article,
          int price_decimals, int line_row);

// 6350: one row per tank with its stock figures, then a rule and the
// totals with the average acidity (slot 82 read).
std::vector<std::string> tank_rows(archives::Archive& archive, long tank_count);
int r6350(framework::ScreenState& screen, archives::Archive& archive, long tank_count);

// 6010: the carriers 1 to count (slot 23 open): name, town and code, in
// their order; the chosen carrier's code, -1 on ESC.
std::vector<std::string> carrier_rows(archives::Archive& archive, long count);
int r6010(framework::ScreenState& screen, archives::Archive& archive, long count);

// 6000 of the report programs: one row per party 1 to count of the open
// party file (slot 2). Key 8 (by name): the name's first 30 characters, the
// town's first 30 and the record number "####"; key 9 (by alternative
// code): the alternative code, the name's first 25, the town's first 24 and
// the record number; one blank between the pieces.
std::vector<std::string> party_pick_rows(archives::Archive& archive, long count, int key);

// 6400: the descriptions of payment terms 1 to count (slot 13 open).
std::vector<std::string> payment_term_rows(archives::Archive& archive, long count);
int r6400(framework::ScreenState& screen, const std::string& empty_bar, archives::Archive& archive, long count);

// 6500: the 40 rows of TABIVA.DAT; a choice sets the line's VAT rate.
std::vector<std::string> vat_rows(archives::Archive& archive);
int r6500(framework::ScreenState& screen, archives::Archive& archive, LineSlot& line);

// A party's delivery destinations: party p owns slots 1 to 100, records
// (p-1)*100+1 to p*100 of the key index (slot 152), each pointing at a
// record of the destinations (slot 53) or free. read_destination gives the
// destination of one slot (both slots open); a free slot, one pointing past
// the destinations' end, a slot outside 1 to 100 or an owner below 1 give a
// blank one, and `found` tells which.
archives::Destin read_destination(archives::Archive& archive, long owner, long slot, bool* found = nullptr);
// One row per slot: "###" and the name, postal code and town, or dots.
std::vector<std::string> destination_rows(archives::Archive& archive, long owner);
// DESTI: the owner's destinations in a list; the chosen slot (1 to 100) with
// its destination in `chosen`, or -1. Opens and closes slots 152 and 53.
int DESTI(framework::ScreenState& screen, archives::Archive& archive, long owner, archives::Destin& chosen);

// What the line refresh shows besides the description and the amount.
struct LineRefresh {
    bool article_lot_code = false;  // settings byte 60: the article's second code
    bool line_type = false;         // settings byte 99 or 275: the line's product type
    bool order_to_supplier = false; // an OF document: amounts in thousandths
    console::Attr highlight = console::make_attr(15, 1);
    console::Attr row_colour = console::make_attr(7, 0);
};

// 7100: redraws line `line` on screen row `row` and recomputes its amount,
// which is stored in the slot (slot 6 read for the article's code).
void r7100(framework::ScreenState& screen, archives::Archive& archive, const LineRefresh& options,
           LineSlot& line, int row);

}  // namespace qira::documents
