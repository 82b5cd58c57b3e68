/*
 * Moves a print job's output elsewhere in two ways: Spool picks a number and opens the matching
 * .STA file on the job, while PclPassThrough hands a PCL file to a printer queue or adds its bytes
 * to the print file. STAFIL and the append branch of pass close job.out first and open the job's
 * output again through open_output. A window drawn on the way is saved by FINAPRI and given back
 * to FINCHIU before returning.
 */
#include "stock/spool.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "archives/numtext.h"
#include "archives/record.h"
#include "platform/outside/outside.h"
#include "platform/paths/paths.h"

namespace fs = std::filesystem;

namespace qira::stock {

namespace {

// Pads but does not cut: 7 gives "007" and 1000 gives "1000".
std::string three_digits(int number) {
    char text[16];
    std::snprintf(text, sizeof text, "%03d", number);
    return text;
}

// A window of blanks all in one colour.
framework::WindowDescriptor blank_window(int top, int left, int bottom, int right, framework::Attr colour) {
    framework::WindowDescriptor w = framework::window_at(top, left, bottom, right);
    w.text_colour = w.frame_colour = w.title_colour = colour;
    return w;
}

enum class Reply { take, again, cancel };

// "il File esiste. Sostituisco [S/N]: " until S, N or ESC.
Reply ask_replace(framework::ScreenBuffer& screen, const framework::PromptHooks& hooks,
                  framework::Attr colour) {
    for (;;) {
        screen.write(10, 11, "il File esiste. Sostituisco [S/N]: ", colour);
        const framework::PromptAnswer answer = hooks.edit(10, 46, 1, "");
        if (answer.exit == 10) return Reply::cancel;
        // The comparison is case sensitive: an answer of "s" only beeps and asks again.
        const std::string reply = archives::trim(answer.text);
        if (reply == "S") return Reply::take;
        if (reply == "N") return Reply::again;
        hooks.beep();
    }
}

}  // namespace

int CONFIL(const fs::path& name) {
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        ::close(fd);
        return 0;
    }
    // A file that exists but may not be read fails with EACCES and gives 0, so its number is not
    // taken as free.
    return errno == ENOENT ? 1 : 0;
}

fs::path Spool::spool_path(int number) const {
    // The prefix may carry a folder of its own, so the whole name is mapped first and the working
    // folder is put in front only when the result is relative.
    const fs::path name = paths::map_windows_path(prefix + three_digits(number) + ".STA");
    return folder.empty() || name.is_absolute() ? name : folder / name;
}

// Gaps are reused: with 001 and 003 present the result is 002.
int Spool::first_free_number() const {
    for (int n = 1; n <= 100; ++n)
        if (CONFIL(spool_path(n)) == 1) return n;
    return 100;
}

Outcome Spool::STAFIL(framework::PrintJob& job, framework::ScreenBuffer* screen,
                      const framework::PromptHooks& hooks) {
    // Cleared before anything can fail, so a cancelled or failed call does not leave an earlier
    // file's name behind.
    open_flag = 0;
    file_name.clear();
    // Without a screen "D" cannot ask and takes the first free number like the other destinations.
    const bool ask = destination == "D" && screen;
    framework::SavedScreen under;
    if (ask) {
        under = framework::FINAPRI(*screen, blank_window(6, 10, 10, 50, window_colour), "");
        screen->write(6, 10, " STAMPA DIFFERITA                        ", window_colour);
    }
    job.out.close();
    // 000 lies outside the range searched and is taken without an existence test.
    int number = destination == "V" || destination == "L" ? 0 : first_free_number();
    bool chosen = !ask;
    // A typed number becomes the next proposal, so after N the prompt returns with it. ESC leaves
    // with chosen false and S with chosen true; a free number needs no question.
    while (ask) {
        screen->write(8, 11, "Nome file : " + prefix + three_digits(number) + ".STA", window_colour);
        const framework::PromptAnswer typed = hooks.edit(8, 28, 3, three_digits(number));
        if (typed.exit == 10) break;
        const int value = static_cast<int>(archives::whole(typed.text));
        // Refusing 0 keeps typed numbers apart from the 000 of "V" and "L".
        if (value <= 0) {
            hooks.beep();
            continue;
        }
        number = value;
        if (CONFIL(spool_path(number)) == 1) {
            chosen = true;
            break;
        }
        hooks.beep();
        const Reply reply = ask_replace(*screen, hooks, window_colour);
        if (reply == Reply::take) chosen = true;
        if (reply != Reply::again) break;
    }
    // Stays ok when the user cancels, so a caller tells that case from an opened file by open_flag
    // being 0.
    Outcome result{true, {}};
    if (chosen) {
        const fs::path path = spool_path(number);
        result = job.open_output(path);
        if (result.ok) {
            open_flag = 1;
            file_name = path.string();
        }
    }
    if (ask) framework::FINCHIU(*screen, std::move(under));
    return result;
}

Outcome PclPassThrough::STPCL(framework::PrintJob& job, framework::ScreenBuffer* screen) {
    if (archives::trim(pcl_file).empty()) return {true, {}};
    return pass(job, screen, pcl_file, false);
}

Outcome PclPassThrough::EJPCL(framework::PrintJob& job, framework::ScreenBuffer* screen) {
    return pass(job, screen, "EJECT.pcl", true);
}

Outcome PclPassThrough::pass(framework::PrintJob& job, framework::ScreenBuffer* screen,
                             const std::string& name, bool eject) {
    // Both defaults are stored in the members and stay there for later calls.
    if (archives::trim(print_file_name).empty()) print_file_name = "LASER";
    if (print_file_number == 0) print_file_number = 99;
    framework::SavedScreen under;
    const bool windowed = windowed_flag == "X" && screen;
    if (windowed) {
        under = framework::FINAPRI(*screen, blank_window(20, 1, 25, 80, window_colour), "");
        screen->write(20, 1, "-", window_colour);
    }
    // Folder and name are joined as plain text, so pcl_folder has to end with its own separator.
    const fs::path source = paths::resolve(pcl_folder + name);
    Outcome result{true, {}};
    if (printer_port != 0 && print_file_number != 88) {
        // The port's raw queue takes the PCL as it stands.
        result = outside::print_file(source.string(),
                                     {"-d", "LPT" + std::to_string(printer_port), "-o", "raw"});
    } else {
        const fs::path print_file = folder.empty() ? fs::path(print_file_name + suffix)
                                                   : folder / (print_file_name + suffix);
        // Must come before the close, while the job can still write; the blank line then precedes
        // the appended eject bytes.
        if (eject && line_flag == 0 && job.out.is_open()) job.line();
        job.out.close();
        std::ifstream in(source, std::ios::binary);
        if (!in) {
            result = {false, "File PCL non trovato: " + source.string()};
        } else {
            const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            std::ofstream append(print_file, std::ios::binary | std::ios::app);
            append << bytes;
            // Closing flushes the stream, so the test below also catches a failure on the last
            // bytes, such as a full disk.
            append.close();
            if (!append) result = {false, "Impossibile aggiungere " + source.string() + " a " +
                                              print_file.string()};
        }
        // Done even after a failed copy, so that the job gets its output back; the earlier error
        // takes precedence over one from reopening.
        const Outcome reopened = job.open_output(print_file, true);
        if (result.ok && !reopened.ok) result = reopened;
    }
    if (windowed) framework::FINCHIU(*screen, std::move(under));
    return result;
}

}  // namespace qira::stock
