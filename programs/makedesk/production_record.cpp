/*
 * Converts a production between its working values and its stored record. One function builds a
 * record from the values and another reads the values back. For a changed production the fresh
 * record is compared with the stored one, and a field whose value is the same gets its old text
 * back. Writing goes through the archive's shared buffer for the slot, which is blanked, filled
 * and then put.
 */
#include "programs/makedesk/production_record.h"

#include "archives/numtext.h"
#include "archives/record.h"

namespace qira::makedesk {

using archives::trim;

namespace {

// The text holds every digit while the value is a float, exact only up to 16777216: 16777217 keeps
// its text but its value becomes 16777216.
archives::Num plain(long value) { return {std::to_string(value), static_cast<float>(value)}; }
archives::Num plain_text(const std::string& text) { return {trim(text), archives::read_single(text)}; }

}  // namespace

archives::Produ production_record(const Production& p, const std::string& filler) {
    archives::Produ r;
    r.prod_article = plain(p.article);
    r.prod_date = p.date;
    r.prod_unit_cost = archives::number_field(static_cast<float>(p.unit_cost));
    r.prod_pieces = plain(p.pieces);
    r.prod_lot = p.lot;
    r.prod_text1 = p.note1;
    r.prod_text2 = p.note2;
    r.prod_tank = p.tank_text;
    r.prod_registered = p.registered;
    r.prod_principal = plain(p.principal);
    r.prod_customer = plain(p.customer);
    r.prod_collar_from = p.collar_from;
    r.prod_collar_to = p.collar_to;
    r.prod_capacity = plain_text(p.capacity);
    r.prod_causale = p.causale;
    r.prod_vintage = p.vintage;
    r.prod_filler = filler;
    return r;
}

archives::Produ production_record_over(const Production& p, const archives::Produ& stored) {
    // The stored filler is carried over, since the default argument would lose what the record
    // holds there.
    archives::Produ r = production_record(p, stored.prod_filler);
    // A number whose value did not change keeps its stored text (a blank
    // customer stays blank, a cost its own digits), a text likewise when
    // only its blanks differ: a production saved unchanged keeps its bytes.
    for (auto field : {&archives::Produ::prod_article, &archives::Produ::prod_unit_cost,
                       &archives::Produ::prod_pieces, &archives::Produ::prod_principal,
                       &archives::Produ::prod_customer, &archives::Produ::prod_capacity})
        if (archives::read_single((r.*field).text) == archives::read_single((stored.*field).text)) r.*field = stored.*field;
    // These fields are compared as trimmed text: a lot "LOTTO1" matches a stored "LOTTO1   " and
    // the padded form goes back.
    for (auto field : {&archives::Produ::prod_date, &archives::Produ::prod_lot, &archives::Produ::prod_tank,
                       &archives::Produ::prod_registered, &archives::Produ::prod_collar_from,
                       &archives::Produ::prod_collar_to, &archives::Produ::prod_causale, &archives::Produ::prod_vintage,
                       &archives::Produ::prod_text1, &archives::Produ::prod_text2})
        if (trim(r.*field) == trim(stored.*field)) r.*field = stored.*field;
    return r;
}

Production production_values(const archives::Produ& r, long number) {
    Production p;
    p.number = number;
    p.article = archives::whole(r.prod_article.text);
    p.date = trim(r.prod_date);
    p.unit_cost = archives::read_number(r.prod_unit_cost.text);
    p.pieces = archives::whole(r.prod_pieces.text);
    p.lot = trim(r.prod_lot);
    // The notes lose only their trailing blanks, so an indent typed in front survives; the other
    // texts are trimmed on both sides.
    p.note1 = archives::trim_right(r.prod_text1);
    p.note2 = archives::trim_right(r.prod_text2);
    p.tank_text = trim(r.prod_tank);
    // The tank is held twice, as text and as number, but production_record writes only tank_text:
    // whoever changes the tank must change both.
    p.tank = archives::whole(r.prod_tank);
    p.registered = trim(r.prod_registered);
    p.principal = archives::whole(r.prod_principal.text);
    p.customer = archives::whole(r.prod_customer.text);
    p.collar_from = trim(r.prod_collar_from);
    p.collar_to = trim(r.prod_collar_to);
    p.capacity = trim(r.prod_capacity.text);
    p.causale = trim(r.prod_causale);
    p.vintage = trim(r.prod_vintage);
    return p;
}

void write_production(archives::Archive& archive, long number, const Production& p) {
    // The buffer may still hold the last record read from this slot, so it is blanked before the
    // fields are laid over it.
    archive.buffer(archives::Produ_slot) = archives::Record(std::string(archives::Produ_length, ' '));
    archives::W_24(production_record(p), archive.buffer(archives::Produ_slot));
    // The record goes under `number`; p.number is not consulted.
    archive.put(archives::Produ_slot, number);
}

}  // namespace qira::makedesk
