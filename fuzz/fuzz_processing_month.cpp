// CALCOLA over any intake movements, processing months and goods-received
// documents: it never indexes outside its tables, lists every dated
// movement it cannot place, and opens the other year's documents only when
// they exist (it never creates them).
#include <filesystem>
#include <string>
#include <vector>

#include "archives/archive.h"
#include "archives/layouts.h"
#include "fuzz/fuzz_support.h"
#include "programs/DEROR/processing_month.h"

namespace {

void write_all(const std::filesystem::path& path, std::string_view bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

// The input cut at each "||" into the files' bytes.
std::vector<std::string_view> parts(std::string_view input, size_t count) {
    std::vector<std::string_view> out;
    while (out.size() + 1 < count) {
        const size_t at = input.find("||");
        if (at == std::string_view::npos) break;
        out.push_back(input.substr(0, at));
        input.remove_prefix(at + 2);
    }
    out.push_back(input);
    out.resize(count);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace fs = std::filesystem;
    using namespace qira;
    const fs::path folder = fuzz::scratch_folder();
    std::string_view input = fuzz::as_text(data, size);
    const int month = input.empty() ? 10 : static_cast<unsigned char>(input[0]) % 14;
    if (!input.empty()) input.remove_prefix(1);
    const auto files = parts(input, 6);
    const char* names[] = {"MOVS2324.001", "LAVS2324.001", "INDFAT23.001", "TIPFAT23.001", "INTFAT23.001",
                           "FATTUR23.001"};
    for (size_t k = 0; k < 6; ++k) write_all(folder / names[k], files[k]);
    for (const char* other : {"INDFAT24.001", "TIPFAT24.001", "INTFAT24.001", "FATTUR24.001"})
        fs::remove(folder / other);

    archives::Codes codes;
    codes.season = "2324";
    codes.year = "23";
    codes.company = codes.archive = "001";
    archives::Archive archive(codes);
    archive.O(archives::Movs_slot);
    archive.O(archives::Lavs_slot);
    deror::ProcessingInputs in;
    in.season = deror::season_of("151023");
    in.movement_count = static_cast<long>(files[0].size() / 1000) + 2;
    in.hexane_article = 3;
    const deror::ProcessingMonth p = deror::CALCOLA(archive, in, month);
    archive.close_all();

    fuzz::require(p.skipped.size() <= static_cast<size_t>(in.movement_count), "each movement is listed once at most");
    for (long k : p.skipped) fuzz::require(k >= 1 && k <= in.movement_count, "a listed movement is one of them");
    fuzz::require(!fs::exists(folder / "INDFAT24.001"), "a year without documents gets no files");
    return 0;
}
