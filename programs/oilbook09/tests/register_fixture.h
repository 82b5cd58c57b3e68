// A working folder with a small 2009 oil-register company: customer 1 (with
// its fiscal code and town), bulk article 7, tanks 1 and 2, the document
// counter at 0, work date 02/11/09, the firm's fiscal code and plant. Text
// files are "edited" with true.
#pragma once

#include <filesystem>
#include <string>

#include "archives/numtext.h"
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
        document({.type = type,
                  .number = n,
                  .date = date,
                  .party = party,
                  .lines = {{.qty = read_number(qty), .vat = "", .article = 7, .description = " ", .lot = "CIS1",
                             .oil_kind = "SEE"}}},
                 n);
        archive().close_all();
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
