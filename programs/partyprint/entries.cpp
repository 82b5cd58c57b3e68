// The prompts of each report and the report they start.
#include <algorithm>
#include <stdexcept>

#include "archives/amounts.h"
#include "archives/counters.h"
#include "archives/numtext.h"
#include "archives/record.h"
#include "documents/balances.h"
#include "framework/dates.h"
#include "framework/numbers.h"
#include "programs/partyprint/partyprint.h"

namespace qira::partyprint {

namespace {

// The date-range prompt on the program's field editor.
class PromptScreen : public framework::DateRangeScreen {
public:
    // The editor, display and beep come in as functions, so that the date prompt can work on the
    // program's screen without knowing the program's class.
    PromptScreen(std::function<int(int, int, int, std::string&)> edit,
                 std::function<void(int, int, std::string_view, int, int)> show, std::function<void()> beep)
        : edit_(std::move(edit)), show_(std::move(show)), beep_(std::move(beep)) {}
    // The text goes both ways: it holds the proposed value on entry, and the function given must
    // leave the typed answer in it.
    int edit_numeric(int row, int col, int width, std::string& text) override { return edit_(row, col, width, text); }
    void show(int row, int col, std::string_view text, int fg, int bg) override { show_(row, col, text, fg, bg); }
    void beep() override { beep_(); }

private:
    std::function<int(int, int, int, std::string&)> edit_;
    std::function<void(int, int, std::string_view, int, int)> show_;
    std::function<void()> beep_;
};

}  // namespace

// The from and to dates of the statements: the first of the work year and
// the work date the first time, then the last ones. 0 both accepted, 1 back
// (F1 or Up from the from date), 10 ESC.
bool PartyPrint::date_prompts(int, const std::string& from_label, const std::string& to_label, int& exit) {
    // The defaults are set again at each call until a range has been accepted, because an
    // abandoned first prompt leaves the flag false.
    if (!range_entered_) {
        range_.from = "0101" + year_code;
        range_.to = work.work_date;
    }
    int at = 0;
    // The counter is the question being asked, 0 for the from date and 1 for the to date. A
    // continue that leaves it alone asks the same question again.
    while (at < 2) {
        const int row = 10 + at;
        show(row, 27, at == 0 ? from_label : to_label, 1, 7);
        // This is a reference into the kept range, so an accepted from date stays even when the to
        // date is then abandoned.
        std::string& date = at == 0 ? range_.from : range_.to;
        exit = edit_date(row, 40, date, 1, 7);
        const std::string typed = edited();
        // The leaving keys are looked at before the date is checked, so a half-typed or wrong date
        // does not hold the user in the field.
        if (exit == framework::kExitEsc) return false;
        if (exit == framework::kExitUp) {
            if (at == 0) return false;
            --at;
            continue;
        }
        // The two dates are compared as day numbers, and only when both are given; equal dates
        // pass, for a range of one day. Going back to the from date leads through the to date
        // again, so a changed start is compared anew.
        if (framework::r21000(typed) != 0 ||
            (at == 1 && !typed.empty() && archives::whole(range_.from) > 0 &&
             framework::DATNUM(typed) < framework::DATNUM(range_.from))) {
            beep();
            continue;
        }
        date = typed;
        ++at;
    }
    range_entered_ = true;
    exit = framework::kExitEnter;
    return true;
}

// 56100: the party list.
void PartyPrint::r56100() {
    trace.enter(56100);
    // The answers live in the program object and are proposed again at the next list; anything but
    // A or C falls back to A.
    if (list_.order != 'A' && list_.order != 'C') list_.order = 'A';
    int at = 0;
    while (at < 3) {
        if (at == 0) {
            show(8, 27, "x Codice / x ordine Alfabetico  [C/A]: ", 1, 7);
            field.upper_case = 1;
            const int exit = edit(8, 67, -1, std::string(1, list_.order));
            if (exit == framework::kExitEsc) return;
            const std::string a = archives::upper_case(archives::trim(edited()));
            // There is no earlier question to go back to, so a key other than Enter or ESC just
            // repeats this one.
            if (exit != framework::kExitEnter) continue;
            if (a != "A" && a != "C") {
                beep();
                continue;
            }
            list_.order = a[0];
        } else if (at == 1) {
            show(10, 27, "Zona.................................: ", 1, 7);
            const int exit = edit(10, 67, -5, list_.zone);
            if (exit == framework::kExitEsc) return;
            if (exit == framework::kExitUp) {
                --at;
                continue;
            }
            // An empty zone is a valid answer and switches the filter off in the list.
            list_.zone = archives::trim(edited());
        } else {
            show(12, 27, "Tipo Stampa [1/2]: ", 1, 7);
            const int exit = edit(12, 46, 1, std::to_string(list_.print_type));
            if (exit == framework::kExitEsc) return;
            if (exit == framework::kExitUp) {
                --at;
                continue;
            }
            const long t = archives::whole(edited());
            if (t != 1 && t != 2) {
                beep();
                continue;
            }
            list_.print_type = static_cast<int>(t);
        }
        ++at;
    }
    show_bar(bar_plain_);
    // The job is used only after the start has succeeded; a refusal returns with nothing to close.
    if (!start_print("1..11.", "12")) return;
    party_list(*job_, archive, context(), list_, tables);
    end_print();
}

// 56600: the statement of one party.
void PartyPrint::r56600() {
    trace.enter(56600);
    show(10, 55, singular_ + " : " + framework::format_mask("####", static_cast<int>(parties_)), 0, 11);
    show(11, 55, "Pagamenti : " + framework::format_mask("####", static_cast<int>(advances_)), 0, 11);
    show(12, 55, "Fatture   : " + framework::format_mask("####", static_cast<int>(documents_)), 0, 11);
    // Going back from the dates starts the loop again at the party prompt, while a negative party,
    // ESC or a finished statement leaves it.
    for (;;) {
        const long party = party_prompt(8, 27);
        if (party < 0) return;
        int exit = 0;
        // The false result covers two cases that the exit code tells apart: ESC ends the entry, Up
        // from the first date returns to the choice of party.
        if (!date_prompts(0, "Dalla Data : ", " Alla Data : ", exit)) {
            if (exit == framework::kExitEsc) return;
            continue;
        }
        show_bar(bar_plain_);
        if (!start_print("11.11.", "12")) return;
        // With no movement in the period the job is dropped by the reset instead of going through
        // the normal end of a print, and a notice takes its place.
        if (!statement(*job_, archive, context(), party, range_)) {
            job_.reset();
            notice("ESTRATTO CONTO", "Nessun movimento del " + archives::trim(singular_) + " nel periodo");
            return;
        }
        end_print();
        return;
    }
}

// 56800: the agents' statement, one agent after the other.
void PartyPrint::r56800() {
    trace.enter(56800);
    show(10, 55, singular_ + " : " + framework::format_mask("####", static_cast<int>(parties_)), 0, 11);
    // After a statement the loop asks for the next agent, so the entry ends at a negative agent,
    // ESC or a print that does not start.
    for (;;) {
        const long agent = party_prompt(8, 27);
        if (agent < 0) return;
        const archives::Party record = read_party(archive, agent);
        agent_.agent = agent;
        agent_.agent_name = record.party_name;
        // The percentage comes from the agent's record as it stands now and applies to every
        // invoice of the statement, old ones included.
        agent_.percentage = record.party_commission.value;
        int exit = 0;
        if (!date_prompts(0, "Dalla Data:  ", " Alla Data:  ", exit)) {
            if (exit == framework::kExitEsc) return;
            continue;
        }
        agent_.range = range_;
        // The two answers are edited in copies and stored after both are accepted, so ESC or going
        // back leaves the kept choices as they were.
        bool paid = agent_.paid_only, alphabetical = agent_.alphabetical;
        int at = 0;
        bool back = false;
        while (at < 2) {
            const int row = 13 + at;
            show(row, 26, at == 0 ? " Solo Documenti Pagati     [S/N]: " : " Ordine Alfabetico Clienti [S/N]: ", 1, 7);
            bool& answer = at == 0 ? paid : alphabetical;
            field.upper_case = 1;
            exit = edit(row, 60, -1, answer ? "S" : "N");
            if (exit == framework::kExitEsc) return;
            if (exit == framework::kExitUp) {
                if (at == 0) {
                    // A continue here would only repeat the inner loop, so the flag carries the
                    // wish to go back out to the loop over the agents.
                    back = true;
                    break;
                }
                --at;
                continue;
            }
            const std::string a = archives::upper_case(archives::trim(edited()));
            if (a != "S" && a != "N") {
                beep();
                continue;
            }
            answer = a == "S";
            ++at;
        }
        if (back) continue;
        agent_.paid_only = paid;
        agent_.alphabetical = alphabetical;
        show_bar(bar_plain_);
        if (!start_print("11.1.1", "12")) return;
        const AgentStatement result = agent_statement(*job_, archive, context(), agent_);
        // Having nothing to print does not end the work: invoices outside the period, or unpaid
        // ones left out by the filter, still count in the commission stored below.
        if (!result.printed) job_.reset();
        else end_print();
        // The agent's record keeps the commission of all the agent's invoices.
        const size_t width = archives::field_layout(archives::Party_slot, "party_turnover2").width;
        std::string text;
        // A commission that does not fit the field raises a range error. The text then stays
        // empty, which is the sign below to leave the record's old value alone.
        try {
            text = archives::money_text(archives::cents(archives::decimal_of_single(result.commission_total)), width,
                                        true);
        } catch (const std::range_error&) {
            notice("ATTENZIONE", "Provvigione troppo grande: non registrata sull'agente " + std::to_string(agent));
        }
        if (!text.empty()) {
            // The stored text is replaced whatever it held, not added to, so running the statement
            // twice gives the same record. This relies on the statement having reopened the
            // agents' file before it returned.
            archives::change_field(archive, archives::Party_slot, agent, "party_turnover2",
                                   [&](std::string_view) { return text; });
        }
        if (!result.printed) notice("ESTRATTO CONTO AGENTE", "Nessuna provvigione nel periodo");
    }
}

// 57005: the article movements of one party.
void PartyPrint::r57005() {
    trace.enter(57005);
    for (;;) {
        const long party = party_prompt(8, 27);
        if (party < 0) return;
        framework::DateRange range;
        range.row = 10;
        range.col = 27;
        range.foreground = 1;
        range.background = 7;
        // Until a range has been accepted both dates start empty here, unlike in the other
        // statements; the work date is handed to the prompt separately.
        range.from = range_entered_ ? range_.from : "";
        range.to = range_entered_ ? range_.to : "";
        PromptScreen prompt(
            [this](int row, int col, int width, std::string& text) {
                // The editor leaves its answer in the program, so it is copied back into the text,
                // trimmed, because that is where the date prompt looks for it.
                const int exit = edit(row, col, width, text);
                text = archives::trim(edited());
                return exit;
            },
            [this](int row, int col, std::string_view text, int fg, int bg) { show(row, col, text, fg, bg); },
            [this] { beep(); });
        const int exit = framework::DADA(prompt, range, work.work_date);
        if (exit == framework::kExitEsc) return;
        if (exit == framework::kExitUp) continue;
        // The range is kept only once the prompt was neither left nor backed out of. It is the
        // same one the other statements propose, so dates entered here turn up there too.
        range_.from = range.from;
        range_.to = range.to;
        range_entered_ = true;
        show_bar(bar_plain_);
        if (!start_print("1..1.1", "15")) return;
        // A false result means that no line was printed, so the job is dropped and the notice
        // shown in place of an empty report.
        if (!article_movements(*job_, archive, context(), party, read_party(archive, party).party_name, range_)) {
            job_.reset();
            notice("MOVIMENTI ARTICOLI", "Nessun articolo del " + archives::trim(singular_) + " nel periodo");
            return;
        }
        end_print();
        return;
    }
}

// ETI, E10, E20: the labels of a range of codes.
void PartyPrint::ETI() {
    trace.enter("ETI");
    std::array<long, 2> codes{};
    int at = 0;
    // Steps 0 and 1 ask for the first and last code, step 2 for the sent filter. Both codes are
    // therefore set before the labels are printed.
    while (at < 3) {
        show(6, 27, " Etichette 105x40 - 2 Colonne - 14 x Foglio ", 14, 8);
        if (at < 2) {
            const int row = 8 + at;
            show_bar(bar_search_);
            show(row, 27, (at == 0 ? "Dal " : " Al ") + singular_ + " : ", 1, 7);
            // The last accepted codes are kept as text and proposed again; they change only after
            // the range check below.
            std::string& kept = at == 0 ? label_first_ : label_last_;
            int exit = edit(row, 43, -10, kept);
            std::string answer = archives::trim(edited());
            if (exit == framework::kExitEsc) return;
            if (exit == framework::kExitUp && at == 1) {
                at = 0;
                continue;
            }
            // These two exits open the search list. A code chosen there is handled as if it had
            // been typed and confirmed with Enter, so it goes through the same checks.
            if (exit == 8 || exit == 9) {
                if (parties_ <= 0) continue;
                const long chosen = r6100(exit);
                if (chosen < 0) {
                    at = at == 0 ? 0 : 1;
                    continue;
                }
                answer = std::to_string(chosen);
                exit = framework::kExitEnter;
            }
            if (exit != framework::kExitEnter) continue;
            long code = archives::whole(answer);
            // Empty or zero stands for the end of the archive on that side: with 120 parties, two
            // blank answers give codes 1 to 120.
            if (code == 0) code = at == 0 ? 1 : parties_;
            // A code out of range sends the user back to the first code, even when the last one
            // was wrong: with 120 parties, 121 as the last code beeps and asks for both again.
            if (code < 1 || code > parties_) {
                beep();
                at = 0;
                continue;
            }
            kept = std::to_string(code);
            codes[static_cast<size_t>(at)] = code;
            show(row, 43, framework::format_mask("####", static_cast<int>(code)), 1, 7);
            show(row, 48, archives::fit(read_party(archive, code).party_name, 27), 1, 7);
        } else {
            show(11, 27, "X=solo Inviati: ", 1, 7);
            field.upper_case = 1;
            const int exit = edit(11, 43, -1, label_sent_);
            if (exit == framework::kExitEsc) return;
            if (exit == framework::kExitUp) {
                at = 1;
                continue;
            }
            const std::string a = archives::upper_case(archives::trim(edited()));
            // Empty is accepted beside X and means labels for all the parties of the range.
            if (!a.empty() && a != "X") {
                beep();
                continue;
            }
            label_sent_ = a;
        }
        ++at;
    }
    show_bar(bar_plain_);
    if (!start_print("1..1.1", "10")) return;
    labels(*job_, archive, codes[0], codes[1], label_sent_ == "X");
    end_print();
}

// CONSAL: every party's debit and credit totals built again, as the saves
// posted them. The agents' record keeps the commission in the credit
// total, so the check is refused on their archive.
int PartyPrint::r_consal() {
    trace.enter("CONSAL");
    if (party_type_ == agents) {
        beep();
        notice("CONTROLLO SALDI", "Il controllo saldi non riguarda gli agenti");
        // The refusal comes before the check touches any balance, and returns a different step
        // from the one a completed check gives.
        return step::selection;
    }
    documents::BalanceCheckOptions options;
    // The check is limited to the archive this program was opened on, so the other one's balances
    // are left out.
    options.only = party_type_ == suppliers ? documents::PartyArchive::suppliers : documents::PartyArchive::customers;
    const std::string error = documents::CONSAL(archive, &screen, options);
    // The program's own party type and file are set again whether the check succeeded or not,
    // since the entries that follow read parties through them.
    archive.set_party_type(party_type_);
    archive.O(archives::Party_slot);
    // The returned text is empty on success and otherwise goes to the user as it is.
    if (!error.empty()) notice("ATTENZIONE", error);
    else notice("CONTROLLO SALDI", "Saldi ricalcolati per " + std::to_string(parties_) + " " +
                                       archives::upper_case(archives::trim(plural_)));
    return framework::kExitStep;
}

// RITIRX, RIT15, RIT10, RIT20: the pickups of a month, asked again after
// each list.
void PartyPrint::RITIRX() {
    trace.enter("RITIRX");
    // An empty date marks the first use in this run: month and date then start from the work date,
    // whose third and fourth characters are the month. Later calls propose the last answers.
    if (pickups_.date.empty()) {
        pickups_.month = static_cast<int>(archives::whole(std::string_view(work.work_date).substr(2, 2)));
        pickups_.date = work.work_date;
    }
    int at = 0;
    // The loop has no condition of its own: it is left by ESC or by a print that does not start.
    for (;;) {
        show_bar(bar_plain_);
        if (at == 0) {
            show(8, 27, "Mese [1/12]: ", 1, 7);
            const int exit = edit(8, 40, 2, std::to_string(pickups_.month));
            if (exit == framework::kExitEsc) return;
            const long m = archives::whole(edited());
            if (exit != framework::kExitEnter) continue;
            if (m < 1 || m > 12) {
                beep();
                continue;
            }
            pickups_.month = static_cast<int>(m);
        } else if (at == 1) {
            show(10, 27, "Giorno     : ", 1, 7);
            const int exit = edit(10, 40, 2, std::to_string(pickups_.day));
            if (exit == framework::kExitEsc) return;
            if (exit == framework::kExitUp) {
                at = 0;
                continue;
            }
            const long d = archives::whole(edited());
            // The table is indexed directly by the month, already held to 1 to 12 by the step
            // before. Day 0 passes. As the day is asked after the month each time, a kept 31 is
            // refused once the month is changed to one of 30 days.
            if (d < 0 || d > tables.days_per_month[static_cast<size_t>(pickups_.month)]) {
                beep();
                continue;
            }
            pickups_.day = static_cast<int>(d);
        } else if (at == 2) {
            show(12, 27, "Comune     : ", 1, 7);
            const int exit = edit(12, 40, -30, pickups_.town);
            if (exit == framework::kExitEsc) return;
            if (exit == framework::kExitUp) {
                at = 1;
                continue;
            }
            pickups_.town = archives::trim(edited());
        } else {
            show(13, 27, "Data       : ", 1, 7);
            const int exit = edit_date(13, 40, pickups_.date, 1, 7);
            if (exit == framework::kExitEsc) return;
            if (exit == framework::kExitUp) {
                at = 2;
                continue;
            }
            const std::string d = edited();
            // Unlike the zone or the town, the date may not be left empty.
            if (d.empty() || framework::r21000(d) != 0) {
                beep();
                continue;
            }
            pickups_.date = d;
            if (!start_print("11.11.", "12")) return;
            pickups(*job_, archive, context(), pickups_, tables);
            end_print();
            // The counter goes back to the month and the continue skips the increment below;
            // without it the next round would begin at the day.
            at = 0;
            continue;
        }
        ++at;
    }
}

// ULTIMI: every party by the days since its last pickup.
void PartyPrint::ULTIMI() {
    trace.enter("ULTIMI");
    // This list has no questions, so a refused start is the one way out before it is printed.
    if (!start_print("11.11.", "15")) return;
    least_recent_pickups(*job_, archive, context());
    end_print();
}

}  // namespace qira::partyprint
