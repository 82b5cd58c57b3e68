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
#include "oilregister/register_edition.h"

namespace qira::oilbook09 {

namespace step = oilregister::step;

using Field = oilregister::MoveField;

class OilBook09 : public oilregister::RegisterEdition {
public:
    OilBook09(console::Console& console, std::vector<std::string> args);

protected:
    void open_data_files() override;

private:
    // Start-up and files (startup.cpp).
    void r10000() override;
    std::string title_tag() const override { return "<29.09.2009>"; }
    std::string main_title() const override { return "REGISTRO DI CARICO/SCARICO OLII"; }
    int edition_step(int step) override;

    // Upload run (upload_run.cpp).
    int TE150() override;

    // Viewers of the work files (viewers.cpp).
    void DATTEL() override;
    void DATANA() override;
    int paper_register_step() const override { return step::paper; }

    // Paper register (paper_register.cpp, sheets.cpp, opening_balances.cpp).
    int r15();
    void r1000(const std::string& from, const std::string& to);
    // The print job of the register and of the sheets, at their pitch; without
    // a printer queue the destination is asked in the period box (a PDF to see).
    void prepare_print(framework::PrintJob& job, const std::string& pitch);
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
    framework::SavedScreen category_window(int row) override;
    bool category_allowed(Field f, long category) const override;
    int category_column() const override { return 20; }
    int category_width() const override { return 1; }

};

}  // namespace qira::oilbook09
