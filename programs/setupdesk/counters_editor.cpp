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

int SetupDesk::NUMER(size_t first, int resume_step) {
    trace.enter("NUMER");
    const auto steps = counter_steps();
    counter_typed_.resize(steps.size());
    for (size_t i = first; i < steps.size();) {
        const CounterStep& s = steps[i];
        trace.enter(s.label);
        const std::string before = s.field.of(counters_);
        const int code = edit(s.row, s.col, s.width, before);
        if (clicked_.kind != ClickKind::none) return click_step(resume_step);
        if (code == framework::kExitEsc) {  // FINU without writing
            show_counters();
            return resume_step;
        }
        if (code == framework::kExitUp && i > 0) {
            --i;
            continue;
        }
        const std::string answer = field.result;
        if (s.progressive) {
            archives::Indfat in_file;
            read_record_1(archives::Indfat_slot, in_file, archives::L_11);
            if (lowers(answer, s.field.of(in_file))) {
                notice("Progressivi", lower_than_issued(s.field.of(in_file)));
                continue;
            }
        }
        if (archives::trim(answer) != archives::trim(before)) {
            s.field.set(counters_, answer);
            counter_typed_[i] = true;
        }
        show_counters();
        ++i;
    }
    // NU50 accepted: every counter typed and not yet written goes alone into
    // the record as the file holds it now.
    for (size_t i = 0; i < steps.size(); ++i) {
        if (!counter_typed_[i]) continue;
        const CounterWrite w = write_counter(archive, steps[i], steps[i].field.of(counters_));
        counter_typed_[i] = false;
        if (!w.written) notice("Progressivi", lower_than_issued(w.in_file));
    }
    read_record_1(archives::Indfat_slot, counters_, archives::L_11);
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
        const CounterWrite w = write_article_count(archive, field.result);
        article_count_ = w.written ? field.result : w.in_file;
        show_counters();
        if (w.written) break;
        notice("Articoli", lower_than_issued(w.in_file));
    }
    show_counters();
    return step::first_field;
}

}  // namespace qira::setupdesk
