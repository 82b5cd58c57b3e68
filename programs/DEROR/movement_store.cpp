/*
 * Writes intake movements and keeps their count, which is a text field of INMS record 1. The
 * functions that write MOVS or its count first lock that record and then reopen MOVS if it was
 * replaced, so the lock serves as the one gate for numbering and writing. settle_debits is a
 * separate step for the caller, who must pass the totals from before and after the change.
 * movement_with_bill only reads and takes no lock.
 */
#include "programs/DEROR/movement_store.h"

#include "archives/counters.h"
#include "archives/numtext.h"
#include "archives/record.h"
#include "programs/DEROR/shared_records.h"
#include "stock/counters.h"

namespace qira::deror {

using namespace archives;

namespace {

// The count record's field, set while the caller holds its lock.
void set_count(Record& inms, long count) {
    const FieldLayout& at = field_layout(70, "pomace_movement_count");
    inms.set_text(at.offset, at.width, number_text_blank(static_cast<float>(count)));
}

// A negative stored count is read as 0, so a new movement's number is at least 1.
long count_in(const Record& inms) {
    const FieldLayout& f = field_layout(70, "pomace_movement_count");
    return std::max(0L, stock::whole(inms.text(f.offset, f.width)));
}

}  // namespace

NewMovement save_new_movement(Archive& archive, Movs& fields) {
    NewMovement taken;
    archive.locked_update(archives::Inms_slot, 1, [&](Record& inms) {
        archive.reopen_if_replaced(archives::Movs_slot);
        // Taken before anything is written to MOVS or to the count, so a full progressive can
        // return with only the refusal set and the number still 0.
        const std::optional<long> code = take_progressive(archive);
        if (!code) {
            taken.refusal = "Progressivo operazioni esaurito: il codice movimento ha 5 cifre (massimo " +
                            std::to_string(max_movement_code) + ")";
            return;
        }
        // The count comes from the record just locked, not from the caller: with 41 stored the new
        // movement is 42, whatever the terminal last displayed.
        taken.number = count_in(inms) + 1;
        taken.code = *code;
        // Text and value are set together in the caller's own fields, which therefore carry the
        // new code after the save.
        fields.pom_movement_code.text = number_text(static_cast<float>(*code));
        fields.pom_movement_code.value = static_cast<float>(*code);
        W_71(fields, archive.buffer(archives::Movs_slot));
        // The movement is written before the count is raised, so the count does not take in a
        // number whose write failed.
        archive.put(archives::Movs_slot, taken.number);
        set_count(inms, taken.number);
        taken.last_bill = raise_last_bill_number(archive, bill_number_value(fields.pom_bill_number));
    });
    return taken;
}

void save_movement(Archive& archive, long number, const Movs& fields) {
    // The locked record itself is left unchanged here; it is taken to keep this write apart from
    // the others.
    archive.locked_update(archives::Inms_slot, 1, [&](Record&) {
        archive.reopen_if_replaced(archives::Movs_slot);
        W_71(fields, archive.buffer(archives::Movs_slot));
        archive.put(archives::Movs_slot, number);
    });
}

// The two steps are independent: a movement going from supplier 3 at 100 to supplier 5 at 120 adds
// 120 to 5 and takes 100 off 3. With the same supplier on both sides the net effect is 20. A new
// movement passes 0 as its earlier supplier or total.
void settle_debits(Archive& archive, long supplier, double total, long earlier_supplier, double earlier_total) {
    if (supplier > 0 && total != 0) add_to_debit(archive, supplier, total);
    if (earlier_supplier > 0 && earlier_total != 0) add_to_debit(archive, earlier_supplier, -earlier_total);
}

// Starts from an empty movement and carries three fields over, the filler among them. The supplier
// becomes blank, while the movement can keep its place in the archive.
Movs cancelled(const Movs& fields) {
    Movs blank;
    blank.pom_reason = fields.pom_reason;
    blank.pom_movement_code = fields.pom_movement_code;
    blank.pom_filler = fields.pom_filler;
    return blank;
}

bool correct_movement_count(Archive& archive, long count) {
    bool done = false;
    archive.locked_update(archives::Inms_slot, 1, [&](Record& inms) {
        archive.reopen_if_replaced(archives::Movs_slot);
        // The limit is the number of records in the reopened file. A count below it is allowed,
        // and the next new movement is then written at count + 1: after 40 is set over 45 records,
        // it goes to 41.
        if (count < 0 || count > archive.file(archives::Movs_slot).count()) return;
        set_count(inms, count);
        done = true;
    });
    return done;
}

long movement_with_bill(Archive& archive, std::string_view bill_number, long except_number) {
    const std::string wanted = trim(bill_number);
    // A blank number matches nothing; otherwise it would equal every movement without a bill.
    if (wanted.empty()) return 0;
    const FieldLayout& at = field_layout(71, "pom_bill_number");
    const long records = archive.file(archives::Movs_slot).count();
    // Reads into a record of its own, so the movement in the slot's buffer stays intact during the
    // search.
    Record record(Movs_length);
    for (long k = 1; k <= records; ++k) {
        // Keeps the movement being edited from matching itself; 0 leaves none out, since numbering
        // starts at 1.
        if (k == except_number) continue;
        archive.file(archives::Movs_slot).get(k, record);
        if (trim(nul_to_blank(record.text(at.offset, at.width))) == wanted) return k;
    }
    return 0;
}

}  // namespace qira::deror
