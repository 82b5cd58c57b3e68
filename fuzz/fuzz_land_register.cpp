// The land register's crops and commitments on any bytes: the three
// declarations over them always convert (no NUL or stray escape from the
// records), the dotted texts never take an exponent form, and a quantity's
// text always fits its eight characters.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>

#include "archives/layouts.h"
#include "framework/pcl.h"
#include "fuzz/fuzz_records.h"
#include "fuzz/fuzz_support.h"
#include "programs/DIVEVOZ/declarations.h"
#include "programs/DIVEVOZ/totals.h"
#include "citrus/dotted.h"

// One input feeds everything here: its bytes fill the crop, member and season texts for the three
// declarations, then its first bytes are read again as a double for the number writers.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace fs = std::filesystem;
    using namespace qira;
    const std::string_view text = fuzz::as_text(data, size);
    const auto record_of = [&](size_t length, size_t from) { return fuzz::record_from(text, length, from); };
    divevoz::DeclarationInput in;
    // Two crops are read from the same input at different starts, 0 and 17, so the declarations
    // have more than one crop to go through.
    for (size_t from : {size_t{0}, size_t{17}}) {
        divevoz::DeclaredCrop d;
        archives::L_312(record_of(archives::Coltur_length, from), d.crop);
        archives::L_313(record_of(archives::Impegn_length, from), d.commitments);
        in.crops.push_back(d);
    }
    archives::L_2(record_of(archives::Party_length, 5), in.member);
    archives::L_22(record_of(archives::PartyAdditional_length, 3), in.extra);
    in.seasons = {"2024/2025", "2025/2026", "2026/2027"};
    // Each total gets the same three figures, one for each season above: zero, a very large one
    // and a negative one.
    in.totals.plants = in.totals.presumed = in.totals.committed = in.totals.surface = {0, 1e12, -3};
    in.article = [&](long) { return divevoz::SpeciesVariety{std::string(text.substr(0, 40)), std::string(text)}; };
    in.text = {std::string(text.substr(0, 76))};
    const fs::path pdf = fuzz::scratch_folder() / "LAND.PDF";
    // All three declarations are built before the first is converted; each conversion then writes
    // to the same path.
    for (const auto& lines : {divevoz::presumed_declaration(in, divevoz::Years::several, true),
                              divevoz::substitutive_declaration(in), divevoz::registration_request(in)}) {
        std::string pcl;
        for (const std::string& line : lines) pcl += line + "\r\n";
        fuzz::require(pcl.find('\0') == std::string::npos, "no NUL in a declaration");
        fuzz::require(framework::pcl_to_pdf(pcl, pdf).ok, "a declaration converts");
    }
    // With an error code the removal does not throw.
    std::error_code ec;
    fs::remove(pdf, ec);

    double value = 0;
    // The copy stops at the input's end: three bytes set the first three of value and leave the
    // rest zero. Any bit pattern can come, NaN and infinities included.
    std::memcpy(&value, text.data(), std::min(sizeof value, text.size()));
    const std::string dotted = citrus::SUPPUN(value);
    // A minus sign or an E fails here, while an empty text passes.
    fuzz::require(dotted.find_first_not_of("0123456789.") == std::string::npos, "digits and points only");
    (void)citrus::DATPUN(text);
    (void)citrus::square_metres(text);
    std::string kg;
    // The width is checked only when commitment_text returns true.
    if (divevoz::commitment_text(value, kg)) fuzz::require(kg.size() <= 8, "a quantity fits its field");
    return 0;
}
