// NUMER: the counters editor, entered by a click on a counter and run from
// it to the last; 6216: the article count. A number already handed out on
// any terminal is never handed out again: a progressive number typed lower
// than the file's is refused, and what is written goes into the record as it
// is in the file at that moment, one field at a time under its lock.
#include "archives/numtext.h"
#include "programs/setupdesk/counters.h"
#include "programs/setupdesk/setupdesk.h"

namespace qira::setupdesk {

namespace {

std::string lower_than_issued(std::string_view in_file) {
    return "Numero inferiore all'ultimo emesso (" + archives::trim(in_file) + ")";
}

}  // namespace

// INDFAT record 1 as the file holds it now.
archives::Record SetupDesk::counter_record() {
    archives::Record record;
    read_record_1(archives::Indfat_slot, record,
                  [](const archives::Record& buffer, archives::Record& into, const archives::LayoutContext&) {
                      into = buffer;
                  });
    return record;
}

void SetupDesk::read_counters() {
    const archives::Record record = counter_record();
    const auto steps = counter_steps();
    counter_values_.resize(steps.size());
    counter_typed_.assign(steps.size(), false);
    for (size_t i = 0; i < steps.size(); ++i) counter_values_[i] = stored_text(record, steps[i]);
}

int SetupDesk::NUMER(size_t first, int resume_step) {
    trace.enter("NUMER");
    const auto steps = counter_steps();
    for (size_t i = first; i < steps.size();) {
        const CounterStep& s = steps[i];
        trace.enter(s.label);
        const int code = edit(s.row, s.col, s.width, counter_values_[i]);
        if (clicked_.kind != ClickKind::none) return click_step(resume_step);
        if (code == framework::kExitEsc) {  // FINU without writing
            show_counters();
            return resume_step;
        }
        if (code == framework::kExitUp && i > 0) {
            --i;
            continue;
        }
        const std::string answer = edited();
        if (s.progressive) {
            const std::string in_file = stored_text(counter_record(), s);
            if (lowers(answer, in_file)) {
                notice("Progressivi", lower_than_issued(in_file));
                continue;
            }
        }
        if (archives::trim(answer) != archives::trim(counter_values_[i])) {
            counter_values_[i] = answer;
            counter_typed_[i] = true;
        }
        show_counters();
        ++i;
    }
    // NU50 accepted: every counter typed and not yet written goes alone into
    // the record as the file holds it now.
    for (size_t i = 0; i < steps.size(); ++i) {
        if (!counter_typed_[i]) continue;
        const CounterWrite w = write_counter(archive, steps[i], counter_values_[i]);
        if (!w.written) notice("Progressivi", lower_than_issued(w.in_file));
    }
    read_counters();
    show_counters();
    return resume_step;
}

// 6216: ESC leaves the count as it is; a count lower than the file's would
// hide articles and let the next new one overwrite another, so it is refused.
int SetupDesk::r6216() {
    trace.enter(6216);
    for (;;) {
        const int code = edit(kArticleRow, kArticleCol, kArticleWidth, article_count_);
        if (clicked_.kind != ClickKind::none) return click_step(step::first_field);
        if (code == framework::kExitEsc) break;
        const CounterWrite w = write_article_count(archive, edited());
        article_count_ = w.written ? edited() : w.in_file;
        show_counters();
        if (w.written) break;
        notice("Articoli", lower_than_issued(w.in_file));
    }
    show_counters();
    return step::first_field;
}

}  // namespace qira::setupdesk
