// End-to-end: itemprint on a real terminal inside a private tmux server, as
// a user runs it: the stock list as ARTICON computes the stock, the price
// list in description order, the sold quantities of a month, the deletion
// of articles with a component kept, and the packaged-article list opened
// by sheetmaker with its accents.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <thread>

#include "framework/numbers.h"
#include "programs/itemprint/tests/fixture.h"
#include "stock/article_stock.h"
#include "testsupport/tmux.h"
#include "testsupport/tmux_steps.h"
#include "testsupport/tmux_walk.h"
#include "testsupport/work_folder.h"

namespace qira::itemprint::testing {
namespace {

namespace fs = std::filesystem;
using testsupport::TmuxSession;

// Whether a line of `text` holds `parts` in this order.
bool has_row(const std::string& text, const std::vector<std::string>& parts) {
    std::string pattern;
    for (const std::string& p : parts) pattern += (pattern.empty() ? "" : "[^\n]*[ |]") + std::regex_replace(p, std::regex(R"([.^$|()\[\]{}*+?\\/])"), R"(\$&)");
    return std::regex_search(text, std::regex(pattern));
}

std::string number(float value) { return archives::trim(framework::format_mask("#######.##", value)); }

class ItemPrintRun {
public:
    explicit ItemPrintRun(const std::string& name) : shop_(name) {}
    Shop& shop() { return shop_; }
    // The text of the PDF the viewer got, once it is there.
    std::string viewed_pdf() {
        fs::path pdf;
        const bool seen = testsupport::eventually([&] {
            for (const auto& entry : fs::directory_iterator(shop_.work() / "out"))
                if (entry.path().filename().string().starts_with("LASER")) pdf = entry.path();
            return !pdf.empty();
        });
        if (!seen) return "(no PDF)";
        std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the copy finished
        if (!testsupport::on_path("pdftotext")) return {};
        const std::string text = testsupport::run_program({"pdftotext", "-layout", pdf.string(), "-"}, true);
        fs::remove(pdf);
        return text;
    }

private:
    Shop shop_;
};

// itemprint on a run's shop, with the desktop's viewer standing in as the
// script that keeps each file it is shown in out/.
class ItemPrintTmux : public testsupport::ProgramWalk {
protected:
    ItemPrintTmux() : ProgramWalk("itemprint") {}

    bool open(ItemPrintRun& run, const TmuxSession& s) const {
        run.shop().archive().close_all();
        return start_with(s, run.shop(), 120, 50,
                          {"env", testsupport::viewer_keeping_pdfs(run.shop().work()), program().string()});
    }
};

TEST_F(ItemPrintTmux, StockPriceAndSoldListsAsTheUserSeesThem) {
    ItemPrintRun run("itemprint-tmux-lists");
    // The stored totals as ARTICON computes them from the documents.
    stock::StockContext context(run.shop().archive());
    stock::ArticleStock computed = stock::compute_article_stock(context, 0);
    stock::write_article_totals(context, computed);
    run.shop().archive().close_all();
    const bool pdf_text = testsupport::on_path("pdftotext");

    {
        TmuxSession s("itemprint-stock");
        ASSERT_TRUE(open(run, s));
        ASSERT_TRUE(s.shows("STAMPE ARTICOLI")) << s.screen();
        s.keys_one_by_one({"G"});
        ASSERT_TRUE(s.shows("Categoria Statistica")) << s.screen();
        s.keys_one_by_one({"Enter", "Enter", "Enter", "Enter"});
        const std::string text = run.viewed_pdf();
        if (pdf_text) {
            EXPECT_NE(text.find("STAMPA GIACENZE ARTICOLI ALLA DATA: 15/03/25 * Pag. 1"), std::string::npos) << text;
            const float loaded = computed.loads[2], unloaded = computed.unloads[2];
            EXPECT_TRUE(has_row(text, {"ARANCE CASSETTA", "100.00", number(loaded), number(unloaded),
                                       number(100 + loaded - unloaded)}))
                << text;
        }
        s.wait_for_exit_to_main_menu();
    }
    {
        TmuxSession s("itemprint-prices");
        ASSERT_TRUE(open(run, s));
        ASSERT_TRUE(s.shows("STAMPE ARTICOLI")) << s.screen();
        s.keys_one_by_one({"L"});
        ASSERT_TRUE(s.shows("Listino (0 = costo)")) << s.screen();
        s.keys_one_by_one({"Enter", "S", "Enter", "Enter", "S", "Enter", "Enter", "Enter", "Enter", "Enter"});
        const std::string text = run.viewed_pdf();
        if (pdf_text) {
            const size_t arance = text.find("ARANCE CASSETTA"), bottiglia = text.find("BOTTIGLIA VUOTA");
            ASSERT_NE(arance, std::string::npos) << text;
            EXPECT_LT(arance, bottiglia);
            EXPECT_TRUE(has_row(text, {"ARANCE CASSETTA", "12.20", "22", "12.20"})) << text;
        }
        s.wait_for_exit_to_main_menu();
    }
    {
        TmuxSession s("itemprint-sold");
        ASSERT_TRUE(open(run, s));
        ASSERT_TRUE(s.shows("STAMPE ARTICOLI")) << s.screen();
        s.keys_one_by_one({"V"});
        ASSERT_TRUE(s.shows("Articolo:")) << s.screen();
        // Any article and category; from the 5th, typed over the proposed
        // first of the month on its DD/MM/YY and then whole there.
        s.keys_one_by_one({"Enter", "Enter"});
        ASSERT_TRUE(s.shows("Dalla Data: 010325")) << s.screen();
        ASSERT_TRUE(testsupport::type_date(s, 12, 53, "050325"));
        for (int i = 0; i < 5; ++i) s.keys_one_by_one({"Enter"});
        const std::string text = run.viewed_pdf();
        if (pdf_text) {
            EXPECT_NE(text.find("STAMPA VENDUTO ( DAL: 05/03/25 --- AL: 15/03/25 )"), std::string::npos) << text;
            // 10 x 2.50 less 10%, the invoiced delivery note once, the credit note subtracted.
            EXPECT_TRUE(has_row(text, {"10/03/25", "10.00", "2.50", "22.50", "27.45"})) << text;
            EXPECT_TRUE(has_row(text, {"12.00", "27.50"})) << text;
        }
        s.wait_for_exit_to_main_menu();
    }
}

TEST_F(ItemPrintTmux, DeletionKeepsTheComponentAndTheCsvOpensInSheetmaker) {
    ItemPrintRun run("itemprint-tmux-delete");
    // A packaged article whose name carries an accent (code page 437 "è").
    run.shop().article(3, {.description = "CONFEZIONE CAFF\x8a", .price = 20, .initial = 5, .unit = "PZ", .last_cost = 8});
    {
        TmuxSession s("itemprint-delete");
        ASSERT_TRUE(open(run, s));
        ASSERT_TRUE(s.shows("STAMPE ARTICOLI")) << s.screen();
        s.keys_one_by_one({"0"});
        ASSERT_TRUE(s.shows("Vuoi procedere [S/N]:")) << s.screen();
        s.keys_one_by_one({"BSpace", "S", "Enter"});
        ASSERT_TRUE(s.shows("PROCEDO [S/N]:")) << s.screen();
        EXPECT_NE(s.screen().find("Articoli da cancellare: 1."), std::string::npos) << s.screen();
        EXPECT_TRUE(s.shows("Articoli in uso, non cancellati: 1")) << s.screen();
        s.keys_one_by_one({"BSpace", "S", "Enter"});
        ASSERT_TRUE(s.shows("Articoli cancellati: 1")) << s.screen();
        s.keys_one_by_one({"Enter"});
        s.wait_for_exit_to_main_menu();
    }
    EXPECT_TRUE(fs::exists(run.shop().work() / "ARTICO25.DAT.BAK"));
    run.shop().archive().O(Artico_slot);
    run.shop().archive().O(Compo_slot);
    EXPECT_EQ(archives::trim(read_article(run.shop().archive(), 1).description()), "ZZ");
    EXPECT_EQ(archives::trim(read_article(run.shop().archive(), 4).description()), "BOTTIGLIA VUOTA");
    {
        TmuxSession s("itemprint-excel");
        ASSERT_TRUE(open(run, s));
        ASSERT_TRUE(s.shows("STAMPE ARTICOLI")) << s.screen();
        s.keys_one_by_one({"Up", "Enter"});  // the last line, which has no letter of its own
        ASSERT_TRUE(testsupport::wait_for_file(run.shop().work() / "out" / "LISTA.xml")) << s.screen();
        const std::string sheet = testsupport::read_file(run.shop().work() / "out" / "LISTA.xml");
        EXPECT_NE(sheet.find("CONFEZIONE CAFF\xc3\xa8"), std::string::npos) << sheet;
        EXPECT_EQ(sheet.find("BOTTIGLIA"), std::string::npos);  // no components of its own
        s.wait_for_exit_to_main_menu();
    }
}

}  // namespace
}  // namespace qira::itemprint::testing
