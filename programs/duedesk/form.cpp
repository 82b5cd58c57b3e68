// The instalment form of duedesk, the payment registration and the
// redisplay of an instalment.
#include <array>
#include <cctype>
#include <string_view>

#include "archives/numtext.h"
#include "framework/dates.h"
#include "framework/numbers.h"
#include "programs/duedesk/duedesk.h"

namespace qira::duedesk {

namespace {

// The date of document a scomputo a (0-4): three fields, then two more
// further on in the record.
std::string& offset_date(archives::Scaatt& r, int a) {
    // The table's order fixes which set-off row shows which date, and walk_form and redisplay both
    // rely on it. The result refers into r itself, so an accepted edit lands straight in the
    // record. The index is not checked here: a must stay within 0 to 4.
    std::array<std::string*, 5> dates{&r.inst_pay_date1, &r.inst_pay_date2, &r.inst_pay_date3, &r.inst_date4,
                                      &r.inst_date5};
    return *dates[static_cast<size_t>(a)];
}

// The mask is 14 characters wide, the same width edit_amount blanks before typing, so the two have
// to change together.
std::string amount_text(float value) { return framework::format_mask("###,###,###.##", value); }
std::string total_text(double value) { return framework::format_mask("####,###.##", value); }

// Fields 0 to 6 are the head of the form. The other fifteen are five set-off rows of three fields:
// date, flag and amount. The walk therefore ends at 22.
constexpr int kFields = 7 + 3 * 5;

// A one-letter answer as typed, in upper case.
std::string upper_flag(std::string_view typed) {
    // A blank answer comes back as an empty string, which walk_form accepts for a set-off flag and
    // register_payment refuses for the paid flag.
    std::string flag = archives::trim(typed);
    // The cast to unsigned char is needed because toupper is undefined for the negative values a
    // plain char may hold.
    for (char& c : flag) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return flag;
}

}  // namespace

// After field i of a walk: false on ESC; up goes back a field, a wrong
// value beeps and stays, a good one goes on.
bool DueDesk::next_field(int exit, bool ok, int& i) {
    // ESC is tested first, so it ends the walk whatever ok says. Up on the first field falls
    // through to the !ok branch and simply asks that field again, since callers set ok only after
    // Enter.
    if (exit == framework::kExitEsc) return false;
    if (exit == framework::kExitUp && i > 0) {
        --i;
    } else if (!ok) {
        // Only a refused Enter beeps here. Any other key that left the field brings the same field
        // back in silence.
        if (exit == framework::kExitEnter) beep();
    } else {
        ++i;
    }
    return true;
}


// The sum runs in double over the five set-off amounts: an instalment of 100.00 with 30.00 and
// 20.00 set off leaves 50.00. Nothing holds the result at zero, so it goes negative when more is
// set off than is due.
double DueDesk::to_pay() const {
    double set_off = 0;
    for (const archives::Num& a : inst_.inst_paid) set_off += a.value;
    return static_cast<double>(inst_.inst_amount.value) - set_off;
}

// The caller's date changes only when the exit is Enter and the check returns zero; on any other
// path it keeps its old value and the result is false. The exit key goes back through the last
// argument, so that next_field can tell a refusal from a move.
bool DueDesk::edit_date(int row, int column, std::string& date, bool work_date_when_empty, int& exit) {
    std::string initial = archives::trim(date);
    // The work date is only offered as the starting text. It reaches the record if the user
    // confirms it with Enter.
    if (work_date_when_empty && archives::whole(initial) == 0) initial = work.work_date;
    exit = ConsoleProgram::edit_date(row, column, initial, 0, 7);
    if (exit != framework::kExitEnter) return false;
    const std::string typed = archives::trim(edited());
    if (framework::r21000(typed) != 0) {
        beep();
        return false;
    }
    date = typed;
    // An empty date that passes the check is drawn as eight spaces, which wipes the old date off
    // the screen.
    show(row, column, typed.empty() ? std::string(8, ' ') : framework::DATBAR(typed), 0, 7);
    return true;
}

bool DueDesk::edit_amount(int row, int column, archives::Num& amount, int& exit) {
    // The edit box is 10 wide but the formatted amount takes 14 columns, so without this blanking
    // the tail of the old amount would stay beside the typed one.
    show(row, column, std::string(14, ' '), 0, 7);
    exit = edit(row, column, 10, archives::trim(amount.text));
    if (exit != framework::kExitEnter) return false;
    amount = archives::number_field(static_cast<float>(archives::read_number(edited())));
    show(row, column, amount_text(amount.value), 0, 7);
    return true;
}

// The party code: a code that is not a party of the archive is refused, so
// that no posting ever writes past the last party.
bool DueDesk::party_field(int& exit) {
    // True is returned only once the code, party_name_ and the screen line all agree. The search
    // keys 8 and 9 replace the typed code with the chosen one, which then passes the same range
    // checks as a typed code.
    show_bar(bar_party_);
    exit = edit(4, 17, 4, archives::trim(inst_.inst_party.text));
    show_bar(bar_generic_);
    long code = archives::whole(edited());
    if (exit == 8 || exit == 9) {
        code = party_search(exit);
        show_bar(bar_generic_);
        // A search left without a choice keeps its own exit key, so next_field asks the field
        // again without a beep.
        if (code < 1) return false;
        // The choice counts as Enter from here on; otherwise the next test would throw it away.
        exit = framework::kExitEnter;
    }
    if (exit != framework::kExitEnter) return false;
    if (code < 1) {
        beep();
        return false;
    }
    if (code > parties_) {
        notice("CODICE", "Codice " + std::to_string(code) + " oltre l'ultimo dell'archivio (" +
                             std::to_string(parties_) + ")");
        return false;
    }
    inst_.inst_party = archives::number_field(static_cast<float>(code));
    archive.get(archives::Party_slot, code);
    party_name_ = std::string(archive.buffer(archives::Party_slot).text(0, 40));
    show(4, 17, framework::format_mask("####", static_cast<int>(code)) + " " + party_name_, 0, 7);
    return true;
}

// The index i decides which field is asked, and next_field alone moves it. Both ways out return
// step::number, but only a walk past the last field reaches save().
int DueDesk::walk_form() {
    trace.enter(200);
    int i = 0;
    while (i < kFields) {
        int exit = framework::kExitEnter;
        bool ok = false;
        show_bar(i == 0 ? bar_due_ : bar_generic_);
        if (i == 0) {
            show(3, 17, std::string(8, ' '), 0, 7);
            std::string initial = archives::trim(inst_.inst_due_date);
            if (archives::whole(initial) == 0) initial = work.work_date;
            exit = edit(3, 17, 6, initial, 1);
            if (exit == framework::kExitPageUp || exit == framework::kExitPageDown) {
                // A page key at the first or last instalment loads nothing. Either way i stays 0
                // and the due date is asked again.
                const long next = current_ + (exit == framework::kExitPageUp ? -1 : 1);
                if (next >= 1 && next <= count_) load(next);
                continue;
            }
            // Up has no earlier field to go to from here, so it opens the payment registration. It
            // is caught before next_field, and the walk resumes at the due date afterwards.
            if (exit == framework::kExitUp) {
                register_payment();
                continue;
            }
            if (exit == framework::kExitEnter) {
                const std::string typed = archives::trim(edited());
                ok = framework::r21000(typed) == 0;
                if (ok) {
                    inst_.inst_due_date = typed;
                    show(3, 17, framework::DATBAR(typed), 0, 7);
                }
            }
        } else if (i == 1) {
            ok = party_field(exit);
        } else if (i == 2 || i == 3 || i == 5) {
            // Three text fields share one branch. Their rows, columns and widths must match those
            // in redisplay, or a redrawn text would not sit where it was typed.
            std::string& text = i == 2 ? inst_.inst_doc_ref : i == 3 ? inst_.inst_text1 : inst_.inst_text2;
            const int width = i == 2 ? 20 : i == 3 ? 15 : 50;
            const int row = i == 5 ? 9 : 7, column = i == 2 ? 2 : i == 3 ? 24 : 17;
            exit = edit(row, column, -width, archives::trim(text));
            ok = exit == framework::kExitEnter;
            if (ok) text = edited();
        } else if (i == 4) {
            ok = edit_date(7, 41, inst_.inst_date3, true, exit);
        } else if (i == 6) {
            ok = edit_amount(3, 106, inst_.inst_amount, exit);
        } else {
            // Row and part come from the index: i = 12 gives a = 1 and part = 2, the amount of the
            // second set-off, on screen row 8.
            const int a = (i - 7) / 3, part = (i - 7) % 3, row = 7 + a;
            if (part == 0) {
                ok = edit_date(row, 72, offset_date(inst_, a), false, exit);
            } else if (part == 1) {
                exit = edit(row, 86, -1, archives::trim(inst_.inst_flag[static_cast<size_t>(a)]));
                const std::string flag = upper_flag(edited());
                // A set-off flag may be blank, F or N; anything else is refused and the stored
                // flag stays.
                ok = exit == framework::kExitEnter && (flag.empty() || flag == "F" || flag == "N");
                if (ok) inst_.inst_flag[static_cast<size_t>(a)] = flag;
            } else {
                ok = edit_amount(row, 106, inst_.inst_paid[static_cast<size_t>(a)], exit);
            }
        }
        if (!next_field(exit, ok, i)) {
            draw_main_screen();
            return step::number;
        }
    }
    // The remainder is worked out here, after the last field, because any of the amounts may have
    // changed during the walk.
    show(14, 106, amount_text(static_cast<float>(to_pay())), 0, 7);
    save();
    draw_main_screen();
    return step::number;
}

// F1 at the due date: paid flag, payment date, account, two notes; saved
// at the end, nothing written on ESC.
void DueDesk::register_payment() {
    // Accepted answers go into inst_ at once, while save() is called only after the fifth field.
    trace.enter(300);
    int i = 0;
    while (i < 5) {
        show_bar(i == 2 ? bar_account_ : bar_generic_);
        int exit = framework::kExitEnter;
        bool ok = false;
        if (i == 0) {
            exit = edit(17, 17, -1, archives::trim(inst_.inst_mark));
            const std::string flag = upper_flag(edited());
            ok = exit == framework::kExitEnter && (flag == "S" || flag == "N");
            if (ok) inst_.inst_mark = flag;
        } else if (i == 1) {
            ok = edit_date(17, 39, inst_.inst_doc_date, true, exit);
        } else if (i == 2) {
            exit = edit(19, 17, 3, archives::trim(inst_.inst_payment.text));
            long code = archives::whole(edited());
            if (exit == 9) {
                show_bar(bar_generic_);
                code = account_pick();
                // No account chosen: the same field is asked again, and i does not move.
                if (code < 1) continue;
                exit = framework::kExitEnter;
            }
            if (exit == framework::kExitEnter) {
                const long accounts = archive.file(archives::Casban_slot).count();
                // Zero is allowed and stands for no account. A code past the last account beeps
                // and sends the walk back to the paid flag, not just to this field.
                if (code < 0 || code > accounts) {
                    beep();
                    i = 0;
                    continue;
                }
                inst_.inst_payment = archives::number_field(static_cast<float>(code));
                show_account();
                ok = true;
            }
        } else {
            std::string& note = i == 3 ? inst_.inst_text3 : inst_.inst_text4;
            exit = edit(i == 3 ? 21 : 22, 17, -50, archives::trim(note));
            ok = exit == framework::kExitEnter;
            if (ok) note = edited();
        }
        if (!next_field(exit, ok, i)) return;
    }
    save();
    redisplay();
}

void DueDesk::show_account() {
    const long code = archives::whole(inst_.inst_payment.text);
    show(19, 17, framework::format_mask("###", static_cast<int>(code)), 0, 7);
    // Without an account there is no record to read, so only the code is shown.
    if (code <= 0) return;
    archive.get(archives::Casban_slot, code);
    archives::Casban account;
    archives::L_43(archive.buffer(archives::Casban_slot), account);
    show(19, 21, account.account_name, 0, 7);
    show(17, 68, total_text(account.account_debit.value), 0, 7);
    show(18, 68, total_text(account.account_credit.value), 0, 7);
    // The balance is debit less credit, so 1500.00 against 400.00 shows 1100.00. The cast makes
    // the subtraction run in double.
    show(19, 68, total_text(static_cast<double>(account.account_debit.value) - account.account_credit.value), 15, 7);
}

// Everything is drawn from inst_ over freshly drawn masks, so draw_masks() has to come first.
void DueDesk::redisplay() {
    trace.enter("VISUA");
    draw_masks();
    auto date = [&](int row, int column, const std::string& d) {
        // A blank or zero date is skipped, which leaves the mask showing in its place.
        if (archives::whole(d) != 0) show(row, column, framework::DATBAR(d), 0, 7);
    };
    date(3, 17, inst_.inst_due_date);
    const long party = archives::whole(inst_.inst_party.text);
    party_name_.clear();
    // A party code outside 1 to parties_ is shown with an empty name, and no record is read for
    // it.
    if (party > 0 && party <= parties_) {
        archive.get(archives::Party_slot, party);
        party_name_ = std::string(archive.buffer(archives::Party_slot).text(0, 40));
    }
    show(4, 17, framework::format_mask("####", static_cast<int>(party)) + " " + party_name_, 0, 7);
    show(7, 2, archives::fit(inst_.inst_doc_ref, 20), 0, 7);
    show(7, 24, archives::fit(inst_.inst_text1, 15), 0, 7);
    date(7, 41, inst_.inst_date3);
    show(9, 17, archives::fit(inst_.inst_text2, 50), 0, 7);
    show(3, 106, amount_text(inst_.inst_amount.value), 0, 7);
    for (int a = 0; a < 5; ++a) {
        date(7 + a, 72, offset_date(inst_, a));
        show(7 + a, 86, archives::fit(inst_.inst_flag[static_cast<size_t>(a)], 1), 0, 7);
        show(7 + a, 106, amount_text(inst_.inst_paid[static_cast<size_t>(a)].value), 0, 7);
    }
    show(14, 106, amount_text(static_cast<float>(to_pay())), 0, 7);
    show(17, 17, archives::fit(inst_.inst_mark, 1), 0, 7);
    date(17, 39, inst_.inst_doc_date);
    show_account();
    show(21, 17, archives::fit(inst_.inst_text3, 50), 0, 7);
    show(22, 17, archives::fit(inst_.inst_text4, 50), 0, 7);
}

}  // namespace qira::duedesk
