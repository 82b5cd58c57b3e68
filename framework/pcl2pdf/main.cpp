// pcl2pdf IN OUT: converts a PCL print file of the suite into a PDF.
// Escapes it does not know are skipped and listed on the error output;
// a damaged print file gives an Italian message, exit status 1 and no PDF.
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "framework/command_line.h"
#include "framework/pcl.h"

namespace {

constexpr qira::framework::Usage kUsage{
    "Uso: pcl2pdf FILE_PCL FILE_PDF\n"
    "Converte un file di stampa PCL dei programmi in PDF.\n"
    "Legge FILE_PCL; scrive FILE_PDF, lasciato com'era se la conversione non riesce.\n",
    2, 2};

}  // namespace

int main(int argc, char** argv) {
    if (const std::optional<int> answered = qira::framework::answer_command_line({argv + 1, argv + argc}, kUsage))
        return *answered;
    const qira::framework::PclConversion result = qira::framework::pcl_file_to_pdf(argv[1], argv[2]);
    for (const std::string& warning : result.warnings) std::cerr << "pcl2pdf: " << warning << '\n';
    if (!result.ok) {
        std::cerr << "pcl2pdf: " << result.message << '\n';
        return 1;
    }
    return 0;
}
