// partyprint: the reports of one party archive (customers, suppliers or
// agents): party list, statement, agents' statement, article movements,
// labels, balance check and the customers' pickups. It runs one report and
// ends (the agents' statement and the pickups of a month ask again).
//
//   startup.cpp   start-up, archive choice, the report menu, party prompt,
//                 pick list, print job and exit
//   entries.cpp   the prompts of each report
//   reports.h     the reports themselves, built from the files
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/print_job.h"
#include "framework/program.h"
#include "programs/partyprint/reports.h"

namespace qira::partyprint {

namespace step {
constexpr int menu = 9;         // the top line and the report menu
constexpr int selection = 10;   // 56010: the selection prompt
}  // namespace step

class PartyPrint : public framework::ConsoleProgram {
public:
    PartyPrint(console::Console& console, std::vector<std::string> args);

protected:
    void set_title() override;
    void draw_main_screen() override;
    void open_data_files() override;
    int first_step() const override { return step::menu; }
    int run_step(int step) override;
    bool traps_errors() const override { return true; }

private:
    // Start-up and the menu.
    int choose_archive();
    void r10000();
    void r56000();
    int r56010();
    // The party prompt (reports 2, 3 and 4): the code, or -1 on ESC.
    long party_prompt(int row, int column);
    long r6100(int key);
    // The print job of a report (job_): false when the user declined it;
    // end_print() ends it. A failure is said.
    bool start_print(const std::string& options, const std::string& pitch);
    void end_print();
    void say_failure(const std::string& message);
    void refresh_counts();
    ReportContext context() const;

    // The reports' prompts (entries.cpp).
    void r56100();  // 1 party list
    void r56600();  // 2 statement
    void r56800();  // 3 agents' statement
    void r57005();  // 4 article movements
    void ETI();     // 5 labels
    int r_consal();   // 6 balance check
    void RITIRX();  // 7 pickups of a month
    void ULTIMI();  // 8 least recent pickups
    bool date_prompts(int column_offset, const std::string& from_label, const std::string& to_label, int& exit);

    int party_type_ = customers;
    std::string plural_, singular_;
    long parties_ = 0, advances_ = 0, documents_ = 0, articles_ = 0;
    std::string last_code_;
    DateBounds range_;
    bool range_entered_ = false;
    ListChoice list_;
    std::string label_first_, label_last_, label_sent_;
    PickupChoice pickups_;
    AgentChoice agent_;
    std::string bar_plain_, bar_selection_, bar_search_;
    std::unique_ptr<framework::PrintJob> job_;
};

}  // namespace qira::partyprint
