// partydesk's readers of outside lists on any bytes: the registry's subject
// file and the account service's ATTIVATE.TXT. No fault; a usable subject
// has a stored code of digits that fits its field and a fiscal identifier;
// an account line's columns fit theirs.
#include <string>

#include "fuzz/fuzz_support.h"
#include "programs/partydesk/accounts.h"
#include "programs/partydesk/subject_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace qira::partydesk;
    const std::string_view text = qira::fuzz::as_text(data, size);
    const SubjectFile file = read_subjects(text);
    long usable_seen = 0;
    for (const Subject& s : file.subjects) {
        if (!usable(s)) continue;
        ++usable_seen;
        qira::fuzz::require(s.code.size() <= 10 && s.code.find_first_not_of("0123456789") == std::string::npos,
                            "a stored code is at most ten digits");
        qira::fuzz::require(stored_code(s.code) == s.code, "a stored code reads back as itself");
    }
    qira::fuzz::require(usable_seen == file.usable, "the usable count is the subjects taken");
    for (const AccountLine& a : read_account_list(text))
        qira::fuzz::require(a.name.size() <= 30 && a.id.size() <= 6 && a.password.size() <= 5,
                            "account columns fit their fields");
    return 0;
}
