// oilbook15: the oil register of the current edition. Its main screen
// leads to the register movement form, to the export run of the registry
// upload files, to the operation-code table program and to the exit.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "archives/layouts.h"
#include "oilregister/send_state.h"
#include "framework/program.h"
#include "reflists/reflists.h"
#include "stock/context.h"

namespace qira::oilbook15 {

namespace step {
constexpr int start = 10;      // title, start-up legend, then the main screen
constexpr int main = 1000;     // TELE: the main register screen
constexpr int month = 1010;    // TE010: the month and the function keys
constexpr int movements = 2000;  // MOVREG: the movement form
constexpr int period = 1020;   // TE020: the period, send date and mode
constexpr int confirm = 1050;  // TE050: the file names and the confirmation
constexpr int run = 1150;      // TE150: the export run
}  // namespace step

// The movement form's fields, in the order Enter walks them (the end-of-
// operation flags and origins lie off that path, reached from the plant).
enum class Field {
    number, date, priority, doc_number, doc_date, party, principal, kind, code, bulk, packed, lot,
    category, article, tank, end_category, end_article, end_tank, cold, organic, pdo, pgi, macro, specific,
    plant, end_cold, end_organic, end_pdo, end_pgi, end_macro, end_specific, third_party, send, note1, note2,
    vintage, collar_from, collar_to, capacity, cert_date, cert_number, save, leave
};

class OilBook15 : public framework::ConsoleProgram {
public:
    OilBook15(console::Console& console, std::vector<std::string> args);

protected:
    void read_settings() override;
    void set_title() override;
    void open_data_files() override;
    int first_step() const override { return step::start; }
    int run_step(int step) override;
    void r9000() override;

private:
    // Start-up and files (startup.cpp).
    void r10000();
    void APFIL();
    void open_parties(int party_type);
    long party_count(long record);
    long article_count();
    std::string party_name(long code);
    bool party_code_known(long code);

    // Main screen (main_screen.cpp).
    int TELE();
    int TE010();

    // The send state on the main screen (send_screen.cpp).
    void show_send_state();
    static std::string day_after(const std::string& ddmmyy);  // DDMMYY

    // Export parameters and run (export_run.cpp).
    int TE020();
    int TE050();
    int TE150();
    bool send_anyway(long rejected);
    bool send_file(oilregister::SendKind kind, const std::filesystem::path& work_file);
    bool shared_numbers() const;
    std::string firm_cuaa() const;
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
    bool valid_date(const std::string& date);
    Field cancel();
    Field save();
    void show_party(long code, int column);
    void show_article(const archives::Num& article, int row);

    // Lists (movement_lists.cpp).
    int r4100();
    int r6000(int key);
    int r6200(long base, int key);
    void MO170();

    // Shared values of the run.
    std::string next_year_, previous_year_, year4_;
    long customers_ = 0, suppliers_ = 0, articles_ = 0, tanks_ = 0, codes_ = 0;
    std::vector<float> extra_quantity_;  // by article, from the oil-mill tanks
    int open_party_type_ = 0;            // 1 customers, 2 suppliers on slots 2 and 22
    reflists::RefListState lists_;
    stock::StockContext stock_;

    // The movement form.
    long moves_count_ = 0;   // the counter as last read
    long number_ = 0;        // the movement shown last
    bool new_move_ = false;  // shown as counter + 1, numbered at its save
    archives::Morego shown_;  // as read when shown
    archives::Morego move_;   // as edited
    std::string month_;

    // The export run.
    oilregister::SendState last_send_;
    struct Run {
        std::string from, to, send_date, mode;  // DDMMYY; "P" trial, "D" final
        long movements_number = 0, subjects_number = 0;
        std::string movements_name;
        bool name_typed = false;  // retyped by the user: kept as typed
    } run_;

    struct Bars {
        std::string empty, startup, main, confirm, search, cancel, party, litres_to_kg, kg_to_litres, article, tank;
    } bars_;
};

}  // namespace qira::oilbook15
