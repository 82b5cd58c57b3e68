// Start-up: the document asked for, the title, the frames and the
// transmitter's defaults.
#include "archives/counters.h"
#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/boxes.h"
#include "framework/dates.h"
#include "framework/legend.h"
#include "programs/paebill/paebill.h"

namespace qira::paebill {

using archives::trim;

long handed_document(const std::vector<std::string>& args, std::string_view menu_field) {
    const std::string text = trim(archives::nul_to_blank(args.empty() ? menu_field : std::string_view(args.front())));
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 9) return 0;
    return archives::whole(text);
}

PaeBill::PaeBill(console::Console& console_, std::vector<std::string> args_)
    : ConsoleProgram(console_, std::move(args_)) {
    main_menu = "docdesk";
}

// The company code always comes from the terminal's configuration.
void PaeBill::r60000() {
    terminal.company_switch_override.assign(1, 'P');
    ConsoleProgram::r60000();
}

void PaeBill::fill_tables() {
    ConsoleProgram::fill_tables();
    screen.legend_layout.assign(1, '2');
    field.key_mask = "11111111111";
    bars_.question =
        framework::function_tags({{2, "Trasmitten"}, {7, "Controllo "}, {8, "Verifica  "}, {9, "Vis File  "}});
    bars_.none = framework::function_tags({});
}

// The number is taken once and the field cleared at once under the
// record's lock: the record is shared by the terminals.
void PaeBill::read_menu_request() {
    std::string stored;
    archives::change_field(archive, archives::Qmenu_slot, 1, "handover_number", [&](std::string_view text) {
        stored = std::string(text);
        return std::string();
    });
    archive.close(archives::Qmenu_slot);
    document_ = handed_document(args, stored);
}

void PaeBill::set_title() {
    console.set_size(50, 130);
    console.set_title(":: Olvenio W " + trim(archives::nul_to_blank(work.release_text)) + " :: " +
                      framework::DATBAR(work.work_date) + "   [ Azienda: " + terminal.company_code + "  " +
                      trim(company.company_name) + " ] .fattura PA. <30.12.2014>");
}

// 10000: the title's frames.
void PaeBill::draw_main_screen() {
    screen.screen().fill(1, 1, 47, 130, {' ', console::make_attr(0, 7)});
    struct Box {
        std::string_view coordinates, title;
    };
    for (const Box& box : {Box{"2,12,30,119", " FATTURA PA "}, Box{"3,72,8,118", " TRASMITTENTE "},
                           Box{"20,13,27,75", ""}, Box{"41,11,44,120", ""}}) {
        screen.box_coordinates = std::string(box.coordinates);
        screen.box_frame_style = 1;
        screen.box_title = std::string(box.title);
        framework::r10700(screen);
    }
}

// The transmitter's data as the company record gives it, with the
// fall-backs of an older record: the second or the company's own fiscal
// code, the company's phone and e-mail.
void PaeBill::open_data_files() {
    archives::Dikta& c = company;
    if (trim(c.sender_fiscal_code).empty())
        c.sender_fiscal_code = trim(c.legal_rep_fiscal_code).empty() ? c.company_fiscal_code : c.legal_rep_fiscal_code;
    if (trim(c.sender_phone).empty())
        c.sender_phone = c.company_phone.substr(0, std::min<size_t>(20, c.company_phone.size()));
    if (trim(c.sender_email).empty()) c.sender_email = c.company_email;
}

int PaeBill::run_step(int s) {
    switch (s) {
        case step::invoice: return FATPA();
        case step::invoice_kept: return FPA00();
        case step::codes: return FPA10();
        case step::question: return FPA50();
    }
    return framework::kExitStep;
}

}  // namespace qira::paebill
