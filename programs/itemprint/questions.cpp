// The questions the functions share (yes/no, numbers, category, dates,
// article and party with their pick lists) and the output steps: the print
// job, the lists written whole, the outside programs.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "archives/numtext.h"
#include "framework/dates.h"
#include "framework/numbers.h"
#include "framework/picklist.h"
#include "framework/print_job.h"
#include "platform/console/console.h"
#include "platform/dialog/cp1252.h"
#include "platform/paths/work_file.h"
#include "programs/itemprint/itemprint.h"

namespace qira::itemprint {

using archives::trim;
namespace fs = std::filesystem;

namespace {

// Screen column where the prompts start by default. ask_article also compares its column with this
// value to tell the main screen from a window, so changing it affects more than the layout.
constexpr int kPromptColumn = 41;
// Code 179 is the vertical line in the console's code page (CP437). Rows and headings are joined
// with this one byte.
const std::string kBar(1, static_cast<char>(179));

// True for an empty or blank text too, since all_of holds on an empty range; callers can therefore
// leave a field empty and let their own range check decide. A sign, a decimal point or an inner
// space fails. The unsigned char parameter matters because isdigit is undefined for negative
// values, which codes above 127 would give with a signed char.
bool digits_only(const std::string& text) {
    const std::string t = trim(text);
    return std::all_of(t.begin(), t.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

}  // namespace

// Runs the questions as a chain that can move both ways. Each one returns an exit code: Esc
// abandons the chain with false, Up steps back one, and anything else steps forward. True means
// the last question was answered.
bool ItemPrint::walk(const std::vector<std::function<int()>>& questions) {
    size_t i = 0;
    while (i < questions.size()) {
        const int exit = questions[i]();
        if (exit == framework::kExitEsc) return false;
        if (exit == framework::kExitUp) {
            // backing_ records the direction for passed_over. With questions 0, 1, 2 where 1 does
            // not apply, Up at 2 sets backing_, question 1 returns Up again, and the user lands on
            // 0. At index 0 it is cleared, so a first question that is itself passed over moves
            // forward on its next run instead of looping forever.
            backing_ = i > 0;
            if (i > 0) --i;
            continue;
        }
        backing_ = false;
        ++i;
    }
    return true;
}

// Return value for a question that has nothing to ask: it carries on in the direction walk is
// already moving. Returning a plain Enter here would trap the user, since Up would bounce forward
// off the skipped question.
int ItemPrint::passed_over() const { return backing_ ? framework::kExitUp : framework::kExitEnter; }

void ItemPrint::title(const std::string& text, int colour) {
    // Fixed at 39 characters, columns 41 to 79: a shorter title is padded so it wipes the previous
    // one, a longer one is cut.
    std::string t = text;
    t.resize(39, ' ');
    show(2, kPromptColumn, t, colour, 0);
}

// Copies the edited text back on every exit except Esc, so Up also changes `value`. The questions
// below pass a local copy for this reason and store the answer only once it is accepted.
int ItemPrint::ask_text(int row, int column, int width, std::string& value) {
    const int exit = edit(row, column, width, value);
    if (exit != framework::kExitEsc) value = edited();
    return exit;
}

// Accepts S or N, and an empty answer only when `empty_allowed` is set; anything else beeps and
// asks again. `value` is both the starting text and the result, and it stays as it was on Esc and
// Up.
int ItemPrint::ask_yes_no(int row, int column, const std::string& prompt, std::string& value, bool empty_allowed) {
    show(row, column, prompt, 15, 0);
    const int field_column = column + static_cast<int>(prompt.size());
    for (;;) {
        field.upper_case = 1;
        std::string answer = value;
        const int exit = ask_text(row, field_column, -1, answer);
        if (exit == framework::kExitEsc || exit == framework::kExitUp) return exit;
        answer = archives::upper_case(trim(answer));
        if (answer == "S" || answer == "N" || (empty_allowed && answer.empty())) {
            value = answer;
            return framework::kExitEnter;
        }
        beep();
    }
}

int ItemPrint::ask_number(int row, int column, const std::string& prompt, int width, long low, long high, long& value) {
    show(row, column, prompt, 15, 0);
    const int field_column = column + static_cast<int>(prompt.size());
    for (;;) {
        // Zero is shown as an empty field, so the user can type at once without deleting a 0.
        std::string text = value == 0 ? std::string() : std::to_string(value);
        const int exit = ask_text(row, field_column, -width, text);
        if (exit == framework::kExitEsc || exit == framework::kExitUp) return exit;
        const long n = archives::whole(text);
        // The digit test is needed beside the range test because whole takes the number a text
        // begins with: "12A" would otherwise pass as 12. Both limits are inclusive.
        if (digits_only(text) && n >= low && n <= high) {
            value = n;
            return framework::kExitEnter;
        }
        beep();
    }
}

// The statistical category (5 characters; its number up to the count, or
// letters) and, for a number above 0, its sub-category at column 74.
int ItemPrint::ask_category(int row, CategoryFilter& category) {
    const std::string prompt = "Categoria Statistica : ";
    show(row, kPromptColumn, prompt, 15, 0);
    for (;;) {
        std::string text = category.text;
        field.upper_case = 1;
        const int exit = ask_text(row, kPromptColumn + static_cast<int>(prompt.size()), -5, text);
        if (exit == framework::kExitEsc || exit == framework::kExitUp) return exit;
        const long value = archives::whole(text);
        if (value < 0 || value > books_.categories) {
            beep();
            continue;
        }
        // The typed text is kept beside the number because letters give no number, and the filter
        // can still read them as a category code. The sub-category is cleared so one from an
        // earlier answer cannot survive a change of category.
        category.text = trim(text);
        category.category = value;
        category.subcategory = 0;
        if (value == 0) return framework::kExitEnter;
        for (;;) {
            std::string sub;
            const int e = ask_text(row, 74, -4, sub);
            if (e == framework::kExitEsc) return e;
            // Up leaves only the inner loop, so the category is asked again with the text just
            // stored. Esc leaves the whole question, with the new category already stored and
            // sub-category 0.
            if (e == framework::kExitUp) break;
            const long s = archives::whole(sub);
            if (!digits_only(sub) || s < 0 || s > 20) {
                beep();
                continue;
            }
            category.subcategory = s;
            return framework::kExitEnter;
        }
    }
}

int ItemPrint::ask_date(int row, const std::string& prompt, std::string& date, const std::string* not_before,
                        int prompt_column) {
    show(row, prompt_column, prompt, 15, 0);
    const int column = prompt_column + static_cast<int>(prompt.size());
    for (;;) {
        const int exit = edit_date(row, column, date, 15, 0);
        if (exit == framework::kExitEsc || exit == framework::kExitUp) return exit;
        const std::string text = edited();
        // The tests run in this order so that DATNUM only receives six digits that r21000 has
        // accepted. The limit is compared through DATNUM because DDMMYY text does not sort by
        // time: "010225" is less than "311224" as text but is the later day. A date equal to the
        // limit is accepted, and a null `not_before` means no limit.
        if (text.size() != 6 || !digits_only(text) || framework::r21000(text) != 0 ||
            (not_before && framework::DATNUM(text) < framework::DATNUM(*not_before))) {
            beep();
            continue;
        }
        date = text;
        return framework::kExitEnter;
    }
}

// The article (4 places at row `row`): F5 to F9 open the pick list, a text
// typed in place of a number searches the articles by it.
int ItemPrint::ask_article(int row, long& article, bool zero_allowed, int column) {
    // Any column other than the default means the question sits in a window. The prompt is then
    // not drawn here, but the field still starts 10 characters after `column`, leaving room for
    // it.
    const bool in_window = column != kPromptColumn;
    const std::string prompt = "Articolo: ";
    if (!in_window) show(row, kPromptColumn, prompt, 15, 0);
    else column += static_cast<int>(prompt.size());
    if (!in_window) column = kPromptColumn + static_cast<int>(prompt.size());
    for (;;) {
        // The key help is shown only while the field is being edited and is blanked before any
        // list or message appears.
        show_bar(bar_article_);
        std::string text = article == 0 ? std::string() : std::to_string(article);
        field.upper_case = 1;
        const int exit = ask_text(row, column, -4, text);
        show_bar(bar_blank_);
        if (exit == framework::kExitEsc || exit == framework::kExitUp) return exit;
        // Stays at -2 when no branch below yields a number, as for "12A", which starts with a
        // digit but is not all digits. That is below both lower limits, so the range check beeps.
        long chosen = -2;
        if (exit >= 5 && exit <= 9) {
            if (books_.articles == 0) {
                beep();
                continue;
            }
            chosen = article_pick_list(exit);
            // A negative result means nothing was picked, so the field is asked again without a
            // beep here; article_pick_list has already given any signal of its own.
            if (chosen < 0) continue;
        } else if (!trim(text).empty() && !std::isdigit(static_cast<unsigned char>(trim(text)[0]))) {
            // Key 8 makes the list search the description by its first letters.
            chosen = article_pick_list(8, trim(text));
            if (chosen < 0) continue;
        } else if (digits_only(text)) {
            chosen = archives::whole(text);
        }
        if (chosen < (zero_allowed ? 0 : 1) || chosen > books_.articles) {
            beep();
            continue;
        }
        article = chosen;
        const Article a = read_article(archive, article);
        if (in_window) {
            show(row, column, framework::format_mask("####", static_cast<double>(article)), 15, 0);
            show(row, column + 5, cut(a.description(), 44), 15, 0);
        } else {
            // Column 51 is where the field begins: 41 plus the 10 characters of the prompt. The
            // number is redrawn there right-aligned, and for article 0 the description line is
            // blanked to clear an earlier one.
            show(row, 51, framework::format_mask("####", static_cast<double>(article)), 15, 0);
            show(row + 1, kPromptColumn, article == 0 ? std::string(32, ' ') : cut(a.description(), 32), 15, 0);
        }
        return framework::kExitEnter;
    }
}

// Type 1 asks for a customer, any other value for a supplier. Zero is a valid answer and means no
// party, which also empties `name`. F9 opens the pick list, and `party` changes only when a number
// within the count is accepted.
int ItemPrint::ask_party(int row, int party_type, const std::string& prompt, long& party, std::string& name) {
    show(row, kPromptColumn, prompt, 15, 0);
    const int column = kPromptColumn + static_cast<int>(prompt.size());
    const long count = party_type == 1 ? books_.customers : books_.suppliers;
    for (;;) {
        show_bar(bar_search_);
        std::string text = party == 0 ? std::string() : std::to_string(party);
        const int exit = ask_text(row, column, -4, text);
        show_bar(bar_blank_);
        if (exit == framework::kExitEsc || exit == framework::kExitUp) return exit;
        long chosen = archives::whole(text);
        if (exit == 9) {
            if (count == 0) {
                beep();
                continue;
            }
            chosen = party_pick_list(party_type);
            if (chosen < 0) continue;
        } else if (!digits_only(text)) {
            chosen = -1;
        }
        if (chosen < 0 || chosen > count) {
            beep();
            continue;
        }
        party = chosen;
        name.clear();
        // read_parties is asked for the records up to this number, and its result is indexed by
        // party number, so the wanted one is at position `party` and position 0 is not a party.
        if (party > 0) name = read_parties(archive, party_type, party)[static_cast<size_t>(party)].name;
        show(row, 52, framework::format_mask("####", static_cast<double>(party)), 15, 0);
        show(row, 57, cut(name, 21), 15, 0);
        return framework::kExitEnter;
    }
}

// Builds one pick-list row per article number, in the same order. Every layout ends with the
// number in a five-place mask, which article_pick_list reads back, so nothing may be appended
// after it.
std::vector<std::string> ItemPrint::article_rows(int key, const std::vector<long>& numbers) {
    // From 2000 articles on, the rows carry fewer and narrower columns.
    const bool short_rows = books_.articles >= 2000;
    std::vector<PartyRow> suppliers;
    // The suppliers are read once before the loop, and only for key 6, the one layout that shows
    // them.
    if (key == 6) suppliers = read_parties(archive, 2, books_.suppliers);
    std::vector<std::string> rows;
    const std::string stock_mask = "###,###", money = "###,###.##";
    for (long r : numbers) {
        const Article a = read_article(archive, r);
        const std::string stock = framework::format_mask(stock_mask, a.stock);
        const std::string number = framework::format_mask("#####", static_cast<double>(r));
        const std::string alt2 = cut(a.fields.art_alt_code2, 10);
        // Code 250 is a small centred dot in CP437; a row of 20 stands in for the name when the
        // article's first supplier number is outside the table.
        std::string supplier(20, static_cast<char>(250));
        if (key == 6 && a.suppliers[0] >= 1 && a.suppliers[0] < static_cast<long>(suppliers.size()))
            supplier = cut(suppliers[static_cast<size_t>(a.suppliers[0])].name, 20);
        std::string row;
        if (!short_rows) {
            switch (key) {
                case 1:
                    // The third column is the first price with VAT, where only the tax is rounded:
                    // at 10% a price of 12.34 gives 1.234, rounded to 1.23, so 13.57 is shown.
                    row = cut(a.description(), 29) + " " + alt2 + kBar + framework::format_mask(money, a.last_cost) + kBar +
                          framework::format_mask(money, a.prices[0] + framework::ROUND_DOUBLE(a.vat_rate * a.prices[0] / 100, 2)) +
                          kBar + stock + kBar;
                    break;
                // In this and the other wide layouts except key 1, the text before the first bar
                // takes 62 places (here 20 + 1 + 30 + 1 + 10), so the stock column stays in line.
                // Change the widths together.
                case 6: row = supplier + " " + cut(a.description(), 30) + " " + alt2 + kBar + stock + kBar; break;
                case 7: row = cut(a.fields.art_alt_code2, 15) + "      " + cut(a.description(), 40) + " " + kBar + stock + kBar; break;
                case 9: row = cut(a.fields.art_alt_code, 20) + " " + cut(a.description(), 30) + " " + alt2 + kBar + stock + kBar; break;
                default: row = cut(a.description(), 51) + " " + alt2 + kBar + stock + kBar; break;
            }
        } else {
            switch (key) {
                case 1: row = cut(a.description(), 9) + kBar + framework::format_mask(money, a.last_cost) + kBar; break;
                case 6: row = cut(supplier, 10) + " " + cut(a.description(), 9) + kBar; break;
                case 7: row = cut(a.fields.art_alt_code2, 15) + " " + cut(a.description(), 9) + kBar; break;
                case 9: row = cut(a.fields.art_alt_code, 20) + " " + cut(a.description(), 13) + kBar; break;
                default: row = cut(a.description(), 9) + kBar; break;
            }
        }
        rows.push_back(row + number);
    }
    return rows;
}

// Returns the chosen article number, or -1 when nothing matches or the list is left without a
// choice. With `typed` text the key selects the field to search; without it the key selects the
// row layout and, for F5, the stock condition.
long ItemPrint::article_pick_list(int key, const std::string& typed) {
    trace.enter(6000);
    std::vector<long> numbers;
    if (!typed.empty()) {
        // 57000: the first letters of the field the key searches.
        trace.enter(57000);
        const std::string text = archives::upper_case(typed);
        constexpr size_t kMatches = 3000;
        size_t found = 0;
        for (long r = 1; r <= books_.articles; ++r) {
            const Article a = read_article(archive, r);
            const std::string& field_text =
                key == 7 ? a.fields.art_alt_code2 : key == 8 ? a.fields.art_description : a.fields.art_alt_code;
            // A match must be at the start of the field; both sides are in upper case, so case
            // does not matter.
            if (archives::upper_case(field_text).compare(0, text.size(), text) != 0) continue;
            ++found;
            // Matches past 3000 are still counted though not listed, so the message can give the
            // full total.
            if (numbers.size() < kMatches) numbers.push_back(r);
        }
        if (numbers.empty()) {
            say("RICERCA ARTICOLI", "Nessun articolo trovato");
            return -1;
        }
        if (found > kMatches)
            say("RICERCA ARTICOLI", "Trovati " + std::to_string(found) + " articoli: mostrati i primi " +
                                        std::to_string(kMatches));
    } else {
        // The stock decides the rows: F5 those at or below 0, the others
        // those above 0 when the setting asks for it.
        const bool filter = trim(settings.par_search_zero_stock) == "N" || key == 5;
        for (long r = 1; r <= books_.articles; ++r) {
            // Article records are read in this loop only when the stock matters; otherwise all
            // numbers are taken as they are.
            if (filter) {
                const float stock = read_article(archive, r).stock;
                if (key == 5 ? stock > 0 : stock <= 0) continue;
            }
            numbers.push_back(r);
        }
    }
    if (numbers.empty()) {
        beep();
        return -1;
    }
    const std::vector<std::string> rows = article_rows(key, numbers);
    const std::string heading = key == 1 ? std::string(36, ' ') + kBar + " + i      " + kBar + " fin      " + kBar + "Esisten" + kBar
                                         : std::string(58, ' ') + kBar + "Esisten" + kBar;
    framework::WindowDescriptor window = framework::window_at(1, 1, 50, 0);
    const int chosen = framework::SCELTA(console, rows, 0, 1, window, heading, 1, 15);
    if (chosen < 0) return -1;
    // The article number is taken from the last five characters of the row because the position
    // says nothing about it once rows are filtered: with articles 3 and 7 listed, position 1 is
    // article 7.
    return archives::whole(rows[static_cast<size_t>(chosen)].substr(rows[static_cast<size_t>(chosen)].size() - 5));
}

long ItemPrint::party_pick_list(int party_type) {
    trace.enter(6300);
    const long count = party_type == 1 ? books_.customers : books_.suppliers;
    const std::vector<PartyRow> parties = read_parties(archive, party_type, count);
    std::vector<std::string> rows;
    // One row for every party, in number order with no gaps. The position chosen is returned
    // directly as the party number, so filtering or sorting here would select the wrong party.
    for (long k = 1; k <= count; ++k) {
        const PartyRow& p = parties[static_cast<size_t>(k)];
        // The letter after the balance gives its sign: D for zero or more, A for below zero.
        rows.push_back(cut(p.name, 30) + " " + cut(p.town, 25) + " " + framework::format_mask("###,###,###.##", p.balance) +
                       " " + (p.balance >= 0 ? "D" : "A"));
    }
    framework::WindowDescriptor window = framework::window_at(3, 2, 22, 0);
    const int chosen = framework::SCELTA(console, rows, 1, 1, window, "", 1, 15);
    // Positions count from 1 here, unlike the article list, where 0 is the first row. Anything
    // lower becomes -1, which ask_party takes as no choice.
    return chosen < 1 ? -1 : chosen;
}

// Starts from N, so pressing Enter straight away declines, and Esc counts as no. Up has no earlier
// question to go to and simply asks again.
bool ItemPrint::confirm(int row, const std::string& question) {
    std::string answer = "N";
    for (;;) {
        const int exit = ask_yes_no(row, kPromptColumn, question, answer);
        if (exit == framework::kExitEsc) return false;
        if (exit == framework::kExitEnter) return answer == "S";
    }
}

void ItemPrint::say(const std::string& title_text, const std::string& text) { notice(title_text, text); }

void ItemPrint::print(const Report& report) {
    trace.enter("SELSTA");
    show_bar(bar_blank_);
    framework::PrintJob job = terminal_print_job(report.options, report.pitch);
    // Lines are at least 200 characters wide; a wider report raises the limit to its own width.
    job.line_width = std::max<size_t>(report.width, 200);
    framework::Outcome outcome = job.STAWW();
    // A successful start with both destinations empty means the user declined, so it ends without
    // a message and the report is never built.
    if (outcome.ok && (job.destination_a.empty() && job.destination_b.empty())) return;  // declined
    if (outcome.ok) {
        report.write(job);
        // Flushed before the stream is tested, because a full disk may show up only when buffered
        // text is written out. STAWWS follows only if the stream is still good; a failure at any
        // stage reaches the single message at the end.
        job.out.flush();
        if (!job.out) outcome = {false, "Errore di scrittura del file di stampa " + job.effective_print_file()};
        else outcome = job.STAWWS();
    }
    if (!outcome.ok) say("ATTENZIONE", outcome.message);
}

// Joins the lines with CR LF in memory and hands the whole text to replace_file, with the target
// name plus .TMP as the working file. With neither flag set the bytes stay in the console's code
// page; if both are set, the spreadsheet conversion wins. Returns false after telling the user, so
// callers need no message of their own.
bool ItemPrint::write_list(const std::string& name, const std::vector<std::string>& lines, bool for_spreadsheet,
                           bool for_editor) {
    const fs::path target = name;
    std::string text;
    for (const std::string& l : lines) {
        // The spreadsheet reads the Windows code page, the editor UTF-8.
        if (for_spreadsheet) text += dialog::cp437_to_cp1252(l);
        else if (for_editor) text += console::cp437_text_to_utf8(l, true);
        else text += l;
        text += "\r\n";
    }
    std::string error;
    if (!paths::replace_file(target, name + ".TMP", text, error)) {
        say("ATTENZIONE", "Impossibile scrivere " + name);
        return false;
    }
    return true;
}

}  // namespace qira::itemprint
