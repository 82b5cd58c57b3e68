// The crop's product rows (3290 to 3340), their display (31510), the check
// that they add up to the crop (FICOLT, 3345) and the save (3350).
#include <cmath>
#include <utility>

#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/numbers.h"
#include "programs/DIVEVOZ/crop_store.h"
#include "programs/DIVEVOZ/divevoz.h"
#include "citrus/dotted.h"

namespace qira::divevoz {

using archives::fit;
using archives::trim;

double crop_square_metres(const archives::Coltur& crop);

namespace {

constexpr long kMostArticle = 9999;

// Takes the dots out for the six-character surface field: "01.25.50" becomes "012550". DATPUN is
// applied to the typed digits on the way back.
std::string digits_of(const std::string& surface) {
    std::string digits;
    for (char c : surface)
        if (c != '.') digits += c;
    return trim(digits);
}

}  // namespace

// An article code outside 1 to article_count gives empty texts and a yield of 0, without reading
// the archive. Callers can therefore pass a row's code as it stands.
Divevoz::ArticleTexts Divevoz::article_texts(long code) {
    ArticleTexts t;
    if (code < 1 || code > article_count) return t;
    archive.get(archives::Artico_slot, code);
    archives::Artico article;
    archives::L_6(archive.buffer(archives::Artico_slot), article);
    t.quintals_per_hectare = article.art_conversion.value;
    const long category = archives::whole(article.art_category.value);
    // The species is the category's description and the variety is one of that category's entries.
    // Without a category both stay empty, but the yield is still returned.
    if (category > 0) {
        archive.get(archives::Categ_slot, category);
        archives::Categ c;
        archives::L_16(archive.buffer(archives::Categ_slot), c);
        t.species = archives::nul_to_blank(c.categ_description);
        const long variety = archives::whole(article.art_subcategory.value);
        // Subcategories count from 1 and the entries from 0, so 3 reads categ_entry[2]. Outside 1
        // to 20 the variety stays empty and no entry is read.
        if (variety >= 1 && variety <= 20) t.variety = archives::nul_to_blank(c.categ_entry[static_cast<size_t>(variety - 1)]);
    }
    return t;
}

// Presumed kilograms of a row: quintals per hectare times square metres
// over 100.
static double presumed_kg(float quintals_per_hectare, const std::string& surface) {
    // A quintal is 100 kg and a hectare 10,000 square metres, hence the division by 100. At 250
    // quintals per hectare, 10,000 square metres give 250 * 10000 / 100 = 25,000 kg.
    return static_cast<double>(quintals_per_hectare) * citrus::square_metres(surface) / 100.0;
}

// Row r runs from 1 to 20: it is drawn on screen row 25 + r, so 26 to 45, and held at index r - 1
// in the crop's and the commitments' arrays.
void Divevoz::show_product_row(int r) {
    const size_t i = static_cast<size_t>(r - 1);
    const long code = archives::whole(crop_.articles[i].value);
    // A row without an article is overwritten with the dotted template, which also clears whatever
    // a previous crop left there.
    if (code <= 0) {
        show(25 + r, 46, empty_row_text(), 15, 1);
        return;
    }
    const ArticleTexts t = article_texts(code);
    const auto or_dots = [](const std::string& text, size_t width) {
        return trim(text).empty() ? std::string(width, '\xFA') : fit(text, width);
    };
    show(25 + r, 46, framework::format_mask("#####", static_cast<int>(code)), 15, 1);
    show(25 + r, 52, or_dots(t.species, 10), 15, 1);
    show(25 + r, 63, or_dots(t.variety, 11), 15, 1);
    show(25 + r, 75, fit(crop_.article_areas[i], 8), 15, 1);
    show(25 + r, 84, framework::format_mask("#####", crop_.article_plants[i].value), 15, 1);
    show(25 + r, 90, fit(crop_.article_years[i], 4), 15, 1);
    // The presumed quantity is worked out at each display from the article's yield and the row's
    // surface, so it follows a change of either. The committed quantity beside it is the one the
    // user typed.
    show(25 + r, 97,
         framework::format_mask("##,###,###", presumed_kg(t.quintals_per_hectare, crop_.article_areas[i])), 15, 1);
    show(25 + r, 110, framework::format_mask("##,###,###", commitments_.quantities[i].value), 15, 1);
}

void Divevoz::r31510() {
    trace.enter(31510);
    for (int r = 1; r <= 20; ++r) show_product_row(r);
}

// Runs the entry as a small state machine over r, the row, and field, the column. Changes go
// straight into crop_ and commitments_; nothing reaches the disk until r3350. The return value is
// the next step.
int Divevoz::product_rows() {
    trace.enter(3290);
    show(22, 115, season_label_, 14, 8);
    first_empty_row_ = 1;
    // Entry starts at the first row without an article. When all 20 are used the search finds none
    // and the value stays 1, so a full crop opens at its first row.
    for (int r = 1; r <= 20; ++r)
        if (crop_.articles[static_cast<size_t>(r - 1)].value == 0) {
            first_empty_row_ = r;
            break;
        }
    int r = first_empty_row_;
    int field = 0;  // 0 article, 1 surface, 2 plants, 3 year, 4 committed
    while (r <= 20) {
        const size_t i = static_cast<size_t>(r - 1);
        const int row = 25 + r;
        if (field == 0) {
            show_bar(rows_bar_);
            if (crop_.articles[i].value > 0) show_product_row(r);
            const long before = archives::whole(crop_.articles[i].value);
            const int exit = edit(row, 46, 5, before > 0 ? std::to_string(before) : std::string(), 1);
            if (exit == framework::kExitEsc) return kLeaveCrop;
            if (exit == framework::kExitUp) {
                // Above the first row lie the crop's own fields; resume_label_ tells that step to
                // go on from label 3250 and not from its first field.
                if (r == 1) {
                    resume_label_ = 3250;
                    return kCropFields;
                }
                --r;
                continue;
            }
            if (exit == 2) return kCheck;
            // Page keys move the season label and ask for the article again; the row and its
            // quantities are untouched.
            if (exit == framework::kExitPageUp || exit == framework::kExitPageDown) {
                X65100(exit);
                continue;
            }
            long code = archives::whole(edited());
            if (exit == 8 || exit == 9) {
                // With no articles on file there is nothing to look up, so r6400 is not called.
                if (article_count < 1) {
                    beep();
                    continue;
                }
                code = r6400(exit);
                if (code < 1) continue;
            }
            // Zero passes this test on purpose: it is the request to empty the row, handled below.
            if (code < 0 || code > article_count) {
                beep();
                continue;
            }
            if (code > kMostArticle) {
                beep();
                notice("ATTENZIONE", "Articolo oltre il codice 9999: non registrabile nella coltura");
                continue;
            }
            // Emptying a row clears its four crop arrays and its commitment together. A surface or
            // plant count left behind would still be added up by FICOLT. It also ends the row
            // entry and goes to the check.
            if (code == 0) {
                crop_.articles[i] = {};
                crop_.article_areas[i].clear();
                crop_.article_plants[i] = {};
                crop_.article_years[i].clear();
                commitments_.quantities[i] = {};
                show(row, 46, empty_row_text(), 15, 1);
                return kCheck;
            }
            // Text and value are set together so that the two forms of the code agree; the redraw
            // then shows the new article's texts and yield before the surface is asked.
            crop_.articles[i] = {std::to_string(code), static_cast<float>(code)};
            show_product_row(r);
            field = 1;
            continue;
        }
        show_bar("");
        if (field == 1) {
            // A missing surface becomes the zero template, so the field opens on six digits,
            // "000000", and not on an empty text.
            if (citrus::square_metres(crop_.article_areas[i]) == 0) crop_.article_areas[i] = "00.00.00";
            show(row, 75, std::string(8, ' '), 15, 1);
            const int exit = edit(row, 75, -6, digits_of(crop_.article_areas[i]));
            if (exit == framework::kExitEsc) return kLeaveCrop;
            // The surface was blanked on screen for the entry, so going back has to draw the
            // stored value again.
            if (exit == framework::kExitUp) {
                show(row, 75, fit(crop_.article_areas[i], 8), 15, 1);
                field = 0;
                continue;
            }
            // The surface must be stored with its dots before the redraw, which computes the
            // presumed kilograms from it.
            crop_.article_areas[i] = citrus::DATPUN(edited());
            show_product_row(r);
            field = 2;
        } else if (field == 2) {
            const archives::Num& plants = crop_.article_plants[i];
            const int exit = edit(row, 84, 5, plants.value != 0 ? trim(plants.text) : std::string());
            if (exit == framework::kExitEsc) return kLeaveCrop;
            if (exit == framework::kExitUp) {
                field = 1;
                continue;
            }
            crop_.article_plants[i] = {trim(edited()), archives::read_single(edited())};
            show_product_row(r);
            field = 3;
        } else if (field == 3) {
            // A row without a year takes the crop's planting year as its proposal, which the user
            // can overwrite.
            if (archives::whole(crop_.article_years[i]) == 0) crop_.article_years[i] = crop_.planting_year;
            const int exit = edit(row, 90, 4, trim(crop_.article_years[i]));
            if (exit == framework::kExitEsc) return kLeaveCrop;
            if (exit == framework::kExitUp) {
                field = 2;
                continue;
            }
            crop_.article_years[i] = edited();
            show_product_row(r);
            field = 4;
        } else {
            // The committed quantity lives in commitments_, not in crop_, at the same index as the
            // row's article; the two arrays must stay in step.
            archives::NumD& q = commitments_.quantities[i];
            show(row, 110, std::string(10, ' '), 15, 1);
            const int exit = edit(row, 110, 8, q.value != 0 ? trim(q.text) : std::string());
            if (exit == framework::kExitEsc) return kLeaveCrop;
            if (exit == framework::kExitUp) {
                show_product_row(r);
                field = 2;
                continue;
            }
            // Text that does not begin with a number gives the value 0, and an empty field counts
            // as no commitment.
            q = {trim(edited()), std::strtod(trim(edited()).c_str(), nullptr)};
            show_product_row(r);
            field = 0;
            ++r;
        }
    }
    // Reached after the committed quantity of row 20; a full crop goes to the check without a key
    // being pressed for it.
    return kCheck;
}

// FICOLT: the rows' surfaces and plants against the crop's; a difference
// is shown, and F1 goes back to the rows, ESC saves all the same.
int Divevoz::FICOLT() {
    trace.enter("FICOLT");
    // All 20 rows are added, used or not, since an emptied row has no surface and no plants left
    // to count.
    double rows_area = 0, rows_plants = 0;
    for (size_t i = 0; i < 20; ++i) {
        rows_area += citrus::square_metres(crop_.article_areas[i]);
        rows_plants += crop_.article_plants[i].value;
    }
    // Both totals must match exactly. A crop of 10,000 square metres and 400 plants passes with
    // rows of 6,000 and 4,000 square metres and 250 and 150 plants; one plant fewer opens the
    // window.
    if (rows_area == crop_square_metres(crop_) && rows_plants == crop_.plants.value) return kSave;
    beep();
    framework::SavedScreen saved = framework::FINAPRI(screen.screen(), framework::message_window(10, 10, 19, 65),
                                                      "ATTENZIONE! DATI INCONGRUENTI");
    const console::Attr text = 176;
    const auto write = [&](int row, const std::string& s) { screen.screen().write(row, 12, s, text); };
    // The crop's own figures stand on row 12 and the sums of the rows on row 14, so the differing
    // total can be read off one above the other.
    write(12, "Totale Superficie " + fit(crop_.area_mark, 1) + fit(crop_.area, 8) + " - Totale piante " +
                  framework::format_mask("#####", crop_.plants.value));
    write(14, "Inserito           " + citrus::SUPPUN(rows_area) + " -               " +
                  framework::format_mask("#####", static_cast<float>(rows_plants)));
    write(17, "F1 Modifica - ESC ");
    for (;;) {
        trace.enter(3345);
        const int exit = edit(17, 30, -1, "");
        // Just two exits leave the loop, and each puts the covered screen back before returning;
        // other keys ask again.
        if (exit == framework::kExitUp) {
            framework::FINCHIU(screen.screen(), std::move(saved));
            return kRows;
        }
        if (exit == framework::kExitEsc) {
            framework::FINCHIU(screen.screen(), std::move(saved));
            return kSave;
        }
    }
}

// 3350: the crop and its commitments written; a new crop takes its record
// and, when its number was taken meanwhile, the member's next free one.
int Divevoz::r3350() {
    trace.enter(3350);
    try {
        // The crop's number, its records and its key, whole or not at all.
        SavedCrop saved;
        // A new crop is passed with record 0, which tells it apart from the rewrite of an existing
        // record.
        save_whole([&] {
            saved = save_crop(archive, member_, per_member_, crop_number_, new_crop_ ? 0 : crop_record_, crop_,
                              commitments_);
        });
        // The notice must come before crop_number_ is replaced, since it names both numbers: asked
        // to save as 12 and given 13, it reports the two.
        if (saved.crop_number != crop_number_)
            notice("ATTENZIONE", "Coltura " + std::to_string(crop_number_) + " occupata: registrata come coltura " +
                                     std::to_string(saved.crop_number));
        // Taking over the number and record and dropping the new mark makes a second save rewrite
        // this crop; otherwise it would be saved as another new one.
        crop_number_ = saved.crop_number;
        crop_record_ = saved.record;
        new_crop_ = false;
        crop_.grower = {std::to_string(member_), static_cast<float>(member_)};
        show(7, 10, framework::format_mask("###", static_cast<int>(crop_number_)), 15, 1);
    } catch (const std::runtime_error& refused) {
        // A refused save skips the assignments above, so the crop in memory, its number and its
        // new mark stay as they were and the user can try again.
        notice("ATTENZIONE", refused.what());
    }
    // Saved or refused, the user stays in the crop; leaving it is a separate step.
    return kCropFields;
}

// X65200: the shown season back on the current one.
void Divevoz::X65200() {
    // The step counter and the label are reset together, because X65100 moves both and uses the
    // counter as its limit. A season code of "2425" gives "24/25"; the code needs four digits for
    // the label to be stepped later.
    season_step_ = 0;
    season_label_ = season.code.substr(0, 2) + "/" + season.code.substr(2, 2);
    show(22, 115, season_label_, 14, 8);
}

// X65100: the shown season one back (page up) or forward (page down), up
// to five; only the label moves: the quantities stay those of this
// season's file as typed.
void Divevoz::X65100(int exit) {
    // The counter stays between -5 and 5; at either end the key is ignored and the label is not
    // redrawn.
    if ((exit == framework::kExitPageUp && season_step_ == -5) ||
        (exit == framework::kExitPageDown && season_step_ == 5))
        return;
    const int step = exit == framework::kExitPageUp ? -1 : 1;
    season_step_ += step;
    const auto moved = [&](std::string_view two) {
        // Adding 100 before the remainder keeps the year from going negative: 00 stepped back
        // gives (0 - 1 + 100) % 100 = 99, and 99 stepped forward gives 00.
        const int year = (std::stoi(std::string(two)) + step + 100) % 100;
        // Built digit by digit to keep a leading zero, so 9 becomes "09" and the label stays five
        // characters long.
        return std::string(1, static_cast<char>('0' + year / 10)) + static_cast<char>('0' + year % 10);
    };
    // The two years sit at positions 0 and 3, either side of the slash, and move together: page
    // down turns "24/25" into "25/26".
    season_label_ = moved(season_label_.substr(0, 2)) + "/" + moved(season_label_.substr(3, 2));
    show(22, 115, season_label_, 14, 8);
}

}  // namespace qira::divevoz
