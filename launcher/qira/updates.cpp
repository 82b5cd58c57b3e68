/*
 * Draws the installation notes and runs the updates sequence, leaving all network work to the
 * separate updater program. The two programs talk through files: the request record carries the
 * flags out, the dates file brings the site's dates back, and the updater's error output carries
 * the failures. The order is fixed: ask for a check, wait for the updater to end, then read the
 * dates and build the dialog from them. The choice is written last, and a true result tells the
 * caller that a download request is waiting.
 */
#include "launcher/qira/updates.h"

#include <array>
#include <vector>

#include "launcher/updater/packages.h"
#include "launcher/updater/site.h"
#include "platform/dialog/controls.h"
#include "platform/dialog/dialog.h"
#include "platform/dialog/geometry.h"
#include "platform/dialog/message_box.h"
#include "platform/process/process.h"

namespace qira::launcher {

namespace {

using dialog::from_dialog_units;

constexpr console::Attr kWhite = console::make_attr(0, 15);
// Sets the remarks about Linux apart from the Windows steps, which keep the label's default
// colour.
constexpr console::Attr kHere = console::make_attr(1, 7);

// One line of the notes; the position is its vertical place in dialog units, not a screen row.
struct NoteLine {
    int position;
    const char* text;
};

// The notes as they stand, and what each Windows step is on this system.
constexpr NoteLine kNotes[] = {
    {5, "Per quanto riguarda la prima istallazione di Olvenio si consiglia di agire nel"},
    {15, "modo seguente:"},
    {35, "Disabilitare l'UAC (controllo Account Utente), ove presente"},
    {45, "  - START"},
    {55, "  - PANNELLO DI CONTROLLO"},
    {65, "  - ACCOUNT UTENTE"},
    {75, "  - ACCOUNT UTENTE"},
    {85, "  - ATTIVA O DISATTIVA CONTROLLO UTENTE"},
    {95, "  - PER PROTEGGERE IL COMPUTER, UTILIZZARE IL CONTROLLO DELL'ACCOUNT"},
    {105, "    UTENTE (togliere la spunta e riavviare)"},
    {135, "Per abilitare la Tastiera Italiana"},
    {145, "Modificare il file AUTOEXEC.NT in %SystemRoot%\\system32 (c:\\windows\\system32)"},
    {155, "AUTOEXEC.NT Tasto Destro del Mouse >Apri >Notepad, ed inserire questo comando"},
    {165, "comando:"},
    {175, "LH KB16 IT,,%SystemRoot%\\system32\\keyboard.sys"},
    {205, "Per consentire il corretto utilizzo del Mouse in Windows 10"},
    {215, "regedit                "},
    {225, "HKEY_CURRENT_USER      "},
    {235, "Console                "},
    {245, "ForceV2     -settare 0 (zero)"},
};

// The positions fall in the gaps of the table above: 113 between 105 and 135, 185 between 175 and
// 205, and 253 after the last line at 245. A note moved there must leave these places free.
constexpr NoteLine kHereNotes[] = {
    {113, "  Su Linux: non serve, i programmi girano con i diritti dell'utente."},
    {185, "  Su Linux: vale la tastiera del terminale (localectl set-keymap it, setxkbmap it)."},
    {253, "  Su Linux: il mouse arriva se il terminale lo inoltra (in tmux: set -g mouse on)."},
};

// Vertical places in dialog units, indexed by package number less one: package 3 stands at 61. A
// package added to the table needs a place here too, or the index runs past the end.
constexpr int kPackageRows[] = {31, 46, 61, 76};

// The small box shown while the updater checks the site.
void show_wait_box(console::Console& console) {
    std::string error;
    // The reason for a missing site is not shown here: the updater finds the same lack and reports
    // it for each package it was asked to check.
    const std::optional<updater::Site> site = updater::site_from_settings(error);
    dialog::Dialog box("", 6, 50);
    const std::array<std::string, 4> lines = {"Attendere!", "", "Sto controllando gli Aggiornamenti",
                                              site ? "sul sito " + site->base_url : "(sito non impostato)"};
    for (int i = 0; i < 4; ++i)
        box.add<dialog::Label>(dialog::Rect{1 + i, 0, 1, 50}, lines[static_cast<size_t>(i)], dialog::Align::Centre,
                               kWhite);
    // The box is drawn once and not run, so it reads no keys. The flush is needed because the
    // caller then blocks until the updater ends.
    box.place(console.screen().rows(), console.screen().cols());
    box.draw(console.screen());
    console.flush();
}

// The dialog; the five flags chosen, or none for ESC.
std::optional<std::string> updates_dialog(console::Console& console, archives::DataFile& dates) {
    dialog::Dialog window("Aggiornamenti Olvenio", 239 / 8, 476 / 4);
    // The columns stand a little left of their places in dialog units, so
    // that the two headings fit side by side in cells.
    window.add<dialog::Label>(from_dialog_units(296, 18, 80, 8), "Ultimo Aggiornamento");
    window.add<dialog::Label>(from_dialog_units(380, 18, 96, 8), "Ultima Modifica sul Sito");
    // The window owns the boxes; these pointers serve only while it lives. Their order is that of
    // the package table, which decides the order of the flags.
    std::vector<dialog::CheckBox*> ticks;
    for (const updater::Package& p : updater::packages()) {
        const int y = kPackageRows[p.number - 1];
        // The check has already ended, so the site half of the record holds its result; a package
        // whose check failed shows ".." and starts unticked.
        const updater::PackageDates d = updater::read_dates(dates, p.number);
        ticks.push_back(&window.add<dialog::CheckBox>(from_dialog_units(10, y, 186, 8), std::string(p.caption),
                                                      updater::newer_on_site(d)));
        window.add<dialog::Label>(from_dialog_units(196, y, 92, 8), std::string(p.shown_name), dialog::Align::Right);
        window.add<dialog::Label>(from_dialog_units(296, y, 70, 8), d.unpacked, dialog::Align::Left, kWhite);
        window.add<dialog::Label>(from_dialog_units(380, y, 70, 8), d.site, dialog::Align::Left, kWhite);
    }
    dialog::CheckBox& automatic =
        window.add<dialog::CheckBox>(from_dialog_units(10, 221, 170, 8), "Aggiornamento automatico", true);
    std::optional<std::string> chosen;
    // Builds one letter per package and a fifth for the automatic update: only Comuni ticked, with
    // the last box left on, gives NNSNS. The updater finds a package's letter at its number less
    // one, so the order must not change.
    dialog::Button& proceed = window.add<dialog::Button>(from_dialog_units(192, 211, 90, 20), "Procedi", [&] {
        std::string flags;
        for (const dialog::CheckBox* t : ticks) flags += t->checked() ? 'S' : 'N';
        flags += automatic.checked() ? 'S' : 'N';
        chosen = flags;
        window.end(dialog::Result::Ok);
    });
    // Enter proceeds even though the focus starts on the first tick box.
    window.set_default(proceed);
    window.focus(*ticks.front());
    if (window.run(console) != dialog::Result::Ok) return std::nullopt;
    return chosen;
}

}  // namespace

void show_installation_notes(console::Console& console) {
    dialog::Dialog window("Note per l'installazione di Olvenio", 260 / 8, 360 / 4);
    for (const NoteLine& n : kNotes) window.add<dialog::Label>(from_dialog_units(4, n.position, 352, 8), n.text);
    for (const NoteLine& n : kHereNotes)
        window.add<dialog::Label>(from_dialog_units(4, n.position, 352, 8), n.text, dialog::Align::Left, kHere);
    window.run(console);
}

bool choose_updates(console::Console& console, archives::DataFile& request, archives::DataFile& dates,
                    const std::string& updater_program) {
    // Four X ask for a check of all four packages. They must be in the file before the updater
    // starts, since it takes no arguments and reads its task from there.
    updater::write_flags(request, "XXXX");
    show_wait_box(console);
    process::RunOptions quiet;
    quiet.quiet = true;
    const process::RunResult check = process::run_and_wait(updater_program, {}, quiet);
    // No check took place, so the dates are not fresh and the dialog is not offered.
    if (!check.started) {
        dialog::message_box(console, "Aggiornamenti", check.message, dialog::Buttons::ok, true);
        return false;
    }
    // A failed check does not end the sequence: one package may be missing from the site while
    // another can still be chosen.
    if (!check.error_output.empty())
        dialog::message_box(console, "Aggiornamenti", "Controllo non riuscito:\n" + check.error_output,
                            dialog::Buttons::ok, true);
    const std::optional<std::string> flags = updates_dialog(console, dates);
    // The fifth letter only says how to treat the chosen packages, so NNNNS is no request: nothing
    // is written and the launcher stays.
    if (!flags || flags->substr(0, 4).find('S') == std::string::npos) return false;
    updater::write_flags(request, *flags);
    return true;
}

}  // namespace qira::launcher
