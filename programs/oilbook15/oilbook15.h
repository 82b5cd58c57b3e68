// oilbook15: the oil register of the current edition. Its main screen
// leads to the register movement form, to the export run of the registry
// upload files, to the operation-code table program and to the exit.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "archives/layouts.h"
#include "oilregister/register_program.h"

namespace qira::oilbook15 {

namespace step = oilregister::step;

// The movement form's fields, in the order Enter walks them (the end-of-
// operation flags and origins lie off that path, reached from the plant).
enum class Field {
    number, date, priority, doc_number, doc_date, party, principal, kind, code, bulk, packed, lot,
    category, article, tank, end_category, end_article, end_tank, cold, organic, pdo, pgi, macro, specific,
    plant, end_cold, end_organic, end_pdo, end_pgi, end_macro, end_specific, third_party, send, note1, note2,
    vintage, collar_from, collar_to, capacity, cert_date, cert_number, save, leave
};

class OilBook15 : public oilregister::RegisterProgram {
public:
    OilBook15(console::Console& console, std::vector<std::string> args);

protected:
    void read_settings() override;
    void set_title() override;
    void open_data_files() override;
    int first_step() const override { return step::start; }
    int run_step(int step) override;

private:
    // Start-up and files (startup.cpp).
    void r10000();

    // Main screen (main_screen.cpp).
    int TELE();

    // Viewers of the work files (viewers.cpp).
    void DATTEL() override;
    void DATANA() override;
    std::vector<std::string> ruledesk_arguments() const override { return {"oilbook15"}; }
    bool has_correction_options() const override { return true; }
    std::string copy_as_last_send(oilregister::SendKind kind, const std::string& work_name);

    // Export parameters and run (export_run.cpp).
    int TE150();
    bool send_anyway(long rejected);
    std::string registry_subject_code(char kind, long number);
    std::string tank_identifier(long tank);

    // Movement form (movement_form.cpp).
    int MOVREG();
    void MO005();
    Field MO010();
    void MO050();
    Field ask(Field f);
    Field ask_party(Field f, archives::Num& code, int column);
    Field ask_flag(Field f, std::string& flag, int row, int column, Field back, Field next);
    Field ask_category(Field f, std::string& category, int row, Field back, Field next);
    Field ask_article(archives::Num& article, int row, Field back, Field next);
    Field ask_tank(Field f, std::string& tank, int row, Field back, Field next);
    Field ask_date(Field f, std::string& date, int row, int column, Field back, Field next);
    Field cancel();
    Field save();
    void show_party(long code, int column);
    void show_article(const archives::Num& article, int row);

    // Lists (movement_lists.cpp).
    void MO170();

    std::string next_year_, previous_year_, year4_;
    long codes_ = 0;

    // The movement form.
    long number_ = 0;        // the movement shown last
    bool new_move_ = false;  // shown as counter + 1, numbered at its save
    archives::Morego shown_;  // as read when shown
    archives::Morego move_;   // as edited
};

}  // namespace qira::oilbook15
