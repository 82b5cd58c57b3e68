// addrbook, the address book: contacts with names, company, address,
// e-mail, group, references, notes and twenty phone lines, in up to ten
// books, on a console of 150 columns by 60 rows. It reads no business data:
// of the suite's shared files only the terminal configuration, the town
// table and the printer settings.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/program.h"
#include "programs/addrbook/book.h"

namespace qira::addrbook {

// The steps of the entry loop, named by the labels they start at.
namespace step {
constexpr int start = 1;          // the primary book from AREA
constexpr int open_book = 10;     // the book's files, name and search mode
constexpr int result_file = 100;  // the search tool's answer of this terminal, discarded
constexpr int main_screen = 110;
constexpr int prompt = 200;       // the contact-number prompt
constexpr int show = 350;         // show the current contact and walk its card
}  // namespace step

class AddrBook : public framework::ConsoleProgram {
public:
    AddrBook(console::Console& console, std::vector<std::string> args);

protected:
    // It reads no business data: of the usual start-up only the terminal
    // configuration and the terminal number stay.
    void read_work_date() override {}
    void read_company() override {}
    void read_company_count() override {}
    void read_settings() override {}
    void fill_tables() override {}
    void set_title() override;

    int first_step() const override { return step::start; }
    int run_step(int step) override;
    void r9000() override;
    // It ends without starting any other program.
    void r9010() override {}
    bool traps_errors() const override { return true; }

private:
    // Start (startup.cpp).
    int r1();
    int r10();
    int r100();
    int r10000();
    void show_title();
    int restart();

    // Prompt and card (card.cpp).
    int r200();
    int r350();
    void r23000();
    void show_counts(int background);
    int walk(int field);
    int move_to(long contact);
    void r1500();
    int cancel_contact();
    void r6500();
    void extract_phones();
    bool compaction_code();

    // Print and search (print.cpp).
    void r4000();
    void search();

    // Books (books.cpp).
    void r2000();
    void r3000();
    void list_books(int description_column);
    bool edit_names();

    framework::WindowDescriptor box(int top, int left, int bottom, int right) const;

    Book book_;
    int book_number_ = 1;
    std::string book_name_;
    long current_ = 1;       // the contact on the card
    bool new_contact_ = false;  // the card holds count + 1, not yet saved
    Card card_;
    int search_mode_ = 1;
    std::string last_bar_;

    // The answers of the print window, offered again within the run.
    std::string print_kind_ = "C", print_order_ = "A", print_long_ = "N";

    struct Legends {
        std::string main, card, save, save_cancel, book_list, empty;
    } legends_;
    void bar(const std::string& tags);
};

}  // namespace qira::addrbook
