// textdeck: the console menu. It reads what the main menu handed over (a
// company, a work date, a request for one of its utilities), draws its main
// screen and lets the user start the suite's programs from its pull-down
// menu; it never returns to a caller: every way out starts another program.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "archives/layouts.h"
#include "framework/program.h"
#include "launcher/handover/menu_records.h"
#include "launcher/updater/unpack.h"
#include "programs/textdeck/year_archives.h"

namespace qira::textdeck {

// Entry-loop steps.
constexpr int kLabel2 = 2;      // re-read the hand-over and settings
constexpr int kAfterReads = 400;  // the gate, the MENU. record
constexpr int kLabel500 = 500;  // the screen, a delegated request or the menu

// The company the menu record hands over: a number above 0 as three digits
// with leading zeros, any other code as it stands, blank for none.
std::string handed_company(std::string_view field);

// ANNO4: the four-digit year of a date's last two characters.
std::string ANNO4(std::string_view date);

class TextDeck : public framework::ConsoleProgram {
public:
    TextDeck(console::Console& console, std::vector<std::string> args);

protected:
    bool traps_errors() const override { return true; }
    void r60000() override;
    void read_work_date() override;
    void fill_tables() override;
    void set_title() override;
    int first_step() const override { return kAfterReads; }
    int run_step(int step) override;
    void r9000() override;

private:
    int label_2();
    int after_reads();
    int label_500();
    int act(int item);
    // 12100 + 19000 and the start; the menu again when the program is missing.
    int start(std::string_view program, handover::ArchiveKind kind = handover::ArchiveKind::none);
    int start_journal();
    void tell_failure(const std::string& message);
    int start_launcher();
    int r490();  // the work-date change
    int tdeckw();
    void r12100();
    void r19000(handover::ArchiveKind kind = handover::ArchiveKind::none);
    void change_menu_record_request_taken();

    // The lot screen.
    int lottin();
    long lot_count();
    archives::Lotti read_lot(long n);
    std::string article_description(long article);
    std::string lot_file_name();
    void draw_lot_mask();
    void lot10();
    void lot20();
    void modlot(long lots);
    void write_lot(const archives::Lotti& lot, long lots);
    void lot_list(long lots);
    long article_list();
    bool lotl10();
    void lottix(int years);

    // The company data form.
    int r54000();
    void r55500(const archives::Dikta& d);
    bool edit_company(archives::Dikta& d, size_t first);
    int dik();
    bool fattele(archives::Dikta& d);
    void show_einvoice_box(const archives::Dikta& d);
    void write_company_record(const archives::Dikta& d);
    int copdat();

    // The year-end utilities.
    YearNames year_names() const;
    void report(const std::string& title, const std::vector<std::string>& lines);
    int r6100();
    int r6060();
    int r44000();
    int r25000();
    int r6500();
    updater::Switching restore_switching() const;
    bool settle_interrupted_restore();

    void r10000();
    void r10100();
    void r56000();
    void r10200();
    void NULIX();

    bool handed_over_ = false;  // the mark passed to this process by a menu
    bool gate_passed_ = false;
    int requested_menu_ = 0;
    int requested_item_ = 0;
    int first_menu_number_ = 1;
    bool short_screen_ = false;
    std::string product_line_;
    std::string menu_company_;
    std::string menu_date_;
    std::vector<std::vector<std::string>> glyphs_;
    long current_lot_ = 0;
    long lot_articles_ = 0;
    int edit_ended_ = 0;  // the step that ended the company form before its write
};

}  // namespace qira::textdeck
