// Fields of article records taken straight from a run of records read at one
// go, for the passes over the whole archive (pick lists, bulk changes, the
// import): found by name in the layout once, so no offset is typed twice,
// and changed in place so that every other byte stays as stored.
#pragma once

#include <string>
#include <string_view>

#include "archives/counters.h"
#include "archives/numtext.h"
#include "archives/record.h"

namespace qira::itemdesk {

struct RawField {
    size_t offset = 0, width = 0;
};

// Element `index` (from 0) of a repeated field.
inline RawField article_field(std::string_view name, size_t index = 0) {
    const archives::FieldLayout& f = archives::field_layout(archives::Artico_slot, name);
    return {f.offset + index * (f.stride ? f.stride : f.width), f.width};
}

// The field's bytes as stored (NUL bytes included).
inline std::string_view raw(std::string_view record, RawField f) { return record.substr(f.offset, f.width); }
// The field's text at its full width, NUL bytes read as blanks.
inline std::string raw_text(std::string_view record, RawField f) { return archives::nul_to_blank(raw(record, f)); }
inline double raw_number(std::string_view record, RawField f) { return archives::read_number(raw(record, f)); }
// `text` cut or padded with blanks to the field's width.
inline void set_raw(std::string& record, size_t at, RawField f, std::string_view text) {
    record.replace(at + f.offset, f.width, archives::fit(text, f.width));
}

}  // namespace qira::itemdesk
