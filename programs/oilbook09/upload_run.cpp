// The upload run (TE150): the work files emptied, the movements of the
// period collected and written, the subjects written, the error list shown;
// a definitive run copies the files into C:\TELE and only then advances
// the send state and marks the parties sent.
#include <filesystem>

#include "archives/catalogue.h"
#include "archives/datafile.h"
#include "archives/numtext.h"
#include "archives/oil2009_layouts.h"
#include "archives/record.h"
#include "framework/numbers.h"
#include "framework/windows.h"
#include "oilregister/error_list.h"
#include "oilregister/subjects_file.h"
#include "oilregister/upload2009.h"
#include "oilregister/upload_run2009.h"
#include "parties/party_counts.h"
#include "platform/outside/outside.h"
#include "platform/paths/paths.h"
#include "programs/oilbook09/oilbook09.h"

namespace qira::oilbook09 {

using archives::fit;
using archives::trim;

// TELE.TXT or ANAG.TXT: under the folder prefix of the register files, the
// name the current edition's files have.
std::filesystem::path OilBook09::work_file(int slot) const {
    // TE150 deletes, writes and copies the file through this one resolved path, while the viewers
    // DATTEL and DATANA are handed the unresolved name.
    return paths::resolve(archives::file_name(slot, archive.codes()));
}

// Every path ends in step::main. A copy that fails shows up only as the missing completion
// message, not in the returned step.
int OilBook09::TE150() {
    trace.enter("TE150");
    // The send date stands for the work date from now on.
    work.work_date.replace(0, 6, run_.send_date);
    const std::filesystem::path tele_path = work_file(archives::Tele_slot), anag_path = work_file(archives::Anag_slot);
    // Both files go before the DataFile objects below are made on the same paths, so no record of
    // an earlier run can stay behind. The error code is dropped because a file that does not exist
    // yet is a normal case.
    for (const auto& p : {tele_path, anag_path}) {
        std::error_code ignored;
        std::filesystem::remove(p, ignored);
    }
    archives::DataFile tele(tele_path, archives::oil2009::Tele2009_length);
    archives::DataFile anag(anag_path, archives::oil2009::Anag2009_length);
    oilregister::ErrorList errors("FILERR.TXT");
    const framework::WindowDescriptor w = framework::form_window(9, 30, 31, 90);
    framework::PULAREA(screen.screen(), 9, 30, 31, 90, w.text_colour);
    framework::CORNICE(screen.screen(), w, "ELABORAZIONE IN CORSO...");

    std::vector<oilregister::y2009::Row> rows;
    const oilregister::ExportPeriod period{run_.from, run_.to};
    // Runs in the middle of the collection and holds it until a key is pressed; the saved screen
    // then puts the progress window back as it was.
    auto warn = [this](const std::string& description) {
        beep();
        beep();
        const framework::WindowDescriptor alert = framework::alert_window(20, 30, 25, 90, 4);
        framework::SavedScreen under = framework::FINAPRI(screen.screen(), alert, "ATTENZIONE!!!");
        show(22, 32, "Articolo: " + fit(description, 38), 15, 4);
        show(23, 32, "Coefficiente di conversione Kg/Litri = 0", 15, 4);
        framework::wait_for_key(console);
        framework::FINCHIU(screen.screen(), std::move(under));
    };
    auto progress = [this](long n, long count, const std::string& type, const std::string& party) {
        show(11, 32, framework::format_mask("#####", static_cast<int>(n)) + " / " +
                         framework::format_mask("#####", static_cast<int>(count)) + "     " + fit(type, 2),
             0, 7);
        show(13, 32, fit(party, 40), 0, 7);
        show(15, 32, framework::DATBAR(work.work_date), 0, 7);
    };
    // Documents and register movements append to the same rows, so write_movements gets the whole
    // period in one call.
    oilregister::y2009::rows_from_documents(archive, stock_.layout, period, rows, errors, warn, progress);
    oilregister::y2009::rows_from_moves(archive, period, rows);
    oilregister::y2009::Firm firm{firm_cuaa(), company.plant_id, run_.send_date};
    // The rows are moved away here and must not be read afterwards; from here on only the count
    // tells whether there are movements to send.
    const long written = oilregister::y2009::write_movements(archive, std::move(rows), firm, tele, errors);
    show(17, 32, "Movimenti scritti in TELE.TXT: " + framework::format_mask("####", static_cast<int>(written)), 0, 7);

    const long customers = partydesk::read_party_count(archive, 1);
    const long suppliers = partydesk::read_party_count(archive, 2);
    show(19, 32, "Anagrafica Clienti......: " + framework::format_mask("####", static_cast<int>(customers)), 0, 7);
    show(20, 32, "Anagrafica Fornitori....: " + framework::format_mask("####", static_cast<int>(suppliers)), 0, 7);
    const std::vector<oilregister::SentParty> subjects =
        oilregister::y2009::write_subjects(archive, firm.cuaa, customers, suppliers, anag, errors);
    // The party passes above work on the archive directly, so the note of which party type is open
    // is reset after them.
    open_party_type_ = 0;
    show(21, 32, "Anagrafiche elaborate...: " + framework::format_mask("####", static_cast<int>(subjects.size())), 0,
         7);
    // All three files are closed before the editor opens the error list and before the copies are
    // taken by path, so that nothing written is still held back.
    tele.close();
    anag.close();
    errors.close();
    // Listed errors do not stop a definitive run: once the editor returns, or its failure has been
    // notified, the copying goes on.
    if (errors.entries() > 0) {
        const process::Outcome shown = outside::edit_text_file("FILERR.TXT", terminal_hooks());
        if (!shown.ok) notice("ATTENZIONE", shown.message);
    }
    // Starts true so that a trial run, or a definitive run with nothing to copy, still ends with
    // the completion message.
    bool sent = true;
    if (run_.mode == "D") {
        // Movements go first, and a failed copy stops the rest. With 12 movements and 3 subjects,
        // a failure here leaves ANAG.TXT uncopied and no party marked; with 0 movements and 3
        // subjects only ANAG.TXT is copied.
        if (written > 0) sent = send_file(oilregister::SendKind::movements, tele_path, 23);
        if (sent && !subjects.empty()) {
            sent = send_file(oilregister::SendKind::subjects, anag_path, 24);
            // Marking waits for the copy, otherwise parties would carry the sent mark and date
            // without having been delivered.
            if (sent) oilregister::mark_sent(archive, subjects, run_.send_date);
        }
    }
    if (sent) {
        show(29, 32, "<...elaborazione completata...>", 0, 7);
        framework::wait_for_key(console);
    }
    return step::main;
}

void OilBook09::DATTEL() {
    oilregister::UploadFileView v;
    v.routine = "DATTEL";
    v.file_name = archives::file_name(archives::Tele_slot, archive.codes());
    // The view keeps a pointer to the layout, not a copy, so the layout must outlive the call to
    // view_upload_file.
    v.layout = &archives::oil2009::record_layout(100);
    v.captions = oilregister::y2009::tele_captions();
    v.check = [](std::string_view bytes) { return oilregister::y2009::check_tele_record(bytes); };
    view_upload_file(v);
}

void OilBook09::DATANA() {
    oilregister::UploadFileView v;
    v.routine = "DATANA";
    v.file_name = archives::file_name(archives::Anag_slot, archive.codes());
    v.layout = &archives::oil2009::record_layout(101);
    v.captions = oilregister::y2009::anag_captions();
    // Subject records close with an asterisk before the line end, at offset 657 of 660 bytes;
    // movement records close with a semicolon, so DATTEL leaves this field at its default.
    v.last_separator = '*';
    v.check = [](std::string_view bytes) { return oilregister::y2009::check_anag_record(bytes); };
    view_upload_file(v);
}

}  // namespace qira::oilbook09
