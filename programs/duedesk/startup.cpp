// Start-up, the main screen, the side menu and the exit of duedesk.
#include <array>
#include <cstdint>
#include <utility>

#include "archives/numtext.h"
#include "framework/boxes.h"
#include "framework/dates.h"
#include "framework/legend.h"
#include "framework/windows.h"
#include "framework/popupmenu.h"
#include "programs/duedesk/duedesk.h"

namespace qira::duedesk {

namespace {

const std::string kDot(1, static_cast<char>(250));

// A mask text with its "·" placeholders in the code page's dot.
std::string mask(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // The placeholder is two bytes in the UTF-8 source but must fill one screen column. The
        // extra step of i skips its second byte, which would otherwise be copied as a stray
        // character and push the rest of the mask to the right.
        if (text.compare(i, 2, "\xc2\xb7") == 0) {
            out += kDot;
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

DueDesk::DueDesk(console::Console& console_, std::vector<std::string> args_)
    : ConsoleProgram(console_, std::move(args_)) {
    field.key_mask = "11111111111";
    bar_generic_ = framework::function_tags({}, "Pag");
    // These numbers pair with the cases in number_field: 2 the due-date list, 3 the accounts, 4
    // the deletion, 9 the search. A key added here needs its case there, or its exit goes on to
    // opened_by_number.
    bar_number_ = framework::function_tags({{2, "Lista"}, {3, "CassaBanca"}, {4, "CancScaden"}, {9, "Ricerca"}}, "Pag");
    bar_due_ = framework::function_tags({{1, "Pagamento"}}, "Pag");
    bar_party_ = framework::function_tags({{8, "Ric Nome"}, {9, "Ric CodAlt"}});
    bar_account_ = framework::function_tags({{9, "Ricerca"}}, "Pag");
}

// QMENU.DAT's first byte "S": the launcher's payment reminder, on the payables.
void DueDesk::read_menu_request() {
    trace.enter("QMENU");
    archive.O(archives::Qmenu_slot);
    archive.get(archives::Qmenu_slot, 1);
    // The answer outlives the file in reminder_: run_step then skips the side menu, and r9000 the
    // main menu.
    reminder_ = archive.buffer(archives::Qmenu_slot).text(0, 1) == "S";
    archive.close(archives::Qmenu_slot);
}

void DueDesk::set_title() {
    trace.enter(10000);
    // The right-hand box of draw_masks ends at column 120, so the form needs the full width set
    // here.
    console.set_size(50, 120);
    console.set_title(":: Olvenio W " + archives::trim(work.release_text) + " :: " + framework::DATBAR(work.work_date) +
                      "   [ Azienda: " + archives::trim(terminal.company_code) + "  " +
                      archives::trim(company.company_name) + " ] .SCADENZIARIO.");
}

// Lays out the form with placeholders only; the figures come later, from number_field and load.
// number_field calls it again after the due-date list and the accounts, then repeats its own step,
// which shows the count anew.
void DueDesk::draw_main_screen() {
    trace.enter(10010);
    framework::PULAREA(screen.screen(), 1, 1, 47, 120, console::make_attr(0, 7));
    show(1, 2, mask("Codice : ·····  [ Progressivo: ····· ]"), 0, 7);
    draw_masks();
    show_bar(bar_generic_);
}

// Everything of the form below the number row.
void DueDesk::draw_masks() {
    // Top row, left column, bottom row, right column. The box goes to r10700 through the shared
    // screen fields, so the title is emptied each time lest one set for another window be drawn on
    // the form.
    for (const char* box : {"2,70,15,120", "10,1,12,32", "16,1,23,80"}) {
        screen.box_coordinates = box;
        screen.box_title.clear();
        framework::r10700(screen);
    }
    show(3, 2, mask("Data Scadenza: ··/··/··"), 0, 7);
    show(4, 2, mask("Cliente......: ···· ········································"), 0, 7);
    show(6, 2, "Documento             Numero           Data    ", 0, 7);
    show(7, 2, mask("····················  ···············  ··/··/··"), 0, 7);
    show(9, 2, mask("Note.........: ··················································"), 0, 7);
    show(3, 71, mask("Importo Scadenza.................: ···,···,···.··"), 0, 7);
    show(5, 71, "              DOCUMENTI A SCOMPUTO               ", 0, 7);
    show(6, 71, " Data         N/F                  Importo       ", 0, 7);
    for (int row = 7; row <= 11; ++row) show(row, 71, mask(" ··/··/··      ·                   ···,···,···.··"), 0, 7);
    show(13, 71, "                                  " + std::string(15, static_cast<char>(196)), 0, 7);
    show(14, 71, mask("                        Da Pagare: ···,···,···.··"), 0, 7);
    show(17, 3, mask("Pagata [S/N]: ·     Data pagamento: ··/··/··              Dare : ····,···.··"), 0, 7);
    show(18, 3, mask("                                                          Avere: ····,···.··"), 0, 7);
    show(19, 3, mask("Cassa  Banca: ···                                         Saldo: ····,···.··"), 0, 7);
    // Written over the end of the row just drawn, so that the balance alone stands out in colour
    // 15.
    show(19, 61, mask("Saldo: ····,···.··"), 15, 7);
    show(21, 3, mask("Note........: ··················································"), 0, 7);
    show(22, 3, mask("            : ··················································"), 0, 7);
}

// TENDINA with "Attivo" and "Passivo": 1, 2 or -1 for ESC.
int DueDesk::side_menu() {
    trace.enter("TENDINA");
    std::array<std::string, 2> captions{"Attivo", "Passivo"};
    for (std::string& c : captions) {
        // Both captions are filled to 25 characters, so the two entries are equally wide: "Attivo"
        // gets 19 dots, "Passivo" 18.
        std::string padded = c;
        while (padded.size() < 25) padded += kDot;
        c = padded;
    }
    const std::array<std::uint8_t, 2> hot{1, 1};
    framework::WindowDescriptor window = framework::window_at(5, 35, 0, 0);
    int current = 1;
    const popupmenu::MenuColours colours{241, 248, 240, 15};
    const int chosen =
        popupmenu::TENDINA(console, captions, hot, {}, {}, 1, current, window, "SCADENZIARIO", 0, colours);
    // run_step casts the result to Side, whose values are just 1 and 2, and leaves on a negative
    // one; whatever else the menu returns must therefore become -1.
    return chosen == 1 || chosen == 2 ? chosen : -1;
}

// The files of the side: parties and instalments, the party count and the
// accounts (CASBAN.DAT is one file for every company and year, so its own
// record count is the number of accounts).
void DueDesk::open_side() {
    // Can run several times in one session: finish_pending_save opens the side of its journal
    // before the menu is shown, and ESC at the number field leads back to the menu. Whatever
    // depends on the side is therefore set again here.
    trace.enter("APRI");
    const int k = static_cast<int>(side_);
    archive.O(archives::Casban_slot);
    archive.O(archives::PartyCounters_slot);
    // The counter record has the number of the side: 1 for receivables, 2 for payables.
    archive.get(archives::PartyCounters_slot, k);
    parties_ = archives::whole(archive.buffer(archives::PartyCounters_slot).text(0, 5));
    archive.set_party_type(k);
    archive.O(archives::Party_slot);
    // One slot serves the instalments of both sides, so the stem has to be set before the file is
    // opened; the other way round, the slot would open under the stem it had before.
    archive.set_stem(archives::Scaatt_slot, side_ == Side::receivables ? "SCAATT" : "SCAPAS");
    archive.O(archives::Scaatt_slot);
    count_ = stored_count();
    // A number from the side worked on earlier means nothing here. From 0, Enter at the number
    // field opens a new instalment: with 2 counted, it is shown as 3.
    current_ = 0;
}

// Returns the step to go to next: the menu opens a side and leads to the number field, which leads
// to the form, back to itself or to the menu. kExitStep ends the walk.
int DueDesk::run_step(int s) {
    switch (s) {
        case step::menu: {
            if (!journal_checked_) {
                // Set before the call, so coming back to the menu does not try the journal again,
                // even after a failure; saves then stay refused through journal_blocked_. The
                // check comes before the choice of side because finishing a save changes side_ and
                // the open files.
                journal_checked_ = true;
                finish_pending_save();
            }
            if (!reminder_) {
                draw_main_screen();
                const int side = side_menu();
                if (side < 0) return framework::kExitStep;
                side_ = static_cast<Side>(side);
            } else {
                side_ = Side::payables;
            }
            open_side();
            if (reminder_) {
                // The reminder is a run of its own: it shows its list and ends without reaching
                // the number field.
                reminder_list();
                return framework::kExitStep;
            }
            return step::number;
        }
        case step::number: return number_field();
        case step::form: return walk_form();
        default: return framework::kExitStep;
    }
}

// 9000: QMENU.DAT's first byte blanked; the main menu only after a normal run.
void DueDesk::r9000() {
    trace.enter(9000);
    archive.O(archives::Qmenu_slot);
    archive.get(archives::Qmenu_slot, 1);
    // The record was read first so that only this byte changes when it is put back. Left at "S",
    // it would make the next read_menu_request take a normal start for a reminder.
    archive.buffer(archives::Qmenu_slot).set_text(0, 1, " ");
    archive.put(archives::Qmenu_slot, 1);
    archive.close(archives::Qmenu_slot);
    if (reminder_) main_menu.clear();
    ConsoleProgram::r9000();
}

}  // namespace qira::duedesk
