// The copy of an upload work file into the send folder.
#include "oilregister/send_copy.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/paths/paths.h"

namespace qira::oilregister {

namespace fs = std::filesystem;

// Cuaa " ABC ", date "140325", number 7 and kind "OPERREGI" give
// "ABC_20250314_00007_OPERREGI.TXT". The date must have its six characters: with fewer than four,
// substr throws. Numbers above 99999 widen the name.
std::string send_file_name(std::string_view cuaa, std::string_view send_ddmmyy, long number,
                           std::string_view kind) {
    std::string c(cuaa);
    const auto first = c.find_first_not_of(' ');
    c = first == std::string::npos ? "" : c.substr(first, c.find_last_not_of(' ') - first + 1);
    const std::string d(send_ddmmyy.substr(0, 6));
    char digits[16];
    std::snprintf(digits, sizeof digits, "%05ld", number);
    return c + "_20" + d.substr(4, 2) + d.substr(2, 2) + d.substr(0, 2) + "_" + digits + "_" + std::string(kind) +
           ".TXT";
}

std::string send_name_problem(std::string_view name) {
    if (name.empty()) return "Nome file vuoto";
    if (name.front() == '.') return "Nome file non valido: " + std::string(name);
    // The character is taken as unsigned because isalnum is undefined for negative values, which
    // accented letters would give where char is signed. Slashes and backslashes fail here; the
    // test above already stops "." and "..".
    for (unsigned char c : name)
        if (!(std::isalnum(c) || c == '_' || c == '-' || c == '.'))
            return "Nome file non valido (solo lettere, cifre, _ - .): " + std::string(name);
    return "";
}

fs::path send_folder() { return paths::map_windows_path("C:\\TELE"); }

namespace {

std::string failure(const std::string& what, int error) { return what + ": " + std::strerror(error); }

// Copies the bytes of `from` to the new file `to`; empty or what failed.
std::string copy_bytes(const fs::path& from, const fs::path& to) {
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return failure("Impossibile leggere " + from.string(), errno);
    const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (out < 0) {
        // Saved first, because close may change errno before the message is made.
        const int e = errno;
        ::close(in);
        return failure("Impossibile creare " + to.string(), e);
    }
    std::string problem;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        // A signal interrupted the call before any data came; the read is simply repeated.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            problem = failure("Errore di lettura di " + from.string(), errno);
            break;
        }
        if (n == 0) break;
        // write may accept fewer bytes than asked, so the rest of the block is offered again from
        // where it stopped.
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = ::write(out, buffer + done, static_cast<size_t>(n - done));
            if (w < 0 && errno == EINTR) continue;
            if (w < 0) {
                problem = failure("Errore di scrittura di " + to.string(), errno);
                break;
            }
            done += w;
        }
        // The break in the write loop leaves only that loop; this one ends the copy.
        if (!problem.empty()) break;
    }
    // Flushed before the caller links the send name, so the name does not appear ahead of its
    // data.
    if (problem.empty() && ::fsync(out) != 0) problem = failure("Errore di scrittura di " + to.string(), errno);
    // close can report a write error that came late, so its result counts too, but an earlier
    // problem keeps its message.
    if (::close(out) != 0 && problem.empty()) problem = failure("Errore di scrittura di " + to.string(), errno);
    ::close(in);
    return problem;
}

}  // namespace

std::string copy_to_send_folder(const fs::path& work_file, const fs::path& folder, std::string_view name) {
    if (std::string problem = send_name_problem(name); !problem.empty()) return problem;
    std::string message;
    if (!paths::make_folders(folder, &message)) return message;
    const fs::path target = folder / std::string(name);
    // The leading dot is refused in send names, so a work file cannot clash with one. It sits in
    // the same folder because a hard link cannot cross file systems.
    const fs::path work = folder / ("." + std::string(name) + "." + std::to_string(::getpid()) + ".tmp");
    std::error_code ignored;
    // A leftover from an earlier process with the same number would make the exclusive create
    // fail.
    fs::remove(work, ignored);
    std::string problem = copy_bytes(work_file, work);
    // link fails when the target exists, where a rename would replace it; test and naming are one
    // step, leaving no gap for another process.
    if (problem.empty() && ::link(work.c_str(), target.c_str()) != 0)
        problem = errno == EEXIST ? "Il file esiste gia' e non viene sovrascritto: " + target.string()
                                  : failure("Impossibile copiare in " + target.string(), errno);
    // Runs after success and failure alike. After a successful link the data lives on under the
    // send name.
    fs::remove(work, ignored);
    return problem;
}

}  // namespace qira::oilregister
