// F3: the cash and bank accounts (CASBAN.DAT) with their totals, and F2 on
// the account code the movements between them (MOVC-B). CASBAN.DAT is one
// file for every company and year: the number of accounts is its own
// record count, CDIVA's count kept in step beside it.
#include <cmath>
#include <stdexcept>

#include "archives/amounts.h"
#include "archives/counters.h"
#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/dates.h"
#include "framework/legend.h"
#include "framework/numbers.h"
#include "framework/picklist.h"
#include "framework/placeholders.h"
#include "framework/windows.h"
#include "programs/duedesk/duedesk.h"
#include "programs/duedesk/postings.h"

namespace qira::duedesk {

using framework::dots;

namespace {

// Rule of 53 code page 437 horizontal-line characters, the width of the text between the borders
// of the 55-column window.
const std::string kRuleLine(53, static_cast<char>(196));

std::string total_text(double value) { return framework::format_mask("####,###.##", value); }

// Reads one account by its record number. A code outside 1 to the file's count gives back a blank
// account without touching the file, so the screens can pass 0 (a movement with no account yet) or
// the number after the last (a new account) and show empty fields.
archives::Casban read_account(archives::Archive& archive, long code) {
    archives::Casban account;
    if (code < 1 || code > archive.file(archives::Casban_slot).count()) return account;
    archive.get(archives::Casban_slot, code);
    archives::L_43(archive.buffer(archives::Casban_slot), account);
    return account;
}

// A total as the account keeps it: the decimal text of its cents.
std::string amount_field(double value) {
    // The width comes from the debit field's layout and serves the credit total too.
    const size_t width = archives::field_layout(archives::Casban_slot, "account_debit").width;
    return archives::money_text(value, width, false);
}

}  // namespace

// Asks the file at each call and keeps no copy, so an account added from another terminal counts
// at the next reading.
long DueDesk::account_count() { return archive.file(archives::Casban_slot).count(); }

// Blanks the inside of the window before drawing the labels. The movement screen uses the same
// window, so its callers run this again after anything that has drawn over it.
void DueDesk::account_texts() {
    for (int row = 2; row <= 19; ++row) show(row, 2, std::string(53, ' '), 0, 7);
    show(2, 2, " GESTIONE CASSA E BANCHE                             ", 0, 7);
    show(4, 2, " Codice...: " + dots(3) + "              [ Progressivo..: " + dots(4) + " ] ", 0, 7);
    show(7, 2, kRuleLine, 0, 7);
    show(11, 2, kRuleLine, 0, 7);
    show(9, 2, "Descrizione:                                         ", 0, 7);
    show(13, 2, " Dare  :                                             ", 0, 7);
    show(14, 2, " Avere :                                             ", 0, 7);
    show(15, 2, " Saldo :                                             ", 0, 7);
}

// Shows dare, avere and the balance, dare less avere: 1000.00 and 250.50 give 749.50, and a larger
// avere gives a negative balance. The cast makes the subtraction run in double instead of float.
void DueDesk::show_totals(const archives::Casban& account) {
    show(13, 11, total_text(account.account_debit.value), 0, 7);
    show(14, 11, total_text(account.account_credit.value), 0, 7);
    show(15, 11, total_text(static_cast<double>(account.account_debit.value) - account.account_credit.value), 15, 7);
}

// The account screen: code, description and the two totals.
void DueDesk::accounts() {
    trace.enter("CASBAN");
    framework::SavedScreen saved = framework::FINAPRI(screen.screen(), framework::form_window(1, 1, 20, 55), "");
    const std::string bar_code = framework::function_tags({{2, "Movimenti"}, {9, "Ricerca"}}, "Pag");
    // The account last opened; opened_by_number gets it along with the key that ended the field.
    long current = 0;
    account_texts();
    for (;;) {
        // Read again on every pass, since an account may have been added since the last one. The
        // same count then decides in edit_account whether a code is new.
        const long count = account_count();
        show_bar(bar_code);
        show(4, 48, framework::format_mask("####", static_cast<int>(count)), 0, 7);
        const int exit = edit(4, 14, 3, "", 1);
        if (exit == framework::kExitEsc) break;
        // F2: the movements draw in this same window, so the account labels have to be put back
        // when they return.
        if (exit == 2) {
            movements();
            account_texts();
            continue;
        }
        // Shared by the typed number and the F9 list, so both ways of choosing set the current
        // account, edit it and restore the labels.
        const auto open = [&](long code) {
            current = code;
            edit_account(code, count);
            account_texts();
        };
        if (exit != 9) {
            opened_by_number(exit, current, count, open);
        } else if (count <= 0) {
            beep();
        } else {
            show_bar(bar_generic_);
            // A result below 1 means nothing was chosen, and the loop goes back to the code field.
            if (const long code = account_pick(); code >= 1) open(code);
        }
    }
    framework::FINCHIU(screen.screen(), std::move(saved));
}

// One account from its description: a new one takes the next number
// under the lock of the accounts' file; typed totals of a stored account
// replace the stored ones only when confirmed.
void DueDesk::edit_account(long code, long count) {
    // With 4 accounts, code 5 is new. The number shown is provisional: add_account may store the
    // account under a higher one if another terminal takes 5 first.
    const bool fresh = code > count;
    show(4, 14, framework::format_mask("###", static_cast<int>(code)), 0, 7);
    archives::Casban account = read_account(archive, code);
    // Copy of the totals as read, compared with the typed ones before anything is replaced.
    const archives::Casban loaded = account;
    show_totals(account);
    show(9, 15, account.account_name, 0, 7);
    int at = 0;
    // Position 0 is the description, 1 the dare total, 2 the avere total. Nothing is written until
    // all three are passed, so ESC on any of them leaves the file as it was.
    while (at < 3) {
        show_bar(bar_generic_);
        int exit = 0;
        if (at == 0) {
            // As wide as the record keeps it.
            exit = edit(9, 15, -26, archives::trim(account.account_name));
            if (exit == framework::kExitEsc) return;
            // Keys other than Enter and ESC start the description again from the last accepted
            // text, dropping what was just typed.
            if (exit != framework::kExitEnter) continue;
            account.account_name = edited();
        } else {
            archives::Num& total = at == 1 ? account.account_debit : account.account_credit;
            const int row = at == 1 ? 13 : 14;
            show(row, 11, std::string(14, ' '), 0, 7);
            exit = edit(row, 11, 11, archives::trim(total.text));
            if (exit == framework::kExitEsc) return;
            // Going back up leaves this total's stored value unchanged, because the assignment
            // comes further down.
            if (exit == framework::kExitUp) {
                --at;
                continue;
            }
            const double value = archives::read_number(edited());
            // The record keeps a float and a text for each total. The text is rewritten from the
            // double because a float has about seven significant digits: 1234567.89 becomes
            // 1234567.875 in it.
            total = archives::number_field(static_cast<float>(value));
            total.text = amount_field(value);
            show(row, 11, total_text(value), 0, 7);
        }
        ++at;
    }
    try {
        if (fresh) {
            code = add_account(account);
        } else {
            // The description is saved on its own, whatever is answered about the totals below.
            archives::change_field(archive, archives::Casban_slot, code, "account_name",
                                   [&](std::string_view) { return account.account_name; });
            // Compares the texts as numbers, so 100 against 100.00 is no change and raises no
            // question.
            const bool totals_changed = archives::read_number(loaded.account_debit.text) !=
                                            archives::read_number(account.account_debit.text) ||
                                        archives::read_number(loaded.account_credit.text) !=
                                            archives::read_number(account.account_credit.text);
            // Movements also add to these totals, so typed figures would overwrite what has been
            // posted. Answering N or ESC keeps the stored totals while the new description stays
            // saved.
            if (totals_changed && ask_yes_no(17, 3, "Sostituire i totali registrati? [S/N]: ")) {
                for (const auto& total : {std::pair{"account_debit", account.account_debit.text},
                                          std::pair{"account_credit", account.account_credit.text}})
                    archives::change_field(archive, archives::Casban_slot, code, total.first,
                                           [&](std::string_view) { return total.second; });
            }
        }
    } catch (const std::exception& e) {
        notice("ATTENZIONE", std::string("Conto non registrato: ") + e.what());
    }
}

// A new account at the end of the accounts' file: its number is taken
// under the lock of the record it will be, after the file's count is read
// again there; another terminal's new account moves it on.
long DueDesk::add_account(const archives::Casban& account) {
    // The account's fields and the count, whole or not at all.
    long added = 0;
    save_whole([&] {
        // Repeats until a number is free, counting the accounts afresh on each round.
        for (;;) {
            const long code = account_count() + 1;
            bool taken = false;
            archives::change_field(archive, archives::Casban_slot, code, "account_name", [&](std::string_view stored) {
                // Runs on the stored field. With 4 accounts the code tried is 5; if another
                // terminal has stored its own account 5 meanwhile, the file now reaches 5 and the
                // name there is not blank, so the number is taken and the next round tries 6.
                if (archive.file(archives::Casban_slot).count() >= code && !archives::trim(stored).empty()) {
                    taken = true;
                    // Hands the stored name back unchanged, so the other terminal's account keeps
                    // it.
                    return std::string(stored);
                }
                return account.account_name;
            });
            // Must come before the totals are written, or they would land on the other terminal's
            // account.
            if (taken) continue;
            archives::change_field(archive, archives::Casban_slot, code, "account_debit",
                                   [&](std::string_view) { return account.account_debit.text; });
            archives::change_field(archive, archives::Casban_slot, code, "account_credit",
                                   [&](std::string_view) { return account.account_credit.text; });
            // Raises CDIVA's count to the new number but never lowers it: with code 5, a stored 3
            // becomes 5 and a stored 7 stays 7.
            archives::change_field(archive, archives::Cdiva_slot, 2, "cdiva_field3", [&](std::string_view stored) {
                return std::to_string(std::max(code, archives::whole(stored)));
            });
            added = code;
            return;
        }
    });
    return added;
}

// Proposes N, so Enter alone refuses, and ESC counts as a no. Answers other than S and N beep and
// the question is put again.
bool DueDesk::ask_yes_no(int row, int column, const std::string& question) {
    for (;;) {
        show(row, column, question, 15, 12);
        field.upper_case = 1;
        const int exit = edit(row, column + static_cast<int>(question.size()), -1, "N");
        // One blank more than the question, to clear the answer's cell as well.
        show(row, column, std::string(question.size() + 1, ' '), 0, 7);
        if (exit == framework::kExitEsc) return false;
        const std::string a = archives::upper_case(archives::trim(edited()));
        if (a == "S") return true;
        if (a == "N") return false;
        beep();
    }
}

// The movements between the accounts: a deposit (V) adds to the account's
// dare total, a withdrawal (P) to its avere total. A movement's posting is
// taken off its account before the new one goes on, so a changed kind,
// amount or account moves the amount once.
void DueDesk::movement_texts() {
    for (int row = 2; row <= 19; ++row) show(row, 2, std::string(53, ' '), 0, 7);
    show(2, 2, " MOVIMENTI CASSA E BANCHE                            ", 0, 7);
    show(4, 2, " Codice...: " + dots(3) + "              [ Progressivo..: " + dots(4) + " ] ", 0, 7);
    show(5, 2, " Cassa/Banche: " + dots(3) + " " + dots(24) + "         ", 0, 7);
    show(6, 2, " Data     : " + dots(2) + "/" + dots(2) + "/" + dots(2), 0, 7);
    show(7, 2, " Importo  : " + dots(3) + "," + dots(3) + "." + dots(2) + "                               ", 0, 7);
    show(8, 2, " Note     : " + dots(40) + " ", 0, 7);
    show(9, 2, " Versamento / Prelevamento [V/P] : " + dots(1) + "                 ", 0, 7);
    show(11, 2, kRuleLine, 0, 7);
    show(13, 2, " Dare  :", 0, 7);
    show(14, 2, " Avere :", 0, 7);
    show(15, 2, " Saldo :", 0, 7);
}

// Unlike the accounts, movements are counted by a counter in CDIVA's record 2, the record
// edit_movement takes new numbers from. A negative value counts as none.
long DueDesk::movement_count() {
    archive.get(archives::Cdiva_slot, 2);
    return std::max(0L, archives::whole(archive.buffer(archives::Cdiva_slot).text(16, 5)));
}

// Builds one row per movement in number order. The caller uses the chosen row as the movement
// number, so leaving out or sorting rows would open the wrong movement.
long DueDesk::movement_pick(long count) {
    std::vector<std::string> rows;
    for (long k = 1; k <= count; ++k) {
        archive.get(archives::MovcB_slot, k);
        archives::MovcB m;
        archives::L_36(archive.buffer(archives::MovcB_slot), m);
        const long account = archives::whole(m.cbmov_account.text);
        rows.push_back(framework::format_mask("####", static_cast<int>(k)) + " " + framework::DATBAR(m.cbmov_date) + " " +
                       archives::fit(account > 0 ? std::string(read_account(archive, account).account_name) : "", 26) +
                       " " + framework::format_mask("###,###.##", m.cbmov_amount.value) + " " +
                       archives::fit(m.cbmov_kind, 1) + " " + archives::trim(m.cbmov_note));
    }
    // With no movements there is no list to show; -1 makes the caller open nothing.
    if (rows.empty()) return -1;
    show_bar(framework::function_tags({}, {}, {}, "INVIO Selezione"));
    return framework::SCELTA(console, rows, 1, 1, framework::message_window(1, 1, 50, 0), "", 0,
                             console::make_attr(15, 1));
}

// Opens both files before the first count, which reads CDIVA. The labels are redrawn on each pass
// because editing and the list leave their own text in the window.
void DueDesk::movements() {
    trace.enter("MOVCB");
    archive.O(archives::MovcB_slot);
    archive.O(archives::Cdiva_slot);
    long current = 0;
    for (;;) {
        movement_texts();
        const long count = movement_count();
        show_bar(framework::function_tags({}));
        show(4, 48, framework::format_mask("####", static_cast<int>(count)), 0, 7);
        const int exit = edit(4, 14, 3, "", 1);
        if (exit == framework::kExitEsc) return;
        // Passes on the count read in this pass, so a number above it is edited as a new movement.
        const auto open = [&](long number) {
            current = number;
            edit_movement(number, count);
        };
        if (exit != 9) opened_by_number(exit, current, count, open);
        else if (const long number = movement_pick(count); number >= 1) open(number);
    }
}

// Edits a movement field by field in memory, then saves it and moves the account totals in one
// step. A new movement starts blank, with account 0 and nothing posted.
void DueDesk::edit_movement(long number, long count) {
    const bool fresh = number > count;
    show(4, 14, framework::format_mask("###", static_cast<int>(number)), 0, 7);
    archives::MovcB m;
    if (!fresh) {
        archive.get(archives::MovcB_slot, number);
        archives::L_36(archive.buffer(archives::MovcB_slot), m);
    }
    // What the stored movement has posted.
    const long before_account = archives::whole(m.cbmov_account.text);
    // Kept apart because the fields below overwrite m, while the save still needs the old amount
    // and kind to undo the old posting.
    const double before_amount = m.cbmov_amount.value;
    const std::string before_kind = m.cbmov_kind;
    const auto show_account = [&](long code) {
        const archives::Casban a = read_account(archive, code);
        show(5, 17, framework::format_mask("###", static_cast<int>(code)), 0, 7);
        show(5, 21, archives::fit(a.account_name, 26), 0, 7);
        show_totals(a);
    };
    show_account(before_account);
    // Without a date the placeholders drawn by movement_texts stay visible.
    if (archives::whole(m.cbmov_date) != 0) show(6, 14, framework::DATBAR(m.cbmov_date), 0, 7);
    show(7, 14, framework::format_mask("###,###.##", m.cbmov_amount.value), 0, 7);
    show(8, 14, archives::fit(m.cbmov_note, 40), 0, 7);
    show(9, 37, archives::fit(m.cbmov_kind, 1), 0, 7);
    int at = 0;
    // Positions run account, date, amount, note, kind. Up steps back one, a refused value repeats
    // the field, and ESC leaves before anything is written.
    while (at < 5) {
        int exit = 0;
        show_bar(at == 0 ? bar_account_ : bar_generic_);
        if (at == 0) {
            exit = edit(5, 17, 3, archives::trim(m.cbmov_account.text), 1);
            if (exit == framework::kExitEsc) return;
            long code = archives::whole(edited());
            if (exit == 9) {
                code = account_count() > 0 ? account_pick() : -1;
                if (code < 1) continue;
            } else if (exit != framework::kExitEnter) {
                continue;
            }
            // The account must already exist, since the save posts the amount to its totals.
            if (code < 1 || code > account_count()) {
                beep();
                continue;
            }
            m.cbmov_account = archives::number_field(static_cast<float>(code));
            show_account(code);
        } else if (at == 1) {
            show(6, 14, std::string(8, ' '), 0, 7);
            std::string initial = archives::trim(m.cbmov_date);
            // A movement with no date is offered the work date.
            if (archives::whole(initial) == 0) initial = work.work_date;
            exit = edit(6, 14, 6, initial);
            if (exit == framework::kExitEsc) return;
            if (exit == framework::kExitUp) {
                at = 0;
                continue;
            }
            const std::string typed = archives::trim(edited());
            // Any result other than 0 from the date check refuses the date, as does an empty
            // field.
            if (typed.empty() || framework::r21000(typed) != 0) {
                beep();
                continue;
            }
            m.cbmov_date = typed;
            show(6, 14, framework::DATBAR(typed), 0, 7);
        } else if (at == 2) {
            show(7, 14, std::string(10, ' '), 0, 7);
            exit = edit(7, 14, 9, archives::trim(m.cbmov_amount.text));
            if (exit == framework::kExitEsc) return;
            if (exit == framework::kExitUp) {
                at = 1;
                continue;
            }
            // Rounded to whole cents before it is stored: 12.346 becomes 12.35.
            const double value = std::round(archives::read_number(edited()) * 100) / 100;
            m.cbmov_amount = archives::number_field(static_cast<float>(value));
            show(7, 14, framework::format_mask("###,###.##", value), 0, 7);
        } else if (at == 3) {
            exit = edit(8, 14, -40, archives::trim(m.cbmov_note));
            if (exit == framework::kExitEsc) return;
            if (exit == framework::kExitUp) {
                at = 2;
                continue;
            }
            m.cbmov_note = edited();
        } else {
            field.upper_case = 1;
            exit = edit(9, 37, -1, archives::trim(m.cbmov_kind));
            if (exit == framework::kExitEsc) return;
            if (exit == framework::kExitUp) {
                at = 3;
                continue;
            }
            const std::string kind = archives::upper_case(archives::trim(edited()));
            // Only V and P get through, so total_of can treat anything that is not V as a
            // withdrawal.
            if (kind != "V" && kind != "P") {
                beep();
                continue;
            }
            m.cbmov_kind = kind;
        }
        ++at;
    }
    try {
        // The movement, its number and the totals it moves, whole or not at all.
        save_whole([&] {
            // The number is drawn here and not when the form opens, so a form left with ESC uses
            // none up. It may differ from the one proposed, which is why it is shown again after
            // the save.
            if (fresh) number = archives::take_next(archive, archives::Cdiva_slot, 2, "cdiva_field4", number);
            archives::Record& r = archive.buffer(archives::MovcB_slot);
            archive.get(archives::MovcB_slot, number);
            archives::W_36(m, r);
            archive.put(archives::MovcB_slot, number);
            const auto total_of = [](const std::string& kind) {
                return kind == "V" ? "account_debit" : "account_credit";
            };
            // Undoes the old posting first. A stored P of 50 on account 1 changed to V of 80 on
            // account 2 takes 50 off the avere of account 1, then adds 80 to the dare of account
            // 2. Saving with no change takes off and puts back the same amount. A new movement has
            // account 0 and skips this.
            if (before_account > 0 && (before_kind == "V" || before_kind == "P"))
                add_to_total(archive, archives::Casban_slot, before_account, total_of(before_kind), -before_amount,
                             false);
            add_to_total(archive, archives::Casban_slot, archives::whole(m.cbmov_account.text),
                         total_of(m.cbmov_kind), m.cbmov_amount.value, false);
        });
        if (fresh) show(4, 14, framework::format_mask("###", static_cast<int>(number)), 0, 7);
        // Reads the account again, so the totals shown are the stored ones after the posting.
        show_totals(read_account(archive, archives::whole(m.cbmov_account.text)));
    } catch (const std::exception& e) {
        notice("ATTENZIONE", std::string("Movimento non registrato: ") + e.what());
        return;
    }
    // Holds the new totals on screen; on return the movement loop blanks the window.
    framework::wait_for_key(console);
}

}  // namespace qira::duedesk
