// 43000: the payment terms, record n of PAGAME.DAT for term n, shared by all
// companies; INDIT.DAT counts them. A new term takes its number under the
// lock of the count when it is written. Its pick list shows, for every term,
// the totals of this year's invoices and purchase invoices that use it.
#include "archives/counters.h"
#include "archives/numtext.h"
#include "framework/numbers.h"
#include "framework/picklist.h"
#include "programs/setupdesk/numbered_records.h"
#include "programs/setupdesk/payment_totals.h"
#include "programs/setupdesk/setupdesk.h"
#include "reflists/payment_modes.h"

namespace qira::setupdesk {

namespace {

constexpr int kLabel = 11, kBackground = 0;
constexpr int kDueDates = 6;

std::string dots(size_t n) { return std::string(n, '\xFA'); }

// Due date k (1-6) at row 11 + k, column 17.
int due_row(int k) { return 11 + k; }

}  // namespace

long SetupDesk::payment_term_count() {
    read_record_1(archives::Indit_slot, company_count, archives::L_8);
    return archives::whole(company_count.indit_payment_terms.text);
}

int SetupDesk::r43000() {
    trace.enter(43000);
    framework::WindowDescriptor window = framework::message_window(4, 2, 21, 80);
    window.title_position = 2;
    framework::SavedScreen saved = framework::FINAPRI(screen.screen(), window, "PAGAMENTI");
    browse_records([this] { return payment_term_count(); },
                   [this](long count, long current) {
                       r43050(count);
                       show_bar(bars_.search);
                       const int code = edit(6, 12, 4, "", 1);
                       const RecordChoice choice =
                           choose_record(code, edited(), count, current, [&] { return r43800(count); });
                       if (choice.refused) beep();
                       return choice.record;
                   },
                   [this](long n, long count) { return r43105(n, count); });
    framework::FINCHIU(screen.screen(), std::move(saved));
    return step::form;
}

// 43050: the labels and the number of terms.
void SetupDesk::r43050(long count) {
    show(6, 4, "Codice: " + dots(4) + std::string(30, ' ') + "[ Progr.: " +
                   framework::format_mask("####", static_cast<float>(count)) + " ]",
         kLabel, kBackground);
    show(7, 3, std::string(76, '\xC4'), kLabel, kBackground);
    show(8, 4, "Pagamento: " + dots(40) + "   Modalita': " + dots(4), kLabel, kBackground);
    show(9, 4, "Numero rate                   : " + dots(1), kLabel, kBackground);
    show(10, 4, "data Fattura / fine Mese / Contanti [F/M/C]: " + dots(1), kLabel, kBackground);
    r43700();
}

// 43700: the six due-date labels.
void SetupDesk::r43700() {
    for (int k = 1; k <= kDueDates; ++k)
        show(due_row(k), 4, std::to_string(k) + (k == 1 ? "^ scadenza: " : "^    ''   : ") + dots(3) + " gg", kLabel,
             kBackground);
}

// 43105: term n shown and edited; written after its last step. Returns the
// term to show next (page keys on the description), 0 for the number again.
long SetupDesk::r43105(long n, long count) {
    archive.O(archives::Pagame_slot);
    archive.get(archives::Pagame_slot, n);
    archives::Pagame term;
    archives::L_13(archive.buffer(archives::Pagame_slot), term);
    archive.close(archives::Pagame_slot);
    show(6, 12, framework::format_mask("####", static_cast<float>(n)), 15, kBackground);
    show(8, 15, archives::trim_right(term.pay_description), 15, kBackground);
    show(8, 69, archives::trim_right(term.pay_mode), 15, kBackground);
    show(9, 36, archives::trim_right(term.pay_instalments.text), 15, kBackground);
    show(10, 49, archives::trim_right(term.pay_basis), 15, kBackground);
    r43700();
    for (int k = 1; k <= kDueDates; ++k) {
        const archives::Num& days = term.pay_days[static_cast<size_t>(k - 1)];
        if (days.value > 0) show(due_row(k), 17, framework::format_mask("###", days.value), 15, kBackground);
    }

    for (int step = 0; step < 4 + kDueDates;) {
        const long instalments = archives::whole(term.pay_instalments.value);
        if (step >= 4 && step - 4 >= instalments) break;  // the offsets past the instalments keep their values
        int code = 0;
        switch (step) {
            case 0:
                show_bar(bars_.page);
                code = edit(8, 15, -40, term.pay_description, 1);
                if (code == framework::kExitPageUp) return n <= 1 ? 0 : n - 1;
                if (code == framework::kExitPageDown) return n >= count ? 0 : n + 1;
                break;
            case 1:
                show_bar(bars_.search);
                code = edit(8, 69, -4, term.pay_mode);
                break;
            case 2:
                show_bar(bars_.empty);
                code = edit(9, 36, 1, term.pay_instalments.text);
                break;
            case 3: code = edit(10, 49, -1, term.pay_basis); break;
            default: code = edit(due_row(step - 3), 17, 3, term.pay_days[static_cast<size_t>(step - 4)].text);
        }
        if (code == framework::kExitEsc) return 0;
        if (code == framework::kExitUp && step > 0) {
            --step;
            continue;
        }
        const std::string answer = edited();
        switch (step) {
            case 0: term.pay_description = answer; break;
            case 1:
                if (code == 9) {
                    term.pay_mode = RICMOD(term.pay_mode);
                    continue;
                }
                term.pay_mode = answer;
                break;
            case 2: {
                const double value = archives::read_number(answer);  // empty: none
                if (value < 0 || value > kDueDates || value != static_cast<long>(value)) {
                    beep();
                    continue;
                }
                term.pay_instalments.text = answer;
                term.pay_instalments.value = static_cast<float>(value);
                break;
            }
            case 3:
                if (answer != "F" && answer != "M" && answer != "C") {
                    beep();
                    continue;
                }
                term.pay_basis = answer;
                break;
            default: {
                archives::Num& days = term.pay_days[static_cast<size_t>(step - 4)];
                days.text = answer;
                days.value = archives::read_single(answer);
            }
        }
        ++step;
    }
    r43300(n, count, term);
    return 0;
}

// RICMOD: the payment modes, unsorted; the chosen row's code, or `current`.
std::string SetupDesk::RICMOD(const std::string& current) {
    std::vector<std::string> rows;
    for (std::string_view mode : reflists::payment_modes()) {
        std::string row = console::utf8_to_cp437(mode);
        row.resize(47, ' ');
        rows.push_back(row);
    }
    framework::WindowDescriptor window = framework::message_window(5, 20, 28, 0);
    window.title_position = 2;
    const int chosen = framework::SCELTA(console, rows, 0, 0, window, "Modalita' Pagamento", 0,
                                         console::make_attr(15, 1));
    return chosen < 0 ? current : rows[static_cast<size_t>(chosen)].substr(0, 4);
}

// 43300: the term written with its filler blank; a new one takes its number
// from INDIT.DAT's count under the count's lock.
void SetupDesk::r43300(long n, long count, const archives::Pagame& term) {
    auto put = [&](long record) {
        archive.O(archives::Pagame_slot);
        archives::Record& buffer = archive.buffer(archives::Pagame_slot);
        buffer = archives::Record(std::string(archives::Pagame_length, ' '));
        archives::W_13(term, buffer);
        archive.put(archives::Pagame_slot, record);
        archive.close(archives::Pagame_slot);
    };
    if (n <= count) {
        put(n);
        return;
    }
    // The new record and the count, both or neither.
    save_whole([&] {
        archives::change_field(archive, archives::Indit_slot, 1, "indit_payment_terms", [&](std::string_view stored) {
            const long number = archives::whole(stored) + 1;
            put(number);
            return std::to_string(number);
        });
    });
    archive.close(archives::Indit_slot);
}

// 43800: one row per term with its sales and purchase totals, sorted; the
// row of documents without a term sorts last and gives 0 (a new term).
long SetupDesk::r43800(long count) {
    const PaymentTotals totals = TOTPAG(archive, count);
    std::vector<std::string> rows;
    archive.O(archives::Pagame_slot);
    for (long n = 0; n <= count; ++n) {
        std::string description = "Z" + std::string(39, ' ');
        if (n > 0) {
            archive.get(archives::Pagame_slot, n);
            archives::Pagame term;
            archives::L_13(archive.buffer(archives::Pagame_slot), term);
            description = archives::nul_to_blank(term.pay_description);
            description.resize(40, ' ');
        }
        rows.push_back(description + " " +
                       framework::format_mask("###,###", totals.sales[static_cast<size_t>(n)]) + " " +
                       framework::format_mask("###,###", totals.purchases[static_cast<size_t>(n)]));
    }
    archive.close(archives::Pagame_slot);
    framework::WindowDescriptor window = framework::message_window(1, 1, 25, 0);
    window.title_position = 2;
    return framework::SCELTA(console, rows, 0, 1, window, "PAGAMENTI", 0, console::make_attr(15, 1));
}

}  // namespace qira::setupdesk
