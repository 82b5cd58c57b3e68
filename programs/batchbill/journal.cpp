/*
 * Keeps the state of one invoice on disk and uses it to complete or undo that invoice after a
 * stop. save_journal and load_journal convert between the Journal and a small text file.
 * finish_invoice marks the notes and then posts the debit, saving the stage on the way, and
 * removes the file last. recover() loads the journal and either blanks the records of a reserved
 * invoice or passes a later stage to finish_invoice. Repeating a step after another stop must
 * therefore give the same result.
 */
#include "programs/batchbill/journal.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "archives/amounts.h"
#include "archives/counters.h"
#include "archives/document_lines.h"
#include "archives/layouts.h"
#include "archives/numtext.h"
#include "archives/record.h"
#include "platform/paths/work_file.h"

namespace qira::batchbill {

namespace {

// A document record or a customer code: five digits, as the counters hold
// them. A damaged journal naming more is refused, never followed.
constexpr long kLastRecord = 99999;

}  // namespace

void save_journal(const std::string& path, const Journal& j) {
    std::ostringstream out;
    // The first line holds stage, record, number, customer, total and the debit text; the second
    // holds the notes. The brackets keep the blanks inside the debit text, which reading by words
    // would lose.
    out << static_cast<int>(j.stage) << ' ' << j.record << ' ' << j.number << ' ' << j.customer << ' '
        << archives::number_text_double(j.total) << " [" << j.debit_after << "]\n";
    for (long n : j.notes) out << n << ' ';
    out << '\n';
    std::string error;
    if (!paths::replace_file(path, path + ".NEW", out.str(), error))
        throw std::runtime_error("Impossibile scrivere il giornale " + path);
}

std::optional<Journal> load_journal(const std::string& path) {
    std::ifstream in(path);
    // A journal that cannot be opened counts as none; one that opens but does not parse throws.
    if (!in) return std::nullopt;
    Journal j;
    int stage = 0;
    std::string total, line;
    if (!(in >> stage >> j.record >> j.number >> j.customer >> total) || stage < 0 || stage > 3 || j.record < 1)
        throw std::runtime_error("Giornale della fatturazione illeggibile: " + path);
    j.stage = static_cast<Stage>(stage);
    j.total = archives::read_number(total);
    std::getline(in, line);
    // Takes the text between the first and the last bracket, blanks included. Without a pair of
    // brackets debit_after stays empty.
    const size_t open = line.find('['), close = line.rfind(']');
    if (open != std::string::npos && close != std::string::npos && close > open)
        j.debit_after = line.substr(open + 1, close - open - 1);
    long n = 0;
    while (in >> n) {
        // Note numbers 0 and 100000 are both refused, as the range is 1 to 99999.
        if (n < 1 || n > kLastRecord) throw std::runtime_error("Giornale della fatturazione illeggibile: " + path);
        j.notes.push_back(n);
    }
    if (j.record > kLastRecord || j.customer < 1 || j.customer > kLastRecord || !std::isfinite(j.total))
        throw std::runtime_error("Giornale della fatturazione illeggibile: " + path);
    return j;
}

namespace {

void blank_record(archives::Archive& archive, int slot, long k, size_t length) {
    archive.buffer(slot) = archives::Record(std::string(length, ' '));
    archive.put(slot, k);
}

}  // namespace

void finish_invoice(archives::Archive& archive, Journal& j, const std::string& path) {
    // A journal already at marked or posting skips this step. After a stop between the marking and
    // the save, the next start writes the same X again, which changes nothing.
    if (j.stage < Stage::marked) {
        for (long n : j.notes)
            archives::change_field(archive, archives::Tipfat_slot, n, "invoiced_mark",
                                   [](std::string_view) { return std::string("X"); });
        j.stage = Stage::marked;
        save_journal(path, j);
    }
    // The debit text written is kept in the journal under the party's lock:
    // found there again, the posting was done before the stop.
    archives::change_field(archive, archives::Party_slot, j.customer, "party_turnover1", [&](std::string_view stored) {
        // Say the debit was 100 and the invoice is 50, so the journal holds 150. If 150 is stored,
        // the posting was done and the text is kept; if 100 is stored, the stop came before the
        // write and the sum is made again.
        if (j.stage == Stage::posting && archives::trim(stored) == archives::trim(j.debit_after))
            return std::string(stored);
        const std::string text = archives::money_changed(stored, archives::cents(j.total), stored.size(), true);
        j.stage = Stage::posting;
        j.debit_after = text;
        // Saved before the new text is returned for writing. In the other order, a stop in between
        // would leave a posted debit that the journal does not know, and the next start would add
        // it twice.
        save_journal(path, j);
        return text;
    });
    // Last, because the journal is what lets the next start resume.
    std::remove(path.c_str());
}

std::string recover(archives::Archive& archive, const std::string& path) {
    std::optional<Journal> j = load_journal(path);
    if (!j) return {};
    if (j->stage == Stage::reserved) {
        // Blanks every line record the document can have, not only those in use, since the journal
        // does not say how many were written.
        for (int k = 1; k <= archives::lines_per_document; ++k) {
            const long r = archives::document_line_record(j->record, k);
            blank_record(archive, archives::Fattur_slot, r, archives::Fattur_length);
            blank_record(archive, archives::Fatdor_slot, r, archives::Fatdor_length);
        }
        blank_record(archive, archives::Datfat_slot, j->record, archives::Datfat_length);
        blank_record(archive, archives::Intfat_slot, j->record, archives::Intfat_length);
        blank_record(archive, archives::Tipfat_slot, j->record, archives::Tipfat_length);
        // Removed only after all the blanking, so that a stop in the middle makes the next start
        // undo the invoice again.
        std::remove(path.c_str());
        return "Fattura n. " + std::to_string(j->number) + " interrotta: annullata, i DDT restano da fatturare";
    }
    finish_invoice(archive, *j, path);
    return "Fattura n. " + std::to_string(j->number) + " interrotta: completata, DDT marcati";
}

}  // namespace qira::batchbill
