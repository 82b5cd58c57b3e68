/*
 * Asks for the program password on the console and compares it with the stored one. password_gate
 * reads the settings record first and calls P43000 only when a password is required and no menu
 * handed over; one call gives one attempt.
 */
#include "programs/textdeck/password_gate.h"

#include "archives/layouts.h"
#include "framework/field_editor.h"
#include "launcher/handover/record_1.h"
#include "framework/password.h"

namespace qira::textdeck {

namespace {

constexpr int kRow = 10;
constexpr console::Attr kColour = 0x07;
constexpr char kSquare = '\xFE';

}  // namespace

std::string P43000(console::Console& console) {
    console::ScreenBuffer& screen = console.screen();
    screen.fill(1, 1, screen.rows(), screen.cols(), console::Cell{' ', kColour});
    screen.write(kRow, 10, "PassWord : ", kColour);
    std::string entry;
    while (entry.size() < setupdesk::password::kLength) {
        // The prompt is 11 characters from column 10, so the first square stands at 21; after
        // three keys the cursor is at 24.
        const int column = 21 + static_cast<int>(entry.size());
        console.set_cursor(kRow, column);
        const console::Event event = console.read_event();
        if (event.type == console::Event::Type::Close) throw framework::ConsoleClosed();
        if (event.type != console::Event::Type::Key) continue;
        if (event.key == console::Key::Enter) break;
        if (event.key == console::Key::Backspace) {
            if (entry.empty()) continue;
            entry.pop_back();
            // column was worked out before the pop, so the last square is one to its left.
            screen.write(kRow, column - 1, " ", kColour);
            continue;
        }
        if (event.key != console::Key::Char) continue;
        entry += static_cast<char>(event.ch);
        screen.write(kRow, column, std::string(1, kSquare), kColour);
    }
    entry.resize(setupdesk::password::kLength, ' ');
    return entry;
}

bool password_gate(console::Console& console, archives::Archive& archive, bool handed_over) {
    const archives::Indlk record =
        handover::read_record_1<archives::Indlk>(archive, archives::Indlk_slot, archives::L_80);
    if (record.password_required != "S" || handed_over) return true;
    std::string stored = setupdesk::password::decode(record.password1);
    // Both sides are brought to kLength with blanks, so trailing blanks make no difference to the
    // comparison.
    stored.resize(setupdesk::password::kLength, ' ');
    return P43000(console) == stored;
}

}  // namespace qira::textdeck
