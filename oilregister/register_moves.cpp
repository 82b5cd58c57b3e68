/*
 * Works out what a register movement does to the article and tank totals, and writes the movement
 * together with those effects. Saving and cancelling follow one path: the article postings of the
 * movement as shown, reversed, and of its new state are computed first, and a refusal there
 * returns before anything is written. Then the record goes to its slot and the totals are changed
 * by signed amounts. Callers must pass the shown movement exactly as it was posted, because it
 * decides what is taken back.
 */
#include "oilregister/register_moves.h"

#include "archives/counters.h"
#include "archives/numtext.h"
#include "archives/record.h"
#include "stock/counters.h"
#include "stock/register_effects.h"
#include "stock/tank_marks.h"

namespace qira::oilregister {

using namespace archives;

// Bulk kilograms win when both quantities are given. At 5 litres a piece, 20 packed litres become
// 20 / 5 = 4 pieces; at 0.9 kg a litre, 100 packed litres become 90 kg of a bulk article.
std::optional<float> in_article_units(const Artico& article, float bulk_kg, float packed_litres) {
    const bool packaged = trim(article.art_register_code).starts_with('C');
    const float factor = article.art_conversion.value;
    if (bulk_kg != 0) {
        if (packaged) return std::nullopt;
        return bulk_kg;
    }
    // Tested before the factor, so a movement without quantity passes even for an article with no
    // conversion set. The factor test then keeps the division away from zero.
    if (packed_litres == 0) return 0.0f;
    if (factor <= 0) return std::nullopt;
    return packaged ? packed_litres / factor : packed_litres * factor;
}

namespace {

Artico read_article(Archive& archive, const LayoutContext& layout, long k) {
    if (!archive.is_open(Artico_slot)) archive.O(Artico_slot);
    archive.get(Artico_slot, k);
    Artico a;
    L_6(archive.buffer(Artico_slot), a, layout);
    return a;
}

long number_of(const std::string& text) { return stock::whole(text); }

void post_tanks(Archive& archive, const Morego& move, float sign) {
    const long tanks = stock::read_tank_count(archive);
    // Taking back adds a negative amount to the same total: an undone load lowers tank_load_kg and
    // leaves tank_unload_kg alone. Effects on tanks beyond the tank count are skipped.
    for (const stock::TankEffect& e : stock::register_move_tank_effects(move)) {
        if (e.tank > tanks || e.kg == 0) continue;
        add_to_quantity(archive, Cister_slot, e.tank, e.kind == 'C' ? "tank_load_kg" : "tank_unload_kg",
                        sign * e.kg);
    }
}

void post_articles(Archive& archive, const Postings& postings) {
    for (const ArticlePosting& p : postings.articles)
        if (p.quantity != 0)
            add_to_quantity(archive, Artico_slot, p.article, p.loads ? "art_stock_loaded" : "art_stock_unloaded",
                            p.quantity);
}

// The certificate of a protected-designation movement goes into its end
// article, field by field.
void stamp_certificate(Archive& archive, const Morego& move) {
    const long article = number_of(move.reg_end_article.text);
    if (article <= 0) return;
    // Without a certificate date or number the article keeps the certificate it has. With either
    // one, the five fields below are overwritten, blanks included.
    if (trim(move.reg_certificate_date).empty() && trim(move.reg_certificate_number).empty()) return;
    auto set = [&](std::string_view field, const std::string& value) {
        change_field(archive, Artico_slot, article, field, [&](std::string_view) { return value; });
    };
    set("art_field_664", move.reg_certificate_date);
    set("art_field_649", move.reg_certificate_number);
    set("art_origin", move.reg_end_origin_macro_area);
    set("art_flag_647", move.reg_end_pdo);
    set("art_flag_648", move.reg_end_pgi);
}

void write_move(Archive& archive, long number, const Morego& move) {
    if (!archive.is_open(Morego_slot)) archive.O(Morego_slot);
    W_84(move, archive.buffer(Morego_slot));
    archive.put(Morego_slot, number);
}

// The old movement's postings taken back and the new one's, or the refusal.
std::optional<Postings> both_postings(stock::StockContext& context, const Morego& shown, const Morego& edited,
                                      std::string& refusal) {
    // Both sides are converted before the caller writes, and a refusal on either stops the whole
    // change. Raising a load from 100 kg to 120 gives two postings, -100 and +120, which also
    // works when the article itself has changed.
    Postings back = article_postings(context.archive, context.layout, shown, -1);
    Postings forth = article_postings(context.archive, context.layout, edited, +1);
    refusal = !back.refusal.empty() ? back.refusal : forth.refusal;
    if (!refusal.empty()) return std::nullopt;
    back.articles.insert(back.articles.end(), forth.articles.begin(), forth.articles.end());
    return back;
}

}  // namespace

Postings article_postings(Archive& archive, const LayoutContext& layout, const Morego& move, float sign) {
    Postings out;
    const std::string kind = trim(move.reg_movement_kind);
    const float bulk = move.reg_bulk_kg.value, packed = move.reg_packaged_litres.value;
    auto post = [&](long article, bool loads) {
        const Artico a = read_article(archive, layout, article);
        const std::optional<float> q = in_article_units(a, bulk, packed);
        if (!q) {
            // Bulk kilograms fail to convert only for a packaged article, so the quantity tells
            // which of the two reasons applies.
            out.refusal = "Articolo " + std::to_string(article) +
                          (bulk != 0 ? ": confezionato, i Kg di olio sfuso non si convertono in pezzi"
                                     : ": manca la confezione (litri per pezzo o Kg/litro) per convertire i litri");
            return;
        }
        out.articles.push_back({article, loads, sign * *q});
    };
    const long category = number_of(move.reg_category), article = number_of(move.reg_article.text);
    if (category > 0 && article > 0 && (kind == "C" || kind == "S" || kind == "X")) post(article, kind == "C");
    const long end_category = number_of(move.reg_end_category), end_article = number_of(move.reg_end_article.text);
    // A transformation posts twice: 100 bulk kg from article 3 to article 7 add 100 to the unloads
    // of 3 and 100 to the loads of 7. Packed litres are converted with each article's own factor.
    if (kind == "X" && end_category > 0 && end_article > 0) post(end_article, true);
    return out;
}

long take_movement_number(Archive& archive) {
    return take_next(archive, Indfat_slot, 1, "register_move_count");
}

SavedMove save_movement(stock::StockContext& context, long number, const Morego& shown, Morego edited,
                        Edition edition) {
    context.enter("MO310");
    Archive& archive = context.archive;
    SavedMove saved;
    // Worked out before the number is taken, so a refused movement uses up no number. For a new
    // movement `shown` is blank and yields no article postings.
    const std::optional<Postings> postings = both_postings(context, shown, edited, saved.refusal);
    if (!postings) return saved;
    if (number <= 0) {
        // The number first, under the lock: no other terminal can take it.
        number = take_movement_number(archive);
        if (edition == Edition::current)
            edited.reg_assigned_number.text = std::to_string(take_next(archive, Indfat_slot, 1, "absolute_index"));
    }
    if (edition == Edition::current) stamp_certificate(archive, edited);
    write_move(archive, number, edited);
    stock::WRI_CIS(context, edited);
    post_tanks(archive, shown, -1);
    post_tanks(archive, edited, +1);
    post_articles(archive, *postings);
    saved.number = number;
    return saved;
}

std::string cancel_movement(stock::StockContext& context, long number, const Morego& shown, Edition edition) {
    context.enter("ANNULLA");
    // Starts from a copy, so fields not cleared below stay in the record; the current edition
    // keeps the notes and the send flag, for example.
    Morego blank = shown;
    for (std::string* f :
         {&blank.reg_operation_date, &blank.reg_document_number, &blank.reg_document_date, &blank.reg_movement_kind,
          &blank.reg_operation_code, &blank.reg_category, &blank.reg_cold_extracted, &blank.reg_organic,
          &blank.reg_lot, &blank.reg_tank, &blank.reg_other_plant, &blank.reg_end_category, &blank.reg_end_tank,
          &blank.reg_for_third_party, &blank.reg_spare, &blank.reg_end_cold_extracted, &blank.reg_end_organic,
          &blank.reg_end_pdo, &blank.reg_end_pgi, &blank.reg_end_origin_macro_area, &blank.reg_end_origin_specific})
        f->clear();
    for (Num* n : {&blank.reg_party_code, &blank.reg_bulk_kg, &blank.reg_principal_code, &blank.reg_packaged_litres,
                   &blank.reg_article, &blank.reg_end_article})
        *n = {};
    if (edition == Edition::y2009) {
        for (std::string* f : {&blank.reg_note1, &blank.reg_note2, &blank.reg_send_to_registry,
                               &blank.reg_insert_priority, &blank.reg_pdo, &blank.reg_pgi})
            f->clear();
        for (Num* n : {&blank.reg_origin_macro_area, &blank.reg_origin_specific}) *n = {};
    }
    std::string refusal;
    // The blanked kind yields no postings, so what remains is the taking back of the shown
    // movement. The tanks likewise get the -1 pass alone.
    const std::optional<Postings> postings = both_postings(context, shown, blank, refusal);
    if (!postings) return refusal;
    write_move(context.archive, number, blank);
    post_tanks(context.archive, shown, -1);
    post_articles(context.archive, *postings);
    return {};
}

long last_movement(Archive& archive) {
    if (!archive.is_open(Morego_slot)) archive.O(Morego_slot);
    const DataFile& file = archive.file(Morego_slot);
    for (long k = file.count(); k >= 1; --k) {
        // The date is the first six bytes of the record, so the rest need not be read. Blanks and
        // NULs both count as no date: with 120 records of which the last 3 are undated, the result
        // is 117.
        char date[6];
        file.get_part(k, 0, sizeof date, date);
        for (char c : date)
            if (c != ' ' && c != '\0') return k;
    }
    return 0;
}

}  // namespace qira::oilregister
