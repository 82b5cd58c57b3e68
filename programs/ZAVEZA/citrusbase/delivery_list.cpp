#include "programs/ZAVEZA/citrusbase/delivery_list.h"

#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/dates.h"
#include "framework/numbers.h"
#include "programs/ZAVEZA/citrusbase/valuation.h"

namespace qira::citrus {

namespace {

constexpr std::string_view bar = "\xB3";

std::string first(std::string_view text, size_t n) { return archives::fit(archives::nul_to_blank(text), n); }

long code_of(const archives::Num& field) { return archives::whole(field.text); }

std::string date_text(std::string_view ddmmyy) {
    const std::string date = archives::trim(archives::nul_to_blank(ddmmyy));
    return date.empty() ? std::string(8, ' ') : framework::DATBAR(date);
}

}  // namespace

std::string code_text(long code, size_t width) {
    std::string digits = std::to_string(code);
    return digits.size() >= width ? digits : std::string(width - digits.size(), ' ') + digits;
}

std::string delivery_row(int key, const ListedDelivery& d) {
    const archives::Movagr& f = d.fields;
    const DeliveryInputs in = delivery_inputs(f, d.crate_kg);
    const Valuation v = CALCOLO(in);
    const ValuationTexts t = valuation_texts(in, v);
    const bool cancelled = in.type == 0;
    const long grower = code_of(f.grower), product = code_of(f.product);
    const std::string name = cancelled ? std::string(40, ' ') : first(d.grower_name, 40);
    const std::string description = cancelled ? std::string(55, ' ') : first(d.product_description, 55);
    const std::string number = code_text(d.number, 5);
    const std::string type = first(f.delivery_type.text, 1);
    const std::string b(bar);

    if (key == 6)
        return number + b + type + b + code_text(product, 4) + " " + description.substr(0, 5) + b + t.gross + b +
               t.tare + b + t.crate_kg + b + t.waste_percent + " " + t.waste_kg + b + t.allowance_percent + " " +
               t.allowance_kg + b + t.net + b + t.taxable + b + t.vat + b + t.total + b + code_text(grower, 4);

    const std::string middle = type + b + first(f.receipt_number, 5) + " " + date_text(f.receipt_date) + b +
                               first(f.ddt_number, 5) + " " + date_text(f.ddt_date) + b + code_text(product, 4) +
                               " " + description.substr(0, 25) + b + t.net + " " + b +
                               framework::format_mask("###,###.##", v.total);
    if (key == 7)
        return first(d.grower_alt_code, 10) + " " + name.substr(0, 11) + " " + code_text(grower, 4) + b +
               middle + b + number;
    if (key == 8) return name.substr(0, 22) + " " + code_text(grower, 4) + b + middle + b + number;
    return number + b + middle + b + code_text(grower, 4) + " " + name.substr(0, 22);
}

std::string delivery_heading(int key) {
    if (key == 6)
        return "Cod  \xB3T\xB3Prodotto  \xB3LordoKg\xB3Tara Kg\xB3" "CesteKg\xB3%Calo Peso    Kg\xB3%Abbuono      Kg\xB3"
               "NettoKg\xB3Imponib \xB3IVA     \xB3Valore  \xB3" "Forn";
    const std::string rest =
        "T\xB3" "Entrata       \xB3" "DDT           \xB3Prodotto                      \xB3Netto Kg\xB3Valore Eur\xB3";
    if (key == 9) return "Cod  \xB3" + rest + "Fornitore                    ";
    return "Fornitore                  \xB3" + rest + "Codic";
}

ListedDelivery DeliveryReader::read(long k) {
    constexpr long block = 512;
    const size_t length = archives::Movagr_length;
    if (k < block_first_ || k >= block_first_ + block_count_) {
        block_first_ = k;
        block_count_ = block;
        archive_.file(archives::Movagr_slot).get_run(k, block, block_);
    }
    ListedDelivery d;
    d.number = k;
    const archives::Record record(block_.substr(static_cast<size_t>(k - block_first_) * length, length));
    archives::L_302(record, d.fields);
    const Named& grower = named(archives::Party_slot, code_of(d.fields.grower));
    d.grower_name = grower.name;
    d.grower_alt_code = grower.alt_code;
    d.product_description = named(archives::Artico_slot, code_of(d.fields.product)).name;
    d.crate_kg = named(archives::Cestel_slot, code_of(d.fields.crate_type)).kg;
    return d;
}

const DeliveryReader::Named& DeliveryReader::named(int slot, long code) {
    static const Named none;
    if (code <= 0) return none;
    const auto [at, added] = named_.try_emplace({slot, code});
    if (!added) return at->second;
    Named& n = at->second;
    archive_.get(slot, code);
    const archives::Record& buffer = archive_.buffer(slot);
    if (slot == archives::Party_slot) {
        archives::Party grower;
        archives::L_2(buffer, grower);
        n.name = std::move(grower.party_name);
        n.alt_code = std::move(grower.party_alt_code);
    } else if (slot == archives::Artico_slot) {
        archives::Artico product;
        archives::L_6(buffer, product);
        n.name = std::move(product.art_description);
    } else {
        archives::Cestel crate;
        archives::L_310(buffer, crate);
        n.kg = crate.crate_kg.value;
    }
    return n;
}

}  // namespace qira::citrus
