// ZEZIRERA: the pallet lists. For one shipment pallet a list keeps the
// customer, the date, an optional consignee and up to 20 rows of goods;
// lists are printed plain or over the form ZEZIRERA.PDF, and the open lists
// of a customer and date become one delivery note, which the program then
// hands to docdesk.
//
//   startup.cpp       start-up, title, main screen, steps, exit
//   header_entry.cpp  choosing a list, its header, deletion, the marks of a date
//   row_entry.cpp     the rows, their drawing and totals
//   tables.cpp        the calibre and packaging windows
//   pick_lists.cpp    the five pick lists
//   prints.cpp        the plain list and the form prints (print_pages.h)
//   generation.cpp    the delivery-note window (delivery_note.h)
#pragma once

#include <string>
#include <vector>

#include "archives/layouts.h"
#include "framework/program.h"
#include "programs/ZEZIRERA/delivery_note.h"
#include "programs/ZEZIRERA/pallet_store.h"

namespace qira::zezirera {

namespace step {
constexpr int redraw = 10;
constexpr int counter = 20;
constexpr int list_number = 100;
constexpr int show_list = 105;
constexpr int date = 110;
constexpr int customer = 120;
constexpr int mark = 130;
constexpr int consignee = 140;
constexpr int rows = 199;
}  // namespace step

class Zezirera : public framework::ConsoleProgram {
public:
    using ConsoleProgram::ConsoleProgram;

protected:
    void r60000() override;
    void fill_tables() override;
    void set_title() override;
    void draw_main_screen() override;
    void open_data_files() override;
    int first_step() const override { return step::redraw; }
    int run_step(int step) override;
    bool traps_errors() const override { return true; }
    void r9010() override;

private:
    // startup.cpp
    void r10000();
    void r10100();
    void refresh_counts();
    // header_entry.cpp
    int r20();
    int r100();
    int r105();
    int r110();
    int r120();
    int r130();
    int XDEST();
    int r133();
    int ANDIS();
    int r400(int key);
    void r26000();
    void show_consignee_panel();
    bool is_new_list() const { return new_list_; }
    // row_entry.cpp
    void r25000(bool quiet);
    void r27000(bool quiet);
    void draw_row(int k);
    void blank_row(int k);
    int r199(int from_row);
    int article_field(int k);
    float row_amount(int k) const;
    // tables.cpp
    void r41000();
    void r42000();
    long table_code(long count, int (Zezirera::*pick)());
    // pick_lists.cpp
    long r6000(int key, long count);
    long r6100(int key);
    long r6200(int key);
    int r6300();
    int r6400();
    // prints.cpp
    void r500();
    void DISTPDF(int key);
    void say_failure(std::string_view what);
    // generation.cpp
    void r1000();
    bool carriers();
    void MULTIS(const NoteSelection& wanted);

    archives::Party read_party(long n);
    archives::Artico read_article(long n);

    long current_ = 0;
    bool new_list_ = false;  // the list shown is the one after the count, not yet saved
    Counts counts_;
    long customers_ = 0, suppliers_ = 0, articles_ = 0;
    PalletList list_;
    archives::Party customer_record_, consignee_record_;
    bool local_party_ = false;  // of the party read last: the consignee, else the customer
    float amount_total_ = 0;
    struct Balance {
        float opening = 0, debit = 0, credit = 0, balance = 0;
        char side = 'D';
    } balance_;
    struct Totals {
        float packages = 0, gross = 0, tare = 0, net = 0;
    } totals_;

    // The generation window keeps these while the program runs.
    long note_customer_ = 0, note_consignee_ = 0;
    std::vector<long> note_chosen_;
    NoteTransport transport_;
    long carrier2_ = 0;
    long handed_note_ = 0;  // the note docdesk is handed at the exit

    std::string bar_blank_, bar_search_, bar_main_, bar_date_, bar_code_, bar_pick_, bar_article_, bar_paging_,
        bar_lookup_, bar_generation_, bar_mark_, bar_lot_;
};

}  // namespace qira::zezirera
