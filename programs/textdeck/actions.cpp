// The menu loop and what each chosen item does: start a program of the
// suite in this one's place, run a utility and come back to label 2, or
// leave. Leaving starts the menu program of the product line.
#include <unistd.h>

#include <filesystem>
#include <map>

#include "archives/layouts.h"
#include "archives/record.h"
#include "framework/dates.h"
#include "framework/legend.h"
#include "archives/numtext.h"
#include "launcher/handover/record_1.h"
#include "launcher/handover/start.h"
#include "launcher/handover/terminal_records.h"
#include "platform/outside/outside.h"
#include "platform/paths/paths.h"
#include "programs/textdeck/pull_down.h"
#include "programs/textdeck/textdeck.h"

namespace qira::textdeck {

namespace {

using handover::ArchiveKind;

constexpr int kMarkPosition = 13;

struct Start {
    const char* program;
    ArchiveKind kind = ArchiveKind::none;
};

// The items that start a program. The cash-sale program, the due-date book
// and the two reports start the suite's current programs.
const std::map<int, Start>& program_items() {
    static const std::map<int, Start> items{
        {101, {"addrbook"}},   {70, {"docdesk"}},     {66, {"tilldesk"}},   {80, {"makedesk"}},
        {205, {"duedesk"}},    {206, {"moneybook"}},  {207, {"moneydesk"}}, {208, {"ZEZIRERA"}},
        {209, {"intakedesk"}}, {210, {"rentdesk"}},   {83, {"DEROR"}},      {65, {"itemdesk"}},
        {67, {"partydesk", ArchiveKind::customers}}, {303, {"partydesk", ArchiveKind::suppliers}},
        {304, {"partydesk", ArchiveKind::agents}},    {305, {"vehicledesk"}}, {307, {"kitdesk"}},
        {308, {"tankdesk"}},   {82, {"oilbook09"}},   {402, {"itemprint"}}, {403, {"docreport"}},
        {404, {"partyprint"}}, {503, {"batchbill"}},  {504, {"ledgerdesk"}}, {512, {"setupdesk"}},
    };
    return items;
}

// The utilities of the menu and of the main menu's requests (menu 4) that
// this program does not hold yet.
bool utility_item(int) { return false; }
bool delegated_item(int item) { return item == 2 || (item >= 5 && item <= 10); }

}  // namespace

void TextDeck::tell_failure(const std::string& message) {
    if (!message.empty()) notice("ATTENZIONE", message);
}

// Label 500: the screen, then the delegated request or the menu.
int TextDeck::label_500() {
    trace.enter(500);
    if (requested_menu_ > 0 && requested_item_ > 0) {
        change_menu_record_request_taken();
        short_screen_ = true;
        r10000();
        r10200();
        return tdeckw();
    }
    r10000();
    r10200();
    show_bar(framework::function_tags({}));
    for (;;) {
        const int item = pull_down(console);
        const int next = act(item);
        if (next != kLabel500) return next;
    }
}

void TextDeck::change_menu_record_request_taken() {
    handover::change_record_1<archives::Qmenu>(archive, archives::Qmenu_slot, archives::L_90, archives::W_90,
                                                [](archives::Qmenu& record) {
                                                    record.requested_menu.text.clear();
                                                    record.requested_item.text.clear();
                                                });
}

// The action table; kLabel500 shows the menu again.
int TextDeck::act(int item) {
    if (item == kMenuEscape || item == 30 || item == 102) return framework::kExitStep;
    if (const auto found = program_items().find(item); found != program_items().end())
        return start(found->second.program, found->second.kind);
    switch (item) {
    case 306: {
        int workers = static_cast<int>(archives::whole(settings.par_workers));
        if (workers == 0) workers = 1;
        if (workers == 1) return start("workerdesk");
        if (workers == 2) return start("staffdesk");
        return kLabel500;
    }
    case 204: return start_journal();
    case 86: return start_launcher();
    case 68: return r490();
    case 84: r19000(); return r54000();
    case 505: r19000(); return r6100();
    case 506: r19000(); return r6060();
    case 507: r19000(); return r44000();
    case 508: r19000(); return r25000();
    case 510: r19000(); return r6500();
    case 509: r19000(); return lottin();
    case 511: {
        r19000();
        archive.close_all();
        const process::Outcome edited = outside::edit_text_file("NEWS", terminal_hooks());
        if (!edited.ok) notice("NEWS", edited.message);
        return kLabel2;
    }
    default:
        if (utility_item(item)) notice("ATTENZIONE", "Funzione non disponibile in questa versione");
        return kLabel500;
    }
}

// 12100: the hand-over mark.
void TextDeck::r12100() {
    trace.enter(12100);
    archive.O(archives::Tty_slot);
    handover::write_positions(archive, kMarkPosition, "X");
    archive.close(archives::Tty_slot);
}

// 19000: the MENU. record (the first number as read, the archive mode) and
// the hand-over mark.
void TextDeck::r19000(handover::ArchiveKind kind) {
    trace.enter(19000);
    handover::write_handover(archive, ANNO4(work.work_date), kind, first_menu_number_);
}

int TextDeck::start(std::string_view program, handover::ArchiveKind kind) {
    handover::StartRequest request;
    request.program = std::string(program);
    request.passed.handed_over = true;
    request.passed.archive_kind = kind;
    request.hooks = terminal_hooks();
    request.before_start = [this, kind] {
        r12100();
        r19000(kind);
        archive.close_all();
    };
    tell_failure(handover::start(request));
    return kLabel2;
}

// 204: the cash journal gets the company (not the archive code, which in
// single-archive mode would switch the terminal to "DAT") and its mode.
int TextDeck::start_journal() {
    handover::StartRequest request;
    request.program = "journaldesk";
    request.args = {"/M"};
    request.passed.handed_over = true;
    request.hooks = terminal_hooks();
    request.before_start = [this] {
        r12100();
        handover::write_journal_request(archive, terminal.company_code);
        archive.close_all();
    };
    tell_failure(handover::start(request));
    return kLabel2;
}

// 86: the start-up launcher, without the hand-over records.
int TextDeck::start_launcher() {
    handover::StartRequest request;
    request.program = "qira";
    request.hooks = terminal_hooks();
    request.before_start = [this] { archive.close_all(); };
    tell_failure(handover::start(request));
    return kLabel2;
}

// 490: the work date typed over the one under the logo; a date that does
// not exist beeps and is asked again, ESC keeps the date.
int TextDeck::r490() {
    trace.enter(490);
    r19000();
    for (;;) {
        if (edit_date(43, 2, work.work_date, 0, 11) == framework::kExitEsc) {
            r56000();
            return kLabel2;
        }
        const std::string date = edited();
        if (date.empty() || framework::r21000(date) != 0) {
            beep();
            continue;
        }
        work.work_date = date;
        r56000();
        write_record_1(archives::Data_slot, work, archives::W_61);
        return kLabel2;
    }
}

// TDECKW: the request the main menu delegated, then the exit.
int TextDeck::tdeckw() {
    trace.enter("TDECKW");
    const int menu = requested_menu_;
    const int item = requested_item_;
    requested_menu_ = requested_item_ = 0;
    if (menu != 4 || !delegated_item(item)) return kLabel500;
    switch (item) {
    case 2: r54000(); break;
    case 5: r6100(); break;
    case 6: r6060(); break;
    case 7: r44000(); break;
    case 8: r25000(); break;
    case 10: return r6500();  // its own menu comes after, not the main menu's
    case 9: lottin(); break;
    default: notice("ATTENZIONE", "Funzione non disponibile in questa versione");
    }
    r19000();
    return framework::kExitStep;
}

// 9000: the menu record loses its product line, company and date; the
// product line's menu program starts in its folder, else the main menu.
// A line whose folder or program is missing says so and starts the main
// menu.
void TextDeck::r9000() {
    trace.enter(9000);
    const char flag = handover::clear_menu_on_leaving(archive);
    archive.close_all();
    if (const std::optional<handover::ProductLine> line = handover::product_line(flag)) {
        const std::filesystem::path folder = paths::map_windows_path(line->folder);
        std::error_code error;
        if (!std::filesystem::is_directory(folder, error)) {
            notice("ATTENZIONE", "Cartella non trovata: " + folder.string());
        } else if (!process::find_program(std::string(line->program))) {
            notice("ATTENZIONE", process::not_found_message(std::string(line->program)));
        } else if (::chdir(folder.c_str()) != 0) {
            notice("ATTENZIONE", "Cartella non accessibile: " + folder.string());
        } else {
            main_menu = std::string(line->program);
        }
    }
    r9010();
}

}  // namespace qira::textdeck
