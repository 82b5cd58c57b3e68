// The two routines that change article stock outside the normal save: the
// clean-up of a cancelled document and the unloading of kit components.
#pragma once

#include <string_view>

#include "archives/archive.h"
#include "documents/line_table.h"
#include "framework/field_editor.h"
#include "framework/screen_state.h"
#include "framework/windows.h"

namespace qira::documents {

// AZZFAT: empties stored document `doc` of type `doc_type`: its party, date,
// paid note and agents, its type record but the destination, the first 101
// bytes of its additional data and every line, and takes each line's
// quantity back out of the article's stock as the save of that type put it
// in (loaded for the purchase types, unloaded for the sales types, nothing
// for quotes and orders, nothing for a receipt saved without unloading);
// the party's running totals lose what the save posted, and the
// instalments it wrote (still naming the document) are emptied. Slot 2 is
// left open on the document's party archive; the assemblies the lines sold
// lose the document's mark. Counters, tanks and lots stay.
void AZZFAT(archives::Archive& archive, long doc, std::string_view doc_type);

// CONCOM: whether the article whose first component record is
// `first_record` has at least one component (slot 3 open).
bool CONCOM(archives::Archive& archive, long first_record);
// Whether article `article` is made of components (slot 3 opened when it
// is not).
bool article_has_components(archives::Archive& archive, long article);

// The stock work of SCOMPO without the question: for every slot whose
// article has components, component quantity x line quantity is added to
// each component article's unloaded quantity.
void unload_components(archives::Archive& archive, const LineTable& lines);

// SCOMPO: asks "Scarico i Componenti [S/N]: " (default "N") and unloads the
// components only on "S".
void SCOMPO(framework::ScreenState& screen, framework::FieldEditor& field, archives::Archive& archive,
            const LineTable& lines);

// The program's small yes/no question: a window from row 10, column 10 to
// row 14, column `right` with `question` at row 12, column 12 and a
// one-character answer prefilled with "N". True only for "S" (not left with
// ESC).
bool ask_yes(framework::ScreenState& screen, framework::FieldEditor& field, int right, std::string_view question);

}  // namespace qira::documents
