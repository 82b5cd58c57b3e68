// The pass that turns a Source into the e-invoice file: the name, the text,
// the validation and the copies.
#include <fstream>
#include <system_error>

#include "archives/counters.h"
#include "archives/record.h"
#include "documents/einvoice/content_checks.h"
#include "documents/einvoice/einvoice.h"
#include "documents/einvoice/einvoice_text.h"
#include "documents/einvoice/file_builder.h"
#include "documents/einvoice/schema_validator.h"
#include "platform/paths/paths.h"

namespace qira::documents::einvoice {

namespace fs = std::filesystem;
using archives::trim;

namespace {

constexpr std::string_view kDefaultFolder = "C:\\QIRA_ELE";
constexpr int kCounterSlot = archives::Indxml_slot;

// Type "AU" has its own counter and its own form of progressive: an "A" and four digits in place
// of five digits.
bool self_invoice(const Source& s) { return trim(s.tipfat.doc_type) == "AU"; }

// Pads with zeros but never cuts: 7 at width 5 gives "00007", while 123456 stays whole. Callers
// that need a fixed width reduce the number first.
std::string digits(long value, int width) {
    std::string text = std::to_string(value);
    if (static_cast<int>(text.size()) < width) text.insert(0, static_cast<size_t>(width) - text.size(), '0');
    return text;
}

std::string file_name_of(const Source& s, std::string_view progressive) {
    return "IT" + trim(s.company.company_vat_number) + "_" + std::string(progressive) + ".xml";
}

// A progressive for the exchange system: the next number of the company's
// counter, at least the record's, and never one whose file the e-invoice
// folder already holds.
std::string taken_progressive(archives::Archive& archive, const Source& s, const fs::path& folder) {
    // Opened on demand and left open for the caller.
    if (!archive.is_open(kCounterSlot)) archive.O(kCounterSlot);
    const bool au = self_invoice(s);
    const std::string_view field = au ? "self_invoice_progressive" : "einvoice_progressive";
    // Self-invoices have room for four digits, so record 12345 gives a floor of 2345.
    const long floor = au ? s.record % 10000 : s.record;
    for (int attempt = 0; attempt < 10000; ++attempt) {
        // The record's number is the floor on the first attempt alone. Later attempts pass 0 and
        // go on from the counter, one number at a time, until a name is free.
        const long n = archives::take_next(archive, kCounterSlot, 1, field, attempt == 0 ? floor : 0);
        const std::string progressive = au ? "A" + digits(n, 4) : digits(n, 5);
        std::error_code ec;
        if (!fs::exists(folder / file_name_of(s, progressive), ec)) return progressive;
    }
    throw std::runtime_error("Nessun progressivo libero per la fattura elettronica");
}

bool write_file(const fs::path& file, const std::string& text, std::string& message) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closed before the test, so that an error in flushing the last bytes is reported as well.
    out.close();
    if (!out) {
        message = "File " + file.string() + " non scritto";
        return false;
    }
    return true;
}

// Creates the target's folder if needed; a bare file name has no parent path and stands for the
// current folder. On failure it fills the message and returns false.
bool copy_to(const fs::path& from, const fs::path& to, bool replace, std::string& message) {
    std::error_code ec;
    if (!paths::make_folders(to.parent_path().empty() ? fs::path(".") : to.parent_path(), &message)) {
        message = "Cartella " + to.parent_path().string() + " non disponibile: " + message;
        return false;
    }
    // With none, copy_file reports an error if the target exists, so an earlier file is not
    // overwritten.
    const auto options = replace ? fs::copy_options::overwrite_existing : fs::copy_options::none;
    if (!fs::copy_file(from, to, options, ec) || ec) {
        message = "Copia in " + to.string() + " non riuscita" + (ec ? ": " + ec.message() : "");
        return false;
    }
    return true;
}

}  // namespace

fs::path einvoice_folder(const archives::Dikta& company) {
    const std::string setting = trim(company.e_invoice_folder);
    // The default goes through the same path mapping as a folder set by the company.
    return paths::map_windows_path(setting.empty() ? kDefaultFolder : std::string_view(setting));
}

// The progressive drawn from the record alone, without touching the counter. Record 123456 gives
// "23456", or "A3456" for a self-invoice.
std::string record_progressive(const Source& source) {
    const std::string five = digits(source.record % 100000, 5);
    return self_invoice(source) ? "A" + five.substr(1) : five;
}

// Looks for the document by content, since the number in a file's name may have come from the
// counter and not from the record. Both the transmission progressive and the date must be found. A
// folder that cannot be read gives no result, as does a date that is too short.
std::optional<fs::path> sent_file(const Source& source, const fs::path& folder) {
    const std::string& date = source.intfat.doc_date;
    if (date.size() < 6) return std::nullopt;
    const std::string progressive = "<ProgressivoInvio>" + escaped(transmission_progressive(source)) + "</ProgressivoInvio>";
    // The stored date is day, month and two-digit year: "150324" becomes 2024-03-15.
    const std::string iso = "<Data>20" + date.substr(4, 2) + "-" + date.substr(2, 2) + "-" + date.substr(0, 2) + "</Data>";
    const std::string prefix = "IT" + trim(source.company.company_vat_number) + "_";
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(prefix) || !name.ends_with(".xml")) continue;
        // Both are written near the top, before the lines and the attachment.
        std::ifstream in(it->path(), std::ios::binary);
        std::string head(16384, '\0');
        in.read(head.data(), static_cast<std::streamsize>(head.size()));
        // A file shorter than the buffer is cut to what was read, so the search does not run over
        // the padding.
        head.resize(static_cast<size_t>(in.gcount()));
        if (head.find(progressive) != std::string::npos && head.find(iso) != std::string::npos) return it->path();
    }
    return std::nullopt;
}

// A Refusal becomes a message with no text beside it; any other exception passes through to the
// caller.
Built build_einvoice(const Source& source, std::string_view progressive) {
    Built out;
    try {
        FileBuilder builder(source, progressive);
        out.xml = builder.build();
    } catch (const Refusal& r) {
        out.xml.clear();
        out.refusal = r.what();
    }
    return out;
}

Outcome write_einvoice(archives::Archive& archive, const Source& source, Answer answer) {
    return write_einvoice_to(archive, source, answer, einvoice_folder(source.company));
}

// The order matters: build, take a number, write the working file, validate it, check its content,
// and then copy it out. A failure after the working file is written returns before the removal at
// the end, so that file stays in the current folder.
Outcome write_einvoice_to(archives::Archive& archive, const Source& source, Answer answer, const fs::path& folder) {
    Outcome out;
    std::string progressive = record_progressive(source);
    Built built = build_einvoice(source, progressive);
    // Building comes before taking a number, so a refused document uses none.
    if (!built.ok()) {
        out.message = built.refusal;
        return out;
    }
    if (answer == Answer::send) {
        try {
            const std::string taken = taken_progressive(archive, source, folder);
            if (taken != progressive) {
                // The name appears once in the text, in the attachment's name.
                const std::string from = "_" + progressive + ".pdf<", to = "_" + taken + ".pdf<";
                // The built text is patched instead of being built again. Without a match, as when
                // there is no attachment, it stays as it is.
                const size_t at = built.xml.find(from);
                if (at != std::string::npos) built.xml.replace(at, from.size(), to);
                progressive = taken;
            }
        } catch (const std::exception& e) {
            out.message = e.what();
            return out;
        }
    }
    out.file_name = file_name_of(source, progressive);
    const fs::path working = out.file_name;
    if (!write_file(working, built.xml, out.message)) return out;
    Validation v;
    try {
        v = validate_einvoice(built.xml);
    } catch (const std::exception& e) {
        v.reason = e.what();  // the schema itself could not be read: nothing leaves the folder
    }
    if (!v.ok) {
        out.message = validation_message(v);
        return out;
    }
    // This needs the element tree, which the validator fills in for a valid text alone.
    if (const std::optional<ContentFault> fault = check_content(v.root)) {
        out.message = content_message(*fault);
        return out;
    }
    if (answer == Answer::send) {
        out.einvoice_copy = folder / out.file_name;
        // No replacing here: if a file of this name has appeared since the number was taken, the
        // copy fails and the pass stops.
        if (!copy_to(working, out.einvoice_copy, false, out.message)) return out;
    }
    // These two copies are made for every answer and replace older ones, so the same document can
    // be written again.
    if (!copy_to(working, fs::path("XML") / out.file_name, true, out.message)) return out;
    if (!copy_to(working, last_einvoice_file(source.terminal_suffix), true, out.message)) return out;
    std::error_code ec;
    // The copies are already in place, so a failed removal does not change the outcome.
    fs::remove(working, ec);
    out.ok = true;
    return out;
}

}  // namespace qira::documents::einvoice
