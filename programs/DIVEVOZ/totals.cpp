/*
 * Crops are loaded through an index record per crop number, which names the record that holds both
 * the crop and its commitments. One path sums their 20 product rows into arrays indexed by
 * article. The other makes two passes over the loaded rows, first for the plant total and then for
 * each row's share, and packs the changed commitments back. Both work on copies in memory, while
 * the archive's slot buffers are shared and overwritten by the next read.
 */
#include "programs/DIVEVOZ/totals.h"

#include <cmath>
#include <cstdio>
#include <map>

#include "archives/layouts.h"
#include "citrus/dotted.h"
#include "parties/citrus_files.h"

namespace qira::divevoz {

namespace {

// Row i of the crop's articles, areas and plants belongs with row i of the commitment quantities;
// `record` is the number of both records and is needed to write back.
struct MemberCrop {
    long record = 0;
    archives::Coltur crop;
    archives::Impegn commitments;
};

// The member's saved crops in crop-number order.
std::vector<MemberCrop> member_crops(archives::Archive& archive, long member, long per_member) {
    std::vector<MemberCrop> crops;
    for (long n = 1; n <= per_member; ++n) {
        archive.get(archives::Kcolt_slot, partydesk::crop_key_record(member, n, per_member));
        archives::Kcolt key;
        archives::L_314(archive.buffer(archives::Kcolt_slot), key);
        const long record = archives::whole(key.crop_record.value);
        // A crop number with no record behind it is skipped, so a position in the result is not a
        // crop number.
        if (record <= 0) continue;
        MemberCrop c;
        c.record = record;
        archive.get(archives::Coltur_slot, record);
        archives::L_312(archive.buffer(archives::Coltur_slot), c.crop);
        archive.get(archives::Impegn_slot, record);
        archives::L_313(archive.buffer(archives::Impegn_slot), c.commitments);
        crops.push_back(std::move(c));
    }
    return crops;
}

}  // namespace

ArticleTotals member_totals(archives::Archive& archive, long member, long per_member, long article_count) {
    // One extra element lets article numbers index directly; element 0 stays zero, and a negative
    // count still gives arrays of one element.
    const size_t size = static_cast<size_t>(std::max(0L, article_count)) + 1;
    ArticleTotals t{std::vector<double>(size), std::vector<double>(size), std::vector<double>(size),
                    std::vector<double>(size)};
    std::map<long, float> quintals;  // each article read once
    for (const MemberCrop& c : member_crops(archive, member, per_member)) {
        for (size_t i = 0; i < 20; ++i) {
            const long a = archives::whole(c.crop.articles[i].value);
            if (a < 1 || a > article_count) continue;
            auto found = quintals.find(a);
            if (found == quintals.end()) {
                archive.get(archives::Artico_slot, a);
                archives::Artico article;
                archives::L_6(archive.buffer(archives::Artico_slot), article);
                found = quintals.emplace(a, article.art_conversion.value).first;
            }
            const double square_metres = citrus::square_metres(c.crop.article_areas[i]);
            const size_t k = static_cast<size_t>(a);
            t.plants[k] += c.crop.article_plants[i].value;
            // A conversion of 250 over 10000 square metres adds 25000.
            t.presumed[k] += static_cast<double>(found->second) * square_metres / 100.0;
            t.committed[k] += c.commitments.quantities[i].value;
            t.surface[k] += square_metres;
        }
    }
    return t;
}

bool commitment_text(double kg, std::string& text) {
    // Infinity and NaN would print as short words that pass the length test below.
    if (!std::isfinite(kg)) return false;
    char buffer[64];
    // Each pass rounds the original number afresh: 12345.678 needs nine characters down to three
    // decimals, then fits as 12345.68.
    for (int decimals = 6; decimals >= 0; --decimals) {
        std::snprintf(buffer, sizeof buffer, "%.*f", decimals, kg);
        std::string candidate(buffer);
        // Without a decimal point the zeros are significant: 1200 must not become 12.
        if (candidate.find('.') != std::string::npos) {
            while (candidate.back() == '0') candidate.pop_back();
            if (candidate.back() == '.') candidate.pop_back();
        }
        // A tiny negative quantity rounds to minus zero.
        if (candidate == "-0") candidate = "0";
        if (candidate.size() <= 8) {
            text = candidate;
            return true;
        }
    }
    return false;
}

double distribute(archives::Archive& archive, long member, long per_member, long article, double kg) {
    std::vector<MemberCrop> crops = member_crops(archive, member, per_member);
    double plants = 0;
    for (const MemberCrop& c : crops)
        for (size_t i = 0; i < 20; ++i)
            if (archives::whole(c.crop.articles[i].value) == article) plants += c.crop.article_plants[i].value;
    // Written this way the test also refuses a NaN total, and it keeps the division below from
    // dividing by zero.
    if (!(plants > 0)) throw DistributionRefused("Nessuna pianta per l'articolo");
    const double per_plant = kg / plants;
    // Every share is worked out before anything is written.
    std::vector<bool> changed(crops.size());
    for (size_t k = 0; k < crops.size(); ++k) {
        for (size_t i = 0; i < 20; ++i) {
            if (static_cast<long>(crops[k].crop.articles[i].value) != article) continue;
            const double share = per_plant * crops[k].crop.article_plants[i].value;
            std::string text;
            if (!commitment_text(share, text))
                throw DistributionRefused("Quantita' troppo grande per una riga: " + std::to_string(share));
            // The number is read back from the text so both carry the same rounding. 100 kg over
            // three rows of one plant gives 33.33333 each, so the rows may not add up exactly to
            // `kg`.
            crops[k].commitments.quantities[i] = {text, std::strtod(text.c_str(), nullptr)};
            changed[k] = true;
        }
    }
    for (size_t k = 0; k < crops.size(); ++k) {
        if (!changed[k]) continue;
        // The slot's buffer still holds the last crop read, so this crop's record is fetched again
        // before packing.
        archive.get(archives::Impegn_slot, crops[k].record);
        archives::W_313(crops[k].commitments, archive.buffer(archives::Impegn_slot));
        archive.put(archives::Impegn_slot, crops[k].record);
    }
    // This is the unrounded quotient, not one derived from the stored texts.
    return per_plant;
}

}  // namespace qira::divevoz
