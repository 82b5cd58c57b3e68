// The updater's reading of what the update site sends: a package file on
// any bytes, unpacked as the towns package, and the Last-Modified value the
// site dates it by. No fault; nothing but the package's own member is ever
// written, and only inside the folder.
#include <filesystem>
#include <string>

#include "fuzz/fuzz_support.h"
#include "launcher/updater/packages.h"
#include "launcher/updater/unpack.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace qira;
    namespace fs = std::filesystem;
    const fs::path& folder = fuzz::scratch_folder();
    const std::string_view bytes = fuzz::as_text(data, size);
    const std::string date = updater::site_date(bytes);
    fuzz::require(date.empty() || date.size() == 10, "a site date is DD.MM.YYYY");
    const fs::path out = folder / "out";
    fs::create_directories(out);
    const updater::Unpacked u = updater::unpack(updater::packages()[2], bytes, out, {"AGGIORN.JNL", "fuzz", {}});
    for (const auto& entry : fs::directory_iterator(out))
        fuzz::require(u.ok && entry.path().filename() == "COM_INPS.TXT", "only the package's member, only when whole");
    fs::remove_all(out);
    return 0;
}
