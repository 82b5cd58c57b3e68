// ZEZIRERA.PDF: the pallet list, its delivery voucher and its pallet label.
// The layout prints the consignee at 8 cpi from column 32 on rows 2-4 and
// 8-10 (the town on row 6 at 6 cpi, column 24), the list number, date,
// title and page on row 13 (8 cpi, columns 1 and 11, 5 cpi column 13, 8 cpi
// column 60), the rows from row 17 at 13 cpi (description 0, lot 55,
// calibre 66, packages 74, gross 80, tare 88, net 95), the totals on row 33
// (or two rows below a longer list), and the label in large type on rows
// 40-65.
#include "data/forms/delivered_forms.h"

namespace qira::forms {

namespace {

constexpr double kLeft = 12, kRight = 590;

void heading(FormDrawing& f) {
    const double consignee = column_x(32, 8) - 5, top = row_top(1, 6) + 4, bottom = row_bottom(10, 6) + 3;
    f.box(kLeft, top, consignee - 8, bottom);
    f.label(kLeft + 3, top + 6, "Mittente", 5.5);
    f.box(consignee, top, kRight, bottom);
    f.label(consignee + 3, top + 6, "Destinatario", 5.5);

    const double line = row_top(12, 6) - 4, line_bottom = row_bottom(13, 6) + 3;
    f.box(kLeft, line, kRight, line_bottom);
    const double date = column_x(10.5, 8), title = column_x(19.5, 8), page = column_x(58.5, 8);
    for (double x : {date, title, page}) f.vertical(x, line, line_bottom);
    f.label(kLeft + 3, line + 6.5, "Pedana n.");
    f.label(date + 3, line + 6.5, "Data");
    f.label(page + 3, line + 6.5, "Pagina");
}

void rows(FormDrawing& f) {
    const double top = row_top(15, 6) + 4, heads = row_bottom(16, 6) - 1, bottom = row_bottom(32, 6);
    const double total_bottom = row_bottom(33, 6) + 3;
    f.band(kLeft, top, kRight, heads);
    f.box(kLeft, top, kRight, total_bottom);
    f.horizontal(kLeft, kRight, heads);
    f.horizontal(kLeft, kRight, bottom, 0.8);
    struct Column {
        double column;
        const char* head;
    } columns[] = {{54.5, "Lotto"},    {65.5, "Calibro"}, {73.5, "Colli"},
                   {79.5, "Lordo Kg"}, {87, "Tara Kg"},   {94.5, "Netto Kg"}};
    const double head_base = baseline(16, 6) - 2;
    f.label(kLeft + 3, head_base, "Varieta' / descrizione");
    for (const Column& c : columns) {
        const double x = column_x(c.column, 13);
        f.vertical(x, top, total_bottom);
        f.label(x + 2, head_base, c.head, 5.5);
    }
}

void pallet_label(FormDrawing& f) {
    const double top = row_top(38, 6), bottom = row_bottom(66, 6);
    f.box(kLeft, top, kRight, bottom, 0.3);
    f.label(kLeft + 3, top + 7, "Etichetta della pedana: destinatario", 5.5);
}

}  // namespace

FormDrawing pallet_form() {
    FormDrawing f;
    heading(f);
    rows(f);
    pallet_label(f);
    return f;
}

}  // namespace qira::forms
