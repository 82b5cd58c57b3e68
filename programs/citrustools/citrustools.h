// citrustools: the citrus utilities that ZAVEZA starts for one job at a
// time. The function word picks the job; when it ends, the program hands
// back to ZAVEZA's menu.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "archives/layouts.h"
#include "framework/windows.h"
#include "platform/process/process.h"
#include "citrus/citrus_program.h"
#include "programs/citrustools/receipt.h"

namespace qira::citrustools {

struct CodeForm;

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
    // Opens a job's window (the message window: title at the upper left, shadow).
    framework::SavedScreen open_job_window(int top, int left, int bottom, int right, std::string_view title);
    void r90();
    // The words of the run as 90 shows them in the upper-left corner.
    std::string run_words() const;

    // The delivery receipt.
    void BOLCON();
    ReceiptSources receipt_sources(long number);
    process::Outcome print_receipt(const ReceiptSources& sources);

    // The code field and record walk of the two forms below.
    void run_code_form(const CodeForm& form);

    // Crate types.
    void CESTEX();
    void show_crate(const archives::Cestel& crate);
    bool edit_crate(long& code, archives::Cestel& crate);
    int r6500();

    // Collection centres.
    void CERAX();
    void show_centre(const archives::Ceracc& centre);
    void show_centre_field(size_t k, const archives::Ceracc& centre);
    bool edit_centre(long& code, archives::Ceracc& centre);
    int r6520();

    // Parameters.
    void PARAME();
    std::string stored_parameter(int slot, const char* name);

    // Declaration texts.
    void DESCRI();
    void edit_text(const char* stem, const char* title);
    std::string stored_line(long n);
    void store_line(long n, const std::string& text);

    std::string search_bar_, page_bar_;
};

}  // namespace qira::citrustools
