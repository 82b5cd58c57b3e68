// A working folder with a small oil-register company: customer 1, bulk
// article 2, tanks 1 and 2, the document counters at 7 and the operation
// progressive at 42, work date 14/02/25, the firm's fiscal code; and the
// keys that enter a load. Text files are "edited" with true.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "oilregister/tests/register_company.h"

namespace qira::oilbook15::testing {

namespace fs = std::filesystem;
using namespace archives;

class RegisterCompany : public oilregister::testing::RegisterCompany {
public:
    RegisterCompany() : oilregister::testing::RegisterCompany(setup()) {}

private:
    static oilregister::testing::RegisterCompanySetup setup() {
        oilregister::testing::RegisterCompanySetup s;
        s.program = "oilbook15";
        s.year = "25";
        s.work_date = "140225";
        s.article = 2;
        s.document_counter = "7";
        s.firm.company_fiscal_code = "RSSMRA80A01H501U";
        return s;
    }
};

// From the movement number: a new load of `kg` of article 2 into `tank`,
// for customer 1, up to the certificate number (Enter there saves it).
inline void type_new_load(const testsupport::TmuxSession& s, const std::string& kg, const std::string& tank) {
    std::vector<std::string> keys = {"Enter", "Enter", "Enter", "Enter", "1", "Enter", "Enter", "C", "Enter",
                                     "A", "1", "Enter"};
    for (char c : kg) keys.push_back(std::string(1, c));
    keys.insert(keys.end(), {"Enter", "Enter", "Enter", "2", "Enter", "2", "Enter"});
    for (char c : tank) keys.push_back(std::string(1, c));
    keys.push_back("Enter");
    for (int i = 0; i < 19; ++i) keys.push_back("Enter");
    s.keys_one_by_one(keys, std::chrono::milliseconds(25));
}

}  // namespace qira::oilbook15::testing
