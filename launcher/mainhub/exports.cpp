/*
 * Builds one XML text from the customer and article archives and writes it to a file. Each block
 * follows the same path: the count comes first, then records 1 to count are read, unpacked and
 * turned into elements, and the slots are closed. The text is gathered in one string that both
 * blocks append to, so their order is the order of the calls.
 */
#include "launcher/mainhub/exports.h"

#include <string_view>

#include "archives/layouts.h"
#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/xml_text.h"
#include "platform/console/console.h"
#include "stock/counters.h"
#include "stock/text_files.h"

namespace qira::mainhub {

namespace {

constexpr int kCustomerParty = 1;

// One element on its line, four blanks in.
void element(std::string& out, std::string_view tag, std::string_view value) {
    // The steps go from the inside out: NULs become blanks first, so that trimming removes them at
    // the ends too, then the text is escaped and last converted to UTF-8. The tag is written as it
    // is and must be a valid XML name.
    out += "    <";
    out += tag;
    out += '>';
    out += console::cp437_to_utf8(framework::xml_escaped(archives::trim(archives::nul_to_blank(value))));
    out += "</";
    out += tag;
    out += ">\r\n";
}

void customers(archives::Archive& archive, std::string& out) {
    archive.O(archives::PartyCounters_slot);
    archive.get(archives::PartyCounters_slot, 1);
    archives::PartyCounters index;
    archives::L_1(archive.buffer(archives::PartyCounters_slot), index);
    // The count stands in record 1 of the counters. With a count of 0 the loop does not run and
    // the block is written empty.
    const long count = stock::whole(index.party_count.text);
    // The party type is set before the party slot is opened, because customers share that slot
    // with other kinds of party.
    archive.set_party_type(kCustomerParty);
    archive.O(archives::Party_slot);
    out += "<CLIENTI>\r\n";
    archives::Party c;
    for (long k = 1; k <= count; ++k) {
        archive.get(archives::Party_slot, k);
        archives::L_2(archive.buffer(archives::Party_slot), c);
        out += "  <ANAGRAFICA>\r\n";
        // The code is the record's number, not a field of the record.
        element(out, "CODICE", std::to_string(k));
        element(out, "RAGIONE_SOCIALE", c.party_name);
        element(out, "RAGIONE_SOCIALE_2", c.party_name2);
        element(out, "INDIRIZZO", c.party_address);
        element(out, "LOCALITA", c.party_town);
        element(out, "CAP", c.party_cap);
        element(out, "PROVINCIA", c.party_province);
        element(out, "PARTITA_IVA", c.party_vat_no);
        element(out, "CODICE_FISCALE", c.party_tax_code);
        element(out, "TELEFONO", c.party_phone);
        element(out, "EMAIL", c.party_email);
        element(out, "LISTINO", c.party_price_list);
        element(out, "PROVVIGGIONE", c.party_commission.text);
        out += "  </ANAGRAFICA>\r\n";
    }
    out += "</CLIENTI>\r\n";
    archive.close(archives::Party_slot);
    archive.close(archives::PartyCounters_slot);
}

void articles(archives::Archive& archive, std::string& out) {
    const long count = stock::read_article_count(archive);
    archive.O(archives::Artico_slot);
    out += "<ARTICOLI>\r\n";
    archives::Artico a;
    for (long k = 1; k <= count; ++k) {
        archive.get(archives::Artico_slot, k);
        archives::L_6(archive.buffer(archives::Artico_slot), a);
        out += "  <ARTICOLO>\r\n";
        element(out, "CODICE", std::to_string(k));
        element(out, "DESCRIZIONE", a.art_description);
        element(out, "UNITA_MISURA", a.art_unit);
        // The ten price lists lie in two arrays of five: i = 4 gives LISTINO_5 from the first
        // array, i = 5 gives LISTINO_6 from place 0 of the second.
        for (size_t i = 0; i < 10; ++i)
            element(out, "LISTINO_" + std::to_string(i + 1),
                    i < 5 ? a.art_price1_5[i].text : a.art_price6_10[i - 5].text);
        element(out, "ALIQUOTA_IVA", a.art_vat_rate.text);
        // The stock is worked out here from three fields: 10 loaded, 5 initial and 3 unloaded give
        // 12.
        element(out, "ESISTENZA",
                archives::number_text(a.art_stock_loaded.value + a.art_stock_initial.value -
                                      a.art_stock_unloaded.value));
        out += "  </ARTICOLO>\r\n";
    }
    out += "</ARTICOLI>\r\n";
    // The index slot is closed as well, though this function does not open it itself.
    archive.close(archives::Artico_slot);
    archive.close(archives::Indart_slot);
}

}  // namespace

std::string customers_and_articles_xml(archives::Archive& archive) {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";
    customers(archive, out);
    articles(archive, out);
    return out;
}

// The whole text is built before the write begins, so an exception while reading the archive
// leaves an earlier file as it was.
bool write_customers_and_articles(archives::Archive& archive, std::string& error) {
    return stock::write_text_file(kCustomersAndArticlesFile, customers_and_articles_xml(archive), error);
}

}  // namespace qira::mainhub
