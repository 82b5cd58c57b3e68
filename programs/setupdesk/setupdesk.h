// setupdesk: the settings program. One full-screen form keeps the company's
// settings record PARAM; beside it the counters box corrects INDFAT's
// progressive numbers and the article count, and the note lines box keeps
// PUBBLI's eight note lines. One object holds the program's whole state; its
// routines are spread over one file per group:
//   startup.cpp          start-up steps and the title (10000)
//   main_form.cpp        drawing the form and showing the values (5, 6200)
//   field_steps.cpp      the entry loop, the field routines, save and leave
//   counters_editor.cpp  the counters editor (NUMER) and the article count (6216)
//   note_steps.cpp       the note lines (X6300, 6300)
//   categories.cpp       the categories window (42000)
//   commission_grid.cpp  the commission grid (45000)
//   invoice_comment.cpp  the invoice comment (COMME)
//   carriers.cpp         the carriers (2000)
//   payment_terms.cpp    the payment terms (43000) and their pick lists
//   password_window.cpp  the program password (PASS)
//   mail_settings.cpp    the mail and FTP settings (INVIEM) and the test mail
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/program.h"
#include "programs/setupdesk/click_table.h"
#include "programs/setupdesk/form_fields.h"
#include "programs/setupdesk/note_lines.h"

namespace qira::setupdesk {

// The steps of the entry loop, by their labels; a field routine is the
// step kFieldStep + its number in the Enter order.
namespace step {
constexpr int form = 5;          // draw the form, show the values, first field
constexpr int first_field = 6210;
constexpr int note_lines = 6300;  // X6300: the note lines from the first
constexpr int save = 6350;        // SALPA
constexpr int exit = framework::kExitStep;
constexpr int field = 100;        // + the field's number
}  // namespace step

// The function-key bars of the form.
struct Bars {
    std::string main, save, notes, search, page, empty, test_mail;
};
Bars setupdesk_bars();

class SetupDesk : public framework::ConsoleProgram {
public:
    SetupDesk(console::Console& console, std::vector<std::string> args);

    const archives::Param& settings_record() const { return settings; }

protected:
    // startup.cpp
    void r60000() override;
    void read_settings() override;
    void fill_tables() override;
    void set_title() override;
    void open_data_files() override;
    bool traps_errors() const override { return true; }

    int first_step() const override { return step::form; }
    int run_step(int step) override;

private:
    // main_form.cpp
    int r5();
    void r10000();
    void draw_boxes();
    void draw_prompts();
    void r6200();
    void show_field(const FormField& field);
    void show_counters();
    void show_note_lines();

    // field_steps.cpp
    int r6210();
    int field_routine(int number);
    int first_field_keys(int exit_code);
    int next_field(int number) const;
    int previous_field(int number) const;
    int SALPA();
    bool unsaved_changes() const;
    // Asks "Salvo le modifiche [S/N]" when there are changes; false when
    // the user went back to the field instead.
    bool settle_changes();
    int click_step(int resume_step);

    // counters_editor.cpp
    int NUMER(size_t first, int resume_step);
    archives::Record counter_record();
    void read_counters();
    int r6216();

    // note_steps.cpp
    int r6300(int line);

    // categories.cpp
    int r42000();
    long category_count();
    void r42050(long count);
    long r42100(long count, long current);
    int r6600(long count);
    long r42105(long n, long count);
    void write_category(long n, long count, const archives::Categ& category);

    // commission_grid.cpp
    int r45000();

    // invoice_comment.cpp
    int COMME();
    void COMM1();
    void write_comment_line(int n, std::string_view text);

    // carriers.cpp
    int r2000();
    long carrier_count();
    void draw_carrier_labels(long count);
    long ask_carrier(long count, long current);
    int r6010(long count);
    long r2005(long n, long count);
    void write_carrier(long n, long count, const archives::Vettor& carrier, archives::Record kept);

    // payment_terms.cpp
    int r43000();
    long payment_term_count();
    void r43050(long count);
    void r43700();
    long r43105(long n, long count);
    std::string RICMOD(const std::string& current);
    void r43300(long n, long count, const archives::Pagame& term);
    long r43800(long count);

    // password_window.cpp
    int PASS();
    archives::Indlk read_password_record();
    bool ask_password(int row, int col, std::string& typed);

    // mail_settings.cpp
    int INVIEM();
    bool access_word_given();
    void INV010();
    void show_mail_field(size_t i, const archives::Invisi& mail);
    void test_mail(archives::Invisi& mail);

    // A yes/no question in a framed box: 'S', 'N', or 0 for ESC.
    char ask_yes_no(std::string_view question);

    ClickTable clicks_;
    ClickTarget clicked_;         // set by the click hook, taken by click_step
    archives::Param shown_;       // the record as last shown: what "unsaved" compares with
    // Per counters-editor step: the value shown (INDFAT record 1 as last
    // read, or as typed since), and whether it was typed and not yet written.
    std::vector<std::string> counter_values_;
    std::vector<bool> counter_typed_;
    std::string article_count_;   // INDART record 1's count
    NoteLines notes_;
    Bars bars_;
};

}  // namespace qira::setupdesk
