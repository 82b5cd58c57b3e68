/*
 * Shifts and fills the slots of a document's line table in place. insert_line and place_text_line
 * rely on is_empty_line to see whether a slot may be used, and place_text_line inserts only when
 * the next slot holds something else. generated_text_lines only composes texts and leaves placing
 * them to the caller.
 */
#include "documents/line_slots.h"

#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/numbers.h"

namespace qira::documents {

namespace {

constexpr int kLines = static_cast<int>(archives::lines_per_document);

// Taken from a cleared table, so that a blank slot here equals one made by clear_line_table.
LineSlot blank_line() {
    LineTable one;
    clear_line_table(one);
    return one[0];
}

// Turns the 1-based line number into an index without a range check; callers check k first.
LineSlot& at(LineTable& lines, int k) { return lines[static_cast<size_t>(k - 1)]; }

// The price is not compared, so a text line that was given a price is still recognised.
bool is_text_line_of(const LineSlot& line, std::string_view description) {
    return line.fattur.line_qty.value == 0 && archives::read_single(line.fattur.line_article) == 0 &&
           archives::trim(line.fattur.line_description) == archives::trim(description);
}

}  // namespace

bool is_empty_line(const LineSlot& line) {
    return line.fattur.line_qty.value == 0 && archives::read_single(line.fattur.line_article) == 0 &&
           archives::trim(line.fattur.line_description).empty() && line.fattur.line_price.value == 0;
}

void delete_line(LineTable& lines, int k) {
    if (k < 1 || k > kLines) return;
    // Goes upwards so that each slot is copied before it is overwritten; insert_line goes
    // downwards for the same reason.
    for (int i = k; i < kLines; ++i) at(lines, i) = at(lines, i + 1);
    at(lines, kLines) = blank_line();
}

bool insert_line(LineTable& lines, int k) {
    if (k < 1 || k > kLines || !is_empty_line(at(lines, kLines))) return false;
    for (int i = kLines; i > k; --i) at(lines, i) = at(lines, i - 1);
    at(lines, k) = blank_line();
    return true;
}

int place_text_line(LineTable& lines, int after, std::string_view description) {
    const int k = after + 1;
    if (after < 1 || k > kLines) return 0;
    LineSlot& next = at(lines, k);
    // The order matters: insert_line moves lines as soon as it is called, so it must come last,
    // when the slot is neither free nor this same text.
    if (!is_empty_line(next) && !is_text_line_of(next, description) && !insert_line(lines, k)) return 0;
    at(lines, k).fattur.line_description = std::string(description);
    return k;
}

std::vector<std::string> generated_text_lines(const archives::Param& settings, std::string_view doc_type,
                                              const LineSlot& line, const archives::Artico& article) {
    std::vector<std::string> texts;
    if (settings.par_extended_description != "S" || archives::read_single(line.fattur.line_article) <= 0)
        return texts;
    const std::string_view type = doc_type.substr(0, 2);
    if (settings.par_mod_fuels == "S" && (type == "DD" || type == "FT")) {
        // A quantity of 0 counts as 1. Density 0.84 and quantity 1000 give a weight of 840; an
        // ambient density of 0.8 then gives a volume of 1050.
        const float qty = line.fattur.line_qty.value == 0 ? 1.0f : line.fattur.line_qty.value;
        const float weight = line.fatdor.line_density15.value * qty;
        std::string text = "Pari a " + framework::format_mask("#####", weight) + " Kg.";
        const float ambient = line.fatdor.line_density_ambient.value;
        if (ambient != 0) text += " e " + framework::format_mask("#####", weight / ambient) + " Lt A 15 Gradi";
        texts.push_back(archives::trim(text));
    }
    if (settings.par_mod_oil_packing == "S") {
        std::string text;
        if (article.art_cold_extracted == "X") text += "-Estratto a Freddo ";
        if (article.art_organic == "X") text += "-Biologico ";
        // An origin outside 1 to 4 adds nothing, and with no mark set either, no text is produced.
        const int origin = static_cast<int>(archives::whole(article.art_origin.value));
        if (origin == 1) text += "-Origine Italia ";
        else if (origin == 2 || origin == 3) text += "-Origine Unione Europea ";
        else if (origin == 4) text += "-Origine Extra Unione Europea ";
        if (!text.empty()) texts.push_back(archives::trim(text));
    }
    return texts;
}

}  // namespace qira::documents
