// COMME: the comment that invoices carry, ten lines of 56 characters kept in
// PUBBLI records 9 to 28, two records a line. Every accepted line is written
// at once.
#include "framework/numbers.h"
#include "programs/setupdesk/setupdesk.h"

namespace qira::setupdesk {

namespace {

constexpr int kCommentLines = 10;
constexpr size_t kHalf = kNoteWidth, kWidth = 2 * kNoteWidth;

// Line n (1-10): its first half in record 2n + 7, the second in 2n + 8.
long first_record(int n) { return 2L * n + 7; }

// F9: pomace supplied as a by-product to a biogas plant. The plant's place
// and the contract's date are left as marks for the user to type over.
constexpr std::string_view kBiogas[] = {
    "Fornitura di Deror di Olive 'SOTTOPRODOTTO' ai sensi",
    "del  Decreto  Legislativo  n.  152/2006,  cosi' come",
    "modificato dal Decreto Legislativo  n. 205/2010,  da",
    "impiegare nel processo di gestione anaerobica per il",
    "recupero energetico del Biogas,presso il Vs impianto",
    "di .................., come da contratto del  ../../....",
};

}  // namespace

int SetupDesk::COMME() {
    trace.enter("COMME");
    framework::WindowDescriptor window = framework::message_window(1, 1, 14, 63);
    window.title_position = 2;
    framework::SavedScreen saved = framework::FINAPRI(screen.screen(), window, "COMMENTO DA INSERIRE IN FATTURA");
    show_bar(bars_.empty);
    for (int n = 1; n <= kCommentLines;) {
        if (n == 1) COMM1();
        std::string line = read_note_line(archive, first_record(n)) + read_note_line(archive, first_record(n) + 1);
        const int code = edit(n + 2, 6, -static_cast<int>(kWidth), line);
        if (code == framework::kExitEsc) break;
        if (code == framework::kExitUp) {
            if (n > 1) --n;
            continue;
        }
        if (code == 9) {
            for (int k = 1; k <= 6; ++k) write_comment_line(k, kBiogas[k - 1]);
            n = 1;
            continue;
        }
        write_comment_line(n, edited());
        ++n;
    }
    framework::FINCHIU(screen.screen(), std::move(saved));
    return step::form;
}

// COMM1: the ten numbered line slots and the lines as stored.
void SetupDesk::COMM1() {
    for (int n = 1; n <= kCommentLines; ++n) {
        show(n + 2, 2, framework::format_mask("##", n) + ": " + std::string(kWidth, '\xFA'), 0, 11);
        const std::string line =
            read_note_line(archive, first_record(n)) + read_note_line(archive, first_record(n) + 1);
        show(n + 2, 6, archives::trim_right(line), 0, 11);
    }
}

void SetupDesk::write_comment_line(int n, std::string_view text) {
    std::string line(text.substr(0, kWidth));
    line.resize(kWidth, ' ');
    // Both halves of the comment, or neither.
    save_whole([&] {
        write_note_line(archive, first_record(n), line.substr(0, kHalf));
        write_note_line(archive, first_record(n) + 1, line.substr(kHalf));
    });
}

}  // namespace qira::setupdesk
