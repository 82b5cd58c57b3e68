#include "documents/article_search.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

#include "archives/catalogue.h"
#include "archives/counters.h"
#include "archives/datafile.h"
#include "archives/layouts.h"
#include "archives/numtext.h"
#include "archives/record.h"
#include "documents/searches.h"
#include "framework/numbers.h"
#include "platform/dialog/cp1252.h"
#include "tools/csv_list.h"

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

// The article fields the lists show, found by name in the article layout
// once. A search reads every article at every key, so the lists take these
// few fields straight from the records read in runs, rather than reading
// each whole record into its fields.
struct Field {
    size_t offset = 0, width = 0;
};

Field article_field(std::string_view name) {
    const archives::FieldLayout& f = archives::field_layout(kArticles, name);
    return {f.offset, f.width};
}

struct ArticleFields {
    Field description = article_field("art_description"), alt = article_field("art_alt_code"),
          alt2 = article_field("art_alt_code2"), barcode = article_field("art_barcode"),
          unit = article_field("art_unit"), unit2 = article_field("art_unit2"),
          conversion = article_field("art_conversion"), vat = article_field("art_vat_rate"),
          vat_decimals = article_field("art_vat_decimals"), price1 = article_field("art_price1_5"),
          last_cost = article_field("art_last_cost"), initial = article_field("art_stock_initial"),
          loaded = article_field("art_stock_loaded"), unloaded = article_field("art_stock_unloaded"),
          min_stock = article_field("art_min_stock"), supplier = article_field("art_supplier1"),
          organic = article_field("art_organic"), cold = article_field("art_cold_extracted"),
          flag647 = article_field("art_flag_647"), flag648 = article_field("art_flag_648");
};

const ArticleFields& fields() {
    static const ArticleFields f;
    return f;
}

// The lines of a record ahead that hold the fields the lists read, asked
// of memory before they are needed: the records are looked at in place,
// a few fields of each, too sparse for the processor to guess.
constexpr long kAhead = 4;

void prefetch_fields(const char* record) {
    // Addresses no more than a line apart over every stretch of fields (the
    // records do not start at a line), one stretch taking in fields less
    // than a line apart.
    static const std::vector<size_t> offsets = [] {
        const ArticleFields& f = fields();
        std::vector<std::pair<size_t, size_t>> spans;
        for (Field field : {f.description, f.alt, f.alt2, f.barcode, f.unit, f.unit2, f.conversion, f.vat,
                            f.vat_decimals, f.price1, f.last_cost, f.initial, f.loaded, f.unloaded, f.min_stock,
                            f.supplier, f.organic, f.cold, f.flag647, f.flag648})
            spans.emplace_back(field.offset, field.offset + field.width);
        std::sort(spans.begin(), spans.end());
        std::vector<size_t> at;
        for (size_t i = 0; i < spans.size();) {
            const size_t begin = spans[i].first;
            size_t end = spans[i].second;
            for (++i; i < spans.size() && spans[i].first < end + 64; ++i) end = std::max(end, spans[i].second);
            for (size_t o = begin; o < end; o += 64) at.push_back(o);
            at.push_back(end - 1);
        }
        return at;
    }();
    for (size_t offset : offsets) __builtin_prefetch(record + offset);
}

// One article record as the lists read it.
class ArticleRow {
public:
    explicit ArticleRow(std::string_view record) : r_(record) {}
    std::string_view text(Field f, size_t width = std::string_view::npos) const {
        return r_.substr(f.offset, std::min(f.width, width));
    }
    float number(Field f) const { return archives::read_single(text(f)); }
    float stock() const {
        const ArticleFields& f = fields();
        return number(f.initial) + number(f.loaded) - number(f.unloaded);
    }

private:
    std::string_view r_;
};

// A stored text as a column holds it (NULs and other control bytes read as
// blanks, commas as ".", double quotes as single ones).
void put_text(std::string& list, std::string_view text) { tools::append_list_field(list, text); }

// The price with its VAT, the VAT rounded to cents first.
float with_vat(float price, float rate) { return price + framework::ROUND(rate * price / 100.0f, 2); }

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
        return archives::fit(party.party_name, 20);
    }

private:
    archives::DataFile file_;
};

bool qualifies(const ArticleRow& a, int exit_code) {
    const float stock = a.stock();
    if (exit_code == 5) return stock <= 0 || stock < a.number(fields().min_stock);
    return stock > 0;
}

void add_article(std::string& list, int key, long k, const ArticleRow& a, const SupplierNames* suppliers) {
    const ArticleFields& f = fields();
    const float rate = a.number(f.vat) + a.number(f.vat_decimals) / 100.0f;
    const float p1 = a.number(f.price1);
    auto text = [&](Field field, size_t width = std::string_view::npos) {
        put_text(list, a.text(field, width));
        list += ',';
    };
    auto formatted = [&](std::string_view mask, float value) {
        framework::append_mask(list, mask, value);
        list += ',';
    };
    switch (key) {
        case 1:
            text(f.description, 25);
            text(f.alt2);
            formatted("######.##", p1);
            text(f.vat);
            break;
        case 3:
            text(f.barcode);
            text(f.description, 40);
            text(f.alt);
            text(f.alt2);
            break;
        case 4: {
            text(f.alt);
            text(f.alt2);
            const float coef = a.number(f.conversion);
            if (coef > 0) formatted("####.####", coef);
            else list.append(9, ' ') += ',';
            text(f.unit);
            text(f.unit2);
            text(f.description, 42);
            break;
        }
        case 5:
        case 8:
            text(f.description, 50);
            text(f.alt);
            text(f.alt2);
            text(f.min_stock);
            break;
        case 6: {
            const float p2 = a.number(f.last_cost);
            put_text(list, suppliers->name(archives::whole(a.number(f.supplier))));
            list += ',';
            text(f.description, 20);
            text(f.alt, 15);
            text(f.alt2);
            formatted("######.##", p2);
            text(f.vat);
            formatted("######.##", with_vat(p2, rate));
            break;
        }
        case 7:
            text(f.alt2);
            text(f.description, 50);
            text(f.alt);
            break;
        case 9:
            text(f.alt);
            text(f.description, 50);
            text(f.alt2);
            for (Field flag : {f.organic, f.cold, f.flag647, f.flag648}) put_text(list, a.text(flag));
            list += ',';
            break;
        default:
            return;
    }
    formatted("######.##", with_vat(p1, rate));
    formatted("###########", a.stock());
    framework::append_whole(list, k, 5);
    list += "\r\n";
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
        list.reserve(static_cast<size_t>(context.article_count) * 160 + 256);  // the longest rows fit
        list.append(layout->header).append("\r\n").append(layout->format).append("\r\n");
    }
    std::optional<SupplierNames> suppliers;
    if (exit_code == 6) suppliers.emplace(archive.codes());
    bool any = false;
    constexpr long kRun = 256;
    const archives::DataFile& file = archive.file(kArticles);
    std::string spare;
    for (long first = 1; first <= context.article_count; first += kRun) {
        const long count = std::min(kRun, context.article_count - first + 1);
        // The records are looked at in place; should the file be cut short
        // meanwhile, the run starts over from what the list held before it.
        const size_t list_before = list.size();
        const bool any_before = any;
        file.scan_run(
            first, count, spare,
            [&](std::string_view run) {
                for (long i = 0; i < count; ++i) {
                    if (i + kAhead < count) prefetch_fields(run.data() + (i + kAhead) * archives::Artico_length);
                    const ArticleRow article(run.substr(i * archives::Artico_length, archives::Artico_length));
                    if (filtered && !qualifies(article, exit_code)) continue;
                    any = true;
                    if (layout) add_article(list, exit_code, first + i, article, suppliers ? &*suppliers : nullptr);
                }
            },
            [&] {
                list.resize(list_before);
                any = any_before;
            });
    }
    if (filtered && !any) return std::nullopt;
    return list;
}

long RIC_ART(ArticleSearchContext& context, int exit_code) {
    context.message.clear();
    // The terminal record holds the number padded with blanks.
    const std::string terminal = archives::trim(context.terminal_number);
    if (!valid_terminal_number(terminal)) {
        context.message = "Numero di terminale non valido: " + terminal;
        return -1;
    }
    const std::optional<std::string> list = article_list_text(context, exit_code);
    if (!list) return -1;
    const std::string name = article_list_name(terminal);
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out << dialog::cp437_to_cp1252(*list);  // the code page the search tool reads
    out.close();
    if (!out) {
        context.message = "Impossibile scrivere il file " + name;
        return -1;
    }
    return run_search_tool(name, "Lista_Articoli", context.terminal, context.message, terminal);
}

}  // namespace qira::documents
