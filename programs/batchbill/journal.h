// The run journal of one terminal: the invoice being made and how far it
// went, saved before each step, so that a run stopped half way is finished
// or undone by the next start and no note is ever invoiced twice.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "archives/archive.h"

namespace qira::batchbill {

enum class Stage { reserved = 0, written = 1, marked = 2, posting = 3 };

struct Journal {
    Stage stage = Stage::reserved;
    long record = 0;
    long number = 0;
    long customer = 0;
    double total = 0;
    std::string debit_after;  // the debit text written, once posted
    std::vector<long> notes;
};

// Written whole to a work file and moved over the journal; std::runtime_error
// when it cannot be written.
void save_journal(const std::string& path, const Journal& journal);
std::optional<Journal> load_journal(const std::string& path);

// The end of an invoice that a stopped run left: one not fully written is
// undone (its records blanked; its number stays taken), one written has its
// notes marked and its debit posted. Slots 2, 9, 12, 14, 18, 19 open. Returns
// what was done, for the user; empty when there was no journal.
std::string recover(archives::Archive& archive, const std::string& path);

// The remaining steps of a written invoice: notes marked, debit posted, the
// journal removed.
void finish_invoice(archives::Archive& archive, Journal& journal, const std::string& path);

}  // namespace qira::batchbill
