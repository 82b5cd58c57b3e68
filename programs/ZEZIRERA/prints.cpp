// The prints of the list in memory: the plain list through the print job
// (500) and the form prints over ZEZIRERA.PDF (DISTPDF), shown as the
// terminal's LASER PDF.
#include <filesystem>
#include <functional>

#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/pcl.h"
#include "framework/pdf_pipeline.h"
#include "framework/print_job.h"
#include "platform/outside/outside.h"
#include "programs/ZEZIRERA/print_pages.h"
#include "programs/ZEZIRERA/zezirera.h"

namespace qira::zezirera {

using archives::trim;

namespace {

PrintData print_data(const PalletList& list, long number, const archives::Dikta& company,
                     const archives::Party& party, archives::Archive& archive,
                     const std::function<archives::Artico(long)>& article) {
    PrintData d;
    d.company = company;
    d.party = party;
    d.number = number;
    d.date = list.header.pallet_date;
    for (const archives::Distin& row : list.rows) {
        d.packages += row.row_packages.value;
        d.gross += row_gross(row);
        d.tare += row_tare(row);
        d.net += row_net(row);
        if (row_article(row) <= 0) continue;
        PrintRow r;
        r.description = article(row_article(row)).art_description;
        const long calibre = archives::whole(trim(row.row_calibre));
        r.calibre = calibre > 0 ? archives::fit(read_calibre(archive, calibre).calibre_name, 5) : std::string(5, ' ');
        r.lot = trim(row.row_lot);
        r.packages = row.row_packages.value;
        r.gross = row_gross(row);
        r.tare = row_tare(row);
        r.price = row.row_price.value;
        d.rows.push_back(std::move(r));
    }
    return d;
}

}  // namespace

void Zezirera::say_failure(std::string_view what) { notice("ATTENZIONE", what); }

// 500: the plain list, through the print job and its destination.
void Zezirera::r500() {
    trace.enter(500);
    const long consignee = archives::whole(trim(list_.header.pallet_destination.text));
    const PrintData data = print_data(list_, current_, company, consignee > 0 ? consignee_record_ : customer_record_,
                                      archive, [this](long n) { return read_article(n); });
    framework::SavedScreen kept = framework::FINAPRI(screen.screen(), framework::window_at(1, 1, 5, 5), "");
    framework::PrintJob job = terminal_print_job("11.1.1", "10");
    framework::Outcome outcome = job.STAWW();
    if (outcome.ok && !job.destination_a.empty() && job.destination_a != "N") {
        for (const std::string& l : plain_list_lines(data)) job.line(l);
        outcome = job.STAWWS();
    }
    framework::FINCHIU(screen.screen(), std::move(kept));
    if (!outcome.ok) say_failure(outcome.message);
}

// DISTPDF: F2 the list, F3 the delivery voucher, F7 the list with the
// consignee's label, over the form; a list without consignee prints its
// customer.
void Zezirera::DISTPDF(int key) {
    trace.enter("DISTPDF");
    const long consignee = archives::whole(trim(list_.header.pallet_destination.text));
    const archives::Party party =
        read_party(consignee > 0 ? consignee : archives::whole(trim(list_.header.pallet_customer.text)));
    const PrintData data = print_data(list_, current_, company, party, archive, [this](long n) { return read_article(n); });
    const FormKind kind = key == 3 ? FormKind::voucher : key == 7 ? FormKind::label : FormKind::list;
    framework::PdfPipeline pipeline;
    pipeline.name_suffix = terminal_suffix();
    // The soft font goes first, as the printer wants it; without it, or
    // without the form, nothing is printed and the file is named.
    const std::filesystem::path font = pipeline.resolve_name(form_font_file);
    const std::filesystem::path form = pipeline.resolve_name(form_background_file);
    std::string bytes;
    framework::Outcome outcome{true, {}};
    if (!framework::read_whole_file(font, bytes)) outcome = {false, "File del modulo mancante: " + font.string()};
    else if (!std::filesystem::is_regular_file(form)) outcome = {false, "File di sfondo mancante: " + form.string()};
    if (outcome.ok) outcome = pipeline.one_page_over(bytes + form_page(data, kind), form_background_file);
    if (outcome.ok) outcome = outside::open_document(pipeline.laser_pdf().string(), settings.par_pdf_command);
    if (!outcome.ok) say_failure(outcome.message);
}

}  // namespace qira::zezirera
