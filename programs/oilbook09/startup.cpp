// Start-up, the title screen, the files and the steps of its own of oilbook09.
#include <utility>

#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/boxes.h"
#include "framework/dates.h"
#include "framework/windows.h"
#include "programs/oilbook09/oilbook09.h"
#include "stock/counters.h"
#include "stock/oil_kinds.h"

namespace qira::oilbook09 {

using archives::trim;

namespace {

const std::string kDot(1, static_cast<char>(250));

}  // namespace

OilBook09::OilBook09(console::Console& console_, std::vector<std::string> args_)
    : RegisterEdition(console_, std::move(args_)) {}

int OilBook09::edition_step(int step) {
    return step == step::paper ? r15() : RegisterEdition::edition_step(step);
}

// 10000: the title and background screen, with the two date lines of the
// paper register's selection.
void OilBook09::r10000() {
    const console::Attr background = console::make_attr(0, 7);
    framework::PULAREA(screen.screen(), 1, 1, 47, 120, background);
    screen.box_coordinates = "3,1,7 ,80";
    screen.box_title = " REGISTRI ";
    screen.box_frame_style = 1;
    framework::r10700(screen);
    screen.box_coordinates = "8,1,20,41";
    framework::r10700(screen);
    screen.box_coordinates = "12,2,15,40";
    framework::r10700(screen);
    show(4, 2, "Registro Carico/Scarico olii", 0, 7);
    const std::string date = kDot + kDot + "/" + kDot + kDot + "/" + kDot + kDot;
    show(18, 3, "Dalla Data [ggmmaa]: " + date, 0, 7);
    show(19, 3, " Alla Data [ggmmaa]: " + date, 0, 7);
}

void OilBook09::open_data_files() {
    APFIL();
    reflists::ELECAUS(lists_);
}

}  // namespace qira::oilbook09
