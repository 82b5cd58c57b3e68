// 9000: the exit. The tank stock check runs once, when the settings ask
// for it, before the main menu takes over.
#include "framework/print_job.h"
#include "programs/DEROR/deror.h"
#include "stock/tank_check.h"

namespace qira::deror {

// Built anew for each call, so the work date and document count are those of the moment. It points
// to this program's screen and trace and must not outlive them.
stock::StockContext Deror::stock_context() {
    stock::StockContext context(archive);
    context.screen = &screen;
    context.settings = stock::StockSettings::from(settings);
    context.work_date = work.work_date;
    context.company_name = archives::trim(company.company_name);
    context.document_count = document_count_;
    context.trace = &trace;
    context.terminal = terminal_hooks();
    context.terminal_suffix = terminal_suffix();
    return context;
}

// Output still pending is flushed before the terminal is handed over. Both hooks hold this object
// and are valid only as long as it lives.
process::TerminalHooks Deror::terminal_hooks() {
    process::TerminalHooks hooks;
    hooks.leave = [this] {
        console.flush();
        console.backend().suspend();
    };
    hooks.restore = [this] { console.backend().resume(); };
    return hooks;
}

bool Deror::print_job(std::string_view title, std::string_view options,
                      const std::function<void(framework::PrintJob&)>& fill, std::string_view pitch,
                      size_t line_width, std::filesystem::path* made) {
    framework::PrintJob job;
    job.options = std::string(options);
    job.pitch = std::string(pitch);
    job.line_width = line_width;
    job.suffix = terminal_number;
    job.terminal_hooks = terminal_hooks();
    // The user says where the print goes (or that it does not), in a window
    // of its own over the screen of the print.
    framework::SavedScreen asked =
        framework::FINAPRI(screen.screen(), framework::form_window(20, 30, 24, 80), std::string(title));
    job.prompt_row = 22;
    job.prompt_column = 33;
    job.prompt_colour = console::make_attr(0, 7);
    std::string problem;
    const int answer = job.SW01(screen.screen(), prompt_hooks(), &problem);
    framework::FINCHIU(screen.screen(), std::move(asked));
    // The window is already closed, so a message appears on the print's own screen. Answer 10
    // without a problem ends silently.
    if (answer == 10) {
        if (!problem.empty()) notice(title, problem);
        return false;
    }
    // The destinations are noted before STAWW and put back after it, so that fill and STAWWS work
    // with the user's choice. When STAWW leaves both empty, the job ends here without a message
    // and nothing is filled.
    const std::string chosen_a = job.destination_a, chosen_b = job.destination_b;
    const framework::Outcome started = job.STAWW();
    if (!started.ok) {
        notice(title, started.message);
        return false;
    }
    if (job.destination_a.empty() && job.destination_b.empty()) return false;
    job.destination_a = chosen_a;
    job.destination_b = chosen_b;
    fill(job);
    const framework::Outcome ended = job.STAWWS();
    if (!ended.ok) {
        notice(title, ended.message);
        return false;
    }
    // Set only on success; on every false return the caller's path stays untouched.
    if (made) *made = job.file(job.effective_print_file());
    return true;
}

// Both functions refer to the job itself, so the result may be used only while the job exists.
ListOutput job_output(framework::PrintJob& job) {
    return {[&job](std::string_view text) { job.line(text); }, [&job](std::string_view text) { job.write(text); }};
}

void Deror::r9000() {
    trace.enter(9000);
    if (!exit_checked_ && (settings.par_mod_oil_packing == "S" || settings.par_mod_pomace == "S")) {
        // Set before the check, so that a check that fails is not run again at the next exit. Its
        // error is only shown and the exit goes on.
        exit_checked_ = true;
        stock::StockContext context = stock_context();
        const stock::TankCheckResult checked = stock::LCIST(context, 1, 0);
        if (!checked.error.empty()) notice("CONTROLLO CISTERNE", checked.error);
    }
    ConsoleProgram::r9000();
}

}  // namespace qira::deror
