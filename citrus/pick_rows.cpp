/*
 * Builds the text lines and headings of the citrus pick lists from unpacked records. Text fields
 * are brought to a fixed width and joined by a column bar, so the bars of different lines fall
 * under one another. Each heading is a literal padded by hand to the widths its row function uses,
 * so a column's width or place must be changed in both. Where a search key is given, it decides
 * which column leads.
 */
#include "citrus/pick_rows.h"

#include "archives/record.h"
#include "framework/numbers.h"
#include "citrus/delivery_list.h"
#include "reflists/towns.h"

namespace qira::citrus {

namespace {

// The column bar, a single byte: the vertical line of code page 437. It takes one position in rows
// and headings alike.
const std::string b = "\xB3";

// NUL bytes become blanks before the text is fitted to n characters, so an unfilled field still
// takes up its column.
std::string first(std::string_view text, size_t n) { return archives::fit(archives::nul_to_blank(text), n); }

}  // namespace

// The searched field is put first because the pick list sorts on the line's text. Any key other
// than 7 or 8 gives the alternative code's order. The code stands last, so one of more than 5
// digits, which code_text does not cut, shifts no other column.
std::string grower_row(int key, long code, const archives::Party& g) {
    const std::string tax = first(g.party_tax_code, 16), name = first(g.party_name, 30),
                      alt = first(g.party_alt_code, 10), town = first(g.party_town, 15),
                      vat = first(g.party_vat_no, 11), number = code_text(code, 5);
    if (key == 7) return tax + b + name + b + alt + b + town + b + vat + b + number;
    if (key == 8) return name + b + alt + b + town + b + tax + b + vat + b + number;
    return alt + b + name + b + town + b + tax + b + vat + b + number;
}

// Must test the same keys in the same order as grower_row, or the titles would stand over the
// wrong columns.
std::string grower_heading(int key) {
    const std::string tax = "Codice Fiscale  ", name = "Ragione Sociale               ", alt = "Alternat  ",
                      town = "Citta'         ", rest = "Partita IVA" + b + "Codice";
    if (key == 7) return tax + b + name + b + alt + b + town + b + rest;
    if (key == 8) return name + b + alt + b + town + b + tax + b + rest;
    return alt + b + name + b + town + b + tax + b + rest;
}

std::string product_row(int key, long code, const archives::Artico& p) {
    const std::string alt = first(p.art_alt_code, 20), description = first(p.art_description, 55);
    return (key == 8 ? alt + b + description : description + b + alt) + b + code_text(code, 5);
}

std::string product_heading(int key) {
    // "Articolo" is 8 characters and 47 blanks bring it to the 55 of the description in
    // product_row.
    const std::string alt = "Destinazione        ", description(std::string("Articolo") + std::string(47, ' '));
    return (key == 8 ? alt + b + description : description + b + alt) + b + "Codice";
}

// The masks fix the widths of the number columns: "###,###.##" takes 10 positions and "###.##"
// takes 6, which are the widths of "Valore" and "Peso" with their blanks in crate_heading.
std::string crate_row(long code, const archives::Cestel& c) {
    return first(c.description, 30) + b + framework::format_mask("###,###.##", c.value.value) + b +
           framework::format_mask("###.##", c.crate_kg.value) + b + code_text(code, 5);
}

std::string crate_heading() { return "Descrizione                   " + b + "Valore    " + b + "Peso  " + b + "Codice"; }

// Unlike the other lists, this one has a blank on each side of the bars, and crate_row's 5
// positions for the code are 4 here; the heading's padding includes those blanks.
std::string carrier_row(long code, const archives::Vettor& v) {
    return first(v.carrier_name, 30) + " " + b + " " + first(v.carrier_town, 30) + " " + b + " " + code_text(code, 4);
}

std::string carrier_heading() {
    return "Vettore                        " + b + "Citta'                          " + b + "Codice";
}

std::string centre_row(long code, const archives::Ceracc& c) {
    return first(c.name, 40) + b + first(c.address, 20) + b + first(c.town, 20) + b + code_text(code, 5);
}

std::string centre_heading() {
    return "Descrizione                             " + b + "Indirizzo           " + b + "Citta'              " + b +
           "Codice";
}

std::vector<std::string> town_rows(const archives::DataFile& towns) {
    return reflists::town_rows(towns, town_list_lines);
}

}  // namespace qira::citrus
