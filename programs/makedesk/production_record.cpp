#include "programs/makedesk/production_record.h"

#include "archives/numtext.h"
#include "archives/record.h"

namespace qira::makedesk {

using archives::trim;

namespace {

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

Production production_values(const archives::Produ& r, long number) {
    Production p;
    p.number = number;
    p.article = archives::whole(r.prod_article.text);
    p.date = trim(r.prod_date);
    p.unit_cost = archives::read_number(r.prod_unit_cost.text);
    p.pieces = archives::whole(r.prod_pieces.text);
    p.lot = trim(r.prod_lot);
    p.note1 = archives::trim_right(r.prod_text1);
    p.note2 = archives::trim_right(r.prod_text2);
    p.tank_text = trim(r.prod_tank);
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
    archive.buffer(archives::Produ_slot) = archives::Record(std::string(archives::Produ_length, ' '));
    archives::W_24(production_record(p), archive.buffer(archives::Produ_slot));
    archive.put(archives::Produ_slot, number);
}

}  // namespace qira::makedesk
