#include "launcher/updater/unpack.h"

#include <archive.h>
#include <archive_entry.h>

#include <cstdio>
#include <memory>
#include <system_error>

#include "platform/paths/paths.h"

namespace qira::updater {

namespace fs = std::filesystem;

namespace {

using Reader = std::unique_ptr<struct archive, int (*)(struct archive*)>;

Reader open_zip(const fs::path& zip) {
    Reader r(archive_read_new(), archive_read_free);
    archive_read_support_format_zip(r.get());
    if (archive_read_open_filename(r.get(), zip.c_str(), 65536) != ARCHIVE_OK) r.reset();
    return r;
}

bool plain_name(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\:") == std::string_view::npos;
}

// Why an entry may not be unpacked; empty when it may.
std::string refusal(const UnpackRule& rule, struct archive_entry* e) {
    const char* raw = archive_entry_pathname(e);
    const std::string name = raw ? raw : "";
    if (archive_entry_filetype(e) != AE_IFREG || archive_entry_symlink(e) || archive_entry_hardlink(e))
        return "membro non ammesso (non e' un file): " + name;
    if (!plain_name(name) || !rule.allowed(name)) return "membro non ammesso: " + name;
    if (!archive_entry_size_is_set(e) || archive_entry_size(e) < 0 ||
        static_cast<size_t>(archive_entry_size(e)) > kMaxMemberBytes)
        return "membro troppo grande: " + name;
    return "";
}

void remove_all(const std::vector<fs::path>& files) {
    std::error_code ignored;
    for (const fs::path& f : files) fs::remove(f, ignored);
}

}  // namespace

Unpacked unpack_archive(const fs::path& zip, const fs::path& folder, const UnpackRule& rule) {
    Unpacked u;
    std::vector<bool> taken;  // by entry, in archive order
    // First pass: every entry judged.
    {
        Reader r = open_zip(zip);
        if (!r) {
            u.reason = "archivio non leggibile";
            return u;
        }
        struct archive_entry* e = nullptr;
        int status;
        while ((status = archive_read_next_header(r.get(), &e)) == ARCHIVE_OK) {
            std::string why = refusal(rule, e);
            taken.push_back(why.empty());
            if (why.empty()) {
                u.files.emplace_back(archive_entry_pathname(e));
                continue;
            }
            if (rule.all_or_nothing) {
                u.files.clear();
                u.reason = why;
                return u;
            }
            u.refused.push_back(std::move(why));
        }
        if (status != ARCHIVE_EOF) {
            u.files.clear();
            u.reason = "archivio non leggibile";
            return u;
        }
    }
    if (u.files.empty()) {
        u.reason = u.refused.empty() ? "archivio vuoto" : "nessun membro ammesso";
        return u;
    }
    // Second pass: each file taken to its work name, then all renamed.
    std::vector<fs::path> written;
    const auto fail = [&](std::string why) {
        remove_all(written);
        u.files.clear();
        u.reason = std::move(why);
        return u;
    };
    Reader r = open_zip(zip);
    if (!r) return fail("archivio non leggibile");
    struct archive_entry* e = nullptr;
    size_t next_file = 0;
    for (const bool take : taken) {
        if (archive_read_next_header(r.get(), &e) != ARCHIVE_OK) return fail("archivio cambiato durante l'estrazione");
        if (!take) continue;
        const std::string& name = u.files[next_file++];
        if (archive_entry_pathname(e) != name) return fail("archivio cambiato durante l'estrazione");
        const fs::path work = folder / (name + ".updater-new");
        std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::fopen(work.c_str(), "wb"), std::fclose);
        if (!out) return fail("impossibile scrivere " + work.string());
        written.push_back(work);
        char buffer[65536];
        size_t total = 0;
        la_ssize_t n;
        while ((n = archive_read_data(r.get(), buffer, sizeof buffer)) > 0) {
            total += static_cast<size_t>(n);
            if (total > kMaxMemberBytes) return fail("membro troppo grande: " + name);
            if (std::fwrite(buffer, 1, static_cast<size_t>(n), out.get()) != static_cast<size_t>(n))
                return fail("scrittura non riuscita: " + work.string());
        }
        if (n < 0) return fail("membro danneggiato: " + name);
        if (std::fclose(out.release()) != 0) return fail("scrittura non riuscita: " + work.string());
    }
    for (size_t i = 0; i < written.size(); ++i) {
        // A file already there under another case of its name is the one replaced.
        const fs::path target = paths::resolve((folder / u.files[i]).string());
        std::error_code ec;
        fs::rename(written[i], target, ec);
        if (ec) return fail("impossibile sostituire " + u.files[i] + ": " + ec.message());
    }
    u.ok = true;
    return u;
}

Unpacked unpack(const Package& package, const fs::path& zip, const fs::path& folder) {
    return unpack_archive(zip, folder, {[&](std::string_view name) { return member_allowed(package, name); }, true});
}

}  // namespace qira::updater
