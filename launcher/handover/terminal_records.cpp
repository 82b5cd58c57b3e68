/*
 * Reads and writes runs of one-character records of the terminal file, and prepares that file for
 * a program's start. Preparation opens the slot, which the two position functions rely on, fills
 * an empty file, and only then reads the prefix and the company.
 */
#include "launcher/handover/terminal_records.h"

#include "archives/catalogue.h"
#include "archives/layouts.h"

namespace qira::handover {

namespace {

constexpr int kTty = archives::Tty_slot;
constexpr int kCompanyFirst = 10;
constexpr int kCompanyLast = 12;
constexpr int kPrefixFirst = 15;
constexpr int kPrefixLast = 34;

// What a new machine's TTY.DAT starts with, from record 1.
constexpr std::string_view kNewTerminal = "C       PDAT ";

}  // namespace

std::string read_positions(archives::Archive& archive, int first, int last) {
    std::string text;
    for (int k = first; k <= last; ++k) {
        archive.get(kTty, k);
        archives::Tty tty;
        archives::L_10(archive.buffer(kTty), tty);
        // An empty field counts as a NUL, so the text keeps one character per position.
        text += tty.tty_char.empty() ? '\0' : tty.tty_char[0];
    }
    return text;
}

void write_positions(archives::Archive& archive, int first, std::string_view text) {
    for (size_t i = 0; i < text.size(); ++i) {
        archives::W_10(archives::Tty{std::string(1, text[i])}, archive.buffer(kTty));
        archive.put(kTty, first + static_cast<long>(i));
    }
}

TerminalStart prepare_terminal_file(archives::Archive& archive) {
    archive.O(kTty);
    if (archive.file(kTty).count() == 0) write_positions(archive, 1, kNewTerminal);
    TerminalStart start;
    start.folder_prefix = archives::folder_prefix_from(read_positions(archive, kPrefixFirst, kPrefixLast));
    const std::string stored = read_positions(archive, kCompanyFirst, kCompanyLast);
    start.company = archives::company_code_from(stored);
    // Written only when the rule changed it: "000" is replaced by "DAT", "008" is left alone.
    if (start.company != stored) write_positions(archive, kCompanyFirst, start.company);
    return start;
}

}  // namespace qira::handover
