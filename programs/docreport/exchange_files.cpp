/*
 * Builds the two fixed-width exchange texts in memory and only then puts them on disk.
 * build_exchange_files picks the customer's documents and adds, for each, one record to the first
 * text and a header with its lines to the second. The record builders report a value that does not
 * fit through a shared refusal string, which stops the loop and empties both texts.
 * write_exchange_files must be called only when that string is empty, as it does not look at it;
 * it writes temporaries for four targets and then renames them into place.
 */
#include "programs/docreport/exchange_files.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <system_error>

#include "archives/layouts.h"
#include "archives/record.h"
#include "framework/dates.h"
#include "platform/paths/paths.h"
#include "platform/paths/work_file.h"

namespace qira::docreport {

namespace fs = std::filesystem;
using archives::trim;

namespace {

// Left-aligned, padded with blanks and cut at the width.
std::string left(std::string_view text, size_t width) {
    std::string s(text.substr(0, std::min(width, text.size())));
    s.resize(width, ' ');
    return s;
}

// Right-aligned in the width; a longer value keeps its first characters.
std::string right(std::string_view text, size_t width) {
    if (text.size() >= width) return std::string(text.substr(0, width));
    return std::string(width - text.size(), ' ') + std::string(text);
}

std::string document_name(const DocumentRead& doc) {
    return trim(doc.tipfat.doc_type) + " " + doc.number_text + " del " + framework::DATBAR(doc.intfat.doc_date);
}

// A whole number written with zeros on the left to `width`; a negative one
// or one wider than the field refuses the run (`what` names the value).
std::string zero_padded(long long value, size_t width, const DocumentRead& doc, std::string_view what,
                        std::string* refusal) {
    // The first refusal is kept and later ones do not overwrite it. The zeros returned only keep
    // the width of the field, since a refused run is discarded; a null `refusal` gives the filler
    // without any report.
    if (value < 0) {
        if (refusal && refusal->empty())
            *refusal = "Documento " + document_name(doc) + ": " + std::string(what) +
                       " negativo, che il file non puo' scrivere (non ha il segno)";
        return std::string(width, '0');
    }
    char text[32];
    // The width is a minimum for printf: 12345 at width 13 gives "0000000012345", while a longer
    // number comes out whole and is caught by the size test below.
    std::snprintf(text, sizeof text, "%0*lld", static_cast<int>(width), value);
    if (std::string_view(text).size() > width) {
        if (refusal && refusal->empty())
            *refusal = "Documento " + document_name(doc) + ": " + std::string(what) + " troppo grande per il file";
        return std::string(width, '9');
    }
    return text;
}

// Rounds to the nearest whole, halves away from zero. A plain cast would lose a unit: 0.29 * 100
// is slightly below 29 in binary and would become 28.
long long scaled(double value, double scale) { return std::llround(value * scale); }

// The two arrays are read with one index, so their order and length must agree, also with the
// limit of 5 in ricezft_record. A code is the rate in tenths on three digits: 4 gives "040".
const int kClassRates[] = {4, 10, 20, 21, 22};
const char* kClassCodes[] = {"040", "100", "200", "210", "220"};

}  // namespace

// Needs a document already read by r36000 and r37000, as it uses the header, the number and the
// totals.
std::string ricezft_record(const DocumentRead& doc, const ExchangeRequest& request, std::string* refusal) {
    archives::Ricezft r;
    r.rz_supplier_id = right(trim(request.id_a), 17);
    r.rz_customer_id = right(trim(request.id_b), 17);
    r.rz_document_kind = "FA";
    r.rz_document_number = doc.number_text;
    // Padding to six characters keeps the substr calls in range even for a short date. The parts
    // are then reversed: "150324" becomes "20240315".
    const std::string date = left(doc.intfat.doc_date, 6);
    r.rz_document_date = "20" + date.substr(4, 2) + date.substr(2, 2) + date.substr(0, 2);
    r.rz_total_cents = zero_padded(scaled(document_total(doc.totals), 100), 13, doc, "il totale", refusal);
    // `used` counts the groups filled, apart from the rate index, so that they stand together at
    // the front. With taxable amounts at 10 and 22 only, groups 0 and 1 hold "100" and "220" and
    // the other three get zeros.
    size_t used = 0;
    for (size_t i = 0; i < 5; ++i) {
        const documents::VatBucket b = class_of(doc.totals, kClassRates[i]);
        if (!(b.taxable > 0)) continue;
        r.rz_vat_taxable[used] = zero_padded(scaled(b.taxable, 100), 13, doc, "l'imponibile", refusal);
        r.rz_vat_class[used] = kClassCodes[i];
        r.rz_vat_amount[used] = zero_padded(scaled(b.vat, 100), 13, doc, "l'IVA", refusal);
        ++used;
    }
    for (; used < 5; ++used) {
        r.rz_vat_taxable[used] = r.rz_vat_amount[used] = std::string(13, '0');
        r.rz_vat_class[used] = "000";
    }
    archives::Record record(std::string(archives::Ricezft_length, ' '));
    archives::W_86(r, record);
    return std::string(record.text(0, record.size()));
}

// Returns the header record followed by one record for each line with a quantity, all carrying the
// same key, which ties the lines to their document.
std::string filconad_records(const DocumentRead& doc, long sequence, const ExchangeRequest& request,
                             std::string* refusal) {
    char seq[16];
    std::snprintf(seq, sizeof seq, "%02ld", sequence);
    // Document 7 gets "07001". Two digits of sequence fill the five characters exactly; a third
    // would push out the end of the key, hence the limit on documents in build_exchange_files.
    const std::string key = left(std::string(seq) + "001", 5);
    archives::Record record(std::string(archives::FilconadDocument_length, ' '));
    archives::FilconadDocument d;
    d.fc_record_kind = "01";
    d.fc_document_key = key;
    d.fc_document_number = doc.number_text;
    d.fc_document_date = doc.intfat.doc_date;
    d.fc_supplier_id = right(trim(request.id_a), 15);
    d.fc_customer_id = right(trim(request.id_b), 15);
    d.fc_invoice_mark = "F";
    d.fc_currency = "EUR";
    archives::W_87_1(d, record);
    std::string r(record.text(0, record.size()));
    for (int k = 0; k < doc.lines.last; ++k) {
        const auto& line = doc.lines.slots[static_cast<size_t>(k)].fattur;
        const long long hundredths = scaled(num(line.line_qty.text), 100);
        // Tested after rounding, so a quantity of 0.004 is left out like an empty line.
        if (hundredths == 0) continue;
        const long long thousandths = scaled(num(line.line_price.text), 1000);
        // The amount of the rounded quantity and price, to the thousandth,
        // in whole numbers: no binary fraction in between.
        const long long product = hundredths * thousandths;
        // Hundredths times thousandths gives units of 0.00001, and dividing by 100 brings them
        // back to thousandths. Integer division cuts towards zero, so half the divisor is added
        // first, or subtracted below zero: 1.50 at 0.333 is 150 * 333 = 49950, plus 50 and divided
        // by 100 makes 500, that is 0.500.
        const long long amount = (product >= 0 ? product + 50 : product - 50) / 100;
        archives::FilconadLine l;
        l.fl_record_kind = "02";
        l.fl_document_key = key;
        l.fl_article_code = right(trim(line.line_article), 15);
        l.fl_description = line.line_description;
        l.fl_unit = line.line_unit;
        // Seven digits of hundredths hold up to 99999.99; a larger or a negative quantity refuses
        // the whole run, not just this line.
        l.fl_quantity = zero_padded(hundredths, 7, doc, "la quantita' di una riga", refusal);
        l.fl_price = zero_padded(thousandths, 9, doc, "il prezzo di una riga", refusal);
        l.fl_amount = zero_padded(amount, 9, doc, "l'importo di una riga", refusal);
        l.fl_zeros = "0000";
        l.fl_vat_code = line.line_vat_code;
        l.fl_mark = "1";
        archives::Record line_record(std::string(archives::FilconadLine_length, ' '));
        archives::W_87_2(l, line_record);
        r += line_record.text(0, line_record.size());
    }
    return r;
}

ExchangeFiles build_exchange_files(archives::Archive& archive, PartyFiles& parties, long count,
                                   const ExchangeRequest& request) {
    ExchangeFiles files;
    DocumentRead doc;
    for (long n = 1; n <= count && files.refusal.empty(); ++n) {
        if (!r36000(archive, parties, n, doc)) continue;
        if (doc.type() != "FT" && doc.type() != "DD") continue;
        if (!request.range.holds(doc.date_number) || doc.party_code != request.customer) continue;
        // Tested before the document is added: exactly kMostExchangeDocuments are accepted, and
        // the next one that qualifies refuses the run.
        if (files.documents == kMostExchangeDocuments) {
            files.refusal = "Piu' di " + std::to_string(kMostExchangeDocuments) +
                            " documenti: la chiave del file ne distingue solo " +
                            std::to_string(kMostExchangeDocuments) + ". Restringere il periodo.";
            break;
        }
        r37000(archive, doc);
        // Raised before the records are built, so the sequence in the keys starts at 1.
        ++files.documents;
        files.ricezft += ricezft_record(doc, request, &files.refusal);
        files.filconad += filconad_records(doc, files.documents, request, &files.refusal);
    }
    // The texts may already hold earlier documents and filler digits, so neither is handed on.
    if (!files.refusal.empty()) {
        files.ricezft.clear();
        files.filconad.clear();
    }
    return files;
}

namespace {

// The temporary name beside a target: its own process's, so that two
// terminals never write the same one.
fs::path temporary_of(const fs::path& target) {
    // It lies in the target's own folder because a rename can replace a file in one step only
    // within one file system.
    return target.parent_path() / (target.filename().string() + ".tmp" + std::to_string(::getpid()));
}

bool write_whole(const fs::path& path, const std::string& bytes) {
    const int fd = paths::create_work_file(path);
    if (fd < 0) return false;
    // The data is forced to disk before the caller renames the file, so that the final name does
    // not come to stand for contents not yet stored. The descriptor is closed after a failed write
    // too, and a failing close counts as a failure.
    const bool written = paths::write_all(fd, bytes) && ::fsync(fd) == 0;
    return ::close(fd) == 0 && written;
}

}  // namespace

// Goes on to the renames only when all four temporaries are complete. On failure it returns false
// with the reason in `message`.
bool write_exchange_files(const ExchangeFiles& files, const ExchangeTargets& targets, std::string& message) {
    if (!paths::make_folders(targets.folder, &message)) return false;
    const std::pair<fs::path, const std::string*> all[] = {
        {targets.ricezft, &files.ricezft},
        {targets.filconad, &files.filconad},
        {targets.folder / targets.ricezft.filename(), &files.ricezft},
        {targets.folder / targets.filconad.filename(), &files.filconad},
    };
    // A target that cannot be replaced (a folder in its place) is found
    // before anything is: the pair is changed whole or not at all.
    for (const auto& [target, bytes] : all) {
        // With the error code a target that does not exist yet simply counts as no folder, where
        // the other form could throw.
        std::error_code ec;
        if (fs::is_directory(target, ec)) {
            message = "Impossibile scrivere " + target.string() + ": al suo posto c'e' una cartella";
            return false;
        }
    }
    std::vector<fs::path> written;
    const auto drop = [&] {
        std::error_code ec;
        // Errors are ignored, since a temporary may not have been created or may already have been
        // renamed away.
        for (const fs::path& t : written) fs::remove(t, ec);
    };
    for (const auto& [target, bytes] : all) {
        const fs::path temporary = temporary_of(target);
        // Noted before the write, so that drop also removes a file left half written. The order
        // follows `all`, which lets the rename loop pair the two by index.
        written.push_back(temporary);
        if (!write_whole(temporary, *bytes)) {
            drop();
            message = "Impossibile scrivere " + target.string();
            return false;
        }
    }
    for (size_t i = 0; i < std::size(all); ++i) {
        std::error_code ec;
        fs::rename(written[i], all[i].first, ec);
        if (ec) {
            drop();
            message = "Impossibile scrivere " + all[i].first.string() + ": " + ec.message();
            return false;
        }
    }
    return true;
}

}  // namespace qira::docreport
