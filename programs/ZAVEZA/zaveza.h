// ZAVEZA: the citrus intake program. A packer records each grower's
// deliveries (gross, tare, crates, waste, price, VAT) and lists them; from
// its menus it hands over to citrustools and DIVEVOZ for the season's
// archives and the receipts.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "archives/layouts.h"
#include "citrus/citrus_program.h"

namespace qira::zaveza {

// The steps of the entry loop: the menus, then the labels of the delivery
// form by their numbers.
enum Step : int {
    kMainMenu = 1,
    kArchives = 2,
    kDeliveries = 90,
    kNumber = 100,
    kOpen = 110,
    kGrower = 200,
    kType = 210,
    kReceipt = 220,
    kReceiptDate = 230,
    kDdt = 240,
    kDdtDate = 250,
    kCrate = 260,
    kTransport = 270,
    kCarrier = 280,
    kProduct = 300,
    kQuality = 310,
    kCrates = 320,
    kReturned = 330,
    kGross = 400,
    kTare = 410,
    kWaste = 420,
    kAllowance = 430,
    kPrice = 500,
    kVat = 510,
};

// The function-key bars of the form's fields.
struct KeyBars {
    std::string grower, search, browse, product;
};
KeyBars delivery_key_bars();

class Zaveza : public citrus::CitrusProgram {
public:
    Zaveza(console::Console& console, std::vector<std::string> args);

protected:
    void set_title() override;
    void open_data_files() override;
    int first_step() const override { return kMainMenu; }
    int run_step(int step) override;

private:
    // Screen and menus.
    void r10000();
    void show_count();
    int MENUX();
    int ARCHIVI();

    // The form.
    void MODEF();
    int form_edit(int row, int column, int width, const std::string& initial, int navigation_mode = 0);
    // A field of the form edited by `edit_field`: ESC leaves for the list,
    // a click on another field's zone goes to that field.
    int in_form(const std::function<int()>& edit_field);
    int r90();
    int r100();
    int r110();
    void r22000();
    void LE_CLI();
    void show_delivery();
    void show_delivery_type();
    void show_date(int row, std::string_view ddmmyy);
    void show_crate();
    void show_carrier();
    void show_product();
    void show_quantities();
    int r200();
    int take_grower(long typed);
    int r210();
    int r260();
    int r270();
    int r280();
    int r300();
    int r510();
    int text_field(int row, int column, int width, std::string& text, int back, int next);
    int date_field(int row, std::string& date, int back, int next);
    int date_step(int row) const;
    int number_field(int row, int column, int width, archives::Num& number, std::string_view mask, float most,
                     int here, int back, int next);
    std::optional<long> whole_in_range(long typed, long least, long most);

    // Save, cancel, compaction, list.
    int save_delivery();
    int cancel_delivery();
    int COMPATTA();
    int AZZERA();

    // Pick lists.
    int pick(const std::vector<std::string>& lines, const std::string& heading, int look);
    int r6200(int key);
    long r6300(long grower);
    int r6500();
    int r6510();
    std::optional<std::string> ask(int top, int left, int bottom, int right, std::string_view title,
                                   std::string_view prompt, int width, std::string_view proposal);
    void value(int row, int column, std::string_view text);

    KeyBars bars_;
    long count_ = 0;  // the delivery count as last read
    int main_position_ = 1;

    // The delivery on the form and what its record was when opened.
    long n_ = 0;
    bool existing_ = false;
    archives::Movagr delivery_;
    archives::Record opened_;
    archives::Party grower_;
    archives::Cestel crate_;
    std::string proposal_;  // the receipt number proposed for a new delivery
    int clicked_step_ = 0;
};

}  // namespace qira::zaveza
