// The document program run through the scripted console on a fixture
// folder, as the tests of its steps drive it: the keys that reach a new
// invoice's fields, and the check that a run wrote nothing.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string_view>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/console/scripted_backend.h"
#include "programs/docdesk/docdesk.h"
#include "testsupport/scripted_console.h"
#include "testsupport/work_folder.h"

namespace qira::documents::desk_testing {

using console::Event;
using console::Key;
using testsupport::typed;
using testsupport::operator+;

class QuietDesk : public DocDesk {
public:
    using DocDesk::DocDesk;

protected:
    void r9010() override {}  // no main menu to hand over to
};

struct HeaderRun : testsupport::ScriptedConsole {
    std::unique_ptr<QuietDesk> desk;

    explicit HeaderRun(std::vector<Event> events, const std::function<void(QuietDesk&)>& prepare = {})
        : ScriptedConsole(std::move(events), 52, 132) {
        desk = std::make_unique<QuietDesk>(*console, std::vector<std::string>{});
        if (prepare) prepare(*desk);
        desk->run();
    }
    DocDeskState& state() { return desk->state(); }
    std::string at(int r, int col, size_t width) const { return testsupport::shown_at(*backend, r, col, width); }
    size_t beeps() const { return backend->beeps().size(); }
};

inline Event key(Key k) { return Event::key_event(k); }
inline std::vector<Event> keys(std::initializer_list<Key> list) {
    std::vector<Event> events;
    for (Key k : list) events.push_back(key(k));
    return events;
}
// Characters alone, with no key after them ("+" and "-" browse the lines).
inline std::vector<Event> chars(std::string_view text) {
    std::vector<Event> events;
    for (char c : text) events.push_back(Event::char_event(static_cast<std::uint8_t>(c)));
    return events;
}
inline std::vector<Event> enters(int n) { return std::vector<Event>(static_cast<size_t>(n), key(Key::Enter)); }

// Empty prompt, type, number and suffix: the keys that reach the date of a
// new invoice.
inline std::vector<Event> to_the_date() { return enters(4); }
// Date, paid code, paid note and invoiced mark: on to the party code.
inline std::vector<Event> to_the_party() { return to_the_date() + typed("150325") + enters(3); }

// Files the run opened may be new, but empty (or one of the search lists
// `lists` it wrote); the others are unchanged.
inline void expect_nothing_written(const std::map<std::string, std::string>& before,
                                   const std::map<std::string, std::string>& after,
                                   std::initializer_list<std::string_view> lists = {}) {
    for (const auto& [name, bytes] : after) {
        auto old = before.find(name);
        if (old == before.end())
            EXPECT_TRUE(bytes.empty() || std::find(lists.begin(), lists.end(), name) != lists.end()) << name;
        else
            EXPECT_TRUE(old->second == bytes) << name;
    }
}

}  // namespace qira::documents::desk_testing
