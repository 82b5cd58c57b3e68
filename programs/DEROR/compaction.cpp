/*
 * Rewrites MOVS without its undated records while the record that holds the movement count is
 * locked. The dated records are copied to a work file named after the terminal, which is synced,
 * closed and renamed over MOVS. The slot is then opened again and the new count set in the locked
 * record, so an exception or an empty result leaves before the count is touched.
 */
#include "programs/DEROR/compaction.h"

#include <filesystem>

#include "archives/catalogue.h"
#include "archives/counters.h"
#include "archives/numtext.h"
#include "archives/record.h"
#include "stock/counters.h"

namespace qira::deror {

using namespace archives;
namespace fs = std::filesystem;

std::string compaction_work_name(std::string_view terminal) {
    return std::string(pomace_work_name) + std::string(terminal);
}

Compaction compact_movements(Archive& archive, std::string_view terminal) {
    Compaction result;
    const FieldLayout& date = field_layout(71, "pom_entry_date");
    const FieldLayout& count_field = field_layout(70, "pomace_movement_count");
    archive.locked_update(archives::Inms_slot, 1, [&](Record& inms) {
        archive.reopen_if_replaced(archives::Movs_slot);
        DataFile& movs = archive.file(archives::Movs_slot);
        const fs::path target = movs.path();
        const fs::path work_path = target.parent_path() / compaction_work_name(terminal);
        const long old_count = std::max(0L, stock::whole(inms.text(count_field.offset, count_field.width)));
        // The loop runs to the end of the file, not to the count: with a count of 10, 12 records
        // and only record 3 undated, kept is 11 and beyond_count 2.
        const long records = movs.count();
        std::error_code ec;
        try {
            fs::remove(work_path, ec);  // one left by an interrupted run
            DataFile work(work_path, movs.record_length());
            Record record(movs.record_length());
            for (long k = 1; k <= records; ++k) {
                movs.get(k, record);
                if (read_number(nul_to_blank(record.text(date.offset, date.width))) <= 0) continue;
                work.put(++result.kept, record);
                if (k > old_count) ++result.beyond_count;
            }
            if (result.kept == 0) {
                work.close();
                fs::remove(work_path, ec);
                return;
            }
            // Synced before the rename, so that the name MOVS does not come to stand for data
            // still unwritten.
            work.sync();
            work.close();
            rename_into_place(work_path, target);
        } catch (const std::exception& e) {
            fs::remove(work_path, ec);
            // Drops the partial tallies, so that kept is 0 whenever MOVS was not replaced.
            result = Compaction{};
            result.error = std::string("Compattazione non riuscita, archivio movimenti invariato: ") + e.what();
            return;
        }
        archive.reopen_if_replaced(archives::Movs_slot);
        inms.set_text(count_field.offset, count_field.width, number_text_blank(static_cast<float>(result.kept)));
    });
    return result;
}

}  // namespace qira::deror
