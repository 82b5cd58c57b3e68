/*
 * Puts new contents at a target name by filling a separate work file and renaming it over the
 * target, so a reader finds either the old file or the whole new one. Both replacing and copying
 * create the work file, write it through write_all, and end in one shared step that syncs, closes
 * and renames. System errors travel in errno up to the public functions, which turn them into
 * text.
 */
#include "platform/paths/work_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace qira::paths {

namespace fs = std::filesystem;

namespace {

// The umask can only be read by setting it, so it is put back at once; it belongs to the whole
// process. A mask of 022 gives 0644.
mode_t usual_mode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

std::string failure(const fs::path& target, int error) {
    return "Scrittura di " + target.string() + " non riuscita: " + std::strerror(error);
}

// Syncs, closes and renames; the work file is removed on any failure.
bool put_in_place(int fd, const fs::path& target, const fs::path& work, std::string& error) {
    int e = 0;
    // The sync comes before the rename, so that the target's name is not given to data still
    // unwritten. The close runs even after a failed sync, and the first error is the one reported.
    if (::fsync(fd) != 0) e = errno;
    if (::close(fd) != 0 && e == 0) e = errno;
    if (e == 0 && ::rename(work.c_str(), target.c_str()) != 0) e = errno;
    if (e != 0) {
        ::unlink(work.c_str());
        error = failure(target, e);
        return false;
    }
    sync_folder(target);
    return true;
}

}  // namespace

int create_work_file(const fs::path& work, mode_t mode) {
    if (::unlink(work.c_str()) != 0 && errno != ENOENT) return -1;
    // O_EXCL makes the open fail if something has taken the name again since the unlink.
    const int fd = ::open(work.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    // open takes the umask away from mode; fchmod puts those bits back.
    if (fd >= 0 && ::fchmod(fd, mode) != 0) {
        // close and unlink may overwrite errno, which the caller reads.
        const int e = errno;
        ::close(fd);
        ::unlink(work.c_str());
        errno = e;
        return -1;
    }
    return fd;
}

bool write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write of nothing sets no errno, so one is supplied; going on instead could loop
            // forever.
            if (n == 0) errno = EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

void sync_folder(const fs::path& file_in_it) {
    // A bare file name has no parent path; its folder is the current one.
    const fs::path folder = file_in_it.has_parent_path() ? file_in_it.parent_path() : ".";
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;  // the change stands; only its durability is not forced
    ::fsync(fd);
    ::close(fd);
}

bool replace_file(const fs::path& target, const fs::path& work, std::string_view bytes, std::string& error) {
    return replace_file(target, work, bytes, usual_mode(), error);
}

bool replace_file(const fs::path& target, const fs::path& work, std::string_view bytes, mode_t mode,
                  std::string& error) {
    const int fd = create_work_file(work, mode);
    if (fd < 0) {
        error = failure(target, errno);
        return false;
    }
    if (!write_all(fd, bytes)) {
        const int e = errno;
        ::close(fd);
        ::unlink(work.c_str());
        error = failure(target, e);
        return false;
    }
    return put_in_place(fd, target, work, error);
}

bool copy_file(const fs::path& from, const fs::path& target, const fs::path& work, std::string& error) {
    const auto refused = [&](int e) {
        error = "Copia di " + from.string() + " in " + target.string() + " non riuscita: " + std::strerror(e);
        return false;
    };
    const int in = ::open(from.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (in < 0) return refused(errno);
    struct stat st {};
    // Asking the open descriptor, not the name, ties type, mode and times to the very file being
    // read.
    if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int e = S_ISREG(st.st_mode) ? errno : EINVAL;
        ::close(in);
        return refused(e);
    }
    const int out = create_work_file(work, st.st_mode & 07777);
    if (out < 0) {
        const int e = errno;
        ::close(in);
        return refused(e);
    }
    char buffer[65536];
    int e = 0;
    for (;;) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) e = errno;
        if (n <= 0) break;
        if (!write_all(out, std::string_view(buffer, static_cast<size_t>(n)))) {
            e = errno;
            break;
        }
    }
    ::close(in);
    // Set after the last write, which would change the modification time, and before the rename,
    // so the target never shows another date.
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    if (e == 0 && ::futimens(out, times) != 0) e = errno;
    if (e != 0) {
        ::close(out);
        ::unlink(work.c_str());
        return refused(e);
    }
    return put_in_place(out, target, work, error);
}

}  // namespace qira::paths
