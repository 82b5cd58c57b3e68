// Writing the article: the save of the card (1490) with the sizes record
// (41300, sizes.cpp), a new article's number taken under the count's lock, its kit and
// serial-number blocks and its copy in a sharing company; the cancellation
// (ANNU1) and the progressive quantities (1500 to 1600).
#include <algorithm>

#include "archives/counters.h"
#include "archives/numtext.h"
#include "framework/numbers.h"
#include "programs/itemdesk/itemdesk.h"

namespace qira::itemdesk {

namespace {

constexpr long kKitRecords = 2000;  // records of one article in the kit and serial-number files

}  // namespace

void ItemDesk::set_quantity_texts() {
    for (archives::Num* q : {&card_.art_stock_initial, &card_.art_stock_loaded, &card_.art_stock_unloaded})
        q->text = archives::number_text_blank(q->value);
}

// 1490: the card written. A new article takes its number here, under the
// lock of the count, so that two terminals never take the same one; the
// card shows the number it got. The count, the card, its sizes, kit blocks,
// components and shared copy are written whole or not at all; a save taken
// back leaves the card as it was before it, unsaved.
int ItemDesk::r1490() {
    trace.enter(1490);
    const bool created = new_article();
    const long number_before = current_, count_before = article_count_;
    try {
        save_whole([&] {
            if (created) {
                current_ = archives::take_next(archive, archives::Indart_slot, 1, "article_count");
                article_count_ = current_;
            }
            r41300();
            set_quantity_texts();
            archive.get(archives::Artico_slot, current_);
            archives::W_6(card_, archive.buffer(archives::Artico_slot));
            archive.put(archives::Artico_slot, current_);
            if (created) {
                if (settings.par_assembled_articles == "S") clear_kit_blocks(current_);
                if (duplicate_source_ > 0) copy_components(duplicate_source_, current_);
                const long shared = archives::whole(company.shared_articles_company.text);
                if (shared > 0 && shared < 999) write_shared_company(current_);
            }
        });
    } catch (...) {
        current_ = number_before;
        article_count_ = count_before;
        throw;
    }
    if (created) {
        show(5, 71, framework::format_mask("#####", static_cast<int>(article_count_)), 0, 15);
        if (duplicate_source_ > 0 && has_components_) r54000();  // the copy's components reviewed
    }
    duplicate_source_ = 0;
    return step::redraw;
}

// A new article's blocks of the kit and serial-number files, blank.
void ItemDesk::clear_kit_blocks(long number) {
    trace.enter("PRASSE");
    for (int slot : {archives::Prasse_slot, archives::Matar_slot}) {
        archive.O(slot);
        archives::DataFile& file = archive.file(slot);
        file.put_run((number - 1) * kKitRecords + 1, std::string(kKitRecords * file.record_length(), ' '));
        archive.close(slot);
    }
}

// A duplicate's components, copied once the copy exists.
void ItemDesk::copy_components(long source, long target) {
    trace.enter("COMPO");
    for (long i = 1; i <= 15; ++i) {
        archive.get(archives::Compo_slot, (source - 1) * 15 + i);
        archive.put(archives::Compo_slot, (target - 1) * 15 + i);
    }
}

// The new article also goes into the company that shares the articles, under
// the same number, when that company's record is still free; its count never
// goes down.
void ItemDesk::write_shared_company(long number) {
    trace.enter("condiviso");
    archives::Codes codes = archive.codes();
    codes.company = codes.archive = archives::ZERSIN(archives::trim(company.shared_articles_company.text), 3);
    archives::Archive shared(codes);
    shared.O(archives::Artico_slot);
    shared.get(archives::Artico_slot, number);
    archives::Artico stored;
    archives::L_6(shared.buffer(archives::Artico_slot), stored);
    if (!archives::trim(archives::nul_to_blank(stored.art_description)).empty()) {
        notice("ATTENZIONE", "Articolo " + std::to_string(number) + " gia' presente nell'azienda " + codes.company +
                                 ": non copiato");
        return;
    }
    archives::W_6(card_, shared.buffer(archives::Artico_slot));
    shared.put(archives::Artico_slot, number);
    archives::change_field(shared, archives::Indart_slot, 1, "article_count", [&](std::string_view stored_count) {
        return std::to_string(std::max(archives::whole(stored_count), number));
    });
}

// ANNU1: after a yes, the article is emptied and marked "ZZ"; the number
// stays in use.
bool ItemDesk::ANNU1() {
    trace.enter("ANNU1");
    for (;;) {
        framework::SavedScreen saved = framework::FINAPRI(console.screen(), framework::message_window(10, 10, 13, 33),
                                                          "ANNULLA ARTICOLO");
        show(12, 12, "Sei sicuro [S/N]: ", 0, 15);
        const int exit = edit(12, 30, -1, "N");
        framework::FINCHIU(console.screen(), std::move(saved));
        const std::string answer = archives::trim(edited());
        if (exit == framework::kExitEsc || answer == "N") return false;
        if (answer == "S") break;
        beep();
    }
    if (new_article()) return false;  // nothing stored yet to cancel
    card_ = {};
    archives::L_6(archives::Record(archives::Artico_length), card_);
    archives::L_29(archives::Record(archives::Taglie_length), sizes_);
    card_.art_description = "ZZ";
    for (archives::Num* q : {&card_.art_stock_initial, &card_.art_stock_loaded, &card_.art_stock_unloaded}) *q = {};
    save_whole([&] {
        archive.get(archives::Artico_slot, current_);
        archives::W_6(card_, archive.buffer(archives::Artico_slot));
        archive.put(archives::Artico_slot, current_);
        archive.get(archives::Taglie_slot, current_);
        archives::W_29(sizes_, archive.buffer(archives::Taglie_slot));
        archive.put(archives::Taglie_slot, current_);
    });
    return true;
}

// 1500: the inventory, loaded and unloaded quantities corrected and written
// at once; the card is then read again from the file.
int ItemDesk::r1500() {
    trace.enter(1500);
    if (new_article()) {
        beep();  // a card not yet saved has nothing to correct
        return step::card;
    }
    show_bar(bars_.empty);
    archives::Num* quantities[] = {&card_.art_stock_initial, &card_.art_stock_loaded, &card_.art_stock_unloaded};
    const int rows[] = {42, 44, 45};
    for (int i = 0; i < 3;) {
        show(rows[i], 16, std::string(12, ' '), 7, 0);
        const int exit = edit(rows[i], 16, 9, archives::trim(quantities[i]->text));
        if (exit == framework::kExitEsc) return step::card;
        if (exit == framework::kExitUp && i > 0) {
            --i;
            continue;
        }
        *quantities[i] = {edited(), archives::read_single(edited())};
        show(rows[i], 16, framework::format_mask("#,###,###.##", quantities[i]->value), 7, 0);
        ++i;
    }
    // Only the three quantities change: the rest of the record stays as stored.
    archives::Artico stored;
    archive.get(archives::Artico_slot, current_);
    archives::L_6(archive.buffer(archives::Artico_slot), stored);
    stored.art_stock_initial = card_.art_stock_initial;
    stored.art_stock_loaded = card_.art_stock_loaded;
    stored.art_stock_unloaded = card_.art_stock_unloaded;
    card_ = stored;
    set_quantity_texts();
    stored = card_;
    archives::W_6(stored, archive.buffer(archives::Artico_slot));
    archive.put(archives::Artico_slot, current_);
    return step::card;
}

}  // namespace qira::itemdesk
