// A working folder with a small 2009 oil-register company: customer 1 (with
// its fiscal code and town), bulk article 7, tanks 1 and 2, the document
// counter at 0, work date 02/11/09, the firm's fiscal code and plant. Text
// files are "edited" with true.
#pragma once

#include <filesystem>
#include <string>

#include "archives/document_lines.h"
#include "oilregister/tests/register_company.h"

namespace qira::oilbook09::testing {

namespace fs = std::filesystem;
using namespace archives;

class Register09Company : public oilregister::testing::RegisterCompany {
public:
    Register09Company() : oilregister::testing::RegisterCompany(setup()) {}

    // Document n: an invoice (or `type`) of customer `party` dated `date`
    // with one bulk line of `qty` kg of article 7, marks "SEE".
    void invoice(long n, long party, const std::string& date, const std::string& qty, const std::string& type = "FT") {
        Intfat h;
        h.doc_party = std::to_string(party);
        h.doc_number = std::to_string(n);
        h.doc_date = date;
        put(Intfat_slot, n, h, [](const Intfat& f, Record& r) { W_12(f, r); });
        Tipfat t;
        t.doc_type = type;
        put(Tipfat_slot, n, t, [](const Tipfat& f, Record& r) { W_9(f, r); });
        put(Datfat_slot, n, Datfat{}, [](const Datfat& f, Record& r) { W_14(f, r); });
        Fattur l;
        l.line_article = "7";
        l.line_qty = Num{qty, static_cast<float>(read_number(qty))};
        put(Fattur_slot, document_line_record(n, 1), l, [](const Fattur& f, Record& r) { W_18(f, r); });
        Fatdor m;
        m.line_oil_kind = "SEE";
        m.line_lot = "CIS1";
        put(Fatdor_slot, document_line_record(n, 1), m, [](const Fatdor& f, Record& r) { W_19(f, r); });
        archive().O(Indfat_slot);
        archive().get(Indfat_slot, 1);
        archive().buffer(Indfat_slot).set_text(0, 5, std::to_string(n));
        archive().put(Indfat_slot, 1);
        archive().close(Indfat_slot);
    }

private:
    static oilregister::testing::RegisterCompanySetup setup() {
        Dikta firm;
        firm.company_name = "OLEIFICIO SOLE";
        firm.company_fiscal_code = "01234567890";
        firm.sian_pin = "PIN9876543";
        Party customer;
        customer.party_address = "VIA ROMA 1";
        customer.party_town = "BARI";
        customer.party_tax_code = "RSSMRA80A01H501U";
        return {.program = "oilbook09", .year = "09", .work_date = "021109", .article = 7, .document_counter = "0",
                .firm = firm, .customer = customer};
    }
};

}  // namespace qira::oilbook09::testing
