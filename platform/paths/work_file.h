// Work files: a file written under a name of its own beside its target and
// renamed onto it once whole. Whatever stands at the work name (a leftover
// of a run cut short, or a link someone put there) is removed first and the
// file is created new with O_CREAT | O_EXCL | O_NOFOLLOW, so that nothing
// is ever written through a link.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace qira::paths {

// The work file opened for writing; -1 with errno set when it cannot be had.
// `mode` is taken as given (no umask), so that a file of secrets is never
// readable by others even for a moment.
int create_work_file(const std::filesystem::path& work, mode_t mode = 0666);

// Writes all the bytes to fd; false with errno set.
bool write_all(int fd, std::string_view bytes);

// The folder's entry changes (a rename, a removal) made durable.
void sync_folder(const std::filesystem::path& file_in_it);

// `bytes` written to `work`, synced, then renamed onto `target`. The work
// file never stays behind. False with the reason in Italian in `error`.
// Without `mode` the file gets the usual permissions (0666 less the umask).
bool replace_file(const std::filesystem::path& target, const std::filesystem::path& work, std::string_view bytes,
                  std::string& error);
bool replace_file(const std::filesystem::path& target, const std::filesystem::path& work, std::string_view bytes,
                  mode_t mode, std::string& error);

// A copy of `from` (its bytes, permissions and modification time; a link is
// not followed) put in place of `target` through `work`.
bool copy_file(const std::filesystem::path& from, const std::filesystem::path& target,
               const std::filesystem::path& work, std::string& error);

}  // namespace qira::paths
