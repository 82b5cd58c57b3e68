// PASSAP_E: F4 on the number of a delivery note prints a plant passport
// for each of its lines whose article is a plant, as PCL pages over the
// form PASS.PDF joined into LASER.PDF (mode 1), or as the form filled with
// the passport's four fields (mode 2). A note without plants opens nothing.
#include <cctype>
#include <filesystem>
#include <system_error>

#include "archives/layouts.h"
#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/menu_record.h"
#include "framework/pcl.h"
#include "framework/pdf_pipeline.h"
#include "framework/print_text.h"
#include "framework/windows.h"
#include "platform/outside/outside.h"
#include "programs/docdesk/docdesk.h"

namespace qira::documents {

namespace {

constexpr char ESC = 27;
constexpr std::string_view kPassportForm = "PASS.PDF";

struct PassportFields {
    std::string a, b, c, d;
};

// The passport's page: the printer set up, then fields A to D at rows 19,
// 23, 27 and 31 from column 8. The fields lose every byte a printer would
// take for a command.
std::string passport_page(const PassportFields& f) {
    std::string page;
    for (const char* c : {"E", "&l26A", "&a0P", "&l0E", "&a0L", "&k12H", "&l8C", "*t300R", "&l0L"})
        page += ESC + std::string(c);
    page += "\r\n";
    for (const char* c : {"(s3T", "(s0S", "(s0P", "(s6H"}) page += ESC + std::string(c);
    page += "\r\n";
    page += ESC + std::string("(s4B");
    const std::pair<int, const std::string*> rows[] = {{19, &f.a}, {23, &f.b}, {27, &f.c}, {31, &f.d}};
    for (const auto& [row, text] : rows)
        page += ESC + ("&a" + std::to_string(row) + "R") + ESC + "&a8C" + framework::print_text(*text) + "\r\n";
    page += ESC + std::string("(s-7B");
    return page;
}

// The print suffix of the menu record names files of the working folder:
// letters and digits only.
bool plain_suffix(std::string_view suffix) {
    for (unsigned char c : suffix)
        if (!std::isalnum(c)) return false;
    return true;
}

}  // namespace

void DocDesk::PASSAP_E() {
    trace.enter("PASSAP_E");
    const std::string mode = archives::trim(settings.par_passport_type);
    if (mode != "1" && mode != "2") return;
    framework::PdfPipeline pipeline;
    pipeline.name_suffix = archives::trim(archives::nul_to_blank(framework::LQMENU(archive, 1).record.print_suffix));
    if (!plain_suffix(pipeline.name_suffix)) {
        notice("PASSAPORTO", "Suffisso di stampa non valido: " + pipeline.name_suffix);
        return;
    }
    std::error_code ec;
    if (mode == "1") {
        std::filesystem::remove(pipeline.print_file(), ec);
        std::filesystem::remove(pipeline.file("LOLVA.PDF"), ec);
        pipeline.collecting_flag = 0;
        pipeline.page_counter = 0;
        pipeline.background_file = std::string(kPassportForm);
    }
    for (const LineSlot& l : state_.lines) {
        const long code = archives::whole(l.fattur.line_article);
        if (code <= 0) continue;
        archive.get(archives::Artico_slot, code);
        archives::Artico article;
        archives::L_6(archive.buffer(archives::Artico_slot), article);
        const std::string kind = archives::trim(article.art_field_170);
        if (kind != "F" && kind != "PIANT") continue;
        const PassportFields fields{archives::trim(article.art_alt_code2),
                                    archives::trim(company.phyto_producer_code), archives::trim(article.art_barcode),
                                    "IT"};
        process::Outcome done{true, {}};
        if (mode == "1") {
            if (!framework::replace_file(pipeline.print_file(), passport_page(fields), framework::Replace::scratch)) {
                notice("PASSAPORTO", "Impossibile scrivere il file di stampa " + pipeline.print_file().string());
                return;
            }
            ++pipeline.page_counter;
            pipeline.page_text = std::to_string(pipeline.page_counter);
            done = pipeline.PTKST(&screen.screen());
        } else {
            framework::SavedScreen saved =
                framework::FINAPRI(screen.screen(), framework::message_window(10, 10, 14, 42), "STAMPA PASSAPORTO");
            show(12, 12, "UN TASTO PER CONTINUARE...", 0, 11);
            beep();
            framework::wait_for_key(console);
            framework::FINCHIU(screen.screen(), std::move(saved));
            pipeline.form_file = std::string(kPassportForm);
            done = pipeline.FDF_INI();
            if (done.ok) {
                pipeline.form_field("A", fields.a);
                pipeline.form_field("B", fields.b);
                pipeline.form_field("C", fields.c);
                pipeline.form_field("D", fields.d);
                done = pipeline.FDF_FIN();
            }
        }
        if (!done.ok) {
            notice("PASSAPORTO", done.message);
            return;
        }
    }
    if (mode != "1") return;
    // With no plant line there is no page: nothing is joined or shown, so
    // an old passport is never opened in place of this one.
    if (pipeline.page_counter == 0) {
        notice("PASSAPORTO", "Nessun passaporto: il documento non ha righe di piante");
        return;
    }
    process::Outcome done = pipeline.PTKUN();
    if (done.ok) done = outside::open_document(pipeline.laser_pdf().string(), settings.par_pdf_command);
    if (!done.ok) notice("PASSAPORTO", done.message);
}

}  // namespace qira::documents
