// What both oil-register programs (the current edition and the 2009 one)
// share on top of the console program: the party, article and tank counts
// and look-ups, the article and party lists of the movement form, the date
// check with its year window, the send state on the main screen, the
// export period with its send date and mode, the confirmation with the
// upload file names, the copy of a final run's file into C:\TELE and the
// exit with its stock checks.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "archives/layouts.h"
#include "framework/program.h"
#include "oilregister/row_table.h"
#include "oilregister/send_state.h"
#include "reflists/reflists.h"
#include "stock/context.h"

namespace qira::oilregister {

// The steps of the register's main screen and its export run, the same in
// both programs.
namespace step {
constexpr int start = 10;        // title, start-up legend, then the main screen
constexpr int main = 1000;       // TELE: the main register screen
constexpr int month = 1010;      // TE010: the month and the function keys
constexpr int movements = 2000;  // MOVREG: the movement form
constexpr int period = 1020;     // TE020: the period, send date and mode
constexpr int confirm = 1050;    // TE050: the file names and the confirmation
constexpr int run = 1150;        // TE150: the export run
constexpr int paper = 3000;      // the paper register's selection (2009 edition)
}  // namespace step

// The full-height pick list of the register's lists; the chosen row.
int register_pick(console::Console& console, const std::vector<std::string>& rows, int sort, std::string_view title);

// What a viewer of an upload work file shows: its name, layout, the
// captions of its fields, the character after its last field and the
// check an edited record must pass before it is written.
struct UploadFileView {
    std::string routine;    // DATTEL, DATANA
    std::string file_name;  // as the catalogue names it
    const archives::RecordLayout* layout = nullptr;
    std::vector<std::string> captions;
    char last_separator = ';';
    std::function<std::vector<std::string>(std::string_view)> check;
    // Where things are: the window's last row, the
    // captions' first row, the count and the record number, the boxes; the
    // fields edited at their value's place or all at one place.
    int bottom = 47;
    int first_row = 2;
    int count_row = 45, count_column = 4, number_row = 45, number_column = 12;
    bool edit_in_place = false;
    int edit_row = 45, edit_column = 41;
    std::vector<std::string> boxes = {"44,2,46,24"};
    std::vector<size_t> shown_widths;  // per field; when none, the width up to 79
    // F9: the copy of the work file into C:\TELE (the send name shown at
    // its place, with the key's texts), when there is one.
    std::string send_name;
    int send_name_row = 0, send_name_column = 0;
    std::vector<std::pair<std::pair<int, int>, std::string>> key_texts;
    std::function<std::string()> copy;  // empty on success, else why not
};

class RegisterProgram : public framework::ConsoleProgram {
public:
    RegisterProgram(console::Console& console, std::vector<std::string> args);

protected:
    void r9000() override;
    // The oil mill's folder and company code from the settings, for the
    // send numbers shared with it (its LASTDATE).
    void set_register_codes();

    // Counts and parties (register_program.cpp).
    long article_count();
    void open_parties(int party_type);
    // APFIL: the files the register reads and their counts, and the
    // terminal's suffix for the stock module's work files.
    void APFIL();
    std::string party_name(long code);
    bool party_code_known(long code);
    // 21010 with its year window: the terminal's year code, or the work
    // date's when the terminal names none. An empty date passes.
    bool valid_date(const std::string& date);

    // TE010: the month and the function keys of the main screen; TE0101,
    // F1's correction of the last send numbers and dates (main_keys.cpp).
    int TE010();
    void TE0101();
    // What TE010's keys open in each program.
    virtual void DATTEL() = 0;
    virtual void DATANA() = 0;
    virtual int paper_register_step() const { return 0; }  // F6, where there is one
    virtual std::vector<std::string> ruledesk_arguments() const { return {}; }

    // F9 at the confirmation, where the edition has it: the correction
    // options (correction_options.cpp), kept until the program ends.
    virtual bool has_correction_options() const { return false; }
    void COD10();
    void show_correction_box();
    Correction correction_;

    // CONTRPRO: when a production has not yet gone into a warehouse
    // movement, the warning and "Procedo ugualmente [S/N]: "; whether to go on
    // (always when every production is registered).
    bool CONTRPRO();

    // DATTEL, DATANA (upload_viewer.cpp): a work file record by record; F1
    // changes the shown record, F2 copies it as a new one, field by field.
    // A file that is not a whole number of records is refused.
    void view_upload_file(const UploadFileView& view);

    // Lists of the movement form (register_lists.cpp): 6000 the articles
    // with their stock, in the order of the key's column (F7, F8, F9);
    // 4100 the movements; 6200 the customers, or the suppliers when the base is 9000.
    int r4100(long count);
    int r6000(int key);
    int r6200(long base, int key);

    // The send state on the main screen (send_screen.cpp).
    void show_send_state();
    static std::string day_after(const std::string& ddmmyy);  // DDMMYY

    // The export parameters (export_parameters.cpp): TE020 to TE037 and
    // TE039/TE050; each returns the next step.
    int TE020();
    int TE050();
    bool shared_numbers() const;
    std::string firm_cuaa() const;  // cut or padded to 16
    // A final run's file into C:\TELE: the send number taken under the lock,
    // the copy, and only then the end date of the period. A failed copy is
    // said; whether it was copied. The name it was copied under is shown
    // at `shown_row`, column 32, inside the progress window of the run.
    bool send_file(SendKind kind, const std::filesystem::path& work_file, int shown_row);

    long customers_ = 0, suppliers_ = 0, articles_ = 0, tanks_ = 0;
    long moves_count_ = 0;  // the register-movement counter as last read
    std::vector<float> extra_quantity_;  // by article, from the oil-mill tanks
    int open_party_type_ = 0;            // 1 customers, 2 suppliers on slots 2 and 22
    reflists::RefListState lists_;
    stock::StockContext stock_;
    std::string month_;

    SendState last_send_;
    struct Run {
        std::string from, to, send_date, mode;  // DDMMYY; "P" trial, "D" final
        long movements_number = 0, subjects_number = 0;
        std::string movements_name;
        bool name_typed = false;  // retyped by the user: kept as typed
    } run_;

    struct Bars {
        std::string empty, startup, main, confirm, confirm_corrections, search, cancel, party, litres_to_kg, kg_to_litres, article, tank,
            viewer;
    } bars_;
};

}  // namespace qira::oilregister
