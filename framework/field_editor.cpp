/*
 * Edits one line of text at the cursor and leaves the outcome in the caller's FieldEditor. r20000
 * builds an Edit for a single call: it prepares from the field's settings, then redraws and
 * handles one console event at a time until a handler returns an End other than none, and finish
 * stores the result. Handlers set exit_code and choose between a formatted end, with a padded
 * result, and an immediate one, with the text as typed. The working text and cursor live in Edit;
 * settings and results live in FieldEditor, where finish resets some of them unless a zone was
 * clicked.
 */
#include "framework/field_editor.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <utility>

#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/numbers.h"

namespace qira::framework {

namespace {

using console::Event;
using console::Key;

constexpr char kEmptyCell = static_cast<char>(250);  // middle dot
constexpr char kMaskCell = static_cast<char>(254);   // small filled square
constexpr const char* kOneDecimalMark =
    "Un solo segno decimale: scrivere l'importo senza il punto delle migliaia (1234,50)";

enum class End { none, formatted, immediate };

// Only lengthens: a text already of n characters or more comes back uncut.
std::string pad(std::string text, std::size_t n) {
    if (text.size() < n) text.append(n - text.size(), ' ');
    return text;
}

bool only_blanks(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
}

bool decimal_mark(char c) { return c == ',' || c == '.'; }

// What a numeric field takes: digits, one decimal mark ("," as Italian users
// type it, or "."), one minus sign in front, and nothing pushed in front of a
// minus sign.
bool numeric_accepts(char c, std::string_view edited, std::size_t at, bool pushes_minus) {
    // Anything inserted before the sign would turn "-5" into something like "1-5".
    if (pushes_minus) return false;
    if (c >= '0' && c <= '9') return true;
    // The edited text already holds c, so a count of 1 means it is the only mark. A comma typed
    // over the point of "12.5" is taken; one added elsewhere makes two and is refused.
    if (decimal_mark(c)) return std::count_if(edited.begin(), edited.end(), decimal_mark) == 1;
    if (c == '-') return at == 0 && std::count(edited.begin(), edited.end(), '-') == 1;
    return false;
}

// The numeric text as the number routines read it: the decimal comma as a point.
std::string as_number_text(std::string text) {
    std::replace(text.begin(), text.end(), ',', '.');
    return text;
}

// One zone "row.column.length.x": hit when the click is on its row within
// its columns.
bool zone_hit_by(std::string_view zone, int row, int col) {
    int parts[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        std::size_t dot = zone.find('.');
        parts[i] = static_cast<int>(archives::whole(zone.substr(0, dot)));
        // The length may be the last part, with no dot after it; a zone that ends sooner, an empty
        // one included, is never hit.
        if (dot == std::string_view::npos) {
            if (i < 2) return false;
            break;
        }
        zone.remove_prefix(dot + 1);
    }
    return parts[0] == row && parts[1] <= col && col <= parts[1] + parts[2] - 1;
}

class Edit {
public:
    Edit(ScreenState& screen, FieldEditor& field) : s_(screen), f_(field) {}

    void run() {
        prepare();
        End end = End::none;
        while (end == End::none) {
            redraw();
            end = handle(s_.console.read_event());
        }
        finish(end);
    }

private:
    void prepare() {
        f_.zone_hit = 0;
        f_.clicked_zone = 0;
        // A reference, so the cleaned text stays in the field, where a zone click picks it up
        // again.
        std::string& initial = f_.initial_text;
        // A numeric field worth zero starts empty. The test comes before a width of 0 is resolved,
        // so such a field keeps its zero.
        if (f_.width > 0 && archives::read_number(initial) == 0) initial.clear();
        initial = archives::trim(initial);
        // Width 0 means as wide as the trimmed text, at least 1: "125" gives 3. Being positive, it
        // then counts as numeric.
        if (f_.width == 0) f_.width = static_cast<std::int16_t>(std::max<std::size_t>(initial.size(), 1));
        if (std::all_of(initial.begin(), initial.end(), [](char c) { return c == '\0'; })) initial.clear();
        numeric_ = f_.width >= 0;
        n_ = f_.width < 0 ? -static_cast<int>(f_.width) : f_.width;
        // From here on text_ is never longer than n_; the filler count in redraw() and the masks
        // in paint() depend on it.
        text_ = initial.substr(0, static_cast<std::size_t>(n_));
        row_ = s_.console.cursor().row;
        col_ = s_.console.cursor().col;
    }

    int length() const { return static_cast<int>(text_.size()); }

    // The text as the screen may show it.
    std::string visible() const { return f_.masked != 0 ? std::string(text_.size(), kMaskCell) : text_; }

    void redraw() {
        std::string shown = visible();
        shown.append(static_cast<std::size_t>(n_ - length()), kEmptyCell);
        s_.colour = console::make_attr(f_.editing_foreground, f_.editing_background);
        s_.screen().write(row_, col_, shown, s_.colour);
        // In a full field the cursor can stand one column past the last place, where plain()
        // refuses further typing.
        s_.console.set_cursor(row_, col_ + pos_ - 1);
    }

    void beep() { s_.console.beep(); }

    End handle(const Event& e) {
        switch (e.type) {
            // The exception skips finish(), so neither the result nor the one-call settings are
            // touched.
            case Event::Type::Close: throw ConsoleClosed();
            case Event::Type::Resize: return End::none;
            case Event::Type::MouseRelease:
            case Event::Type::Wheel: return mouse(e);
            case Event::Type::Key: break;
        }
        if (e.key == Key::Esc) return exit(kExitEsc, End::immediate);
        // These two tests must come before plain(), which would put the sign into the text; in
        // this mode a minus cannot be typed.
        if (f_.navigation_mode == 1 && e.is_char('-')) return exit(kExitTab, End::immediate);
        if (f_.navigation_mode == 1 && e.is_char('+')) return exit(kExitPlus, End::immediate);
        if (e.key == Key::Char && (e.mods & console::ModCtrl) == 0 && (e.mods & console::ModAlt) == 0)
            return plain(e.ch);
        if (e.key == Key::Enter && e.mods == 0) return exit(kExitEnter, End::formatted);
        if (e.key == Key::Tab && e.mods == 0) return exit(kExitTab, End::formatted);
        if (e.key == Key::Backspace && e.mods == 0) {
            backspace();
            return End::none;
        }
        if (e.is_char('c') && e.mods == console::ModCtrl)  // Ctrl+C abandons the field as ESC does
            return exit(kExitEsc, End::immediate);
        return extended(e);
    }

    End mouse(const Event& e) {
        int status_row = f_.status_row <= 0 ? 50 : f_.status_row;
        s_.screen().write(status_row, 93, format_mask("##", e.row) + "-" + format_mask("###", e.col),
                          console::make_attr(7, 8));
        // Only the release of button 1 can pick a zone; other releases, the wheel and clicks
        // outside the zones just show the position and beep.
        if (f_.zone_flag == 1 && e.type == Event::Type::MouseRelease && e.button == 1) {
            for (std::size_t i = 0; i < f_.zones.size(); ++i) {
                if (!zone_hit_by(f_.zones[i], e.row, e.col)) continue;
                f_.zone_hit = 1;
                // Counted from 1 so that 0 can mean no zone; where zones overlap, the first one
                // wins.
                f_.clicked_zone = static_cast<int>(i) + 1;
                // What was typed is dropped: the result of a zone click is the text the edit
                // started with.
                text_ = f_.initial_text.substr(0, static_cast<std::size_t>(n_));
                // Clearing the mode while reading it keeps the saved screen from being handed to
                // FINCHIU a second time.
                int mode = std::exchange(f_.zone_screen_mode, 0);
                if (mode >= 1) FINCHIU(s_.screen(), std::move(f_.zone_screen));
                if (mode >= 2) {  // the restored screen stays as it was
                    // Set directly and not through exit(), which would turn on paint_ and draw the
                    // field over the restored screen.
                    f_.exit_code = kExitEnter;
                    return End::formatted;
                }
                return exit(kExitEnter, End::formatted);
            }
        }
        beep();
        return End::none;
    }

    End exit(int code, End end) {
        f_.exit_code = code;
        if (end == End::formatted) paint_ = true;
        return end;
    }

    End extended(const Event& e) {
        bool ctrl = (e.mods & console::ModCtrl) != 0;
        bool plain_key = e.mods == 0 || e.mods == console::ModShift;
        // Insert mode ends with any other key that gets here, such as an arrow. Characters and
        // Backspace are handled earlier, so it lasts while typing.
        if (e.key != Key::Ins) insert_ = false;
        if (e.mods & console::ModAlt) {
            beep();
            return End::none;
        }
        if (ctrl) {
            // Ctrl+End moves to the first place and keeps the text, while Ctrl+Del empties it.
            if (e.key == Key::End) {
                pos_ = 1;
            } else if (e.key == Key::Del) {
                text_.clear();
                pos_ = 1;
            } else {
                beep();
            }
            return End::none;
        }
        if (e.key >= Key::F1 && e.key <= Key::F12 && e.mods != 0) {  // Shift+F-key
            beep();
            return End::none;
        }
        switch (e.key) {
            // Arrow up counts as function key 1, so the first character of key_mask governs both
            // it and F1.
            case Key::Up: return function_key(1);
            case Key::Down: return exit(kExitEnter, End::formatted);
            // Outside their navigation mode the paging keys break out of the switch and reach the
            // beep at its end.
            case Key::PgUp:
                if (f_.navigation_mode == 1) return exit(kExitPageUp, End::immediate);
                break;
            case Key::PgDn:
                if (f_.navigation_mode == 1) return exit(kExitPageDown, End::immediate);
                break;
            case Key::F11:
                if (f_.navigation_mode == 2) return exit(kExitPageUp, End::immediate);
                break;
            case Key::F12:
                if (f_.navigation_mode == 2) return exit(kExitPageDown, End::immediate);
                break;
            case Key::End: pos_ = length() + 1; return End::none;
            case Key::Home: pos_ = 1; return End::none;
            case Key::Ins: insert_ = !insert_; return End::none;
            case Key::Left:
                if (pos_ > 1) --pos_; else beep();
                return End::none;
            case Key::Right:
                if (pos_ <= length()) ++pos_; else beep();
                return End::none;
            case Key::Del: del(); return End::none;
            default:
                if (plain_key && e.key >= Key::F1 && e.key <= Key::F10)
                    return function_key(static_cast<int>(e.key) - static_cast<int>(Key::F1) + 1);
                break;
        }
        beep();
        return End::none;
    }

    // Key n ends the edit only when the n-th character of key_mask is '1'; keys beyond the end of
    // the mask are refused.
    End function_key(int n) {
        if (static_cast<std::size_t>(n) <= f_.key_mask.size() && f_.key_mask[static_cast<std::size_t>(n) - 1] == '1')
            return exit(n, End::formatted);
        beep();
        return End::none;
    }

    // The cursor stays put and the rest of the text slides under it; after deleting the last
    // character it stands at length() + 1, still a valid place.
    void del() {
        if (pos_ > length()) {
            beep();
        } else if (length() == 1) {
            text_.clear();
        } else {
            text_.erase(static_cast<std::size_t>(pos_ - 1), 1);
        }
    }

    void backspace() {
        // With nothing to its left, Backspace deletes the character under the cursor instead.
        if (pos_ == 1) {
            if (text_.empty()) beep(); else del();
        } else if (length() >= 2) {
            text_.erase(static_cast<std::size_t>(pos_ - 2), 1);
            --pos_;
        } else {
            text_.clear();
            pos_ = 1;
        }
    }

    End plain(std::uint8_t ch) {
        if (ch < 32 || ch == 127) {
            beep();
            return End::none;
        }
        char c = static_cast<char>(ch);
        // Only the plain letters a to z are raised; accented ones stay as typed.
        if (f_.upper_case != 0 && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (pos_ > n_) {
            beep();
            return End::none;
        }
        // The change is tried on a copy, so a refused character leaves both the text and the
        // cursor as they were.
        std::string edited = text_;
        std::size_t at = static_cast<std::size_t>(pos_ - 1);
        bool pushes_minus = insert_ && at < text_.size() && text_[at] == '-';
        if (insert_) {
            edited.insert(at, 1, c);
            // Inserting into a full field drops its last character: X at place 2 of "ABCD", width
            // 4, gives "AXBC".
            if (static_cast<int>(edited.size()) > n_) edited.resize(static_cast<std::size_t>(n_));
        } else if (at >= edited.size()) {
            edited += c;
        } else {
            edited[at] = c;
        }
        if (numeric_ && !numeric_accepts(c, edited, at, pushes_minus)) {
            beep();
            // A second mark is a thousands point typed before the decimal
            // comma ("1.234,50"): taking either would change the amount.
            if (decimal_mark(c) && std::count_if(text_.begin(), text_.end(), decimal_mark) > 0)
                message_box(s_.console, alert_window(20, 40, 24, 90), "ATTENZIONE", kOneDecimalMark);
            return End::none;
        }
        text_ = std::move(edited);
        ++pos_;
        return End::none;
    }

    // The field as it is left: a numeric value above 0 through a mask of its
    // decimals, anything else blank; a text padded to the width.
    void paint() {
        std::string shown;
        if (numeric_) {
            std::string mask(static_cast<std::size_t>(n_), '#');
            const std::string number = as_number_text(text_);
            std::size_t point = number.find('.');
            if (point != std::string::npos) {
                // The swap of comma for point keeps the length, so length() fits number too. For
                // "12,50" in width 8 the point is at 2, decimals are 5 - 2 - 1 = 2, and the mask
                // becomes "#####.##".
                int decimals = length() - static_cast<int>(point) - 1;
                mask = std::string(static_cast<std::size_t>(std::max(0, n_ - 1 - decimals)), '#') + "." +
                       std::string(static_cast<std::size_t>(decimals), '#');
            }
            float value = archives::read_single(number);
            // This affects the display alone: finish() takes the result from text_, so "-5" shows
            // as blanks but is still returned.
            shown = value > 0 ? format_mask(mask, value) : std::string(static_cast<std::size_t>(n_), ' ');
        } else {
            shown = pad(visible(), static_cast<std::size_t>(n_));
        }
        s_.colour = console::make_attr(f_.finished_foreground, f_.finished_background);
        s_.screen().write(row_, col_, shown, s_.colour);
    }

    void finish(End end) {
        if (end == End::formatted) {
            if (paint_) paint();
            // A numeric result carries a point even when a comma was typed: "12,50" in width 8
            // returns "12.50" and three blanks.
            f_.result = pad(numeric_ ? as_number_text(text_) : text_, static_cast<std::size_t>(n_));
            // After a formatted end, an unfilled field gives an empty result and not a row of
            // blanks.
            if (only_blanks(f_.result)) f_.result.clear();
        } else {
            f_.result = numeric_ ? as_number_text(text_) : text_;
        }
        // A zone click returns early, leaving width, initial text, masking and upper case set;
        // clicked_zone tells the caller where to go. The flag is lowered before CHAINP runs.
        if (f_.zone_hit == 1 && f_.zone_flag == 1) {
            f_.zone_hit = 0;
            if (f_.CHAINP) f_.CHAINP();
            return;
        }
        // These settings serve one call, so a caller must set them again before each edit. The
        // zones, key mask and navigation mode are left alone.
        f_.upper_case = 0;
        f_.masked = 0;
        f_.initial_text.clear();
        f_.width = 0;
        s_.colour = default_colour(s_, f_);
    }

    ScreenState& s_;
    FieldEditor& f_;
    bool numeric_ = true;
    int n_ = 1;
    int row_ = 1;
    int col_ = 1;
    std::string text_;
    // Counted from 1 and kept between 1 and length() + 1, the place where typing appends; every
    // change to text_ must respect this.
    int pos_ = 1;
    bool insert_ = false;
    bool paint_ = false;  // a formatted end repaints the field, except a zone hit in screen mode 2
};

}  // namespace

// A new Edit for each call means the cursor starts at the first place with insert mode off.
void r20000(ScreenState& screen, FieldEditor& field) { Edit(screen, field).run(); }

console::Attr default_colour(const ScreenState& screen, const FieldEditor& field) {
    return console::make_attr(screen.box_foreground_2, field.default_background);
}

}  // namespace qira::framework
