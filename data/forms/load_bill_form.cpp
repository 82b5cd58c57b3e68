// BOLSAN.PDF: the pomace load bill, two equal copies on one page, the
// second 34 rows below the first. In each copy (10 cpi, 6 lpi) the layout
// prints the company on rows 3-8 (column 1), the supplier's code on row 3
// (column 50), the supplier on rows 4-7 and its tax code and VAT number on
// row 11 (column 42), the bill's number and date on row 14 and the delivery
// note's on row 16 (columns 42 and 56), the transport and the carrier on
// row 18 (columns 3 and 27), and the weights on row 22 (columns 26, 36, 46).
#include "data/forms/delivered_forms.h"

namespace qira::forms {

namespace {

constexpr double kLeft = 12, kRight = 590;
constexpr int kSecondCopy = 34;

void copy(FormDrawing& f, int r) {
    const double supplier = column_x(42, 10) - 5;
    const double top = row_top(r + 2, 6) + 4, parties_bottom = row_bottom(r + 8, 6) + 3;
    f.box(kLeft, top, supplier - 8, parties_bottom);
    f.label(kLeft + 3, top + 6.5, "Ditta", 5.5);
    f.box(supplier, top, kRight, parties_bottom);
    f.label(supplier + 3, top + 6.5, "Conferente", 5.5);
    f.label_right(column_x(50, 10) - 3, baseline(r + 3, 6), "Codice");

    f.label(kLeft + 10, baseline(r + 13, 6), "BOLLETTA DI CARICO", 13, true);
    f.label(kLeft + 10, baseline(r + 15, 6), "Sansa", 9, true);

    const double codes = row_top(r + 10, 6) + 2, bill = row_bottom(r + 11, 6) + 3, note = row_bottom(r + 14, 6) + 3;
    const double numbers_bottom = row_bottom(r + 16, 6) + 3;
    f.box(supplier, codes, kRight, numbers_bottom);
    f.horizontal(supplier, kRight, bill);
    f.horizontal(supplier, kRight, note);
    f.label(column_x(42, 10), baseline(r + 10, 6), "Codice fiscale");
    f.label(column_x(72, 10), baseline(r + 10, 6), "Partita IVA");
    f.label(column_x(42, 10), baseline(r + 13, 6) - 1, "Bolletta n.");
    f.label(column_x(56, 10), baseline(r + 13, 6) - 1, "Data");
    f.label(column_x(42, 10), baseline(r + 15, 6) - 1, "D.d.t. n.");
    f.label(column_x(56, 10), baseline(r + 15, 6) - 1, "del");

    const double transport = row_top(r + 17, 6) + 2, transport_bottom = row_bottom(r + 18, 6) + 3;
    f.box(kLeft, transport, kRight, transport_bottom);
    f.vertical(column_x(26, 10) - 4, transport, transport_bottom);
    f.label(column_x(3, 10), baseline(r + 17, 6) - 1, "Trasporto a cura del");
    f.label(column_x(27, 10), baseline(r + 17, 6) - 1, "Vettore");

    const double weights = row_top(r + 20, 6) + 2, heads = row_bottom(r + 21, 6), bottom = row_bottom(r + 22, 6) + 4;
    const double left = column_x(26, 10) - 4, right = column_x(54, 10) + 4;
    f.band(left, weights, right, heads);
    f.box(left, weights, right, bottom);
    f.horizontal(left, right, heads);
    f.vertical(column_x(35.5, 10), weights, bottom);
    f.vertical(column_x(45.5, 10), weights, bottom);
    f.label(column_x(26, 10), baseline(r + 21, 6), "Peso lordo Kg");
    f.label(column_x(36, 10), baseline(r + 21, 6), "Tara Kg");
    f.label(column_x(46, 10), baseline(r + 21, 6), "Peso netto Kg");
    f.label(right + 20, baseline(r + 21, 6), "Firma del conferente");
    f.horizontal(right + 20, kRight, bottom);
}

}  // namespace

FormDrawing load_bill_form() {
    FormDrawing f;
    copy(f, 0);
    f.horizontal(kLeft, kRight, row_top(kSecondCopy / 2 + 12, 6), 0.3);
    copy(f, kSecondCopy);
    return f;
}

}  // namespace qira::forms
