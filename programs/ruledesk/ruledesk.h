// ruledesk: the operation-code table program. The user browses the codes of
// CODOPE.DAT, edits a code, its description and its two lists of upload
// fields (required, admitted), and shows a code's explanation.
#pragma once

#include <string>
#include <vector>

#include "archives/layouts.h"
#include "framework/program.h"

namespace qira::ruledesk {

namespace step {
constexpr int screen = 80;     // draws the screen, then the record number
constexpr int choose = 100;    // the record number
constexpr int show = 120;      // reads record r and shows it
constexpr int code = 200;
constexpr int description = 205;
constexpr int required = 210;  // the required list, entry by entry
constexpr int admitted = 220;  // the admitted list
constexpr int save = 230;
}  // namespace step

class RuleDesk : public framework::ConsoleProgram {
public:
    RuleDesk(console::Console& console, std::vector<std::string> args);

protected:
    bool traps_errors() const override { return true; }
    // The program holds only the terminal's files, the work date and the
    // table: no company, company count or settings are read (nor created).
    void read_company() override {}
    void read_company_count() override {}
    void read_settings() override {}
    void set_title() override;
    void open_data_files() override;
    int first_step() const override { return step::screen; }
    int run_step(int step) override;

private:
    void r10000();
    void r10010();
    void VISCOD();
    void show_entry(int list, int i);
    int r100();
    int r120();
    int r200();
    int r205();
    int list_entry(int list);
    int r230();
    int r6000();
    void SPIEGA();

    std::array<archives::Num, 30>& entries(int list);

    long count_ = 0;           // N, the records in use
    long record_ = 0;          // r, the record shown
    bool new_record_ = false;  // r was opened as N + 1
    int entry_ = 1;            // the list entry being edited
    archives::Codope shown_;   // the record as shown and edited
    std::string bar_number_, bar_code_, bar_none_, bar_lists_;
};

}  // namespace qira::ruledesk
