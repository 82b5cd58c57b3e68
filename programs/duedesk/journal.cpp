/*
 * Works out how a changed instalment alters the account and party totals, and applies those
 * changes so that a stopped save can be resumed. posting_changes nets the old posting against the
 * new one, save_journal and load_journal carry the result to and from a text file, and run_journal
 * makes the changes. run_journal counts on the journal being on disk already, because its first
 * act is to write the instalment record. From then on the file follows the archive step by step,
 * and it is removed only when no change is left.
 */
#include "programs/duedesk/journal.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "archives/amounts.h"
#include "programs/duedesk/postings.h"
#include "archives/counters.h"
#include "archives/layouts.h"
#include "archives/numtext.h"
#include "framework/pcl.h"

namespace qira::duedesk {

namespace {

// Two lower-case digits a byte keep a record with spaces or line ends in one word of a journal
// line: a line feed becomes 0a. unhex accepts no upper-case digits, so the two must agree.
std::string hex(std::string_view bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// Odd length or a foreign character gives nullopt, while empty text gives an empty string, which
// is how a change not yet made reads back.
std::optional<std::string> unhex(std::string_view text) {
    if (text.size() % 2 != 0) return std::nullopt;
    std::string out;
    const auto value = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    for (size_t i = 0; i < text.size(); i += 2) {
        const int hi = value(text[i]), lo = value(text[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out += static_cast<char>(hi * 16 + lo);
    }
    return out;
}

}  // namespace

std::vector<TotalChange> posting_changes(Side side, const PostedAmount& before, const PostedAmount& now) {
    std::vector<TotalChange> changes;
    // Amounts are compared as they read back from their stored text, so a difference too small for
    // that text to hold does not count as a change.
    if (before.account == now.account && before.party == now.party &&
        archives::read_number(archives::number_text_double(before.amount)) ==
            archives::read_number(archives::number_text_double(now.amount)))
        return changes;
    const bool in = side == Side::receivables;
    // One change a total, in cents: the same account or party takes the
    // difference alone, and a total the difference leaves as it was is not
    // written.
    auto add = [&](int slot, long k, const char* name, archives::Decimal delta, bool blank) {
        if (k <= 0) return;
        for (TotalChange& c : changes)
            if (c.slot == slot && c.k == k && c.name == name) {
                c.delta = (archives::cents(c.delta) + delta).to_double();
                return;
            }
        changes.push_back({slot, k, name, delta.to_double(), blank, false, {}});
    };
    // The old posting goes in with a minus and the new one with a plus. From 100.00 to 120.00 on
    // account 3, the two merge into one change of 20.00; if the account also moves from 3 to 5,
    // account 3 takes -100.00 and account 5 takes 120.00.
    for (const auto& [p, sign] : {std::pair{before, -1}, std::pair{now, +1}}) {
        const archives::Decimal delta = sign > 0 ? archives::cents(p.amount) : -archives::cents(p.amount);
        if (delta.is_zero()) continue;
        add(archives::Casban_slot, p.account, in ? "account_debit" : "account_credit", delta, false);
        add(archives::Party_slot, p.party, in ? "party_turnover2" : "party_turnover1", delta, true);
    }
    // Only after both postings are merged can a change be seen to cancel out, so the zero ones are
    // dropped here.
    std::erase_if(changes, [](const TotalChange& c) { return archives::cents(c.delta).is_zero(); });
    return changes;
}

void save_journal(const std::string& path, const SaveJournal& j) {
    std::ostringstream out;
    out << "DUEDESK 1\n" << j.side << ' ' << j.record << ' ' << hex(j.bytes) << '\n';
    for (const TotalChange& c : j.changes)
        out << c.slot << ' ' << c.k << ' ' << c.name << ' ' << archives::number_text_double(c.delta) << ' '
            << (c.blank ? 1 : 0) << ' ' << (c.done ? 1 : 0) << ' ' << hex(c.after) << '\n';
    // The closing END lets load_journal tell a whole journal from one cut short.
    out << "END\n";
    if (!framework::replace_file(path, out.str()))
        throw std::runtime_error("Impossibile scrivere il giornale del salvataggio " + path);
}

std::optional<SaveJournal> load_journal(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened means there is nothing to resume; one that opens but does not
    // parse throws instead.
    if (!in) return std::nullopt;
    const auto damaged = [&] { return std::runtime_error("Giornale del salvataggio illeggibile: " + path); };
    std::string line;
    if (!std::getline(in, line) || line != "DUEDESK 1") throw damaged();
    SaveJournal j;
    std::string bytes;
    if (!std::getline(in, line)) throw damaged();
    std::istringstream head(line);
    // Numbers only of the width their counters hold (five digits).
    constexpr long kLast = 99999;
    if (!(head >> j.side >> j.record >> bytes) || (j.side != 1 && j.side != 2) || j.record < 1 || j.record > kLast)
        throw damaged();
    const auto record = unhex(bytes);
    // The size must be exact, since run_journal writes these bytes as the whole instalment record.
    if (!record || record->size() != archives::Scaatt_length) throw damaged();
    j.bytes = *record;
    bool ended = false;
    while (std::getline(in, line)) {
        if (line == "END") {
            ended = true;
            break;
        }
        std::istringstream row(line);
        TotalChange c;
        std::string delta, after;
        int blank = 0, done = 0;
        if (!(row >> c.slot >> c.k >> c.name >> delta >> blank >> done)) throw damaged();
        // A change not yet made has no text here, so this read may fail and leave after empty.
        row >> after;
        const auto after_text = unhex(after);
        if (!after_text || (c.slot != archives::Casban_slot && c.slot != archives::Party_slot) || c.k < 1 ||
            c.k > kLast || !std::isfinite(archives::read_number(delta)))
            throw damaged();
        try {
            // Called only for its exception: an unknown field name is refused now, before
            // run_journal has written anything.
            archives::field_layout(c.slot, c.name);
        } catch (const std::out_of_range&) {
            throw damaged();
        }
        c.delta = archives::read_number(delta);
        c.blank = blank != 0;
        c.done = done != 0;
        c.after = *after_text;
        j.changes.push_back(std::move(c));
    }
    if (!ended) throw damaged();
    return j;
}

void run_journal(archives::Archive& archive, SaveJournal& j, const std::string& path) {
    // The record is written again on every run. It is replaced whole with the same bytes, so
    // repeating it changes nothing.
    archive.buffer(archives::Scaatt_slot) = archives::Record(j.bytes);
    archive.put(archives::Scaatt_slot, j.record);
    for (TotalChange& c : j.changes) {
        if (c.done) continue;
        const size_t width = archives::field_layout(c.slot, c.name).width;
        archives::change_field(archive, c.slot, c.k, c.name, [&](std::string_view stored) {
            // The text the change wrote stands in the field: it was made
            // before the stop.
            if (!c.after.empty() && archives::trim(stored) == archives::trim(c.after)) return std::string(stored);
            const std::string text = total_changed(stored, archives::cents(c.delta), width, c.blank);
            c.after = text;
            // The new text must be in the journal before it is returned for writing. With 100.00
            // stored and 20.00 to add, 120.00 is noted first; after a stop, a field that reads
            // 120.00 is left alone, and one that still reads 100.00 takes the change.
            save_journal(path, j);
            return text;
        });
        c.done = true;
        save_journal(path, j);
    }
    std::remove(path.c_str());
}

}  // namespace qira::duedesk
