// Start-up of the counter sale: the company code from the terminal, the
// counter-sale settings, the key bars, the title and the counts.
#include "archives/numtext.h"
#include "framework/dates.h"
#include "framework/legend.h"
#include "programs/tilldesk/tilldesk.h"

namespace qira::tilldesk {

namespace {
// True for exactly "S". An empty flag, "s" or "S" with a blank behind it means no, since nothing
// is trimmed here.
bool yes(const std::string& flag) { return flag.size() == 1 && flag[0] == 'S'; }
}  // namespace

TillSettings till_settings(const archives::Param& param) {
    TillSettings till;
    const std::string search = archives::trim(param.par_4);
    // The setting is trimmed first, so " 3 " selects 3. More than one character, a digit above 4
    // or an empty setting keeps the default 0.
    if (search.size() == 1 && search[0] >= '0' && search[0] <= '4') till.automatic_search = search[0] - '0';
    // An exact "N" forbids the sale; an empty setting lets it through.
    till.sale_beyond_stock = param.par_unload_zero_stock != "N";
    if (param.par_counter_qty_price == "Q" || param.par_counter_qty_price == "N")
        till.quantity_prompt = param.par_counter_qty_price[0];
    till.search_always = yes(param.par_counter_search_always);
    till.shared_tanks = yes(param.par_shared_tanks);
    return till;
}

TillDesk::TillDesk(console::Console& console_, std::vector<std::string> args_)
    : ConsoleProgram(console_, std::move(args_)) {}

// 60000 with the company-code override "P": the company code always comes
// from the terminal's configuration.
void TillDesk::r60000() {
    // Set before the base step runs, so that the step finds the override in place.
    terminal.company_switch_override.assign(1, 'P');
    ConsoleProgram::r60000();
}

void TillDesk::read_settings() {
    ConsoleProgram::read_settings();
    // Follows the base call because it is derived from `settings`.
    till_ = till_settings(settings);
}

void TillDesk::fill_tables() {
    ConsoleProgram::fill_tables();
    screen.legend_layout.assign(1, '2');
    field.key_mask = "11111111111";
    using framework::function_tags;
    // F2 clears the archive and F9 the receipt total at this prompt, while F9 on the amount opens
    // the price lists, so each prompt needs a bar of its own.
    bars_.prompt = function_tags({{2, "Azz Archiv"}, {9, "Azz Totale"}}, "Pag", "Mov");
    bars_.article = function_tags({});
    bars_.amount = function_tags({{9, "Listini"}});
    bars_.choice = function_tags({});
}

void TillDesk::set_title() {
    console.set_size(50, 120);
    // NULs become blanks first, so that trim() can take them off the release text.
    console.set_title(":: Olvenio W " + archives::trim(archives::nul_to_blank(work.release_text)) + " :: " +
                      framework::DATBAR(work.work_date) + "   [ Azienda: " + terminal.company_code + "  " +
                      archives::trim(company.company_name) + " ] .tilldesk.");
}

// The article count, the last movement, and the files the sale keeps open.
void TillDesk::open_data_files() {
    archives::Indart articles;
    read_record_1(archives::Indart_slot, articles, archives::L_5);
    article_count_ = archives::whole(articles.article_count.text);
    archives::Incist tanks;
    read_record_1(archives::Incist_slot, tanks, archives::L_81);
    tank_count_ = archives::whole(tanks.tank_count.text);
    archives::Codes codes = archive.codes();
    codes.company = codes.archive;
    // Has to come before the first movement_count(), which reads the counter through these codes.
    counters_.codes() = codes;
    archive.set_party_type(2);
    archive.O(archives::Artico_slot);
    archive.O(archives::Movban_slot);
    // With 200 movements counted, the receipt starts at 201, 201 is also the number proposed, and
    // the last one listed is 200.
    receipt_first_ = movement_count() + 1;
    proposed_ = receipt_first_;
    last_listed_ = movement_count();
}

// The last movement number, as the counter holds it now.
long TillDesk::movement_count() {
    archives::Archive& counters = counters_;
    counters.O(archives::Indfat_slot);
    // Fetched again on each call, because another till of the same folder may have raised the
    // counter meanwhile.
    counters.get(archives::Indfat_slot, 1);
    archives::Indfat fields;
    archives::L_11(counters.buffer(archives::Indfat_slot), fields);
    return archives::whole(fields.indfat_text);
}

archives::Artico TillDesk::read_article(long number) {
    archives::Artico article;
    // Relies on open_data_files() having opened the article file.
    archive.get(archives::Artico_slot, number);
    archives::L_6(archive.buffer(archives::Artico_slot), article);
    return article;
}

}  // namespace qira::tilldesk
