// The lot choice of a line over any files: the lot records, the
// productions, the document types and their line parts, summed by article
// and lot with a document on screen. Nothing may crash, the rows of every
// article are the sums, one each, and one article's sums are its own.
#include <filesystem>
#include <string>

#include "archives/archive.h"
#include "archives/catalogue.h"
#include "archives/layouts.h"
#include "archives/numtext.h"
#include "documents/lot_allocation.h"
#include "fuzz/fuzz_records.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace qira;
    const std::filesystem::path folder = fuzz::scratch_folder();
    const archives::Codes codes = fuzz::scratch_company();
    const int slots[] = {archives::Lotti_slot, archives::Produ_slot, archives::Tipfat_slot, archives::Fattur_slot,
                         archives::Fatdor_slot};
    const auto files = fuzz::write_files(fuzz::as_text(data, size), slots);
    // The counts as the files' sizes give them, so that one input's work
    // stays small.
    archives::Indfat counts;
    counts.doc_count = std::to_string(files[2].size() / archives::Tipfat_length + 1);
    counts.production_count = std::to_string(files[1].size() / archives::Produ_length + 1);
    archives::Record index(archives::Indfat_length);
    archives::W_11(counts, index);
    fuzz::write_bytes(folder / archives::file_name(archives::Indfat_slot, codes), index.bytes());

    archives::Archive archive(codes);
    stock::StockContext context(archive);
    documents::LineTable lines;
    documents::clear_line_table(lines);
    lines[0].fattur.line_article = "1";
    lines[0].fattur.line_qty = archives::number_field(2);
    lines[0].fatdor.line_lot = "L1";
    documents::OpenDocument open{1, {}, &lines};
    open.type.doc_type = "FT";
    const documents::LotBalances all = documents::lot_balances(context, open);
    fuzz::require(documents::LOTCON_rows(all, 0).size() == all.rows().size(), "one row for each sum");
    const documents::LotBalances one = documents::lot_balances(context, open, 1);
    for (const documents::LotBalance& b : one.rows()) fuzz::require(b.article == 1, "only the article asked for");
    archive.close_all();
    return 0;
}
