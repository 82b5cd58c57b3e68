// A scratch working folder with a small archive: articles (one a kit of two
// components), a production, CA, FT, RC and PR documents, register
// movements (a transfer among them), a counter sale, two tanks and the
// oil-kind table. Each test gets a fresh copy.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "archives/archive.h"
#include "archives/document_lines.h"
#include "archives/layouts.h"
#include "archives/numtext.h"
#include "stock/context.h"
#include "testsupport/company.h"
#include "testsupport/work_folder.h"

namespace qira::stock::testing {

namespace fs = std::filesystem;
using namespace archives;

inline Num num(float v) { return number_field(v); }

using testsupport::read_file;

// The tests write files into folders of the mill's layout that are not there yet.
inline void write_file(const fs::path& p, std::string_view text) {
    // A bare file name has an empty parent path, so the current folder stands in for it.
    fs::create_directories(p.parent_path().empty() ? fs::path(".") : p.parent_path());
    testsupport::write_file(p, text);
}

// SetUp builds the members in order of dependence and TearDown releases them in reverse: company_
// and context_ are built on *archive_, so they go before it, and the folder goes last. A test
// starts from the archive filled by build() and changes single records with the helpers before it
// runs a routine.
class StockFixture : public ::testing::Test {
protected:
    void SetUp() override {
        folder_.emplace("qira-stock", "KOVORA");
        dir_ = folder_->path();
        codes_.year = "24";
        codes_.company = "001";
        codes_.archive = "001";
        archive_ = std::make_unique<Archive>(codes_);
        company_ = std::make_unique<testsupport::Company>(*archive_);
        context_ = std::make_unique<StockContext>(*archive_);
        context_->work_date = "311224";
        context_->company_name = "OLEIFICIO DI PROVA";
        // With this on, the counter sale of 7 counts among article 3's unloads, 284 in all; a test
        // turns it off and expects 277.
        context_->settings.counter_sales = true;
        build();
    }
    void TearDown() override {
        // use_fake_programs points this variable into the scratch folder, which is about to go, so
        // it is set back for the next test in the same process.
        setenv("QIRA_BIN_DIR", QIRA_BIN_DIR, 1);
        unsetenv("FAKE_SELEZ");
        context_.reset();
        company_.reset();
        archive_.reset();
        folder_.reset();
    }

    // The search tool and the PDF viewer: stand-ins that record how they
    // were started (and answer as $FAKE_SELEZ says).
    void use_fake_programs() {
        fs::create_directories(dir_ / "bin");
        // Both names link to one program, which names its .ARGS file after the name it was started
        // by, so the two are recorded apart. A link that already exists makes create_symlink
        // throw: call this once per test.
        for (const char* name : {"RERAZ", "xdg-open"})
            fs::create_symlink(fs::path(QIRA_BIN_DIR) / "stock_fake_program", dir_ / "bin" / name);
        setenv("QIRA_BIN_DIR", (dir_ / "bin").c_str(), 1);
        unsetenv("FAKE_SELEZ");
    }

    // Record k of a slot, packed from its fields by the company builder.
    template <typename Fields>
    void put(int slot, long k, const Fields& f, void (*w)(const Fields&, Record&)) {
        // The writer w must be the one for this slot's layout: the compiler matches it to the type
        // of f, but nothing ties either to the slot number.
        company_->put(slot, k, f, w);
    }

    // Leaves the loaded and unloaded totals unset, so what a test reads there later comes from the
    // routine it ran.
    void article(long n, std::string description, float opening = 0, std::string composed = "") {
        Artico f;
        f.art_description = std::move(description);
        f.art_stock_initial = num(opening);
        f.art_has_components = std::move(composed);
        put(6, n, f, W_6);
    }
    void component(long article, int k, long component, float qty) {
        Compo f;
        f.comp_article = num(static_cast<float>(component));
        f.comp_qty = num(qty);
        // Each article owns fifteen consecutive records, so the components of article 2 start at
        // (2 - 1) * 15 + 1 = 16. Keep k within 1 to 15, since 16 would land on the next article's
        // first. The kit's own number is stored nowhere in the record, only in its position.
        put(3, (article - 1) * 15 + k, f, W_3);
    }
    // One document is spread over three slots under the same number: type and mark in 9, date in
    // 12, reason in 14. Its lines are written apart, so a test can change the type of a document
    // and keep them.
    void document(long n, std::string type, std::string date, std::string reason = "", std::string flag = "") {
        Tipfat t;
        t.doc_type = std::move(type);
        t.invoiced_mark = std::move(flag);
        put(9, n, t, W_9);
        Intfat h;
        h.doc_date = std::move(date);
        put(12, n, h, W_12);
        Datfat d;
        d.doc_reason = std::move(reason);
        put(14, n, d, W_14);
    }
    void line(long n, int k, float qty, long article, std::string lot = "", long tank = 0, std::string oil = "") {
        Fattur l;
        l.line_qty = num(qty);
        l.line_article = article ? std::to_string(article) : "";
        // Both halves of a line, slot 18 and slot 19, go under the same record number, which is
        // what joins the quantity and article to the lot, tank and oil kind.
        put(18, document_line_record(n, k), l, W_18);
        Fatdor e;
        e.line_lot = std::move(lot);
        e.line_tank = tank ? std::to_string(tank) : "";
        e.line_oil_kind = std::move(oil);
        put(19, document_line_record(n, k), e, W_19);
    }
    // A tank of 0 is stored as blank text, while an article of 0 goes in as a number.
    void register_move(long k, std::string kind, std::string date, float qty, long tank, long end_tank,
                       long article, long end_article, std::string category = "2", std::string end_category = "2") {
        Morego m;
        m.reg_movement_kind = std::move(kind);
        m.reg_operation_date = std::move(date);
        m.reg_bulk_kg = num(qty);
        m.reg_tank = tank ? std::to_string(tank) : "";
        m.reg_end_tank = end_tank ? std::to_string(end_tank) : "";
        m.reg_article = num(static_cast<float>(article));
        m.reg_end_article = num(static_cast<float>(end_article));
        m.reg_category = std::move(category);
        m.reg_end_category = std::move(end_category);
        m.reg_operation_code = "T1";
        put(84, k, m, W_84);
    }
    void tank(long t, std::string name, float capacity, float opening, std::string category, std::string organic) {
        Cister c;
        c.tank_description = std::move(name);
        c.tank_code = "C" + std::to_string(t);
        c.tank_capacity = num(capacity);
        c.tank_opening_kg = num(opening);
        // The category is given as text with the value left at 0: tank_accepts compares the text
        // alone.
        c.tank_category = Num{std::move(category), 0};
        c.tank_organic = std::move(organic);
        company_->tank(t, c);
    }
    // Routines trust these counts over the files: a document past the count is not read, so a test
    // that adds document 5 and wants it counted must also raise the first argument to 5.
    void counts(long documents, long productions, long counter_sales, long register_moves) {
        Indfat f;
        f.doc_count = std::to_string(documents);
        f.production_count = std::to_string(productions);
        f.indfat_text = std::to_string(counter_sales);
        f.register_move_count = num(static_cast<float>(register_moves));
        put(11, 1, f, W_11);
    }

    // The file of a slot, as named for the fixture's codes.
    std::string file_of(int slot) {
        archive_->O(slot);
        return archive_->name(slot);
    }
    // Reads the record again from the archive and hands back an unpacked copy, so a later get on
    // the slot does not change it.
    Artico read_article(long n) {
        archive_->O(6);
        archive_->get(6, n);
        Artico f;
        L_6(archive_->buffer(6), f);
        return f;
    }
    Cister read_tank(long t) {
        archive_->O(82);
        archive_->get(82, t);
        Cister f;
        L_82(archive_->buffer(82), f);
        return f;
    }

    // The totals the tests expect are worked out from these quantities, so changing one here means
    // working them out again.
    void build() {
        Indart ia;
        ia.article_count = num(7);
        put(5, 1, ia, W_5);
        article(1, "OLIO EVO SFUSO", 1000);
        article(2, "BOTTIGLIA OLIO 0.75", 0, "X");
        article(3, "VETRO 0.75", 500);
        article(4, "OLIO EVO FILTRATO");
        // Totals of an earlier run whose movements are gone.
        Artico stale;
        stale.art_description = "ARTICOLO SENZA MOVIMENTI";
        stale.art_stock_initial = num(5);
        // No movement names article 5, so a rebuild has to blank 99 and 11 and keep the opening 5.
        stale.art_stock_loaded = num(99);
        stale.art_stock_unloaded = num(11);
        put(6, 5, stale, W_6);
        article(6, "EXTRAVERGINE IN CISTERNA");
        article(7, "EXTRAVERGINE BIO IN CISTERNA");
        component(2, 1, 1, 0.75f);
        component(2, 2, 3, 1);

        Produ p;
        p.prod_article = num(2);
        p.prod_date = "010324";
        p.prod_pieces = num(200);
        p.prod_unit_cost = num(2.5f);
        // The invoice line for article 2 below names this same lot, so 200 produced less 80 sold
        // leaves 120.
        p.prod_lot = "L1";
        put(24, 1, p, W_24);

        document(1, "CA", "050324");
        line(1, 1, 500, 1, "", 1, "SE");
        document(2, "FT", "150324", "VEN001");
        line(2, 1, 80, 2, "L1");
        line(2, 2, 100, 1, "", 2, "SE");
        line(2, 3, 5, 99, "", 9, "SE");  // an article and a tank that do not exist
        document(3, "RC", "160324");
        line(3, 1, 3, 3);
        document(4, "PR", "170324");
        // A PR line moves no article stock: article 1's unloads come to 610 without these 50.
        line(4, 1, 50, 1, "", 1, "SE");

        // The oil changes article on the way: 300 leaves article 1 and tank 1 and enters article 4
        // and tank 2.
        register_move(1, "X", "200324", 300, 1, 2, 1, 4);
        // No end tank and no end article: a plain load of 40 of article 4 into tank 2.
        register_move(2, "C", "250324", 40, 2, 0, 4, 0);

        Movban sale;
        sale.sale_date = "260324";
        sale.sale_article = num(3);
        sale.sale_quantity = num(7);
        put(15, 1, sale, W_15);

        counts(4, 1, 1, 2);

        // The two tanks share a category and differ in the organic mark.
        tank(1, "CISTERNA UNO", 10000, 2000, "2", "");
        tank(2, "CISTERNA DUE", 5000, 0, "2", "X");

        // Record 1 is the head and lots start at record 2, so a single lot goes with a count of 2.
        Lotti head;
        head.lot_count = num(2);
        put(30, 1, head, W_30);
        Lotti old_lot;
        old_lot.lot_number = "L0";
        old_lot.lot_article = num(2);
        old_lot.lot_date = "010124";
        old_lot.lot_qty_produced = num(10);
        old_lot.lot_qty_unloaded = num(10);
        put(30, 2, old_lot, W_30);

        // The record number is the oil kind and the field is its article, so kind 1 is article 6
        // and kind 5 is article 7.
        Artcis kind;
        kind.oil_kind_article = num(6);
        put(83, 1, kind, W_83);
        kind.oil_kind_article = num(7);
        put(83, 5, kind, W_83);
        kind.oil_kind_article = num(0);
        // Kind 30 names no article; writing it stretches the table to thirty records.
        put(83, 30, kind, W_83);
        // Leaves no slot open, so code that reads one must open it first, as read_article does
        // with O.
        archive_->close_all();
    }

    std::optional<testsupport::WorkAndRoot> folder_;
    fs::path dir_;
    Codes codes_;
    std::unique_ptr<Archive> archive_;
    std::unique_ptr<testsupport::Company> company_;
    std::unique_ptr<StockContext> context_;
};

}  // namespace qira::stock::testing
