/*
 * Builds four CSV lists of the articles of one year and company from the INDART and ARTICO
 * archives. The count in INDART sets how many ARTICO records are read, and each record gives one
 * row to every list. The lists grow in memory under their two heading lines and are written only
 * after the last record is read, so an archive error while reading leaves the former lists as they
 * were.
 */
#include "tools/itemlists.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "archives/datafile.h"
#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/numbers.h"
#include "platform/dialog/cp1252.h"
#include "platform/paths/paths.h"
#include "platform/paths/work_file.h"
#include "tools/csv_list.h"

namespace qira::tools {

namespace fs = std::filesystem;

namespace {

struct ListFile {
    const char* name;
    const char* header;
    const char* format;
};

// Entry f here belongs to row f of article_rows: columns, headings and widths must change together
// in both places.
constexpr std::array<ListFile, 4> kLists = {{
    {"ARTICOLI3.CSV", "Codice a Barre,Descrizione,  ,Codice Alternativo,Codice Alterativo 2,Esistenza,Codice",
     "~20           ,40         ,2>,20                ,15                 ,8>b      ,7>    "},
    {"ARTICOLI7.CSV", "Codice Alterativo 2,Descrizione,  ,Codice Alternativo,Esistenza,Codice",
     "~15           ,50              ,2>,20                ,8>b      ,7>    "},
    {"ARTICOLI8.CSV", "Descrizione,  ,Codice Alternativo,Codice Alterativo 2,Scorta Min,Esistenza,Codice",
     "~50        ,2>,20                ,15                 ,10>       ,8>b      ,7>    "},
    {"ARTICOLI9.CSV", "Codice Alternativo,Descrizione,  ,Codice Alterativo 2,BFDI,Esistenza,Codice",
     "~20               ,50         ,2>,15                 ,5|  ,8>b      ,7>    "},
}};

// A stored number rounded to a whole number, halves to even, from its text
// in full so that no large value wraps or loses digits.
double whole(const archives::Num& n) { return std::nearbyint(archives::read_number(n.text)); }

}  // namespace

// A missing or blank argument leaves the member as ItemlistsArgs initialises it; arguments after
// the second are ignored.
ItemlistsArgs parse_itemlists_args(const std::vector<std::string>& args) {
    ItemlistsArgs a;
    if (args.size() > 0 && !archives::trim(args[0]).empty()) a.year = archives::trim(args[0]);
    if (args.size() > 1 && !archives::trim(args[1]).empty()) a.company = archives::trim(args[1]);
    return a;
}

// The rows come without line ends, in the order of kLists; k is the record number in ARTICO and
// fills the last column of each.
std::array<std::string, 4> article_rows(const archives::Artico& a, long k) {
    const std::string description = list_field(a.art_description);
    const std::string alt = list_field(a.art_alt_code);
    const std::string alt2 = list_field(a.art_alt_code2);

    // The rate is used as a whole percentage, halves going to even: 22 with decimals 50 makes 22.5
    // and so 22, while 21 with 50 makes 21.5 and also 22.
    const float rate = static_cast<float>(std::nearbyint(whole(a.art_vat_rate) + whole(a.art_vat_decimals) / 100.0));
    // Four prices with VAT added share one field, the column headed by two blanks, so no comma
    // goes between them. A price of 10 at rate 22 gives 10 + 22 * 10 / 100 = 12.2 before the mask.
    std::string prices;
    for (size_t i = 0; i < 4; ++i) {
        const float p = a.art_price1_5[i].value;
        prices += framework::format_mask("######.##", framework::ROUND(p + rate * p / 100.0f, 2));
    }
    // Each quantity is rounded before the sum: 10 initial, 5 loaded and 3 unloaded give 12.
    const double stock = whole(a.art_stock_initial) + whole(a.art_stock_loaded) - whole(a.art_stock_unloaded);
    const std::string stock_text = framework::format_mask("###########", stock);
    const std::string key = framework::format_mask("#####", static_cast<double>(k));
    const std::string flags = list_field(a.art_organic + a.art_cold_extracted + a.art_flag_647 + a.art_flag_648);
    const std::string barcode = list_field(a.art_barcode);
    const std::string min_stock = list_field(a.art_min_stock.text);

    // An empty field still gets its comma, which keeps the later fields under their headings.
    auto join = [](std::initializer_list<const std::string*> fields) {
        std::string row;
        bool first = true;
        for (const std::string* f : fields) {
            if (!first) row += ',';
            row += *f;
            first = false;
        }
        return row;
    };
    return {
        join({&barcode, &description, &prices, &alt, &alt2, &stock_text, &key}),
        join({&alt2, &description, &prices, &alt, &stock_text, &key}),
        join({&description, &prices, &alt, &alt2, &min_stock, &stock_text, &key}),
        join({&alt, &description, &prices, &alt2, &flags, &stock_text, &key}),
    };
}

// On false, message holds the reason in the form shown to the user.
bool build_item_lists(const ItemlistsArgs& args, std::string& message) {
    const std::string suffix = args.year + "." + args.company;
    const fs::path index_path = paths::resolve("INDART" + suffix);
    const fs::path articles_path = paths::resolve("ARTICO" + suffix);
    // Opening would create a missing archive: look first.
    for (const fs::path& p : {index_path, articles_path}) {
        std::error_code ec;
        // With the error code given, a path that cannot be examined counts as not found instead of
        // throwing.
        if (!fs::is_regular_file(p, ec)) {
            message = "Archivio non trovato: " + p.string();
            return false;
        }
    }
    try {
        const archives::DataFile index(index_path, archives::Indart_length);
        const archives::DataFile articles(articles_path, archives::Artico_length);
        archives::Indart count;
        // The article count is kept in the first record of INDART.
        archives::L_5(index.get(1), count);
        // The count as stored, bounded by the records ARTICO holds: a damaged
        // count ("9E18", "9E9999") makes no rows of articles that are not there.
        const double stored = whole(count.article_count);
        // The smaller value is taken as a double, before the cast, since converting a double
        // beyond the range of long is undefined. A stored 120 with 100 records gives 100; zero or
        // less gives 0, and the lists then hold just their headings.
        const long n = stored > 0 ? static_cast<long>(std::min(stored, static_cast<double>(articles.count()))) : 0;

        std::array<std::string, 4> out;
        for (size_t f = 0; f < kLists.size(); ++f)
            out[f] = std::string(kLists[f].header) + "\r\n" + std::string(kLists[f].format) + "\r\n";
        archives::Artico article;
        archives::Record record;
        // Records count from 1, and one article and one record buffer serve all the turns.
        for (long k = 1; k <= n; ++k) {
            articles.get(k, record);
            archives::L_6(record, article);
            const std::array<std::string, 4> rows = article_rows(article, k);
            for (size_t f = 0; f < kLists.size(); ++f) out[f] += rows[f] + "\r\n";
        }
        bool written = true;
        std::string error;
        // The first list that cannot be replaced stops the loop; those before it have already been
        // replaced.
        for (size_t f = 0; f < kLists.size() && written; ++f)
            written = paths::replace_file(kLists[f].name, std::string(kLists[f].name) + ".tmp",
                                          dialog::cp437_to_cp1252(out[f]), error);  // as the search tool reads
        if (!written) {
            message = "Impossibile scrivere le liste degli articoli";
            return false;
        }
    } catch (const archives::DataFileError& e) {
        message = e.what();
        return false;
    }
    return true;
}

}  // namespace qira::tools
