// The NUL bytes that no field and no new record set. The suite's data files
// hold text: a new record is blank, a number is written as its text. The
// only bytes a layout keeps as binary are the ones in the table below; a
// NUL anywhere else in a file the programs wrote is a byte left unset.
#pragma once

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "archives/catalogue.h"
#include "testsupport/work_folder.h"

namespace qira::testsupport {

// A field that holds a binary number by its layout: in records first to
// last of the file, `width` bytes from `offset`.
struct BinaryField {
    std::string_view file;
    long first, last;
    size_t offset, width;
};

// Every binary field of the layouts: the 16-bit number of TTY.DAT, its low
// byte in record 36 and its high byte in record 37.
inline constexpr BinaryField binary_fields[] = {
    {"TTY.DAT", 36, 37, 0, 1},
};

// The record length of a data file by its name (a stem of the catalogue,
// then the year or season digits and the code), or 0 for a file that is
// not one of them: that file is taken as one record.
inline size_t record_length_of(std::string_view name) {
    size_t length = 0, longest = 0;
    for (const archives::CatalogueEntry& e : archives::catalogue()) {
        if (e.stem.empty() || e.stem.size() <= longest || !name.starts_with(e.stem)) continue;
        std::string_view rest = name.substr(e.stem.size());
        while (!rest.empty() && rest[0] >= '0' && rest[0] <= '9') rest.remove_prefix(1);
        if (!rest.empty() && (rest[0] != '.' || rest.size() != 4)) continue;
        length = e.length;
        longest = e.stem.size();
    }
    return length;
}

// The 16 bytes of `bytes` from `at` (a multiple of 16) as xxd shows them.
inline std::string xxd_line(std::string_view bytes, size_t at) {
    char offset[16];
    std::snprintf(offset, sizeof offset, "%08zx:", at);
    std::string hex = offset, text;
    for (size_t i = at; i < at + 16; ++i) {
        if ((i - at) % 2 == 0) hex += ' ';
        if (i < bytes.size()) {
            char pair[3];
            std::snprintf(pair, sizeof pair, "%02x", static_cast<unsigned char>(bytes[i]));
            hex += pair;
            const char c = bytes[i];
            text += c >= ' ' && c <= '~' ? c : '.';
        } else {
            hex += "  ";
        }
    }
    return hex + "  " + text;
}

// Whether byte `at` of record k of `file` lies in a binary field.
inline bool in_binary_field(std::string_view file, long k, size_t at) {
    for (const BinaryField& f : binary_fields)
        if (file == f.file && k >= f.first && k <= f.last && at >= f.offset && at < f.offset + f.width) return true;
    return false;
}

// Whether the file is a print or a print form (a PDF, a PCL form), not
// records.
inline bool is_print(std::string_view name) {
    for (std::string_view end : {".PDF", ".pdf", ".prn"})
        if (name.ends_with(end)) return true;
    return false;
}

// Every record of the data files directly in `folder` (prints and forms
// left out) that holds a NUL outside the binary fields, as "FILE record k: "
// and the xxd line of its first such NUL.
inline std::vector<std::string> stray_nuls(const std::filesystem::path& folder) {
    std::vector<std::string> found;
    for (const auto& [name, bytes] : folder_files(folder)) {
        if (is_print(name)) continue;
        size_t length = record_length_of(name);
        if (length == 0) length = std::max<size_t>(bytes.size(), 1);
        for (size_t start = 0; start < bytes.size(); start += length) {
            const long k = static_cast<long>(start / length) + 1;
            for (size_t at = start; at < std::min(bytes.size(), start + length); ++at) {
                if (bytes[at] != '\0' || in_binary_field(name, k, at - start)) continue;
                found.push_back(name + " record " + std::to_string(k) + ": " + xxd_line(bytes, at - at % 16));
                break;
            }
        }
    }
    return found;
}

}  // namespace qira::testsupport
