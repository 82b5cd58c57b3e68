// FATTURA.PDF: the background of the full page layout of the documents.
// Its boxes follow the layout's places: the sender rows 2-9 (plain paper),
// the addressee at column 49 (12 cpi) rows 8-13, VAT number and tax code on
// row 16, number, date, title and page on row 20, payment, bank, IBAN and
// due dates on rows 21-22, the lines from row 24 to row 57 with their
// columns (unit 51, quantity 54, price 66, discounts 107 at 17 cpi, amount
// 80, VAT code 92), the VAT summary at column 60 (15 cpi) from row 118 at
// 12 lpi, the totals at column 57 (9 cpi) on rows 60, 62 and 66, and the
// transport block at column 0 (13 cpi) from row 115 at 12 lpi.
#include "data/forms/delivered_forms.h"

namespace qira::forms {

namespace {

constexpr double kLeft = 12, kRight = 590;

void sender_area(FormDrawing& f, double right) {
    f.box(kLeft, 14, right, row_bottom(9, 6) + 3);
    f.label(kLeft + 3, 21, "Cedente / prestatore");
}

void addressee_area(FormDrawing& f, double left) {
    f.box(left, row_top(8, 6) - 2, kRight, row_bottom(13, 6) + 2);
    f.label(left + 3, baseline(8, 6), "Spett.le / cessionario committente");
    f.label_right(column_x(90, 12) - 3, baseline(8, 6), "Cod. cliente");
    // VAT number and tax code on row 16: the tax code follows an 11-digit
    // VAT number and ten blanks.
    const double top = row_top(15, 6), bottom = row_bottom(16, 6) + 3;
    f.box(left, top, kRight, bottom);
    f.vertical(column_x(65, 12), top, bottom);
    f.label(column_x(49, 12), baseline(15, 6) + 1, "Partita IVA");
    f.label(column_x(70, 12), baseline(15, 6) + 1, "Codice fiscale");
}

void document_line(FormDrawing& f) {
    const double top = row_top(19, 6) - 2, middle = row_bottom(20, 6) + 3, bottom = row_top(23, 6) + 2;
    f.box(kLeft, top, kRight, bottom);
    f.horizontal(kLeft, kRight, middle);
    // Number and series (10 cpi, columns 0-11), date (13-22), title (9 cpi
    // from column 20, after its leading blank), page (74-75).
    const double date = column_x(12.5, 10), title = column_x(23.5, 10), page = column_x(73, 10);
    for (double x : {date, title, page}) f.vertical(x, top, middle);
    const double label_base = top + 7;
    f.label(kLeft + 3, label_base, "Numero");
    f.label(date + 3, label_base, "Data");
    f.label(title + 3, label_base, "Tipo documento");
    f.label(page + 3, label_base, "Pagina");
    // Payment (15 cpi from column 19) and due dates (20 cpi from column 2)
    // on the left; bank name and IBAN (15 cpi from column 72) on the right.
    const double bank = column_x(59.5, 15);
    f.vertical(bank, middle, bottom);
    f.label(kLeft + 3, baseline(21, 6), "Pagamento");
    f.label(bank + 3, baseline(21, 6), "Banca");
}

void lines_area(FormDrawing& f) {
    const double top = row_top(23, 6) + 2, heads = row_bottom(23, 6) + 1, bottom = row_bottom(57, 6);
    f.band(kLeft, top, kRight, heads);
    f.box(kLeft, top, kRight, bottom);
    f.horizontal(kLeft, kRight, heads);
    struct Column {
        double divider;
        const char* head;
    } columns[] = {
        {column_x(50.7, 12), "U.M."},       {column_x(53.5, 12), "Quantita'"},
        {column_x(64.5, 12), "Prezzo"},     {column_x(106.8, 17), "Sc.%"},
        {column_x(79.75, 12), "Importo"},    {column_x(91, 12), "IVA"},
    };
    const double head_base = baseline(23, 6);
    f.label(kLeft + 3, head_base, "Descrizione");
    for (const Column& c : columns) {
        f.vertical(c.divider, top, bottom);
        f.label(c.divider + 2, head_base, c.head);
    }
}

void vat_summary(FormDrawing& f) {
    // The layout prints its own heads ("Imponibile  Al% IVA") on row 118
    // at 12 lpi; the band lies under them, the rows follow from row 60.
    const double left = column_x(59.4, 15), right = column_x(90.6, 15);
    const double top = row_top(117.7, 12), heads = row_bottom(119, 12), bottom = row_bottom(64, 6) + 2;
    f.band(left, top, right, heads);
    f.box(left, top, right, bottom);
}

void totals(FormDrawing& f) {
    const double left = column_x(56.5, 9);
    // Each total under its label: taxable on row 60, VAT on row 62, the
    // document total (bold) on row 66 below the rounding or withholding
    // of row 65.
    const double top = row_top(117.7, 12), second = row_bottom(60, 6) + 2, third = row_top(63, 6) + 6;
    const double bottom = row_bottom(66, 6) + 4;
    f.box(left, top, kRight, bottom);
    f.horizontal(left, kRight, second);
    f.box(left, third, kRight, bottom, 1.2);
    f.label(left + 3, baseline(59, 6) - 1, "Totale imponibile");
    f.label(left + 3, baseline(61, 6), "Totale IVA");
    f.label(left + 3, baseline(64, 6), "Totale documento", 6.5, true);
}

void transport_area(FormDrawing& f) {
    // The layout prints the captions and the rules of its fields; the box
    // holds them, from the start date (row 115 at 12 lpi) to the packages
    // (row 133).
    const double right = column_x(29.2, 13), top = row_bottom(57, 6) + 1, bottom = row_bottom(133, 12) + 2;
    f.box(kLeft, top, right, bottom);
    f.label(kLeft + 3, bottom + 7, "Dati del trasporto (documento di accompagnamento)", 5.5);
}

}  // namespace

FormDrawing invoice_form() {
    FormDrawing f;
    const double addressee = column_x(49, 12) - 5;
    sender_area(f, addressee - 8);
    addressee_area(f, addressee);
    document_line(f);
    lines_area(f);
    vat_summary(f);
    totals(f);
    transport_area(f);
    return f;
}

}  // namespace qira::forms
