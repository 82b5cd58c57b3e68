// What the print tests share: a scratch working folder, files in and out,
// and reading PDFs back with poppler's tools (word positions, a pixel) and
// libqpdf (pages, form fields).
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#ifndef POINTERHOLDER_TRANSITION
#define POINTERHOLDER_TRANSITION 4  // libqpdf's pointers as std::shared_ptr
#endif
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include "platform/process/process.h"

namespace qira::print_tests {

namespace fs = std::filesystem;

// A fresh folder, made the working folder while the test runs; a
// folder "bin" in it comes first on PATH for the stand-in programs.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (fs::temp_directory_path() / "qira-print-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
        previous_ = fs::current_path();
        fs::current_path(path_);
        fs::create_directory(path_ / "bin");
        const char* path = std::getenv("PATH");
        old_path_ = path ? path : "";
        setenv("PATH", ((path_ / "bin").string() + ":" + old_path_).c_str(), 1);
    }
    ~ScratchFolder() {
        setenv("PATH", old_path_.c_str(), 1);
        fs::current_path(previous_);
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

    // A stand-in for an outside program: a script that records its
    // arguments in <name>.args and then runs `body`.
    void stand_in(const std::string& name, const std::string& body = {}) const {
        const fs::path script = path_ / "bin" / name;
        std::ofstream(script) << "#!/bin/sh\necho \"$@\" >> '" << (path_ / (name + ".args")).string()
                              << "'\n" << body << "\n";
        fs::permissions(script, fs::perms::owner_all);
    }

private:
    fs::path path_, previous_;
    std::string old_path_;
};

inline void write_file(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What a stand-in that runs beside the test recorded, once it has
// written its whole line.
inline std::string wait_for_args(const fs::path& file) {
    std::string text;
    for (int i = 0; i < 500; ++i) {
        text = read_file(file);
        if (!text.empty() && text.back() == '\n') break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return text;
}

inline void run_tool(const std::string& program, const std::vector<std::string>& args) {
    process::RunOptions quiet;
    quiet.quiet = true;
    const process::RunResult run = process::run_and_wait(program, args, quiet);
    ASSERT_TRUE(run.ok()) << program << ": " << run.message << run.error_output;
}

struct Word {
    double x = 0, bottom = 0;  // left edge and lowest point of the glyphs, points
    std::string text;
};

inline int page_count(const fs::path& pdf) {
    QPDF q;
    q.processFile(pdf.string().c_str());
    return static_cast<int>(QPDFPageDocumentHelper(q).getAllPages().size());
}

// The set-up a print job writes for a portrait laser page at 10 characters
// per inch and 6 lines per inch (rows 12 points, columns 7.2 points).
inline std::string laser_setup() {
    return "\x1B" "E\x1B&l0O\x1B&l26A\x1B&a0P\x1B&l0E\x1B&a0L\x1B&k12H\x1B&l8C\x1B*t300R\x1B&l0L\r\n"
           "\x1B(s3T\x1B(s0S\x1B(s0P\x1B(s10H\r\n";
}

// Text at a row and column of that grid.
inline std::string at(int row, int column, const std::string& text) {
    return "\x1B&a" + std::to_string(row) + "R\x1B&a" + std::to_string(column) + "C" + text;
}

// Where the grid puts a cell on an A4 portrait page: the logical page
// starts 142/600 inch from the paper's left edge.
constexpr double left_offset = 142 * 72.0 / 600;
inline int column_of(const Word& w, double hmi = 7.2) {
    return static_cast<int>(std::lround((w.x - left_offset) / hmi));
}
// Courier's descenders stay within the cell, under the baseline at three
// quarters of it.
inline int row_of(const Word& w, double vmi = 12) { return static_cast<int>(w.bottom / vmi); }

// The words of one page with their boxes (pdftotext -bbox).
inline std::vector<Word> words(const fs::path& pdf, int page) {
    const fs::path out = fs::path(pdf).replace_extension(".words.html");
    run_tool("pdftotext", {"-bbox", "-f", std::to_string(page), "-l", std::to_string(page),
                           pdf.string(), out.string()});
    const std::string html = read_file(out);
    static const std::regex word(R"re(<word xMin="([0-9.]+)" yMin="[0-9.]+" xMax="[0-9.]+" yMax="([0-9.]+)">([^<]*)</word>)re");
    std::vector<Word> found;
    for (auto it = std::sregex_iterator(html.begin(), html.end(), word); it != std::sregex_iterator(); ++it)
        found.push_back({std::stod((*it)[1]), std::stod((*it)[2]), (*it)[3]});
    return found;
}

// The text of one page as pdftotext -layout lays it out.
inline std::string layout_text(const fs::path& pdf, int page) {
    const fs::path out = fs::path(pdf).replace_extension(".txt");
    run_tool("pdftotext", {"-layout", "-f", std::to_string(page), "-l", std::to_string(page),
                           pdf.string(), out.string()});
    return read_file(out);
}

// The grey level (0 black, 255 white) of a pixel of a page rendered at 72
// dots per inch, so that a pixel is a point from the top-left corner.
inline int gray_at(const fs::path& pdf, int page, int x, int y) {
    const fs::path prefix = fs::path(pdf).replace_extension("");
    run_tool("pdftoppm", {"-r", "72", "-gray", "-f", std::to_string(page), "-l",
                          std::to_string(page), "-singlefile", pdf.string(), prefix.string()});
    const std::string pgm = read_file(prefix.string() + ".pgm");
    // P5 header: magic, width, height, maximum, then one byte a pixel.
    size_t pos = 0;
    int numbers[3] = {0, 0, 0};
    for (int k = 0; k < 4; ++k) {
        while (pos < pgm.size() && std::isspace(static_cast<unsigned char>(pgm[pos]))) ++pos;
        const size_t start = pos;
        while (pos < pgm.size() && !std::isspace(static_cast<unsigned char>(pgm[pos]))) ++pos;
        if (k > 0) numbers[k - 1] = std::stoi(pgm.substr(start, pos - start));
    }
    ++pos;
    const int width = numbers[0];
    return static_cast<unsigned char>(pgm.at(pos + static_cast<size_t>(y) * width + x));
}

}  // namespace qira::print_tests
