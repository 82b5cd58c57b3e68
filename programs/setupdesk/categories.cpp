// 42000: the categories window. A category is record n of CATEG.DAT, shared
// by all companies; INDIT.DAT counts them. A new category takes its number
// under the lock of the count when it is written, so two terminals adding a
// category at once never write the same record.
#include "archives/counters.h"
#include "archives/numtext.h"
#include "framework/numbers.h"
#include "framework/picklist.h"
#include "programs/setupdesk/numbered_records.h"
#include "programs/setupdesk/setupdesk.h"

namespace qira::setupdesk {

namespace {

constexpr int kLines = 20;
constexpr int kLabel = 0, kLabelBackground = 11, kValue = 0;

using archives::whole;

}  // namespace

long SetupDesk::category_count() {
    read_record_1(archives::Indit_slot, company_count, archives::L_8);
    return whole(company_count.indit_counter2.text);
}

int SetupDesk::r42000() {
    trace.enter(42000);
    framework::WindowDescriptor window = framework::message_window(1, 1, 24, 77);
    window.title_position = 2;
    framework::SavedScreen saved = framework::FINAPRI(screen.screen(), window, "CATEGORIE");
    browse_records([this] { return category_count(); },
                   [this](long count, long current) {
                       r42050(count);
                       return r42100(count, current);
                   },
                   [this](long n, long count) { return r42105(n, count); });
    framework::FINCHIU(screen.screen(), std::move(saved));
    return step::form;
}

// 42050: the labels and the twenty numbered line slots.
void SetupDesk::r42050(long count) {
    const std::string dots4(4, '\xFA'), dots30(30, '\xFA');
    show(3, 2, "Codice: " + dots4 + " [" + framework::format_mask("####", static_cast<float>(count)) + "]", kLabel,
         kLabelBackground);
    show(5, 2, dots30, kLabel, kLabelBackground);
    show(7, 2, "Qli x ettaro: " + std::string(9, '\xFA'), kLabel, kLabelBackground);
    for (int k = 1; k <= kLines; ++k)
        show(k + 2, 41, "\xB3 " + framework::format_mask("##", k) + " " + dots30, kLabel, kLabelBackground);
}

// 42100: the category number. Returns the category to show, 0 to ask
// again, -1 to close the window.
long SetupDesk::r42100(long count, long current) {
    show_bar(bars_.search);
    const int code = edit(3, 10, 4, "", 1);
    const RecordChoice choice = choose_record(code, edited(), count, current, [&] { return r6600(count); });
    if (choice.refused) beep();
    return choice.record;
}

// 6600: one row per category, shown sorted; the category number chosen, or
// -1.
int SetupDesk::r6600(long count) {
    std::vector<std::string> rows;
    archive.O(archives::Categ_slot);
    for (long n = 1; n <= count; ++n) {
        archive.get(archives::Categ_slot, n);
        archives::Categ category;
        archives::L_16(archive.buffer(archives::Categ_slot), category);
        rows.push_back(category.categ_description + " \xB3 " +
                       framework::format_mask("####", static_cast<float>(n)));
    }
    archive.close(archives::Categ_slot);
    framework::WindowDescriptor window = framework::message_window(3, 2, 22, 0);
    return framework::SCELTA(console, rows, 1, 1, window, "", 0, console::make_attr(15, 1));
}

// 42105: category n shown and edited; written after its twentieth line.
// Returns the next category to show (page keys on the description), 0 for
// the number again.
long SetupDesk::r42105(long n, long count) {
    archives::Categ category;
    archive.O(archives::Categ_slot);
    archive.get(archives::Categ_slot, n);
    archives::L_16(archive.buffer(archives::Categ_slot), category);
    archive.close(archives::Categ_slot);
    show(3, 10, framework::format_mask("####", static_cast<float>(n)), kValue, kLabelBackground);
    show(5, 2, archives::trim_right(category.categ_description), kValue, kLabelBackground);
    show(7, 16, framework::format_mask("####.####", category.categ_qli_per_hectare.value), kValue, kLabelBackground);
    for (int k = 1; k <= kLines; ++k)
        show(k + 2, 46, archives::trim_right(category.categ_entry[static_cast<size_t>(k - 1)]), kValue,
             kLabelBackground);
    show_bar(bars_.page);

    for (int step = 0; step < kLines + 2;) {
        if (step == 0) {
            const int code = edit(5, 2, -30, category.categ_description, 1);
            if (code == framework::kExitEsc) return 0;
            if (code == framework::kExitPageUp) return n <= 1 ? 0 : n - 1;
            if (code == framework::kExitPageDown) return n >= count ? 0 : n + 1;
            category.categ_description = edited();
            ++step;
            continue;
        }
        if (step == 1) {
            const int code = edit(7, 16, 7, category.categ_qli_per_hectare.text);
            if (code == framework::kExitEsc) return 0;
            if (code == framework::kExitUp) {
                --step;
                continue;
            }
            category.categ_qli_per_hectare.text = edited();
            category.categ_qli_per_hectare.value = archives::read_single(edited());
            show(7, 16, framework::format_mask("####.####", category.categ_qli_per_hectare.value), kValue,
                 kLabelBackground);
            ++step;
            continue;
        }
        const int k = step - 1;
        const int code = edit(k + 2, 46, -30, category.categ_entry[static_cast<size_t>(k - 1)]);
        if (code == framework::kExitEsc) return 0;
        if (code == framework::kExitUp) {
            --step;
            continue;
        }
        category.categ_entry[static_cast<size_t>(k - 1)] = edited();
        ++step;
    }
    write_category(n, count, category);
    return 0;
}

// A new category (count + 1) takes the next number of INDIT.DAT's count
// under its lock and is written there.
void SetupDesk::write_category(long n, long count, const archives::Categ& category) {
    auto put = [&](long record) {
        archive.O(archives::Categ_slot);
        archives::W_16(category, archive.buffer(archives::Categ_slot));
        archive.put(archives::Categ_slot, record);
        archive.close(archives::Categ_slot);
    };
    if (n <= count) {
        put(n);
        return;
    }
    // The new record and the count, both or neither.
    save_whole([&] {
        archives::change_field(archive, archives::Indit_slot, 1, "indit_counter2", [&](std::string_view stored) {
            const long number = whole(stored) + 1;
            put(number);
            return std::to_string(number);
        });
    });
    archive.close(archives::Indit_slot);
}

}  // namespace qira::setupdesk
