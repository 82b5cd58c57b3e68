#include "launcher/macro/macro.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <thread>

namespace qira::macro {

namespace {

using console::Event;
using console::Key;

struct Named {
    std::string_view name;
    Key key;
};

// The tokens that are keys a terminal has. The others of the notation
// (Windows key, lock keys, left and right modifiers, Print Screen, Attn,
// Break, Pause, Help, a mouse button without a place) have none: nothing.
constexpr Named kKeys[] = {
    {"ENTER", Key::Enter}, {"TAB", Key::Tab},       {"BACKSPACE", Key::Backspace}, {"BS", Key::Backspace},
    {"RIGHT", Key::Right}, {"LEFT", Key::Left},     {"UP", Key::Up},               {"DOWN", Key::Down},
    {"HOME", Key::Home},   {"END", Key::End},       {"PGDN", Key::PgDn},           {"PGUP", Key::PgUp},
    {"INS", Key::Ins},     {"INSERT", Key::Ins},    {"DEL", Key::Del},             {"DELETE", Key::Del},
    {"ESC", Key::Esc},     {"F1", Key::F1},         {"F2", Key::F2},               {"F3", Key::F3},
    {"F4", Key::F4},       {"F5", Key::F5},         {"F6", Key::F6},               {"F7", Key::F7},
    {"F8", Key::F8},       {"F9", Key::F9},         {"F10", Key::F10},             {"F11", Key::F11},
    {"F12", Key::F12},
};

std::string upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// A whole number of digits; none for anything else.
std::optional<long> number(std::string_view text) {
    if (text.empty() || text.size() > 9) return std::nullopt;
    long n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n;
}

// The words of a token's inside, split at blanks.
std::vector<std::string_view> words(std::string_view inside) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < inside.size()) {
        while (i < inside.size() && inside[i] == ' ') ++i;
        const size_t start = i;
        while (i < inside.size() && inside[i] != ' ') ++i;
        if (i > start) out.push_back(inside.substr(start, i - start));
    }
    return out;
}

class Parser {
public:
    std::vector<Step> steps;

    // A plain character with the modifiers held: Shift makes a letter its
    // capital, as the keyboard gives it; a capital is itself.
    void character(char c, std::uint8_t mods) {
        auto ch = static_cast<unsigned char>(c);
        if (c == '~') return key(Key::Enter, mods, 1);
        if ((mods & console::ModShift) && std::islower(ch)) ch = static_cast<unsigned char>(std::toupper(ch));
        const std::uint8_t kept = mods & static_cast<std::uint8_t>(~console::ModShift);
        // Control with a letter comes as the lower-case letter, as from the terminal.
        if ((kept & console::ModCtrl) && std::isupper(ch)) ch = static_cast<unsigned char>(std::tolower(ch));
        steps.push_back({Event::char_event(ch, kept), {}, false});
    }

    void key(Key k, std::uint8_t mods, long times) {
        Event e = Event::key_event(k, mods);
        if (k == Key::Tab && (mods & console::ModShift)) e = Event::key_event(Key::BackTab, mods & ~console::ModShift);
        for (long i = 0; i < times; ++i) steps.push_back({e, {}, false});
    }

    void wait(std::chrono::milliseconds how_long) { steps.push_back({Event{}, how_long, true}); }

    // One brace token, "{" to "}" included.
    void token(std::string_view whole, std::uint8_t mods) {
        const std::string_view inside = whole.substr(1, whole.size() - 2);
        const std::vector<std::string_view> w = words(inside);
        const std::string first = w.empty() ? std::string() : upper(w[0]);
        if (first == "APPACTIVATE") return;  // no other windows to bring forward
        if (first == "LMOUSECLICK" || first == "RMOUSECLICK" || first == "MMOUSECLICK") {
            if (w.size() < 3) return;
            const auto x = number(w[1]), y = number(w[2]);
            if (!x || !y) return;
            const int button = first[0] == 'L' ? 1 : first[0] == 'M' ? 2 : 3;
            // Screen pixels to cells: 8 across and 16 down a cell.
            steps.push_back({Event::click(static_cast<int>(*y / 16) + 1, static_cast<int>(*x / 8) + 1, button), {}, false});
            return;
        }
        if (first == "CHR") {
            if (w.size() < 2) return;
            if (const auto code = number(w[1]); code && *code <= 255)
                steps.push_back({Event::char_event(static_cast<std::uint8_t>(*code), mods), {}, false});
            return;
        }
        long times = 1;
        if (w.size() >= 2) {
            const auto n = number(w[1]);
            if (!n) return;
            times = *n;
        }
        if (first == "SLEEP") return wait(std::chrono::milliseconds(w.size() >= 2 ? times : 1));
        if (first == "PAUSE") return wait(std::chrono::seconds(w.size() >= 2 ? times : 0));
        if (first == "NOTHING") return;
        for (const Named& k : kKeys)
            if (first == k.name) return key(k.key, mods, times);
        if (is_named_elsewhere(first)) return;
        // Any other token types the character after its "{": {+} is "+", {}} is "}".
        if (inside.empty()) return;
        for (long i = 0; i < times; ++i) character(inside[0], mods);
    }

private:
    static bool is_named_elsewhere(const std::string& word) {
        static constexpr std::string_view kNoTerminalKey[] = {
            "PRTSC", "WIN", "CAPSLOCK", "NUMLOCK", "SCROLLLOCK", "LCONTROL", "RCONTROL", "LSHIFT", "RSHIFT",
            "LMENU", "RMENU", "ATTN", "BREAK", "PAUSEKEY", "HELP", "F13", "F14", "F15", "F16",
        };
        return std::find(std::begin(kNoTerminalKey), std::end(kNoTerminalKey), word) != std::end(kNoTerminalKey);
    }
};

// The end of the token that starts at `at` (its "}"), looked for from two
// characters after the "{" so that "{}}" is one token; npos when missing.
size_t token_end(std::string_view text, size_t at) {
    return at + 2 <= text.size() ? text.find('}', at + 2) : std::string_view::npos;
}

}  // namespace

std::vector<Step> parse(std::string_view text) {
    Parser p;
    std::uint8_t mods = 0;
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        const std::uint8_t modifier = c == '+' ? console::ModShift : c == '^' ? console::ModCtrl
                                      : c == '%'                      ? console::ModAlt
                                                                      : 0;
        if (modifier && !(mods & modifier)) {
            mods |= modifier;
            ++i;
            continue;
        }
        if (c == '(' && mods) {
            const size_t close = text.find(')', i + 1);
            const size_t end = close == std::string_view::npos ? text.size() : close;
            for (size_t j = i + 1; j < end;) {
                if (text[j] == '{') {
                    const size_t t = token_end(text, j);
                    if (t == std::string_view::npos || t > end) {
                        p.character(text[j], mods);
                        ++j;
                        continue;
                    }
                    p.token(text.substr(j, t - j + 1), mods);
                    j = t + 1;
                } else {
                    p.character(text[j++], mods);
                }
            }
            i = close == std::string_view::npos ? text.size() : close + 1;
        } else if (c == '{' && token_end(text, i) != std::string_view::npos) {
            const size_t t = token_end(text, i);
            p.token(text.substr(i, t - i + 1), mods);
            i = t + 1;
        } else {
            p.character(c, mods);
            ++i;
        }
        mods = 0;
    }
    return p.steps;
}

void send_keys(console::Console& console, std::string_view text) {
    for (const Step& step : parse(text)) {
        if (step.is_wait) std::this_thread::sleep_for(step.wait);
        else console.queue_event(step.event);
    }
}

}  // namespace qira::macro
