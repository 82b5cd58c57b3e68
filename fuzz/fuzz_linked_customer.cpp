// The supplier account's readers over any files: LEGGICLI's scan of the
// customers and the linked customer's documents (LEGGI, 37000, 37400), and
// the advances and spent-pomace lists (MFOA, MFOS). Nothing may crash, the
// customer found is one of the customers, and the previous year's files,
// which do not exist, are never made.
#include <filesystem>
#include <string>

#include "archives/archive.h"
#include "archives/layouts.h"
#include "fuzz/fuzz_support.h"
#include "programs/DEROR/linked_customer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace fs = std::filesystem;
    using namespace qira;
    const fs::path folder = fuzz::scratch_folder();
    const auto files = fuzz::pieces(fuzz::as_text(data, size), 8);
    const char* names[] = {"CLIENT23.001", "INDFAT23.001", "TIPFAT23.001", "INTFAT23.001",
                           "FATTUR23.001", "FATDOR23.001", "MFOA2324.001", "MFOS2324.001"};
    for (size_t k = 0; k < 8; ++k) fuzz::write_bytes(folder / names[k], files[k]);

    archives::Codes codes;
    codes.season = "2324";
    codes.year = "23";
    codes.company = codes.archive = "001";
    deror::LinkedSearch search;
    search.supplier = 1;
    search.customer_count = static_cast<long>(files[0].size() / archives::Party_length) + 2;
    search.season = deror::season_of("151023");
    search.spent_pomace_article = 1;
    const deror::LinkedCustomer linked = deror::LEGGICLI(codes, search);
    fuzz::require(linked.customer >= 0 && linked.customer <= search.customer_count, "the customer is one of them");
    fuzz::require(!fs::exists(folder / "TIPFAT22.001"), "the previous year's files are not made");

    archives::Archive lists(codes);
    lists.O(archives::Mfoa_slot);
    lists.O(archives::Mfos_slot);
    for (long k = 1; k <= 3; ++k) {
        archives::Mfoa advances;
        lists.get(archives::Mfoa_slot, k);
        archives::L_75(lists.buffer(archives::Mfoa_slot), advances);
        archives::Mfos spent;
        lists.get(archives::Mfos_slot, k);
        archives::L_76(lists.buffer(archives::Mfos_slot), spent);
    }
    return 0;
}
