// The pomace parameters form (PARAME): the one PARS record of the season,
// edited on a copy. Leaving with ESC changes nothing; confirming the last
// field writes only the fields that were changed, each under the record's
// lock, so that a bill number another terminal took meanwhile stays.
#include <array>
#include <optional>

#include "archives/counters.h"
#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/boxes.h"
#include "framework/dates.h"
#include "framework/numbers.h"
#include "programs/DEROR/deror.h"
#include "stock/counters.h"

namespace qira::deror {

using namespace archives;

namespace {

// The kind chooses the editor, the check on confirming and the way the value is shown again.
enum class Kind { number, date, text, percent, article };

// The width goes to the editor as it is and may be negative, as for the bill suffix; showing the
// value uses its absolute size.
struct ParameterField {
    std::string_view name;  // in the PARS layout
    int row;
    int column;
    int width;
    Kind kind;
    std::string_view mask;     // how a number is shown again
    std::string_view example;  // the example of a percentage
    // The highest percentage taken. Pomace gives a few kilograms of oil in a
    // hundred: an oil yield typed without its point (38 for 3.8) is refused
    // before it puts ten times the oil into the tanks and articles.
    float most = 100;
};

// In the order of editing; the first is reached only by going back from
// the second.
constexpr std::array<ParameterField, 17> parameter_fields = {{
    {"hexane_carried_forward", 3, 22, 10, Kind::number, "#######.##", ""},
    {"load_register_last_number", 7, 24, 5, Kind::text, "", ""},
    {"load_register_last_print", 9, 24, 6, Kind::date, "", ""},
    {"processing_register_last_print", 14, 24, 6, Kind::date, "", ""},
    {"last_bill_number", 19, 23, 5, Kind::text, "", ""},
    {"last_bill_suffix", 19, 29, -3, Kind::text, "", ""},
    {"yield_pomace_oil", 7, 63, 8, Kind::percent, "##.#####", "3.8", 20},
    {"yield_exhausted_pomace", 9, 63, 8, Kind::percent, "##.#####", "50"},
    {"hexane_per_kg", 11, 63, 8, Kind::percent, "##.#####", "0.129"},
    {"yield_pits", 13, 63, 8, Kind::percent, "##.#####", "15"},
    {"yield_destoned_pomace", 15, 63, 8, Kind::percent, "##.#####", "85"},
    {"processing_waste", 17, 63, 8, Kind::percent, "##.#####", "2"},
    {"article_exhausted_pomace", 23, 20, 4, Kind::article, "####", ""},
    {"article_pomace_oil", 24, 20, 4, Kind::article, "####", ""},
    {"article_hexane", 25, 20, 4, Kind::article, "####", ""},
    {"article_pits", 26, 20, 4, Kind::article, "####", ""},
    {"article_destoned_pomace", 27, 20, 4, Kind::article, "####", ""},
}};

// Works on the text as stored, found by its name in layout 72, so the form can compare and write
// single fields without converting the whole record.
std::string field_text(const Record& record, std::string_view name) {
    const FieldLayout& f = field_layout(72, name);
    return nul_to_blank(record.text(f.offset, f.width));
}

}  // namespace

// The field's value as the form shows it.
std::string Deror::parameter_shown(size_t k, const std::string& text) {
    const ParameterField& f = parameter_fields[k];
    switch (f.kind) {
        case Kind::date: return framework::DATBAR(trim(text));
        case Kind::text: return fit(trim(text), static_cast<size_t>(std::abs(f.width)));
        // Numbers, percentages and articles come here. A zero is shown as blanks as wide as the
        // mask, 8 for "##.#####", so that it clears what stood in the field.
        default: {
            const float value = read_single(text);
            return value != 0 ? framework::format_mask(f.mask, value) : std::string(f.mask.size(), ' ');
        }
    }
}

// Article 0 writes 55 blanks, which clears the description of an article shown before; a number
// above 0 must be an existing article record.
void Deror::show_article(int row, long article) {
    std::string description(55, ' ');
    if (article > 0) {
        Artico record;
        archive.get(archives::Artico_slot, article);
        L_6(archive.buffer(archives::Artico_slot), record);
        description = fit(nul_to_blank(record.art_description), 55);
    }
    value(row, 25, description);
}

// Shows the record, edits a copy field by field and stores the changes at the end. It returns to
// the main menu whether or not anything was stored.
int Deror::PARAME() {
    trace.enter("PARAME");
    show_bar(bars_.empty);
    archive.get(archives::Pars_slot, 1);
    const Record stored = archive.buffer(archives::Pars_slot);
    // Both arrays start from the same trimmed text. Typed values come back trimmed too, so padding
    // in the record does not count as a change.
    std::array<std::string, parameter_fields.size()> held, edited_texts;
    for (size_t k = 0; k < parameter_fields.size(); ++k)
        held[k] = edited_texts[k] = trim(field_text(stored, parameter_fields[k].name));

    framework::SavedScreen form =
        framework::FINAPRI(screen.screen(), framework::message_window(1, 1, 42, 82), "PARAMETRI");
    auto prompt = [&](int row, int column, std::string_view text) { show(row, column, text, 0, 11); };
    // The box routine takes no arguments for its place and title: it works from these members of
    // the screen, which must be set before each call. The coordinates are top, left, bottom and
    // right as text.
    auto box = [&](const char* coordinates, const std::string& title) {
        screen.box_coordinates = coordinates;
        screen.box_scheme = 4;
        screen.box_title = title;
        framework::r10700(screen);
    };
    prompt(3, 4, "al ../../..   Mc: ..........");
    box(" 2, 3,4,32", " ESANO DA RIPORTARE ");
    prompt(7, 4, "Ultimo Progressivo: .....");
    prompt(9, 4, "Data Ultima Stampa: ../../..");
    box(" 6, 3,10,32", " REGISTRO DI CARICO DEROR ");
    prompt(14, 4, "Data Ultima Stampa: ../../..");
    box("12, 3,15,32", " REGISTRO DI  LAVORAZIONE ");
    prompt(19, 4, "N.Ultima Bolletta: ...../...");
    box("17, 3,20,32", " BOLLETTA DI CARICO DEROR ");
    const char* percentages[] = {"% Resa Olio di Deror     : ..,.....", "% Resa Deror Esausta     : ..,.....",
                                 "% Consumo Esano al Kg    : ..,.....", "% Resa Nocciolino        : ..,.....",
                                 "% Resa Deror Denocciolata: ..,.....", "% Scarto di Lavorazione  : ..,....."};
    // These rows must match those of the percentage fields. The captions are 27 characters up to
    // the dots, so from column 36 the dots begin at 63, the column of the fields.
    const int percentage_rows[] = {7, 9, 11, 13, 15, 17};
    for (int k = 0; k < 6; ++k) prompt(percentage_rows[k], 36, percentages[k]);
    prompt(12, 36, std::string(44, '\xC4'));
    prompt(16, 36, std::string(44, '\xC4'));
    box(" 6,35,18,80", " PERCENTUALI DI LAVORAZIONE ");
    const char* articles[] = {"-Deror Esausta: .... ..............................",
                              "-Olio di Deror: .... ..............................",
                              "-Esano (gas)  : .... ..............................",
                              "-Nocciolino   : .... ..............................",
                              "-Deror Denocc.: .... .............................."};
    // The captions take 16 characters before the dots, which puts the number at column 20 and the
    // description at 25, as the fields and show_article expect.
    for (int k = 0; k < 5; ++k) prompt(23 + k, 4, articles[k]);
    box(" 22,3,28,80", " ARTICOLI AUTOMATICI [" + framework::format_mask("####", static_cast<int>(article_count_)) + "] ");

    value(3, 7, framework::DATBAR(season_.start_date));
    // Fills the form with the values held before any editing, each article with its description.
    for (size_t k = 0; k < parameter_fields.size(); ++k) {
        const ParameterField& f = parameter_fields[k];
        entered(f.row, f.column, parameter_shown(k, held[k]));
        if (f.kind == Kind::article) show_article(f.row, stock::whole(held[k]));
    }

    bool confirmed = false;
    // Starts at the second field; index 0 comes up only after going back from index 1, and
    // confirming it returns there.
    for (size_t k = 1; k < parameter_fields.size();) {
        const std::optional<int> next = edit_parameter(k, edited_texts[k]);
        if (!next) break;  // ESC
        if (*next < 0) {
            k = k == 1 ? 0 : k - 1;
            continue;
        }
        if (k == 0) {
            k = 1;
            continue;
        }
        // The form counts as confirmed only when the last field is accepted, so changes made
        // before that point are not yet stored.
        if (++k == parameter_fields.size()) confirmed = true;
    }
    framework::FINCHIU(screen.screen(), std::move(form));
    // Leaving here drops the edited copy; nothing has been written so far.
    if (!confirmed) return kMainMenu;

    // Compares with the text held when the form opened, not with the record as it is now. If the
    // last bill was 120 at opening, stayed untouched here and was raised to 125 elsewhere, the 125
    // is left alone.
    for (size_t k = 0; k < parameter_fields.size(); ++k)
        if (edited_texts[k] != held[k]) store_parameter(parameter_fields[k].name, edited_texts[k]);
    read_spent_pomace_price();
    return kMainMenu;
}

// The new text replaces the field whatever it holds at that moment. The record is then read again,
// so that pars_ has this change together with what other terminals have written.
void Deror::store_parameter(std::string_view name, const std::string& text) {
    change_field(archive, archives::Pars_slot, 1, name, [&](std::string_view) { return text; });
    archive.get(archives::Pars_slot, 1);
    L_72(archive.buffer(archives::Pars_slot), pars_);
}

// One field of the form on the copy: none for ESC, -1 to go back to the
// field before, otherwise 0 with the field confirmed into `text`.
std::optional<int> Deror::edit_parameter(size_t k, std::string& text) {
    const ParameterField& f = parameter_fields[k];
    // A refused value starts the field again from the last accepted text, since the copy is
    // changed only after the checks.
    for (;;) {
        // Opened anew for each attempt, for percentages only, in the rows just below the field.
        std::optional<framework::SavedScreen> example;
        if (f.kind == Kind::percent) {
            example = framework::FINAPRI(screen.screen(),
                                         framework::message_window(f.row + 1, 67, f.row + 3, 79), "ESEMPIO");
            show(f.row + 2, 69, f.example, 0, 11);
        }
        const int code = f.kind == Kind::date ? edit_date(f.row, f.column, trim(text), 0, 15)
                                              : edit(f.row, f.column, f.width, trim(text));
        // Closed right after the editing, ahead of the returns and repeats below, so that no path
        // leaves the example on the screen.
        if (example) framework::FINCHIU(screen.screen(), std::move(*example));
        if (code == framework::kExitEsc) return std::nullopt;
        std::string typed = trim(edited());
        // Code 9 opens the article search. With nothing chosen the field is edited again; a chosen
        // number goes on through the same range check as a typed one.
        if (f.kind == Kind::article && code == 9) {
            const int chosen = r6400();
            if (chosen < 1) continue;
            typed = std::to_string(chosen);
        }
        // Going back leaves the copy as it was and redraws its text over what was typed. On index
        // 0 there is no field before, so the key falls through and confirms the value.
        if (code == framework::kExitUp && k > 0) {
            entered(f.row, f.column, parameter_shown(k, text));
            return -1;
        }
        // Fields of the kinds number and text have no check of their own and are taken as typed.
        bool valid = true;
        if (f.kind == Kind::date) valid = framework::r21000(typed) == 0;
        // Both ends are included: the oil yield takes 0 to 20, the other percentages 0 to 100.
        if (f.kind == Kind::percent) valid = read_single(typed) >= 0 && read_single(typed) <= f.most;
        // 0 is accepted and leaves the parameter without an article; the upper limit keeps
        // show_article within the article records.
        if (f.kind == Kind::article) valid = stock::whole(typed) >= 0 && stock::whole(typed) <= article_count_;
        if (!valid) {
            beep();
            continue;
        }
        // The copy changes only here, after the checks, and the value is redrawn in its final
        // form, so a percentage shows through its mask rather than as typed.
        text = typed;
        entered(f.row, f.column, parameter_shown(k, text));
        if (f.kind == Kind::article) show_article(f.row, stock::whole(text));
        return 0;
    }
}

}  // namespace qira::deror
