// FPA50: the question and its keys; the file written through the house's
// e-invoice writer; FPA99: the copy.
#include "archives/record.h"
#include "framework/field_editor.h"
#include "platform/outside/outside.h"
#include "platform/paths/installation.h"
#include "platform/paths/paths.h"
#include "programs/paebill/paebill.h"

namespace qira::paebill {

using archives::trim;
namespace einvoice = documents::einvoice;

namespace {
// The installation setting that holds the exchange system's check page.
constexpr std::string_view kCheckPageSetting = "paebill.check_page_url";
}  // namespace

// A line of outcome at row 31 until a key: a failure in red.
void PaeBill::say(std::string_view text, bool failure) {
    show(31, 13, archives::fit(text, 106), 15, failure ? 4 : 2);
    beep();
    console.read_event();
    show(31, 13, std::string(106, ' '), 0, 7);
}

int PaeBill::FPA50() {
    trace.enter("FPA50");
    show_bar(bars_.question);
    show(29, 13, " Creazione del File Telematico Si/No [S/N]: ", 15, 1);
    const int exit = edit(29, 57, -1, "N");
    const std::string answer = archives::trim(edited());
    switch (exit) {
        case framework::kExitUp: ALTRIX(); return step::invoice_kept;
        case 2: TRASMIX(); return step::codes;
        case 7: check_page(); break;
        case 8:
        case 9: {
            if (shown_.empty()) {
                say("File non ancora creato", true);
                break;
            }
            const process::Outcome o = exit == 8 ? outside::open_document(shown_.string())
                                                 : outside::edit_text_file(shown_.string(), terminal_hooks());
            if (!o.ok) say(o.message, true);
            draw_main_screen();
            return step::invoice_kept;
        }
        case framework::kExitEsc: return framework::kExitStep;
        default: break;
    }
    if (answer == "N" || answer == "n") return framework::kExitStep;
    if (answer == "S" || answer == "s") return write_file();
    beep();
    return step::question;
}

// The exchange system's check page, from the installation's settings; only
// a web address is opened.
void PaeBill::check_page() {
    const paths::InstallationSetting page = paths::installation_setting(kCheckPageSetting);
    const std::string url = page.value ? trim(*page.value) : std::string();
    if (!page.problem.empty()) return say(page.problem, true);
    if (!url.starts_with("https://") && !url.starts_with("http://"))
        return say("Pagina di controllo non impostata (" + std::string(kCheckPageSetting) + " in installation.conf)",
                   true);
    const process::Outcome o = outside::open_document(url);
    if (!o.ok) say(o.message, true);
}

// The file, written and validated in the working folder; a refusal or a
// fault is said and nothing leaves the folder.
int PaeBill::write_file() {
    show_bar(bars_.none);
    einvoice::Source s = source_;
    s.company = company;
    s.codes = {company.default_document_kind, company.payment_terms, company.payment_method,
               source_.codes.withholding_type};
    s.intfat.vat_chargeability = chargeability_;
    s.terminal_suffix = terminal_suffix();
    const einvoice::Outcome out = einvoice::write_einvoice(archive, s, einvoice::Answer::view);
    if (!out.ok) {
        say(out.message, true);
        return step::question;
    }
    source_ = s;
    file_name_ = out.file_name;
    shown_ = einvoice::last_einvoice_file(s.terminal_suffix).string();
    FPA99(out.file_name);
    return step::invoice;
}

// The copy: S onto the diskette, H into the e-invoice folder, N none. The
// copy takes a name of its own that no file there already has.
void PaeBill::FPA99(const std::string& written) {
    trace.enter("FPA99");
    const std::string folder_setting =
        trim(company.e_invoice_folder).empty() ? "C:\\QIRA_ELE" : trim(company.e_invoice_folder);
    while (true) {
        beep();
        show(42, 12, archives::fit(" H=cartella " + folder_setting, 100), 0, 7);
        show(43, 12, " Copia del file " + written + " sul dischetto [S/N/H]: ", 15, 1);
        const int exit = edit(43, 12 + 16 + static_cast<int>(written.size()) + 25, -1, "H");
        std::string answer = trim(edited());
        for (char& c : answer) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (exit == framework::kExitEsc || answer == "N") break;
        if (answer != "S" && answer != "H") continue;
        const std::filesystem::path to =
            answer == "S" ? paths::map_windows_path("A:\\") : einvoice::einvoice_folder(company);
        const einvoice::Outcome out = einvoice::write_einvoice_to(archive, source_, einvoice::Answer::send, to);
        if (out.ok) {
            file_name_ = out.file_name;
            shown_ = out.einvoice_copy;
            say("Copiato in " + out.einvoice_copy.string(), false);
        } else {
            say(out.message, true);
        }
        break;
    }
    show(42, 12, std::string(100, ' '), 0, 7);
    show(43, 12, std::string(100, ' '), 0, 7);
}

}  // namespace qira::paebill
