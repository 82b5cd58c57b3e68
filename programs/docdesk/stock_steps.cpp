// The recomputations the document program runs: the stock module's, and
// the balance check, on its own archive and screen, with the settings and
// work date of this run.
#include "archives/record.h"
#include "documents/balances.h"
#include "programs/docdesk/docdesk.h"
#include "stock/article_stock.h"
#include "stock/oil_kinds.h"
#include "stock/tank_check.h"
#include "framework/windows.h"
#include "platform/outside/outside.h"

namespace qira::documents {

namespace {

// A failure of a recomputation, kept to be said before the program ends.
void keep(std::string& messages, const std::string& error) {
    if (error.empty()) return;
    if (!messages.empty()) messages += "\n";
    messages += error;
}

}  // namespace

stock::StockContext DocDesk::stock_context() {
    stock::StockContext context(archive);
    context.screen = &screen;
    context.settings = stock::StockSettings::from(settings);
    context.work_date = work.work_date;
    context.company_name = archives::trim(company.company_name);
    context.terminal.leave = [this] {
        console.flush();
        console.backend().suspend();
    };
    context.terminal.restore = [this] { console.backend().resume(); };
    context.terminal_suffix = terminal_suffix();
    context.document_count = state_.doc_count;
    return context;
}

DocDesk::StockSteps DocDesk::module_stock_steps() {
    StockSteps steps;
    steps.LEGFRA = [this] {
        stock::StockContext context = stock_context();
        keep(stock_errors_, stock::LEGFRA(context).error);
    };
    steps.ARTICON = [this] {
        stock::StockContext context = stock_context();
        keep(stock_errors_, stock::ARTICON(context, 0).error);
    };
    steps.LCIST = [this] {
        stock::StockContext context = stock_context();
        keep(stock_errors_, stock::LCIST(context, 1, 0).error);
    };
    steps.CONSAL = [this] {
        keep(stock_errors_, CONSAL(archive, &screen));
        open_party_type_ = 0;  // the check leaves slot 2 on the suppliers
    };
    return steps;
}

// VCIST: the tank check with its list, from line entry; the tank chosen in
// the list, or -1. The check works on its own context, so the document on
// screen stays as it is.
long DocDesk::VCIST() {
    trace.enter("VCIST");
    stock::StockContext context = stock_context();
    const stock::TankCheckResult checked = stock::LCIST(context, 0, 0);
    if (!checked.error.empty()) notice("CISTERNE", checked.error);
    return checked.choice > 0 ? checked.choice : -1;
}

// SPCOD: the older operation codes (CODREG) in the text editor, the
// terminal lent to it until it ends.
void DocDesk::SPCOD() {
    trace.enter("SPCOD");
    framework::SavedScreen saved = framework::FINAPRI(screen.screen(), framework::message_window(1, 1, 5, 5), "");
    const process::Outcome opened = outside::edit_text_file("CODREG", terminal_hooks());
    framework::FINCHIU(screen.screen(), std::move(saved));
    if (!opened.ok) notice("CAUSALI", opened.message);
}

}  // namespace qira::documents
