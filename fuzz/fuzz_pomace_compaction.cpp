// The compaction of the season's movements on any MOVS and count: it keeps
// exactly the dated records, in their order, and sets the count to them;
// with none to keep it changes nothing; it never leaves its work file.
#include <filesystem>
#include <string>

#include "archives/archive.h"
#include "archives/numtext.h"
#include "archives/record.h"
#include "fuzz/fuzz_support.h"
#include "programs/DEROR/compaction.h"
#include "programs/DEROR/shared_records.h"

namespace {

std::string read_all(const std::filesystem::path& path) {
    std::string bytes;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
        std::fclose(f);
    }
    return bytes;
}

void write_all(const std::filesystem::path& path, std::string_view bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace fs = std::filesystem;
    using namespace qira;
    const fs::path folder = fuzz::scratch_folder();
    // The first five bytes are the count record, the rest the movements.
    const std::string_view input = fuzz::as_text(data, size);
    const std::string_view count = input.substr(0, std::min<size_t>(5, input.size()));
    const std::string_view movs = input.substr(count.size());
    write_all(folder / "INMS2324.001", count);
    write_all(folder / "MOVS2324.001", movs);

    archives::Codes codes;
    codes.season = "2324";
    codes.company = codes.archive = "001";
    archives::Archive archive(codes);
    archive.O(70);
    archive.O(71);
    const long before = deror::movement_count(archive);
    const deror::Compaction done = deror::compact_movements(archive, "0001");
    const long after = deror::movement_count(archive);
    archive.close_all();

    long dated = 0;
    std::string kept;
    for (size_t at = 0; at < movs.size(); at += 1000) {
        std::string record(movs.substr(at, 1000));
        record.resize(1000, '\0');
        if (archives::read_number(archives::nul_to_blank(record.substr(0, 6))) <= 0) continue;
        ++dated;
        kept += record;
    }
    fuzz::require(done.error.empty(), "the compaction of a readable file succeeds");
    fuzz::require(done.kept == dated, "every dated record is kept, and no other");
    fuzz::require(read_all(folder / "MOVS2324.001") == (dated ? kept : std::string(movs)),
                  "the kept records in their order, or the file as it was");
    fuzz::require(after == (dated ? dated : before), "the count is the records kept, or as it was");
    fuzz::require(!fs::exists(folder / "MOVSANXX0001"), "no work file is left");
    return 0;
}
