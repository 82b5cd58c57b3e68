// The production program's readers of the files other terminals write:
// the list of productions for the search tool, the warehouse-movement run
// and the article check, over any productions, articles, components and
// tanks. Nothing may crash; the list keeps one line per production with
// its fourteen columns and its key; the run ends with every production of
// the range registered and writes no more documents than productions.
#include <filesystem>
#include <string>

#include "archives/archive.h"
#include "archives/catalogue.h"
#include "archives/layouts.h"
#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/dates.h"
#include "fuzz/fuzz_records.h"
#include "fuzz/fuzz_support.h"
#include "programs/makedesk/article_check.h"
#include "programs/makedesk/gathering.h"
#include "programs/makedesk/production_list.h"
#include "tools/csv_list.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace qira;
    const std::filesystem::path folder = fuzz::scratch_folder();
    const archives::Codes codes = fuzz::scratch_company();
    const int slots[] = {archives::Produ_slot, archives::Artico_slot, archives::Compo_slot, archives::Cister_slot};
    const auto files = fuzz::write_files(fuzz::as_text(data, size), slots);
    for (int slot : {archives::Indfat_slot, archives::Incist_slot, archives::Intfat_slot, archives::Tipfat_slot,
                     archives::Datfat_slot, archives::Fattur_slot, archives::Fatdor_slot})
        std::filesystem::remove(folder / archives::file_name(slot, codes));
    const long count = static_cast<long>(files[0].size() / archives::Produ_length) + 1;
    archives::Archive archive(codes);
    {
        archives::Incist tanks;
        tanks.tank_count = archives::number_field(static_cast<float>(files[3].size() / archives::Cister_length + 1));
        archive.O(archives::Incist_slot);
        archives::W_81(tanks, archive.buffer(archives::Incist_slot));
        archive.put(archives::Incist_slot, 1);
    }
    for (int slot : slots) archive.O(slot);
    archives::LayoutContext context;
    context.date_sort_number = framework::DATNUM;

    const std::string list = makedesk::production_list(archive, count, context);
    const auto lines = tools::split_lines(list);
    fuzz::require(lines.size() >= 2 && lines.size() <= static_cast<size_t>(count) + 2, "one line a production");
    for (size_t i = 2; i < lines.size(); ++i) {
        const auto fields = tools::split_fields(lines[i]);
        fuzz::require(fields.size() == 14, "fourteen columns");
        fuzz::require(fields.front() == fields.back() && fields.front().size() == 5, "the key in both columns");
    }
    (void)makedesk::article_check(archive, 1, count, context);

    makedesk::RunResult done;
    makedesk::create_movements(archive, count, framework::DATNUM("010100"), framework::DATNUM("311249"),
                               {1, 2, 3, 4, 5}, context, done);
    fuzz::require(done.documents <= done.productions, "no more documents than productions");
    fuzz::require(!makedesk::gather(archive, count, framework::DATNUM("010100"), framework::DATNUM("311249"),
                                    {1, 2, 3, 4, 5}, context),
                  "every production of the range registered");
    archive.close_all();
    return 0;
}
