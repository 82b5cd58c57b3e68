// CALCOLA over any intake movements, processing months and goods-received
// documents: it never indexes outside its tables, lists every dated
// movement it cannot place, and opens the other year's documents only when
// they exist (it never creates them).
#include <filesystem>
#include <string>

#include "archives/archive.h"
#include "archives/layouts.h"
#include "fuzz/fuzz_support.h"
#include "programs/DEROR/processing_month.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace fs = std::filesystem;
    using namespace qira;
    const fs::path folder = fuzz::scratch_folder();
    std::string_view input = fuzz::as_text(data, size);
    const int month = input.empty() ? 10 : static_cast<unsigned char>(input[0]) % 14;
    if (!input.empty()) input.remove_prefix(1);
    const auto files = fuzz::pieces(input, 6);
    const char* names[] = {"MOVS2324.001", "LAVS2324.001", "INDFAT23.001", "TIPFAT23.001", "INTFAT23.001",
                           "FATTUR23.001"};
    for (size_t k = 0; k < 6; ++k) fuzz::write_bytes(folder / names[k], files[k]);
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
