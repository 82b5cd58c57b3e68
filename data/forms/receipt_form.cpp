// BUONOC.PDF: the citrus delivery receipt ("bolletta di carico"). The
// layout prints at 10 cpi and 6 lpi: the company on rows 1-7 (column 1),
// the grower's code on row 1 (column 71) and the grower on rows 2-5 and 9
// (column 42), number and date on row 12 (8 cpi, columns 39 and 44), the
// delivery note, its date and the kind on row 15 (columns 49, 56, 67), the
// transport on rows 17-18 (column 42), the product line on rows 24-25 at
// 15 cpi, and the amounts at 8 cpi, column 52, on rows 49, 51 and 54.
#include "data/forms/delivered_forms.h"

namespace qira::forms {

namespace {

constexpr double kLeft = 12, kRight = 590;

void parties(FormDrawing& f) {
    const double grower = column_x(42, 10) - 5;
    f.box(kLeft, 4, grower - 8, row_bottom(7, 6) + 4);
    f.label(kLeft + 3, 10.5, "Ditta", 5.5);
    f.box(grower, 4, kRight, row_bottom(9, 6) + 3);
    f.label(grower + 3, 10.5, "Conferente", 5.5);
    f.label_right(column_x(71, 10) - 3, baseline(1, 6), "Codice");
    f.horizontal(grower, kRight, row_top(8, 6) + 1);
    f.label(column_x(42, 10), baseline(8, 6) + 1, "Codice fiscale - Partita IVA");
}

void receipt_line(FormDrawing& f) {
    const double left = column_x(42, 10) - 5;
    f.label(kLeft + 10, baseline(12, 6), "BOLLETTA DI CARICO", 14, true);
    const double top = row_top(11, 6) + 2, middle = row_bottom(12, 6) + 3, lower = row_bottom(15, 6) + 3;
    const double bottom = row_bottom(18, 6) + 3;
    f.box(left, top, kRight, bottom);
    f.horizontal(left, kRight, middle);
    f.horizontal(left, kRight, lower);
    f.label(column_x(39, 8), top + 6.5, "Bolletta n.");
    f.label(column_x(44, 8), top + 6.5, "Data");
    f.label(column_x(49, 10), baseline(14, 6) - 1, "D.d.t. n.");
    f.label(column_x(56, 10), baseline(14, 6) - 1, "del");
    f.label(column_x(67, 10), baseline(14, 6) - 1, "Tipo conferimento");
    f.label(column_x(42, 10), baseline(16, 6), "Trasporto a cura del / vettore");
}

void product_line(FormDrawing& f) {
    const double top = row_top(22, 6) + 2, heads = row_bottom(23, 6), bottom = row_bottom(25, 6) + 4;
    f.band(kLeft, top, kRight, heads);
    f.box(kLeft, top, kRight, bottom);
    f.horizontal(kLeft, kRight, heads);
    struct Column {
        double column;
        const char* head;
    } columns[] = {{33.5, "U.M."},        {37.5, "Casse"},     {42.5, "Lordo Kg"},   {51.5, "Tara Kg"},
                   {61.5, "Netto tara"},   {70.5, "Scarto Kg"}, {80.5, "Netto Kg"},   {90.5, "Prezzo/Kg"},
                   {100.5, "Imponibile"}, {111.5, "IVA%"}};
    f.label(kLeft + 3, baseline(23, 6), "Prodotto", 5.5);
    for (const Column& c : columns) {
        const double x = column_x(c.column, 15);
        f.vertical(x, top, bottom);
        f.label(x + 2, baseline(23, 6), c.head, 5.5);
    }
}

void amounts(FormDrawing& f) {
    const double left = 395, top = row_top(48, 6) + 4, bottom = row_bottom(54, 6) + 4;
    f.box(left, top, kRight, bottom);
    f.horizontal(left, kRight, row_bottom(49, 6) + 4);
    f.horizontal(left, kRight, row_top(53, 6) + 2);
    f.label(left + 4, baseline(49, 6), "Imponibile", 7);
    f.label(left + 4, baseline(51, 6), "IVA", 7);
    f.label(left + 4, baseline(54, 6), "Totale", 7, true);
}

void signatures(FormDrawing& f) {
    const double top = row_top(58, 6), bottom = row_bottom(62, 6);
    f.box(kLeft, top, 290, bottom);
    f.box(300, top, kRight, bottom);
    f.label(kLeft + 3, top + 7, "Firma del conferente");
    f.label(303, top + 7, "Firma per ricevuta");
}

}  // namespace

FormDrawing receipt_form() {
    FormDrawing f;
    parties(f);
    receipt_line(f);
    product_line(f);
    amounts(f);
    signatures(f);
    return f;
}

}  // namespace qira::forms
