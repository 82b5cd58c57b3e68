// The article import list over any bytes: every line is either planned or
// rejected, a planned article has one value for each target field, is
// numbered by its line and carries a date that exists (or none).
#include "framework/dates.h"
#include "fuzz/fuzz_support.h"
#include "programs/itemdesk/article_import.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace qira;
    const itemdesk::ImportPlan plan = itemdesk::plan_import(fuzz::as_text(data, size));
    fuzz::require(plan.articles.size() + plan.rejected.size() == static_cast<size_t>(plan.lines),
                  "every line planned or rejected");
    long previous = 0;
    for (const itemdesk::ImportedArticle& a : plan.articles) {
        fuzz::require(a.number > previous && a.number <= plan.lines, "articles in line order");
        previous = a.number;
        fuzz::require(a.values.size() == 10, "one value a target field");
        const std::string& date = a.values.back();
        fuzz::require(date.empty() || framework::r21000(date) == 0, "a date that exists");
    }
    fuzz::require(itemdesk::rejected_summary(plan).size() <= 4, "a few lines of report");
    return 0;
}
