// A working folder with a small oil-register company: customer 1, bulk
// article 2, tanks 1 and 2, the document counters at 7 and the operation
// progressive at 42, work date 14/02/25, the firm's fiscal code; and the
// keys that enter a load. Text files are "edited" with true.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "oilregister/tests/register_company.h"

namespace qira::oilbook15::testing {

using namespace archives;

class RegisterCompany : public oilregister::testing::RegisterCompany {
public:
    RegisterCompany()
        : oilregister::testing::RegisterCompany(
              {.program = "oilbook15", .year = "25", .work_date = "140225", .article = 2, .document_counter = "7",
               .firm = firm(), .customer = {}}) {}

private:
    static Dikta firm() {
        Dikta d;
        d.company_fiscal_code = "RSSMRA80A01H501U";
        return d;
    }
};

// From the movement number: a new load of `kg` of article 2 into `tank`,
// for customer 1, up to the certificate number (Enter there saves it); dated
// `date` typed over the proposed work date, or that date when empty.
inline void type_new_load(const testsupport::TmuxSession& s, const std::string& kg, const std::string& tank,
                          const std::string& date = "") {
    std::vector<std::string> keys = {"Enter"};
    for (char c : date) keys.push_back(std::string(1, c));
    keys.insert(keys.end(), {"Enter", "Enter", "Enter", "1", "Enter", "Enter", "C", "Enter", "A", "1", "Enter"});
    for (char c : kg) keys.push_back(std::string(1, c));
    keys.insert(keys.end(), {"Enter", "Enter", "Enter", "2", "Enter", "2", "Enter"});
    for (char c : tank) keys.push_back(std::string(1, c));
    keys.push_back("Enter");
    for (int i = 0; i < 19; ++i) keys.push_back("Enter");
    s.keys_one_by_one(keys, std::chrono::milliseconds(25));
}

}  // namespace qira::oilbook15::testing
