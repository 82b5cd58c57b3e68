// A working folder with a small oil-register company for the register
// programs' tests: the firm, customer 1, one bulk article, tanks 1 and 2,
// the document counter and the operation progressive at 42, the work date;
// the walk fixture that starts the register program on it in tmux, to its
// main screen or its movement form, and the movement form's steps both
// editions share. Text files are "edited" with true.
#pragma once

#include <filesystem>
#include <string>

#include "archives/archive.h"
#include "archives/catalogue.h"
#include "archives/layouts.h"
#include "archives/numtext.h"
#include "testsupport/records.h"
#include "testsupport/tmux.h"
#include "testsupport/tmux_walk.h"
#include "testsupport/work_folder.h"

namespace qira::oilregister::testing {

namespace fs = std::filesystem;

struct RegisterCompanySetup {
    std::string program;           // the register program the tests start
    std::string year;              // the company's year code
    std::string work_date;         // DDMMYY
    long article = 1;              // the bulk article (and the article count)
    std::string document_counter;  // INDFAT's document counter
    archives::Dikta firm;          // the firm's own record (plant 123 unless set)
    archives::Party customer;      // customer 1 ("ROSSI MARIO" unless named)
};

class RegisterCompany : public testsupport::RecordFolder {
public:
    explicit RegisterCompany(RegisterCompanySetup setup)
        : RecordFolder("qira-" + setup.program, setup.year) {
        using namespace archives;
        archive().codes().company = archive().codes().archive = "DAT";
        work_date(setup.work_date, "");
        if (setup.firm.plant_id.empty()) setup.firm.plant_id = "123";
        company(setup.firm);
        if (setup.customer.party_name.empty()) setup.customer.party_name = "ROSSI MARIO";
        party(1, 1, setup.customer);
        Artico a;
        a.art_description = "OLIO EVO SFUSO";
        a.art_register_code = "SEE";
        article(setup.article, a);
        for (long k : {1L, 2L}) {
            Cister t;
            t.tank_description = "CISTERNA " + std::to_string(k);
            tank(k, t);
        }
        fields(Indfat_slot, 1, {{"doc_count", setup.document_counter}, {"absolute_index", "42"}});
        archive().close_all();
    }

    // The file name of slot n for this company.
    std::string name(int slot) {
        return archives::file_name(slot, archive().codes(),
                                   slot == archives::Party_slot ? archives::party_stems(1).party : "");
    }
    std::string record(int slot, long k) {
        return record(name(slot), archives::record_layout(slot).length, k);
    }
    std::string record(const std::string& name, size_t length, long k) const {
        const std::string bytes = testsupport::read_file(name);
        const size_t at = static_cast<size_t>(k - 1) * length;
        return at < bytes.size() ? bytes.substr(at, length) : std::string();
    }

    // Enter on the window of a finished export run: the main screen again.
    static ::testing::AssertionResult close_run(const testsupport::TmuxSession& session) {
        session.keys_one_by_one({"Enter"});
        if (!session.shows("Mese da elaborare", "elaborazione completata"))
            return ::testing::AssertionFailure() << "the run's window stays\n" << session.screen();
        return ::testing::AssertionSuccess();
    }
};

// The walks of a register program: skipped without tmux, a failure where
// the program is not built.
class RegisterWalk : public testsupport::ProgramWalk {
protected:
    explicit RegisterWalk(const std::string& program) : ProgramWalk(program) {}

    // The program in a session of its own on `company`; the suite's own
    // programs are looked for in `tools` when one is given (stand-ins there).
    bool start(const RegisterCompany& company, const testsupport::TmuxSession& session,
               const fs::path& tools = {}) const {
        const std::string bin_dir = tools.empty() ? std::string(QIRA_BIN_DIR) : tools.string();
        return ProgramWalk::start(session, company, 120, 50, {"-e", "QIRA_BIN_DIR=" + bin_dir, "-e", "VISUAL=true"});
    }
    // The program started as above and its main screen shown.
    ::testing::AssertionResult open(const RegisterCompany& company, const testsupport::TmuxSession& session,
                                    const fs::path& tools = {}) const {
        if (!start(company, session, tools))
            return ::testing::AssertionFailure() << program().filename().string() << " did not start";
        if (!session.shows("Mese da elaborare"))
            return ::testing::AssertionFailure() << "no main screen\n" << session.screen();
        return ::testing::AssertionSuccess();
    }
    // The program open on its movement form, by F5 from the main screen.
    ::testing::AssertionResult open_movements(const RegisterCompany& company,
                                              const testsupport::TmuxSession& session) const {
        if (::testing::AssertionResult opened = open(company, session); !opened) return opened;
        session.keys_one_by_one({"F5"});
        if (!session.shows("MOVIMENTI REGISTRO CARICO/SCARICO OLI"))
            return ::testing::AssertionFailure() << "no movement form\n" << session.screen();
        return ::testing::AssertionSuccess();
    }
    // F1 on the movement form with a count of 0, which would hide movement
    // 1: refused, and the refusal closed.
    static ::testing::AssertionResult count_of_zero_refused(const testsupport::TmuxSession& session) {
        session.keys_one_by_one({"F1", "BSpace", "0", "Enter"});
        if (!session.shows("Non si puo' scendere sotto"))
            return ::testing::AssertionFailure() << "a count of 0 is not refused\n" << session.screen();
        session.keys_one_by_one({"Enter"});
        return ::testing::AssertionSuccess();
    }
    // Movement 1 (customer 1's) opened again and cancelled by F3 on its
    // date and "S": the form asks for the next movement.
    static ::testing::AssertionResult movement_one_cancelled(const testsupport::TmuxSession& session) {
        session.keys_one_by_one({"1", "Enter"});
        if (!session.shows("ROSSI MARIO"))
            return ::testing::AssertionFailure() << "movement 1 is not shown\n" << session.screen();
        session.keys_one_by_one({"F3"});
        if (!session.shows("VUOI ANNULLARE LA RIGA"))
            return ::testing::AssertionFailure() << "F3 asks nothing\n" << session.screen();
        session.keys_one_by_one({"BSpace", "S", "Enter"});
        if (!session.shows("Movimento:", "VUOI ANNULLARE"))
            return ::testing::AssertionFailure() << "the cancellation is not taken\n" << session.screen();
        return ::testing::AssertionSuccess();
    }
    // Escape on the movement form: the main screen again.
    static ::testing::AssertionResult back_to_main_screen(const testsupport::TmuxSession& session) {
        session.keys_one_by_one({"Escape"});
        if (!session.shows("Mese da elaborare", "MOVIMENTI REGISTRO"))
            return ::testing::AssertionFailure() << "the movement form stays\n" << session.screen();
        return ::testing::AssertionSuccess();
    }
};

}  // namespace qira::oilregister::testing
