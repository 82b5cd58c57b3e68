// PASS: the program password that the console menu asks at start, in
// INDLK.DAT. Nothing changes before the old password is given: the switch
// and the passwords are written only after it. The recovery password that
// opens the window without the old one is a setting of the installation
// ("setupdesk.recovery_password" in the installation file), never a value
// of the program's own. Typed passwords are shown masked and kept nowhere else.


#include "platform/paths/installation.h"
#include "framework/password.h"
#include "programs/setupdesk/setupdesk.h"

namespace qira::setupdesk {

namespace {

constexpr int kText = 0, kBackground = 11;

std::string padded(std::string_view text) {
    std::string out(text.substr(0, password::kLength));
    out.resize(password::kLength, ' ');
    return out;
}

}  // namespace

// P42000/P42100: INDLK.DAT record 1.
archives::Indlk SetupDesk::read_password_record() {
    make_private(archives::Indlk_slot);
    archives::Indlk record;
    read_record_1(archives::Indlk_slot, record, archives::L_80);
    return record;
}

// A masked edit of ten characters; false on ESC.
bool SetupDesk::ask_password(int row, int col, std::string& typed) {
    field.masked = 1;
    if (edit(row, col, -static_cast<int>(password::kLength), "") == framework::kExitEsc) return false;
    typed = padded(edited());
    return true;
}

int SetupDesk::PASS() {
    trace.enter("PASS");
    framework::WindowDescriptor window = framework::message_window(6, 3, 14, 50);
    window.title_position = 2;
    framework::SavedScreen saved = framework::FINAPRI(screen.screen(), window, "PASSWORD");
    archives::Indlk record = read_password_record();
    const std::string first = password::decode(record.password1);
    const std::string second = password::decode(record.password2);
    show_bar(bars_.empty);
    [&] {
        show(8, 4, "PassWord [S/N] : ", kText, kBackground);
        std::string answer;
        for (;;) {
            field.upper_case = 1;
            if (edit(8, 21, -1, record.password_required) == framework::kExitEsc) return;
            answer = archives::trim(edited());
            if (answer == "S" || answer == "N") break;
            beep();
        }
        show(11, 4, "OLD PassWord : ", kText, kBackground);
        std::string old_password;
        if (!ask_password(11, 19, old_password)) return;
        const std::optional<std::string> recovery =
            paths::installation_setting("setupdesk.recovery_password").value;
        const bool by_recovery = recovery && !recovery->empty() && old_password == padded(*recovery);
        if (!by_recovery && old_password != first && old_password != second) return;
        record.password_required = answer;
        write_record_1(archives::Indlk_slot, record, archives::W_80);

        show(11, 30, "NEW  PW : ", kText, kBackground);
        std::string new_first;
        for (;;) {
            if (!ask_password(11, 40, new_first)) return;
            if (password::storable(new_first)) break;
            beep();
        }
        std::string new_second = second;
        if (by_recovery || (old_password == second && old_password[0] != ' ')) {
            show(13, 30, "2.nd PW : ", kText, kBackground);
            for (;;) {
                if (!ask_password(13, 40, new_second)) return;
                if (password::storable(new_second)) break;
                beep();
            }
        }
        record.password1 = *password::encode(new_first);
        record.password2 = *password::encode(new_second);
        write_record_1(archives::Indlk_slot, record, archives::W_80);
    }();
    framework::FINCHIU(screen.screen(), std::move(saved));
    return step::form;
}

}  // namespace qira::setupdesk
