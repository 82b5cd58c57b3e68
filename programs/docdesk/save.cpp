// The end of line entry and the save (800 to 920): the totals shown under
// the grid, then the document's numbers reserved under the counter lock
// before any record is written, the party's running totals, the header and
// the 100 line records, the article stock and purchase prices, and the
// payment schedule. A failed write stops the save with a message; the
// print dialog follows only a save that worked.
#include <cmath>
#include <map>
#include <optional>

#include "archives/amounts.h"
#include "archives/counters.h"
#include "archives/document_lines.h"
#include "archives/datafile.h"
#include "archives/numtext.h"
#include "archives/record.h"
#include "archives/undo_journal.h"
#include "archives/register_codes.h"
#include "documents/article_values.h"
#include "documents/cancel.h"
#include "documents/conversions.h"
#include "documents/document_numbering.h"
#include "documents/document_types.h"
#include "documents/party_posting.h"
#include "documents/payment_schedule.h"
#include "framework/numbers.h"
#include "framework/windows.h"
#include "stock/counters.h"
#include "programs/docdesk/docdesk.h"

namespace qira::documents {

namespace {

using framework::format_mask;
using framework::ROUND;

constexpr int kArticles = archives::Artico_slot;

using archives::whole;

// The fuel articles whose quantities a party's additional record counts.
constexpr long kCountedFuels = 10;

// The line price less its discounts, each step rounded to cents (a free
// transfer's 99 does not count).
float net_price(const LineSlot& l) {
    float price = l.fattur.line_price.value;
    const float d1 = l.fattur.line_discount1.value;
    if (d1 > 0 && d1 < 99) price = ROUND(price - price * d1 / 100.0f, 2);
    for (float d : {l.fattur.line_discount2.value, l.fatdor.line_discount3.value})
        if (d > 0) price = ROUND(price - price * d / 100.0f, 2);
    return price;
}

std::string join_names(const std::vector<std::string>& names) {
    std::string joined;
    for (const std::string& name : names) joined += (joined.empty() ? "" : ", ") + name;
    return joined;
}

bool purchase(std::string_view type) {
    for (std::string_view t : {"CA", "CD", "AU", "FR"})
        if (type.starts_with(t)) return true;
    return false;
}

}  // namespace

// 800: the receipt question, then the totals (880) and their display (900).
int DocDesk::r800() {
    trace.enter(800);
    if (state_.tipfat.doc_type.starts_with("RI")) {
        show_bar(state_.bars.empty);
        for (;;) {
            show(25, 1, "SCARICO IL MAGAZZINO [S/N]: ", 15, 4);
            std::string& kept = state_.datfat.doc_receipt_unload;
            const int exit = edit(25, 29, -1, archives::trim(kept).empty() ? "S" : kept);
            if (exit == framework::kExitEsc) return LineSteps(*this).run(LineSteps::quantity);
            const std::string answer = archives::trim(edited());
            if (answer == "S" || answer == "N") {
                kept = answer;  // kept with the document, for the reversal of a later save
                break;
            }
        }
    }
    TotalsHeader header{state_.tipfat.doc_type, state_.intfat.doc_variant, state_.intfat.withholding_rate.value,
                        state_.intfat.withholding_base.value, state_.datfat.doc_rounding.value};
    state_.totals = compute_totals(header, state_.lines, archives::lines_per_document);
    show_totals();
    return r910();
}

// 910: the save.
int DocDesk::r910() {
    trace.enter(910);
    // An assembly that another terminal sold meanwhile stops the save
    // before anything is written.
    if (assemblies_sold_elsewhere()) {
        notice("ASSEMBLAGGI", "Assemblaggio gia' venduto con un altro documento: sceglierne un altro");
        return LineSteps(*this).run(LineSteps::quantity);
    }
    // Every write of the save goes to the journal first, so that a save
    // that fails half way is taken back whole: the document is stored with
    // all its postings or not at all.
    std::optional<archives::UndoJournal> journal;
    auto failed = [&](std::string_view title, std::string text) {
        if (journal) {
            try {
                const archives::Undo undo = journal->rollback();
                if (!undo.changed_since.empty())
                    text += " (cambiati da un altro terminale: " + join_names(undo.changed_since) + ")";
            } catch (const std::runtime_error& e) {
                text += std::string(" - annullamento non riuscito, sara' ripreso al prossimo avvio: ") + e.what();
            }
        }
        notice(title, text);
        return step::restart;
    };
    try {
        // Asked before anything is written, so that the kits' loading and
        // their components' unloading happen both or neither.
        const bool components = kits_to_assemble() &&
                                ask_yes(screen, field, 60, "Scarico i Componenti [S/N]: ");
        // Kept with the document, so that its cancellation gives them back.
        if (state_.new_document) state_.datfat.doc_components_unloaded = components ? "S" : "";
        journal.emplace(save_journal());
        reserve();
        post_party();
        WDOC();
        r915(components);
        r917(components);
        r920();
        journal->commit();
    } catch (const archives::DataFileError& e) {
        return failed("ERRORE DI SCRITTURA", std::string("Documento non salvato: ") + e.what());
    } catch (const std::runtime_error& e) {
        return failed("ERRORE", std::string("Documento non salvato: ") + e.what());
    }
    const std::string type = archives::trim(state_.tipfat.doc_type);
    if (type == "SC" || type == "CO" || type == "RD" || type == "RC") return step::restart;
    if (settings.par_ca_with_return == "S") show_returns();
    state_.print.saved_now = true;
    return step::print_dialog;
}

std::string DocDesk::save_journal() const { return "DOCDESK" + terminal_suffix() + ".JNL"; }

// A journal left by a save or a cancellation that never ended: what it
// wrote is taken back before anything reads the counters, and the user is
// told.
void DocDesk::undo_interrupted_save() {
    trace.enter("JNL");
    const archives::Undo undo = archives::undo_journal(save_journal());
    if (!undo.found) return;
    std::string text = "Un salvataggio interrotto e' stato annullato: il documento e' com'era prima.";
    if (!undo.changed_since.empty())
        text += " Cambiati da un altro terminale, lasciati come sono: " + join_names(undo.changed_since) + ".";
    notice("SALVATAGGIO INTERROTTO", text);
}

// The goods the saved document took back, then a key.
void DocDesk::show_returns() {
    show_bar(state_.bars.empty);
    show(24, 2,
         "Pezzi Resi: " + format_mask("#######.##", std::fabs(state_.returned_pieces)) +
             "   Euro: " + format_mask("#######.##", std::fabs(state_.returned_value)),
         15, 4);
    beep();
    framework::wait_for_key(console);
}

// The record and the printed number, taken under the counter lock before
// anything of the document is written.
void DocDesk::reserve() {
    const DocumentType* type = find_document_type(state_.tipfat.doc_type);
    NumberRequest request;
    request.record = state_.current_doc;
    request.new_document = state_.new_document;
    request.series = type ? type->series : NumberSeries::not_assigned;
    request.voucher = state_.intfat.ddt_kind == "B";
    request.number = whole(state_.intfat.doc_number);
    request.proposed = state_.header_entry.proposed_number;
    request.renumber = state_.header_entry.renumbered;
    request.refill = state_.new_document && state_.header_entry.refilled;
    const NumberGrant grant = reserve_numbers(archive, request);
    if (grant.record != state_.current_doc) {
        state_.current_doc = grant.record;
        state_.first_line_record = archives::document_line_record(grant.record, 1);
        state_.last_line_record = archives::document_line_record(grant.record, archives::lines_per_document);
        show(2, 123, format_mask("#####", static_cast<int>(grant.record)), 15, 7);
    }
    if (grant.number_moved) {
        state_.intfat.doc_number = std::to_string(grant.number);
        show(2, 19, format_mask("#####", static_cast<int>(grant.number)), 0, 7);
        show(24, 2, "Numero assegnato: " + std::to_string(grant.number), 15, 4);
    }
    if (state_.new_document)
        state_.intfat.doc_linked_number = {std::to_string(grant.linked), static_cast<float>(grant.linked)};
}

// 910 step 1: what the document posted when it was last saved taken off its
// party as it was posted, then the document posted as it is now.
void DocDesk::post_party() {
    const std::string type = archives::trim(state_.tipfat.doc_type);
    if (type == "DD" || type == "PR" || type == "PT") return;
    const StoredPosting& old = state_.stored_posting;
    const long party = whole(state_.intfat.doc_party);
    const Posting now = party > 0 ? party_posting(archive, type, whole(state_.tipfat.doc_payment_code),
                                                  state_.totals.to_pay)
                                  : Posting{};
    const bool reversal = !state_.new_document && old.party > 0;
    // The same party in the same archive takes the difference alone: an
    // unchanged document changes none of its bytes.
    if (reversal && old.party == party && party_archive_of(old.type) == party_archive_of(type)) {
        open_party_archive(type);
        repost_to_party(archive, party, old.posted, now);
        return;
    }
    if (reversal) {
        open_party_archive(old.type);
        post_to_party(archive, old.party, old.posted, -1);
    }
    if (party <= 0) return;
    open_party_archive(type);
    post_to_party(archive, party, now, +1);
}

// WDOC: the header records and the 100 line slots of record n.
void DocDesk::WDOC() {
    trace.enter("WDOC");
    const long n = state_.current_doc;
    // A five-character number text: four digits and the series letter.
    std::string number = archives::trim(state_.intfat.doc_number);
    if (number.size() == 5) {
        state_.tipfat.doc_type_flag = number.substr(4, 1);
        number = number.substr(0, 4);
    } else {
        state_.tipfat.doc_type_flag.clear();
    }
    // A number left blank (a supplier's document still without the
    // sender's number) stays blank.
    state_.intfat.doc_number =
        number.empty() ? std::string() : archives::number_text(static_cast<float>(archives::read_number(number)));
    // Each record over its own stored bytes, so that nothing of another
    // record's buffer is carried into it.
    archive.get(archives::Intfat_slot, n);
    archives::W_12(state_.intfat, archive.buffer(archives::Intfat_slot));
    archive.put(archives::Intfat_slot, n);
    archive.get(archives::Tipfat_slot, n);
    archives::W_9(state_.tipfat, archive.buffer(archives::Tipfat_slot));
    archive.put(archives::Tipfat_slot, n);
    archive.get(archives::Datfat_slot, n);
    archives::W_14(state_.datfat, archive.buffer(archives::Datfat_slot));
    archive.put(archives::Datfat_slot, n);
    const bool transfer = state_.header_entry.transfer;
    const bool new_purchase =
        !transfer && state_.new_document && archives::trim(state_.tipfat.doc_type) == "CA";
    state_.returned_pieces = state_.returned_value = 0;
    // The 100 line records follow one another in both files: each file's
    // are written at one go.
    std::string lines, more;
    for (int k = 1; k <= archives::lines_per_document; ++k) {
        const LineSlot& l = state_.lines[static_cast<size_t>(k - 1)];
        if (const float qty = l.fattur.line_qty.value; qty < 0) {
            state_.returned_pieces += qty;
            state_.returned_value += l.fattur.line_price.value * qty;
        }
        archives::W_18(l.fattur, archive.buffer(archives::Fattur_slot));
        lines += archive.buffer(archives::Fattur_slot).bytes();
        archives::W_19(l.fatdor, archive.buffer(archives::Fatdor_slot));
        more += archive.buffer(archives::Fatdor_slot).bytes();
    }
    const long first = archives::document_line_record(n, 1);
    archive.file(archives::Fattur_slot).put_run(first, lines);
    archive.file(archives::Fatdor_slot).put_run(first, more);
    for (const LineSlot& l : state_.lines) {
        if (l.assembly_record > 0 && !transfer) mark_assembly(l);
        if (new_purchase) give_tank_category(l);
    }
}

// The assembly a line sold is marked with the document's party, date, type
// and number, under the record's lock and field by field.
void DocDesk::mark_assembly(const LineSlot& line) {
    const std::pair<std::string_view, std::string> marks[] = {
        {"prasse_51", archives::trim(state_.intfat.doc_party)},
        {"prasse_55", state_.intfat.doc_date},
        {"prasse_61", state_.tipfat.doc_type},
        {"prasse_63", archives::trim(state_.intfat.doc_number)}};
    for (const auto& mark : marks)
        archives::change_field(archive, archives::Prasse_slot, line.assembly_record, mark.first,
                               [&](std::string_view) { return mark.second; });
}

// Goods received into an empty tank give it their oil category and their
// organic and cold-extracted flags; a tank that names a category keeps it.
void DocDesk::give_tank_category(const LineSlot& line) {
    const long tank = whole(line.fatdor.line_tank);
    const long article = whole(line.fattur.line_article);
    if (tank <= 0 || article <= 0 || tank > stock::read_tank_count(archive)) return;
    archive.get(kArticles, article);
    archives::Artico a;
    archives::L_6(archive.buffer(kArticles), a);
    const std::string category =
        a.art_register_code.size() > 1 ? archives::oil_category_of_kind(a.art_register_code[1]) : std::string();
    const archives::FieldLayout& held = archives::field_layout(archives::Cister_slot, "tank_category");
    const archives::FieldLayout& organic = archives::field_layout(archives::Cister_slot, "tank_organic");
    const archives::FieldLayout& cold = archives::field_layout(archives::Cister_slot, "tank_cold_extracted");
    if (!archive.is_open(archives::Cister_slot)) archive.O(archives::Cister_slot);
    // Checked and changed under one lock, so that a category another
    // terminal gave the tank meanwhile is never overwritten.
    archive.locked_update(archives::Cister_slot, tank, [&](archives::Record& r) {
        const std::string stored = archives::trim(archives::nul_to_blank(r.text(held.offset, held.width)));
        if (!stored.empty() && archives::read_number(stored) != 0) return;
        if (!category.empty()) r.set_text(held.offset, held.width, archives::fit(category, held.width));
        r.set_text(organic.offset, organic.width, archives::fit(a.art_organic, organic.width));
        r.set_text(cold.offset, cold.width, archives::fit(a.art_cold_extracted, cold.width));
    });
}

// 915: the stored lines' stock taken back by the type they were saved
// with, then every line's stock moved by the type it has now.
void DocDesk::r915(bool components) {
    trace.enter(915);
    const std::string type = archives::trim(state_.tipfat.doc_type);
    if (type == "PX" || type == "FD") return;
    const DocumentType* old_type = state_.new_document ? nullptr : find_document_type(state_.stored_posting.type);
    const DocumentType* now = find_document_type(type);
    const bool moves_now =
        now && now->stock != StockMove::none && !(type == "RI" && state_.datfat.doc_receipt_unload == "N");
    // The quantity changes of the plain moves summed per article and field
    // before any is written, so that a line saved again as it was changes
    // no byte of its article.
    std::map<std::pair<long, std::string_view>, archives::Decimal> moves;
    auto move = [&](long article, std::string_view field, const archives::Num& qty, int sign) {
        const archives::Decimal q = archives::decimal_text(qty.text);
        archives::Decimal& sum = moves[{article, field}];
        sum = sign > 0 ? sum + q : sum - q;
    };
    if (old_type && old_type->stock != StockMove::none && state_.stored_posting.moved_stock) {
        const bool loaded = old_type->stock == StockMove::load;
        for (const LineSlot& l : state_.lines) {
            const long article = whole(l.previous_article);
            if (article <= 0 || l.previous_qty == 0) continue;
            move(article, loaded ? "art_stock_loaded" : "art_stock_unloaded", archives::number_field(l.previous_qty),
                 -1);
        }
    }
    // A purchase prices its lines against the stock as the reversal left it.
    const bool prices = moves_now && now->stock == StockMove::load && purchase(type);
    auto write_moves = [&] {
        for (const auto& [key, delta] : moves)
            if (!delta.is_zero()) archives::add_to_quantity(archive, kArticles, key.first, key.second, delta);
        moves.clear();
    };
    if (prices || !moves_now) write_moves();
    if (!moves_now) return;
    const long party = whole(state_.intfat.doc_party);
    const bool counts_fuel = state_.new_document && settings.par_mod_fuels == "S" && party > 0;
    if (counts_fuel) open_party_archive(type);
    for (const LineSlot& l : state_.lines) {
        const long article = whole(l.fattur.line_article);
        const float qty = l.fattur.line_qty.value;
        if (article <= 0 || qty == 0) continue;
        if (now->stock == StockMove::unload) {
            move(article, "art_stock_unloaded", l.fattur.line_qty, +1);
            // A kit is assembled as it is sold: loaded too, its components
            // unloaded in 917.
            if (components && article_has_components(archive, article))
                move(article, "art_stock_loaded", l.fattur.line_qty, +1);
            // The fuel withdrawn by the party, article by article.
            if (counts_fuel && article <= kCountedFuels)
                archives::add_to_quantity(archive, archives::PartyAdditional_slot, party, "fuel_withdrawn", qty,
                                          static_cast<size_t>(article - 1));
            continue;
        }
        if (!purchase(type)) {  // a customer's return: back in stock, prices untouched
            move(article, "art_stock_loaded", l.fattur.line_qty, +1);
            continue;
        }
        const float net = net_price(l);
        const bool fuel_densities = state_.new_document && type == "CA" && settings.par_mod_fuels == "S";
        archive.locked_update(kArticles, article, [&](archives::Record& r) {
            archives::Artico a;
            archives::L_6(r, a);
            const ArticleValues v = r23000(a);
            if (net > v.last_cost) r47000(a, net, state_.intfat.doc_date);
            const float average = a.art_avg_cost.value == 0 ? v.last_cost : a.art_avg_cost.value;
            // No stock left to weigh against: the old average stays.
            const float weight = qty + v.stock;
            const float new_average = weight > 0 ? ROUND((qty * net + v.stock * average) / weight, 4) : average;
            const archives::FieldLayout& loaded = archives::field_layout(kArticles, "art_stock_loaded");
            a.art_stock_loaded = {archives::quantity_changed(a.art_stock_loaded.text,
                                                             archives::decimal_text(l.fattur.line_qty.text),
                                                             loaded.width, true),
                                  v.loaded + qty};
            a.art_last_cost = {archives::number_text_blank(net), net};
            a.art_last_purchase_date = state_.intfat.doc_date;
            a.art_avg_cost = {archives::number_text_blank(new_average), new_average};
            for (size_t i = 0; i < v.suppliers.size(); ++i)
                if (static_cast<long>(v.suppliers[i]) == party && party > 0)
                    a.art_supplier_price[i] = {archives::number_text_blank(net), net};
            // A new purchase of oil brings the densities it was measured at.
            if (fuel_densities) {
                if (l.fatdor.line_density15.value > 0) a.art_conversion = l.fatdor.line_density15;
                if (l.fatdor.line_density_ambient.value > 0) a.art_density_ambient = l.fatdor.line_density_ambient;
            }
            archives::W_6(a, r);
        });
    }
    write_moves();
}

// A new unloading document with kits, when the settings unload components.
bool DocDesk::kits_to_assemble() {
    const DocumentType* type = find_document_type(state_.tipfat.doc_type);
    if (!state_.new_document || settings.par_unload_components != "S" || !type || type->stock != StockMove::unload)
        return false;
    for (const LineSlot& l : state_.lines) {
        const long article = whole(l.fattur.line_article);
        if (article > 0 && l.fattur.line_qty.value != 0 && article_has_components(archive, article)) return true;
    }
    return false;
}

// 917: the components of the kits sold, when the user said so, and the
// size stock of a new document's lines.
void DocDesk::r917(bool components) {
    trace.enter(917);
    if (components) unload_components(archive, state_.lines);
    if (state_.new_document) r45000();
}

// 920: the payment schedule of a new document with instalments.
void DocDesk::r920() {
    trace.enter(920);
    const long payment = whole(state_.tipfat.doc_payment_code);
    if (!(state_.new_document || state_.header_entry.renumbered) || payment <= 0) return;
    archive.get(archives::Pagame_slot, payment);
    archives::Pagame record;
    archives::L_13(archive.buffer(archives::Pagame_slot), record);
    const PaymentTerm term = LESCA(record);
    const std::vector<Instalment> instalments =
        schedule_instalments(term, state_.intfat.doc_date, state_.totals.to_pay);
    if (instalments.empty()) return;
    const ScheduleDocument doc{state_.tipfat.doc_type, archives::trim(state_.intfat.doc_number),
                               state_.intfat.doc_date, whole(state_.intfat.doc_party)};
    link_instalments(state_.datfat, r58000(archive, doc, term, instalments));
    archive.get(archives::Datfat_slot, state_.current_doc);
    archives::W_14(state_.datfat, archive.buffer(archives::Datfat_slot));
    archive.put(archives::Datfat_slot, state_.current_doc);
}

}  // namespace qira::documents
