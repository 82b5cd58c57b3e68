/*
 * Empties a company's work year: its document files are deleted, then the movements of customers,
 * articles and tanks are folded into their opening figures. reset_documents is the way in; it
 * refuses an archive shared between companies, closes the files, removes those named by
 * reset_file_names and runs the three folds, each of which reads a record count from an index file
 * and then rewrites the data file record by record. Nothing is rolled back on failure: the result
 * carries the error text and the steps already done stay done.
 */
#include "programs/textdeck/document_reset.h"

#include <filesystem>
#include <system_error>

#include "archives/counters.h"
#include "archives/layouts.h"
#include "archives/numtext.h"
#include "archives/record.h"
#include "platform/paths/paths.h"

namespace qira::textdeck {

namespace fs = std::filesystem;
using namespace archives;

namespace {

constexpr int kCustomers = 1;

void fold_customers(Archive& a) {
    a.set_party_type(kCustomers);
    a.O(PartyCounters_slot);
    PartyCounters index;
    for (long k = 1; k <= 3; ++k) {
        a.get(PartyCounters_slot, k);
        L_1(a.buffer(PartyCounters_slot), index);
        index.party_count2 = {"", 0};
        W_1(index, a.buffer(PartyCounters_slot));
        a.put(PartyCounters_slot, k);
    }
    // The buffer holds record 3 after the loop, so record 1 is read again for the number of
    // customers.
    a.get(PartyCounters_slot, 1);
    L_1(a.buffer(PartyCounters_slot), index);
    const long count = whole(index.party_count.text);
    a.close(PartyCounters_slot);
    a.O(Party_slot);
    for (long k = 1; k <= count; ++k) {
        Record& r = a.buffer(Party_slot);
        a.get(Party_slot, k);
        const FieldLayout& open = field_layout(Party_slot, "party_opening_balance");
        const FieldLayout& debit = field_layout(Party_slot, "party_turnover1");
        const FieldLayout& credit = field_layout(Party_slot, "party_turnover2");
        // An opening balance of 100 with turnovers of 50 and 30 becomes 120. Both turnovers are
        // then emptied, or a second run would count them again.
        const double balance = read_number(r.text(open.offset, open.width)) +
                               read_number(r.text(debit.offset, debit.width)) -
                               read_number(r.text(credit.offset, credit.width));
        r.set_text(open.offset, open.width, number_text_double(balance));
        r.set_text(debit.offset, debit.width, "");
        r.set_text(credit.offset, credit.width, "");
        a.put(Party_slot, k);
    }
    a.close(Party_slot);
}

void fold_articles(Archive& a) {
    a.O(Indart_slot);
    a.get(Indart_slot, 1);
    Indart index;
    L_5(a.buffer(Indart_slot), index);
    const long count = std::max(0L, archives::whole(index.article_count.value));
    a.close(Indart_slot);
    a.O(Artico_slot);
    const FieldLayout& initial = field_layout(Artico_slot, "art_stock_initial");
    const FieldLayout& loaded = field_layout(Artico_slot, "art_stock_loaded");
    const FieldLayout& unloaded = field_layout(Artico_slot, "art_stock_unloaded");
    for (long k = 1; k <= count; ++k) {
        a.get(Artico_slot, k);
        Record& r = a.buffer(Artico_slot);
        const double stock = read_number(r.text(initial.offset, initial.width)) +
                             read_number(r.text(loaded.offset, loaded.width)) -
                             read_number(r.text(unloaded.offset, unloaded.width));
        // A stock that comes out below zero starts again from nothing: 10 + 5 - 20 gives -5 and is
        // stored as 0. Customer balances are not cut in this way.
        r.set_text(initial.offset, initial.width, number_text_double(std::max(0.0, stock)));
        r.set_text(loaded.offset, loaded.width, "");
        r.set_text(unloaded.offset, unloaded.width, "");
        a.put(Artico_slot, k);
    }
    a.close(Artico_slot);
}

void fold_tanks(Archive& a, bool shared_tanks) {
    a.O(Incist_slot);
    a.get(Incist_slot, 1);
    const long count = whole(a.buffer(Incist_slot).text(0, 5));
    a.close(Incist_slot);
    if (count <= 0) return;
    a.O(Cister_slot);
    const FieldLayout& opening = field_layout(Cister_slot, "tank_opening_kg");
    const FieldLayout& load = field_layout(Cister_slot, "tank_load_kg");
    const FieldLayout& unload = field_layout(Cister_slot, "tank_unload_kg");
    const FieldLayout& mill = field_layout(Cister_slot, "tank_mill_kg");
    for (long k = 1; k <= count; ++k) {
        a.get(Cister_slot, k);
        Record& r = a.buffer(Cister_slot);
        const double in = read_number(r.text(load.offset, load.width)) - read_number(r.text(unload.offset, unload.width));
        // With shared_tanks the old opening weight is left out: opening 100, load 40 and unload 10
        // give 130 without it and 30 with it. The mill weight is emptied below without entering
        // the sum.
        const double now = shared_tanks ? in : read_number(r.text(opening.offset, opening.width)) + in;
        r.set_text(opening.offset, opening.width, number_text_double_blank(now));
        for (const FieldLayout* f : {&load, &unload, &mill}) r.set_text(f->offset, f->width, "");
        a.put(Cister_slot, k);
    }
    a.close(Cister_slot);
}

}  // namespace

// Each name ends in the year, a dot and the company code, so the files of other years and
// companies are left alone.
std::vector<std::string> reset_file_names(const Codes& c) {
    const std::string tail = c.year + "." + c.company;
    return {"INDFAT" + tail, "INTFAT" + tail, "FATTUR" + tail, "ACCCLI" + tail,
            "ACCFOR" + tail, "ACCAGE" + tail, "INDIST" + tail,
            "INTDIS" + tail, "DISTIN" + tail, "MOREGO" + tail};
}

ResetResult reset_documents(Archive& a, bool shared_tanks) {
    ResetResult result;
    if (a.codes().archive != a.codes().company) {
        result.error = "Con l'archivio unico per tutte le aziende l'azzeramento non si fa: clienti e articoli "
                       "sono comuni alle aziende.";
        return result;
    }
    a.close_all();
    for (const std::string& name : reset_file_names(a.codes())) {
        std::error_code ec;
        const fs::path file = paths::resolve(name);
        fs::remove(file, ec);
        // Removing a file that is not there sets no error, so missing files are passed over. A
        // real failure stops before the folds, with the files earlier in the list already gone.
        if (ec) {
            result.error = "Impossibile cancellare " + file.string() + ": " + ec.message();
            return result;
        }
    }
    try {
        fold_customers(a);
        fold_articles(a);
        fold_tanks(a, shared_tanks);
    } catch (const DataFileError& e) {
        // A fold that throws has not reached its own close, so the files are closed here. Records
        // put before the error keep their new figures.
        a.close_all();
        result.error = e.what();
        return result;
    }
    result.ok = true;
    return result;
}

}  // namespace qira::textdeck
