// The entry loop of the form: one routine per field in the Enter order, the
// first field's keys to the sub-windows, the click hook, saving (SALPA) and
// leaving.
#include "programs/setupdesk/setupdesk.h"

namespace qira::setupdesk {

int SetupDesk::run_step(int next) {
    if (next > step::field && next <= step::field + kNotePositionField) return field_routine(next - step::field);
    switch (next) {
        case step::form: return r5();
        case step::first_field: return r6210();
        case step::note_lines: return r6300(1);
        case step::save: return SALPA();
        default: return step::exit;
    }
}

// 6210: the first field of the record, then the first field routine.
int SetupDesk::r6210() {
    settings.par_0 = "E";
    return step::field + kFirstField;
}

// One field: its default in place of a value it does not take, the edit,
// then the key that ended it. A wrong answer beeps and the field is edited
// again from its old value. F2 saves with the answer just typed, once it is
// checked and stored.
int SetupDesk::field_routine(int number) {
    const FormField& f = form_field(number);
    trace.enter(f.routine);
    if (number == kFirstField) show_bar(bars_.main);
    if (number == kFirstField + 1) show_bar(bars_.save);
    const std::string start = starting_text(f, settings);
    for (;;) {
        const int code = edit(f.row, f.col, f.width, start);
        if (clicked_.kind != ClickKind::none) return click_step(step::field + number);
        if (code == framework::kExitUp) return previous_field(number);
        // 6400: leaving, once the changes not yet saved are saved or given up.
        if (code == framework::kExitEsc) return settle_changes() ? step::exit : step::field + number;
        if (number == kFirstField && code >= 2 && code <= 9) return first_field_keys(code);
        const std::string answer = edited();
        if (!accepts(f, answer)) {
            beep();
            continue;
        }
        f.target.set(settings, answer);
        show_field(f);
        if (number == kOilRegisterField && archives::trim(answer) == "N") {
            clear_oil_register(settings);
            for (int n = kOilRegisterField + 1; n < kAfterOilRegister; ++n) show_field(form_field(n));
            if (code != 2) return step::field + kAfterOilRegister;
        }
        if (code == 2) return step::save;
        return next_field(number);
    }
}

// F2-F9 on the first field: the sub-windows, after the changes not yet saved
// are saved or given up; the form is drawn again after them.
int SetupDesk::first_field_keys(int exit_code) {
    if (!settle_changes()) return step::field + kFirstField;
    field.zone_flag = 0;
    switch (exit_code) {
        case 2: return r42000();
        case 3: return r43000();
        case 4: return r45000();
        case 5: return COMME();
        case 6: return r2000();
        case 7: return INVIEM();
        case 9: return PASS();
        default: return step::form;  // F8: the cost-centre routine does nothing
    }
}

int SetupDesk::next_field(int number) const {
    if (number == kNotePositionField) return step::note_lines;
    return step::field + number + 1;
}

int SetupDesk::previous_field(int number) const {
    if (number == kFirstField) return step::field + kScheduleCheckField;
    return step::field + number - 1;
}

// CHAINP: the click hook set clicked_; go to the field clicked, into the
// note lines from the first, into the counters editor at the counter, or to
// the article count. `resume_step` is the field being edited.
int SetupDesk::click_step(int resume_step) {
    const ClickTarget target = std::exchange(clicked_, ClickTarget{});
    switch (target.kind) {
        case ClickKind::field:
            show_bar(bars_.save);
            return step::field + target.index;
        case ClickKind::note_lines: return step::note_lines;
        case ClickKind::counter: return NUMER(static_cast<size_t>(target.index), resume_step);
        case ClickKind::article_count: return r6216();
        case ClickKind::none: break;
    }
    return resume_step;
}

// SALPA: record 1 of PARAM written from the program's fields, then the form
// again from its first field.
int SetupDesk::SALPA() {
    trace.enter("SALPA");
    settings.par_0 = "E";
    write_record_1(archives::Param_slot, settings, archives::W_7);
    shown_ = settings;
    return step::form;
}

bool SetupDesk::unsaved_changes() const {
    archives::Record now(archives::Param_length), before(archives::Param_length);
    archives::W_7(settings, now);
    archives::W_7(shown_, before);
    return now.text(0, archives::Param_length) != before.text(0, archives::Param_length);
}

char SetupDesk::ask_yes_no(std::string_view question) {
    framework::SavedScreen saved =
        framework::FINAPRI(screen.screen(), framework::message_window(20, 40, 24, 90), "Parametri");
    show(22, 43, question, 0, 11);
    const int zone_flag = std::exchange(field.zone_flag, 0);
    char answer = 0;
    for (;;) {
        field.upper_case = 1;
        if (edit(22, 44 + static_cast<int>(question.size()), -1, "") == framework::kExitEsc) break;
        const std::string typed = archives::trim(edited());
        if (typed == "S" || typed == "N") {
            answer = typed[0];
            break;
        }
        beep();
    }
    field.zone_flag = zone_flag;
    framework::FINCHIU(screen.screen(), std::move(saved));
    return answer;
}

bool SetupDesk::settle_changes() {
    if (!unsaved_changes()) return true;
    switch (ask_yes_no("Salvo le modifiche [S/N]")) {
        case 'S': SALPA(); return true;
        case 'N': return true;
        default: return false;
    }
}

}  // namespace qira::setupdesk
