#include "framework/pdf_pipeline.h"

// libqpdf's smart pointers as std::shared_ptr, without its transition warning.
#define POINTERHOLDER_TRANSITION 4

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFAcroFormDocumentHelper.hh>
#include <qpdf/QPDFMatrix.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>
#include <qpdf/BufferInputSource.hh>
#include <qpdf/QUtil.hh>

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <tuple>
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
#include "platform/paths/suite_files.h"
#include "platform/paths/work_file.h"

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

// The first page of a background PDF as a form XObject with every object
// it needs, ready to be written into any number of our files. A plain page
// with one content stream becomes the form as it stands, its data still
// compressed; another (rotated, with a user unit or several content
// streams) goes through libqpdf's general form, which takes care of those.
class FormObjects {
public:
    explicit FormObjects(PdfFormObjects& out) : out_(out) {}

    void add_form(QPDF& background, QPDFObjectHandle form) {
        out_.version = background.getPDFVersion();
        add(form);
        while (!pending_.empty()) {
            QPDFObjectHandle object = pending_.front();
            pending_.pop_front();
            PdfObjectText text;
            write_object(object, text);
            out_.objects[index_.at(object.getObjGen())] = std::move(text);
        }
    }

private:
    size_t add(QPDFObjectHandle object) {
        const auto [found, added] = index_.emplace(object.getObjGen(), out_.objects.size());
        if (added) {
            out_.objects.emplace_back();
            pending_.push_back(object);
        }
        return found->second;
    }

    static bool is_page(QPDFObjectHandle object) {
        if (!object.isDictionary()) return false;
        QPDFObjectHandle type = object.getKey("/Type");
        return type.isName() && (type.getName() == "/Page" || type.getName() == "/Pages");
    }

    void write_object(QPDFObjectHandle object, PdfObjectText& out) {
        if (object.isStream()) {
            QPDFObjectHandle dictionary = object.getDict();
            const std::shared_ptr<Buffer> data = object.getRawStreamData();
            out.text += "<<";
            for (const std::string& key : dictionary.getKeys()) {
                if (key == "/Length") continue;
                out.text += QPDFObjectHandle::newName(key).unparse();
                out.text += ' ';
                write_value(dictionary.getKey(key), out);
                out.text += ' ';
            }
            out.text += "/Length " + std::to_string(data->getSize()) + " >>\nstream\n";
            out.text.append(reinterpret_cast<const char*>(data->getBuffer()), data->getSize());
            out.text += "\nendstream";
        } else if (is_page(object)) {
            // A page of the background reached from its resources (an
            // annotation's /P): not carried into our file.
            out.text += "null";
        } else {
            write_direct(object, out);
        }
    }

    void write_value(QPDFObjectHandle value, PdfObjectText& out) {
        if (!value.isIndirect()) return write_direct(value, out);
        if (value.isNull()) {
            out.text += "null";  // a reference to an object that does not exist
            return;
        }
        out.references.emplace_back(out.text.size(), add(value));
    }

    void write_direct(QPDFObjectHandle value, PdfObjectText& out) {
        if (value.isArray()) {
            out.text += '[';
            for (QPDFObjectHandle item : value.aitems()) {
                write_value(item, out);
                out.text += ' ';
            }
            out.text += ']';
        } else if (value.isDictionary()) {
            out.text += "<<";
            for (const std::string& key : value.getKeys()) {
                out.text += QPDFObjectHandle::newName(key).unparse();
                out.text += ' ';
                write_value(value.getKey(key), out);
                out.text += ' ';
            }
            out.text += ">>";
        } else if (value.isNull() || value.isBool() || value.isInteger() || value.isReal() ||
                   value.isName() || value.isString()) {
            out.text += value.unparseResolved();
        } else {
            out.text += "null";
        }
    }

    PdfFormObjects& out_;
    std::map<QPDFObjGen, size_t> index_;
    std::deque<QPDFObjectHandle> pending_;
};

// The form XObject of the background's first page, made inside the
// background's own parsed copy.
QPDFObjectHandle background_form(QPDF& background) {
    const std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(background).getAllPages();
    if (pages.empty()) throw std::runtime_error("il PDF di sfondo non ha pagine");
    QPDFPageObjectHelper first = pages.front();
    QPDFObjectHandle page = first.getObjectHandle();
    QPDFObjectHandle contents = page.getKey("/Contents");
    QPDFObjectHandle rotate = first.getAttribute("/Rotate", false);
    const bool plain = contents.isStream() && page.getKey("/UserUnit").isNull() &&
                       (rotate.isNull() || (rotate.isInteger() && rotate.getIntValue() == 0));
    if (!plain) return first.getFormXObjectForPage();
    QPDFObjectHandle form = QPDFObjectHandle::newStream(&background);
    QPDFObjectHandle source = contents.getDict();
    form.replaceStreamData(contents.getRawStreamData(), source.getKey("/Filter"), source.getKey("/DecodeParms"));
    QPDFObjectHandle dictionary = form.getDict();
    dictionary.replaceKey("/Type", QPDFObjectHandle::newName("/XObject"));
    dictionary.replaceKey("/Subtype", QPDFObjectHandle::newName("/Form"));
    dictionary.replaceKey("/BBox", QPDFObjectHandle::newFromRectangle(first.getMediaBox().getArrayAsRectangle()));
    QPDFObjectHandle resources = first.getAttribute("/Resources", false);
    dictionary.replaceKey("/Resources", resources.isDictionary() ? resources : QPDFObjectHandle::newDictionary());
    return form;
}

}  // namespace

// A background read once for the pages laid on it: its form ready to be
// written, and how it is placed on a page of each size.
struct PdfPipeline::Background {
    std::shared_ptr<QPDF> pdf;
    QPDFObjectHandle form;
    PdfFormObjects objects;
    // The drawing before and after a page's own: by page size, then front.
    std::map<std::tuple<double, double, bool>, std::pair<std::string, std::string>> placements;

    const std::pair<std::string, std::string>& placement(double width, double height, bool in_front) {
        auto [found, added] = placements.try_emplace({width, height, in_front});
        if (!added) return found->second;
        // Fitted to the page as libqpdf's overlay fits it: scaled to the
        // page keeping its proportions, centred.
        QPDFPageObjectHelper page(QPDFObjectHandle::parse(
            "<< /Type /Page /MediaBox [0 0 " + QUtil::double_to_string(width, 4) + " " +
            QUtil::double_to_string(height, 4) + "] >>"));
        const QPDFMatrix matrix = page.getMatrixForFormXObjectPlacement(
            form, QPDFObjectHandle::Rectangle(0, 0, width, height), true, true, true);
        const std::string place = "q\n" + matrix.unparse() + " cm\n/Fondo Do\nQ\n";
        found->second = in_front ? std::pair<std::string, std::string>{"q\n", "\nQ\n" + place}
                                 : std::pair<std::string, std::string>{place, {}};
        return found->second;
    }
};

Outcome join_pdfs(const std::vector<fs::path>& inputs, const fs::path& output) {
    for (const fs::path& input : inputs) {
        if (Outcome found = require_file(input, "PDF da unire"); !found.ok) {
            remove_quietly(output);
            return found;
        }
    }
    return guarded(output, "Impossibile unire i PDF in " + output.string(), [&] {
        std::vector<std::unique_ptr<QPDF>> sources;
        QPDF joined;
        joined.emptyPDF();
        QPDFPageDocumentHelper target(joined);
        for (const fs::path& input : inputs) {
            sources.push_back(open_pdf(input));
            for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(*sources.back()).getAllPages())
                target.addPage(page, false);
        }
        write_pdf(joined, output);
    });
}

namespace {

// What tells a file apart from what it was when we wrote it: any write,
// rename or replacement since changes its change time or its inode.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = -1;
    timespec modified{}, changed{};

    static FileIdentity of(const fs::path& path) {
        FileIdentity id;
        struct stat st {};
        if (::stat(path.c_str(), &st) != 0) return id;
        id.device = st.st_dev, id.inode = st.st_ino, id.size = st.st_size;
        id.modified = st.st_mtim, id.changed = st.st_ctim;
        return id;
    }
    bool operator==(const FileIdentity& o) const {
        return size >= 0 && device == o.device && inode == o.inode && size == o.size &&
               modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec &&
               changed.tv_sec == o.changed.tv_sec && changed.tv_nsec == o.changed.tv_nsec;
    }
};

}  // namespace

// A page file PTKST wrote: its pages as drawn, the background they lie on
// and how, and the file as it was left.
struct PdfPipeline::LaidPage {
    std::vector<PdfPage> pages;
    std::shared_ptr<Background> background;
    std::vector<std::pair<std::string, std::string>> placements;  // per page
    FileIdentity file;

    std::vector<PdfPagePlacement> placed() const {
        std::vector<PdfPagePlacement> out;
        for (size_t i = 0; i < pages.size(); ++i)
            out.push_back({&pages[i], &background->objects, placements[i].first, placements[i].second});
        return out;
    }
};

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
    // under the root; a bare name is the firm's own form in the working
    // folder, else the one the suite is delivered with.
    return paths::delivered_file(name, folder);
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
    // The page goes straight from the print file onto the background:
    // LASER.PDF is only ever the joined document, so an old one goes now.
    remove_quietly(laser_pdf());
    auto laid = std::make_shared<LaidPage>();
    std::string print;
    if (!read_whole_file(print_file(), print)) {
        remove_quietly(page);
        return failure("File di stampa non trovato: " + print_file().string());
    }
    const PclConversion converted = pcl_pages(print, laid->pages);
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
        if (!background_ || background_path_ != background || background_time_ != changed) {
            background_.reset();
            auto read = std::make_shared<Background>();
            read->pdf = open_pdf(background);
            read->form = background_form(*read->pdf);
            FormObjects(read->objects).add_form(*read->pdf, read->form);
            background_ = std::move(read);
            background_path_ = background;
            background_time_ = changed;
        }
        laid->background = background_;
        for (const PdfPage& p : laid->pages)
            laid->placements.push_back(background_->placement(p.width, p.height, overlay_flag == 999));
        std::string written;
        write_pdf_file(laid->placed(), written);
        if (!replace_file(page, written, Replace::scratch))
            throw std::runtime_error("impossibile scrivere " + page.string());
        laid->file = FileIdentity::of(page);
        laid_pages_[page.native()] = std::move(laid);
    });
}

Outcome PdfPipeline::PTKUN() {
    std::vector<fs::path> pages;
    for (int n = 1; n <= page_counter; ++n) pages.push_back(page_file(std::to_string(n)));
    if (pages.empty()) {
        remove_quietly(laser_pdf());
        return failure("Nessuna pagina da unire in LASER.PDF");
    }
    // When every page file is still as PTKST left it, the document is
    // written from the pages as drawn, each background once; otherwise the
    // files are joined as they are now. The pages go once joined, as a new
    // run writes its pages afresh.
    const std::map<std::string, std::shared_ptr<const LaidPage>> laid = std::exchange(laid_pages_, {});
    std::vector<PdfPagePlacement> placed;
    for (const fs::path& page : pages) {
        const auto found = laid.find(page.native());
        if (found == laid.end() || !(FileIdentity::of(page) == found->second->file)) {
            placed.clear();
            break;
        }
        for (const PdfPagePlacement& p : found->second->placed()) placed.push_back(p);
    }
    Outcome joined{true, {}};
    if (placed.empty()) {
        joined = join_pdfs(pages, laser_pdf());
    } else {
        joined = guarded(laser_pdf(), "Impossibile unire i PDF in " + laser_pdf().string(), [&] {
            std::string written;
            write_pdf_file(placed, written);
            if (!replace_file(laser_pdf(), written)) throw std::runtime_error("impossibile scrivere " + laser_pdf().string());
        });
    }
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
        std::string error;
        if (!paths::copy_file(laser, collected, temporary, error))
            return failure("Impossibile copiare LASER.PDF in LOLVA1.PDF: " + error);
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
    const fs::path path = file("LASER.FDF");
    remove_quietly(path);
    form_data.assign("%FDF-1.2%\xE2\xE3\xCF\xD3\r\n1 0 obj\r\n<<\r\n  /FDF\r\n  << /Fields [\r\n");
    if (!replace_file(path, form_data, Replace::scratch)) return failure("Impossibile creare " + path.string());
    return {true, {}};
}

void PdfPipeline::form_field(std::string_view name, std::string_view value) {
    form_data.append("    << /V ").append(pdf_string(value)).append("/T ").append(pdf_string(name)).append(">>\r\n");
}

Outcome PdfPipeline::FDF_FIN() {
    const fs::path form = resolve_name(form_file);
    std::string problem;
    const std::string identifier = pdf_identifier(form, &problem);
    form_data.append("  ]\r\n  /F ").append(pdf_string(form_file)).append("/ID [ ").append(identifier);
    form_data.append(" ] >>\r\n>>\r\nendobj\r\ntrailer\r\n<</Root 1 0 R>>\r\n%%EOF\r\n");
    if (!replace_file(file("LASER.FDF"), form_data, Replace::scratch))
        return failure("Errore di scrittura di " + file("LASER.FDF").string());
    if (!problem.empty()) {
        remove_quietly(laser_pdf());
        return failure(problem);
    }
    const fs::path filled = laser_pdf();
    if (Outcome done = fill_form(form, file("LASER.FDF"), filled); !done.ok) return done;
    return open_mode == 1 ? outside::print_file(filled.string()) : outside::open_document(filled.string());
}

}  // namespace qira::framework
