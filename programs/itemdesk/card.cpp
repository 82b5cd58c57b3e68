// The article card (1050 to 1165): opening an article, its field walk, the
// keys of the first fields, duplicating, the help windows and the field
// checks.
#include <cmath>

#include "archives/numtext.h"
#include "framework/dates.h"
#include "framework/numbers.h"
#include "platform/process/process.h"
#include "reflists/reflists.h"
#include "programs/itemdesk/card_fields.h"
#include "programs/itemdesk/itemdesk.h"
#include "stock/article_stock.h"
#include "stock/lot_list.h"

namespace qira::itemdesk {

namespace {

constexpr int kF2 = 2, kF3 = 3, kF4 = 4, kF5 = 5, kF6 = 6, kF7 = 7, kF8 = 8, kF9 = 9;

// The value is trimmed but the allowed texts are not, so "" in the list admits a blank field.
bool one_of(const std::string& value, std::initializer_list<std::string_view> allowed) {
    for (std::string_view a : allowed)
        if (archives::trim(value) == a) return true;
    return false;
}

}  // namespace

// 1050: checks the number, reads the article and shows the card.
int ItemDesk::r1050() {
    trace.enter(1050);
    const bool no_new_articles = archives::whole(company.shared_articles_company.text) == 999;
    // One number past the last article opens a new card: with 120 articles, 121 is accepted,
    // unless the company setting is 999, and 122 is refused.
    if (current_ < 1 || current_ > article_count_ + 1 || (current_ == article_count_ + 1 && no_new_articles)) {
        beep();
        // A number out of range is brought to the nearest existing one before the prompt returns:
        // 130 becomes 120 when there are 120 articles.
        current_ = std::clamp(current_, 0L, article_count_);
        return step::prompt;
    }
    r22000();
    // Only duplicate() sets this; opening an article drops the mark of an earlier duplication.
    duplicate_source_ = 0;
    has_components_ = false;
    archives::Compo component;
    // Each article owns 15 consecutive component records: article 3 has 31 to 45. The search stops
    // at the first one in use, and `component` keeps that row for the panel below.
    for (long k = (current_ - 1) * 15 + 1; k <= current_ * 15 && !has_components_; ++k) {
        archive.get(archives::Compo_slot, k);
        archives::L_3(archive.buffer(archives::Compo_slot), component);
        has_components_ = component.comp_article.value > 0;
    }
    // Both panels below share these rows, so the panel of the article shown before is wiped even
    // when this one has neither.
    for (int row = 10; row <= 18; ++row) show(row, 72, std::string(17, ' '), 0, 11);
    if (has_components_) {
        show(10, 72, "  F5 Componenti  ", 0, 11);
        show(12, 72, "Art  BF Q.ta'    ", 0, 11);
        // The panel shows only the first component found: its number, two flags of that article,
        // the quantity and, below, its register code.
        const long part = archives::whole(component.comp_article.value);
        archives::Artico made_of;
        archive.get(archives::Artico_slot, part);
        archives::L_6(archive.buffer(archives::Artico_slot), made_of);
        show(13, 72, archives::fit(framework::format_mask("####", static_cast<int>(part)), 4) + " " +
                         archives::fit(made_of.art_organic, 1) + archives::fit(made_of.art_cold_extracted, 1) + " " +
                         framework::format_mask("##.######", component.comp_qty.value),
             0, 11);
        show(15, 72, archives::fit(archives::trim(made_of.art_register_code), 17), 0, 11);
    } else if (archives::trim(card_.art_flag_647) == "X" || archives::trim(card_.art_flag_648) == "X") {
        // The certificate takes the place of the components, under the same condition by which
        // shown() lets its two fields be asked.
        show(16, 72, " Certif. Dop/Igp ", 0, 11);
        show(17, 72, "n." + archives::fit(card_.art_field_649, 15), 0, 11);
        show(18, 72, "del " + framework::DATBAR(card_.art_field_664), 0, 11);
    }
    r1055();
    return walk(alt_code);
}

bool ItemDesk::shown(size_t index) const {
    // The range test relies on the oil fields standing together in the field order, from oil_type
    // to origin_specific; a field put between them is hidden with the oil panel.
    if (index >= oil_type && index <= origin_specific) return oil_panel();
    if (index == certificate_number || index == certificate_date)
        return oil_panel() && !has_components_ &&
               (archives::trim(card_.art_flag_647) == "X" || archives::trim(card_.art_flag_648) == "X");
    return true;
}

size_t ItemDesk::next_field(size_t index) const {
    // Moves at least one field on, then over the hidden ones. When none is left it returns
    // field_count, which ends the loop in walk().
    do ++index;
    while (index < field_count && !shown(index));
    return index;
}

size_t ItemDesk::previous_field(size_t index) const {
    // These steps back are fixed, not the reverse of next_field(): from the description the cursor
    // goes to alt_code2 without stopping at the barcode, and from last_cost straight to location2.
    // The others go back one by one over hidden fields.
    switch (index) {
        case description: return alt_code2;
        case set_flag: return conversion;
        case sizes_flag: return settings.par_mod_oil_packing == "S" ? origin_specific : statistics;
        case last_cost: return location2;
        default: break;
    }
    if (index == 0) return 0;
    do --index;
    while (index > 0 && !shown(index));
    return index;
}

// The walk from field `first` to the price lists; returns the next step.
int ItemDesk::walk(size_t first) {
    // Each turn asks one field and picks the next index. ESC and the accepted F2 return a step,
    // and running past the last field leads to the price lists. The keys that leave the card from
    // inside a field throw framework::Jump instead.
    size_t index = first;
    while (index < field_count) {
        if (index == alt_code) {
            // The first field handles its own keys. A result of 0 or more is a step that ends this
            // walk, and it may come from a nested walk that first_field() started; -1 goes on to
            // the second field.
            const int next = first_field();
            if (next >= 0) return next;
            index = next_field(index);
            continue;
        }
        const CardField& f = card_fields()[index];
        trace.enter(f.routine);
        // The reference points into card_ itself, so what is written through it is on the card at
        // once, before the checks.
        const FieldRef ref = f.ref(card_);
        // The default keeps the bar of the field before, so a field without its own bar shows
        // whichever was last set.
        switch (index) {
            case alt_code2: show_bar(bars_.second_field); break;
            case barcode: show_bar(bars_.barcode); break;
            case conversion: case register_code: case statistics: show_bar(bars_.help); break;
            case category: case subcategory: show_bar(bars_.search); break;
            case sizes_flag: show_bar(bars_.sizes); break;
            case vat: show_bar(bars_.vat_rate); break;
            case last_cost: show_bar(bars_.remove_vat); break;
            case description: case units_per_unit2: case set_flag: case provenance: case vat_decimals:
            case min_stock: case max_stock: show_bar(bars_.empty); break;
            default: break;
        }
        if (index == alt_code2) show(46, 51, "     F2  Salva     ", 12, 14);
        // The flag is brought to "N" before the edit, so the field opens on one of its two values.
        if (index == sizes_flag && *ref.text != "S" && *ref.text != "N") *ref.text = "N";
        // The description is built before the edit below reads it: `ref` points to the card's
        // string, so the field opens with the new text ready to be corrected.
        if (index == description && settings.par_mod_deliveries == "S" && archives::trim(card_.art_description).empty())
            citrus_description();
        // The origin codes are typed beside their table, open for the edit.
        const bool origin_table = index == macro_area || index == origin_specific;
        if (index == macro_area) reflists::XORIG(lists_);
        if (index == origin_specific) reflists::XOSPE(lists_);
        // The certificate's date is typed on the DD/MM/YY it shows beside "del".
        const int exit = index == certificate_date ? edit_date(f.row, f.column, archives::trim(*ref.text), 0, 11)
                                                   : edit(f.row, f.column, f.width, archives::trim(*ref.text));
        // The table is closed before any exit is looked at, because the branches below return or
        // go on to another field.
        if (origin_table) framework::FINCHIU(screen.screen(), std::move(screen.window_handle));
        // ESC and the upward key leave before take_entry(), so what was typed in this field is
        // dropped.
        if (exit == framework::kExitEsc) return step::redraw;
        if (exit == framework::kExitUp) {
            index = previous_field(index);
            continue;
        }
        // The field's own keys come before the entry is taken, so field_keys() reads the typed
        // text through edited(). When it names a field, the typed text does not reach the card
        // unless the key stored it.
        if (const long to = field_keys(index, exit); to >= 0) {
            index = static_cast<size_t>(to);
            continue;
        }
        // On an existing article F2 saves from the field it is pressed in, without asking the
        // rest. On a new one it goes on below, where a description is needed too.
        if (exit == kF2 && !new_article()) {
            take_entry(*ref.text);
            reread_number(ref);
            if (!accept_field(index)) continue;
            return r1490();
        }
        // accept_field() reads the card, not the typed text, so the entry has to be stored before
        // it is checked. The old text is kept to undo a refusal, and its number is read again so
        // that text and value agree.
        const std::string previous = *ref.text;
        take_entry(*ref.text);
        reread_number(ref);
        if (!accept_field(index)) {
            *ref.text = previous;
            reread_number(ref);
            beep();
            continue;
        }
        // The certificate's date is left on the screen as edit_date() showed it.
        if (index != certificate_date) show_field(index);
        if (index == sizes_flag && archives::trim(*ref.text) == "S") r41000();
        // A new article is saved by F2 once it has a description.
        if (exit == kF2 && new_article() && !archives::trim(card_.art_description).empty()) return r1490();
        // F2 on a new card without a description also arrives here and acts as Enter, moving to
        // the next field.
        index = next_field(index);
    }
    return price_lists(0);
}

// The entry into the field that was edited, unless it was left as shown:
// an untouched field keeps its stored text (a computed number's leading
// blank with it).
void ItemDesk::take_entry(std::string& stored) const {
    // Both sides are compared trimmed: a stored " 12.5" that was edited as "12.5" stays " 12.5".
    if (archives::trim(edited()) != archives::trim(stored)) stored = edited();
}

// The keys of a field besides the walk's: the field to ask next when the key
// was taken, -1 when the entry goes on as with Enter.
long ItemDesk::field_keys(size_t index, int exit) {
    // Returning `again` asks the same field once more from the card's text; -1 lets walk() take
    // and check the entry.
    const long again = static_cast<long>(index);
    switch (index) {
        case alt_code2:
            if (exit == kF9) {
                // This method can only name a field, so leaving the card altogether goes through
                // the Jump exception.
                if (ANNU1()) throw framework::Jump{step::title};
                return again;
            }
            if (exit == kF8) {
                // The analysis works by article number, and a card not yet saved has none in the
                // archive.
                if (new_article()) {
                    beep();
                    return again;
                }
                stock::StockContext context = stock_context();
                const stock::ArticleStockResult analysis = stock::ARTICON(context, current_);
                // The files are reopened before anything else uses them, the error notice
                // included.
                reopen_files();
                if (!analysis.error.empty()) notice("ATTENZIONE", analysis.error);
                return alt_code;
            }
            if (exit == kF3) {
                r58000();
                return alt_code;
            }
            if (exit == kF5) throw framework::Jump{IMPORTA()};
            if (exit == kF4) return last_cost;
            return -1;
        case barcode:
            if (exit != kF9) return -1;
            // An entry that reads as 0 starts no label program. The notice appears only when the
            // program could not be started; its own outcome is not looked at.
            if (archives::read_number(edited()) != 0) {
                process::RunOptions options;
                options.hooks = terminal_hooks();
                const process::RunResult run = process::run_and_wait(
                    "stripelabel", {year_code, archive.codes().archive, std::to_string(current_)}, options);
                if (!run.started) notice("ATTENZIONE", process::not_found_message("stripelabel"));
            }
            return again;
        case conversion:
            if (exit != kF9) return -1;
            help_window(14, 5, 23, 75, " CONFEZIONAMENTO OLIO ",
                        {{16, "- se Olio Confezionato mettere la quantita' in litri (75 Ml = 0.75)"},
                         {17, "- se Olio Sfuso    mettere il Coefficiente di conversione (1.09170)"},
                         {18, "Come Unita' di Misura 2 mettere LT"},
                         {20, " GESTIONE ZAVEZA      "},
                         {21, "Quintali di prodotto per ettaro (potenziale)"}});
            return again;
        case category:
        case subcategory: {
            if (exit != kF9) return -1;
            // The chosen number is written as text, then read back, so that the field's text and
            // value agree. A result of 0 or less leaves the card as it was.
            const long chosen = index == category ? r6400() : r6410();
            if (chosen > 0) {
                const FieldRef ref = card_fields()[index].ref(card_);
                *ref.text = std::to_string(chosen);
                reread_number(ref);
                show_field(index);
                show_category_names();
            }
            return again;
        }
        case register_code:
            if (exit != kF9) return -1;
            help_window(8, 1, 41, 72, "CODICE REGISTRAZIONE",
                        {{10, " FITOFARMACI PERICOLOSI :  mettere il numero di Registrazione."},
                         {12, " GESTIONE DEGLI OLII DI OLIVA "},
                         {13, "1\xf8 S = olii Sfusi   C = olii Confezionati"},
                         {14, "2\xf8 V Vergine 1  E Extravergine 2  C in attesa di Classificazione 3"},
                         {15, "   L Lampante 4  O di Oliva 5  F di oliva raffinato 6"},
                         {16, "   S di Deror di oliva 7  G di deror Greggio 8  R di deror Raffinato 9"},
                         {17, "   es. SVE SEE SCE SLE SOE SFE SSE SGE SRE"},
                         {18, "3\xf8 E = origine Esclusiva   P = origine Prevalente"},
                         {20, " CONDIMENTI "},
                         {21, "1\xf8 X   2\xf8 E Extravergine (XE)  V Vergine (XV)  S olio di Semi (XS)"},
                         {23, " DEROR VERGINE DI OLIVA "},
                         {24, "1\xf8 Z   2\xf8 e 3\xf8 II Italia (ZII)  EE Estero (ZEE)"}});
            return again;
        case statistics:
            if (exit != kF9) return -1;
            help_window(17, 56, 21, 99, "",
                        {{18, "Primo carattere 'F' per Zaveza con Foglia."},
                         {20, "Passaporto automatico nel DDT.            "}});
            return -1;  // the entry is then taken as with Enter
        case sizes_flag:
            if (exit != kF7) return -1;
            // The typed value is tested, not the stored one: the sizes open on an "S" not yet
            // confirmed.
            if (archives::trim(edited()) == "S") r41000();
            return again;
        case vat:
            if (exit != kF4) return -1;
            CAIVA();
            throw framework::Jump{step::redraw};
        case last_cost:
            if (exit != kF9) return -1;
            {
                // Takes the VAT out of the typed cost: 12.20 with a gross factor of 1.22 becomes
                // 10.00. Text and value are set together, so no reread is needed.
                const double cost = framework::ROUND_DOUBLE(archives::read_number(edited()) / gross_factor(),
                                                            price_decimals_);
                card_.art_last_cost = {computed_text(cost, 12), cost};
                show_cost();
            }
            // Moving on from here keeps walk() from taking the typed gross cost, which would
            // overwrite the net one.
            return static_cast<long>(next_field(index));
        default:
            return -1;
    }
}

// The field checks; false refuses the entry.
bool ItemDesk::accept_field(size_t index) {
    // The checks look at the card after the entry was stored and its number read. Some cases
    // refuse nothing and only bring dependent fields or the display up to date.
    const std::string& text = *card_fields()[index].ref(card_).text;
    switch (index) {
        case description: return !archives::trim(card_.art_description).empty();
        case set_flag:
        case organic:
        case cold_extracted: return one_of(text, {"", "X"});
        // These two also take "A", but only an "X" brings up the certificate panel and its fields.
        case pdo:
        case pgi: return one_of(text, {"", "A", "X"});
        // Either the letter S or a number from 0 to 8.
        case oil_type: {
            if (archives::trim(text) == "S") return true;
            const float value = archives::read_single(text);
            return value >= 0 && value <= 8;
        }
        // 0 is accepted and means no category; the upper limit is the number of categories on
        // file.
        case category: return card_.art_category.value >= 0 && card_.art_category.value <= category_count_;
        // A category record holds 20 subcategory names; 0 means none.
        case subcategory: return card_.art_subcategory.value >= 0 && card_.art_subcategory.value <= 20;
        case certificate_date: {
            if (archives::trim(text).empty()) return true;
            // A blank date is accepted above; any other needs exactly six characters and a result
            // of 0 from the date check.
            return text.size() == 6 && framework::r21000(text) == 0;
        }
        case units_per_unit2:
            // The conversion is the inverse of the units, to six decimals: 12 units give 0.083333,
            // over whatever conversion was there. With 0 units the division is skipped and the
            // conversion stays.
            if (card_.art_units_per_unit2.value > 0) {
                const float factor =
                    framework::ROUND(1.0f / card_.art_units_per_unit2.value, 6);
                card_.art_conversion = archives::number_field(factor);
                show_field(conversion);
            }
            return true;
        case provenance:
            // A blank provenance is kept as ten blanks, the width of the field.
            if (archives::trim(card_.art_provenance).empty()) card_.art_provenance = std::string(10, ' ');
            return true;
        case vat:
        case vat_decimals:
        case last_cost:
            // The cost and the prices on the screen are shown again after a change of either VAT
            // part or of the cost.
            show_cost();
            show_prices();
            return true;
        default: return true;
    }
}

// The first field (1060) and the card's keys; -1 goes on to the next field.
int ItemDesk::first_field() {
    trace.enter(1060);
    // Wipes the F2 hint that walk() writes at the second field: here F2 switches the grams box and
    // does not save.
    show(46, 51, std::string(19, ' '), 7, 0);
    show_bar(bars_.card);
    const int exit = edit(3, 31, -20, archives::trim(card_.art_alt_code), 1);
    switch (exit) {
        case framework::kExitEsc: return step::redraw;
        case framework::kExitPageUp:
            // At the first article the key stays on it, and at the last one page down does the
            // same, so paging does not lead into a new card.
            if (current_ <= 1) return step::card;
            --current_;
            return step::card;
        case framework::kExitPageDown:
            if (current_ >= article_count_) return step::card;
            ++current_;
            return step::card;
        // Upward from the first field goes round to the price lists, the end of the walk.
        case framework::kExitUp: return price_lists(0);
        case kF2:
            grams_box_ = !grams_box_;
            // Switching the box off clears its rows by hand, 32 to 38.
            if (!grams_box_)
                for (int row = 32; row <= 38; ++row) show(row, 2, std::string(28, ' '), 7, 0);
            return step::card;
        case kF3:
            // The copy is made from the card as it stands, without the text just typed in this
            // field; -1 then carries on with the second field of the new card.
            duplicate();
            return -1;
        case kF6:
            // On a new card the window only fills the card's values: they
            // are written by its save.
            card_.art_alt_code = edited();
            return r55000() ? walk(alt_code) : step::redraw;
        case kF8: return r1500();
        case kF9: {
            stock::StockContext context = stock_context();
            int choice = -1;
            const stock::LotTable lots = stock::LLOTTI(context, current_, choice);
            // As after the stock analysis, the files are reopened before the notice and before the
            // card is opened again.
            reopen_files();
            if (!lots.error.empty()) notice("ATTENZIONE", lots.error);
            return step::card;
        }
        case kF4:
            // The typed code is stored first because the nested walk asks this field again and
            // starts from the card's text.
            card_.art_alt_code = edited();
            return r51000() < 0 ? walk(alt_code) : step::card;
        case kF5:
            card_.art_alt_code = edited();
            // The rows belong to the article's number: a card not yet saved has none.
            if (new_article()) {
                // A refused key goes back to the same card with the typed code kept.
                beep();
                return walk(alt_code);
            }
            // The card's edits made before F5 stay on it.
            r54000();
            return walk(alt_code);
        case kF7:
            card_.art_alt_code = edited();
            if (archives::trim(card_.art_has_sizes) == "S") r41000();
            return walk(alt_code);
        default: card_.art_alt_code = edited(); return -1;
    }
}

// 1075 on a citrus card with no description yet: the category and the
// subcategory are asked first, and the description is built from their
// names and the alternative code; the conversion becomes the category's
// quintals per hectare. ESC or F1 leaves the description as it was.
void ItemDesk::citrus_description() {
    // A small walk over two fields: the category leads to the subcategory, and an accepted
    // subcategory sets field_count, which ends the loop.
    size_t at = category;
    while (at == category || at == subcategory) {
        const CardField& f = card_fields()[at];
        trace.enter(f.routine);
        show_bar(bars_.search);
        const FieldRef ref = f.ref(card_);
        const int exit = edit(f.row, f.column, f.width, archives::trim(*ref.text));
        // Leaving here gives up only the description: a category already accepted stays on the
        // card.
        if (exit == framework::kExitEsc || (exit == framework::kExitUp && at == category)) return;
        if (exit == framework::kExitUp) {
            at = category;
            continue;
        }
        if (exit == kF9) {
            // For these two fields F9 names the same field again whatever was chosen, so the
            // result can be ignored and `at` stays.
            field_keys(at, exit);  // the list of categories or subcategories
            continue;
        }
        // Same order as in walk(): store, read the number, check, and put the old text back on a
        // refusal.
        const std::string previous = *ref.text;
        take_entry(*ref.text);
        reread_number(ref);
        if (!accept_field(at)) {
            *ref.text = previous;
            reread_number(ref);
            beep();
            continue;
        }
        show_field(at);
        show_category_names();
        at = at == category ? subcategory : field_count;
    }
    const long chosen = archives::whole(card_.art_category.value);
    // Without a category there is nothing to build from, and description and conversion stay.
    if (chosen <= 0) return;
    archives::Categ record;
    archive.get(archives::Categ_slot, chosen);
    archives::L_16(archive.buffer(archives::Categ_slot), record);
    // Category "Limoni", subcategory "Femminello" and code "A12" give "Limoni Femminello A12".
    // Subcategories 1 to 20 sit at entries 0 to 19; with 0 that part is left out.
    std::string built = archives::trim(record.categ_description) + " ";
    const long sub = archives::whole(card_.art_subcategory.value);
    if (sub >= 1 && sub <= 20) built += archives::trim(record.categ_entry[static_cast<size_t>(sub - 1)]) + " ";
    built += archives::trim(card_.art_alt_code);
    card_.art_description = archives::fit(built, 55);
    // The category's value replaces any conversion the card already had.
    card_.art_conversion = record.categ_qli_per_hectare;
    show_field(conversion);
    show_field(description);
}

// F3: the card becomes a new article with the same fields but no stock and
// no sizes; its components are copied when the copy is first saved.
void ItemDesk::duplicate() {
    trace.enter("duplica");
    // The source is noted before current_ moves to the new number, since the copying of the
    // components needs the old one.
    duplicate_source_ = current_;
    // One past the last article is what makes the card a new one; article_count_ itself does not
    // change here.
    current_ = article_count_ + 1;
    for (archives::Num* q : {&card_.art_stock_initial, &card_.art_stock_loaded, &card_.art_stock_unloaded})
        *q = {};
    // The sizes are decoded from a fresh record of full length, as if read from the archive, and
    // their total goes back to 0 with them.
    sizes_ = archives::Taglie{};
    archives::L_29(archives::Record(archives::Taglie_length), sizes_);
    sizes_total_ = 0;
    r1055();
}

void ItemDesk::help_window(int top, int left, int bottom, int right, std::string_view title,
                           const std::vector<std::pair<int, std::string>>& lines) {
    // The rows in `lines` are rows of the screen, not of the window: a window from 14 to 23 takes
    // texts at rows such as 16 and 21. The saved screen is put back after any key, so the card
    // needs no redrawing.
    framework::WindowDescriptor w = framework::message_window(top, left, bottom, right);
    framework::SavedScreen saved = framework::FINAPRI(console.screen(), w, title);
    for (const auto& [row, text] : lines) show(row, left + 1, text, 0, 15);
    framework::wait_for_key(console);
    framework::FINCHIU(console.screen(), std::move(saved));
}

}  // namespace qira::itemdesk
