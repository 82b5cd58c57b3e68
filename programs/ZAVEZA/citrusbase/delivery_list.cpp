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
    const DeliveryInputs in = delivery_inputs(f, d.crate.crate_kg.value);
    const Valuation v = CALCOLO(in);
    const ValuationTexts t = valuation_texts(in, v);
    const bool cancelled = in.type == 0;
    const long grower = code_of(f.grower), product = code_of(f.product);
    const std::string name = cancelled ? std::string(40, ' ') : first(d.grower.party_name, 40);
    const std::string description = cancelled ? std::string(55, ' ') : first(d.product.art_description, 55);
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
        return first(d.grower.party_alt_code, 10) + " " + name.substr(0, 11) + " " + code_text(grower, 4) + b +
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

ListedDelivery read_listed_delivery(archives::Archive& archive, long k) {
    ListedDelivery d;
    d.number = k;
    archive.get(archives::Movagr_slot, k);
    archives::L_302(archive.buffer(archives::Movagr_slot), d.fields);
    if (const long grower = code_of(d.fields.grower); grower > 0) {
        archive.get(archives::Party_slot, grower);
        archives::L_2(archive.buffer(archives::Party_slot), d.grower);
    }
    if (const long product = code_of(d.fields.product); product > 0) {
        archive.get(archives::Artico_slot, product);
        archives::L_6(archive.buffer(archives::Artico_slot), d.product);
    }
    if (const long crate = code_of(d.fields.crate_type); crate > 0) {
        archive.get(archives::Cestel_slot, crate);
        archives::L_310(archive.buffer(archives::Cestel_slot), d.crate);
    }
    return d;
}

}  // namespace qira::citrus
