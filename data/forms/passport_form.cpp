// PASS.PDF: the plant passport, one a page; the layout prints its four
// fields A to D in bold at 6 cpi, column 8, on rows 19, 23, 27 and 31.
#include "data/forms/delivered_forms.h"

namespace qira::forms {

FormDrawing passport_form() {
    FormDrawing f;
    const double left = column_x(2, 6), right = column_x(40, 6);
    const double top = row_top(14, 6), bottom = row_bottom(32, 6) + 8;
    f.box(left, top, right, bottom, 1);
    f.label(left + 8, baseline(15, 6) + 2, "Passaporto delle piante / Plant Passport", 11, true);
    f.horizontal(left, right, row_bottom(16, 6) + 2);
    struct Field {
        int row;
        const char* letter;
        const char* caption;
    } fields[] = {{19, "A", "Nome botanico"},
                  {23, "B", "Numero di registrazione dell'operatore"},
                  {27, "C", "Codice di tracciabilita'"},
                  {31, "D", "Paese di origine"}};
    for (const Field& field : fields) {
        f.label(left + 8, baseline(field.row, 6), field.letter, 12, true);
        f.label(column_x(8, 6), row_top(field.row, 6) - 2, field.caption, 6);
    }
    return f;
}

}  // namespace qira::forms
