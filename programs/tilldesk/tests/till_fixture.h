// A working folder of company 001, year 25, for the counter sale: the
// terminal, the work date 15/03/25, the company and the articles given.
#pragma once

#include <string>
#include <vector>

#include "archives/archive.h"
#include "archives/layouts.h"
#include "archives/numtext.h"
#include "testsupport/work_folder.h"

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

inline void till_folder(const std::vector<TillArticle>& articles) {
    testsupport::write_file("TTY.DAT", "C       P001");
    testsupport::write_file("DATA.DAT", "1503252025.01a   ");
    std::string dikta(1054, ' ');
    dikta.replace(0, 13, "Frantoio Test");
    testsupport::write_file("DIKTA.001", dikta);
    archives::Archive archive = archive_001_25();
    archive.O(archives::Indart_slot);
    archives::Indart count;
    count.article_count.text = std::to_string(articles.size());
    archives::W_5(count, archive.buffer(archives::Indart_slot));
    archive.put(archives::Indart_slot, 1);
    archive.O(archives::Artico_slot);
    for (size_t i = 0; i < articles.size(); ++i) {
        archives::Artico article;
        archives::L_6(archive.buffer(archives::Artico_slot), article);
        article.art_description = articles[i].description;
        article.art_unit = "PZ";
        article.art_vat_rate.text = archives::number_text(articles[i].vat);
        article.art_price1_5[0].text = archives::number_text(articles[i].price1);
        article.art_stock_loaded.text = archives::number_text(articles[i].loaded);
        archives::W_6(article, archive.buffer(archives::Artico_slot));
        archive.put(archives::Artico_slot, static_cast<long>(i + 1));
    }
    archive.close_all();
}

// The unloaded quantity of article k as stored.
inline std::string unloaded(long k) {
    archives::Archive archive = archive_001_25();
    archive.O(archives::Artico_slot);
    archive.get(archives::Artico_slot, k);
    return std::string(archive.buffer(archives::Artico_slot).text(100, 10));
}

}  // namespace qira::tilldesk::testing
