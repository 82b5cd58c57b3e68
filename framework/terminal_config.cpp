/*
 * Loads the terminal settings from the file's single-byte records into a TerminalConfig, and
 * supplies the fixed start colours. r60000 opens the file, takes one snapshot of its first 37
 * positions, then derives each setting from that snapshot, correcting some of them. The only write
 * is to record 1, made after the snapshot is taken. The colour functions touch no file.
 */
#include "framework/terminal_config.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "archives/catalogue.h"
#include "archives/layouts.h"
#include "archives/numtext.h"

namespace qira::framework {

namespace {

constexpr int kTty = 10;
constexpr int kTtyPositions = 37;

// TTY.DAT holds one setting a byte, one byte a record: the settings are
// read in one go, each taken as its record reads. A position past the
// file's end holds nothing (NUL): 36-37 are a binary number, which then
// reads 0.
class TtyPositions {
public:
    explicit TtyPositions(archives::Archive& archive) {
        archives::DataFile& file = archive.file(kTty);
        file.get_run(1, kTtyPositions, bytes_);
        const auto stored = static_cast<size_t>(std::max(0L, file.count()));
        // Bytes past the last record become NUL whatever the read left there: with 20 records,
        // positions 21 to 37 are cleared.
        if (stored < bytes_.size()) bytes_.replace(stored, bytes_.size() - stored, bytes_.size() - stored, '\0');
    }
    char at(int k) const {
        archives::Tty tty;
        // Positions count from 1 and the string from 0. The byte goes through the record layout's
        // own decoding, and an empty field counts as NUL.
        archives::L_10(archives::Record(bytes_.substr(static_cast<size_t>(k - 1), 1)), tty);
        return tty.tty_char.empty() ? '\0' : tty.tty_char[0];
    }
    std::string range(int first, int last) const {
        std::string text;
        for (int k = first; k <= last; ++k) text += at(k);
        return text;
    }

private:
    std::string bytes_;
};

bool one_of(char c, std::string_view set) { return c != '\0' && set.find(c) != std::string_view::npos; }

}  // namespace

void r60000(archives::Archive& archive, TerminalConfig& config) {
    archive.O(kTty);
    const TtyPositions tty(archive);
    config.folder_prefix = archives::folder_prefix_from(tty.range(15, 34));

    config.display_mode = tty.at(1);
    if (config.display_mode != 'C' && config.display_mode != 'M') {
        config.display_mode = 'C';
        archives::W_10(archives::Tty{"C"}, archive.buffer(kTty));
        archive.put(kTty, 1);
    }

    config.setting_2 = tty.at(2);
    config.setting_3 = tty.at(3);
    config.year_code = tty.range(4, 5);
    // There is no wrap at the century: year code 99 gives 100.
    config.next_year = 1 + static_cast<int>(archives::whole(config.year_code));

    config.setting_8 = tty.at(8);
    if (!one_of(config.setting_8, "ABCDE")) config.setting_8 = 'C';

    // An override wins over record 9, and only its first character counts. Unless the switch is P,
    // F, M or X the code stays empty, and company_code_from gets that empty text.
    char company_switch = config.company_switch_override.empty() ? tty.at(9) : config.company_switch_override[0];
    std::string code;
    if (one_of(company_switch, "PFMX")) code = tty.range(10, 12);
    config.company_code = archives::company_code_from(code);

    config.setting_13 = tty.at(13);
    config.flag_14 = tty.at(14) == '.' ? 1 : 0;
    config.setting_35 = tty.at(35);
    // Going through unsigned char keeps bytes above 127 from being sign-extended into the other
    // half: 34 and 12 hex give 1234 hex, and two FF bytes give -1.
    auto low = static_cast<unsigned char>(tty.at(36));
    auto high = static_cast<unsigned char>(tty.at(37));
    config.value_36 = static_cast<std::int16_t>(static_cast<std::uint16_t>(low | (high << 8)));
}

ColourScheme default_colour_scheme() {
    ColourScheme scheme;
    scheme.named = {0, 1, 2, 3, 12, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    scheme.screens = {{{14, 5}, {15, 5}, {0, 15}, {14, 4}, {0, 2},  {15, 8}, {0, 10}, {0, 14},
                       {15, 10}, {14, 5}, {15, 12}, {1, 4}, {0, 8},  {0, 8},  {15, 10}, {14, 5},
                       {0, 7},  {0, 12}, {15, 0}, {15, 9}, {0, 3},  {2, 7},  {15, 5}, {14, 9}}};
    return scheme;
}

void set_default_colours(FieldEditor& field, ScreenState& screen) {
    field.editing_foreground = 9;
    field.editing_background = 14;
    field.finished_foreground = 0;
    field.finished_background = 15;
    field.default_background = 15;
    screen.box_foreground_1 = 0;
    screen.box_foreground_2 = 0;
}

}  // namespace qira::framework
