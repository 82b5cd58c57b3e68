// oilbook09: the oil register in its 2009 form. Its main screen is the
// registry upload form; from there the register movements, the upload run
// in the 2009 layouts with its viewers, and the paper register with its
// sheet numbering and opening balances.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "archives/layouts.h"
#include "oilregister/register_program.h"

namespace qira::oilbook09 {

namespace step = oilregister::step;

// The movement form's fields, in the order Enter walks them.
enum class Field {
    number, date, priority, doc_number, doc_date, party, principal, kind, code, bulk, packed, lot, category,
    article, tank, end_category, end_article, end_tank, cold, organic, pdo, pgi, origin, specific, third_party,
    plant, send, note1, note2, save, leave
};

class OilBook09 : public oilregister::RegisterProgram {
public:
    OilBook09(console::Console& console, std::vector<std::string> args);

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

    // Upload run (upload_run.cpp).
    int TE150();

    // Viewers of the work files (viewers.cpp).
    void DATTEL() override;
    void DATANA() override;
    int paper_register_step() const override { return step::paper; }

    // Paper register (paper_register.cpp, sheets.cpp, opening_balances.cpp).
    int r15();
    void r1000(const std::string& from, const std::string& to);
    void r35000();
    void RIPIX();
    std::array<double, 24> LERIPX();
    std::filesystem::path work_file(int slot) const;

    // Movement form (movement_form.cpp).
    int MOVREG();
    void MO005();
    Field MO010();
    void MO050();
    Field ask(Field f);
    Field ask_party(Field f, archives::Num& code, int column);
    Field ask_flag(Field f, std::string& flag, int row, Field back, Field next);
    Field ask_category(Field f, std::string& category, int row, Field back, Field next);
    Field ask_article(archives::Num& article, int row, Field back, Field next);
    Field ask_tank(Field f, std::string& tank, int row, Field back, Field next);
    Field ask_date(Field f, std::string& date, int row, int column, Field back, Field next);
    Field cancel();
    Field save();
    void show_party(long code, int column);
    void show_article(const archives::Num& article, int row);

    long number_ = 0;         // the movement shown last
    bool new_move_ = false;   // shown as counter + 1, numbered at its save
    archives::Morego shown_;  // as read when shown
    archives::Morego move_;   // as edited
};

}  // namespace qira::oilbook09
