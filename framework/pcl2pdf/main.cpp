// pcl2pdf IN OUT: converts a PCL print file of the suite into a PDF.
// Escapes it does not know are skipped and listed on the error output;
// a damaged print file gives an Italian message, exit status 1 and no PDF.
#include <iostream>

#include "framework/pcl.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "Uso: pcl2pdf FILE_PCL FILE_PDF\n";
        return 2;
    }
    const qira::framework::PclConversion result = qira::framework::pcl_file_to_pdf(argv[1], argv[2]);
    for (const std::string& warning : result.warnings) std::cerr << "pcl2pdf: " << warning << '\n';
    if (!result.ok) {
        std::cerr << "pcl2pdf: " << result.message << '\n';
        return 1;
    }
    return 0;
}
