// ZAVEZA: the citrus intake program. A packer records each grower's
// deliveries (gross, tare, crates, waste, price, VAT) and lists them; from
// its menus it hands over to citrustools and DIVEVOZ for the season's
// archives and the receipts.
#pragma once

#include <string>
#include <vector>

#include "programs/ZAVEZA/citrusbase/citrus_program.h"

namespace qira::zaveza {

enum Step : int {
    kMainMenu = 1,
    kArchives = 2,
    kDeliveries = 90,
};

class Zaveza : public citrus::CitrusProgram {
public:
    Zaveza(console::Console& console, std::vector<std::string> args);

protected:
    void set_title() override;
    void open_data_files() override;
    int first_step() const override;
    int run_step(int step) override;

private:
    void r10000();
    void show_count();
    int MENUX();
    int ARCHIVI();
    int r90();

    long count_ = 0;  // the delivery count as last read
    int main_position_ = 1;
};

}  // namespace qira::zaveza
