// The launcher's two picture buttons: "Windows", the installation notes, and
// "Aggiorna", the updates: the updater's check of the site, then the dialog
// with one tick box per package (ticked when the site's copy is newer than
// the last one unpacked here) and "Procedi", which writes the choice for
// the updater's download.
#pragma once

#include <string>

#include "archives/datafile.h"
#include "platform/console/console.h"

namespace qira::launcher {

void show_installation_notes(console::Console& console);

// The updates sequence. True when the user chose packages with "Procedi":
// the choice is written in VERICO.DAT and the launcher must hand over to
// the updater. `updater` names the program (tests name a stand-in).
bool choose_updates(console::Console& console, archives::DataFile& request, archives::DataFile& dates,
                    const std::string& updater);

}  // namespace qira::launcher
