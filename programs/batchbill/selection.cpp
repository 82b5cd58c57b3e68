// The selection fields, in order, F1 stepping back and ESC leaving from every
// one, and the confirmation.
#include <functional>
#include <optional>
#include <string_view>

#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/dates.h"
#include "framework/numbers.h"
#include "programs/batchbill/batchbill.h"

namespace qira::batchbill {

using archives::trim;

namespace {

constexpr long kBlankParty = 10000;  // the record read for "all" or "none": its lines show blank

struct CodeAnswer {
    std::optional<long> code;  // none: the field is edited again
    bool refused = false;      // no customer code: beep
};

// What a customer field was left with: the number typed or, after F8 or
// F9, the customer `pick` chose (none when the search was left with ESC);
// refused when it is not a whole number from 0 to `count`.
CodeAnswer customer_code(int exit, std::string_view typed, long count, const std::function<long()>& pick) {
    double code = archives::read_number(typed);
    if (exit == 8 || exit == 9) {
        const long chosen = pick();
        if (chosen < 0) return {};
        code = static_cast<double>(chosen);
    }
    if (code < 0 || code > count || code != static_cast<long>(code)) return {.code = std::nullopt, .refused = true};
    return {.code = static_cast<long>(code)};
}

}  // namespace

// A date field at column 15: empty is the work date, the date must pass the
// check; shown as DD/MM/YY from column 14. Returns the exit code, or -1 to
// edit again.
int BatchBill::date_field(int row, std::string& text, bool /*allow_back*/) {
    const int exit = edit_date(row, 14, text.empty() ? work.work_date : text, 15, 1);
    if (exit == framework::kExitEsc) return exit;
    std::string typed = trim(edited());
    if (typed.empty() || archives::read_number(typed) == 0) typed = work.work_date;
    if (typed.size() < 6) typed.insert(0, 6 - typed.size(), '0');
    if (framework::r21000(typed) != 0) {
        beep();
        return -1;
    }
    text = typed;
    show(row, 14, framework::DATBAR(text), 15, 1);  // an empty field took the work date
    return exit;
}

int BatchBill::X53010() {
    trace.enter("X53010");
    show_bar(bar_none_);
    const int exit = date_field(11, from_text_, false);
    if (exit == framework::kExitEsc) return framework::kExitStep;
    if (exit < 0) return step::from_date;
    // A company that hands its invoices to a shared company it cannot name
    // (code 999) makes no run.
    if (archives::whole(company.shared_articles_company.value) == 999) {
        beep();
        return step::from_date;
    }
    run_.from = framework::DATNUM(from_text_);
    return step::to_date;
}

int BatchBill::X53020() {
    trace.enter("X53020");
    const int exit = date_field(12, to_text_, true);
    if (exit == framework::kExitEsc) return framework::kExitStep;
    if (exit == framework::kExitUp) return step::from_date;
    if (exit < 0) return step::to_date;
    run_.to = framework::DATNUM(to_text_);
    if (run_.to < run_.from) {
        beep();
        return step::to_date;
    }
    return step::vouchers;
}

int BatchBill::X53023() {
    trace.enter("X53023");
    const int exit = edit(11, 46, -1, run_.vouchers ? "X" : " ");
    if (exit == framework::kExitEsc) return framework::kExitStep;
    if (exit == framework::kExitUp) return step::to_date;
    const std::string typed = trim(edited());
    if (!typed.empty() && typed != "X" && typed != "x") {
        beep();
        return step::vouchers;
    }
    run_.vouchers = !typed.empty();
    return step::invoice_date;
}

int BatchBill::X53025() {
    trace.enter("X53025");
    const int exit = edit_date(11, 68, run_.invoice_date.empty() ? work.work_date : run_.invoice_date, 15, 1);
    if (exit == framework::kExitEsc) return framework::kExitStep;
    if (exit == framework::kExitUp) return step::to_date;
    std::string typed = trim(edited());
    if (archives::read_number(typed) == 0) typed = work.work_date;
    if (typed.size() < 6) typed.insert(0, 6 - typed.size(), '0');
    if (framework::r21000(typed) != 0) {
        beep();
        return step::invoice_date;
    }
    run_.invoice_date = typed;
    show(11, 68, framework::DATBAR(typed), 15, 1);
    return step::customer;
}

// The code as "####" and the name, address and town on three rows.
void BatchBill::show_party(int column, long code) {
    archives::Party party;
    archive.get(archives::Party_slot, code > 0 ? code : kBlankParty);
    archives::L_2(archive.buffer(archives::Party_slot), party);
    show(15, column, framework::format_mask("####", static_cast<int>(code)), 15, 1);
    const std::string lines[] = {party.party_name, party.party_address, party.party_town};
    for (int i = 0; i < 3; ++i) {
        std::string text = lines[i];
        text.resize(40, ' ');
        show(15 + i, column + 5, text, 11, 1);
    }
    if (column == 52) run_.commission = code > 0 ? party.party_commission.value : 0;
}

int BatchBill::X53030() {
    trace.enter("X53030");
    show_bar(bar_party_);
    const int exit = edit(15, 2, 4, std::to_string(customer_));
    if (exit == framework::kExitEsc) return framework::kExitStep;
    if (exit == framework::kExitUp) return step::invoice_date;
    const CodeAnswer answer = customer_code(exit, trim(edited()), customer_count_, [&] { return r6000(exit); });
    if (answer.refused) beep();
    if (!answer.code) return step::customer;
    customer_ = *answer.code;
    run_.first_customer = customer_ == 0 ? 1 : customer_;
    run_.last_customer = customer_ == 0 ? customer_count_ : customer_;
    show_party(2, customer_);
    return step::destination;
}

int BatchBill::X53040() {
    trace.enter("X53040");
    const int exit = edit(15, 52, 4, run_.destination_text.empty() ? "0" : run_.destination_text);
    if (exit == framework::kExitEsc) return framework::kExitStep;
    if (exit == framework::kExitUp) return step::customer;
    const CodeAnswer answer = customer_code(exit, trim(edited()), customer_count_, [&] { return r6000(exit); });
    if (answer.refused) {
        beep();
        return step::destination;
    }
    if (!answer.code) return step::customer;  // the search left with ESC
    run_.destination = *answer.code;
    run_.destination_text = run_.destination > 0 ? std::to_string(run_.destination) : "";
    show_party(52, run_.destination);
    return step::confirm;
}

int BatchBill::X53100() {
    trace.enter("X53100");
    show_bar(bar_confirm_);
    show(24, 2, "Procedo con l'elaborazione [S/N]: ", 15, 1);
    const int exit = edit(24, 36, -1, " ");
    if (exit == framework::kExitEsc) return framework::kExitStep;
    if (exit == framework::kExitUp) return step::customer;
    if (exit == 9) {
        MULTIS();
        if (chosen_count_ > 0)
            show(22, 2, " Hai selezionato " + std::to_string(chosen_count_) + " Documenti. ", 12, 14);
        return step::confirm;
    }
    const std::string answer = trim(edited());
    if (answer == "N" || answer == "n") return framework::kExitStep;
    if (answer == "S" || answer == "s") {
        // The copy into the shared company needs that company's files and
        // a customer of its own: checked before any invoice is made.
        if (shared_code_ > 0) {
            const std::string refusal = shared_copy_refusal(archive, shared_code_, run_.destination);
            if (!refusal.empty()) {
                say("FATTURAZIONE DIFFERITA", refusal);
                return step::confirm;
            }
        }
        return step::run;
    }
    beep();
    return step::confirm;
}

}  // namespace qira::batchbill
