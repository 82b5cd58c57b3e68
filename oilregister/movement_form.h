// The register movement form (MOVREG) as both editions have it: a movement
// chosen by its number, read, edited field by field and saved or
// cancelled through the register's shared routines. The fields whose place
// and rule are the same in both editions are asked here; each edition
// draws its own form and asks the fields it places or checks its own way.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "archives/layouts.h"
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
    virtual Edition edition() const = 0;

    // The fields both editions ask alike (priority, document number,
    // parties, kind, operation code, kilograms, litres, lot); nothing for
    // the others.
    std::optional<Field> ask_shared(Field f);
    Field ask_date(Field f, std::string& date, int row, int column, Field back, Field next);
    Field ask_flag(Field f, std::string& flag, int row, int column, Field back, Field next);
    Field ask_article(archives::Num& article, int row, Field back, Field next);
    Field ask_party(Field f, archives::Num& code, int column);
    // F3 on the movement date: the movement cancelled after a question,
    // what it moved in the article and tank totals taken back first.
    Field cancel();
    // The movement saved; a new one is numbered now, under the lock.
    Field save();
    void show_party(long code, int column);
    void show_article(const archives::Num& article, int row);

    long number_ = 0;         // the movement shown last
    bool new_move_ = false;   // shown as counter + 1, numbered at its save
    archives::Morego shown_;  // as read when shown
    archives::Morego move_;   // as edited
};

}  // namespace qira::oilregister
