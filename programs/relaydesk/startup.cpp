// Start-up: the mode, the title and the screen of both modes.
#include "archives/catalogue.h"
#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/boxes.h"
#include "framework/dates.h"
#include "framework/legend.h"
#include "programs/relaydesk/exchange.h"
#include "programs/relaydesk/relaydesk.h"

namespace qira::relaydesk {

using archives::trim;

// The result is never 0, and a fraction loses its decimals: 1.9 gives 1, 0.5 gives 0 and so 2.
int mode_of(const std::vector<std::string>& args) {
    if (args.empty()) return 2;
    const double value = archives::read_number(args.front());
    // The range is checked before the cast, because converting a double that an int cannot hold is
    // undefined. A value beyond a million either way, or a NaN, becomes 0 here and so mode 2.
    const int mode = value >= -1e6 && value <= 1e6 ? static_cast<int>(value) : 0;
    return mode == 0 ? 2 : mode;
}

// The parameter args_ is moved into the base, so mode_of reads the inherited args, already filled
// because bases are built before members.
RelayDesk::RelayDesk(console::Console& console_, std::vector<std::string> args_)
    : ConsoleProgram(console_, std::move(args_)), mode_(mode_of(args)) {}

// The base fills its tables first, so that the values set here are the ones that stand.
void RelayDesk::fill_tables() {
    ConsoleProgram::fill_tables();
    field.key_mask = "11111111111";
    screen.legend_layout.assign(1, '2');
    tags_ = framework::function_tags({{6, "Vis EOrd"}, {7, "Pul EOrd"}, {9, "Vis File"}});
}

void RelayDesk::set_title() {
    console.set_size(50, 120);
    console.set_title(":: Olvenio W " + trim(archives::nul_to_blank(work.release_text)) + " :: " +
                      framework::DATBAR(work.work_date) + "   [ Azienda: " + terminal.company_code + "  " +
                      trim(company.company_name) + " ] .relaydesk.");
}

// 10000: the screen cleared and the box of the mode.
void RelayDesk::draw_main_screen() {
    trace.enter("10000");
    screen.screen().fill(1, 1, 47, 120, {' ', console::make_attr(0, 7)});
    // Any other mode leaves the screen cleared, without a box.
    if (mode_ != 1 && mode_ != 2) return;
    screen.box_coordinates = mode_ == 1 ? "2,12,10,80" : "2,12,15,80";
    screen.box_title = mode_ == 1 ? " Invio     dati FTP " : " Ricezione dati FTP e caricamento ORDINI ";
    screen.box_frame_style = 1;
    screen.box_scheme = 0;
    framework::r10700(screen);
}

int RelayDesk::first_step() const { return mode_ == 2 ? step::receive_prompt : step::send_prompt; }

// Both prompts share r100, which tells them apart by the step number. A step not listed here ends
// the program.
int RelayDesk::run_step(int s) {
    switch (s) {
        case step::send_prompt:
        case step::receive_prompt: return r100(s);
        case step::send: return send();
        case step::receive: return receive();
        default: return framework::kExitStep;
    }
}

// Year code 26 gives ORDINI26.CSV.
std::string RelayDesk::orders_name() const { return "ORDINI" + year_code + ".CSV"; }

std::string RelayDesk::marks_name() const { return archives::file_name(archives::Indocli_slot, archive.codes()); }

}  // namespace qira::relaydesk
