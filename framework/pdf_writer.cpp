/*
 * Builds a complete PDF in memory from pages already drawn, appending it to the caller's string.
 * The writer first hands out object numbers for the fonts, pages, forms and placement texts, then
 * writes the bodies, which can therefore refer to objects that come later. Each body's offset is
 * noted as it starts, and the cross-reference table is made from those offsets at the end. Number
 * formatting and stream compression are separate helpers; the writer expects page content to be
 * compressed before it arrives.
 */
#include "framework/pdf_writer.h"

#include <zlib.h>

#include <charconv>
#include <cstdio>
#include <map>
#include <stdexcept>

namespace qira::framework {

namespace {

// The index is also the bit in a page's font mask and, plus one, the resource name: bit 2 is
// Courier-Oblique, used in the page as /F3. Reordering the names would change the face of drawn
// text.
constexpr const char* kFontNames[4] = {"Courier", "Courier-Bold", "Courier-Oblique", "Courier-BoldOblique"};

void append_number(std::string& out, size_t n) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    out.append(digits, end);
}

void append_reference(std::string& out, size_t object) {
    append_number(out, object);
    out += " 0 R";
}

// The objects of a file in the making, each at its offset.
class ObjectFile {
public:
    // Offsets count from the string's length at this moment, so the object must be made before the
    // header is appended; text already in the string then does not shift them.
    explicit ObjectFile(std::string& out) : out_(out), start_(out.size()) {}

    // Returns the first of `count` consecutive numbers. Offset 0 marks a number as not yet
    // written, which no real object can have because the header comes before it.
    size_t reserve(size_t count = 1) {
        const size_t first = offsets_.size() + 1;
        offsets_.resize(offsets_.size() + count, 0);
        return first;
    }
    // Object numbers start at 1 and the table at 0, hence the subtraction; at() throws for a
    // number that was not reserved.
    void begin(size_t object) {
        offsets_.at(object - 1) = out_.size() - start_;
        append_number(out_, object);
        out_ += " 0 obj\n";
    }
    void end() { out_ += "\nendobj\n"; }
    // `dictionary` must be empty or end in a space, since /Length follows directly. The length
    // counts the data alone, not the line end put before endstream.
    void stream(size_t object, std::string_view dictionary, std::string_view data) {
        begin(object);
        out_ += "<< ";
        out_ += dictionary;
        out_ += "/Length ";
        append_number(out_, data.size());
        out_ += " >>\nstream\n";
        out_ += data;
        out_ += "\nendstream";
        end();
    }
    // The cross-reference table and the trailer; object 1 is the catalogue.
    void finish() {
        const size_t xref = out_.size() - start_;
        out_ += "xref\n0 ";
        append_number(out_, offsets_.size() + 1);
        // Entry 0 is the head of the free list that the format requires, which is why the counts
        // here and in /Size are one more than the objects reserved.
        out_ += "\n0000000000 65535 f \n";
        for (size_t offset : offsets_) {
            if (offset == 0) throw std::logic_error("oggetto PDF non scritto");
            // Ten digits, the generation and the kind: 20 bytes an entry.
            char entry[20] = {'0', '0', '0', '0', '0', '0', '0', '0', '0', '0', ' ', '0', '0', '0', '0', '0', ' ', 'n', ' ', '\n'};
            // Fills the digits from the right over the zeros: offset 1234 becomes 0000001234.
            for (int digit = 9; digit >= 0 && offset > 0; --digit, offset /= 10)
                entry[digit] = static_cast<char>('0' + offset % 10);
            out_.append(entry, sizeof entry);
        }
        out_ += "trailer\n<< /Size ";
        append_number(out_, offsets_.size() + 1);
        out_ += " /Root 1 0 R >>\nstartxref\n";
        append_number(out_, xref);
        out_ += "\n%%EOF\n";
    }
    std::string& out() { return out_; }

private:
    std::string& out_;
    size_t start_;
    std::vector<size_t> offsets_;
};

}  // namespace

// Writes at most four decimals and no exponent, which PDF does not accept: 12.5 gives "12.5000",
// then "12.5"; 100 gives "100.0000", then "100". The point stops the zero stripping, so the zeros
// of 100 itself survive.
void append_pdf_number(std::string& out, double value) {
    char text[64];
    auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 4);
    // A value too long for the buffer, such as 1e60, is written as 0.
    if (error != std::errc()) {
        out += '0';
        return;
    }
    char* last = end;
    while (last > text && last[-1] == '0') --last;
    if (last > text && last[-1] == '.') --last;
    if (last == text + 1 && text[0] == '-') last = text;  // -0.00001 -> 0
    if (last == text || (last == text + 2 && text[0] == '-' && text[1] == '0')) {
        out += '0';
        return;
    }
    out.append(text, last);
}

std::string flate(std::string_view data) {
    // One compressor a thread, reset for each stream: setting one up costs
    // more than compressing a page. The fastest level: a page's drawing is
    // so repetitive that more effort saves only a few per cent.
    struct Compressor {
        z_stream z{};
        bool ready = deflateInit(&z, Z_BEST_SPEED) == Z_OK;
        ~Compressor() {
            if (ready) deflateEnd(&z);
        }
    };
    thread_local Compressor compressor;
    z_stream& z = compressor.z;
    if (!compressor.ready || deflateReset(&z) != Z_OK) throw std::runtime_error("compressione del PDF non riuscita");
    // deflateBound gives the worst-case size, so the single deflate call below can finish the
    // stream; any result but Z_STREAM_END is therefore an error.
    std::string out(deflateBound(&z, static_cast<uLong>(data.size())), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    if (deflate(&z, Z_FINISH) != Z_STREAM_END) throw std::runtime_error("compressione del PDF non riuscita");
    out.resize(z.total_out);
    return out;
}

// Appends to `out` without clearing it. If an exception leaves the function, `out` keeps the part
// written so far.
void write_pdf_file(const std::vector<PdfPagePlacement>& pages, std::string& out) {
    std::string version = "1.3";
    unsigned fonts = 0;
    for (const PdfPagePlacement& p : pages) {
        fonts |= p.page->fonts;
        // Compared as text: a form of version "1.7" raises the whole file from 1.3 to 1.7.
        if (p.form && p.form->version > version) version = p.form->version;
    }
    ObjectFile file(out);
    out += "%PDF-" + version + "\n%\xE2\xE3\xCF\xD3\n";
    // These must be the first two reservations: the trailer names object 1 as the root, and the
    // catalogue and pages name object 2 as the page tree.
    const size_t catalogue = file.reserve(), tree = file.reserve();

    size_t font_objects[4] = {0, 0, 0, 0};
    for (int k = 0; k < 4; ++k)
        if (fonts & (1u << k)) font_objects[k] = file.reserve();
    // Forms are shared by address, placement texts by their characters, so equal texts on
    // different pages become one stream.
    std::map<const PdfFormObjects*, size_t> forms;
    std::map<std::string_view, size_t> placements;
    struct Numbers { size_t page, content, before, after, form; };
    std::vector<Numbers> numbers;
    numbers.reserve(pages.size());
    // With one font and two pages over the same three-object form with the same `before` text, the
    // font is 3, the first page 4 and 5, the form 6 to 8, the text 9, and the second page 10 and
    // 11, reusing 6 and 9.
    for (const PdfPagePlacement& p : pages) {
        Numbers n{file.reserve(), file.reserve(), 0, 0, 0};
        if (p.form) {
            auto [form, added] = forms.emplace(p.form, 0);
            if (added) form->second = file.reserve(p.form->objects.size());
            n.form = form->second;
            for (auto [text, number] : {std::pair{p.before, &n.before}, std::pair{p.after, &n.after}}) {
                if (text.empty()) continue;
                auto [placement, new_one] = placements.emplace(text, 0);
                if (new_one) placement->second = file.reserve();
                *number = placement->second;
            }
        }
        numbers.push_back(n);
    }

    file.begin(catalogue);
    out += "<< /Type /Catalog /Pages 2 0 R >>";
    file.end();
    file.begin(tree);
    out += "<< /Type /Pages /Kids [";
    for (const Numbers& n : numbers) {
        out += ' ';
        append_reference(out, n.page);
    }
    out += " ] /Count ";
    append_number(out, pages.size());
    out += " >>";
    file.end();
    for (int k = 0; k < 4; ++k) {
        if (!font_objects[k]) continue;
        file.begin(font_objects[k]);
        out += "<< /Type /Font /Subtype /Type1 /BaseFont /";
        out += kFontNames[k];
        out += " /Encoding /WinAnsiEncoding >>";
        file.end();
    }
    // The map runs in address order, which may differ from numbering order; this does no harm, as
    // every offset is stored under its own number.
    for (const auto& [form, base] : forms) {
        for (size_t i = 0; i < form->objects.size(); ++i) {
            const PdfObjectText& object = form->objects[i];
            file.begin(base + i);
            size_t done = 0;
            // References are inserted at their positions in the text, which must be ascending. A
            // target is an index into the form's own list: with base 6, target 2 becomes "8 0 R".
            for (const auto& [at, target] : object.references) {
                out.append(object.text, done, at - done);
                append_reference(out, base + target);
                done = at;
            }
            out.append(object.text, done);
            file.end();
        }
    }
    for (const auto& [text, object] : placements) file.stream(object, {}, text);
    for (size_t i = 0; i < pages.size(); ++i) {
        const PdfPage& page = *pages[i].page;
        const Numbers& n = numbers[i];
        file.begin(n.page);
        out += "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 ";
        append_pdf_number(out, page.width);
        out += ' ';
        append_pdf_number(out, page.height);
        out += "] /Resources << /ProcSet [/PDF /Text]";
        if (page.fonts) {
            out += " /Font <<";
            for (int k = 0; k < 4; ++k) {
                if (!(page.fonts & (1u << k))) continue;
                out += " /F";
                append_number(out, static_cast<size_t>(k + 1));
                out += ' ';
                append_reference(out, font_objects[k]);
            }
            out += " >>";
        }
        // The reference is to the form's base number, so the first entry of its object list has to
        // be the form XObject itself.
        if (n.form) {
            out += " /XObject << /Fondo ";
            append_reference(out, n.form);
            out += " >>";
        }
        out += " >> /Contents ";
        // The streams of the array run as one, in this order, so what `after` paints lies over the
        // page's drawing and what `before` paints lies under it. Number 0 means the text was empty
        // and is skipped.
        if (n.before || n.after) {
            out += '[';
            for (size_t object : {n.before, n.content, n.after}) {
                if (!object) continue;
                append_reference(out, object);
                out += ' ';
            }
            out += ']';
        } else {
            append_reference(out, n.content);
        }
        out += " >>";
        file.end();
        // The filter is only declared here, nothing is compressed: the content must already be in
        // the zlib format that flate returns.
        file.stream(n.content, "/Filter /FlateDecode ", page.content);
    }
    file.finish();
}

}  // namespace qira::framework
