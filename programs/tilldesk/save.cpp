// The archive side of the counter sale: a movement loaded into the line,
// the line saved with its stock effect, a line cancelled, the reset of the
// whole archive and the exit.
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "archives/amounts.h"
#include "archives/counters.h"
#include "archives/numtext.h"
#include "programs/tilldesk/tilldesk.h"

namespace qira::tilldesk {

namespace {

constexpr std::string_view kCounterField = "indfat_text";
constexpr std::string_view kUnloadedField = "art_stock_unloaded";

// Adds `delta` to an article's unloaded quantity, alone and under the
// record's lock, exactly, written as plain number text; nothing to add
// writes nothing.
void add_unloaded(archives::Archive& archive, long article, archives::Decimal delta) {
    if (delta.is_zero()) return;
    const size_t width = archives::field_layout(archives::Artico_slot, kUnloadedField).width;
    archives::change_field(archive, archives::Artico_slot, article, kUnloadedField, [&](std::string_view stored) {
        return archives::quantity_changed(stored, delta, width, false);
    });
}

}  // namespace

// 47000: movement `number` into the line; a new line starts from a record
// of zero bytes and takes its number only when it is saved.
void TillDesk::r47000(long number, bool is_new) {
    trace.enter(47000);
    archives::Movban movement;
    if (is_new) {
        archives::L_15(archives::Record(archives::Movban_length), movement);
    } else {
        archive.get(archives::Movban_slot, number);
        archives::L_15(archive.buffer(archives::Movban_slot), movement);
    }
    line_ = SaleLine{};
    line_.number = number;
    line_.is_new = is_new;
    line_.description.assign(29, ' ');
    line_.unit.assign(2, ' ');
    line_.article = archives::whole(movement.sale_article.text);
    if (line_.article > 0 && line_.article <= article_count_) take_article(line_, read_article(line_.article), 0);
    line_.date = archives::nul_to_blank(movement.sale_date);
    line_.size = archives::nul_to_blank(movement.sale_size);
    line_.quantity = archives::read_single(movement.sale_quantity.text);
    line_.amount = archives::read_single(movement.sale_amount);
    if (!line_.is_new) {
        line_.former_article = line_.article;
        line_.former_quantity = line_.quantity;
    }
}

// 450: the line written at its movement, the counter taken for a new one,
// the quantity moved between the articles' unloaded quantities.
int TillDesk::r450() {
    trace.enter(450);
    // The number, the movement and the stock it moves, whole or not at all.
    long number = line_.number;
    save_whole([&] {
        if (line_.is_new) {
            // The number is handed out under the counter's lock, so that two
            // tills never save the same movement and nobody's other counters
            // in the record go back.
            number = archives::take_next(counters_, archives::Indfat_slot, 1, kCounterField);
        }
        archive.get(archives::Movban_slot, number);
        archives::Movban stored;
        archives::L_15(archive.buffer(archives::Movban_slot), stored);
        archives::W_15(movement_record(line_, stored), archive.buffer(archives::Movban_slot));
        archive.put(archives::Movban_slot, number);
        const archives::Decimal former = archives::decimal_of_single(line_.former_quantity);
        const archives::Decimal now = archives::decimal_of_single(line_.quantity);
        const bool former_counted = line_.former_article > 0 && line_.former_article <= article_count_;
        // The same article takes the difference alone: a line saved again as
        // it was leaves its article as it was.
        if (former_counted && line_.former_article == line_.article) {
            add_unloaded(archive, line_.article, now - former);
        } else {
            if (former_counted) add_unloaded(archive, line_.former_article, -former);
            if (line_.article > 0) add_unloaded(archive, line_.article, now);
        }
    });
    line_.number = number;
    if (till_.search_always && line_.is_new) {
        r100();
        return r150(next_new_);
    }
    return step::redraw;
}

// 260: cancel the line, asked at row 45.
int TillDesk::r260() {
    trace.enter(260);
    for (;;) {
        show(45, 14, " CANCELLO IL MOVIMENTO: ", 15, 1);
        const int code = edit(45, 38, -1, "N");
        const std::string answer = archives::trim(edited());
        if (code == framework::kExitEsc || answer == "N") return step::redraw;
        if (answer != "S") {
            beep();
            continue;
        }
        line_.article = 0;
        line_.quantity = 0;
        line_.amount = 0;
        line_.date.clear();
        line_.size.clear();
        return r450();
    }
}

// 49000 and 56010: the reset of the whole archive, confirmed with "SI".
int TillDesk::r49000() {
    trace.enter(49000);
    framework::SavedScreen saved = framework::FINAPRI(screen.screen(), framework::message_window(5, 9, 14, 62),
                                                      "AZZERAMENTO ARCHIVIO VENDITA AL BANCO");
    show(7, 11, "ATTENZIONE!!!   Questa fase cancella completamente", 0, 11);
    show(8, 11, "                l'archivio della vendita al banco.", 0, 11);
    show(10, 11, "     L'ARCHIVIO NON POTRA' ESSERE PIU' RECUPERATO.", 0, 11);
    trace.enter(56010);
    if (!answered_si(12, 11, "PROCEDO CON LA CANCELLAZIONE [SI/NO]: ", 0, 11)) return framework::kExitStep;
    archives::change_field(counters_, archives::Indfat_slot, 1, kCounterField,
                           [](std::string_view) { return std::string(); });
    const std::filesystem::path movements = archive.file(archives::Movban_slot).path();
    archive.close_all();
    counters_.close_all();
    std::error_code failed;
    if (!std::filesystem::remove(movements, failed) && failed)
        notice("AZZERAMENTO ARCHIVIO", "Impossibile cancellare " + movements.string() + ": " + failed.message());
    framework::FINCHIU(screen.screen(), std::move(saved));
    return framework::kExitStep;
}

// 9000: the files closed, then the main menu.
void TillDesk::r9000() {
    trace.enter(9000);
    counters_.close_all();
    ConsoleProgram::r9000();
}

}  // namespace qira::tilldesk
