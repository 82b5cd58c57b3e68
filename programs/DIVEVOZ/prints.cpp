// F2, F3 and F4 on the crop number: the member's declarations through the
// print job (64000, 64100, 64200).
#include <utility>

#include "archives/record.h"
#include "framework/print_job.h"
#include "programs/DIVEVOZ/declarations.h"
#include "programs/DIVEVOZ/divevoz.h"

namespace qira::divevoz {

using archives::trim;

// Reads one declaration's text file into exactly 20 lines, blank ones included. The same slot
// serves every stem, so the stem is set before opening and the slot is closed before returning,
// ready for the next text.
std::vector<std::string> Divevoz::declaration_text(const char* stem) {
    std::vector<std::string> lines;
    const int slot = archives::Desline_slot;
    archive.set_stem(slot, std::string(stem) + ".");
    archive.O(slot);
    for (long n = 1; n <= 20; ++n) {
        archive.get(slot, n);
        archives::Desline line;
        archives::L_303(archive.buffer(slot), line);
        lines.push_back(line.line);
    }
    archive.close(slot);
    return lines;
}

// Collects all that a declaration needs from the archives, not from crop_ and commitments_ in
// memory, so only saved crops are printed.
DeclarationInput Divevoz::declaration_input(const char* stem) {
    DeclarationInput in;
    in.company = company;
    archive.get(archives::Party_slot, member_);
    archives::L_2(archive.buffer(archives::Party_slot), in.member);
    archive.get(archives::PartyAdditional_slot, member_);
    archives::L_22(archive.buffer(archives::PartyAdditional_slot), in.extra);
    // Free numbers are skipped and the loop ascends, which gives in.crops the crop-number order
    // promised in DeclarationInput.
    for (long n = 1; n <= per_member_; ++n) {
        const long record = stored_crop_record(n);
        if (record <= 0) continue;
        DeclaredCrop d;
        archive.get(archives::Coltur_slot, record);
        archives::L_312(archive.buffer(archives::Coltur_slot), d.crop);
        archive.get(archives::Impegn_slot, record);
        archives::L_313(archive.buffer(archives::Impegn_slot), d.commitments);
        in.crops.push_back(std::move(d));
    }
    in.totals = member_totals(archive, member_, per_member_, article_count);
    for (int k = 0; k < 3; ++k) in.seasons[static_cast<size_t>(k)] = season_text(k);
    // The function keeps a pointer to this object and reads the archives when it is called, so it
    // must be used while the program object and its files are still available.
    in.article = [this](long code) {
        const ArticleTexts t = article_texts(code);
        return SpeciesVariety{t.species, t.variety};
    };
    in.text = declaration_text(stem);
    return in;
}

// One print: the destination asked at (row, 24) inside the window, then
// the job with the lines; a failure is said.
void Divevoz::print_declaration(int prompt_row, const std::function<std::vector<std::string>()>& lines) {
    framework::PrintJob job = terminal_print_job("11.1.1", "10");
    job.prompt_row = prompt_row;
    job.prompt_column = 24;
    job.prompt_colour = console::make_attr(11, 0);
    // The job asks for its destination through these two hooks, so the prompt uses the program's
    // own field editor and beep; the answer carries both the closing key and the text.
    const framework::PromptHooks hooks{
        [this](int row, int column, int width, std::string_view initial) {
            const int exit = edit(row, column, -width, std::string(initial));
            return framework::PromptAnswer{exit, edited()};
        },
        [this] { beep(); }};
    std::string problem;
    // Result 10 ends the print before a job is started. An empty problem means there is nothing to
    // report, so the window closes without a notice.
    if (job.SW01(screen.screen(), hooks, &problem) == 10) {
        if (!problem.empty()) notice("STAMPA", problem);
        return;
    }
    // Both destinations are copied before STAWW and put back before the lines are added, so STAWWS
    // works with the ones settled at the prompt whatever STAWW leaves in them.
    const std::string a = job.destination_a, b = job.destination_b;
    framework::Outcome outcome = job.STAWW();
    // lines() runs only past this test, so a cancelled or failed start reads no crops and builds
    // no declaration.
    if (outcome.ok && !job.destination_a.empty()) {
        job.destination_a = a;
        job.destination_b = b;
        for (const std::string& line : lines()) job.line(line);
        outcome = job.STAWWS();
    }
    console.screen().mark_all_dirty();
    if (!outcome.ok) notice("STAMPA", outcome.message);
}

// Top left is fixed at (15, 22); only the lower right corner varies. The caller owns the returned
// screen and must hand it to FINCHIU on every way out, or the window stays up.
framework::SavedScreen Divevoz::print_window(int bottom, int right, const char* title) {
    framework::SavedScreen saved =
        framework::FINAPRI(screen.screen(), framework::message_window(15, 22, bottom, right), title);
    show_bar("");
    return saved;
}

void Divevoz::r64000() {
    trace.enter(64000);
    framework::SavedScreen saved = print_window(20, 70, "STAMPA IMPEGNO");
    std::string years = "A", page = "N";
    int question = 1;
    while (question <= 2) {
        // The questions stand on rows 17 and 18, which is why the destination is asked on row 19
        // and the window reaches down to row 20.
        const int row = 16 + question;
        const char* prompt = question == 1 ? "Impegno Annuale o Pluriennale [A/P]: " : "Domanda di Impegno Triennale  [S/N]: ";
        show(row, 24, prompt, 11, 0);
        // A reference, so an accepted answer replaces the default and is offered again when the
        // user goes back with the up key.
        std::string& answer = question == 1 ? years : page;
        // The field starts right after the prompt. Both prompts are 37 characters long, so both
        // answers sit in column 61.
        const int exit = edit(row, 24 + static_cast<int>(std::string_view(prompt).size()), -1, answer);
        if (exit == framework::kExitEsc) {
            framework::FINCHIU(screen.screen(), std::move(saved));
            return;
        }
        if (question == 2 && exit == framework::kExitUp) {
            question = 1;
            continue;
        }
        const std::string typed = trim(edited());
        // Each question takes just its own two letters; anything else beeps and leaves the stored
        // answer as it was.
        if ((question == 1 && typed != "A" && typed != "P") || (question == 2 && typed != "S" && typed != "N")) {
            beep();
            continue;
        }
        answer = typed;
        ++question;
    }
    // years and page are captured by reference, which holds because print_declaration calls the
    // function before it returns.
    print_declaration(19, [&] {
        return presumed_declaration(declaration_input("DESIMP"), years == "P" ? Years::several : Years::annual,
                                    page == "S");
    });
    framework::FINCHIU(screen.screen(), std::move(saved));
}

void Divevoz::r64100() {
    trace.enter(64100);
    framework::SavedScreen saved = print_window(18, 61, "STAMPA ATTO NOTORIO");
    print_declaration(17, [&] {
        // The two texts are read one after the other because they share a slot: DESATN is already
        // closed when DESAUT is opened.
        DeclarationInput in = declaration_input("DESATN");
        in.second_text = declaration_text("DESAUT");
        return substitutive_declaration(in);
    });
    framework::FINCHIU(screen.screen(), std::move(saved));
}

void Divevoz::r64200() {
    trace.enter(64200);
    framework::SavedScreen saved = print_window(18, 61, "STAMPA RICHIESTA DI ISCRIZIONE");
    // One text and no questions, so the destination prompt on row 17 is all the window has to
    // hold.
    print_declaration(17, [&] { return registration_request(declaration_input("DESISC")); });
    framework::FINCHIU(screen.screen(), std::move(saved));
}

}  // namespace qira::divevoz
