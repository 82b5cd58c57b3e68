// makedesk: production. An article's bill of components and a tank's bulk
// oil become packaged pieces with a lot; the productions are kept in PRODU
// and become "PR" production documents, at once or in a later run.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "archives/layouts.h"
#include "framework/program.h"
#include "stock/context.h"

namespace qira::makedesk {

namespace step {
constexpr int restart = 100;  // the main screen drawn again, a new production
constexpr int article = 1000;
}  // namespace step

// The production being entered (or shown from the archive).
struct Production {
    long number = 0;  // as shown; the number is taken at the execution
    long article = 0;
    long customer = 0, principal = 0;
    std::string causale;
    std::string date;  // DDMMYY
    std::string note1, note2;
    std::string tank_text;  // as typed
    long tank = 0;
    std::string lot;
    long pieces = 0;
    std::string collar_from, collar_to, capacity, vintage;
    std::string registered;
    double unit_cost = 0;
    std::string oil_type;  // "OE", "OV" or empty
};

// What F9 on the lot built, so that the execution takes that progressive
// under its lock (or builds the lot again when another terminal took it).
struct BuiltLot {
    std::string lot;         // the text F9 put into the field; empty: none
    int type = 0;            // the lot type it was built with
    long progressive = 0;    // the company's (type 1) or the tank's (type 4)
};

class MakeDesk : public framework::ConsoleProgram {
public:
    MakeDesk(console::Console& console, std::vector<std::string> args);

protected:
    void read_settings() override;
    void set_title() override;
    void draw_main_screen() override;
    void open_data_files() override;
    int first_step() const override { return step::article; }
    int run_step(int step) override;
    void r9000() override;

private:
    // Start-up and screens (startup.cpp).
    void r10000();
    void r10010();
    void r10020();
    std::string customer_name(long n);

    // The entry form (entry.cpp).
    int r1000();
    int r1050(long code);
    int form(int field);
    int r1060(bool principal);
    int r1075();
    int r1100();
    int r1120();
    int r1130();
    int r1150();
    void r22000(long code);
    void r54000();
    void show_article_header();
    void show_tank(const archives::Cister& tank);
    float article_stock(const archives::Artico& a, long code) const;
    archives::Artico read_article(long code);
    archives::Compo read_slot(long article, int slot);
    archives::Cister read_tank(long n);
    long last_production_on_file();

    // Availability, confirmation, designation data, execution (execution.cpp).
    int r1200();
    int r1300(bool shortage);
    int r1310();
    int r1400();
    bool designated() const;

    // The archive of productions (archive_form.cpp).
    void RICPRO();
    void r55050(long s);
    int r55090(long s);
    int change_form(long s);
    bool ELIPROD(long s);
    void show_party(int row, long n);
    archives::Produ read_production(long s);

    // Warehouse movements (movements.cpp).
    void CRMOV();

    // Parameters and article check (parameters.cpp).
    void PARA();
    void COART();

    // Pick lists (lists.cpp).
    long r6000(int key);
    long r6200(int key);

    stock::StockContext stock_;
    long articles_ = 0, tanks_ = 0, customers_ = 0;
    std::vector<float> extra_quantity_;  // the oil-mill program's quantities by article

    Production p_;
    int pending_page_ = 0;  // the page key that changes the article from the date
    BuiltLot built_;
    long tank_progressive_ = 0;  // type 4: the progressive F9 gives next
    archives::Artico article_;
    float stock_now_ = 0;        // the current article's stock
    float tank_stock_ = 0;
    std::string article_category_;  // the oil category of the current article
    std::array<float, 16> needed_{};  // slot i's need for the pieces

    std::string from_date_, to_date_;  // the warehouse-movement range of the run
    std::array<long, 5> one_litre_{};  // 1-litre articles: V, E, O, F, R

    struct Bars {
        std::string empty, main, pages, date, archive, article_search, tank, lot, party;
    } bars_;
};

}  // namespace qira::makedesk
