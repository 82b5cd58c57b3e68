// Start-up, the main screen, the restart and the exit.
#include <filesystem>

#include "archives/record.h"
#include "framework/boxes.h"
#include "framework/legend.h"
#include "framework/masks.h"
#include "platform/paths/paths.h"
#include "platform/process/process.h"
#include "programs/addrbook/addrbook.h"
#include "programs/addrbook/book_list.h"
#include "tools/reraz.h"

namespace qira::addrbook {

using framework::function_tags;

namespace {

// Byte FA is the small centred dot of code page 437; a run of them shows the places of a field.
const std::string dots(size_t n) { return std::string(n, '\xFA'); }

void clear(console::ScreenBuffer& screen, console::Attr attr) {
    screen.fill(1, 1, screen.rows(), screen.cols(), console::Cell{' ', attr});
}

}  // namespace

// The legends are built once here and only passed to bar() later, which compares them as texts.
AddrBook::AddrBook(console::Console& console_, std::vector<std::string> args_)
    : ConsoleProgram(console_, std::move(args_)) {
    field.key_mask = "11111111111";
    screen.legend_layout = "2";
    legends_.main = function_tags(
        {{2, "Stampa"}, {3, "Trova"}, {5, "Ric Aziend"}, {8, "Elenco Ag."}, {9, "Altra Ag."}}, "Pag");
    legends_.card = function_tags({{3, "Trova"}, {5, "Ric Aziend"}, {9, "Altra Ag."}}, "Pag");
    legends_.save = function_tags({{2, "Salva"}});
    legends_.save_cancel = function_tags({{2, "Salva"}, {12, "cancel  ZZ"}});
    legends_.book_list = function_tags({{1, "Modifica"}});
    legends_.empty = function_tags({});
}

// Each step answers with the number of the next: start, open_book, result_file, main_screen, then
// prompt. A number not listed gives kExitStep.
int AddrBook::run_step(int step) {
    switch (step) {
        case step::start: return r1();
        case step::open_book: return r10();
        case step::result_file: return r100();
        case step::main_screen: return r10000();
        case step::prompt: return r200();
        case step::show: return r350();
        default: return framework::kExitStep;
    }
}

void AddrBook::set_title() {
    // The call takes the rows first, then the columns.
    trace.enter("set_title");
    // The card needs the whole 150 by 60 screen; a smaller window shows a
    // note and the screen scrolls inside it.
    console.set_size(60, 150);
}

// The number comes from the stored setting and not from the arguments, so a restart goes back to
// the primary book too.
int AddrBook::r1() {
    trace.enter(1);
    book_number_ = read_primary_book();
    return step::open_book;
}

// Needs book_number_ set beforehand. Everything that belongs to one book is set anew here, so
// nothing of the previous book stays behind after a change.
int AddrBook::r10() {
    trace.enter(10);
    book_.open(book_number_);
    book_name_ = read_book_name(book_number_).book_name;
    // Contact 1 can be shown even in an empty book, whose working count is 1.
    current_ = 1;
    new_contact_ = false;
    search_mode_ = 1;
    return step::result_file;
}

int AddrBook::r100() {
    trace.enter(100);
    // Only this terminal's answer of the search tool: another terminal's
    // pending one stays.
    std::error_code ignored;
    // The error code form does not throw, so a file that cannot be removed does not stop the
    // start.
    std::filesystem::remove(paths::resolve(tools::result_file_name(terminal_number)), ignored);
    return step::main_screen;
}

void AddrBook::show_title() {
    console.set_title("..:: addrbookw ::.. [" + book_code(book_number_) + " " + archives::trim(book_name_) + "]");
}

// Draws only the fixed part of the screen, the labels, dots, frame and help texts, with no value
// of any contact, then goes on to the prompt.
int AddrBook::r10000() {
    trace.enter(10000);
    show_title();
    clear(console.screen(), console::make_attr(11, 0));
    framework::CODIXE(screen);
    const int c = 11, b = 0;
    // 40 dots and 5 blanks here, 20 dots and 25 blanks in the next two rows: both make 45, which
    // keeps the right-hand labels in one column.
    show(2, 2, "Cognome..........: " + dots(40) + "     Gruppo     : " + dots(15), c, b);
    show(3, 2, "Nome.............: " + dots(20) + std::string(25, ' ') + "Privato S/N: " + dots(1), c, b);
    show(4, 2, "Azienda..........: " + dots(20) + std::string(25, ' ') + "iPhone  S/N: " + dots(1), c, b);
    show(6, 2, "Indirizzo........: " + dots(30), c, b);
    show(8, 2, "CAP - Citta' - Pr: " + dots(5) + "  " + dots(30) + "  " + dots(2), c, b);
    show(12, 2, "Email............:", c, b);
    show(16, 2, "Riferimento......:", c, b);
    show(20, 2, "Note.............:", c, b);
    show(21, 2, "                 :", c, b);
    show(22, 2, "                 :", c, b);
    // Top, left, bottom, right: the frame on rows 25 and 47 encloses the heading on row 26 and the
    // twenty phone lines on rows 27 to 46. The three settings come before r10700, which draws from
    // the screen they are stored in.
    screen.box_coordinates = "25,1,47,53";
    screen.box_frame_style = 0;
    screen.box_scheme = 5;
    framework::r10700(screen);
    show(26, 2, "                    Telefono        Note           ", 7, 0);
    static const char* const phone_labels[] = {"Cellulare.........:", "Cellulare2........:", "Cellulare3........:",
                                               "iPhone............:", "Telefono Ufficio..:", "Telefono Ufficio 2:",
                                               "Telefono Casa.....:", "Fax Ufficio.......:", "Altro Telefono....:",
                                               "CellulareTelefono.:"};
    // Ten lines have a label; the other ten have blanks of the same width up to the colon, so the
    // dots stay aligned.
    for (int i = 0; i < 20; ++i)
        show(27 + i, 2, std::string(i < 10 ? phone_labels[i] : "                  :") + " " + dots(15) + " " + dots(15),
             c, b);
    // The columns of a contact list exported by a phone or a mail program,
    // as help text.
    static const char* const columns[] = {
        "Gruppi              - ",        "Primo Nome          - NOME",   "Ultimo Nome         - COGNOME",
        "Azienda             - ",        "Cellulare           - ",       "Cellulare2          - ",
        "Cellulare3          - ",        "iPhone              - ",       "Telefono Ufficio    - ",
        "Telefono Ufficio 2  - ",        "Telefono Casa       - ",       "Fax Ufficio         - ",
        "Altro Telefono      - ",        "CellulareTelefono   - ",       "Ufficio E-mail      - EMAIL",
        "Via (ufficio)       - INDIRIZZO", "Citt\x85 (ufficio)     - CITTA'", "Provincia (ufficio) - PR",
        "CAP (ufficio)       - CAP"};
    for (int i = 0; i < 19; ++i) show(27 + i, 89, columns[i], c, b);
    // The clearing above wiped the bar off the screen, but last_bar_ may still hold these very
    // tags; without this line bar() would take them as shown and return at once.
    last_bar_.clear();
    bar(legends_.main);
    return step::prompt;
}

// Draws only when the tags differ from the last ones. A bar drawn through show_bar directly would
// leave last_bar_ out of step with the screen.
void AddrBook::bar(const std::string& tags) {
    if (tags == last_bar_) return;
    last_bar_ = tags;
    show_bar(tags);
}

// Hands over the book as two digits and the search mode as a number, such as "01" and "1".
int AddrBook::restart() {
    trace.enter("restart");
    // A fresh copy of the program takes this one's place; it opens the
    // primary book again.
    const std::string failure =
        process::hand_over("addrbook", {book_code(book_number_), std::to_string(search_mode_)}, terminal_hooks());
    // Reached only when the new copy could not take over: the text returned is the reason, and the
    // program goes on with its main screen.
    notice("ATTENZIONE", failure);
    return step::main_screen;
}

// The book is closed before the base class does its own part of the exit.
void AddrBook::r9000() {
    trace.enter(9000);
    clear(console.screen(), console::make_attr(7, 0));
    book_.close();
    ConsoleProgram::r9000();
}

// Returned by value, so a caller can still change it before opening the window, as search() does
// with the title position and the text colour.
framework::WindowDescriptor AddrBook::box(int top, int left, int bottom, int right) const {
    // The address book's windows: the message look with its own frame colours.
    framework::WindowDescriptor w = framework::message_window(top, left, bottom, right);
    w.style = 1;
    w.frame_colour = 128;
    w.title_colour = 142;
    return w;
}

}  // namespace qira::addrbook
