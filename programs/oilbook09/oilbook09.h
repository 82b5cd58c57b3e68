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
#include "oilregister/movement_form.h"

namespace qira::oilbook09 {

namespace step = oilregister::step;

using Field = oilregister::MoveField;

class OilBook09 : public oilregister::MovementForm {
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
    void MO005() override;
    void MO050() override;
    Field ask(Field f) override;
    bool packing_code(const std::string& code) const override;
    oilregister::Edition edition() const override { return oilregister::Edition::y2009; }
    int article_description_width() const override { return 55; }
    Field ask_category(Field f, std::string& category, int row, Field back, Field next);
    Field ask_tank(Field f, std::string& tank, int row, Field back, Field next);

};

}  // namespace qira::oilbook09
