#include "framework/pdf_pipeline.h"

// libqpdf's smart pointers as std::shared_ptr, without its transition warning.
#define POINTERHOLDER_TRANSITION 4

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFAcroFormDocumentHelper.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>
#include <qpdf/BufferInputSource.hh>
#include <qpdf/QUtil.hh>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "archives/record.h"
#include "framework/pcl.h"
#include "platform/console/console.h"
#include "platform/outside/outside.h"
#include "platform/paths/paths.h"

namespace fs = std::filesystem;

namespace qira::framework {

namespace {

Outcome failure(std::string message) { return {false, std::move(message)}; }

void remove_quietly(const fs::path& path) {
    std::error_code ec;
    fs::remove(path, ec);
}

// PDFs are parsed from memory: copying pages and forms between PDFs visits
// every object, and from a file each visit is a seek.
std::unique_ptr<QPDF> parse_pdf(const std::string& bytes, const std::string& description) {
    auto buffer = new Buffer(bytes.size());
    std::copy(bytes.begin(), bytes.end(), buffer->getBuffer());
    auto pdf = std::make_unique<QPDF>();
    pdf->setSuppressWarnings(true);
    pdf->processInputSource(std::make_shared<BufferInputSource>(description, buffer, true));
    return pdf;
}

std::unique_ptr<QPDF> open_pdf(const fs::path& path) {
    std::string bytes;
    if (!read_whole_file(path, bytes)) throw std::runtime_error("impossibile leggere " + path.string());
    return parse_pdf(bytes, path.string());
}

// A FILE that collects what is written to it in memory.
class MemoryFile {
public:
    MemoryFile() : file_(open_memstream(&data_, &size_)) {
        if (!file_) throw std::runtime_error("memoria insufficiente");
    }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;
    ~MemoryFile() {
        if (file_) std::fclose(file_);
        std::free(data_);
    }
    FILE* file() const { return file_; }
    // What was written, valid while this lives.
    std::string_view close() {
        FILE* file = std::exchange(file_, nullptr);
        if (std::fclose(file) != 0) throw std::runtime_error("memoria insufficiente");
        return {data_, size_};
    }

private:
    char* data_ = nullptr;
    size_t size_ = 0;
    FILE* file_;
};

// Written in memory, then to disk in one write under a temporary name that
// is renamed at the end, so that the output either is whole or does not
// exist. The writer is given the temporary's name, as when it writes the
// file itself: that name goes into the identifier it makes for the PDF.
void write_pdf(QPDF& pdf, const fs::path& output, std::string* written = nullptr,
               Replace mode = Replace::durable) {
    fs::path temporary = output;
    temporary += ".tmp";
    MemoryFile memory;
    QPDFWriter writer(pdf);
    writer.setOutputFile(temporary.c_str(), memory.file(), false);
    // Streams are copied as they are, not decoded and compressed again.
    writer.setDecodeLevel(qpdf_dl_none);
    writer.setCompressStreams(false);
    writer.write();
    const std::string_view bytes = memory.close();
    if (!replace_file(output, bytes, mode)) throw std::runtime_error("impossibile scrivere " + output.string());
    if (written) written->assign(bytes);
}

// Runs a libqpdf step that writes `output` (replacing it whole at the
// end); any failure removes `output` and becomes a message naming the
// step's file.
template <typename Step>
Outcome guarded(const fs::path& output, const std::string& what, Step&& step) {
    try {
        step();
        return {true, {}};
    } catch (const std::exception& e) {
        remove_quietly(output);
        return failure(what + ": " + e.what());
    }
}

Outcome require_file(const fs::path& path, std::string_view what) {
    std::error_code ec;
    if (fs::is_regular_file(path, ec)) return {true, {}};
    return failure(std::string(what) + " non trovato: " + path.string());
}

std::string hex(std::string_view bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) out += digits[c >> 4], out += digits[c & 15];
    return out;
}

// The background page as a form XObject of `target`. A plain page with one
// content stream becomes the form as it stands, its data copied still
// compressed; libqpdf's general form (which takes care of rotation and
// user units, and joins several content streams) has its data compressed
// anew at every write, which is most of the cost of a page.
QPDFObjectHandle form_xobject(QPDF& target, QPDFPageObjectHelper background) {
    QPDFObjectHandle page = background.getObjectHandle();
    QPDFObjectHandle contents = page.getKey("/Contents");
    QPDFObjectHandle rotate = background.getAttribute("/Rotate", false);
    const bool plain = contents.isStream() && page.getKey("/UserUnit").isNull() &&
                       (rotate.isNull() || (rotate.isInteger() && rotate.getIntValue() == 0));
    if (!plain) return target.copyForeignObject(background.getFormXObjectForPage());
    QPDFObjectHandle form = target.copyForeignObject(contents);
    QPDFObjectHandle dictionary = form.getDict();
    dictionary.replaceKey("/Type", QPDFObjectHandle::newName("/XObject"));
    dictionary.replaceKey("/Subtype", QPDFObjectHandle::newName("/Form"));
    dictionary.replaceKey("/BBox", QPDFObjectHandle::newFromRectangle(
                                       background.getMediaBox().getArrayAsRectangle()));
    QPDFObjectHandle resources = background.getAttribute("/Resources", false);
    if (resources.isDictionary()) {
        // Only indirect objects cross from one PDF to another.
        if (!resources.isIndirect()) resources = page.getOwningQPDF()->makeIndirectObject(resources);
        dictionary.replaceKey("/Resources", target.copyForeignObject(resources));
    } else {
        dictionary.replaceKey("/Resources", QPDFObjectHandle::newDictionary());
    }
    return form;
}

// The first page of `form` under or over every page of `pages`, written as
// `output` (and its bytes as `written`).
void lay_background(QPDF& pages, QPDF& form, const fs::path& output, bool in_front,
                    std::string* written = nullptr) {
    const std::vector<QPDFPageObjectHelper> form_pages = QPDFPageDocumentHelper(form).getAllPages();
    if (form_pages.empty()) throw std::runtime_error("il PDF di sfondo non ha pagine");
    const QPDFObjectHandle xobject = form_xobject(pages, form_pages.front());
    for (QPDFPageObjectHelper page : QPDFPageDocumentHelper(pages).getAllPages()) {
        QPDFObjectHandle resources = page.getAttribute("/Resources", true);
        if (!resources.isDictionary()) {
            resources = QPDFObjectHandle::newDictionary();
            page.getObjectHandle().replaceKey("/Resources", resources);
        }
        if (!resources.getKey("/XObject").isDictionary())
            resources.replaceKey("/XObject", QPDFObjectHandle::newDictionary());
        QPDFObjectHandle xobjects = resources.getKey("/XObject");
        std::string name = "/Fondo";
        while (xobjects.hasKey(name)) name += "x";
        xobjects.replaceKey(name, xobject);
        const std::string place = page.placeFormXObject(
            xobject, name, page.getMediaBox().getArrayAsRectangle(), true, true, false);
        if (in_front) {
            // The page's own drawing is closed in its own graphics state
            // first, so the form lands where it belongs.
            page.addPageContents(QPDFObjectHandle::newStream(&pages, "q\n"), true);
            page.addPageContents(QPDFObjectHandle::newStream(&pages, "\nQ\n" + place), false);
        } else {
            page.addPageContents(QPDFObjectHandle::newStream(&pages, place + "\n"), true);
        }
    }
    write_pdf(pages, output, written, Replace::scratch);
}

}  // namespace

Outcome place_background(const fs::path& page_pdf, const fs::path& background,
                         const fs::path& output, bool in_front) {
    for (const auto& [path, what] : {std::pair{page_pdf, "PDF della pagina"},
                                     std::pair{background, "PDF di sfondo"}}) {
        if (Outcome found = require_file(path, what); !found.ok) {
            remove_quietly(output);
            return found;
        }
    }
    return guarded(output, "Impossibile applicare lo sfondo " + background.string(), [&] {
        std::unique_ptr<QPDF> pages = open_pdf(page_pdf);
        std::unique_ptr<QPDF> form = open_pdf(background);
        lay_background(*pages, *form, output, in_front);
    });
}

namespace {

// The parsed PDF of an input whose file still holds what was written from
// it, or null when the file must be read.
using ParsedInput = std::function<std::shared_ptr<QPDF>(const fs::path&)>;

Outcome join(const std::vector<fs::path>& inputs, const fs::path& output, const ParsedInput& parsed) {
    for (const fs::path& input : inputs) {
        if (Outcome found = require_file(input, "PDF da unire"); !found.ok) {
            remove_quietly(output);
            return found;
        }
    }
    return guarded(output, "Impossibile unire i PDF in " + output.string(), [&] {
        std::vector<std::shared_ptr<QPDF>> sources;
        QPDF joined;
        joined.emptyPDF();
        QPDFPageDocumentHelper target(joined);
        for (const fs::path& input : inputs) {
            std::shared_ptr<QPDF> source = parsed ? parsed(input) : nullptr;
            if (!source) source = open_pdf(input);
            sources.push_back(std::move(source));
            for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(*sources.back()).getAllPages())
                target.addPage(page, false);
        }
        write_pdf(joined, output);
    });
}

}  // namespace

struct PdfPipeline::LaidPage {
    std::shared_ptr<QPDF> pdf;
    // The background its form was copied from, whose data the form may
    // still be read from.
    std::shared_ptr<QPDF> background;
    std::string written;  // the page file as written
};

Outcome join_pdfs(const std::vector<fs::path>& inputs, const fs::path& output) {
    return join(inputs, output, nullptr);
}

std::string pdf_string(std::string_view cp437_text) {
    const std::u32string_view table = console::cp437_table();
    std::string out = "(";
    for (unsigned char c : cp437_text) {
        switch (c) {
            case '(': case ')': case '\\': out += '\\'; out += static_cast<char>(c); continue;
            case '\r': out += "\\r"; continue;
            case '\n': out += "\\n"; continue;
            default: break;
        }
        if (c < 32 || c == 127) {
            char octal[8];
            std::snprintf(octal, sizeof octal, "\\%03o", c);
            out += octal;
        } else if (c < 128) {
            out += static_cast<char>(c);
        } else {
            // The Latin letters of the code page are the same code points in
            // the PDF's own encoding; others have no single byte there.
            const char32_t u = table[c];
            out += u >= 0xA0 && u <= 0xFF ? static_cast<char>(u) : '?';
        }
    }
    out += ')';
    return out;
}

std::string pdf_identifier(const fs::path& pdf, std::string* message) {
    std::string first(32, '0'), second(32, '0');
    try {
        std::unique_ptr<QPDF> form = open_pdf(pdf);
        QPDFObjectHandle id = form->getTrailer().getKey("/ID");
        if (id.isArray() && id.getArrayNItems() == 2 && id.getArrayItem(0).isString() &&
            id.getArrayItem(1).isString()) {
            first = hex(id.getArrayItem(0).getStringValue());
            second = hex(id.getArrayItem(1).getStringValue());
        }
    } catch (const std::exception& e) {
        if (message) *message = "Modulo PDF non leggibile: " + pdf.string() + ": " + e.what();
    }
    return "<" + first + "><" + second + ">";
}

Outcome fill_form(const fs::path& form, const fs::path& fdf, const fs::path& output) {
    for (const auto& [path, what] : {std::pair{form, "Modulo PDF"}, std::pair{fdf, "File dati modulo"}}) {
        if (Outcome found = require_file(path, what); !found.ok) {
            remove_quietly(output);
            return found;
        }
    }
    std::string missing;
    Outcome result = guarded(output, "Impossibile compilare il modulo " + form.string(), [&] {
        std::string text;
        if (!read_whole_file(fdf, text)) throw std::runtime_error("impossibile leggere " + fdf.string());
        const size_t begin = text.find("1 0 obj");
        const size_t end = text.find("endobj", begin == std::string::npos ? 0 : begin);
        if (begin == std::string::npos || end == std::string::npos)
            throw std::runtime_error("file dati modulo senza oggetto 1 0 obj");
        QPDFObjectHandle root =
            QPDFObjectHandle::parse(text.substr(begin + 7, end - begin - 7), fdf.string());
        QPDFObjectHandle fields = root.getKey("/FDF").getKey("/Fields");
        if (!fields.isArray()) throw std::runtime_error("file dati modulo senza /Fields");

        std::unique_ptr<QPDF> pdf = open_pdf(form);
        QPDFAcroFormDocumentHelper acroform(*pdf);
        std::map<std::string, QPDFFormFieldObjectHelper> by_name;
        for (QPDFFormFieldObjectHelper& field : acroform.getFormFields())
            by_name.emplace(field.getFullyQualifiedName(), field);
        for (QPDFObjectHandle entry : fields.aitems()) {
            QPDFObjectHandle name = entry.getKey("/T");
            QPDFObjectHandle value = entry.getKey("/V");
            if (!name.isString()) throw std::runtime_error("campo senza nome /T");
            auto found = by_name.find(name.getUTF8Value());
            if (found == by_name.end()) {
                missing += (missing.empty() ? "" : ", ") + name.getUTF8Value();
                continue;
            }
            found->second.setV(value.isString() ? value : QPDFObjectHandle::newString(""), true);
        }
        if (!missing.empty()) throw std::runtime_error("campi assenti nel modulo: " + missing);
        acroform.generateAppearancesIfNeeded();
        write_pdf(*pdf, output);
    });
    return result;
}

fs::path PdfPipeline::file(std::string_view name) const {
    return folder.empty() ? fs::path(name) : folder / name;
}

fs::path PdfPipeline::print_file() const { return file("LASER" + name_suffix); }

fs::path PdfPipeline::laser_pdf() const { return file("LASER" + name_suffix + ".PDF"); }

fs::path PdfPipeline::page_file(std::string_view page) const {
    return file("LAS" + std::string(page) + name_suffix + ".PDF");
}

fs::path PdfPipeline::resolve_name(std::string_view name) const {
    // A Windows folder in the name ("C:\QIRA\MODULI\PASS.PDF") maps
    // under the root; a bare name lives in the working folder.
    if (folder.empty() || paths::map_windows_path(name).is_absolute()) return paths::resolve(name);
    return paths::resolve((folder / paths::map_windows_path(name)).string());
}

Outcome PdfPipeline::one_page_over(std::string_view bytes, std::string_view background) {
    std::error_code ec;
    fs::remove(laser_pdf(), ec);
    if (!replace_file(print_file(), bytes, Replace::scratch))
        return failure("Impossibile scrivere il file di stampa " + print_file().string());
    background_file = std::string(background);
    overlay_flag = 0;
    page_counter = 1;
    page_text = "1";
    if (Outcome laid = PTKST(); !laid.ok) {
        remove_quietly(laser_pdf());
        return laid;
    }
    const fs::path page = page_file("1");
    fs::rename(page, laser_pdf(), ec);
    if (ec) {
        remove_quietly(page);
        remove_quietly(laser_pdf());
        return failure("Impossibile preparare " + laser_pdf().string() + ": " + ec.message());
    }
    return {true, {}};
}

Outcome PdfPipeline::PTKST(ScreenBuffer* screen) {
    if (screen) {
        if (status_window_flag == 0) {
            WindowDescriptor window = window_at(1, 1, 3, 50);
            window.title_position = 2;
            window.shadow = 2;
            window.text_colour = window.frame_colour = 224;
            window.title_colour = 112;
            status_window_handle = FINAPRI(*screen, window, "");
            status_window_flag = 1;
            screen->write(1, 1, std::string(48, ' '), console::make_attr(0, 14));
        }
        screen->write(1, 1, "Pagina  " + std::to_string(page_counter), console::make_attr(0, 14));
    }
    const fs::path page = page_file(page_text);
    laid_pages_.erase(page.native());
    std::string bytes;
    const PclConversion converted = pcl_file_to_pdf(print_file(), laser_pdf(), &bytes);
    if (!converted.ok) {
        remove_quietly(page);
        return failure(converted.message);
    }
    const fs::path background = resolve_name(background_file);
    if (Outcome found = require_file(background, "PDF di sfondo"); !found.ok) {
        remove_quietly(page);
        return found;
    }
    return guarded(page, "Impossibile applicare lo sfondo " + background.string(), [&] {
        // The background is read once for all the pages of a run, and again
        // when it changes.
        std::error_code ec;
        const fs::file_time_type changed = fs::last_write_time(background, ec);
        if (!background_pdf_ || background_path_ != background || background_time_ != changed) {
            background_pdf_.reset();
            background_pdf_ = open_pdf(background);
            background_path_ = background;
            background_time_ = changed;
        }
        std::shared_ptr<QPDF> pages = parse_pdf(bytes, laser_pdf().string());
        std::string written;
        lay_background(*pages, *background_pdf_, page, overlay_flag == 999, &written);
        laid_pages_[page.native()] =
            std::make_shared<const LaidPage>(LaidPage{pages, background_pdf_, std::move(written)});
    });
}

Outcome PdfPipeline::PTKUN() {
    std::vector<fs::path> pages;
    for (int n = 1; n <= page_counter; ++n) pages.push_back(page_file(std::to_string(n)));
    if (pages.empty()) {
        remove_quietly(laser_pdf());
        return failure("Nessuna pagina da unire in LASER.PDF");
    }
    // A page file that still holds what PTKST wrote is taken from its parsed
    // copy (reading a file back costs far less than parsing it). The copies
    // go once joined, as a new run writes its pages afresh.
    const std::map<std::string, std::shared_ptr<const LaidPage>> laid = std::exchange(laid_pages_, {});
    std::string on_disk;
    const Outcome joined = join(pages, laser_pdf(), [&](const fs::path& input) -> std::shared_ptr<QPDF> {
        const auto found = laid.find(input.native());
        if (found == laid.end() || !read_whole_file(input, on_disk) || on_disk != found->second->written)
            return nullptr;
        return found->second->pdf;
    });
    if (!joined.ok) return joined;
    return PTKCOM();
}

Outcome PdfPipeline::PTKCOM() {
    if (collecting_flag <= 0) return {true, {}};
    const fs::path laser = laser_pdf(), collected = file("LOLVA1.PDF");
    if (collecting_flag == 1) {
        // Copied under a temporary name, so a failed copy keeps the old one.
        fs::path temporary = collected;
        temporary += ".tmp";
        std::error_code ec;
        fs::copy_file(laser, temporary, fs::copy_options::overwrite_existing, ec);
        if (!ec) fs::rename(temporary, collected, ec);
        if (ec) {
            remove_quietly(temporary);
            return failure("Impossibile copiare LASER.PDF in LOLVA1.PDF: " + ec.message());
        }
        return {true, {}};
    }
    const fs::path result = file("LOLVA.PDF");
    Outcome joined = join_pdfs({collected, laser}, result);
    if (joined.ok) {
        std::error_code ec;
        fs::rename(result, collected, ec);
        if (ec) joined = failure("Impossibile aggiornare LOLVA1.PDF: " + ec.message());
    }
    remove_quietly(result);
    return joined;
}

Outcome PdfPipeline::PTKUN_MU() {
    const fs::path laser = laser_pdf();
    remove_quietly(laser);
    const std::string prefix = archives::trim(page_file_prefix);
    std::vector<fs::path> pages;
    std::error_code ec;
    for (const fs::directory_entry& entry :
         fs::directory_iterator(folder.empty() ? fs::path(".") : folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.size() >= prefix.size() + 4 && name.compare(0, prefix.size(), prefix) == 0 &&
            name.compare(name.size() - 4, 4, ".PDF") == 0 &&
            entry.is_regular_file())
            pages.push_back(file(name));
    }
    std::sort(pages.begin(), pages.end());
    if (pages.empty()) return failure("Nessun PDF che inizi con " + prefix + " da unire");
    if (Outcome joined = join_pdfs(pages, laser); !joined.ok) return joined;
    return PTKCOM();
}

Outcome PdfPipeline::FDF_INI() {
    form_data.close();
    const fs::path path = file("LASER.FDF");
    remove_quietly(path);
    form_data.clear();
    form_data.open(path, std::ios::binary | std::ios::trunc);
    if (!form_data) return failure("Impossibile creare " + path.string());
    form_data << "%FDF-1.2%\xE2\xE3\xCF\xD3\r\n1 0 obj\r\n<<\r\n  /FDF\r\n  << /Fields [\r\n";
    return {true, {}};
}

void PdfPipeline::form_field(std::string_view name, std::string_view value) {
    form_data << "    << /V " << pdf_string(value) << "/T " << pdf_string(name) << ">>\r\n";
}

Outcome PdfPipeline::FDF_FIN() {
    const fs::path form = resolve_name(form_file);
    std::string problem;
    const std::string identifier = pdf_identifier(form, &problem);
    form_data << "  ]\r\n  /F " << pdf_string(form_file) << "/ID [ " << identifier
              << " ] >>\r\n>>\r\nendobj\r\ntrailer\r\n<</Root 1 0 R>>\r\n%%EOF\r\n";
    form_data.close();
    if (!form_data) return failure("Errore di scrittura di " + file("LASER.FDF").string());
    if (!problem.empty()) {
        remove_quietly(laser_pdf());
        return failure(problem);
    }
    const fs::path filled = laser_pdf();
    if (Outcome done = fill_form(form, file("LASER.FDF"), filled); !done.ok) return done;
    return open_mode == 1 ? outside::print_file(filled.string()) : outside::open_document(filled.string());
}

}  // namespace qira::framework
