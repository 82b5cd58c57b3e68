// The article and customer pick lists of the production program, built in
// memory each time they are opened and shown with the pick list.
#include <vector>

#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/legend.h"
#include "framework/numbers.h"
#include "framework/picklist.h"
#include "parties/party_counts.h"
#include "programs/makedesk/makedesk.h"
#include "programs/makedesk/screen_text.h"

namespace qira::makedesk {

using archives::fit;
using archives::nul_to_blank;
using framework::format_mask;

namespace {

// The values matter beyond the comparisons: r6000 subtracts kF6 from the key to pick its heading.
// F9 has no constant and takes the last branch there.
constexpr int kF6 = 6, kF7 = 7, kF8 = 8;

framework::WindowDescriptor list_window() { return framework::pick_window(1, 1, 50, 0); }

}  // namespace

// 6000: the articles in the order of the key (F6 by supplier, F7 by the
// second alternative code, F8 by description, F9 by alternative code); only
// those in stock when the settings' article-list flag is "N". The chosen
// article's code, or -1.
long MakeDesk::r6000(int key) {
    trace.enter(6000);
    show_bar(bars_.pages);
    // Only exactly "N" filters; with any other setting articles at zero or negative stock are
    // listed too.
    const bool in_stock_only = settings.par_search_zero_stock == "N";
    // The supplier names, for the F6 list only.
    std::vector<std::string> suppliers;
    if (key == kF6) {
        // Suppliers are read through the same slot as customers, so party type 2 has to be set
        // before the slot is opened.
        archive.set_party_type(2);
        archive.O(archives::Party_slot);
        const long count = partydesk::read_party_count(archive, 2);
        // One element more than the count, so that supplier k sits at index k; index 0 stays
        // unused.
        suppliers.assign(static_cast<size_t>(count + 1), std::string());
        for (long k = 1; k <= count; ++k) {
            archive.get(archives::Party_slot, k);
            archives::Party p;
            archives::L_2(archive.buffer(archives::Party_slot), p);
            suppliers[static_cast<size_t>(k)] = nul_to_blank(p.party_name);
        }
        // Puts the slot back on party type 1. Without this, r6200 would go on to read supplier
        // records as customers.
        archive.set_party_type(1);
        archive.O(archives::Party_slot);
    }
    std::vector<std::string> rows;
    std::vector<long> codes;
    for (long code = 1; code <= articles_; ++code) {
        const archives::Artico a = read_article(code);
        const float stock = article_stock(a, code);
        // From here on a row's position and its article code can differ, which is why codes is
        // filled alongside rows. With only articles 2 and 5 in stock, position 1 stands for code
        // 5.
        if (in_stock_only && stock <= 0) continue;
        const std::string description = nul_to_blank(a.art_description);
        const std::string number = format_mask("####", static_cast<int>(code));
        const std::string esist = format_mask("###,###", stock);
        std::string row;
        if (key == kF6) {
            const long supplier = archives::whole(a.art_supplier1.text);
            // An article with no supplier, or with a number beyond those read, gets dots instead
            // of an access outside the vector.
            const std::string name = supplier > 0 && supplier < static_cast<long>(suppliers.size())
                                         ? fit(suppliers[static_cast<size_t>(supplier)], 20)
                                         : dots(20);
            // The rate is a percentage: a price of 10.00 at rate 22 shows 12.20 with VAT.
            const double price = a.art_price1_5[0].value;
            const double with_vat = price * (1 + a.art_vat_rate.value / 100.0);
            row = name + kBar + fit(description, 23) + kBar + fit(a.art_alt_code, 15) + kBar + fit(a.art_alt_code2, 15) +
                  kBar + format_mask("###,###.##", price) + kBar + fit(a.art_vat_rate.text, 3) + kBar +
                  format_mask("###,###.##", with_vat) + kBar + esist + kBar + number;
        } else if (key == kF7) {
            row = fit(a.art_alt_code2, 14) + kBar + fit(description, 55) + kBar + fit(a.art_alt_code, 20) + kBar + esist +
                  kBar + number;
        } else if (key == kF8) {
            row = fit(description, 54) + kBar + fit(a.art_alt_code, 20) + kBar + fit(a.art_alt_code2, 15) + kBar + esist +
                  kBar + number;
        } else {
            row = fit(a.art_alt_code, 19) + kBar + fit(description, 55) + kBar + fit(a.art_alt_code2, 15) + kBar + esist +
                  kBar + number;
        }
        // Rows are pushed in article code order whatever the key; the key only decides which
        // column comes first. Both vectors must grow together, or a choice would return the wrong
        // article.
        rows.push_back(row);
        codes.push_back(code);
    }
    // One heading per key, in the order F6, F7, F8, F9. A change to the columns of a branch above
    // needs the same change here.
    const std::string titles[] = {
        "Fornitore          " + kBar + "Descrizione            " + kBar + "Codice Alternat" + kBar + "Codice Alter 2 " +
            kBar + "IVA esclus" + kBar + "%Al" + kBar + "IVA compr " + kBar + "Esisten" + kBar + "Codice",
        "Codice Alter 2" + kBar + "Descrizione                                            " + kBar +
            "Codice Alternativo  " + kBar + "Esisten" + kBar + "Codice",
        "Descrizione                                           " + kBar + "Codice Alternativo  " + kBar +
            "Codice Alter 2 " + kBar + "Esisten" + kBar + "Codice",
        "Codice Alternativo " + kBar + "Descrizione                                            " + kBar +
            "Codice Alter 2 " + kBar + "Esisten" + kBar + "Codice"};
    // The key must lie between 6 and 9, as it indexes titles unchecked: F9 gives 9 - 6 = 3, the
    // last heading.
    const int chosen = framework::SCELTA(console, rows, 0, 1, list_window(), titles[key - kF6], 0, 79);
    // A negative result or one past the end, which includes any result on an empty list, becomes
    // -1 before codes is indexed.
    if (chosen < 0 || chosen >= static_cast<int>(codes.size())) return -1;
    return codes[static_cast<size_t>(chosen)];
}

// 6200: the customers by name (F8) or alternative code (F9); the chosen
// customer's number, or -1.
long MakeDesk::r6200(int key) {
    trace.enter(6200);
    std::vector<std::string> rows;
    // No customer is skipped, so customer n is always the nth row and no vector of codes is
    // needed. Leaving some out here would break the return value below.
    for (long n = 1; n <= customers_; ++n) {
        archive.get(archives::Party_slot, n);
        archives::Party p;
        archives::L_2(archive.buffer(archives::Party_slot), p);
        archive.get(archives::PartyAdditional_slot, n);  // read along, as the archive keeps them in step
        const std::string name = fit(nul_to_blank(p.party_name), 40), alt = fit(p.party_alt_code, 10),
                          town = fit(nul_to_blank(p.party_town), 40), number = format_mask("####", static_cast<int>(n));
        // F8 puts the name first; any other key puts the alternative code first.
        rows.push_back(key == kF8 ? name + kBar + alt + kBar + town + kBar + number
                                  : alt + kBar + name + kBar + town + kBar + number);
    }
    framework::WindowDescriptor w = list_window();
    w.title_position = 0;
    const int chosen = framework::SCELTA(console, rows, 1, 1, w, "", 0, 79);
    // The result is taken as counted from 1, unlike in r6000, and so is itself the customer
    // number; 0 and negative results both become -1.
    return chosen >= 1 ? chosen : -1;
}

}  // namespace qira::makedesk
