// What the article reports read: the articles with the numbers the reports
// work with, their orders, the parties, the stored documents and their
// lines, and the rule by which a document counts as a sale or a purchase.
// Every report of itemprint reads through here, so one rule serves them all.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "archives/archive.h"
#include "archives/layouts.h"
#include "framework/print_job.h"

namespace qira::itemprint {

// What the reports share: the open archive (COMPO, ARTICO, TAGLIE, CATEG,
// MOVBAN and the document files), the counts read at the start and the
// company's texts.
struct Books {
    explicit Books(archives::Archive& archive_) : archive(archive_) {}
    archives::Archive& archive;
    std::string company_name;
    std::string work_date;  // DDMMYY
    long articles = 0;
    long customers = 0;
    long suppliers = 0;
    long documents = 0;
    long counter_sales = 0;
    long categories = 0;
    bool four_decimal_prices = false;  // the settings' price decimals are 4
    std::string terminal_suffix;       // names the work files of a terminal

    // The mask prices print with, and the decimals price lists are kept to.
    std::string price_mask() const { return four_decimal_prices ? "####,###.####" : "##,###,###.##"; }
    int price_decimals() const { return four_decimal_prices ? 4 : 2; }
};

// 22000/22050: an article with the numbers the reports use.
struct Article {
    long number = 0;
    archives::Artico fields;
    float inventory = 0, loaded = 0, unloaded = 0, stock = 0;
    std::array<double, 10> prices{};  // price lists 1 to 10
    double last_cost = 0;
    double average_cost = 0;
    float vat_rate = 0;  // whole percent plus hundredths
    float pieces = 0;    // pieces per package
    float coefficient = 0;  // litres per unit
    long category = 0, subcategory = 0;
    std::array<long, 5> suppliers{};
    bool has_components = false;

    const std::string& description() const { return fields.art_description; }
    // The coefficient the coefficient prints use: 0 counts as 1.
    float sold_coefficient() const { return coefficient == 0 ? 1.0f : coefficient; }
};

// Article r of ARTICO (and its COMPO rows); a record never written reads blank.
Article read_article(archives::Archive& archive, long r);
// Every article, 1 to the count (index 0 unused).
std::vector<Article> read_articles(Books& books);

// 50000: article numbers ordered by the whole description, equal
// descriptions by number. 51000: the same by alternative code 2.
std::vector<long> order_by_description(const std::vector<Article>& articles);
std::vector<long> order_by_alt_code2(const std::vector<Article>& articles);

// A party as the reports show it.
struct PartyRow {
    std::string name;  // 40
    std::string town;  // 40
    std::string zone;  // 5
    double balance = 0;  // opening + debit - credit
};
// Parties 1 to count of the customers (1) or suppliers (2) (index 0 blank);
// the party slot is left on that archive.
std::vector<PartyRow> read_parties(archives::Archive& archive, int party_type, long count);

// A stored document's header fields the reports read.
struct StoredDocument {
    long record = 0;
    archives::Intfat header;
    archives::Tipfat type;
    std::string doc_type() const { return type.doc_type.substr(0, 2); }
    long party() const;
};

// A line of a stored document that names an article.
struct StoredLine {
    int k = 0;
    long article = 0;
    archives::Fattur fattur;
    archives::Fatdor fatdor;
};

// Document n's header and type records.
StoredDocument read_document(archives::Archive& archive, long n);
// Document n's lines whose article is above 0 (`wanted`, when given, picks
// the articles whose lines are unpacked); FATDOR only when `extras`.
std::vector<StoredLine> read_lines(archives::Archive& archive, long n, bool extras,
                                   const std::function<bool(long)>& wanted = {});

// The line's amount as the document computes it: price by quantity (0
// counts as 1), the three discounts in cascade, rounded to cents.
float line_amount(const StoredLine& line, const std::string& doc_type);

// Whether and with which sign a document's lines count as sold (customers)
// or bought (suppliers). Customers: the counter receipts SC, the credit
// notes NC (subtracted), and either the invoices FT and FD (delivery notes
// left out) or, with delivery notes, the DD and the FT not marked "X" (an
// FT marked "X" and an FD were invoiced from delivery notes that already
// count). Suppliers: the goods received CA. 0 when the document does not
// count.
int sale_sign(const StoredDocument& document, bool suppliers, bool with_delivery_notes);

// A printed report: the print job's options and pitch, the width of its
// widest line (the print file never wraps it), and what writes its pages
// into the job once the job has started (its page length is then known).
struct Report {
    std::string options = "11.1.1";
    std::string pitch = "10";
    size_t width = 200;
    std::function<void(framework::PrintJob& job)> write;
};

// A field's text, padded or cut to `width`.
std::string cut(const std::string& text, size_t width);
// "DD/MM/YY" of a stored date, blanks for none.
std::string date_text(const std::string& ddmmyy);
// A number with a picture, blanks of the picture's width when 0 and `blank_zero`.
std::string pic(const std::string& mask, double value, bool blank_zero = false);
// The compressed and normal type sequences of the stock and price lists.
std::string compressed_type();
std::string normal_type();

}  // namespace qira::itemprint
