// The price lists changed in bulk: the window of the article-number prompt
// that raises or lowers every price of the articles of a supplier and a
// category (52000), and the card's prices computed again from the last cost
// and the markups (51000).
#include "archives/numtext.h"
#include "framework/numbers.h"
#include "programs/itemdesk/bulk_changes.h"
#include "programs/itemdesk/itemdesk.h"

namespace qira::itemdesk {

namespace {

// Computes prices again in bulk or for one card. r52000 steps through four fields and a
// confirmation, keeping the accepted entries in recalculation_, where each field finds its
// starting text. Once confirmed, it backs up the articles and applies the change to the archive.
// r51000 works on card_ instead, and writes the record only when the article is already stored.
constexpr int kF9 = 9;
constexpr char kDot = static_cast<char>(250);

}  // namespace

// 52000: supplier, category, sign and percentage; the recalculation runs
// once the number of articles it changes is shown and confirmed.
void ItemDesk::r52000() {
    trace.enter(52000);
    framework::SavedScreen saved = framework::FINAPRI(console.screen(), card_window(5, 10, 15, 70, 2), "");
    const std::string dots(1, kDot);
    show(6, 11, "Fornitore       : " + std::string(4, kDot) + " " + std::string(35, kDot), 11, 0);
    show(8, 11, "Categoria       : " + std::string(5, kDot), 11, 0);
    show(10, 11, "Variazione [+ -]: " + dots, 11, 0);
    show(11, 11, "               %: " + std::string(2, kDot) + "." + std::string(2, kDot), 11, 0);
    RecalculationWindow& w = recalculation_;
    int at = 0;
    // Steps 0 to 3 are the fields and 4 is the confirmation; 9 ends the loop. A step that leaves
    // `at` unchanged is asked again, which is how a refused entry is repeated.
    while (at < 5) {
        switch (at) {
            case 0: {
                trace.enter(52010);
                show_bar(bars_.new_supplier);
                const int exit = edit(6, 29, 4, archives::trim(w.supplier));
                if (exit == framework::kExitEsc) at = 9;
                // This break leaves only the switch; the loop condition then sees 9 and the window
                // is closed below.
                if (at == 9) break;
                std::string value = edited();
                if (exit == kF9) {
                    if (supplier_count_ <= 0) {
                        beep();
                        break;
                    }
                    // The row number in the supplier list is the supplier number, since r6300 adds
                    // one row per record from 1. A negative result means nothing was chosen, and
                    // the field is asked again.
                    const long chosen = r6300();
                    if (chosen < 0) break;
                    value = std::to_string(chosen);
                }
                const long supplier = archives::whole(value);
                // The sign is tested on the number as typed and the upper limit on its whole part.
                // Supplier 0 is accepted and shows a blank name.
                if (archives::read_number(value) < 0 || supplier > supplier_count_) {
                    beep();
                    break;
                }
                w.supplier = archives::trim(value);
                show(6, 29, framework::format_mask("####", static_cast<int>(supplier)), 0, 15);
                show(6, 34, supplier > 0 ? archives::fit(supplier_name(supplier), 27) : std::string(27, ' '), 0, 15);
                at = 1;
                break;
            }
            case 1: {
                trace.enter(52020);
                show_bar(bars_.empty);
                const int exit = edit(8, 29, -5, w.category);
                // The comma in the last branch keeps both assignments under the else, so the
                // category is stored only when the walk moves on.
                if (exit == framework::kExitEsc) at = 9;
                else if (exit == framework::kExitUp) at = 0;
                else w.category = archives::trim_right(edited()), at = 2;
                break;
            }
            case 2: {
                trace.enter(52030);
                // Only an exact + or - leads on from here, so w.sign is not empty when the
                // confirmation reads w.sign[0].
                const int exit = edit(10, 29, -1, w.sign);
                if (exit == framework::kExitEsc) at = 9;
                else if (exit == framework::kExitUp) at = 1;
                else if (edited() != "+" && edited() != "-") beep();
                else w.sign = edited(), at = 3;
                break;
            }
            case 3: {
                trace.enter(52040);
                // Percentages from 0.001 to 99 are accepted. The p declared in the condition is
                // still in scope in the final else, which shows it, while w.percent keeps the text
                // to be read again at the confirmation.
                const int exit = edit(11, 29, 5, w.percent);
                if (exit == framework::kExitEsc) at = 9;
                else if (exit == framework::kExitUp) at = 2;
                else if (const double p = archives::read_number(edited()); p < 0.001 || p > 99) beep();
                else {
                    w.percent = archives::trim(edited());
                    show(11, 29, framework::format_mask("##.##", p), 0, 15);
                    at = 4;
                }
                break;
            }
            default: {
                // The same change object serves the count and the update, so both work from the
                // same criteria. It is built again on each pass, after the operator has gone back
                // to correct a field.
                const PriceChange change{archives::whole(w.supplier), w.category, w.sign[0],
                                         archives::read_number(w.percent), price_decimals_, work.work_date};
                const long count = count_price_change(archive, article_count_, change);
                show(13, 11, "Articoli da variare: " + std::to_string(count) + "  PROCEDO [S/N]: ", 11, 0);
                // The answer goes right after the question: window column 11, 21 characters of
                // label, the digits of the count and 17 characters of prompt. A count of 120 gives
                // 11 + 21 + 3 + 17 = 52.
                const int column = 11 + 21 + static_cast<int>(std::to_string(count).size()) + 17;
                const int exit = edit(13, column, -1, "N");
                show(13, 11, std::string(59, ' '), 11, 0);
                const std::string answer = archives::trim(edited());
                if (exit == framework::kExitUp) at = 3;
                else if (exit == framework::kExitEsc || answer == "N") at = 9;
                else if (answer != "S") beep();
                else {
                    // With no article to change, neither the backup nor the update runs, and the
                    // notice reports 0.
                    if (count > 0) {
                        try {
                            // The backup must come first: if it throws, the prices are not
                            // touched. An exception from either step is shown and skips the notice
                            // of success.
                            backup_articles(archive);
                            save_whole([&] { apply_price_change(archive, article_count_, change); });
                        } catch (const std::exception& e) {
                            notice("ATTENZIONE", e.what());
                            at = 9;
                            break;
                        }
                    }
                    notice("LISTINI", std::to_string(count) + " articoli variati");
                    at = 9;
                }
                break;
            }
        }
    }
    // 52200: the window closed.
    framework::FINCHIU(console.screen(), std::move(saved));
}

// 51000: each list with a markup gets the last cost plus the markup; a
// stored article is written and its card opened again, a card not yet saved
// only shows its new prices (its save writes them).
int ItemDesk::r51000() {
    trace.enter(51000);
    const double cost = card_.art_last_cost.value;
    for (int list = 1; list <= 10; ++list) {
        const double m = markup(list).value;
        // A list without a markup keeps its price, which may have been typed by hand.
        if (m <= 0) continue;
        // A cost of 40 with a markup of 25 gives 40 + 40 * 25 / 100 = 50.
        const double p = cost + cost * m / 100;
        price(list) = {computed_text(p, 12), p};
    }
    // Set before the branch, so that a card not yet saved carries the date into its later save
    // too.
    card_.art_price_update_date = work.work_date;
    if (new_article()) {
        show_prices();
        return -1;
    }
    // The quantity texts are rebuilt from their values before W_6 receives the card. The whole
    // card is passed, so other changes still pending in card_ are written with the prices.
    set_quantity_texts();
    archive.get(archives::Artico_slot, current_);
    archives::W_6(card_, archive.buffer(archives::Artico_slot));
    archive.put(archives::Artico_slot, current_);
    return step::card;
}

}  // namespace qira::itemdesk
