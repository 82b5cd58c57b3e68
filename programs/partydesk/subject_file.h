// The registry's subject file ESPORTADATI.<ext>: eleven comma-separated
// fields per subject, one subject a line (a field in double quotes keeps
// its commas). The
// whole file is read and checked before any party is touched: a heading
// line, subjects without a usable code and subjects without a fiscal
// identifier are left out and counted.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace qira::partydesk {

inline constexpr size_t kSubjectFields = 11;

// The labels of the eleven fields as the test list shows them.
extern const std::array<std::string_view, kSubjectFields> kSubjectLabels;

// A subject's fields are views into the text read: the text must outlive
// them (every reader keeps it beside the SubjectFile).
struct Subject {
    std::array<std::string_view, kSubjectFields> fields;  // as read, blanks trimmed
    std::string code;                                     // the code as stored; empty when not usable
};

struct SubjectFile {
    std::vector<Subject> subjects;  // every subject read, in file order
    long usable = 0;                // subjects with a code and a fiscal identifier
};

// A code as it is stored: blanks trimmed; one that does not begin with a
// digit loses its first two characters (the country letters); empty when
// what is left is not a whole number above 0 of at most ten characters.
std::string stored_code(std::string_view field);

// The subjects of `text`, whose fields are views into it.
SubjectFile read_subjects(std::string_view text);

// A subject that an import or the supplier rebuild takes.
inline bool usable(const Subject& s) { return !s.code.empty() && !s.fields[1].empty(); }

// An extension typed for the file name: 1 to 3 letters or digits.
bool valid_extension(std::string_view extension);

}  // namespace qira::partydesk
