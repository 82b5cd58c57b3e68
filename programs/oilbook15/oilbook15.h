// oilbook15: the oil register of the current edition. Its main screen
// leads to the register movement form, to the export run of the registry
// upload files, to the operation-code table program and to the exit.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "archives/layouts.h"
#include "oilregister/register_edition.h"

namespace qira::oilbook15 {

namespace step = oilregister::step;

using Field = oilregister::MoveField;

class OilBook15 : public oilregister::RegisterEdition {
public:
    OilBook15(console::Console& console, std::vector<std::string> args);

protected:
    void read_settings() override;
    void open_data_files() override;

private:
    // Start-up and files (startup.cpp).
    void adjust_settings() override;
    void r10000() override;
    std::string title_tag() const override { return "<02.07.2015>"; }
    std::string main_title() const override { return "REGISTRO DI CARICO/SCARICO OLII <26.06.2014>"; }
    std::string identity_tail() const override;

    // Viewers of the work files (viewers.cpp).
    void DATTEL() override;
    void DATANA() override;
    std::vector<std::string> ruledesk_arguments() const override { return {"oilbook15"}; }
    bool has_correction_options() const override { return true; }
    std::string copy_as_last_send(oilregister::SendKind kind, const std::string& work_name);

    // Export parameters and run (export_run.cpp).
    int TE150() override;
    bool send_anyway(long rejected);
    std::string registry_subject_code(char kind, long number);
    std::string tank_identifier(long tank);

    // Movement form (movement_form.cpp).
    void MO005() override;
    void MO050() override;
    Field ask(Field f) override;
    bool packing_code(const std::string& code) const override;
    oilregister::Edition edition() const override { return oilregister::Edition::current; }
    int article_description_width() const override { return 54; }
    framework::SavedScreen category_window(int row) override;
    bool category_allowed(Field f, long category) const override;
    int category_column() const override { return 21; }
    int category_width() const override { return 2; }

    // Lists (movement_lists.cpp).
    void MO170();

    std::string next_year_, previous_year_, year4_;
    long codes_ = 0;
};

}  // namespace qira::oilbook15
