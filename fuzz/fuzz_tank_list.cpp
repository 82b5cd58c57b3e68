// The main menu's update of the shared tanks from the oil-mill program's
// tank list CISTQ, on any list: no fault, the count never above the tanks
// listed (nor 200), every tank record whole.
#include <fstream>
#include <string>

#include "archives/archive.h"
#include "archives/numtext.h"
#include "fuzz/fuzz_support.h"
#include "launcher/mainhub/tank_update.h"

namespace {

void write_file(const char* name, std::string_view bytes) { std::ofstream(name, std::ios::binary) << bytes; }

std::string read_file(const char* name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace qira;
    const std::filesystem::path& folder = fuzz::scratch_folder();
    const std::string_view list = fuzz::as_text(data, size);
    std::filesystem::create_directories(folder / "olio");
    write_file((folder / "olio" / "CISTQ").c_str(), list);
    // The starting state agrees with itself: a count of 2, and 400 blanks as two tank records of
    // 200 bytes. The relative names work because scratch_folder() above has made its folder the
    // working one.
    write_file("INCIST25.001", "2         ");
    write_file("CISTER25.001", std::string(400, ' '));

    archives::Archive archive;
    archive.codes().year = "25";
    archive.codes().company = "001";
    mainhub::update_shared_tanks(archive, (folder / "olio").string());

    size_t lines = 0;
    for (char c : list) lines += c == '\n';
    // A last line without a line end is still a line: "a\nb" has one '\n' but counts as 2, while
    // an empty list stays at 0.
    if (!list.empty() && list.back() != '\n') ++lines;
    const double count = archives::read_number(read_file("INCIST25.001").substr(0, 5));
    // The starting count of 2 is the floor: no lines allow only 2, 5 lines allow 2 to 5, and 300
    // lines allow up to 200.
    fuzz::require(count >= 2 && count <= static_cast<double>(std::max<size_t>(2, std::min<size_t>(lines, 200))),
                  "the count follows the listed tanks");
    fuzz::require(read_file("CISTER25.001").size() % 200 == 0, "whole tank records");
    // With a count of 7 the file must hold at least 1400 bytes; more records than the count are
    // accepted.
    fuzz::require(read_file("CISTER25.001").size() / 200 >= static_cast<size_t>(count), "every counted tank stored");
    return 0;
}
