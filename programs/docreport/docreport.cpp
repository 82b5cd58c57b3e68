// Start-up, the title screen, the menu request and the step table.
#include "programs/docreport/docreport.h"

#include "archives/counters.h"
#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/boxes.h"
#include "framework/dates.h"
#include "framework/legend.h"
#include "framework/numbers.h"
#include "framework/windows.h"
#include "programs/docreport/screen_text.h"

namespace qira::docreport {

using archives::trim;

DocReport::DocReport(console::Console& console_, std::vector<std::string> args_)
    : ConsoleProgram(console_, std::move(args_)), parties_(archive) {}

void DocReport::fill_tables() {
    ConsoleProgram::fill_tables();
    screen.legend_layout.assign(1, '2');
    field.key_mask = "11111111111";
    bar_main_ = framework::function_tags({{2, "pu"}, {5, "Filconad"}, {8, "Sch EntUsc"}});
    bar_plain_ = framework::function_tags({});
    bar_pick_ = framework::function_tags({}, {}, {}, "INVIO selezione");
    bar_card_ = framework::function_tags({{9, "Note"}}, {}, "Pag");
    bar_search_ = framework::function_tags({{9, "Ricerca"}});
}

// The exchange-file request of the main menu ("3" at offset 6 of QMENU.DAT)
// is taken once and cleared on disk at once under the record's lock, the
// other fields left as they stand: read again later it could be a request
// another terminal's menu made meanwhile.
void DocReport::read_menu_request() {
    trace.enter("QMENU");
    std::string stored;
    archives::change_field(archive, archives::Qmenu_slot, 1, "return_mode", [&](std::string_view text) {
        stored = trim(archives::nul_to_blank(text));
        return archives::read_number(stored) == 3 ? std::string() : std::string(text);
    });
    archive.close(archives::Qmenu_slot);
    exchange_mode_ = archives::read_number(stored) == 3;
}

void DocReport::set_title() {
    console.set_title(":: Olvenio W " + trim(archives::nul_to_blank(work.release_text)) + " :: " +
                      framework::DATBAR(work.work_date) + "   [ Azienda: " + terminal.company_code + "  " +
                      trim(company.company_name) + " ] .docreport.  RESOCONTO DOCUMENTI");
}

void DocReport::read_counts() {
    archive.get(archives::PartyCounters_slot, 1);
    archives::PartyCounters counters;
    archives::L_1(archive.buffer(archives::PartyCounters_slot), counters);
    customer_count_ = archives::whole(counters.party_count.value);
    archive.get(archives::PartyCounters_slot, 2);
    archives::L_1(archive.buffer(archives::PartyCounters_slot), counters);
    supplier_count_ = archives::whole(counters.party_count.value);
    parties_.set_counts(customer_count_, supplier_count_);
    parties_.forget();
    archive.get(archives::Indfat_slot, 1);
    archives::Indfat indfat;
    archives::L_11(archive.buffer(archives::Indfat_slot), indfat);
    document_count_ = archives::whole(indfat.doc_count);
    // The payment terms offered and accepted are the records PAGAME.DAT holds.
    payment_count_ = archive.file(archives::Pagame_slot).count();
}

void DocReport::open_data_files() {
    trace.enter("APERTURA");
    archive.set_party_type(static_cast<int>(documents::PartyArchive::customers));
    for (int slot : {archives::PartyCounters_slot, archives::Indfat_slot, archives::Pagame_slot, archives::Party_slot,
                     archives::PartyAdditional_slot, archives::Intfat_slot, archives::Tipfat_slot,
                     archives::Datfat_slot, archives::Fattur_slot, archives::Fatdor_slot, kJobCardCounter, kJobCards})
        archive.O(slot);
    parties_.open();
    read_counts();
}

int DocReport::run_step(int s) {
    switch (s) {
        case step::title: return r10();
        case step::reset: return step::from_date;
        case step::from_date: return r120();
        case step::to_date: return r130();
        case step::output: return SEX();
        case step::side: return r135();
        case step::party: return r140();
        case step::destination: return DESTI();
        case step::zone: return r143();
        case step::payment: return r145();
        case step::quantities: return r147();
        case step::kind: return r148();
        case step::suffix: return r149();
        case step::order: return A149();
        case step::report: return r1000();
        case step::document_list: return CSV();
        case step::cleanup: return PULI();
        case step::job_cards: return r2000();
        case step::exchange: return FILCONAD();
        case step::in_out: return r51000();
    }
    return framework::kExitStep;
}

// 10: the title screen, then the exchange files when the menu asked for
// them, else the selection. Counts are read again: another terminal may
// have saved documents or parties since the last run.
int DocReport::r10() {
    trace.enter(10);
    read_counts();
    r10000();
    if (exchange_mode_) {
        exchange_mode_ = false;
        return step::exchange;
    }
    return step::reset;
}

void DocReport::r10000() {
    trace.enter(10000);
    framework::PULAREA(screen.screen(), 1, 1, 34, 120, console::make_attr(0, 11));
    show(2, 2, "N\xF8 Documenti emessi: " + framework::format_mask("####", static_cast<int>(document_count_)), 0, 11);
    screen.box_coordinates = "6,2,24,81";
    screen.box_title.clear();
    framework::r10700(screen);
    for (const auto& [row, text] : selection_labels()) show(row, 3, text, 0, 11);
    show(9, 3, selection_.side == 'F' ? "Fornitore    [0= Tutti]: " : "Cliente      [0= Tutti]: ", 0, 11);
}

void DocReport::say(std::string_view title, std::string_view text) { notice(title, text); }

}  // namespace qira::docreport
