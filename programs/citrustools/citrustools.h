// citrustools: the citrus utilities that ZAVEZA starts for one job at a
// time. The function word picks the job; when it ends, the program hands
// back to ZAVEZA's menu.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "archives/layouts.h"
#include "framework/windows.h"
#include "programs/ZAVEZA/citrusbase/citrus_program.h"

namespace qira::citrustools {

class CitrusTools : public citrus::CitrusProgram {
public:
    CitrusTools(console::Console& console, std::vector<std::string> args);

protected:
    void set_title() override;
    void open_data_files() override;
    int first_step() const override { return 90; }
    int run_step(int step) override;
    void r9010() override;

private:
    void r10000();
    // Opens a job's window (frame of blanks, title at the upper left, shadow).
    framework::SavedScreen open_job_window(int top, int left, int bottom, int right, std::string_view title);
    void r90();

    // Crate types.
    void CESTEX();
    void show_crate(long code, const archives::Cestel& crate);
    bool edit_crate(long& code, archives::Cestel& crate);
    int r6500();

    // Parameters.
    void PARAME();
    std::string stored_parameter(int slot, const char* name);

    std::string search_bar_, page_bar_;
};

}  // namespace qira::citrustools
