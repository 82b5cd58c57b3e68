// DEROR: the pomace program. A mill records the pomace it receives, per
// supplier and carrier, prices it, prints its load bill and compacts the
// season's movements; it is driven by its pop-up menus.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "archives/layouts.h"
#include "framework/print_job.h"
#include "framework/program.h"
#include "programs/DEROR/intake_register.h"
#include "programs/DEROR/linked_customer.h"
#include "programs/DEROR/movement_list.h"
#include "programs/DEROR/movement_loader.h"
#include "programs/DEROR/processing_day.h"
#include "programs/DEROR/processing_month.h"
#include "programs/DEROR/season.h"
#include "programs/DEROR/summaries.h"
#include "stock/context.h"

namespace qira::deror {

// The steps of the entry loop: the menus, then the labels of the intake
// form by their numbers.
enum Step : int {
    kMainMenu = 1,
    kPrintMenu = 2,
    kAccountsMenu = 3,
    kParameters = 4,
    kReset = 5,
    kMovementList = 6,
    kSheetHeadings = 7,
    kCarrierAccount = 8,
    kSupplierSummary = 9,
    kCarrierSummary = 10,
    kTypeSummary = 11,
    kIntakeRegister = 12,
    kProcessing = 13,
    kProcessingRegister = 14,
    kSupplierAccount = 15,
    kIntake = 90,
    kMovementNumber = 100,
    kShowMovement = 110,
    kSupplier = 200,
    kEntryDate = 205,
    kBillNumber = 210,
    kDdtDate = 220,
    kDdtNumber = 230,
    kPomaceType = 240,
    kGross = 250,
    kTare = 260,
    kTransport = 270,
    kCarrier = 280,
    kReason = 290,
    kNote1 = 300,
    kNote2 = 310,
};

// The function-key bars of the fields.
struct KeyBars {
    std::string empty, search, tank, movement_number, supplier;
};
KeyBars pomace_key_bars();

// The name of a pomace type 1 to 6 (25 characters), blanks for another.
std::string pomace_type_name(int type);

// The lines and bytes of a list going into a print job.
ListOutput job_output(framework::PrintJob& job);

class Deror : public framework::ConsoleProgram {
public:
    Deror(console::Console& console, std::vector<std::string> args);

protected:
    void r60000() override;
    void read_settings() override;
    void fill_tables() override;
    void set_title() override;
    void open_data_files() override;
    int first_step() const override { return kMainMenu; }
    int run_step(int step) override;
    void r9000() override;
    bool traps_errors() const override { return true; }

private:
    // Start-up and screens.
    void read_counts();
    void read_spent_pomace_price();
    void r10000();
    void r95();
    void paint_slots(std::string_view line);

    // Menus.
    int MENUX();
    int STAMPE();
    int MCONT();

    // Pick lists; each returns the chosen index or -1.
    int r6000(int key);
    int r6100();
    int r6200(int key);
    int r6300(long supplier);
    int r6400();
    // The season's movements that `wanted` keeps, loaded, to `take` with
    // their numbers; returns the sum of their net weights.
    float each_movement(const std::function<bool(const archives::Movs&)>& wanted,
                        const std::function<void(long, const LoadedMovement&)>& take);

    // The reset of the season's movements and the movement list.
    int AZZERA();
    int STMOV();
    int r35000();

    // The daily processing and the monthly processing register.
    int LAVOR();
    void r10100();
    void LAV20(int month);
    ProcessingMonth LAV30(int month);
    void LAV50(int month, const ProcessingMonth& figures);
    // The day's fields from LAV200 to LAV300; whether the day was saved.
    bool edit_day(int month, int day);
    std::optional<long> LAV215(int row, DayTexts& texts);
    int REGLAV();
    ProcessingInputs processing_inputs();
    // The days of a month of this season (February of its second year).
    int days_in_month(int month) const;

    // The summaries and the intake register.
    int STRIF(PartyKind kind);
    int RITIP();
    int REGCAR();

    // A list of 40 dated entries of record `party` of `slot`: the date
    // column first, then the values; `propose_last`, when given, proposes
    // the last value of an entry that has none from the entry's texts.
    struct EntryColumn {
        std::string_view field;  // in the slot's layout
        int column;
        int width;
        std::string_view mask;
    };
    void edit_entry_list(int slot, long party, const std::vector<EntryColumn>& columns,
                         const std::function<std::string(const std::vector<std::string>&)>& propose_last = {});

    // The supplier account.
    int CONT_F();
    void MASCF();
    void COF015(long supplier);
    void LEGGICLI(long supplier);

    // The carrier account.
    int CONT_V();
    void MASCV();
    void COV015(long carrier);
    void ACCOVET(long carrier);

    // A print through the print job on this terminal's print file: started
    // with `options` at `pitch` characters an inch and lines of up to
    // `line_width`, filled by `fill`, ended; a failure is said under
    // `title`. Whether the job was made and handed on (false too when the
    // user chose no destination). `made`, when given, gets the print file.
    bool print_job(std::string_view title, std::string_view options,
                   const std::function<void(framework::PrintJob&)>& fill, std::string_view pitch = "15",
                   size_t line_width = 200, std::filesystem::path* made = nullptr);

    // The stock module's routines on this program's archive and screen.
    stock::StockContext stock_context();
    process::TerminalHooks terminal_hooks();

    // The parameters form.
    int PARAME();
    std::optional<int> edit_parameter(size_t field, std::string& text);
    std::string parameter_shown(size_t field, const std::string& text);
    void show_article(int row, long article);
    // One PARS field set to `text` under the record's lock, the rest as
    // stored; the held parameters are read again.
    void store_parameter(std::string_view name, const std::string& text);
    // A copy of the print file just made, as PDF under C:\QIRA\PDF with
    // `name`; false, and said under `title`, when it cannot be made.
    bool keep_register_copy(std::string_view title, const std::filesystem::path& print_file, const std::string& name);

    // The intake form.
    int r90();
    int r100();
    int r110();
    int r200();
    int r205();
    int r210();
    int r220();
    int r230();
    int r240();
    int r250();
    int r260();
    int r270();
    int r280();
    int r290();
    int r300();
    int r310();
    void save_movement_shown();
    void r400();
    void cancel_movement();
    void COMPATTA();
    void BOLSAN();
    void r23000();
    void VISVET(bool chained);
    void VISFOR();
    void ATTE1();
    void ATTE2();
    void CALCM_show();
    // A short answer asked in a message window (letters in upper case);
    // none for ESC.
    std::optional<std::string> ask(int top, int left, int bottom, int right, std::string_view title,
                                   std::string_view prompt, int width, std::string_view proposal);
    // The field edit of the form: the editor at (row, column), ESC back to
    // label 90.
    int form_edit(int row, int column, int width, const std::string& initial, int navigation_mode = 0);
    // The same for a date, typed on its DD/MM/YY at (row, column).
    int form_edit_date(int row, int column, const std::string& initial);
    // Pages to the previous or next movement from a field: the step to go
    // on with, or 0 when the field is asked again.
    int page(int exit_code);
    void read_supplier();
    void read_carrier();
    bool is_new() const { return current_ == count_ + 1; }

    // A field's value, a worked-out value and the ones that stand out.
    void entered(int row, int column, std::string_view text);
    void value(int row, int column, std::string_view text);
    void highlight(int row, int column, std::string_view text);

    Season season_;
    archives::Pars pars_;
    KeyBars bars_;
    long customer_count_ = 0;
    long supplier_count_ = 0;
    long article_count_ = 0;
    long carrier_count_ = 0;
    long document_count_ = 0;
    long tank_count_ = 0;
    long count_ = 0;  // the movement count as last read
    float spent_pomace_price_ = 0;

    int main_position_ = 0;  // the menus' remembered lines
    int sub_position_ = 0;
    bool exit_checked_ = false;

    // The movement on the form and what it was when read.
    long current_ = 0;
    LoadedMovement movement_;
    long earlier_supplier_ = 0;
    float earlier_total_ = 0;
    std::string bill_heading_;
    MovementSelection list_selection_;
    RegisterPeriod register_period_;
    int processing_day_ = 0;  // the day the processing screen chose last in this run  // the intake register's period, kept for the run
    long carrier_account_ = 0;  // the carrier the account showed last
    long supplier_account_ = 0;  // the supplier the account showed last
    LinkedCustomer linked_;      // that supplier's customer and its documents
    framework::SavedScreen account_window_;  // kept from one list to the next  // the load bill's transport heading, kept between bills
};

}  // namespace qira::deror
