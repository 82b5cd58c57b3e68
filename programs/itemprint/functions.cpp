// The nineteen functions of the menu: their questions, then the report,
// the rewrite or the list.
#include <filesystem>

#include "archives/numtext.h"
#include "framework/dates.h"
#include "framework/numbers.h"
#include "framework/windows.h"
#include "platform/outside/outside.h"
#include "platform/process/process.h"
#include "programs/itemprint/itemprint.h"
#include "programs/itemprint/rewrites.h"

namespace qira::itemprint {

using archives::trim;

namespace {

constexpr int kColumn = 41;

std::string dots(size_t n) { return std::string(n, static_cast<char>(250)); }

// The date is padded to six characters first, so that a short or empty one cannot put substr out
// of range: 150325 gives 010325.
std::string first_of_month(const std::string& work_date) { return "01" + archives::fit(work_date, 6).substr(2, 4); }
// Only the year is kept from the work date: 150325 gives 010125.
std::string first_of_year(const std::string& work_date) { return "0101" + archives::fit(work_date, 6).substr(4, 2); }

}  // namespace

// Like the functions after it, this gathers the answers in local variables through a list of
// steps, each returning the key that left its field. The report is built and printed once walk
// says that the questions were completed; otherwise nothing is read or printed.
void ItemPrint::stock_list_function() {
    trace.enter(4050);
    title(" GIACENZE", 12);
    StockListAsk ask;
    ask.category.letters_as_code = true;
    std::string condition, alt2 = "N";
    const bool asked = walk({
        [&] { return ask_category(10, ask.category); },
        [&] {
            show(12, kColumn, "Articoli        <= 0 : ", 15, 0);
            for (;;) {
                // The field edits a copy, so a refused or abandoned entry leaves the last accepted
                // condition in place.
                std::string c = condition;
                const int exit = ask_text(12, kColumn + 23, -1, c);
                if (exit == framework::kExitEsc || exit == framework::kExitUp) return exit;
                c = trim(c);
                // An empty answer sets no condition; besides it, just the two signs are accepted,
                // and anything else beeps and asks again.
                if (c.empty() || c == "<" || c == "=") {
                    condition = c;
                    return exit;
                }
                beep();
            }
        },
        [&] { return ask_yes_no(13, kColumn, "Alternativo 2   [S/N]: ", alt2); },
        [&] { return ask_party(15, 2, "Fornitore: ", ask.supplier, ask.supplier_name); },
    });
    if (!asked) return;
    // The report takes a single character, so no condition travels as a blank.
    ask.condition = condition.empty() ? ' ' : condition[0];
    ask.by_alt_code2 = alt2 == "S";
    print(stock_list(books_, ask));
}

// The answers stay as text while the questions can still be walked back and forth, and are turned
// into the report's numbers and flags after the last one.
void ItemPrint::price_list_function() {
    trace.enter(4015);
    title(" LISTINO");
    PriceListAsk ask;
    std::string with_vat, package = "N", final_price = "N", date = "N", purchase = "N";
    long list = 1, code = 0;
    const bool asked = walk({
        [&] {
            show(8, kColumn, "Listino (0 = costo)  [0-5]: ", 15, 0);
            for (;;) {
                std::string t = std::to_string(list);
                const int exit = ask_text(8, kColumn + 28, -1, t);
                if (exit == framework::kExitEsc || exit == framework::kExitUp) return exit;
                t = trim(t);
                // One character between 0 and 5 is required, so an entry such as 10 or -1 is
                // refused before the digit is turned into a number.
                if (t.size() == 1 && t[0] >= '0' && t[0] <= '5') {
                    list = t[0] - '0';
                    return exit;
                }
                beep();
            }
        },
        [&] { return ask_yes_no(9, kColumn, "        IVA Compresa [S/N]: ", with_vat, true); },
        [&] { return ask_yes_no(10, kColumn, "Prezzo x Confezione  [S/N]: ", package); },
        [&] { return ask_yes_no(11, kColumn, "Stampo prezzo finito [S/N]: ", final_price); },
        [&] { return ask_yes_no(12, kColumn, "Data variaz. listino [S/N]: ", date); },
        [&] { return ask_number(13, kColumn, "1-CodAlt 2-Alt2 0-no [012]: ", 1, 0, 2, code); },
        [&] {
            CategoryFilter c;
            c.text = ask.category ? std::to_string(ask.category) : std::string();
            show(14, kColumn, "Categoria . Sott [0 tutte]: ", 15, 0);
            // Category and subcategory share one step: the loop starts again from the category
            // after a wrong entry, or when Up is pressed in the subcategory.
            for (;;) {
                long n = ask.category;
                std::string t = n ? std::to_string(n) : std::string();
                const int exit = ask_text(14, kColumn + 28, -4, t);
                if (exit == framework::kExitEsc || exit == framework::kExitUp) return exit;
                n = archives::whole(t);
                // The digits are checked besides the range because a text such as 1A could
                // otherwise pass as a number. With 10 categories, 11 is refused, while a blank
                // field is let through.
                if (n < 0 || n > books_.categories || (!trim(t).empty() && trim(t).find_first_not_of("0123456789") != std::string::npos)) {
                    beep();
                    continue;
                }
                ask.category = n;
                // Cleared before the subcategory is asked, so that one chosen earlier cannot stay
                // attached to a different category.
                ask.subcategory = 0;
                // Zero means every category, which leaves no subcategory to ask.
                if (n == 0) return exit;
                std::string sub;
                const int e = ask_text(14, 74, -4, sub);
                if (e == framework::kExitEsc) return e;
                // Up goes back to the category just entered, not to the question before this step.
                if (e == framework::kExitUp) continue;
                const long s = archives::whole(sub);
                if (s < 0 || s > 20) {
                    beep();
                    continue;
                }
                ask.subcategory = s;
                return e;
            }
        },
        [&] { return ask_yes_no(15, kColumn, "Prezzo di Acquisto   [S/N]: ", purchase); },
    });
    if (!asked) return;
    ask.list = static_cast<int>(list);
    ask.with_vat = with_vat == "S";
    ask.per_package = package == "S";
    ask.final_price = final_price == "S";
    ask.change_date = date == "S";
    ask.code = static_cast<int>(code);
    ask.purchase_price = purchase == "S";
    print(price_list(books_, ask));
}

// Which questions are asked depends on the answers before them: counter sales need neither side,
// party nor delivery notes, and purchases need no delivery notes. Each step tests this for itself
// when it is reached, so changing an earlier answer changes what follows.
void ItemPrint::sold_function() {
    trace.enter(4018);
    title(" VENDUTO / ACQUISTATO");
    SoldAsk ask;
    // The period offered runs from the first of the work date's month to the work date: for
    // 150325, from 010325 to 150325.
    ask.from = first_of_month(work.work_date);
    ask.to = work.work_date;
    std::string counter = last_counter_answer_.empty() ? "N" : last_counter_answer_, side = "C", ddt = "N";
    std::string party_name;
    const bool asked = walk({
        [&] { return ask_article(7, ask.article, true); },
        [&] { return ask_category(10, ask.category); },
        [&] { return ask_date(12, "Dalla Data: ", ask.from); },
        [&] { return ask_date(13, " Alla Data: ", ask.to, &ask.from); },
        [&] {
            const int exit = ask_yes_no(15, kColumn, "Vendita al Banco S/N: ", counter);
            // The answer is remembered whatever key left the field, and is the one offered the
            // next time the function is opened.
            last_counter_answer_ = counter;
            return exit;
        },
        [&] {
            // A step that does not apply answers with passed_over instead of a key, and leaves its
            // variable as it was.
            if (counter == "S") return passed_over();
            show(17, kColumn, "Clienti-Fornit [C/F]: ", 15, 0);
            for (;;) {
                std::string t = side;
                field.upper_case = 1;
                const int exit = ask_text(17, kColumn + 22, -1, t);
                if (exit == framework::kExitEsc || exit == framework::kExitUp) return exit;
                t = archives::upper_case(trim(t));
                // A blank answer counts as customers; the letter is made upper case first, so a
                // small f is accepted too.
                if (t.empty()) t = "C";
                if (t == "C" || t == "F") {
                    side = t;
                    return exit;
                }
                beep();
            }
        },
        [&] {
            if (counter == "S") return passed_over();
            // Party type 2 is the supplier archive and 1 the customer archive, the same numbers
            // read_parties uses.
            return ask_party(18, side == "F" ? 2 : 1, side == "F" ? "Fornitore: " : "Cliente  : ", ask.party, party_name);
        },
        [&] {
            // Delivery notes are not asked for suppliers because sale_sign ignores them there:
            // only the type CA counts as bought.
            if (counter == "S" || side == "F") return passed_over();
            return ask_yes_no(20, kColumn, "DDT [S/N]: ", ddt);
        },
    });
    if (!asked) return;
    ask.counter_sales = counter == "S";
    ask.suppliers = side == "F";
    ask.delivery_notes = ddt == "S";
    print(sold_list(books_, ask));
}

void ItemPrint::inventory_totals_function() {
    trace.enter(52500);
    title(" TOTALE INVENTARIO");
    CategoryFilter category;
    // A single question still goes through walk, so leaving it ends the function before the totals
    // are computed.
    if (!walk({[&] { return ask_category(8, category); }})) return;
    const InventoryTotals t = inventory_totals(books_, category);
    const std::string mask = "###,###,###,###.##";
    show(10, kColumn, "Articolo    : " + framework::format_mask("#####", static_cast<double>(t.last_article)), 15, 0);
    show(11, kColumn, "Costo Ultimo: " + framework::format_mask(mask, t.at_last_cost), 15, 0);
    show(12, kColumn, "Costo Medio : " + framework::format_mask(mask, t.at_average_cost), 15, 0);
    show(13, kColumn, "Grammi      : " + framework::format_mask(mask, t.grams), 15, 0);
    show(14, kColumn, "Lavorazione : " + framework::format_mask(mask, t.processing), 15, 0);
    show(15, kColumn, "Grammi x Lav: " + framework::format_mask(mask, t.grams_by_processing), 15, 0);
    std::string key;
    // What is typed here is not used: the field holds the totals on the screen until it is left.
    edit(17, kColumn, -1, "");
}

// One set of questions serves both prints; `statistics` changes the trace mark, the title and the
// report built at the end.
void ItemPrint::inventory_print_function(bool statistics) {
    trace.enter(statistics ? "STA010" : "53010");
    title(statistics ? " STAMPA STATISTICHE" : " STAMPA INVENTARIO");
    CategoryFilter category;
    long code = 1;
    const bool asked = walk({
        [&] { return ask_category(8, category); },
        [&] { return ask_number(10, kColumn, "1-Cod.Alt  2-Cod.Alt2: ", 1, 1, 2, code); },
    });
    if (!asked) return;
    print(statistics ? statistics_print(books_, category, static_cast<int>(code))
                     : inventory_print(books_, category, static_cast<int>(code)));
}

// The end of a rewrite: what was done, or why it stopped.
static std::string rewrite_report(const RewriteResult& r, const std::string& done) {
    // Three changed and one left give "done: 3; ...: 1". With an error, its text comes first and
    // this one follows in brackets, so the user still learns how far the rewrite got before it
    // stopped.
    std::string text = done + ": " + std::to_string(r.changed);
    if (r.left > 0) text += "; cambiati da un altro terminale, lasciati: " + std::to_string(r.left);
    if (!r.error.empty()) text = r.error + " (" + text + ")";
    return text;
}

// The rewrites share one order: find the records, show their number, ask, back up, rewrite,
// report. The list found before the question is the one handed to the rewrite, so the number
// confirmed is the number attempted; records another terminal has changed meanwhile are left and
// counted apart.
void ItemPrint::round_prices_function() {
    trace.enter(4013);
    title(" ARROTONDA LISTINI");
    const std::vector<long> articles = unrounded_prices(books_);
    show(8, kColumn, "Articoli da arrotondare: " + std::to_string(articles.size()), 15, 0);
    std::string answer = "N";
    // The offered answer is N, so a bare Enter changes nothing; the rewrite needs an S confirmed
    // with Enter.
    if (ask_yes_no(9, kColumn, "Procedo [S/N]: ", answer) != framework::kExitEnter || answer != "S") return;
    if (articles.empty()) return;
    // back_up returns an empty text on success and the reason otherwise. Without a backup no price
    // is touched.
    if (const std::string failed = back_up(archive, archives::Artico_slot); !failed.empty()) return say("ATTENZIONE", failed);
    const RewriteResult r = round_price_lists(books_, articles);
    say(r.error.empty() ? "ARROTONDA LISTINI" : "ATTENZIONE", rewrite_report(r, "Articoli arrotondati"));
}

// The choice of mode comes before the search but has no part in it: the same articles are found
// either way, and the mode tells the rewrite what to do with them.
void ItemPrint::zero_stock_function() {
    trace.enter(4012);
    title(" AZZERA ARTICOLI Q.TA' <0", 12);
    show(8, kColumn, "1 -Azzeramento Totale", 15, 0);
    long mode = 0;
    if (ask_number(9, kColumn, "2 -Scarico=Inventario+Carico [1/2]: ", 1, 1, 2, mode) != framework::kExitEnter) return;
    const std::vector<long> articles = negative_stock(books_);
    if (!confirm(11, "Articoli da azzerare: " + std::to_string(articles.size()) + ". PROCEDO [S/N]: ")) return;
    // Tested after the question, so the user sees the zero; no backup is then made.
    if (articles.empty()) return;
    if (const std::string failed = back_up(archive, archives::Artico_slot); !failed.empty()) return say("ATTENZIONE", failed);
    const RewriteResult r = zero_negative_stock(books_, articles, static_cast<int>(mode));
    say(r.error.empty() ? "AZZERA ARTICOLI" : "ATTENZIONE", rewrite_report(r, "Articoli azzerati"));
}

// Asks twice: once before the archives are searched, since that decides whether to start at all,
// and once with the result in view. The plan separates the articles still in use, which are just
// counted on the screen, from those handed to the deletion.
void ItemPrint::delete_articles_function() {
    trace.enter("CANAR");
    title(" CANCELLAZIONE ARTICOLI Q.TA' <=0", 15);
    show(5, kColumn, "ATTENZIONE!    Eseguendo  questa  fase,", 15, 0);
    show(6, kColumn, "verranno cancellati tutti gli  articoli", 15, 0);
    show(7, kColumn, "con esistenza uguale o inferiore  a  0.", 15, 0);
    if (!confirm(9, "Vuoi procedere [S/N]: ")) return;
    const DeletionPlan plan = deletion_plan(books_);
    show(11, kColumn, "Articoli in uso, non cancellati: " + std::to_string(plan.in_use.size()), 15, 0);
    // The count and the question on rows of their own: together they ran over the frame.
    show(12, kColumn, "Articoli da cancellare: " + std::to_string(plan.deleted.size()) + ".", 15, 0);
    if (!confirm(13, "PROCEDO [S/N]: ")) return;
    if (plan.deleted.empty()) return;
    // Both files are backed up before the first deletion. If the second backup fails, the function
    // stops with the first one already made but no article deleted.
    for (int slot : {archives::Artico_slot, archives::Taglie_slot})
        if (const std::string failed = back_up(archive, slot); !failed.empty()) return say("ATTENZIONE", failed);
    const RewriteResult r = delete_articles(books_, plan.deleted);
    say(r.error.empty() ? "CANCELLAZIONE ARTICOLI" : "ATTENZIONE", rewrite_report(r, "Articoli cancellati"));
}

// The numbers here are rows of the component file, not articles, so one article can account for
// several of them.
void ItemPrint::components_function() {
    trace.enter("COCOM");
    title(" CONTROLLO COMPONENTI");
    const std::vector<long> rows = stale_component_rows(books_);
    if (!confirm(9, "Righe componenti da pulire: " + std::to_string(rows.size()) + ". PROCEDO [S/N]: ")) return;
    if (rows.empty()) return;
    if (const std::string failed = back_up(archive, archives::Compo_slot); !failed.empty()) return say("ATTENZIONE", failed);
    const RewriteResult r = clear_component_rows(books_, rows);
    say(r.error.empty() ? "CONTROLLO COMPONENTI" : "ATTENZIONE", rewrite_report(r, "Righe pulite"));
}

void ItemPrint::coefficient_function(CoefficientList kind) {
    trace.enter(kind == CoefficientList::by_category ? "VENCAT" : "VENX");
    title(kind == CoefficientList::by_category ? " VENDUTO PER CATEGORIA" : " VENDUTO");
    // Both dates start at the work date, so accepting them as offered gives the list of a single
    // day.
    std::string from = work.work_date, to = work.work_date;
    const bool asked = walk({
        [&] { return ask_date(12, "Dalla Data: ", from); },
        [&] { return ask_date(13, kind == CoefficientList::by_category ? " Alla Data : " : " Alla Data: ", to, &from); },
    });
    if (!asked) return;
    print(coefficient_list(books_, kind, from, to));
}

// The questions are asked in a window over the screen. There is no early return between opening
// and closing it: the report is printed inside the condition, so that what lay beneath is put back
// on either path.
void ItemPrint::article_movements_function() {
    trace.enter("COART");
    title(" MOVIMENTI ARTICOLO");
    framework::SavedScreen kept = framework::FINAPRI(screen.screen(), framework::window_at(5, 9, 15, 71), "MOVIMENTI ARTICOLO");
    show(7, 11, "Articolo: " + dots(4) + " " + dots(44), 15, 0);
    show(9, 11, "Zona    : " + dots(5), 15, 0);
    MovementAsk ask;
    ask.from = first_of_year(work.work_date);
    ask.to = work.work_date;
    const bool asked = walk({
        [&] { return ask_article(7, ask.article, false, 11); },
        [&] {
            // Set right before the field it applies to, so that the zone is typed in capitals.
            field.upper_case = 1;
            return ask_text(9, 21, -5, ask.zone);
        },
        [&] { return ask_date(11, "Dalla Data: ", ask.from, nullptr, 11); },
        [&] { return ask_date(12, " Alla Data: ", ask.to, &ask.from, 11); },
    });
    if (asked) {
        ask.zone = trim(ask.zone);
        print(article_movements(books_, ask));
    }
    framework::FINCHIU(screen.screen(), std::move(kept));
}

// The lot and the article are each optional but not both: the list needs at least one of them to
// select by. The rows are written to a file and passed to a separate program instead of the print
// job.
void ItemPrint::lot_list_function() {
    trace.enter("MOVLOT");
    title(" MOVIMENTI LOTTO");
    LotAsk ask;
    ask.from = first_of_year(work.work_date);
    ask.to = work.work_date;
    const bool asked = walk({
        [&] { return ask_article(7, ask.article, true); },
        [&] {
            show(10, kColumn, "Lotto: ", 15, 0);
            for (;;) {
                field.upper_case = 1;
                // The lot is edited in place, so what was typed is offered again when the user
                // comes back from another question.
                const int exit = ask_text(10, kColumn + 7, -12, ask.lot);
                if (exit == framework::kExitEsc || exit == framework::kExitUp) return exit;
                ask.lot = archives::upper_case(trim(ask.lot));
                // An empty lot is enough when an article was chosen; with neither, the step beeps
                // and answers as if Up had been pressed.
                if (!ask.lot.empty() || ask.article != 0) return exit;
                beep();
                return framework::kExitUp;  // a lot or an article: back to the article
            }
        },
        [&] { return ask_date(12, "Dalla Data: ", ask.from); },
        [&] { return ask_date(13, " Alla Data: ", ask.to, &ask.from); },
    });
    if (!asked) return;
    const std::string name = "MOVIMENTI" + terminal_suffix() + ".CSV";
    // When the file could not be written the function ends here, before another program is started
    // on it.
    if (!write_list(name, lot_list(books_, ask), false, false)) return;
    const auto listpress = process::find_program("listpress");
    // The message adds that the file was written, since the list exists even when the program that
    // shows it is not found.
    if (!listpress) return say("ATTENZIONE", process::not_found_message("listpress") + " (" + name + " scritto)");
    process::RunOptions options;
    options.hooks = terminal_hooks();
    const process::RunResult run = process::run_and_wait(listpress->string(), {name}, options);
    // A failed run is reported when it left a message; without one the function ends in silence.
    if (!run.ok() && !run.message.empty()) say("ATTENZIONE", run.message);
}

// Here the supplier is compulsory, unlike in the stock list, where the question can be passed
// without one.
void ItemPrint::consignment_function() {
    trace.enter("MOVFOR");
    title(" MOVIMENTI C/DEPOSITO FORNITORE");
    ConsignmentAsk ask;
    ask.from = ask.to = work.work_date;
    const bool asked = walk({
        [&] {
            for (;;) {
                const int exit = ask_party(7, 2, "Fornitore: ", ask.supplier, ask.supplier_name);
                // Enter is accepted with a supplier of 1 or more; any other key leaves the loop at
                // once, supplier or not, so the user is never held in this field.
                if (exit != framework::kExitEnter || ask.supplier >= 1) {
                    // Padding the name to 38 characters wipes what a longer name may have left on
                    // the row.
                    show(8, kColumn, cut(ask.supplier_name, 38), 15, 0);
                    return exit;
                }
                beep();
            }
        },
        [&] { return ask_date(12, "Dalla Data: ", ask.from); },
        [&] { return ask_date(13, " Alla Data: ", ask.to, &ask.from); },
    });
    if (!asked) return;
    print(consignment_movements(books_, ask));
}

void ItemPrint::average_cost_function() {
    trace.enter("COMART");
    title(" COSTO MEDIO ARTICOLO");
    framework::SavedScreen kept =
        framework::FINAPRI(screen.screen(), framework::window_at(5, 10, 11, 70), "COSTO MEDIO ARTICOLO");
    show(6, 11, "Articolo: " + dots(4) + " " + dots(44), 15, 0);
    long article = 0;
    std::string from = first_of_year(work.work_date), to = work.work_date;
    const bool asked = walk({
        [&] { return ask_article(6, article, false, 11); },
        [&] { return ask_date(8, "Dalla Data: ", from, nullptr, 11); },
        [&] { return ask_date(9, " Alla Data: ", to, &from, 11); },
    });
    // Printed while the window is still open, so the window is closed in one place whether or not
    // the questions were completed.
    if (asked) print(average_cost(books_, article, from, to));
    framework::FINCHIU(screen.screen(), std::move(kept));
}

// No questions: the whole list is written and then opened as a text file. The packaged stock uses
// the same name, with the terminal's suffix, so a terminal's two lists share one file.
void ItemPrint::article_csv_function() {
    trace.enter("CSV");
    const std::string name = "ARTICOLI" + terminal_suffix() + ".CSV";
    if (!write_list(name, article_csv(books_), false, true)) return;
    const process::Outcome shown = outside::edit_text_file(name, terminal_hooks());
    if (!shown.ok) say("ATTENZIONE", shown.message);
}

void ItemPrint::packaged_csv_function() {
    trace.enter("CONFE");
    framework::SavedScreen kept =
        framework::FINAPRI(screen.screen(), framework::window_at(5, 9, 15, 71), "CREAZIONE FILE EXCEL");
    show(11, 17, "Articolo: " + framework::format_mask("#####", static_cast<double>(books_.articles)) + "/" +
                     framework::format_mask("#####", static_cast<double>(books_.articles)), 15, 0);
    const std::string name = "ARTICOLI" + terminal_suffix() + ".CSV";
    const bool written = write_list(name, packaged_stock_csv(books_), true, false);
    // The window stays up while the rows are gathered and written, and is closed before the
    // outcome is tested, so a failed write does not leave it on the screen.
    framework::FINCHIU(screen.screen(), std::move(kept));
    if (!written) return;
    const auto sheetmaker = process::find_program("sheetmaker");
    if (!sheetmaker) return say("ATTENZIONE", process::not_found_message("sheetmaker"));
    process::RunOptions options;
    options.hooks = terminal_hooks();
    // The name is passed with a dash in front, as in -ARTICOLI.CSV with an empty suffix, whereas
    // listpress gets it bare.
    const process::RunResult run = process::run_and_wait(sheetmaker->string(), {"-" + name}, options);
    // Every failed run is reported here; when it brings no message of its own, a fixed text takes
    // its place.
    if (!run.ok()) say("ATTENZIONE", run.message.empty() ? "Foglio di calcolo non creato" : run.message);
}

}  // namespace qira::itemprint
