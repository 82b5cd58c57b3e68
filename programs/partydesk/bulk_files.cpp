/*
 * Builds a work file name from the target and the suffix, "0" when that is empty, and leaves the
 * replacement to paths::replace_file.
 */
#include "programs/partydesk/bulk_files.h"

#include "platform/paths/work_file.h"

namespace qira::partydesk {

std::string write_whole(const std::filesystem::path& target, const std::string& bytes, const std::string& suffix) {
    const std::filesystem::path work = target.string() + "." + (suffix.empty() ? "0" : suffix) + ".part";
    std::string error;
    if (!paths::replace_file(target, work, bytes, error)) return error;
    return {};
}

}  // namespace qira::partydesk
