// The print dialog of a document. Until document output is built it says
// so and returns to document selection; nothing is printed.
#include "documents/src/docdesk.h"
#include "framework/windows.h"

namespace qira::documents {

int DocDesk::FATSTA() {
    trace.enter("FATSTA");
    state_.view_flag = false;
    framework::WindowDescriptor window;
    window.top = 20;
    window.left = 40;
    window.bottom = 24;
    window.right = 90;
    window.style = 1;
    window.title_position = 2;
    window.shadow = 2;
    window.shadow_colour = 7;
    window.text_colour = console::make_attr(15, 12);
    window.frame_colour = console::make_attr(14, 12);
    window.title_colour = console::make_attr(0, 12);
    framework::SavedScreen saved = framework::FINAPRI(screen.screen(), window, "STAMPA");
    show(22, 43, "Stampa non ancora disponibile", 15, 12);
    beep();
    console.read_event();
    framework::FINCHIU(screen.screen(), std::move(saved));
    return step::restart;
}

}  // namespace qira::documents
