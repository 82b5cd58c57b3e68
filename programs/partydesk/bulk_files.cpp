#include "programs/partydesk/bulk_files.h"

#include <fstream>

namespace qira::partydesk {

std::string write_whole(const std::filesystem::path& target, const std::string& bytes, const std::string& suffix) {
    namespace fs = std::filesystem;
    const fs::path work = target.string() + "." + (suffix.empty() ? "0" : suffix) + ".part";
    const std::string failed = "Scrittura di " + target.string() + " non riuscita";
    {
        std::ofstream out(work, std::ios::binary | std::ios::trunc);
        out << bytes;
        out.close();
        if (!out) {
            std::error_code ignored;
            fs::remove(work, ignored);
            return failed;
        }
    }
    std::error_code error;
    fs::rename(work, target, error);
    if (error) {
        fs::remove(work, error);
        return failed + ": " + error.message();
    }
    return {};
}

}  // namespace qira::partydesk
