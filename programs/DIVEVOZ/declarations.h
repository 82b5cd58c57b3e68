// The growers' declarations as print lines: the presumed-production
// declaration (64000, with the three-season delivery commitment), the
// substitutive declaration (64100) and the registration request (64200).
// Every text from the records passes through print_text.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "archives/layouts.h"
#include "programs/DIVEVOZ/totals.h"

namespace qira::divevoz {

struct DeclaredCrop {
    archives::Coltur crop;
    archives::Impegn commitments;
};

struct SpeciesVariety {
    std::string species, variety;
};

struct DeclarationInput {
    archives::Dikta company;
    archives::Party member;
    archives::PartyAdditional extra;
    std::vector<DeclaredCrop> crops;  // the member's saved crops, in crop-number order
    ArticleTotals totals;             // index: article code
    std::array<std::string, 3> seasons;  // "2024/2025" and the two after it
    std::function<SpeciesVariety(long article)> article;
    std::vector<std::string> text;    // the declaration text's lines 1 to 20
    std::vector<std::string> second_text;  // the substitutive declaration's closing text
};

enum class Years { annual, several };

std::vector<std::string> presumed_declaration(const DeclarationInput& in, Years years, bool commitment_page);
std::vector<std::string> substitutive_declaration(const DeclarationInput& in);
std::vector<std::string> registration_request(const DeclarationInput& in);

}  // namespace qira::divevoz
