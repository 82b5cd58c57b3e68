// Deferred printing and PCL pass-through beside the print job: a program's
// output can go into a numbered spool file NNN.STA to be printed later, and
// a prepared PCL file (or the page-eject file EJECT.pcl) can be sent to a
// raw printer queue, or appended to the print file when no port is set.
// Files are copied directly, never through a shell.
#pragma once

#include <filesystem>
#include <string>

#include "framework/print_job.h"
#include "framework/windows.h"

namespace qira::stock {

using framework::Outcome;

// 1 when the file does not exist, else 0; any error other than "not
// found" counts as an existing file.
int CONFIL(const std::filesystem::path& name);

struct Spool {
    std::filesystem::path folder;   // the working folder (the current one when empty)
    std::string destination;        // "D" asks, "V"/"L" take 000, others the first free number
    std::string prefix;             // folder and/or name stem in front of the number
    int open_flag = 0;              // 1 once a spool file was opened
    std::string file_name;          // the spool file opened: prefix + NNN + ".STA"
    framework::Attr window_colour = console::make_attr(15, 1);

    // Opens the spool file as the job's output file #99 and sets the open
    // flag, or leaves without a file (ESC at the prompt of "D"). With "D"
    // the number is asked in a window on `screen`.
    Outcome STAFIL(framework::PrintJob& job, framework::ScreenBuffer* screen = nullptr,
                   const framework::PromptHooks& hooks = {});

    // The first number from 1 to 100 whose spool file does not exist;
    // 100 when all do.
    int first_free_number() const;
    std::filesystem::path spool_path(int number) const;
};

struct PclPassThrough {
    std::filesystem::path folder;   // the working folder (the current one when empty)
    std::string print_file_name;    // blank: "LASER"
    std::string suffix;             // the job's print-file suffix
    int print_file_number = 99;     // 0 means 99; 88 always appends
    int printer_port = 0;           // 0: no port; n sends to the raw queue "LPT" + n
    std::string pcl_folder, pcl_file;
    std::string windowed_flag;      // "X": the windowed variants
    int line_flag = 0;              // 0: an empty line before an eject appended to the file
    framework::Attr window_colour = console::make_attr(15, 1);

    // Passes the PCL file through; no PCL file named leaves the print file
    // as it was.
    Outcome STPCL(framework::PrintJob& job, framework::ScreenBuffer* screen = nullptr);
    // The same with EJECT.pcl from the PCL folder.
    Outcome EJPCL(framework::PrintJob& job, framework::ScreenBuffer* screen = nullptr);

private:
    Outcome pass(framework::PrintJob& job, framework::ScreenBuffer* screen,
                 const std::string& name, bool eject);
};

}  // namespace qira::stock
