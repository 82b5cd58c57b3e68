// The runs behind the selection: the printed summary, the document list and
// the code clean-up.
#include <algorithm>

#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/print_job.h"
#include "framework/pcl.h"
#include "platform/console/console.h"
#include "platform/dialog/cp1252.h"
#include "platform/outside/outside.h"
#include "platform/process/process.h"
#include "programs/docreport/cleanup.h"
#include "programs/docreport/docreport.h"
#include "programs/docreport/document_list.h"

namespace qira::docreport {

using archives::trim;
using framework::kExitStep;

namespace {

// The Part's page of 125 lines, or less where the page holds less.
constexpr int kSummaryPage = 125;

}  // namespace

// 150, 1000 to 1200: the print job, the summary, the job's end (the PDF
// shown or printed as the user chose), then the selection again.
int DocReport::r1000() {
    trace.enter(1000);
    framework::PrintJob job = terminal_print_job("11.1.1", "15");
    framework::Outcome outcome = job.STAWW();
    if (!outcome.ok) {
        say("ATTENZIONE", outcome.message);
        return step::title;
    }
    // The printer-settings program cancelled the job.
    if (job.destination_a.empty()) return kExitStep;
    SummaryHeading heading{trim(company.company_name), trim(company.company_address), trim(company.company_city),
                           trim(company.company_phone)};
    print_summary(archive, parties_, document_count_, selection_, heading, job,
                  std::min(kSummaryPage, job.lines_per_page));
    outcome = job.STAWWS();
    if (!outcome.ok) say("ATTENZIONE", outcome.message);
    return step::title;
}

// CSV: the list of the date range, shown in the editor ("C", in the
// terminal's UTF-8) or opened as a spreadsheet ("E", in the Windows code
// page sheetmaker reads). Written whole under a temporary name first, so
// that a failed write leaves no half list behind; then the program ends.
int DocReport::CSV() {
    trace.enter("CSV");
    const DocumentList list = build_document_list(archive, parties_, document_count_, selection_.range);
    const std::string name = "FILDOC" + terminal_suffix() + ".CSV";
    const std::string bytes =
        selection_.output == 'E' ? dialog::cp437_to_cp1252(list.text) : console::cp437_text_to_utf8(list.text);
    if (!framework::replace_file(name, bytes)) {
        say("ATTENZIONE", "Impossibile scrivere " + name);
        return kExitStep;
    }
    if (selection_.output == 'C') {
        const framework::Outcome shown = outside::edit_text_file(name, terminal_hooks());
        if (!shown.ok) say("ATTENZIONE", shown.message);
        return kExitStep;
    }
    const auto sheetmaker = process::find_program("sheetmaker");
    if (!sheetmaker) {
        say("ATTENZIONE", process::not_found_message("sheetmaker"));
        return kExitStep;
    }
    process::RunOptions options;
    options.hooks = terminal_hooks();
    const process::RunResult run = process::run_and_wait(sheetmaker->string(), {"-" + name}, options);
    if (!run.ok()) say("ATTENZIONE", run.message.empty() ? "sheetmaker non ha convertito " + name : run.message);
    return kExitStep;
}

// PULI: counts first, asks, then blanks only the codes that need it.
int DocReport::PULI() {
    trace.enter("PULI");
    const CleanupCount planned = clean_codes(archive, document_count_, false);
    if (planned.headers == 0 && planned.lines == 0) {
        say("PULIZIA CODICI", "Nessun codice da pulire");
        return kExitStep;
    }
    if (!ask_yes(26, 3,
                 "Codici da pulire: " + std::to_string(planned.headers) + " documenti, " +
                     std::to_string(planned.lines) + " righe. PROCEDO [S/N]: "))
        return kExitStep;
    CleanupCount done;
    save_whole([&] { done = clean_codes(archive, document_count_, true); });
    say("PULIZIA CODICI", "Codici puliti: " + std::to_string(done.headers) + " documenti, " +
                              std::to_string(done.lines) + " righe");
    return kExitStep;
}

}  // namespace qira::docreport
