// Writes the print forms and the soft font the suite is delivered with into
// the folder given as argument (the build's share/qira).
#include <cstdio>
#include <exception>
#include <filesystem>

#include "data/forms/delivered_forms.h"
#include "framework/pcl.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("uso: formmaker <cartella>\n", stderr);
        return 2;
    }
    try {
        const std::filesystem::path folder = argv[1];
        std::filesystem::create_directories(folder);
        for (const qira::forms::DeliveredFile& file : qira::forms::delivered_files())
            if (!qira::framework::replace_file(folder / file.name, file.bytes)) {
                std::fprintf(stderr, "formmaker: impossibile scrivere %s\n", (folder / file.name).c_str());
                return 1;
            }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "formmaker: %s\n", e.what());
        return 1;
    }
    return 0;
}
