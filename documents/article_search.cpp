#include "documents/article_search.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <initializer_list>

#include "archives/catalogue.h"
#include "archives/datafile.h"
#include "archives/layouts.h"
#include "archives/numtext.h"
#include "archives/record.h"
#include "documents/searches.h"
#include "framework/numbers.h"

namespace qira::documents {

namespace {

constexpr int kArticles = archives::Artico_slot;
constexpr int kSuppliers = 2;  // the party type of the suppliers' archive

struct Layout {
    int key;
    std::string_view header;
    std::string_view format;
};

constexpr Layout kLayouts[] = {
    {1, "Descrizione,Alternativo 2,IVA esclusa,%Al,IVA compresa,Esistenza,Codice",
     "~24        ,15           ,12>        ,5| ,12>         ,8>g      ,7>    "},
    {3, "Codice a Barre,Descrizione,Codice Alternativo,Codice Alterativo 2,Prezzo,Esistenza,Codice",
     "~20B          ,40         ,20                ,15                 ,8>B   ,8>gB     ,7>    "},
    {4, "Codice Alternativo,Codice Alterativo 2,Coef Conv,UM,UM2,Descrizione,Prezzo,Esistenza,Codice",
     "~20               ,15            ,10>      ,3|,3| ,42              ,8>rB  ,8>g      ,7>    "},
    {5, "Descrizione,Codice Alternativo,Codice Alterativo 2,Scorta Min,Prezzo,Esistenza,Codice",
     "~50        ,20                ,15            ,10>            ,8>rB  ,8>g      ,7>    "},
    {6, "Fornitore,Descrizione,Codice Alternat,Codice Alterativo 2,IVA esclusa,%Al,IVA compresa,Prezzo,"
        "Esistenza,Codice",
     "~20      ,20         ,15             ,15                 ,12>        ,5| ,12>         ,8>rB  ,8>g      ,"
     "7>    "},
    {7, "Codice Alterativo 2,Descrizione,Codice Alternativo,Prezzo,Esistenza,Codice",
     "~15           ,50         ,20                     ,8>rB  ,8>g      ,7>    "},
    {8, "Descrizione,Codice Alternativo,Codice Alterativo 2,Scorta Min,Prezzo,Esistenza,Codice",
     "~50        ,20                ,15            ,10>            ,8>rB  ,8>g      ,7>    "},
    {9, "Codice Alternativo,Descrizione,Codice Alterativo 2,BFDI,Prezzo,Esistenza,Codice",
     "~20               ,50         ,15            ,5|       ,8>rB  ,8>g      ,7>    "},
};

const Layout* layout_of(int key) {
    for (const Layout& l : kLayouts)
        if (l.key == key) return &l;
    return nullptr;
}

// A stored text as a column holds it: its commas written as ".".
std::string column(std::string_view text, size_t width = std::string_view::npos) {
    return list_text(text.substr(0, std::min(width, text.size())), false, '.');
}

// The price with its VAT, the VAT rounded to cents first.
float with_vat(float price, float rate) { return price + framework::ROUND(rate * price / 100.0f, 2); }

void add_row(std::string& list, std::initializer_list<std::string_view> columns) {
    bool first = true;
    for (std::string_view c : columns) {
        if (!first) list += ',';
        list += c;
        first = false;
    }
    list += "\r\n";
}

// The suppliers' names for layout 6, read from their own archive whatever
// party file the calling program has open; a missing file is not created.
class SupplierNames {
public:
    explicit SupplierNames(const archives::Codes& codes) {
        const std::string name =
            archives::file_name(archives::Party_slot, codes, archives::party_stems(kSuppliers).party);
        std::error_code ec;
        if (std::filesystem::exists(name, ec)) file_.open(name, archives::Party_length);
    }
    std::string name(long supplier) const {
        if (supplier <= 0) return std::string(20, '\xFA');
        if (!file_.is_open()) return std::string(20, ' ');
        archives::Party party;
        archives::L_2(file_.get(supplier), party);
        return column(party.party_name, 20);
    }

private:
    archives::DataFile file_;
};

bool qualifies(const archives::Artico& a, int exit_code) {
    if (exit_code == 5) return a.art_stock <= 0 || a.art_stock < a.art_min_stock.value;
    return a.art_stock > 0;
}

void add_article(std::string& list, int key, long k, const archives::Artico& a, const SupplierNames* suppliers) {
    const float rate = a.art_vat_rate.value + a.art_vat_decimals.value / 100.0f;
    const float p1 = a.art_price1_5[0].value;
    const std::string number = framework::format_mask("#####", static_cast<int>(k));
    const std::string stock = framework::format_mask("###########", a.art_stock);
    const std::string incl1 = framework::format_mask("######.##", with_vat(p1, rate));
    const std::string alt = column(a.art_alt_code);
    const std::string alt2 = column(a.art_alt_code2);
    switch (key) {
        case 1:
            add_row(list, {column(a.art_description, 25), alt2, framework::format_mask("######.##", p1),
                           column(a.art_vat_rate.text), incl1, stock, number});
            break;
        case 3:
            add_row(list, {column(a.art_barcode), column(a.art_description, 40), alt, alt2, incl1, stock, number});
            break;
        case 4: {
            const float coef = a.art_conversion.value;
            add_row(list, {alt, alt2, coef > 0 ? framework::format_mask("####.####", coef) : std::string(9, ' '),
                           column(a.art_unit), column(a.art_unit2), column(a.art_description, 42), incl1, stock,
                           number});
            break;
        }
        case 5:
        case 8:
            add_row(list, {column(a.art_description, 50), alt, alt2, column(a.art_min_stock.text), incl1, stock,
                           number});
            break;
        case 6: {
            const float p2 = a.art_last_cost.value;
            add_row(list, {suppliers->name(static_cast<long>(a.art_supplier1.value)), column(a.art_description, 20),
                           column(a.art_alt_code, 15), alt2, framework::format_mask("######.##", p2),
                           column(a.art_vat_rate.text), framework::format_mask("######.##", with_vat(p2, rate)),
                           incl1, stock, number});
            break;
        }
        case 7:
            add_row(list, {alt2, column(a.art_description, 50), alt, incl1, stock, number});
            break;
        case 9:
            add_row(list, {alt, column(a.art_description, 50), alt2,
                           column(a.art_organic + a.art_cold_extracted + a.art_flag_647 + a.art_flag_648), incl1,
                           stock, number});
            break;
        default:
            break;
    }
}

}  // namespace

bool valid_terminal_number(std::string_view t) {
    return !t.empty() && t.size() <= 4 &&
           std::all_of(t.begin(), t.end(), [](unsigned char c) { return std::isdigit(c); });
}

std::string article_list_name(std::string_view terminal_number) {
    return "ARTICOLI" + std::string(terminal_number) + ".CSV";
}

std::optional<std::string> article_list_text(ArticleSearchContext& context, int exit_code) {
    archives::Archive& archive = context.archive;
    const bool filtered = context.in_stock_setting == "N" || exit_code == 5;
    const Layout* layout = layout_of(exit_code);
    std::string list;
    if (layout) {
        list.reserve(static_cast<size_t>(context.article_count) * 120 + 256);
        add_row(list, {layout->header});
        add_row(list, {layout->format});
    }
    std::optional<SupplierNames> suppliers;
    if (exit_code == 6) suppliers.emplace(archive.codes());
    bool any = false;
    archives::Artico article;
    for (long k = 1; k <= context.article_count; ++k) {
        archive.get(kArticles, k);
        archives::L_6(archive.buffer(kArticles), article);
        if (filtered && !qualifies(article, exit_code)) continue;
        any = true;
        if (layout) add_article(list, exit_code, k, article, suppliers ? &*suppliers : nullptr);
    }
    if (filtered && !any) return std::nullopt;
    return list;
}

long RIC_ART(ArticleSearchContext& context, int exit_code) {
    context.message.clear();
    if (!valid_terminal_number(context.terminal_number)) {
        context.message = "Numero di terminale non valido: " + context.terminal_number;
        return -1;
    }
    const std::optional<std::string> list = article_list_text(context, exit_code);
    if (!list) return -1;
    const std::string name = article_list_name(context.terminal_number);
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out << *list;
    out.close();
    if (!out) {
        context.message = "Impossibile scrivere il file " + name;
        return -1;
    }
    return run_search_tool(name, "Lista_Articoli", context.terminal, context.message, context.terminal_number);
}

}  // namespace qira::documents
