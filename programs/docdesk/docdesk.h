// docdesk: the document program, on the console program skeleton. One object
// holds the program's whole state (the skeleton's members and DocDeskState);
// its routines are member functions spread over one file per group:
//   startup.cpp         start-up steps, title line and window size (10000, DIMCON)
//   entry_screen.cpp    the entry-screen frame and masks (10001, MASTESTA, MASRIGHE)
//   selection.cpp       document selection and numbering (370 to 450, VIFAT)
//   stored_document.cpp the stored document's header, lines and totals (36000, 37000)
//   type_field.cpp      the type field (500); the header steps after it are
//                       HeaderSteps (header_entry.cpp, party_fields.cpp)
//   line_entry.cpp      line entry (550 to 700) in LineSteps, with
//                       line_fields.cpp and line_price.cpp
//   fee_lines.cpp       the lines of a professional-fee invoice (CALRA)
//   line_assembly.cpp   the assembly of a line (ASS1, ASSE)
//   lot_choice.cpp      the lot choice of a line (LLOT10, LLOT11)
//   line_sizes.cpp      the sizes of a line and the size stock (44000, 45000)
//   save.cpp            the totals and the save (800 to 920)
//   print_dialog.cpp    the print dialog FATSTA in PrintDialog, with
//                       print_options.cpp, transport_data.cpp and field_walk.cpp
//   exit.cpp            the exit 9000 / 9010
//   entry_loop.cpp      the dispatch of the steps
// Control that the original passes by jump is the next step returned by a
// routine, or a framework::Jump thrown from deep inside one and caught by the
// entry loop.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "programs/docdesk/docdesk_state.h"
#include "framework/program.h"
#include "platform/process/process.h"
#include "stock/context.h"

namespace qira::documents {

// The steps of the entry loop, by their labels.
namespace step {
constexpr int top = 370;        // top of the entry loop
constexpr int restart = 2010;   // clear the document, redraw, back to selection
constexpr int selection = 400;
constexpr int prompt = 410;
constexpr int show = 440;       // show the current document
constexpr int header = 500;
constexpr int print_dialog = -1;  // FATSTA, a label without a number
constexpr int exit = framework::kExitStep;
}  // namespace step

class DocDesk : public framework::ConsoleProgram {
public:
    // `args` are the command-line arguments after the program name.
    DocDesk(console::Console& console, std::vector<std::string> args);

    DocDeskState& state() { return state_; }
    const archives::Param& settings_record() const { return settings; }

    // The last FT, DD and NC dates into state(), unless read since the last
    // selection screen (selection.cpp).
    void scan_last_dates();

    // The stock module's recomputations that start and exit run when the
    // settings ask for them: LEGFRA at start (tank quantities from the oil
    // mill), ARTICON, CONSAL and LCIST at the exit. An empty one is skipped.
    struct StockSteps {
        std::function<void()> LEGFRA, ARTICON, CONSAL, LCIST;
    } stock_steps = module_stock_steps();

    // The document search of the import over an earlier year's files (their
    // document count given); empty: the search tool.
    std::function<long(long document_count)> import_search;

    // The page layouts and the e-invoice writer of the print dialog.
    OutputRoutines output_routines = house_output_routines();

    // Why the main menu did not take over at the exit (empty when it did).
    const std::string& exit_message() const override { return exit_message_; }

protected:
    // Start-up (startup.cpp), in the skeleton's order.
    void r60000() override;
    void read_company_count() override;
    void read_settings() override;
    void fill_tables() override;
    void set_title() override;
    void draw_main_screen() override;
    void open_data_files() override;
    bool traps_errors() const override { return true; }

    // The entry loop (entry_loop.cpp).
    int first_step() const override { return step::top; }
    int run_step(int step) override;

    // exit.cpp
    void r9000() override;
    void r9010() override;

    // The bar, and the totals' labels it would cover (stored_document.cpp).
    void show_bar(const std::string& tags) override;

private:
    // stock_steps.cpp: the stock module's routines on this program's state.
    StockSteps module_stock_steps();
    stock::StockContext stock_context();
    long VCIST();  // the tank check's list from line entry
    void SPCOD();  // the older operation codes in the editor

    // startup.cpp
    void lot_file_step();
    void r10000();
    void DIMCON(int window_columns, int window_rows, int buffer_columns, int buffer_rows);
    void read_note_lines();
    void PROVV();
    void read_counts();
    void read_progressive_numbers();

    // entry_screen.cpp
    void r10001();
    void MASTESTA();
    void MASRIGHE();
    void clear_grid();

    // selection.cpp
    int r370();
    int r2010();
    int r400();
    void last_document_panel();
    int r410();
    long search_document(int exit);
    int r420();
    int r430(std::string_view typed);
    int r440();
    int r450();
    void VIFAT();

    // stored_document.cpp
    void open_party_archive(std::string_view doc_type);
    archives::Party read_party(int party_type, long code);
    void read_document(long n);
    void r36000(bool load_only);
    void r37000(bool quiet);
    void totals_labels();
    void r37500(int slot, int row);
    void r39000(int first, int last);
    void ARROTOND();
    void r31000();

    // header_entry.cpp
    int r500();
    int page_to(long document);

    // print_dialog.cpp
    int FATSTA();
    // mail.cpp: the PDF copy `copy` of the pass mailed to the party.
    process::Outcome SENDEMA(const output::LoadedDocument& doc, const output::PrintSettings& print,
                             const std::filesystem::path& copy);

    // transform.cpp, invoiced_marks.cpp, import.cpp, passport.cpp,
    // transfer.cpp: F4 and F7 on the type, F9 on the invoiced mark, F4 on a
    // delivery note's number, F3 on the number with a linked company.
    void transform();
    int clear_invoiced_marks();
    void IMPOFAT();
    int SCRIVIDO();
    void open_year_files(const std::string& year);
    void PASSAP_E();

    // save.cpp: the totals at the end of line entry and the save.
    int r800();
    void show_totals();
    int r910();
    // The save's undo journal, one per terminal, and the undo at start of a
    // save that a crash or a killed process cut short.
    std::string save_journal() const;
    void undo_interrupted_save();
    void reserve();
    void post_party();
    void WDOC();
    void mark_assembly(const LineSlot& line);
    void give_tank_category(const LineSlot& line);
    void r915(bool components);
    void r917(bool components);
    bool kits_to_assemble();
    void r920();
    void show_returns();

    // fee_lines.cpp: the lines of a professional-fee invoice.
    void CALRA();

    // line_assembly.cpp: the assembly of a line.
    long ASSE(long article);
    void ASS1(int line);
    bool assemblies_sold_elsewhere();

    // lot_choice.cpp: the lot choice of a line.
    std::string LLOT10(int line);
    std::string LLOT11(long article);

    // line_sizes.cpp: the sizes of a line and the size stock.
    void r44000(int line);
    void r45000();

    friend class HeaderSteps;  // the header steps (header_entry.cpp, party_fields.cpp)
    friend class PrintDialog;  // the print dialog (print_dialog.cpp, print_options.cpp, transport_data.cpp)
    friend class LineSteps;
    friend class DeskDateScreen;  // the date-range prompt (invoiced_marks.cpp)    // line entry (line_entry.cpp, line_fields.cpp, line_price.cpp)

    DocDeskState state_;
    std::string exit_message_;
    std::string stock_errors_;
    int open_party_type_ = 0;  // the party type slot 2 is open with
};

}  // namespace qira::documents
