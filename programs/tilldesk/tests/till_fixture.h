// A working folder of company 001, year 25, for the counter sale: the
// terminal, the work date 15/03/25, the company and the articles given,
// written through the record layouts.
#pragma once

#include <string>
#include <vector>

#include "archives/archive.h"
#include "archives/layouts.h"
#include "archives/numtext.h"
#include "testsupport/records.h"

namespace qira::tilldesk::testing {

struct TillArticle {
    std::string description;
    float price1 = 0;
    float vat = 22;
    float loaded = 0;
};

inline archives::Archive archive_001_25() {
    archives::Codes codes;
    codes.company = codes.archive = "001";
    codes.year = "25";
    return archives::Archive(codes);
}

class TillFolder : public testsupport::RecordFolder {
public:
    TillFolder(const std::string& name, const std::vector<TillArticle>& articles, const archives::Param& p = {})
        : RecordFolder(name, "25") {
        terminal().company_from_terminal().work_date("150325", "2025.01a").settings(p);
        archives::Dikta firm;
        firm.company_name = "Frantoio Test";
        company(firm);
        for (size_t i = 0; i < articles.size(); ++i) {
            archives::Artico a;
            a.art_description = articles[i].description;
            a.art_unit = "PZ";
            a.art_vat_rate = archives::number_field(articles[i].vat);
            a.art_price1_5[0] = archives::number_field_double(articles[i].price1);
            a.art_stock_loaded = archives::number_field(articles[i].loaded);
            article(static_cast<long>(i + 1), a);
        }
        archive().close_all();
    }
};

// The unloaded quantity of article k as stored.
inline std::string unloaded(long k) {
    archives::Archive archive = archive_001_25();
    archive.O(archives::Artico_slot);
    archive.get(archives::Artico_slot, k);
    const archives::FieldLayout& f = archives::field_layout(archives::Artico_slot, "art_stock_unloaded");
    return std::string(archive.buffer(archives::Artico_slot).text(f.offset, f.width));
}

}  // namespace qira::tilldesk::testing
