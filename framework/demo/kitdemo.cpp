// kitdemo: a small program on the console kit, for trying the kit by hand
// and for the end-to-end check in a real terminal. It shows a pick list, then
// a window with two fields that the mouse can move between, and writes what
// was chosen and typed into KITDEMO.TXT in the working folder.
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "archives/record.h"
#include "framework/picklist.h"
#include "framework/program.h"

namespace qira::framework {
namespace {

// Steps handled by run_step; a number without its own case there, kSave among them, goes to
// save().
constexpr int kChoose = 10;
constexpr int kQuantity = 20;
constexpr int kNote = 30;
constexpr int kSave = 40;

const std::vector<std::string> kItems = {"Olio extravergine", "Arance tarocco", "Limoni", "Sansa"};

class KitDemo : public ConsoleProgram {
public:
    KitDemo(console::Console& console_, std::vector<std::string> args_)
        : ConsoleProgram(console_, std::move(args_)) {
        main_menu.clear();  // the demo ends where it was started
    }

protected:
    bool traps_errors() const override { return true; }
    int first_step() const override { return kChoose; }

    void set_title() override { console.set_title("kitdemo :: prova del kit"); }

    void draw_main_screen() override {
        trace.enter("SCHERMO");
        PULAREA(screen.screen(), 1, 1, console.rows(), console.cols(), console::make_attr(15, 1));
        screen.screen().write(1, 2, "Prova del kit  [ Azienda: " + terminal.company_code + " ]",
                              console::make_attr(14, 1));
    }

    int run_step(int step) override {
        switch (step) {
            case kChoose: return choose();
            // The sign of the width picks the kind of field: 8 is a numeric field of 8 places, -20
            // a free text of 20 characters.
            case kQuantity: return edit(12, 8, quantity_, kNote);
            case kNote: return edit(14, -20, note_, kSave);
            default: return save();
        }
    }

private:
    int choose() {
        trace.enter("SCELTA");
        WindowDescriptor list;
        list.top = 3;
        list.left = 4;
        list.bottom = 8;
        list.style = 1;
        list.title_position = 2;
        list.text_colour = console::make_attr(0, 7);
        list.frame_colour = console::make_attr(15, 7);
        list.title_colour = console::make_attr(15, 7);
        choice_ = SCELTA(console, kItems, 0, 0, list, "Prodotto", 0, console::make_attr(15, 4));
        // Leave before the choice is used as an index: cast to size_t, a negative value would
        // become a huge position in kItems.
        if (choice_ < 0) return kExitStep;
        WindowDescriptor data;
        data.top = 10;
        data.left = 10;
        data.bottom = 16;
        data.right = 60;
        data.style = 2;
        data.title_position = 2;
        data.shadow = 1;
        data.text_colour = console::make_attr(0, 3);
        data.frame_colour = console::make_attr(15, 3);
        data.title_colour = console::make_attr(14, 3);
        // Kept in a member because the window stays open while the two field steps run; save()
        // hands it back to FINCHIU.
        data_window_ = FINAPRI(screen.screen(), data, kItems[static_cast<size_t>(choice_)]);
        screen.screen().write(12, 12, "Quantita':", data.text_colour);
        screen.screen().write(14, 12, "Nota     :", data.text_colour);
        return kQuantity;
    }

    // One field at (row, 24); a click on the other field moves to it.
    int edit(int row, int width, std::string& value, int next) {
        trace.enter(20000);
        field.zone_flag = 1;
        field.zones[0] = "12.24.8.0";
        field.zones[1] = "14.24.20.0";
        field.key_mask = "10000000000";  // arrow up goes back
        field.width = static_cast<std::int16_t>(width);
        field.initial_text = value;
        // r20000 edits wherever the cursor stands, so the cursor must be placed before the call.
        console.set_cursor(row, 24);
        r20000(screen, field);
        if (field.exit_code == kExitEsc) return kExitStep;
        // After a zone click the editor keeps its width and initial text, so both are cleared
        // here. The member behind value is not written and holds what it had before this edit.
        if (field.clicked_zone > 0) {
            field.width = 0;
            field.initial_text.clear();
            return field.clicked_zone == 1 ? kQuantity : kNote;
        }
        // The result comes padded to the width, hence the trim. It is stored before the test for
        // arrow up, so going back keeps what was typed.
        value = archives::trim(field.result);
        if (field.exit_code == kExitUp) return kQuantity;
        return next;
    }

    int save() {
        trace.enter("SALVA");
        // The temporary stream closes at the end of this statement, so the file is written out
        // before the window goes away.
        std::ofstream("KITDEMO.TXT") << "scelta=" << kItems[static_cast<size_t>(choice_)] << "\n"
                                     << "quantita=" << quantity_ << "\n"
                                     << "nota=" << note_ << "\n";
        FINCHIU(screen.screen(), std::move(data_window_));
        screen.screen().write(18, 12, "Salvato: " + quantity_ + " " + note_ + " - un tasto per uscire",
                              console::make_attr(14, 1));
        // Mouse and resize events are passed over; a closed console ends the wait just as a key
        // does.
        for (;;) {
            console::Event e = console.read_event();
            if (e.type == console::Event::Type::Key || e.type == console::Event::Type::Close) break;
        }
        return kExitStep;
    }

    // Stays negative until an item is picked; save() relies on choose() having set a valid index.
    int choice_ = -1;
    std::string quantity_;
    std::string note_;
    SavedScreen data_window_;
};

}  // namespace
}  // namespace qira::framework

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return qira::framework::run_on_terminal([&](qira::console::Console& console) {
        qira::framework::KitDemo demo(console, args);
        return demo.run();
    });
}
