// Record 1 of a slot read into its fields, or read, changed and written
// back whole; the slot is closed after, also when a step fails. The
// hand-over records and the main menu's start-up records are all record 1.
#pragma once

#include "archives/archive.h"
#include "archives/layout_context.h"

namespace qira::handover {

template <typename Fields, typename Read>
Fields read_record_1(archives::Archive& archive, int slot, Read read) {
    archive.O(slot);
    Fields fields;
    try {
        archive.get(slot, 1);
        read(archive.buffer(slot), fields, archives::LayoutContext{});
    } catch (...) {
        archive.close(slot);
        throw;
    }
    archive.close(slot);
    return fields;
}

template <typename Fields, typename Read, typename Write, typename Change>
void change_record_1(archives::Archive& archive, int slot, Read read, Write write, Change change) {
    archive.O(slot);
    try {
        archive.get(slot, 1);
        Fields fields;
        read(archive.buffer(slot), fields, archives::LayoutContext{});
        change(fields);
        write(fields, archive.buffer(slot));
        archive.put(slot, 1);
    } catch (...) {
        archive.close(slot);
        throw;
    }
    archive.close(slot);
}

}  // namespace qira::handover
