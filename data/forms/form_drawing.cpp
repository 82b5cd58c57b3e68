/*
 * Builds a one-page PDF by appending drawing operators to a single content string, in call order.
 * Callers measure down from the top edge while PDF measures up from the bottom, so each vertical
 * position is subtracted from the page height. Labels also record which fonts they used, and the
 * page carries that set along with the compressed content.
 */
#include "data/forms/form_drawing.h"

#include <stdexcept>

namespace qira::forms {

FormDrawing::FormDrawing(double width, double height) : width_(width), height_(height) {}

void FormDrawing::number(double v) {
    framework::append_pdf_number(content_, v);
    // The space keeps consecutive operands, and the operator after them, apart.
    content_ += ' ';
}

void FormDrawing::box(double left, double top, double right, double bottom, double line_width) {
    // Line width persists in a PDF content stream, so each stroked shape sets its own.
    number(line_width);
    content_ += "w ";
    number(left), number(height_ - bottom), number(right - left), number(bottom - top);
    content_ += "re S\n";
}

// The fill covers whatever was drawn there earlier, so call this before the box and labels that
// share the area. Black is restored afterwards, or later text would come out grey.
void FormDrawing::band(double left, double top, double right, double bottom, double gray) {
    number(gray);
    content_ += "g ";
    number(left), number(height_ - bottom), number(right - left), number(bottom - top);
    content_ += "re f 0 g\n";
}

void FormDrawing::horizontal(double left, double right, double y, double line_width) {
    number(line_width);
    content_ += "w ";
    number(left), number(height_ - y);
    content_ += "m ";
    number(right), number(height_ - y);
    content_ += "l S\n";
}

void FormDrawing::vertical(double x, double top, double bottom, double line_width) {
    number(line_width);
    content_ += "w ";
    number(x), number(height_ - top);
    content_ += "m ";
    number(x), number(height_ - bottom);
    content_ += "l S\n";
}

void FormDrawing::label(double x, double base, std::string_view text, double size, bool bold) {
    // Checked before anything is appended, so a rejected label leaves the drawing unchanged.
    for (char c : text)
        if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126)
            throw std::invalid_argument("etichetta non ASCII: " + std::string(text));
    fonts_ |= bold ? 2u : 1u;
    content_ += bold ? "BT /F2 " : "BT /F1 ";
    number(size);
    content_ += "Tf ";
    number(x), number(height_ - base);
    content_ += "Td (";
    for (char c : text) {
        // Parentheses delimit a PDF string and the backslash escapes, so each needs a backslash
        // before it.
        if (c == '(' || c == ')' || c == '\\') content_ += '\\';
        content_ += c;
    }
    content_ += ") Tj ET\n";
}

// Six characters at size 6 take 21.6 points, so the text starts that far left of the right edge.
void FormDrawing::label_right(double right, double base, std::string_view text, double size, bool bold) {
    // Courier's characters are 0.6 em wide.
    label(right - 0.6 * size * static_cast<double>(text.size()), base, text, size, bold);
}

framework::PdfPage FormDrawing::page() const {
    return {width_, height_, framework::flate(content_), fonts_};
}

std::string FormDrawing::pdf() const {
    // Kept in a local because the placement holds only its address while the file is written.
    const framework::PdfPage drawn = page();
    std::string out;
    framework::write_pdf_file({framework::PdfPagePlacement{&drawn, nullptr, {}, {}}}, out);
    return out;
}

}  // namespace qira::forms
