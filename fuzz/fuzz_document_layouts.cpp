// The invoice page heading and the delivery voucher on any texts of the
// company, the party, the destination, the pass and the lines: the heading
// converts to exactly one page, and neither the heading nor the voucher
// carries a control byte of the data (every ESC is one of the layouts' own).
#include <filesystem>
#include <string>
#include <vector>

#include "archives/numtext.h"
#include "documents/output/delivery_voucher.h"
#include "documents/output/page_heading.h"
#include "framework/pcl.h"
#include "fuzz/fuzz_support.h"

namespace {

// Whether each ESC starts a sequence the layouts write, and no other byte
// below 32 but CR, LF and FF occurs.
bool only_own_commands(const std::string& pcl) {
    for (size_t i = 0; i < pcl.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(pcl[i]);
        if (c == '\r' || c == '\n' || c == '\f') continue;
        if (c == 27) {
            const std::string_view rest = std::string_view(pcl).substr(i + 1, 2);
            if (rest != "&a" && rest != "(s" && rest != "&l" && rest != "&k" && rest != "*t" &&
                rest.substr(0, 1) != "E")
                return false;
            continue;
        }
        if (c < 32 || c == 127) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace fs = std::filesystem;
    using namespace qira;
    using namespace qira::documents::output;
    // The input cut at NUL bytes gives the texts in turn; missing ones stay empty.
    std::vector<std::string> texts(20);
    size_t next = 0;
    for (char c : fuzz::as_text(data, size)) {
        if (c == '\0' && next + 1 < texts.size()) ++next;
        else texts[next] += c;
    }
    LoadedDocument doc;
    documents::clear_line_table(doc.lines);
    doc.tipfat.doc_type = texts[0].substr(0, 2);
    doc.tipfat.number_suffix = texts[1];
    doc.intfat.doc_number = texts[2];
    doc.intfat.doc_date = texts[3];
    doc.party.party_name = texts[4];
    doc.party.party_phone = texts[5];
    doc.destination.dest_address = texts[6];
    doc.tipfat.doc_destination = archives::number_field(texts[6].empty() ? 0 : 1);
    doc.due_dates[0] = texts[7];
    doc.due_dates[4] = texts[8];
    doc.first_due_record = texts[8].empty() ? 0 : 1;
    doc.tipfat.doc_payment_code = texts[8].empty() ? "" : "1";
    for (int k = 0; k < 3; ++k) {
        documents::LineSlot& slot = doc.lines[static_cast<size_t>(k)];
        slot.fattur.line_description = texts[static_cast<size_t>(9 + k)];
        slot.fattur.line_qty = archives::number_field(static_cast<float>(texts[static_cast<size_t>(12 + k)].size()));
    }
    PrintSettings print;
    print.options.print_paper = "B";
    print.sender.name = texts[15];
    print.addressee.name = texts[16];
    print.title = texts[17];
    print.note_lines[0] = texts[18];
    print.param.par_pcl_company_size = texts[19].substr(0, 2);
    print.company.company_name = texts[15];
    print.company.po_firm = texts[19];

    const std::string heading = page_heading(doc, print, {}, HeadingState{}).bytes();
    fuzz::require(only_own_commands(heading), "the heading carries no command of the data");
    const fs::path pdf = fuzz::scratch_folder() / "HEADING.PDF";
    const framework::PclConversion converted = framework::pcl_to_pdf(heading, pdf);
    fuzz::require(converted.ok, "the heading converts");
    fuzz::require(converted.pages == 1, "the heading is one page");
    std::error_code ec;
    fs::remove(pdf, ec);

    std::string voucher;
    for (const std::string& line : voucher_lines(doc, print.company, {})) voucher += line + "\r\n";
    fuzz::require(only_own_commands(voucher), "the voucher carries no command of the data");
    return 0;
}
