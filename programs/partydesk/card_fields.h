// The card's fields in entry order: where each is edited, how, and which
// field of the party record or of its additional record it fills.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "archives/layouts.h"

namespace qira::partydesk {

enum class Bar { unchanged, blank, card, name, town, tax_code, search, registry, sent, foreign };

struct CardField {
    int label;          // the step's number, for the error window
    int row, column;
    int width;          // the field editor's: above 0 numeric, below 0 text
    Bar bar;
    // Exactly one of the four says where the value goes.
    std::string archives::Party::* text = nullptr;
    archives::Num archives::Party::* number = nullptr;
    std::string archives::PartyAdditional::* extra_text = nullptr;
    archives::Num archives::PartyAdditional::* extra_number = nullptr;
    bool oil_register = false;  // asked only with an oil-register module
    bool date = false;          // DDMMYY, shown DD/MM/YY
    bool lower_case = false;
    bool upper_case = false;
    bool masked = false;
    std::string_view allowed{};  // the values it takes, separated by "|"; empty: any
    std::string_view routine{};  // the step's name where it has no number
};

// Steps by name, for the routines that jump to them.
enum CardStep : std::size_t {
    kAltCode = 0, kRegistryCode, kName, kName2, kAddress, kTown, kCap, kProvince, kSentMark, kSentDate, kIstat,
    kStateCode, kNation, kSex, kMacroArea, kBirthPlace, kTaxCode = 18, kVat = 20, kEmail = 24, kId = 29, kPwd = 30,
    kCustomerType = 47, kCollectionCentre = 48,
};

const std::vector<CardField>& card_fields();

// Whether `value` (trimmed) is one of the `allowed` values ("" included
// when the list starts or ends with "|").
bool value_allowed(std::string_view value, std::string_view allowed);

}  // namespace qira::partydesk
