// Start-up: the title, the warning and the mask, the files, and the end of a
// run a stopped program left.
#include <filesystem>

#include "archives/numtext.h"
#include "archives/record.h"
#include "documents/document_types.h"
#include "framework/boxes.h"
#include "framework/dates.h"
#include "framework/legend.h"
#include "framework/placeholders.h"
#include "programs/batchbill/batchbill.h"
#include "programs/batchbill/journal.h"

namespace qira::batchbill {

using archives::trim;

// The company code always comes from the terminal's configuration.
void BatchBill::r60000() {
    // Set before the base step, so that the override is already in place when that step runs.
    terminal.company_switch_override.assign(1, 'P');
    ConsoleProgram::r60000();
}

void BatchBill::fill_tables() {
    // The base fills its tables first, so the values set below are the ones that stay.
    ConsoleProgram::fill_tables();
    screen.legend_layout.assign(1, '2');
    field.key_mask = "11111111111";
    bar_none_ = framework::function_tags({});
    bar_party_ = framework::function_tags({{8, "Ric Nome  "}, {9, "Ric Altern"}});
    bar_confirm_ = framework::function_tags({{9, "Scelta Doc"}});
    // Only D and C are taken over as they are; any other setting, an empty one included, becomes a
    // small c.
    run_.grouping = settings.par_deferred_invoice_mode == "D" ? 'D' : settings.par_deferred_invoice_mode == "C" ? 'C' : 'c';
    run_.lot_kept_out = settings.par_mod_oil_packing == "S";
}

void BatchBill::set_title() {
    console.set_title(":: Olvenio W " + trim(archives::nul_to_blank(work.release_text)) + " :: " +
                      framework::DATBAR(work.work_date) + "   [ Azienda: " + terminal.company_code + "  " +
                      trim(company.company_name) + " ] .fatturazione differita.");
}

void BatchBill::draw_main_screen() {
    screen.box_coordinates = "1,1,6,81";
    screen.box_frame_style = 1;
    screen.box_title.clear();
    framework::r10700(screen);
    const char* warning[] = {"", " ATTENZIONE! prima di proseguire con l'elaborazione si consiglia di effettuare ",
                             "             una copia degli archivi.", ""};
    for (int i = 0; i < 4; ++i) {
        std::string line = warning[i];
        // Padded to 79 so that the background colour fills the box: the frame stands in columns 1
        // and 81, the text in 2 to 80, on rows 2 to 5.
        line.resize(79, ' ');
        show(2 + i, 2, line, 15, colours.error_background());
    }
    screen.box_coordinates = "10,1,25,119";
    framework::r10700(screen);
    const std::string no_date = framework::dots(2) + "/" + framework::dots(2) + "/" + framework::dots(2);
    show(11, 2, "dalla Data: " + no_date, 15, 1);
    show(11, 22, "   X Buoni di Consegna: ", 15, 1);
    show(11, 47, "     Data Documento: " + no_date, 15, 1);
    show(12, 2, " alla Data: " + no_date, 15, 1);
    show(14, 2, "CLIENTE", 15, 1);
    show(14, 52, "DESTINATARIO", 15, 1);
}

std::string BatchBill::journal_path() const { return "BATCHBILL" + terminal_suffix() + ".JNL"; }

std::string BatchBill::shared_journal_path() const {
    // The company code is part of the name, so the journal of the copies is distinct from the
    // terminal's own. shared_code_ must be set before this is called.
    return "BATCHBILL" + terminal_suffix() + "_" + archives::ZERSIN(std::to_string(shared_code_), 3) + ".JNL";
}

// The order matters: the counters are read and all the files opened before recover(), which writes
// to the party, header and line files. The terminal's own invoice is settled before the copy in
// the shared company.
void BatchBill::open_data_files() {
    archive.set_party_type(static_cast<int>(documents::PartyArchive::customers));
    archive.O(archives::PartyCounters_slot);
    archive.get(archives::PartyCounters_slot, 1);
    archives::PartyCounters counters;
    archives::L_1(archive.buffer(archives::PartyCounters_slot), counters);
    customer_count_ = archives::whole(counters.party_count.value);
    archive.O(archives::Party_slot);
    for (int slot : {archives::Indfat_slot, archives::Intfat_slot, archives::Datfat_slot, archives::Tipfat_slot,
                     archives::Fattur_slot, archives::Fatdor_slot})
        archive.O(slot);
    archive.get(archives::Indfat_slot, 1);
    archives::Indfat indfat;
    archives::L_11(archive.buffer(archives::Indfat_slot), indfat);
    // Stays valid after the recovery below, because undoing an invoice blanks its records and does
    // not lower the count.
    document_count_ = archives::whole(indfat.doc_count);
    const std::string done = recover(archive, journal_path());
    // recover() returns an empty text when there was no journal, and then nothing is shown.
    if (!done.empty()) say("FATTURAZIONE INTERROTTA", done);
    shared_code_ = shared_company_of(company);
    // The shared company's files are opened only when a journal of copies exists, and closed again
    // as soon as it is settled. With code 0 there is no shared company and the journal is not
    // looked for.
    if (shared_code_ > 0 && std::filesystem::exists(shared_journal_path())) {
        open_shared_company(shared_, archive, shared_code_);
        const std::string copied = recover(shared_, shared_journal_path());
        shared_.close_all();
        if (!copied.empty())
            say("COPIA INTERROTTA", "Azienda " + archives::ZERSIN(std::to_string(shared_code_), 3) + ": " + copied);
    }
}

int BatchBill::run_step(int s) {
    switch (s) {
        case step::from_date: return X53010();
        case step::to_date: return X53020();
        case step::vouchers: return X53023();
        case step::invoice_date: return X53025();
        case step::customer: return X53030();
        case step::destination: return X53040();
        case step::confirm: return X53100();
        case step::run: return X53110();
    }
    // A step number not listed above ends the program.
    return framework::kExitStep;
}

}  // namespace qira::batchbill
