/*
 * Cancels a stored document along with its effects on stock, party totals, instalments and
 * assemblies, and unloads the components of kits. AZZFAT reads the headers and computes the amount
 * to pay, blanks the header records, reverses the party's posting, then walks the lines to give
 * back stock and blank them, and finally frees the assemblies. That order matters, because the
 * later steps work from local copies of what the earlier ones have blanked. move_components serves
 * both directions: AZZFAT calls it with -1 and unload_components with +1. SCOMPO only puts the
 * ask_yes question in front of unload_components.
 */
#include "documents/cancel.h"

#include <algorithm>
#include <string>
#include <vector>

#include "archives/counters.h"
#include "archives/document_lines.h"
#include "archives/layouts.h"
#include "archives/numtext.h"
#include "archives/record.h"
#include "documents/document_headers.h"
#include "documents/document_types.h"
#include "documents/party_posting.h"
#include "documents/record_fields.h"
#include "framework/windows.h"

namespace qira::documents {

namespace {

constexpr int kComponents = archives::Compo_slot;
constexpr int kArticles = archives::Artico_slot;
constexpr int kTypes = archives::Tipfat_slot;
constexpr int kHeaders = archives::Intfat_slot;
constexpr int kMoreData = archives::Datfat_slot;
constexpr int kLines = archives::Fattur_slot;
constexpr int kLineDetails = archives::Fatdor_slot;
// The components of an article are a fixed block of consecutive records: article 1 has records 1
// to 15, article 3 has 31 to 45.
constexpr long kComponentsPerArticle = 15;

// Under the article record's lock: other terminals move the same stock.
void add_to_stock(archives::Archive& archive, long article, std::string_view counter, float quantity) {
    archives::add_to_quantity(archive, kArticles, article, counter, quantity);
}

// The components of `qty` kits of `article` unloaded (`sign` +1) or given
// back (-1); false when the article has none.
bool move_components(archives::Archive& archive, long article, float qty, int sign) {
    const long first = (article - 1) * kComponentsPerArticle + 1;
    // The article is tested first, as article 0 would give -14 for the first record. The component
    // slot must already be open.
    if (article <= 0 || !CONCOM(archive, first)) return false;
    for (long r = first; r < first + kComponentsPerArticle; ++r) {
        archive.get(kComponents, r);
        archives::Compo component;
        archives::L_3(archive.buffer(kComponents), component);
        const long part = archives::whole(component.comp_article.value);
        // An empty position is skipped rather than taken as the end, so a block may have gaps.
        if (part <= 0) continue;
        // With 2 pieces per kit, 3 kits and sign -1, the unloaded counter of the part changes by
        // -6, which puts 6 pieces back in stock.
        add_to_stock(archive, part, "art_stock_unloaded", sign * component.comp_qty.value * qty);
    }
    return true;
}

// The instalments the document's save wrote (its links), each emptied when
// it still names the document; a link another document's instalment took
// over is left alone.
void remove_instalments(archives::Archive& archive, const DocumentType& type, const archives::Datfat& datfat,
                        const std::string& number, long party) {
    const int file = type.schedule == ScheduleFile::payables ? archives::Scapas_slot : archives::Scaatt_slot;
    // The schedule file is opened at the first usable link, so a document without instalments does
    // not need it.
    bool opened = false;
    for (const archives::Num& link : datfat.due_days) {
        const long record = archives::whole(link.text);
        if (record <= 0) continue;
        if (!opened) {
            if (file == archives::Scaatt_slot) archive.set_stem(file, "SCAATT");
            if (!archive.is_open(file)) archive.O(file);
            opened = true;
        }
        archive.get(file, record);
        archives::Record& r = archive.buffer(file);
        const auto text = [&](std::string_view name) {
            const archives::FieldLayout& f = field_layout(file, name);
            return archives::nul_to_blank(r.text(f.offset, f.width));
        };
        // Number and party must both agree. The stored number is trimmed here, so the caller has
        // to pass its own already trimmed.
        if (archives::trim(text("inst_text1")) != number || archives::whole(text("inst_party")) != party) continue;
        // The blank record keeps the length of the old one, so the whole of it is overwritten on
        // the put.
        r = archives::Record(std::string(r.size(), ' '));
        archive.put(file, record);
    }
}


// The assemblies the document's lines sold are free again: each record of
// the lines' articles' blocks that the save marked with this document
// loses its mark, field by field under the record's lock.
void free_assemblies(archives::Archive& archive, const std::vector<long>& articles, const std::string& type,
                     const std::string& number, const std::string& date) {
    // Each article owns 2000 consecutive records: article 1 starts at record 1, article 3 at 4001.
    constexpr long kBlock = 2000;
    // Unmarked fields trim to empty text, so an empty type could match records that carry no mark.
    if (type.empty()) return;
    if (!archive.is_open(archives::Prasse_slot)) archive.O(archives::Prasse_slot);
    const archives::FieldLayout& marked_type = field_layout(archives::Prasse_slot, "prasse_61");
    const archives::FieldLayout& marked_number = field_layout(archives::Prasse_slot, "prasse_63");
    const archives::FieldLayout& marked_date = field_layout(archives::Prasse_slot, "prasse_55");
    const size_t length = archives::Prasse_length;
    std::string block;
    for (long article : articles) {
        const long first = (article - 1) * kBlock + 1;
        // The whole block comes in one read and is compared in memory; single records are touched
        // only where the mark matches.
        archive.file(archives::Prasse_slot).get_run(first, kBlock, block);
        for (long i = 0; i < kBlock; ++i) {
            const std::string_view r = std::string_view(block).substr(static_cast<size_t>(i) * length, length);
            const auto text = [&](const archives::FieldLayout& f) {
                return archives::trim(archives::nul_to_blank(r.substr(f.offset, f.width)));
            };
            // Type, number and date must all match, since another document can share one or two of
            // them.
            if (text(marked_type) != type || text(marked_number) != number || text(marked_date) != date) continue;
            // prasse_51 is cleared with the three compared fields although it takes no part in the
            // match.
            for (std::string_view name : {"prasse_51", "prasse_55", "prasse_61", "prasse_63"})
                archives::change_field(archive, archives::Prasse_slot, first + i, name,
                                       [](std::string_view) { return std::string(); });
        }
    }
}

}  // namespace

void AZZFAT(archives::Archive& archive, long doc, std::string_view doc_type) {
    // Copied because the parameter is only a view, and the type is still needed after the records
    // have been blanked.
    const std::string kept_type(doc_type);
    for (int slot : {kTypes, kHeaders, kMoreData, kLines, kLineDetails, kArticles}) archive.O(slot);
    // What the save of the document posted, read before it is blanked.
    archives::Intfat intfat;
    archives::Tipfat tipfat;
    archives::Datfat datfat;
    read_headers(archive, doc, intfat, tipfat, datfat);
    // The amount depends on the line records too, so it must be computed before the loop below
    // empties them.
    const double to_pay = stored_to_pay(archive, doc, intfat, tipfat, datfat);

    archive.get(kHeaders, doc);
    blank_fields(archive.buffer(kHeaders), kHeaders, {"doc_party", "doc_date", "paid_note", "agent2_code", "agent3_code"});
    archive.put(kHeaders, doc);

    archive.get(kTypes, doc);
    blank_fields(archive.buffer(kTypes), kTypes,
          {"doc_type", "invoiced_mark", "doc_payment_code", "number_suffix", "paid_status", "agent1_code",
           "doc_type_flag"});
    archive.put(kTypes, doc);

    // Everything up to the plant field; the supplier, principal, consignee
    // and the rest stay.
    archive.get(kMoreData, doc);
    const archives::FieldLayout& plant = field_layout(kMoreData, "doc_plant");
    blank_fields_before(archive.buffer(kMoreData), kMoreData, plant.offset + plant.width);
    archive.put(kMoreData, doc);

    // The stock counter the save of this type moved; an unknown type is
    // taken as a sale; a receipt saved without unloading moved nothing.
    const DocumentType* type = find_document_type(kept_type);
    StockMove move = type ? type->stock : StockMove::unload;
    if (archives::trim(kept_type) == "RI" && datfat.doc_receipt_unload == "N") move = StockMove::none;

    // The party's running totals and the schedule lose what the save put in.
    const long party = archives::whole(intfat.doc_party);
    // An unknown type names no party archive, so totals and instalments are left alone; the stock
    // of its lines is still given back below.
    if (type && party > 0) {
        archive.set_party_type(static_cast<int>(type->party));
        archive.O(archives::Party_slot);
        if (!archive.is_open(archives::Pagame_slot)) archive.O(archives::Pagame_slot);
        // The posting is not stored: it is worked out again from the type, payment code and
        // amount, and the -1 below takes it back out.
        const Posting posted = party_posting(archive, kept_type, archives::whole(tipfat.doc_payment_code), to_pay);
        post_to_party(archive, party, posted, -1);
        remove_instalments(archive, *type, datfat, archives::trim(intfat.doc_number), party);
    }

    const bool kits_assembled = datfat.doc_components_unloaded == "S";
    if (kits_assembled && !archive.is_open(kComponents)) archive.O(kComponents);
    std::vector<long> articles;  // each once, for the assemblies
    for (int k = 1; k <= archives::lines_per_document; ++k) {
        const long record = archives::document_line_record(doc, k);
        archive.get(kLines, record);
        archive.get(kLineDetails, record);
        archives::Fattur line;
        archives::L_18(archive.buffer(kLines), line);
        // The line is held in its own structure, so its article and quantity survive the blanking
        // of the buffer further down.
        const long article = archives::whole(line.line_article);
        if (article > 0 && std::find(articles.begin(), articles.end(), article) == articles.end())
            articles.push_back(article);
        // The counter that the save raised is lowered again, rather than the opposite one raised:
        // a sale of 5 adds -5 to the unloaded quantity.
        if (article > 0 && move != StockMove::none) {
            add_to_stock(archive, article, move == StockMove::load ? "art_stock_loaded" : "art_stock_unloaded",
                         -line.line_qty.value);
        }
        // Kits the save assembled as it sold them: their loading and their
        // components' unloading are taken back too.
        if (kits_assembled && move_components(archive, article, line.line_qty.value, -1))
            add_to_stock(archive, article, "art_stock_loaded", -line.line_qty.value);
        // The limit is the record length, so the entire line is blanked and stored_totals will
        // pass over it as an empty slot. The details record loses only the fields named.
        blank_fields_before(archive.buffer(kLines), kLines, archives::Fattur_length);
        blank_fields(archive.buffer(kLineDetails), kLineDetails,
              {"line_oil_kind", "line_lot", "line_number1", "line_vat_record", "line_tank", "line_packages",
               "line_discount3", "line_calibre", "line_density15", "line_density_ambient", "line_exemption_ref"});
        archive.put(kLines, record);
        archive.put(kLineDetails, record);
    }
    // Runs after the loop, which has collected the articles. The texts are trimmed because the
    // marks are compared trimmed.
    free_assemblies(archive, articles, archives::trim(kept_type), archives::trim(intfat.doc_number),
                    archives::trim(intfat.doc_date));
}

// Looks through the block until the first component and leaves that record in the slot's buffer,
// so move_components reads the block again from its start.
bool CONCOM(archives::Archive& archive, long first_record) {
    for (long r = first_record; r < first_record + kComponentsPerArticle; ++r) {
        archive.get(kComponents, r);
        archives::Compo component;
        archives::L_3(archive.buffer(kComponents), component);
        if (component.comp_article.value > 0) return true;
    }
    return false;
}

bool article_has_components(archives::Archive& archive, long article) {
    if (!archive.is_open(kComponents)) archive.O(kComponents);
    return article > 0 && CONCOM(archive, (article - 1) * kComponentsPerArticle + 1);
}

// Slots without an article or without components need no test here, as move_components returns
// false for them and moves nothing. The component slot is closed at the end even if it was open
// before the call, while the article slot stays open.
void unload_components(archives::Archive& archive, const LineTable& lines) {
    archive.O(kComponents);
    archive.O(kArticles);
    for (const LineSlot& slot : lines)
        move_components(archive, archives::whole(slot.fattur.line_article), slot.fattur.line_qty.value, +1);
    archive.close(kComponents);
}

// The width and initial text are set on the caller's own field and not put back here; a caller
// that reuses the field must set them again.
bool ask_yes(framework::ScreenState& screen, framework::FieldEditor& field, int right, std::string_view question) {
    framework::SavedScreen saved = framework::FINAPRI(screen.screen(), framework::message_window(10, 10, 14, right), "");
    screen.screen().write(12, 12, question, console::make_attr(0, 11));
    // The answer starts right after the question: the 28 characters of SCOMPO's text put the
    // cursor at column 40, inside its window that ends at 46.
    screen.console.set_cursor(12, 12 + static_cast<int>(question.size()));
    field.width = -1;
    field.initial_text = "N";
    framework::r20000(screen, field);
    // Only a capital "S" counts, and leaving with ESC means no even if "S" was typed. The saved
    // screen is restored after either answer.
    const bool yes = field.exit_code != framework::kExitEsc && field.result == "S";
    framework::FINCHIU(screen.screen(), std::move(saved));
    return yes;
}

void SCOMPO(framework::ScreenState& screen, framework::FieldEditor& field, archives::Archive& archive,
            const LineTable& lines) {
    // Any other answer leaves stock and component files untouched.
    if (ask_yes(screen, field, 46, "Scarico i Componenti [S/N]: ")) unload_components(archive, lines);
}

}  // namespace qira::documents
