/*
 * Turns zip bytes held in memory into files in a folder, in two passes over the same bytes. The
 * first pass, judge, reads every entry to its end and builds a member list in archive order
 * without touching the disk. The second opens the bytes again, walks the entries in step with that
 * list and writes the taken ones under work names, which a FileSwitch then puts in place together.
 * Both passes must see the same bytes, since the second relies on the position of each member in
 * the list. Failures come back as a reason in Unpacked, with ok left false.
 */
#include "launcher/updater/unpack.h"

#include <archive.h>
#include <archive_entry.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <set>

#include "archives/catalogue.h"
#include "archives/file_switch.h"
#include "archives/record.h"
#include "platform/paths/paths.h"
#include "platform/paths/work_file.h"

namespace qira::updater {

namespace fs = std::filesystem;

namespace {

using Reader = std::unique_ptr<struct archive, int (*)(struct archive*)>;

// Null when the bytes cannot be opened. libarchive reads them in place, so they must outlive the
// reader.
Reader open_zip(std::string_view zip) {
    Reader r(archive_read_new(), archive_read_free);
    archive_read_support_format_zip(r.get());
    if (archive_read_open_memory(r.get(), zip.data(), zip.size()) != ARCHIVE_OK) r.reset();
    return r;
}

// The colon is refused as well as the two slashes, so a name with a drive such as "C:X" is not
// plain.
bool plain_name(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\:") == std::string_view::npos;
}

struct Member {
    std::string name;
    bool take = false;
    mode_t mode = 0;
    struct timespec mtime {};
};

// Reads a little-endian number of at most four bytes: 50 4B at width 2 gives 0x4B50. The caller
// must have checked that the bytes are there.
uint32_t little(std::string_view bytes, size_t at, size_t width) {
    uint32_t v = 0;
    for (size_t i = 0; i < width; ++i) v |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return v;
}

// The first member of the central directory that a system of the Unix
// kind made as something else than a regular file (a FIFO, a device): the
// reader would take it for a file of no bytes. Empty when there is none, or
// when the directory cannot be found (the reader then judges the archive).
std::string special_member(std::string_view zip) {
    constexpr size_t kEnd = 22;
    if (zip.size() < kEnd) return "";
    size_t end = std::string_view::npos;
    // The end record may be followed by a comment of up to 65535 bytes, so it is sought backwards
    // from the last place where its 22 bytes fit. Starting one higher lets the decrement in the
    // test reach 0 without the unsigned index wrapping.
    for (size_t at = zip.size() - kEnd + 1; at-- > 0 && zip.size() - at <= kEnd + 65535;)
        if (little(zip, at, 4) == 0x06054b50) {
            end = at;
            break;
        }
    if (end == std::string_view::npos) return "";
    size_t at = little(zip, end + 16, 4);
    // Each directory entry has 46 fixed bytes before its name. Stopping when they would run past
    // the end record keeps a false count or offset from reading beyond the bytes.
    for (uint32_t n = little(zip, end + 10, 2); n > 0 && at + 46 <= end; --n) {
        if (little(zip, at, 4) != 0x02014b50) return "";
        const uint32_t made_by = little(zip, at + 4, 2) >> 8;
        // The Unix mode is the upper half of the external attributes: 0x11A40000 gives 010644 in
        // octal, whose type bits mean a FIFO. Folders and links pass here because damage refuses
        // them from the reader's own entry type.
        const uint32_t type = (little(zip, at + 38, 4) >> 16) & S_IFMT;
        const size_t name_length = little(zip, at + 28, 2);
        const std::string_view name = zip.substr(at + 46, std::min(name_length, zip.size() - at - 46));
        if (made_by == 3 && type != 0 && type != S_IFREG && type != S_IFDIR && type != S_IFLNK)
            return "membro non ammesso (non e' un file): " + std::string(name);
        // The name, the extra field and the comment vary in length and must all be stepped over to
        // reach the next entry.
        at += 46 + name_length + little(zip, at + 30, 2) + little(zip, at + 32, 2);
    }
    return "";
}

// Why an entry makes the archive unusable; empty when it does not.
std::string damage(struct archive_entry* e, const std::string& name, std::set<std::string>& seen) {
    if (archive_entry_filetype(e) != AE_IFREG || archive_entry_symlink(e) || archive_entry_hardlink(e))
        return "membro non ammesso (non e' un file): " + name;
    // Names are compared in upper case because unpack_archive resolves the target from the
    // upper-case name: "a.dat" and "A.DAT" would end in one file.
    if (!seen.insert(archives::upper_case(name)).second) return "membro presente due volte: " + name;
    if (!archive_entry_size_is_set(e) || archive_entry_size(e) < 0 ||
        static_cast<size_t>(archive_entry_size(e)) > kMaxMemberBytes)
        return "membro troppo grande: " + name;
    return "";
}

// The entry's data read through: its size, or none when it is damaged.
std::optional<size_t> data_size(struct archive* r) {
    char buffer[65536];
    size_t total = 0;
    la_ssize_t n;
    while ((n = archive_read_data(r, buffer, sizeof buffer)) > 0) {
        total += static_cast<size_t>(n);
        // Counted on the bytes really unpacked, so the cap holds even when the size declared in
        // the header is smaller.
        if (total > kMaxMemberBytes) return std::nullopt;
    }
    if (n < 0) return std::nullopt;
    return total;
}

mode_t usual_mode() {
    // umask can only be read by setting it, so it is put back at once. A mask of 022 gives 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The members judged, in archive order; a reason when the archive is refused.
std::string judge(std::string_view zip, const UnpackRule& rule, std::vector<Member>& members, Unpacked& u) {
    Reader r = open_zip(zip);
    if (!r) return "archivio non leggibile";
    if (std::string why = special_member(zip); !why.empty()) return why;
    std::set<std::string> seen;
    struct archive_entry* e = nullptr;
    int status;
    while ((status = archive_read_next_header(r.get(), &e)) == ARCHIVE_OK) {
        const char* raw = archive_entry_pathname(e);
        Member m{raw ? raw : ""};
        if (std::string why = damage(e, m.name, seen); !why.empty()) return why;
        const std::optional<size_t> size = data_size(r.get());
        // The data must come to exactly the size the header declares; a shorter or longer member
        // is damaged.
        if (!size || *size != static_cast<size_t>(archive_entry_size(e))) return "membro danneggiato: " + m.name;
        m.take = plain_name(m.name) && rule.allowed(m.name);
        if (!m.take) {
            if (rule.all_or_nothing) return "membro non ammesso: " + m.name;
            u.refused.push_back("membro non ammesso: " + m.name);
        } else if (const size_t length = rule.record_length(m.name); length > 0 && *size % length != 0) {
            // With records of 256 bytes, a file of 1000 leaves 232 over and refuses the archive,
            // even where all_or_nothing is false.
            return "membro di lunghezza errata: " + m.name + " (" + std::to_string(*size) +
                   " byte, record di " + std::to_string(length) + ")";
        }
        m.mode = rule.keep_modes ? static_cast<mode_t>(archive_entry_perm(e) & 0777) : usual_mode();
        // Masks whichever mode was chosen above, so 0644 becomes 0600 and group and others get no
        // access.
        if (archives::holds_secrets(m.name)) m.mode &= 0600;
        m.mtime = archive_entry_mtime_is_set(e) ? timespec{archive_entry_mtime(e), archive_entry_mtime_nsec(e)}
                                                : timespec{0, UTIME_NOW};
        // Members not taken are listed too: the writing pass needs one list item for each archive
        // header.
        members.push_back(std::move(m));
    }
    // Only a clean end of archive is accepted; any other status, a warning included, ends the loop
    // and refuses the whole.
    if (status != ARCHIVE_EOF) return "archivio non leggibile";
    return "";
}

// The member's data into its work file, with its mode and date.
std::string write_member(struct archive* r, const Member& m, const fs::path& work) {
    const int fd = paths::create_work_file(work, m.mode);
    if (fd < 0) return "impossibile scrivere " + work.string() + ": " + std::strerror(errno);
    char buffer[65536];
    la_ssize_t n;
    std::string why;
    while (why.empty() && (n = archive_read_data(r, buffer, sizeof buffer)) > 0)
        if (!paths::write_all(fd, std::string_view(buffer, static_cast<size_t>(n))))
            why = "scrittura non riuscita: " + work.string() + ": " + std::strerror(errno);
    if (why.empty() && n < 0) why = "membro danneggiato: " + m.name;
    const struct timespec times[2] = {m.mtime, m.mtime};
    // The dates are set after the last write, which would change them again, and fsync comes
    // before the close so that data and dates are on disk before the switch.
    if (why.empty() && (::futimens(fd, times) != 0 || ::fsync(fd) != 0))
        why = "scrittura non riuscita: " + work.string() + ": " + std::strerror(errno);
    // The file is closed on every path, but a failed close is reported only when no earlier error
    // would be hidden by it.
    if (::close(fd) != 0 && why.empty()) why = "scrittura non riuscita: " + work.string();
    return why;
}

}  // namespace

bool read_whole(const fs::path& file, std::string& bytes) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    std::string all;
    char buffer[65536];
    ssize_t n;
    while ((n = ::read(fd, buffer, sizeof buffer)) != 0) {
        // A read interrupted by a signal is tried again; any other error, or a file past four
        // times the member cap, gives up and leaves the caller's string as it was.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 || all.size() > 4 * kMaxMemberBytes) {
            ::close(fd);
            return false;
        }
        all.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    bytes = std::move(all);
    return true;
}

Unpacked unpack_archive(std::string_view zip, const fs::path& folder, const UnpackRule& rule,
                        const Switching& switching) {
    Unpacked u;
    std::vector<Member> members;
    if (std::string why = judge(zip, rule, members, u); !why.empty()) {
        // When the whole archive is refused, reason alone tells why; the names gathered before
        // that point are dropped.
        u.refused.clear();
        u.reason = std::move(why);
        return u;
    }
    std::vector<archives::SwitchedFile> files;
    for (const Member& m : members) {
        if (!m.take) continue;
        // A file already there under another case of its name is the one
        // replaced; a new one takes the name as the suite writes it.
        const std::string target =
            paths::resolve((folder / archives::upper_case(m.name)).string()).filename().string();
        // With target "CODOPE.DAT" and suffix "t1" the work name is "CODOPE.DAT.t1.nuovo".
        files.push_back({target, target + "." + switching.suffix + ".nuovo"});
    }
    if (files.empty()) {
        u.reason = u.refused.empty() ? "archivio vuoto" : "nessun membro ammesso";
        return u;
    }
    const auto step = [&] {
        if (switching.step) switching.step();
    };
    try {
        // Made before the first work file is written and given the full list of targets and work
        // names. It lives inside the try, so it is destroyed before the handler fills in the
        // reason.
        archives::FileSwitch change(folder, folder / switching.journal, files);
        step();
        Reader r = open_zip(zip);
        if (!r) throw std::runtime_error("archivio non leggibile");
        struct archive_entry* e = nullptr;
        size_t next = 0;
        for (const Member& m : members) {
            if (archive_read_next_header(r.get(), &e) != ARCHIVE_OK) throw std::runtime_error("archivio non leggibile");
            // The header is read before this test, so the reader moves on past a member left out,
            // while next counts only taken members, as files does.
            if (!m.take) continue;
            if (std::string why = write_member(r.get(), m, folder / files[next++].work); !why.empty())
                throw std::runtime_error(why);
            step();
        }
        change.switch_in(step);
    } catch (const std::runtime_error& error) {
        u.reason = error.what();
        return u;
    }
    // These are the names as the archive spells them, which may differ in case from the files on
    // disk.
    for (const Member& m : members)
        if (m.take) u.files.push_back(m.name);
    u.ok = true;
    return u;
}

Unpacked unpack(const Package& package, std::string_view zip, const fs::path& folder, const Switching& switching) {
    // The rule holds the package by reference, which is enough because it is used only during this
    // call.
    UnpackRule rule{[&](std::string_view name) { return member_allowed(package, name); }, true};
    rule.record_length = [](std::string_view name) { return archives::record_length_of(name, {}); };
    return unpack_archive(zip, folder, rule, switching);
}

}  // namespace qira::updater
