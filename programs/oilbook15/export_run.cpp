// The export parameters and the export run of the registry upload files.
#include <cstdio>
#include <filesystem>
#include <vector>

#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/dates.h"
#include "framework/windows.h"
#include "oilregister/document_pass.h"
#include "oilregister/error_list.h"
#include "oilregister/pomace_pass.h"
#include "oilregister/register_pass.h"
#include "oilregister/send_copy.h"
#include "oilregister/send_state.h"
#include "oilregister/subjects_file.h"
#include "parties/party_counts.h"
#include "platform/outside/outside.h"
#include "platform/paths/paths.h"
#include "programs/oilbook15/oilbook15.h"
#include "stock/counters.h"

namespace qira::oilbook15 {

using archives::trim;
using oilregister::SendKind;

// TE150 onwards: the work files emptied, the rows collected and written, the
// rejected records listed; in a final run, after the user agrees to send
// what was listed, the copy into C:\TELE and then the send state.
int OilBook15::TE150() {
    trace.enter("TE150");
    for (int slot : {archives::Tele_slot, archives::Anag_slot}) {
        if (!archive.is_open(slot)) archive.O(slot);
        const std::string name = archive.name(slot);
        archive.close(slot);
        std::error_code ignored;
        std::filesystem::remove(paths::resolve(name), ignored);
        archive.O(slot);
    }
    oilregister::ErrorList errors("FILERR.TXT");
    const framework::WindowDescriptor w = framework::form_window(9, 30, 31, 90);
    framework::PULAREA(screen.screen(), 9, 30, 31, 90, w.text_colour);
    framework::CORNICE(screen.screen(), w, "ELABORAZIONE IN CORSO...");
    oilregister::RowTable table;
    const oilregister::ExportPeriod period{run_.from, run_.to};
    const long from_documents = oilregister::rows_from_documents(
        archive, stock_.layout, period, table, [this](long article, const std::string& name) {
            const framework::WindowDescriptor alert = framework::alert_window(20, 40, 25, 80, 4);
            framework::SavedScreen under = framework::FINAPRI(screen.screen(), alert, "ATTENZIONE!!!");
            show(21, 41, "Articolo: " + std::to_string(article), 15, 4);
            show(22, 41, archives::fit(name, 38), 15, 4);
            show(24, 41, "Coefficiente di conversione Kg/Litri = 0", 15, 4);
            framework::wait_for_key(console);
            framework::FINCHIU(screen.screen(), std::move(under));
        });
    open_party_type_ = 0;
    show(10, 32, "Righe dai documenti: " + std::to_string(from_documents), 0, 7);
    // The register's own movements: the rows of documents and pomace are not among them.
    const long from_register = oilregister::rows_from_register_moves(archive, period, table);
    if (settings.par_mod_pomace != "N") oilregister::rows_from_pomace(archive, period, table);
    show(11, 32, "Movimenti del registro: " + std::to_string(from_register), 0, 7);

    oilregister::ExportFirm firm;
    firm.cuaa = firm_cuaa();
    const long plant = archives::whole(company.plant_id);
    char plant_digits[24];
    std::snprintf(plant_digits, sizeof plant_digits, "%010ld", plant <= 0 ? 1L : plant);
    firm.plant_id = plant_digits;
    firm.operation_base = archives::whole(settings.par_operation_number.text);
    oilregister::ExportLookups lookups;
    lookups.subject_code = [this](char kind, long number) { return registry_subject_code(kind, number); };
    lookups.tank_identifier = [this](long tank) { return tank_identifier(tank); };
    const long written = table.write_records(archive, firm, lookups, oilregister::CodeRules::read(archive), errors,
                                           correction_);
    const std::filesystem::path tele = paths::resolve(archive.name(archives::Tele_slot));
    archive.close(archives::Tele_slot);
    show(12, 32, "Record scritti in TELE.TXT: " + std::to_string(written), 0, 7);
    std::vector<oilregister::SentParty> refused;
    const std::vector<oilregister::SentParty> subjects =
        oilregister::write_subjects(archive, firm.cuaa, partydesk::read_party_count(archive, 1),
                                    partydesk::read_party_count(archive, 2), errors, &refused);
    open_party_type_ = 2;
    const std::filesystem::path anag = paths::resolve(archive.name(archives::Anag_slot));
    archive.close(archives::Anag_slot);
    show(13, 32, "Anagrafiche elaborate...: " + std::to_string(subjects.size()), 0, 7);
    errors.close();
    if (errors.entries() > 0) {
        const process::Outcome shown = outside::edit_text_file("FILERR.TXT", terminal_hooks());
        if (!shown.ok) notice("ATTENZIONE", shown.message);
    }

    bool sent = true;
    if (run_.mode == "D" && (written > 0 || !subjects.empty())) {
        sent = errors.entries() == 0 || send_anyway(errors.entries());
        if (sent && written > 0) sent = send_file(SendKind::movements, tele, 16);
        if (sent && !subjects.empty()) {
            sent = send_file(SendKind::subjects, anag, 17);
            if (sent) oilregister::mark_sent(archive, subjects, run_.send_date);
        }
    }
    // A final run marks the parties its checks refused as well: they stay
    // named in FILERR.TXT, and their sent mark is cleared on the card to
    // send them again.
    if (run_.mode == "D" && sent) oilregister::mark_sent(archive, refused, run_.send_date);
    if (sent) {
        show(32, 29, "<...elaborazione completata...>", 0, 7);
        framework::wait_for_key(console);
    }
    archive.O(archives::Tele_slot);
    archive.O(archives::Anag_slot);
    return step::main;
}

// Records that failed a check are sent only when the user says so.
bool OilBook15::send_anyway(long rejected) {
    show(14, 32, "Record con errori (FILERR.TXT): " + std::to_string(rejected), 0, 7);
    show(15, 32, "Invio comunque [S/N]: ", 0, 7);
    if (trim(edit(15, 54, -1, "N") == framework::kExitEnter ? edited() : "N") == "S") return true;
    notice("ATTENZIONE", "Nessun file copiato in C:\\TELE");
    return false;
}

// The registry subject code of customer ('C') or supplier ('F') n.
std::string OilBook15::registry_subject_code(char kind, long number) {
    open_parties(kind == 'C' ? 1 : 2);
    archive.get(archives::PartyAdditional_slot, number);
    archives::PartyAdditional additional;
    archives::L_22(archive.buffer(archives::PartyAdditional_slot), additional);
    return trim(additional.registry_code.text);
}

// The registry identifier of tank n (blank when it has none).
std::string OilBook15::tank_identifier(long tank) {
    if (tank > tanks_ && tank > (tanks_ = stock::read_tank_count(archive))) return {};
    archive.get(archives::Cister_slot, tank);
    archives::Cister c;
    archives::L_82(archive.buffer(archives::Cister_slot), c);
    return c.tank_code;
}

}  // namespace qira::oilbook15
