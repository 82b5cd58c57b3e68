#include "platform/console/input_decoder.h"

#include <vector>

#include "platform/console/utf8.h"

namespace qira::console {

namespace {

constexpr char kEsc = '\x1b';
// Longer than any sequence a terminal sends for a key or a mouse report:
// beyond this a sequence without its final byte is garbage.
constexpr size_t kMaxSequence = 48;

// One key that is not an escape sequence, at the start of s.
struct Plain {
    size_t used = 0;          // 0: s ends inside a UTF-8 character
    std::optional<Event> event;  // none: bytes to drop
};

Plain plain_key(std::string_view s) {
    const auto b = static_cast<unsigned char>(s[0]);
    switch (b) {
        case '\r':
        case '\n': return {1, Event::key_event(Key::Enter)};
        case '\t': return {1, Event::key_event(Key::Tab)};
        case 0x7F:
        case 0x08: return {1, Event::key_event(Key::Backspace)};
        case 0x00: return {1, Event::char_event(' ', ModCtrl)};
        default: break;
    }
    if (b < 0x1B) return {1, Event::char_event(static_cast<std::uint8_t>('a' + b - 1), ModCtrl)};
    if (b < 0x20) return {1, Event::char_event(static_cast<std::uint8_t>("\\]^_"[b - 0x1C]), ModCtrl)};
    if (b < 0x7F) return {1, Event::char_event(b)};
    char32_t cp = 0;
    const int n = utf8_decode(s, cp);
    if (n == 0) return {};
    if (n < 0) return {1, std::nullopt};
    const std::uint8_t ch = unicode_to_cp437(cp);
    // A character the code page does not have is not typed at all rather
    // than typed as something else.
    if (ch == '?') return {static_cast<size_t>(n), std::nullopt};
    return {static_cast<size_t>(n), Event::char_event(ch)};
}

// The xterm modifier parameter: 1 + (1 shift, 2 alt, 4 ctrl, 8 meta).
std::uint8_t modifiers(int param) {
    if (param < 2 || param > 16) return ModNone;
    const int bits = param - 1;
    std::uint8_t mods = ModNone;
    if (bits & 1) mods |= ModShift;
    if (bits & 2) mods |= ModAlt;
    if (bits & 4) mods |= ModCtrl;
    if (bits & 8) mods |= ModAlt;
    return mods;
}

// The parameters of a sequence: numbers separated by ';', empty as -1.
std::optional<std::vector<int>> numbers(std::string_view text) {
    std::vector<int> out{-1};
    for (char c : text) {
        if (c == ';') {
            out.push_back(-1);
        } else if (c >= '0' && c <= '9') {
            int& v = out.back();
            if (v < 0) v = 0;
            if (v < 100000) v = v * 10 + (c - '0');
        } else {
            return std::nullopt;
        }
    }
    return out;
}

int param(const std::vector<int>& p, size_t i, int fallback) {
    return i < p.size() && p[i] >= 0 ? p[i] : fallback;
}

// Keys named by a final letter: CSI A..D, H, F, P..S, Z and SS3 the same.
std::optional<Key> letter_key(char final) {
    switch (final) {
        case 'A': return Key::Up;
        case 'B': return Key::Down;
        case 'C': return Key::Right;
        case 'D': return Key::Left;
        case 'H': return Key::Home;
        case 'F': return Key::End;
        case 'P': return Key::F1;
        case 'Q': return Key::F2;
        case 'R': return Key::F3;
        case 'S': return Key::F4;
        default: return std::nullopt;
    }
}

// Keys of the VT form CSI n ~.
std::optional<Key> tilde_key(int code) {
    switch (code) {
        case 1: case 7: return Key::Home;
        case 2: return Key::Ins;
        case 3: return Key::Del;
        case 4: case 8: return Key::End;
        case 5: return Key::PgUp;
        case 6: return Key::PgDn;
        case 11: return Key::F1;
        case 12: return Key::F2;
        case 13: return Key::F3;
        case 14: return Key::F4;
        case 15: return Key::F5;
        case 17: return Key::F6;
        case 18: return Key::F7;
        case 19: return Key::F8;
        case 20: return Key::F9;
        case 21: return Key::F10;
        case 23: return Key::F11;
        case 24: return Key::F12;
        default: return std::nullopt;
    }
}

// SGR mouse report: button code; column; row, final M (press) or m
// (release). Only releases and the wheel are events for the programs.
std::optional<Event> sgr_mouse(const std::vector<int>& p, char final) {
    if (p.size() != 3 || p[0] < 0 || p[1] < 1 || p[2] < 1) return std::nullopt;
    const int code = p[0];
    const int col = p[1];
    const int row = p[2];
    if (code & 32) return std::nullopt;  // motion
    std::uint8_t mods = ModNone;
    if (code & 4) mods |= ModShift;
    if (code & 8) mods |= ModAlt;
    if (code & 16) mods |= ModCtrl;
    if (code & 64) {
        if (final != 'M' || (code & 3) > 1) return std::nullopt;  // sideways wheel
        Event e = Event::wheel_event((code & 3) == 0 ? +1 : -1, row, col);
        e.mods = mods;
        return e;
    }
    if (final != 'm' || (code & 3) == 3) return std::nullopt;
    Event e = Event::click(row, col, (code & 3) + 1);
    e.mods = mods;
    return e;
}

}  // namespace

void InputDecoder::feed(std::string_view bytes) { pending_.append(bytes); }

std::optional<Event> InputDecoder::next() {
    while (ready_.empty() && !pending_.empty()) {
        if (parse_one() == Parse::Incomplete) break;
    }
    if (ready_.empty()) return std::nullopt;
    Event e = ready_.front();
    ready_.pop_front();
    return e;
}

void InputDecoder::expire() {
    if (pending_ == "\x1b") {
        ready_.push_back(Event::key_event(Key::Esc));
    } else if (pending_ == "\x1b[" || pending_ == "\x1bO") {
        ready_.push_back(Event::char_event(static_cast<std::uint8_t>(pending_[1]), ModAlt));
    }
    pending_.clear();
    overlong_ = false;
}

void InputDecoder::emit(Event e, size_t used) {
    ready_.push_back(e);
    drop(used);
}

InputDecoder::Parse InputDecoder::parse_one() {
    if (pending_[0] == kEsc) return parse_escape();
    const Plain k = plain_key(pending_);
    if (k.used == 0) return Parse::Incomplete;
    if (k.event) {
        emit(*k.event, k.used);
    } else {
        drop(k.used);
    }
    return Parse::Done;
}

InputDecoder::Parse InputDecoder::parse_escape() {
    if (pending_.size() < 2) return Parse::Incomplete;
    switch (pending_[1]) {
        case '[': return parse_csi();
        case 'O': return parse_ss3();
        case kEsc:
            // ESC pressed twice, or ESC then a sequence: the first is a key.
            emit(Event::key_event(Key::Esc), 1);
            return Parse::Done;
        default: break;
    }
    // Alt held with a key: the key's own bytes after an ESC.
    const Plain k = plain_key(std::string_view(pending_).substr(1));
    if (k.used == 0) return Parse::Incomplete;
    if (k.event) {
        Event e = *k.event;
        e.mods |= ModAlt;
        emit(e, k.used + 1);
    } else {
        drop(k.used + 1);
    }
    return Parse::Done;
}

InputDecoder::Parse InputDecoder::parse_csi() {
    const std::string_view s = pending_;
    if (s.size() < 3) return Parse::Incomplete;
    if (s[2] == '[') {
        // The Linux console's F1..F5: CSI [ A..E.
        if (s.size() < 4) return Parse::Incomplete;
        if (s[3] >= 'A' && s[3] <= 'E') {
            emit(Event::key_event(static_cast<Key>(static_cast<int>(Key::F1) + (s[3] - 'A'))), 4);
        } else {
            drop(s[3] >= 0x20 && s[3] < 0x7F ? 4 : 3);
        }
        return Parse::Done;
    }
    size_t i = 2;
    while (i < s.size() && s[i] >= 0x30 && s[i] <= 0x3F) ++i;
    const size_t params_end = i;
    while (i < s.size() && s[i] >= 0x20 && s[i] <= 0x2F) ++i;
    if (Parse result; !at_final_byte(i, result)) return result;
    const char final = s[i];
    const size_t used = i + 1;
    std::string_view text = s.substr(2, params_end - 2);
    const bool intermediates = i != params_end;
    std::optional<Event> event;
    if (!intermediates && !text.empty() && text[0] == '<') {
        if (auto p = numbers(text.substr(1)); p && (final == 'M' || final == 'm'))
            event = sgr_mouse(*p, final);
    } else if (!intermediates) {
        if (auto p = numbers(text)) {
            const std::uint8_t mods = modifiers(param(*p, 1, 1));
            std::optional<Key> key;
            if (final == '~') {
                key = tilde_key(param(*p, 0, 0));
            } else if (final == 'Z') {
                key = Key::BackTab;
            } else {
                key = letter_key(final);
            }
            if (key) event = Event::key_event(*key, mods);
        }
    }
    if (event) {
        emit(*event, used);
    } else {
        drop(used);
    }
    return Parse::Done;
}

bool InputDecoder::at_final_byte(size_t i, Parse& result) {
    if (i >= pending_.size()) {
        if (pending_.size() > kMaxSequence) {
            // Grown past any real sequence: only its introducer and its
            // last byte (which tells parameters from intermediates) are
            // kept, so that the rest of it, whenever it comes, is dropped
            // with it rather than typed.
            pending_.erase(2, pending_.size() - 3);
            overlong_ = true;
        }
        result = Parse::Incomplete;
        return false;
    }
    const char final = pending_[i];
    const bool is_final = final >= 0x40 && final <= 0x7E;
    if (overlong_ || i > kMaxSequence) {
        // Garbage, however it arrived: dropped whole, final byte included;
        // a byte that broke it off is read afresh.
        overlong_ = false;
        drop(is_final ? i + 1 : i);
        result = Parse::Done;
        return false;
    }
    if (!is_final) {
        // Broken off by a byte that cannot be in a sequence: drop what came
        // before it and read that byte afresh.
        drop(i);
        result = Parse::Done;
        return false;
    }
    return true;
}

InputDecoder::Parse InputDecoder::parse_ss3() {
    const std::string_view s = pending_;
    size_t i = 2;
    // Some terminals put the modifier between: ESC O 5 P.
    while (i < s.size() && ((s[i] >= '0' && s[i] <= '9') || s[i] == ';')) ++i;
    if (Parse result; !at_final_byte(i, result)) return result;
    const char final = s[i];
    std::optional<Event> event;
    if (auto p = numbers(s.substr(2, i - 2))) {
        const std::uint8_t mods = modifiers(param(*p, p->size() - 1, 1));
        if (final == 'M') {
            event = Event::key_event(Key::Enter, mods);
        } else if (auto key = letter_key(final)) {
            event = Event::key_event(*key, mods);
        }
    }
    if (event) {
        emit(*event, i + 1);
    } else {
        drop(i + 1);
    }
    return Parse::Done;
}

}  // namespace qira::console
