// Turns the bytes a terminal sends for keys and the mouse into console
// events: xterm and VT function keys, cursor and page keys with the xterm
// modifier parameters, Alt as an ESC prefix, Ctrl+letter as control codes,
// SGR mouse reports, UTF-8 text into code page 437. A sequence that is not
// understood is dropped whole; nothing of it becomes a character.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "platform/console/console.h"

namespace qira::console {

class InputDecoder {
public:
    void feed(std::string_view bytes);
    // The next complete event, if the bytes so far make one.
    std::optional<Event> next();
    // True when the bytes held so far could still grow into a longer
    // sequence (an ESC alone, half an escape sequence or UTF-8 character):
    // the caller waits a moment for the rest and then calls expire().
    bool waiting() const { return !pending_.empty(); }
    // No more bytes came: a lone ESC is the Esc key, the rest is dropped.
    void expire();

private:
    enum class Parse { Done, Incomplete };
    Parse parse_one();
    Parse parse_escape();
    Parse parse_csi();
    Parse parse_ss3();
    // Whether byte i of the pending sequence can end it. When it cannot,
    // `result` says what was done: Incomplete while the byte has not come
    // (a sequence grown past any real one is dropped), Done when a byte
    // that cannot be in a sequence broke it off and what came before it
    // was dropped.
    bool at_final_byte(size_t i, Parse& result);
    void emit(Event e, size_t used);
    void drop(size_t used) { pending_.erase(0, used); }

    std::string pending_;
    bool overlong_ = false;  // pending_ is what is left of a sequence too long to be real
    std::deque<Event> ready_;
};

}  // namespace qira::console
