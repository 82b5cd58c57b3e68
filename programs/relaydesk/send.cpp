// The send (100 after "S"): both lists written whole, then each sent on a
// connection of its own; the result is said, and "Invio completato" only
// when the server took both.
#include <algorithm>

#include "archives/record.h"
#include "framework/windows.h"
#include "programs/relaydesk/exchange.h"
#include "programs/relaydesk/relaydesk.h"
#include "programs/relaydesk/send_lists.h"

namespace qira::relaydesk {

namespace {

constexpr const char* kInClear = "Connessione non cifrata: utente, password e dati sono passati in chiaro";

}  // namespace

int RelayDesk::send() {
    trace.enter("100S");
    show(6, 14, "Preparazione degli elenchi ...", 7, 0);
    const std::string suffix = terminal_suffix().empty() ? "0" : terminal_suffix();
    struct List {
        const char* name;
        std::string bytes;
    } lists[] = {{kArticleList, article_list(archive)}, {kCustomerList, customer_list(archive)}};
    for (const List& list : lists)
        if (const std::string problem = write_whole(list.name, list.bytes, suffix); !problem.empty())
            return finish(6, {problem, "Nulla e' stato inviato"}, true);

    archives::Invisi settings;
    read_record_1(archives::Invisi_slot, settings, archives::L_88);
    const ftp::Server server = server_of(settings);
    if (const std::string problem = ftp::settings_problem(server); !problem.empty())
        return finish(6, {problem, "Nulla e' stato inviato"}, true);
    bool encrypted = true;
    for (size_t i = 0; i < std::size(lists); ++i) {
        show(6, 14, archives::fit(std::string("Invio di ") + lists[i].name + " ...", 60), 7, 0);
        const ftp::Result sent = ftp::upload(server, lists[i].name, lists[i].bytes);
        encrypted = encrypted && sent.encrypted;
        if (!sent.ok) {
            std::vector<std::string> lines{"Invio di " + std::string(lists[i].name) + " non riuscito: " + sent.message};
            lines.push_back(i == 0 ? "Nulla e' stato inviato"
                                   : std::string(lists[0].name) + " e' stato inviato, " + lists[i].name + " no");
            return finish(6, lines, true);
        }
    }
    std::vector<std::string> lines{std::string("Invio completato: ") + kArticleList + ", " + kCustomerList};
    if (!encrypted) lines.push_back(kInClear);
    return finish(6, lines, false);
}

// The outcome in a box of its own, every line whole (wrapped inside the
// frame), the first on `row`; a failure beeps and shows white on red.
int RelayDesk::finish(int row, const std::vector<std::string>& lines, bool failure) {
    std::string text;
    for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
    const int right = std::min(117, screen.screen().cols() - 2);
    framework::WindowDescriptor w = failure ? framework::alert_window(row - 2, 12, row + 1, right, 4)
                                            : framework::message_window(row - 2, 12, row + 1, right);
    framework::MessageLayout layout;
    layout.beep = failure;
    message_box(w, failure ? "ATTENZIONE" : "TRASMISSIONE", text, layout);
    return framework::kExitStep;
}

}  // namespace qira::relaydesk
