/*
 * Builds the table that drives the card: one entry per field, with its screen place, width, key
 * bar and the record member it edits. Small makers fill the basic entry for each kind of member,
 * and wrappers take an entry, add a rule and hand it back, so they can be nested. The table is
 * built once, on the first call, and its order is the order of editing. The check of a value
 * against its allowed list stands apart at the end.
 */
#include "programs/partydesk/card_fields.h"

#include "archives/record.h"

namespace qira::partydesk {

namespace {
using P = archives::Party;
using A = archives::PartyAdditional;

// The negative width marks a text field: card_step leaves its leading blanks in place, while a
// positive width has them trimmed. Callers pass the plain size.
CardField text(int label, int row, int column, int width, std::string P::* field, Bar bar = Bar::unchanged) {
    CardField f{label, row, column, -width, bar};
    f.text = field;
    return f;
}
CardField extra(int label, int row, int column, int width, std::string A::* field, Bar bar = Bar::unchanged) {
    CardField f{label, row, column, -width, bar};
    f.extra_text = field;
    return f;
}
// Points to the whole Num, since store writes both its text and its value; the width stays
// positive.
CardField number(int label, int row, int column, int width, archives::Num P::* field, Bar bar = Bar::unchanged) {
    CardField f{label, row, column, width, bar};
    f.number = field;
    return f;
}
CardField extra_number(int label, int row, int column, int width, archives::Num A::* field,
                       Bar bar = Bar::unchanged) {
    CardField f{label, row, column, width, bar};
    f.extra_number = field;
    return f;
}
// Ties the field to oil_register(): when that is false, asked() leaves the field out.
CardField oil(CardField f) {
    f.oil_register = true;
    return f;
}
// Replaces the width with a positive 6, whatever the maker set, so the initial value is trimmed on
// both sides. The flag sends card_step to edit_date and to the date check.
CardField date(CardField f) {
    f.date = true;
    f.width = 6;
    return f;
}
CardField lower(CardField f) {
    f.lower_case = true;
    return f;
}
CardField upper(CardField f) {
    f.upper_case = true;
    return f;
}
// The routine name takes the place of the label in the trace.
CardField named(std::string_view routine, CardField f) {
    f.routine = routine;
    return f;
}
CardField allowed(CardField f, std::string_view values) {
    f.allowed = values;
    return f;
}

// A place in this list is the field's index, counted from 0. Inserting or moving an entry changes
// the order of editing and the indexes card.cpp works with. Labels are no key, as 1711 stands on
// several entries.
std::vector<CardField> make_fields() {
    // Made ahead of the list because no wrapper sets masked.
    CardField pwd = extra(1711, 28, 49, 10, &A::einv_pwd);
    pwd.masked = true;
    // The sex stands twice, at index 13 with the oil register only and at 17 without that
    // condition. Both edit the same member, so the later answer replaces the earlier.
    return {
        text(1000, 3, 50, 10, &P::party_alt_code, Bar::card),
        oil(extra_number(1015, 4, 50, 10, &A::registry_code, Bar::registry)),
        text(1050, 6, 19, 40, &P::party_name, Bar::name),
        text(1060, 7, 19, 40, &P::party_name2, Bar::blank),
        text(1100, 9, 19, 40, &P::party_address, Bar::blank),
        text(1200, 10, 19, 40, &P::party_town, Bar::town),
        text(1300, 11, 19, 5, &P::party_cap, Bar::blank),
        text(1305, 11, 37, 2, &P::party_province, Bar::blank),
        oil(allowed(text(1340, 3, 93, 1, &P::party_registry_mark, Bar::sent), "|X|E")),
        oil(date(text(1350, 3, 107, 6, &P::party_sent_date, Bar::blank))),
        oil(text(1310, 5, 107, 6, &P::party_istat, Bar::foreign)),
        oil(allowed(text(1320, 6, 107, 2, &P::party_state_code, Bar::blank), "|IT|CE|NE")),
        oil(text(1330, 7, 107, 2, &P::party_nation, Bar::search)),
        oil(upper(allowed(text(1360, 8, 107, 1, &P::party_sex, Bar::blank), "|X|F|M"))),
        oil(text(1370, 10, 107, 2, &P::party_macro_area, Bar::search)),
        extra(1400, 15, 4, 40, &A::birth_place, Bar::town),
        date(extra(1401, 15, 46, 6, &A::birth_date, Bar::blank)),
        upper(allowed(text(1402, 15, 55, 1, &P::party_sex, Bar::blank), "|X|F|M")),
        text(1400, 17, 19, 16, &P::party_tax_code, Bar::tax_code),
        text(1410, 17, 49, 2, &P::party_country, Bar::blank),
        text(1500, 17, 52, 11, &P::party_vat_no, Bar::blank),
        text(1550, 17, 64, 11, &P::party_vat_second, Bar::blank),
        text(1600, 19, 19, 40, &P::party_phone),
        text(1700, 20, 19, 40, &P::party_fax, Bar::blank),
        lower(text(1705, 22, 19, 40, &P::party_email, Bar::blank)),
        lower(text(1707, 23, 19, 40, &P::party_email2, Bar::blank)),
        lower(extra(1708, 25, 19, 40, &A::einv_pec, Bar::blank)),
        lower(extra(1708, 26, 19, 40, &A::einv_pec2, Bar::blank)),
        extra(1709, 28, 19, 7, &A::einv_recipient_code, Bar::blank),
        extra(1710, 28, 38, 10, &A::einv_id),
        pwd,
        extra(1711, 30, 9, 10, &A::einv_doc_id),
        extra(1711, 30, 24, 15, &A::einv_cup),
        extra(1711, 30, 44, 15, &A::einv_cig),
        text(1711, 26, 72, 4, &P::party_doc_type),
        text(1711, 28, 72, 5, &P::party_exemption_nature),
        text(1710, 3, 75, 5, &P::party_zone),
        number(1715, 3, 85, 4, &P::party_default_supplier),
        text(1720, 4, 75, 1, &P::party_price_list),
        number(1730, 5, 75, 5, &P::party_statistics),
        text(1740, 6, 69, 20, &P::party_note),
        number(1742, 7, 75, 5, &P::party_commission),
        text(1307, 8, 75, 6, &P::party_ipa_code, Bar::blank),
        text(1750, 10, 83, 3, &P::party_vat_exemption),
        extra_number(1760, 36, 75, 8, &A::transport_price_sender),
        extra_number(1770, 37, 75, 8, &A::transport_price_consignee),
        extra_number(1780, 38, 75, 8, &A::transport_price_carrier),
        allowed(text(1745, 13, 113, 1, &P::party_type), "S|N|P|R"),
        named("ICERA", extra_number(0, 15, 111, 3, &A::collection_centre, Bar::blank)),
        extra(1790, 18, 97, 10, &A::registration_number),
        date(extra(1795, 19, 97, 6, &A::registration_date)),
    };
}

}  // namespace

// The table is filled at the first call and is const, so a reference to one of its entries stays
// good until the program ends.
const std::vector<CardField>& card_fields() {
    static const std::vector<CardField> fields = make_fields();
    return fields;
}

// An empty list allows anything. A list that starts with a bar has the empty value as its first
// choice: "|X|E" takes blank, X and E, while "S|N|P|R" refuses a blank. Capitals and small letters
// differ.
bool value_allowed(std::string_view value, std::string_view allowed) {
    if (allowed.empty()) return true;
    const std::string v = archives::trim(value);
    size_t start = 0;
    while (true) {
        const size_t bar = allowed.find('|', start);
        // For "E" in "|X|E" the pieces compared are the empty one, X and E. At the last piece bar
        // is npos, and substr stops at the end of the list.
        if (allowed.substr(start, bar - start) == v) return true;
        if (bar == std::string_view::npos) return false;
        start = bar + 1;
    }
}

}  // namespace qira::partydesk
