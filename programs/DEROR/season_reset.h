// The reset of the season's movements (AZZERA): INMS, MOVS and LAVS are
// first copied into a ZIP backup that is read back and compared; only then
// does each supplier's debit lose what the season's movements added, and
// the three files are emptied in place, all under the movement count's
// lock. Emptied in place, the files stay the ones other terminals hold
// open, so nothing they write goes to a removed file.
#pragma once

#include <filesystem>
#include <string>

#include "archives/archive.h"

namespace qira::deror {

struct SeasonReset {
    std::filesystem::path backup;  // the ZIP written, once checked
    std::string error;             // why nothing was emptied
};

// `stamp` is the moment of the reset, "yyyymmdd-hhmmss"; the backup is
// AZZERA_<season>_<company>_<stamp>_T<terminal>.zip in `backup_folder`,
// made when missing.
SeasonReset reset_season(archives::Archive& archive, const std::filesystem::path& backup_folder,
                         const std::string& stamp, const std::string& terminal);

}  // namespace qira::deror
