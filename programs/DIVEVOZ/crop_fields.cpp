// The crop's fields one after the other (3100 to 3250), its parcels (3170,
// 3172), the crop display (31500) and the crop cancellation (ANNP).
#include <cmath>
#include <optional>
#include <utility>

#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/numbers.h"
#include "programs/DIVEVOZ/divevoz.h"
#include "citrus/dotted.h"

namespace qira::divevoz {

using archives::Coltur;
using archives::fit;
using archives::trim;

namespace {

// How a field is stored, shown and edited. A surface is a text member kept with points but typed
// as bare digits; parcels marks the one entry that holds no member at all and hands the step over
// to parcels().
enum class Kind { text, number, surface, parcels };
// The check accepted() makes on a typed answer; low and high of the entry are read for range
// alone.
enum class Accept { any, range, crop_type, reason };

// One step of the entry. Exactly one of text and number is set, number for Kind::number and text
// for Kind::text and Kind::surface; the parcels entry leaves both null, so code that follows the
// pointers must sort that kind out first.
struct CropField {
    int label;
    int row, column, width;  // width below 0: a text field
    Kind kind;
    std::string Coltur::*text = nullptr;
    archives::Num Coltur::*number = nullptr;
    const char* help = "";
    Accept accept = Accept::any;
    int low = 0, high = 0;
    int back = 0;  // the label F1 goes to; 0: F1 moves on
};

// The order of the rows is the order of entry, not the order of the labels: 3160 and 3165 come
// before 3150. The town must stay first, since crop_fields() gives position 0 its special keys.
// back names a label, so a moved row needs its neighbours' back values looked at too. 3207 goes
// back to 3205 and so steps over 3206. The parcels row has no back because parcels() returns the
// label itself.
const CropField crop_field_table[] = {
    {3100, 9, 2, -30, Kind::text, &Coltur::land_town},
    {3110, 9, 33, -2, Kind::text, &Coltur::province, nullptr, "", Accept::any, 0, 0, 3100},
    {3115, 9, 36, -6, Kind::text, &Coltur::istat_code, nullptr, "", Accept::any, 0, 0, 3110},
    {3120, 11, 2, -30, Kind::text, &Coltur::locality, nullptr, "", Accept::any, 0, 0, 3115},
    {3125, 13, 2, 4, Kind::text, &Coltur::planting_year, nullptr, " ANNO D'IMPIANTO: solo colture pluriennali",
     Accept::any, 0, 0, 3120},
    {3130, 13, 19, -1, Kind::text, &Coltur::census_section, nullptr, "", Accept::any, 0, 0, 3125},
    {3133, 9, 44, -1, Kind::text, &Coltur::area_mark, nullptr, "", Accept::any, 0, 0, 3130},
    {3135, 9, 45, -6, Kind::surface, &Coltur::area, nullptr, "", Accept::any, 0, 0, 3133},
    {3140, 9, 54, 6, Kind::number, nullptr, &Coltur::plants, "", Accept::any, 0, 0, 3135},
    {3145, 9, 64, -3, Kind::text, &Coltur::tenure, nullptr,
     " TIPO CONDUZIONE: 1-Propriet\x85  2-Affitto  3-Mezzadria o altre forme", Accept::range, 0, 3, 3140},
    {3160, 13, 51, 4, Kind::number, nullptr, &Coltur::row_distance, "", Accept::any, 0, 0, 3145},
    {3165, 13, 64, 4, Kind::number, nullptr, &Coltur::plant_distance, "", Accept::any, 0, 0, 3160},
    {3150, 9, 90, 6, Kind::text, &Coltur::register_page, nullptr, "", Accept::any, 0, 0, 3165},
    {3155, 11, 90, 6, Kind::text, &Coltur::register_sheet, nullptr, "", Accept::any, 0, 0, 3150},
    {3170, 0, 0, 0, Kind::parcels},
    {3175, 16, 30, 2, Kind::text, &Coltur::cultivation, nullptr, " COLTURA: 0-Pieno campo  1-Coltura in serra",
     Accept::range, 0, 1, 3170},
    {3180, 17, 30, 2, Kind::text, &Coltur::rootstock, nullptr,
     " PORTA INNESTO: 1-Arancio amaro  2-Citrus macropylla  3-Porcilius trifoliata  4-Altri", Accept::range, 0, 4,
     3175},
    {3185, 18, 30, 6, Kind::text, &Coltur::production_start, nullptr,
     " PERIODO DI COLTIVAZIONE: DA MESE [mmaaaa] solo per colture annuali", Accept::any, 0, 0, 3180},
    {3190, 19, 30, 6, Kind::text, &Coltur::production_end, nullptr,
     " PERIODO DI COLTIVAZIONE: A MESE [mmaaaa] solo per colture annuali", Accept::any, 0, 0, 3185},
    {3195, 20, 30, 2, Kind::text, &Coltur::planting_kind, nullptr,
     " TIPO IMPIANTO: 1-Specializzato  2-Consociato arboreo  3-Consociato erbacee", Accept::range, 0, 3, 3190},
    {3200, 21, 30, -1, Kind::text, &Coltur::crop_kind, nullptr, " TIPO COLTURA: P-Pluriennale  A-Annuale",
     Accept::crop_type, 0, 0, 3195},
    {3205, 22, 30, 2, Kind::text, &Coltur::production_state, nullptr,
     " STATO PRODUZIONE IMPIANTO: 1-Totalmente in produzione 2-Parzialmente in produzione (solo colture "
     "pluriennali)",
     Accept::range, 0, 2, 3200},
    {3206, 23, 30, 5, Kind::text, &Coltur::plants_not_producing, nullptr, "", Accept::any, 0, 0, 3205},
    {3207, 24, 30, -2, Kind::text, &Coltur::partial_reason, nullptr,
     " MOTIVO PRODUZIONE PARZIALE: A-avvers climatiche B-avvers fitosanitarie C-recente riconversione D-nuovo "
     "impianto E-altro",
     Accept::reason, 0, 0, 3205},
    {3210, 25, 30, 2, Kind::text, &Coltur::equipment, nullptr,
     " CARATTERISTICHE IMPIANTO: 1-Meccanizzato  2-Non meccanizzato", Accept::range, 0, 2, 3207},
    {3215, 26, 30, 2, Kind::text, &Coltur::irrigation, nullptr,
     " TIPO IRRIGAZIONE: 1-Aspersione/Pioggia  2-Goccia  3-Scorrimento", Accept::range, 0, 3, 3210},
    {3220, 27, 30, 2, Kind::text, &Coltur::land_lie, nullptr,
     " TIPO GIACITURA: 1-Pianura  2-Lieve pendenza  3-Terrazzato", Accept::range, 0, 3, 3215},
    {3225, 28, 30, 2, Kind::text, &Coltur::tenure_2, nullptr,
     " TIPO CONDUZIONE: 1-Propriet\x85  2-Affitto  3-Mezzadria o altre forme", Accept::range, 0, 3, 3220},
    {3230, 29, 30, 2, Kind::text, &Coltur::water_regime, nullptr,
     " REGIME: 1-Proprio  2-Consortile  3-Acquistato  4-Altri", Accept::range, 0, 4, 3225},
    {3235, 31, 30, -6, Kind::surface, &Coltur::area_ground_water, nullptr,
     " SUPERFICIE FREATICA: Inserire il totale della superficie in cui l'irrigazione avviene per vie Freatiche",
     Accept::any, 0, 0, 3230},
    {3240, 32, 30, -6, Kind::surface, &Coltur::area_rivers, nullptr,
     " SUPERFICIE FIUMI, LAGHI, ECC: totale della superficie in cui l'irrigazione avviene per mezzo di Fiumi, "
     "Laghi, ecc",
     Accept::any, 0, 0, 3235},
    {3245, 33, 30, -6, Kind::surface, &Coltur::area_springs, nullptr,
     " SUPERFICIE SORGENTIZIA: Inserire il totale della superficie in cui l'irrigazione avviene per mezzo di "
     "Sorgenti",
     Accept::any, 0, 0, 3240},
    {3250, 34, 30, -6, Kind::surface, &Coltur::area_reservoirs, nullptr,
     " SUPERFICIE SERBATOIO: Inserire il totale della superficie in cui l'irrigazione avviene per mezzo di "
     "Serbatoi",
     Accept::any, 0, 0, 3245},
};
constexpr size_t field_count = std::size(crop_field_table);

// Turns a label into a position in the table, for resuming, for F1 and for what parcels() returns.
size_t index_of(int label) {
    for (size_t k = 0; k < field_count; ++k)
        if (crop_field_table[k].label == label) return k;
    // An unknown label falls back to the town, the first field.
    return 0;
}

// A refused answer is not stored; crop_fields() beeps and asks the same field again.
bool accepted(const CropField& f, const std::string& answer) {
    switch (f.accept) {
        case Accept::any: return true;
        case Accept::range: {
            // The bounds are inclusive and the comparison is made on the number, not on the text:
            // with low 0 and high 3, an answer of 3 passes and 4 does not.
            const long v = archives::whole(answer);
            return v >= f.low && v <= f.high;
        }
        // Blank is accepted beside P and A, so the crop type can be left open.
        case Accept::crop_type: return answer == "P" || answer == "A" || answer.empty() || answer == " ";
        case Accept::reason:
            // The empty test comes first because answer[0] is read after it. Only the first
            // character has to be A to E, so in this field of two places a letter followed by a
            // blank passes, while a blank followed by a letter does not.
            return answer.empty() || trim(answer).empty() || (answer[0] >= 'A' && answer[0] <= 'E');
    }
    return true;
}

// The sign of width only marks a text field for edit(); the places on screen are its magnitude, so
// -30 gives 30.
size_t width_of(const CropField& f) { return static_cast<size_t>(f.width < 0 ? -f.width : f.width); }

// A field's stored value as the crop screen shows it: the plants with
// their mask, a surface with its points, anything else to the field's width.
std::string shown_value(const CropField& f, const Coltur& crop) {
    if (f.kind == Kind::number) {
        const archives::Num& n = crop.*f.number;
        // Only the plants (3140) go through the mask. The two distances are shown from the text
        // kept beside their value, cut or filled to four places.
        return f.label == 3140 ? framework::format_mask("######", n.value) : fit(trim(n.text), width_of(f));
    }
    // A surface takes eight places with its points, as in 00.00.00, though its edit field is only
    // six wide.
    return fit(crop.*f.text, f.kind == Kind::surface ? size_t{8} : width_of(f));
}

// Takes the points out, so 01.25.30 becomes 012530: the six digits the edit field works on, and
// the form crop_square_metres() puts after the hundreds digit.
std::string digits_of(const std::string& surface) {
    std::string digits;
    for (char c : surface)
        if (c != '.') digits += c;
    return trim(digits);
}

// Both distances when they are 0: the side of the square each plant has,
// in centimetres; nothing when there are no plants or no surface, or the
// result does not fit its five places.
std::optional<long> spacing(double square_metres, double plants) {
    // Written as "not above 0" so that a value that is not a number is turned away as well, before
    // the division and the square root.
    if (!(plants > 0) || !(square_metres > 0)) return std::nullopt;
    // For example 10000 square metres and 400 plants give 25 square metres a plant, a side of 5
    // metres, and so 500. Fractions of a centimetre are dropped.
    const double side = std::floor(std::sqrt(square_metres / plants) * 100);
    // Tested while still a double, so the conversion to long below has a value that fits.
    if (!(side <= 99999)) return std::nullopt;
    return static_cast<long>(side);
}

// Two blocks of ten: parcels 1 to 10 stand on rows 9 to 18 at column 97, parcels 11 to 20 on the
// same rows at column 109. Each sub-parcel goes 6 columns to the right of its parcel, which leaves
// one blank after the five places of the parcel.
void parcel_place(int i, int& row, int& column) {
    row = i <= 10 ? 8 + i : i - 2;
    column = i <= 10 ? 97 : 109;
}

}  // namespace

// The crop's square metres: its hundreds digit followed by the surface.
double crop_square_metres(const archives::Coltur& crop) {
    // With a hundreds digit of 1 and a surface of 02.50.00 the text converted is 1025000. The
    // digit has to be joined in front before the conversion, or its weight would be lost.
    // declarations.cpp declares this function by itself, so a change of signature must be made
    // there too.
    return citrus::square_metres(trim(crop.area_mark) + digits_of(crop.area));
}

// 31500: the crop's header fields, parcels and planting data.
void Divevoz::r31500() {
    trace.enter(31500);
    // The parcels entry is left out because its member pointers are null and shown_value() would
    // follow them.
    for (const CropField& f : crop_field_table)
        if (f.kind != Kind::parcels) show(f.row, f.column, shown_value(f, crop_), 15, 1);
    // Parcels are counted from 1 on the screen and from 0 in the arrays, hence the i - 1.
    for (int i = 1; i <= 20; ++i) {
        int row = 0, column = 0;
        parcel_place(i, row, column);
        show(row, column, fit(crop_.parcels[static_cast<size_t>(i - 1)], 5), 15, 1);
        show(row, column + 6, fit(crop_.subparcels[static_cast<size_t>(i - 1)], 5), 15, 1);
    }
    r31510();
}

// The crop's fields from the town; the step that follows: the rows (F2 on
// the town, or after the last field), the save (F2 on the crop kind), the
// crop number (ESC, a cancellation, or a page key to another crop).
int Divevoz::crop_fields() {
    // A label left in resume_label_ makes the entry start at that field once; it is cleared
    // straight away, so the next call begins at the town again.
    size_t at = resume_label_ != 0 ? index_of(resume_label_) : 0;
    resume_label_ = 0;
    while (at < field_count) {
        const CropField& f = crop_field_table[at];
        if (f.kind == Kind::parcels) {
            int exit = 0;
            const int next = parcels(exit);
            // ESC is tested before the returned label is used, because parcels() then returns 0,
            // which is no label and would lead to the town.
            if (exit == framework::kExitEsc) return kLeaveCrop;
            at = index_of(next);
            continue;
        }
        if (at == 0) {
            // For a new crop the number shown is only a forecast: the counter is read, one is
            // added, and nothing is written back. It is read again on each pass over the town, so
            // saves made meanwhile on other terminals show up. The real number is taken in
            // save_crop() and may differ.
            const long shown_record = new_crop_ ? [&] {
                archive.get(archives::Indagr_slot, 1);
                archives::Indagr counters;
                archives::L_301(archive.buffer(archives::Indagr_slot), counters);
                return archives::whole(counters.crops.value) + 1;
            }() : crop_record_;
            show(7, 26, "<" + framework::format_mask("#######", static_cast<int>(shown_record)) + ">", 15, 1);
            show_bar(crop_bar_);
        } else {
            // Outside the town only 3175 has a bar of its own, since F2 saves there; the other
            // fields clear it.
            show_bar(at == index_of(3175) ? rows_bar_ : std::string());
        }
        help_line(f.help);
        std::string initial;
        if (f.kind == Kind::number) {
            const archives::Num& n = crop_.*f.number;
            // A zero number is offered as an empty field, so the user need not delete the 0 first.
            initial = n.value != 0 ? trim(n.text) : std::string();
        } else if (f.kind == Kind::surface) {
            // A surface worth nothing is put in its dotted form in the crop itself, so a blank one
            // and a zero one look the same from here on. This happens on entering the field, even
            // if the user then goes back with F1.
            if (citrus::square_metres(crop_.*f.text) == 0) crop_.*f.text = "00.00.00";
            // The eight places are cleared first, because the digits edited without points cover
            // only six and the end of the dotted value would remain beside them.
            show(f.row, f.column, std::string(8, ' '), 15, 1);
            initial = digits_of(crop_.*f.text);
        } else {
            initial = trim(crop_.*f.text);
        }
        const int exit = edit(f.row, f.column, f.width, initial, at == 0 ? 1 : 0);
        help_line("");
        if (exit == framework::kExitEsc) return kLeaveCrop;
        // These keys count on the town alone. Each of them leaves or repeats the step before
        // edited() is read, so text typed into the town at that moment is not stored.
        if (at == 0) {
            if (exit == 2) return kRows;
            // The crop is left whatever was answered in the window, since ANNP() reports nothing
            // back.
            if (exit == 3) {
                ANNP();
                return kLeaveCrop;
            }
            if (exit == 9) {
                // Town, province and code are replaced together so that they agree; without a
                // choice all three stay as they were. The screen is redrawn in both cases and the
                // town asked again.
                if (const std::optional<archives::ComInps> town = r6600()) {
                    crop_.land_town = fit(trim(town->town_name.substr(0, 30)), 30);
                    crop_.province = town->town_province;
                    crop_.istat_code = town->town_istat_code;
                }
                r31500();
                continue;
            }
            if (exit == framework::kExitPageUp || exit == framework::kExitPageDown) {
                const long next = crop_number_ + (exit == framework::kExitPageUp ? -1 : 1);
                // Beyond the first or the last crop number of the member the key has no effect and
                // the town is asked again.
                if (next < 1 || next > per_member_) continue;
                crop_number_ = next;
                // Only crop_number_ has changed here; reading the other crop is left to the
                // caller.
                return kLoad;
            }
        }
        if (f.label == 3175 && exit == 2) return kSave;
        // F1 drops what was typed. On the town back is 0, so the key falls through and the answer
        // is taken like any other.
        if (exit == framework::kExitUp && f.back != 0) {
            // The field was blanked and edited as bare digits, so the stored value with its points
            // has to be drawn again before leaving it.
            if (f.kind == Kind::surface) show(f.row, f.column, shown_value(f, crop_), 15, 1);
            at = index_of(f.back);
            continue;
        }
        const std::string answer = edited();
        // The same field starts over from its stored value, so the refused answer disappears from
        // the edit field.
        if (!accepted(f, answer)) {
            beep();
            continue;
        }
        // Text and value of a number must be set together: the distances are displayed from the
        // text, while the tests for 0 and the spacing use the value.
        if (f.kind == Kind::number) crop_.*f.number = {trim(answer), archives::read_single(answer)};
        else if (f.kind == Kind::surface) crop_.*f.text = citrus::DATPUN(answer);
        else crop_.*f.text = answer;
        // Shown again from the crop, not from the answer, so the mask or the points appear.
        show(f.row, f.column, shown_value(f, crop_), 15, 1);
        // Done after the plants because the hundreds digit and the surface come before them in the
        // table, so everything spacing() needs has been entered. Both distances must be 0, so one
        // that was already given is not overwritten.
        if (f.label == 3140 && crop_.row_distance.value == 0 && crop_.plant_distance.value == 0) {
            if (const std::optional<long> side = spacing(crop_square_metres(crop_), crop_.plants.value)) {
                const std::string text = std::to_string(*side);
                // The plants are taken as set in a square, so one side serves as both row and
                // plant distance; the user can still change either in the next two fields.
                crop_.row_distance = crop_.plant_distance = {text, static_cast<float>(*side)};
                show(13, 51, fit(text, 4), 15, 1);
                show(13, 64, fit(text, 4), 15, 1);
            }
        }
        ++at;
    }
    return kRows;
}

// Parcels and sub-parcels 1 to 20; a parcel of 0 ends the list. The label
// entry goes on at: the crop kind, or the sheet (F1 on parcel 1).
int Divevoz::parcels(int& exit) {
    show_bar("");
    int i = 1;
    // The cursor alternates between a parcel and its sub-parcel; i moves on only once the
    // sub-parcel has been answered.
    bool on_sub = false;
    while (i <= 20) {
        int row = 0, column = 0;
        parcel_place(i, row, column);
        std::string& value = on_sub ? crop_.subparcels[static_cast<size_t>(i - 1)] : crop_.parcels[static_cast<size_t>(i - 1)];
        exit = edit(row, on_sub ? column + 6 : column, -5, trim(value));
        if (exit == framework::kExitEsc) return 0;
        if (exit == framework::kExitUp) {
            // F1 goes from a sub-parcel to its own parcel, and from a parcel to the parcel before,
            // passing over that one's sub-parcel.
            if (on_sub) on_sub = false;
            else if (i == 1) return 3155;
            else --i;
            continue;
        }
        value = edited();
        show(row, on_sub ? column + 6 : column, fit(value, 5), 15, 1);
        // Only a parcel ends the list; a sub-parcel of 0 is accepted and the next parcel asked.
        if (!on_sub && archives::whole(value) == 0) {
            // Everything from here to 20 is blanked in the crop and on the screen, so no older
            // parcel remains behind the end. A 0 at parcel 3 keeps 1 and 2 and clears 3 to 20.
            for (int k = i; k <= 20; ++k) {
                crop_.parcels[static_cast<size_t>(k - 1)] = std::string(5, ' ');
                crop_.subparcels[static_cast<size_t>(k - 1)] = std::string(5, ' ');
                parcel_place(k, row, column);
                show(row, column, std::string(5, ' '), 15, 1);
                show(row, column + 6, std::string(5, ' '), 15, 1);
            }
            return 3175;
        }
        if (on_sub) {
            on_sub = false;
            ++i;
        } else {
            on_sub = true;
        }
    }
    // Reached after sub-parcel 20; a full list goes on to the same field as one ended with 0.
    return 3175;
}

// ANNP: the saved crop emptied, its commitments too; the crop key stays,
// so its number stays in use with an empty crop on it. A crop never saved
// has no record: nothing is written.
void Divevoz::ANNP() {
    trace.enter("ANNP");
    // The screen under the window is kept here and put back by FINCHIU, so every way out of the
    // loop is a break and not a return.
    framework::SavedScreen saved =
        framework::FINAPRI(screen.screen(), framework::message_window(10, 10, 18, 59), "ANNULLA PARTICELLA");
    show(12, 12, "ATTENZIONE!  con questa fase vengono annullati", 11, 0);
    show(13, 12, "tutti i dati della  particella  e  i  relativi", 11, 0);
    show(14, 12, "impegni.", 11, 0);
    show(16, 12, "PROCEDO [SI/NO]: ", 11, 0);
    for (;;) {
        // NO is already in the field, so accepting it unchanged cancels nothing. Only a full SI
        // goes on; other answers beep and are asked again.
        const int exit = edit(16, 29, -2, "NO");
        if (exit == framework::kExitEsc) break;
        const std::string answer = trim(edited());
        if (answer == "NO") break;
        if (answer != "SI") {
            beep();
            continue;
        }
        if (!new_crop_ && crop_record_ > 0) {
            // The crop and its commitments share one record number and are emptied within the same
            // save_whole call. Each record is read into its buffer before the empty values are
            // laid over it. crop_ in memory is not touched.
            save_whole([&] {
                archive.get(archives::Coltur_slot, crop_record_);
                archives::W_312(archives::Coltur{}, archive.buffer(archives::Coltur_slot));
                archive.put(archives::Coltur_slot, crop_record_);
                archive.get(archives::Impegn_slot, crop_record_);
                archives::W_313(archives::Impegn{}, archive.buffer(archives::Impegn_slot));
                archive.put(archives::Impegn_slot, crop_record_);
            });
        }
        break;
    }
    framework::FINCHIU(screen.screen(), std::move(saved));
}

}  // namespace qira::divevoz
