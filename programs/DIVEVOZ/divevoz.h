// DIVEVOZ: the land register of the citrus growers. A member (a supplier
// of the company) has a fixed number of crop numbers; each used one holds a
// crop with its cadastral data, planting data and up to twenty product rows
// with the quantities the member commits to deliver.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "archives/layouts.h"
#include "framework/windows.h"
#include "programs/DIVEVOZ/declarations.h"
#include "programs/DIVEVOZ/totals.h"
#include "citrus/citrus_program.h"

namespace qira::divevoz {

// The dotted template of an empty product row.
std::string empty_row_text();

class Divevoz : public citrus::CitrusProgram {
public:
    Divevoz(console::Console& console, std::vector<std::string> args);

protected:
    void set_title() override;
    void open_data_files() override;
    int first_step() const override { return 100; }
    int run_step(int step) override;
    void r9010() override;

private:
    enum Step { kMember = 100, kCropNumber = 3000, kLoad = 3050, kCropFields = 3100, kRows = 3290, kCheck = 3344,
                kSave = 3350, kLeaveCrop = 3400, kLeaveMember = 3500 };

    // Screens.
    void r10000();
    void r10100();
    void r31500();
    void r31510();
    void show_product_row(int r);
    void help_line(std::string_view text);

    // Member and crop number.
    int r100();
    int r3000();
    int r3050();
    int r6700();
    int r3400();
    int r3500();
    long crop_key_record(long crop_number) const;
    long stored_crop_record(long crop_number);

    // The crop's fields, its rows, the check and the save.
    int crop_fields();
    int parcels(int& exit);
    int product_rows();
    int FICOLT();
    int r3350();
    void ANNP();

    // Commitment totals and their distribution over an article's rows.
    void X65000();
    void distribution(long article, const ArticleTotals& totals);
    // The declarations.
    void r64000();
    void r64100();
    void r64200();
    std::vector<std::string> declaration_text(const char* stem);
    DeclarationInput declaration_input(const char* stem);
    void print_declaration(int prompt_row, const std::function<std::vector<std::string>()>& lines);
    framework::SavedScreen print_window(int bottom, int right, const char* title);
    // Season 1 ("2024/2025") and the ones `later` seasons after it.
    std::string season_text(int later) const;

    // The shown season: a label stepped with the page keys on the rows.
    void X65200();
    void X65100(int exit);

    // Article texts of a product row.
    struct ArticleTexts {
        std::string species, variety;
        float quintals_per_hectare = 0;
    };
    ArticleTexts article_texts(long code);

    long member_ = 0;
    std::string member_text_;
    long per_member_ = 200;
    long crop_number_ = 0;
    long crop_record_ = 0;
    bool new_crop_ = false;
    int first_empty_row_ = 1;
    int resume_label_ = 0;  // the crop field entry goes back to, 0: the first
    archives::Coltur crop_;
    archives::Impegn commitments_;
    int season_step_ = 0;
    std::string season_label_;
    std::string member_bar_, crop_number_bar_, crop_bar_, rows_bar_;
};

}  // namespace qira::divevoz
