// The register movement form (MOVREG) as both editions have it: a movement
// chosen by its number, read, edited field by field and saved or
// cancelled through the register's shared routines. The fields whose place
// and rule are the same in both editions are asked here; each edition
// draws its own form and asks the fields it places or checks its own way.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "archives/layouts.h"
#include "framework/windows.h"
#include "oilregister/register_moves.h"
#include "oilregister/register_program.h"

namespace qira::oilregister {

// The movement form's fields. Each edition walks its own subset, in its
// own order (the 2009 form has no end-of-operation flags and origins, nor
// the PGI block).
enum class MoveField {
    number, date, priority, doc_number, doc_date, party, principal, kind, code, bulk, packed, lot,
    category, article, tank, end_category, end_article, end_tank, cold, organic, pdo, pgi, macro, specific,
    plant, end_cold, end_organic, end_pdo, end_pgi, end_macro, end_specific, third_party, send, note1, note2,
    vintage, collar_from, collar_to, capacity, cert_date, cert_number, save, leave
};

// Small pieces of the form's texts and checks.
namespace form {
extern const std::string kBar;        // the box-drawing bar between columns
std::string dots(int n);              // the empty places of a value
std::string date_dots();              // ..\..\.. of a date
archives::Num number(const std::string& text);
bool is_flag(const std::string& text);      // blank or "X"
bool digits_only(const std::string& text);  // digits, blanks around them, or blank
long whole(const archives::Num& n);         // the whole number a field holds
long whole(const std::string& text);
constexpr float kKgPerLitre = 0.916f;
}  // namespace form

class MovementForm : public RegisterProgram {
protected:
    using RegisterProgram::RegisterProgram;
    using Field = MoveField;

    // MOVREG: the form until ESC on the movement number.
    int MOVREG();
    // MO010: the movement number; F1 retypes the counter, F9 lists the
    // movements, page keys step through them; 0 or blank a new one.
    Field MO010();

    // What each edition draws and asks.
    virtual void MO005() = 0;           // the form's texts
    virtual void MO050() = 0;           // the movement read and shown
    virtual Field ask(Field f) = 0;     // one field; the next to edit
    virtual bool packing_code(const std::string& code) const = 0;  // codes that convert kg and litres
    virtual int article_description_width() const = 0;
    // The category window, open while a category is typed at `row`, and
    // the categories the edition takes (a start or an end category).
    virtual framework::SavedScreen category_window(int row) = 0;
    virtual bool category_allowed(Field f, long category) const = 0;
    virtual int category_column() const = 0;
    virtual int category_width() const = 0;
    virtual Edition edition() const = 0;

    // The fields both editions ask alike (priority, document number,
    // parties, kind, operation code, kilograms, litres, lot, categories,
    // articles, tanks and the start side's marks, these from `marks` down);
    // nothing for the others.
    struct Place {
        int row, column;
    };
    std::optional<Field> ask_shared(Field f, Place marks);
    // A date on its DD/MM/YY at (row, column), checked with the year window.
    Field ask_date(Field f, std::string& date, int row, int column, Field back, Field next);
    // ESC leaves for the movement number, Up goes to `back`; nothing else.
    static std::optional<Field> back_or_esc(int exit, Field back);
    // The movement's date (F3 cancels the movement, page keys step to the
    // movement before or after), then the document number.
    Field ask_movement_date();
    // A tank: F8 lists the tanks; an end tank only on a transformation.
    Field ask_tank(Field f, std::string& tank, int row, Field back, Field next);
    // A free text of `width` places, kept to its first `keep` characters.
    Field ask_text(std::string& value, int row, int column, int width, Field back, Field next,
                   size_t keep = std::string::npos);
    // INVIO AL SIAN: blank, or "N" for a movement that is not sent.
    Field ask_send(int row, int column, Field back, Field next);
    Field ask_flag(Field f, std::string& flag, int row, int column, Field back, Field next);
    Field ask_article(archives::Num& article, int row, Field back, Field next);
    Field ask_party(Field f, archives::Num& code, int column);
    // F3 on the movement date: the movement cancelled after a question,
    // what it moved in the article and tank totals taken back first.
    Field cancel();
    // The movement saved; a new one is numbered now, under the lock.
    Field save();
    void show_party(long code, int column);
    // MO005's pieces both editions draw alike: the places of the date,
    // document and party values; the quantities' box with its notes and the
    // articles' box under it.
    void show_form_places();
    void show_quantity_box();
    // Text fields of the movement where an edition's form places them.
    struct TextPlace {
        int row, column;
        std::string archives::Morego::*field;
        size_t width;
    };
    void show_texts(std::initializer_list<TextPlace> places);
    // The four marks (cold extracted, organic, PDO, PGI) one a row from
    // `at`, then the origin's macro-area code in `macro_width` places and
    // its specific code in one place more: the start side's, or the end
    // side's of a transformation.
    void show_marks(bool end_side, Place at, size_t macro_width);
    // Where an edition's form shows what every movement has besides the
    // fields down to its end tank: the start side's marks and origin, and
    // four texts (note 2 under note 1).
    struct SharedPlaces {
        Place marks;
        size_t macro_width;
        Place third_party, other_plant, send, notes;
    };
    void show_shared(const SharedPlaces& at);
    // The start side's four marks asked one a row down from `at` (the key
    // bar emptied at the first); nothing for another field.
    std::optional<Field> ask_marks(Field f, Place at);
    // A category in its window.
    Field ask_category(Field f, std::string& category, int row, Field back, Field next);
    // MO050's first part: the movement read (a new one blank) and shown down
    // to its end tank.
    void read_and_show_move();
    void show_article(const archives::Num& article, int row);

    long number_ = 0;         // the movement shown last
    bool new_move_ = false;   // shown as counter + 1, numbered at its save
    archives::Morego shown_;  // as read when shown
    archives::Morego move_;   // as edited
};

}  // namespace qira::oilregister
