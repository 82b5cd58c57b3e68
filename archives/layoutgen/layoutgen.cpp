// Build-time generator of the record layouts: reads every table under
// archives/layouts/*.tsv, checks it, and writes layouts.h (one struct and the
// L_n/W_n declarations per slot, the runtime description) and layouts.cpp
// (their definitions). A table that fails a check stops the build with
// file:line and the reason. The format is described in archives/layouts/README.md.
//
// Usage: qira_layoutgen <layouts folder> <output folder> [<set>]
//
// A set names a family of files outside the shared catalogue whose slot
// numbers are their own (the address book's): its tables go to
// <set>_layouts.h/.cpp in the namespace qira::archives::<set>, which shares
// the field types of layouts.h.

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Field {
    int line = 0;
    size_t offset = 0, width = 0, count = 1, stride = 0;
    std::string kind, name, note;
};

// A value L_n's hook derives, held in the struct but stored in no field.
struct Member {
    int line = 0;
    std::string type, name, note;
    size_t count = 1;
};

struct Table {
    fs::path file;
    int slot = -1;
    int kind = 0;  // @kind n: one of several record kinds sharing the slot
    std::string record;
    size_t length = 0;
    bool crlf = false, tail_given = false;
    bool filler_blank = false, filler_given = false;
    bool nul_all = false;
    size_t nul_from = 0;                 // @nul blank from N: fields at offset N on
    std::set<std::string> nul_except;    // @nul blank except a,b: all fields but these
    bool hook = false;
    char separator = 0;                  // @separator c: W_n writes c after every field
    char last_separator = 0;             // @last_separator c: after the last field instead
    int separator_line = 0;
    std::vector<std::string> comments;
    std::vector<Field> fields;
    std::vector<Member> members;
};

const std::set<std::string> field_kinds = {"text",   "number",  "double",  "numblank",
                                           "date",   "flag",    "nulblank", "trimmed"};
const std::map<std::string, std::string> member_types = {
    {"text", "std::string"}, {"float", "float"}, {"double", "double"}, {"long", "long"}, {"int", "int"}};

int errors = 0;

void fail(const Table& t, int line, const std::string& message) {
    std::cerr << t.file.string() << ":" << line << ": " << message << "\n";
    ++errors;
}

std::vector<std::string> split_tabs(const std::string& line) {
    std::vector<std::string> cells;
    std::string cell;
    std::istringstream in(line);
    while (std::getline(in, cell, '\t')) cells.push_back(cell);
    if (!line.empty() && line.back() == '\t') cells.emplace_back();
    return cells;
}

// Text for a // comment of the generated code: a closing backslash would
// join the next line to the comment.
std::string comment_text(std::string text) {
    while (!text.empty() && text.back() == '\\') text.pop_back();
    return text;
}

bool is_identifier(const std::string& s) {
    if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_')) return false;
    return std::all_of(s.begin(), s.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

bool parse_size(const std::string& text, size_t& value) {
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    value = std::stoul(text);
    return true;
}

void parse_directive(Table& t, int line, const std::vector<std::string>& cells) {
    const std::string& key = cells[0];
    auto arg = [&](size_t i) { return i < cells.size() ? cells[i] : std::string(); };
    size_t n = 0;
    if (key == "@slot") {
        if (!parse_size(arg(1), n)) return fail(t, line, "@slot needs a number");
        t.slot = static_cast<int>(n);
    } else if (key == "@kind") {
        if (!parse_size(arg(1), n) || n == 0) return fail(t, line, "@kind needs a positive number");
        t.kind = static_cast<int>(n);
    } else if (key == "@record") {
        if (!is_identifier(arg(1))) return fail(t, line, "@record needs a C++ type name");
        t.record = arg(1);
    } else if (key == "@length") {
        if (!parse_size(arg(1), n) || n == 0) return fail(t, line, "@length needs a positive number");
        t.length = n;
    } else if (key == "@tail") {
        if (arg(1) != "crlf" && arg(1) != "none") return fail(t, line, "@tail is crlf or none");
        t.crlf = arg(1) == "crlf";
        t.tail_given = true;
    } else if (key == "@filler") {
        if (arg(1) != "blank" && arg(1) != "carry") return fail(t, line, "@filler is blank or carry");
        t.filler_blank = arg(1) == "blank";
        t.filler_given = true;
    } else if (key == "@nul") {
        if (arg(1) != "blank") return fail(t, line, "@nul takes blank, optionally followed by from <offset> or except <names>");
        t.nul_all = true;
        if (arg(2) == "from") {
            if (!parse_size(arg(3), t.nul_from)) return fail(t, line, "@nul blank from needs an offset");
        } else if (arg(2) == "except") {
            std::istringstream names(arg(3));
            std::string name;
            while (std::getline(names, name, ',')) t.nul_except.insert(name);
            if (t.nul_except.empty()) return fail(t, line, "@nul blank except needs field names");
        } else if (!arg(2).empty()) {
            return fail(t, line, "@nul blank takes from <offset> or except <names>");
        }
    } else if (key == "@separator") {
        if (arg(1).size() != 1) return fail(t, line, "@separator needs one character");
        t.separator = arg(1)[0];
        t.separator_line = line;
    } else if (key == "@last_separator") {
        if (arg(1).size() != 1) return fail(t, line, "@last_separator needs one character");
        t.last_separator = arg(1)[0];
    } else if (key == "@hook") {
        if (arg(1) != "L") return fail(t, line, "@hook takes L");
        t.hook = true;
    } else if (key == "@member") {
        Member m;
        m.line = line;
        m.type = arg(1);
        m.name = arg(3);
        m.note = arg(4);
        m.note = comment_text(m.note);
        if (!member_types.count(m.type)) return fail(t, line, "unknown @member type '" + m.type + "'");
        if (!parse_size(arg(2), m.count) || m.count == 0) return fail(t, line, "@member count must be a positive number");
        if (!is_identifier(m.name)) return fail(t, line, "bad @member name '" + m.name + "'");
        t.members.push_back(m);
    } else {
        fail(t, line, "unknown directive " + key);
    }
}

void parse_field(Table& t, int line, const std::vector<std::string>& cells) {
    if (cells.size() < 6) return fail(t, line, "a field needs offset, width, count, stride, kind and name");
    Field f;
    f.line = line;
    if (!parse_size(cells[0], f.offset)) return fail(t, line, "bad offset '" + cells[0] + "'");
    if (!parse_size(cells[1], f.width) || f.width == 0) return fail(t, line, "bad width '" + cells[1] + "'");
    if (!parse_size(cells[2], f.count) || f.count == 0) return fail(t, line, "bad count '" + cells[2] + "'");
    if (cells[3] == "-") {
        f.stride = f.width;
    } else if (!parse_size(cells[3], f.stride) || f.count == 1 || f.stride < f.width) {
        return fail(t, line, "stride must be '-' or, for a repeated field, at least its width");
    }
    f.kind = cells[4];
    f.name = cells[5];
    f.note = cells.size() > 6 ? cells[6] : "";
    f.note = comment_text(f.note);
    if (!field_kinds.count(f.kind)) return fail(t, line, "unknown kind '" + f.kind + "'");
    if (f.kind == "trimmed" && f.count != 1) return fail(t, line, "a trimmed field cannot repeat");
    if (!is_identifier(f.name)) return fail(t, line, "bad field name '" + f.name + "'");
    t.fields.push_back(f);
}

Table parse(const fs::path& file) {
    Table t;
    t.file = file;
    std::ifstream in(file);
    std::string text;
    int line = 0;
    bool header = false;
    while (std::getline(in, text)) {
        ++line;
        if (!text.empty() && text.back() == '\r') text.pop_back();
        if (text.empty()) continue;
        if (text[0] == '#') {
            if (!header) t.comments.push_back(comment_text(text.substr(text.size() > 1 && text[1] == ' ' ? 2 : 1)));
            continue;
        }
        auto cells = split_tabs(text);
        if (text[0] == '@') {
            if (header) fail(t, line, "directives come before the header line");
            parse_directive(t, line, cells);
        } else if (cells[0] == "offset") {
            header = true;
        } else if (!header) {
            fail(t, line, "field before the header line 'offset<TAB>width<TAB>count<TAB>stride<TAB>kind<TAB>name<TAB>note'");
        } else {
            parse_field(t, line, cells);
        }
    }
    return t;
}

// A separated record is its fields one after the other, each followed by
// the separator, then the tail: a slip in one offset or width shows here.
void check_separated(const Table& t) {
    size_t next = 0;
    for (const Field& f : t.fields) {
        if (f.count != 1) return fail(t, f.line, "a separated record cannot repeat a field");
        if (f.offset != next)
            return fail(t, f.line, "field '" + f.name + "' at " + std::to_string(f.offset) + ", expected at " +
                                       std::to_string(next) + " after the previous field and its separator");
        next = f.offset + f.width + 1;
    }
    const size_t end = next + (t.crlf ? 2 : 0);
    if (end != t.length)
        fail(t, t.separator_line, "the fields, separators and tail end at " + std::to_string(end) +
                                      ", not at the length " + std::to_string(t.length));
}

void check(Table& t) {
    if (t.slot < 0) fail(t, 1, "@slot missing");
    if (t.record.empty()) fail(t, 1, "@record missing");
    if (t.length == 0) fail(t, 1, "@length missing");
    if (!t.tail_given) fail(t, 1, "@tail missing");
    if (!t.filler_given) fail(t, 1, "@filler missing");
    std::string stem = t.file.stem().string();
    if (stem.size() < 4 || stem[3] != '_' || std::to_string(t.slot).size() > 3 ||
        stem.substr(0, 3) != std::string(3 - std::min<size_t>(3, std::to_string(t.slot).size()), '0') + std::to_string(t.slot))
        fail(t, 1, "file name must start with the slot number in three digits and '_'");
    if (t.length == 0) return;
    std::vector<std::string> owner(t.length);
    std::set<std::string> names;
    for (const Field& f : t.fields) {
        if (!names.insert(f.name).second) fail(t, f.line, "field name '" + f.name + "' used twice");
        size_t end = f.offset + (f.count - 1) * f.stride + f.width;
        if (end > t.length) {
            fail(t, f.line, "field '" + f.name + "' ends at " + std::to_string(end) + ", past the length " +
                                std::to_string(t.length));
            continue;
        }
        for (size_t i = 0; i < f.count; ++i)
            for (size_t b = 0; b < f.width; ++b) {
                std::string& o = owner[f.offset + i * f.stride + b];
                if (!o.empty()) {
                    fail(t, f.line, "field '" + f.name + "' overlaps '" + o + "' at byte " +
                                        std::to_string(f.offset + i * f.stride + b));
                    i = f.count;
                    break;
                }
                o = f.name;
            }
    }
    if (t.crlf && t.length >= 2)
        for (const Field& f : t.fields)
            if (owner[t.length - 2] == f.name || owner[t.length - 1] == f.name)
                fail(t, f.line, "field '" + f.name + "' covers the last two bytes, where @tail crlf writes CR LF");
    for (const std::string& name : t.nul_except)
        if (!names.count(name)) fail(t, 1, "@nul blank except names no field '" + name + "'");
    if (t.separator) check_separated(t);
    for (const Member& m : t.members)
        if (!names.insert(m.name).second) fail(t, m.line, "member name '" + m.name + "' used twice");
}

// The name the routines of a table carry: the slot, and the record kind
// after "_" where several kinds share the slot (L_87_1, W_87_2).
std::string routine_suffix(const Table& t) {
    return t.kind ? std::to_string(t.slot) + "_" + std::to_string(t.kind) : std::to_string(t.slot);
}

bool nul_blank(const Table& t, const Field& f) {
    return f.kind == "nulblank" || (t.nul_all && f.offset >= t.nul_from && !t.nul_except.count(f.name));
}

std::string cpp_string(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string cpp_char(char c) {
    if (c == '\'' || c == '\\') return std::string("'\\") + c + "'";
    return std::string("'") + c + "'";
}

std::string field_type(const Field& f) {
    if (f.kind == "number" || f.kind == "numblank") return "Num";
    if (f.kind == "double") return "NumD";
    return "std::string";
}

std::string kind_enum(const std::string& kind) {
    if (kind == "double") return "FieldKind::double_number";
    if (kind == "numblank") return "FieldKind::number_blank";
    return "FieldKind::" + kind;
}

std::string member_decl(const std::string& type, size_t count, const std::string& name) {
    std::string init = type == "std::string" ? "" : "{}";
    if (count == 1) return type + " " + name + init + ";";
    return "std::array<" + type + ", " + std::to_string(count) + "> " + name + "{};";
}

// Which family of tables is generated: the shared catalogue's, or a set.
struct Target {
    std::string set;  // empty: the catalogue's tables
    std::string ns() const { return set.empty() ? "qira::archives" : "qira::archives::" + set; }
    std::string header_name() const { return set.empty() ? "layouts.h" : set + "_layouts.h"; }
    std::string source_name() const { return set.empty() ? "layouts.cpp" : set + "_layouts.cpp"; }
    std::string tables() const {
        return set.empty() ? "archives/layouts/*.tsv" : "archives/layouts/" + set + "/*.tsv";
    }
};

const char* set_preamble = R"(
#include "archives/layouts.h"
)";

const char* header_preamble = R"(
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "archives/layout_context.h"
#include "archives/record.h"

namespace qira::archives {

// A numeric field: its text as stored (full width) and its value.
struct Num {
    std::string text;
    float value = 0;
};
struct NumD {
    std::string text;
    double value = 0;
};

enum class FieldKind { text, number, double_number, number_blank, date, flag, nulblank, trimmed };

// One line of a layout table: count repeats of width bytes, stride apart.
struct FieldLayout {
    std::string_view name;
    size_t offset, width, count, stride;
    FieldKind kind;
    bool nul_blank;  // L_n turns its NUL bytes into blanks
};

// A slot's layout as the table gives it.
struct RecordLayout {
    int slot;
    std::string_view record;
    size_t length;
    bool crlf_tail;     // W_n writes CR LF into the last two bytes
    bool filler_blank;  // W_n blanks the bytes no field covers (else carries them)
    bool has_hook;
    std::span<const FieldLayout> fields;
    // L_n of `in` into a fresh struct, then W_n of it into `out`.
    void (*rewrite)(const Record& in, Record& out, const LayoutContext& context);
    // The same into a copy of `in`: the record read and written back.
    Record (*reread)(const Record& in, const LayoutContext& context);
};

// Every table, in slot order.
std::span<const RecordLayout> record_layouts();
// Throws std::out_of_range for a slot without a table.
const RecordLayout& record_layout(int slot);
)";

std::string header(const Target& target, const std::vector<Table>& tables) {
    std::ostringstream h;
    h << "// Generated by qira_layoutgen from " << target.tables() << ". Do not edit.";
    if (target.set.empty()) {
        h << header_preamble;
    } else {
        h << "\n#pragma once\n" << set_preamble << "\nnamespace " << target.ns()
          << " {\n\n// Every table of the set, in slot order.\nstd::span<const RecordLayout> record_layouts();\n"
             "// Throws std::out_of_range for a slot without a table.\n"
             "const RecordLayout& record_layout(int slot);\n";
    }
    for (const Table& t : tables) {
        h << "\n";
        for (const std::string& c : t.comments) h << "// " << c << "\n";
        h << "struct " << t.record << " {\n";
        for (const Field& f : t.fields) {
            h << "    " << member_decl(field_type(f), f.count, f.name);
            if (!f.note.empty()) h << "  // " << f.note;
            h << "\n";
        }
        for (const Member& m : t.members) {
            h << "    " << member_decl(member_types.at(m.type), m.count, m.name) << "  // derived";
            if (!m.note.empty()) h << ": " << m.note;
            h << "\n";
        }
        h << "};\n";
        const std::string s = routine_suffix(t);
        h << "inline constexpr int " << t.record << "_slot = " << t.slot << ";\n";
        h << "inline constexpr size_t " << t.record << "_length = " << t.length << ";\n";
        h << "void L_" << s << "(const Record& buffer, " << t.record
          << "& fields, const LayoutContext& context = {});\n";
        h << "void W_" << s << "(const " << t.record << "& fields, Record& buffer);\n";
        if (t.hook) h << "void hook_L_" << s << "(" << t.record << "& fields, const LayoutContext& context);\n";
    }
    h << "\n}  // namespace " << target.ns() << "\n";
    return h.str();
}

std::string source(const Target& target, const std::vector<Table>& tables) {
    std::ostringstream c;
    c << "// Generated by qira_layoutgen from " << target.tables() << ". Do not edit.\n"
         "#include \"archives/" << target.header_name() << "\"\n\n#include <stdexcept>\n\n#include \"archives/numtext.h\"\n\n"
         "namespace " << target.ns() << " {\n\nnamespace {\n\n"
         "std::string read_text(const Record& b, size_t offset, size_t width, bool nul) {\n"
         "    std::string_view t = b.text(offset, width);\n"
         "    return nul ? nul_to_blank(t) : std::string(t);\n}\n"
         "[[maybe_unused]] void read_field(const Record& b, size_t offset, size_t width, bool nul, std::string& into) {\n"
         "    into = read_text(b, offset, width, nul);\n}\n"
         "[[maybe_unused]] void read_field(const Record& b, size_t offset, size_t width, bool nul, Num& into) {\n"
         "    into.text = read_text(b, offset, width, nul);\n    into.value = read_single(into.text);\n}\n"
         "[[maybe_unused]] void read_field(const Record& b, size_t offset, size_t width, bool nul, NumD& into) {\n"
         "    into.text = read_text(b, offset, width, nul);\n    into.value = read_number(into.text);\n}\n"
         "[[maybe_unused]] void write_field(Record& b, size_t offset, size_t width, const std::string& value) {\n"
         "    b.set_text(offset, width, value);\n}\n"
         "[[maybe_unused]] void write_field(Record& b, size_t offset, size_t width, const Num& value) {\n"
         "    b.set_text(offset, width, value.text);\n}\n"
         "[[maybe_unused]] void write_field(Record& b, size_t offset, size_t width, const NumD& value) {\n"
         "    b.set_text(offset, width, value.text);\n}\n"
         "// The buffer W_n packs into: the record last read, sized to the layout\n"
         "// (what it lacks blank, as a new record is).\n"
         "void prepare(Record& b, size_t length, bool blank_fillers) {\n"
         "    if (b.size() != length) b.bytes().resize(length, blank_byte);\n"
         "    if (blank_fillers) b.bytes().assign(length, ' ');\n}\n\n";
    for (const Table& t : tables) {
        const std::string s = routine_suffix(t);
        c << "constexpr FieldLayout fields_" << s << "[] = {\n";
        for (const Field& f : t.fields)
            c << "    {" << cpp_string(f.name) << ", " << f.offset << ", " << f.width << ", " << f.count << ", "
              << f.stride << ", " << kind_enum(f.kind) << ", " << (nul_blank(t, f) ? "true" : "false") << "},\n";
        if (t.fields.empty()) c << "    {}\n";
        c << "};\n";
        c << "void rewrite_" << s << "(const Record& in, Record& out, const LayoutContext& context) {\n    "
          << t.record << " fields;\n    L_" << s << "(in, fields, context);\n    W_" << s << "(fields, out);\n}\n"
          << "Record reread_" << s << "(const Record& in, const LayoutContext& context) {\n"
          << "    Record out = in;\n    rewrite_" << s << "(in, out, context);\n    return out;\n}\n\n";
    }
    c << "constexpr RecordLayout layouts[] = {\n";
    for (const Table& t : tables) {
        const std::string s = routine_suffix(t);
        c << "    {" << t.slot << ", " << cpp_string(t.record) << ", " << t.length << ", " << (t.crlf ? "true" : "false")
          << ", " << (t.filler_blank ? "true" : "false") << ", "
          << (t.hook ? "true" : "false") << ", {fields_" << s << ", " << t.fields.size() << "}, rewrite_" << s << ", reread_" << s
          << "},\n";
    }
    c << "};\n\n}  // namespace\n\n";
    for (const Table& t : tables) {
        const std::string s = routine_suffix(t);
        c << "void L_" << s << "(const Record& buffer, " << t.record << "& fields, const LayoutContext& "
          << (t.hook ? "context" : "") << ") {\n";
        for (const Field& f : t.fields) {
            std::string nul = nul_blank(t, f) ? "true" : "false";
            if (f.count == 1) {
                c << "    read_field(buffer, " << f.offset << ", " << f.width << ", " << nul << ", fields." << f.name
                  << ");\n";
            } else {
                c << "    for (size_t i = 0; i < " << f.count << "; ++i)\n        read_field(buffer, " << f.offset
                  << " + i * " << f.stride << ", " << f.width << ", " << nul << ", fields." << f.name << "[i]);\n";
            }
        }
        if (t.hook) c << "    hook_L_" << s << "(fields, context);\n";
        c << "}\n\n";
        c << "void W_" << s << "(const " << t.record << "& fields, Record& buffer) {\n";
        c << "    prepare(buffer, " << t.length << ", " << (t.filler_blank ? "true" : "false") << ");\n";
        for (const Field& f : t.fields) {
            if (f.kind == "trimmed") {
                c << "    write_field(buffer, " << f.offset << ", " << f.width << ", trim(fields." << f.name
                  << "));\n";
            } else if (f.count == 1) {
                c << "    write_field(buffer, " << f.offset << ", " << f.width << ", fields." << f.name << ");\n";
                if (t.separator) {
                    const bool last = &f == &t.fields.back() && t.last_separator;
                    c << "    buffer.bytes()[" << f.offset + f.width << "] = "
                      << cpp_char(last ? t.last_separator : t.separator) << ";\n";
                }
            } else {
                c << "    for (size_t i = 0; i < " << f.count << "; ++i)\n        write_field(buffer, " << f.offset
                  << " + i * " << f.stride << ", " << f.width << ", fields." << f.name << "[i]);\n";
            }
        }
        if (t.crlf) c << "    buffer.set_crlf_tail();\n";
        if (t.fields.empty() && !t.crlf) c << "    (void)fields;\n";
        c << "}\n\n";
    }
    c << "std::span<const RecordLayout> record_layouts() { return layouts; }\n\n"
         "const RecordLayout& record_layout(int slot) {\n"
         "    for (const RecordLayout& l : layouts)\n        if (l.slot == slot) return l;\n"
         "    throw std::out_of_range(\"no record layout for slot \" + std::to_string(slot));\n}\n\n"
         "}  // namespace " << target.ns() << "\n";
    return c.str();
}

// Writes only when the text changed, so that an unchanged table rebuilds nothing.
void write_if_changed(const fs::path& path, const std::string& text) {
    std::ifstream in(path, std::ios::binary);
    std::string old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in && old == text) return;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) {
        std::cerr << path.string() << ": cannot write\n";
        ++errors;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::cerr << "usage: qira_layoutgen <layouts folder> <output folder> [<set>]\n";
        return 2;
    }
    Target target;
    if (argc == 4) target.set = argv[3];
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(argv[1]))
        if (entry.path().extension() == ".tsv") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    std::vector<Table> tables;
    std::map<std::pair<int, int>, fs::path> slots;  // (slot, record kind)
    std::map<int, bool> slot_has_kinds;
    std::map<std::string, fs::path> records;
    for (const fs::path& file : files) {
        Table t = parse(file);
        check(t);
        if (t.slot >= 0) {
            // Kinds sharing a slot each name themselves; a slot without
            // kinds has one table.
            const auto [mixed, first] = slot_has_kinds.emplace(t.slot, t.kind != 0);
            if (!first && (mixed->second != (t.kind != 0) || t.kind == 0))
                fail(t, 1, "slot " + std::to_string(t.slot) + " has several tables: each needs its own @kind");
            else if (!slots.emplace(std::pair{t.slot, t.kind}, file).second)
                fail(t, 1, "slot " + std::to_string(t.slot) + " @kind " + std::to_string(t.kind) + " also in " +
                               slots[{t.slot, t.kind}].string());
        }
        if (!t.record.empty() && !records.emplace(t.record, file).second)
            fail(t, 1, "record type " + t.record + " also in " + records[t.record].string());
        tables.push_back(std::move(t));
    }
    if (errors) return 1;
    std::sort(tables.begin(), tables.end(),
              [](const Table& a, const Table& b) { return std::pair{a.slot, a.kind} < std::pair{b.slot, b.kind}; });
    fs::create_directories(argv[2]);
    write_if_changed(fs::path(argv[2]) / target.header_name(), header(target, tables));
    write_if_changed(fs::path(argv[2]) / target.source_name(), source(target, tables));
    return errors ? 1 : 0;
}
