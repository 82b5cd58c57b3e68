// The steps of one line: the movement chosen, its article (typed or found),
// date, size, quantity and amount, the price-list choice and the stock check.
#include <algorithm>

#include "archives/numtext.h"
#include "documents/article_search.h"
#include "framework/dates.h"
#include "framework/numbers.h"
#include "framework/picklist.h"
#include "programs/tilldesk/tank_quantity.h"
#include "programs/tilldesk/tilldesk.h"
#include "stock/text_files.h"

namespace qira::tilldesk {

namespace {

constexpr int kInputRow = 44;
constexpr std::string_view kAmountMask = "####,###.##";

// The search key an automatic search setting stands for.
int automatic_search_key(int setting) {
    constexpr int keys[] = {0, 9, 8, 7, 3};
    return setting >= 1 && setting <= 4 ? keys[setting] : 0;
}

bool search_key(int code) { return code == 3 || code == 6 || code == 7 || code == 8 || code == 9; }

}  // namespace

// 150: the movement typed. The new number proposed stays a new line even
// when another till has saved that number meanwhile: the save takes the
// next free one, and nobody else's movement is opened by mistake.
int TillDesk::r150(long number) {
    trace.enter(150);
    const long count = movement_count();
    if (number < 1 || (number > count + 1 && number != next_new_)) return step::redraw;
    r47000(number, number == next_new_ || number == count + 1);
    r48000();
    quantity_asked_ = false;
    if (line_.is_new && till_.automatic_search > 0) {
        const int key = automatic_search_key(till_.automatic_search);
        if (article_count_ > 0) return article_chosen(search_article(key));
    }
    return r200();
}

// 23000: the article's figures, with the oil of the mill's tanks when the
// tanks are shared (LEGFRA); a missing tank file counts no tank.
void TillDesk::r23000(const archives::Artico& article) {
    trace.enter(23000);
    float tanks = 0;
    if (till_.shared_tanks) {
        trace.enter("LEGFRA");
        const auto lines = stock::read_lines(stock::oil_mill_tank_file(settings.par_register_folder));
        if (lines) tanks = tank_quantity(*lines, tank_count_, article);
    }
    take_article(line_, article, tanks);
}

// 200 and 250: the article number, or a search by its key.
int TillDesk::r200() {
    for (;;) {
        trace.enter(200);
        show_bar(bars_.article);
        const int code = edit(kInputRow, 8, 5, std::to_string(line_.article));
        if (code == framework::kExitEsc) return step::redraw;
        long answer = archives::whole(edited());
        if (search_key(code)) {
            if (article_count_ <= 0) continue;
            answer = search_article(code);
        }
        const int next = article_chosen(answer);
        if (next != 200) return next;
    }
}

// The article search of `key` on this terminal's own list and answer.
long TillDesk::search_article(int key) {
    documents::ArticleSearchContext context(archive);
    context.article_count = article_count_;
    context.in_stock_setting = settings.par_search_zero_stock;
    context.terminal_number = terminal_number;
    context.terminal = terminal_hooks();
    const long answer = documents::RIC_ART(context, key);
    if (!context.message.empty()) notice("RICERCA ARTICOLI", context.message);
    return answer;
}

// 250 on: the chosen article; 200 when the answer is refused.
int TillDesk::article_chosen(long answer) {
    trace.enter(250);
    if (!line_.is_new && answer == 0 && line_.former_article > 0) return r260();
    if (answer < 1 || answer > article_count_) {
        beep();
        return 200;
    }
    line_.article = answer;
    const archives::Artico article = read_article(answer);
    if (line_.is_new) {
        r23000(article);
        line_.date = work.work_date;
        line_.size = "     ";
        line_.quantity = 1;
        line_.unit_price = line_.prices[0];
        line_.amount = amount_with_vat(line_.quantity, line_.unit_price, line_.vat_rate);
        r48000();
        return r400();
    }
    take_article(line_, article, 0);
    r48000();
    return r290();
}

// 290: the date; an empty one passes.
int TillDesk::r290() {
    for (;;) {
        trace.enter(290);
        const int code = edit(kInputRow, 59, 6, line_.date);
        if (code == framework::kExitUp) return r200();
        if (code == framework::kExitEsc) return step::redraw;
        if (framework::r21000(edited()) != 0) {
            beep();
            continue;
        }
        line_.date = edited();
        return r300();
    }
}

// 300: the size.
int TillDesk::r300() {
    trace.enter(300);
    const int code = edit(kInputRow, 66, -5, line_.size);
    if (code == framework::kExitUp) return r290();
    if (code == framework::kExitEsc) return step::redraw;
    line_.size = edited();
    return r310();
}

// 310: the quantity; a changed quantity prices the line again.
int TillDesk::r310() {
    trace.enter(310);
    const int code = edit(kInputRow, 75, 7, archives::number_text(line_.quantity));
    if (code == framework::kExitUp) return r300();
    if (code == framework::kExitEsc) return step::redraw;
    const float typed = archives::read_single(edited());
    show(kInputRow, 75, framework::format_mask("####.##", typed), 15, 1);
    const bool changed = typed != line_.quantity;
    line_.quantity = typed;
    if (line_.is_new || changed) {
        if (!line_.is_new) {
                r23000(read_article(line_.article));
            line_.date = work.work_date;
        }
        line_.unit_price = line_.prices[0];
        line_.amount = amount_with_vat(line_.quantity, line_.unit_price, line_.vat_rate);
        show(kInputRow, 83, framework::format_mask(kAmountMask, line_.amount), 15, 1);
    }
    return r400();
}

// 400: the stock check, then the amount.
int TillDesk::r400() {
    trace.enter(400);
    if (!till_.sale_beyond_stock && !stock_covers(line_)) {
        // The refusal says why, in its box (with the beep).
        message_box(framework::alert_window(10, 20, 13, 60, colours.error_background()), "GIACENZA",
                    "Quantita' oltre la giacenza: la riga non e' registrata");
        return step::redraw;
    }
    if (till_.search_always && line_.is_new) return r450();
    if (till_.quantity_prompt == 'Q' && line_.is_new && !quantity_asked_) {
        quantity_asked_ = true;
        return r310();
    }
    for (;;) {
        show_bar(bars_.amount);
        show(kInputRow, 83, std::string(11, ' '), 15, 1);
        const int code = edit(kInputRow, 83, 10, archives::number_text(line_.amount));
        if (code == framework::kExitUp) return r310();
        if (code == framework::kExitEsc) return step::redraw;
        if (code == 9) {
            const int list = r6300();
            if (list < 1) continue;
            const float price = line_.prices[static_cast<size_t>(list - 1)];
            line_.unit_price = price;
            line_.amount = amount_with_vat(line_.quantity, price, line_.vat_rate);
            continue;
        }
        line_.amount = archives::read_single(edited());
        show(kInputRow, 83, framework::format_mask(kAmountMask, line_.amount), 15, 1);
        return r450();
    }
}

// 6300: the five list prices with VAT; the list chosen, or -1.
int TillDesk::r6300() {
    trace.enter(6300);
    show_bar(bars_.choice);
    std::vector<std::string> rows;
    for (int n = 1; n <= 5; ++n)
        rows.push_back("Listino " + std::to_string(n) + " : " +
                       framework::format_mask("###,###,###.##",
                                              amount_with_vat(1, line_.prices[static_cast<size_t>(n - 1)],
                                                              line_.vat_rate)));
    framework::WindowDescriptor window = framework::window_at(16, 38, 22, 0);
    window.style = 1;
    window.title_position = 1;
    window.text_colour = 240;
    window.frame_colour = 240;
    window.title_colour = 240;
    const int chosen = framework::SCELTA(console, rows, 1, 1, window, "", 0, 207);
    return chosen;
}

}  // namespace qira::tilldesk
