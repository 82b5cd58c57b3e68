// Choosing another book for the run, and the primary book with the books'
// names and descriptions.
#include "archives/numtext.h"
#include "programs/addrbook/addrbook.h"
#include "programs/addrbook/book_list.h"

namespace qira::addrbook {

namespace {

// 25 line characters fill columns 26 to 50, the inside of the r2000 window.
const std::string kRule(25, '\xC4');

}  // namespace

// Book k stands on row 5 + k, so the ten take rows 6 to 15, above the rule on 16 and the prompt on
// 17; edit_names() counts on the same rows. Column 0 asks for name and description joined in one
// text.
void AddrBook::list_books(int description_column) {
    for (int k = 1; k <= kBooks; ++k) {
        const archives::addrbook::BookName name = read_book_name(k);
        show(5 + k, 26, book_code(k) + ".", 11, 0);
        if (description_column == 0) {
            show(5 + k, 30, name.book_name + " " + name.book_description, 11, 0);
        } else {
            show(5 + k, 30, name.book_name, 11, 0);
            show(5 + k, description_column, name.book_description, 11, 0);
        }
    }
    show(16, 26, kRule, 11, 0);
}

// Only sets the book number; the callers go on to the step that opens the book, even after Esc,
// when the number is unchanged.
void AddrBook::r2000() {
    trace.enter(2000);
    bar(legends_.empty);
    framework::SavedScreen saved = framework::FINAPRI(console.screen(), box(5, 25, 18, 51), "");
    list_books(0);
    show(17, 26, " N\xF8 Agenda          : ", 11, 0);
    for (;;) {
        trace.enter(2010);
        const int exit = edit(17, 48, 2, book_code(book_number_));
        if (exit == framework::kExitEsc) break;
        const int chosen = static_cast<int>(archives::whole(edited()));
        if (chosen < 1 || chosen > kBooks) {
            beep();
            continue;
        }
        book_number_ = chosen;  // for this run only: the primary book stays
        break;
    }
    trace.enter(2200);
    framework::FINCHIU(console.screen(), std::move(saved));
}

void AddrBook::r3000() {
    trace.enter(3000);
    framework::SavedScreen saved = framework::FINAPRI(console.screen(), box(5, 25, 18, 62), "");
    list_books(51);
    for (bool more = true; more;) {
        trace.enter(3010);
        bar(legends_.book_list);
        show(17, 26, " N\xF8 Agenda primaria : ", 11, 0);
        const int exit = edit(17, 48, 2, book_code(book_number_));
        if (exit == framework::kExitEsc) break;
        // Up goes to the names without touching the primary book.
        if (exit != framework::kExitUp) {
            const int chosen = static_cast<int>(archives::whole(edited()));
            if (chosen < 1 || chosen > kBooks) {
                beep();
                continue;
            }
            // Stored at once, before the names are edited: an Esc among the names does not undo
            // it.
            write_primary_book(chosen);
            book_number_ = chosen;
        }
        // True, after the last book, brings back the number prompt; false, after Esc, closes the
        // window.
        more = edit_names();
    }
    trace.enter(3200);
    framework::FINCHIU(console.screen(), std::move(saved));
}

// Walks name and description of each book in turn. A typed name stays in memory until the
// description is confirmed, and only then is the record written, so Esc on the description drops
// both.
bool AddrBook::edit_names() {
    trace.enter(3100);
    bar(legends_.empty);
    int book = 1;
    bool on_name = true;
    archives::addrbook::BookName name = read_book_name(book);
    for (;;) {
        const int row = 5 + book;
        if (on_name) {
            const int exit = edit(row, 30, -20, archives::trim_right(name.book_name));
            if (exit == framework::kExitEsc) return false;
            if (exit == framework::kExitUp) {
                if (book == 1) {
                    beep();
                } else {
                    // Moves up to the name of the book above, read afresh from the file.
                    name = read_book_name(--book);
                }
                continue;
            }
            name.book_name = edited();
            on_name = false;
            continue;
        }
        const int exit = edit(row, 51, -10, archives::trim_right(name.book_description));
        if (exit == framework::kExitEsc) return false;
        if (exit == framework::kExitUp) {
            // The name typed before is still in memory and is offered again; the description just
            // typed is not kept.
            on_name = true;
            continue;
        }
        name.book_description = edited();
        write_book_name(book, name);
        if (book == kBooks) return true;
        name = read_book_name(++book);
        on_name = true;
    }
}

}  // namespace qira::addrbook
