/*
 * Turns a configured address into one that may be opened, or into an Italian message saying why
 * not. A reported problem, an empty address and a wrong scheme are refused in that order, each
 * with an empty url; only then is the fiscal code appended, for one command.
 */
#include "launcher/mainhub/web_pages.h"

#include <cctype>

#include "archives/record.h"

namespace qira::mainhub {

namespace {

constexpr int kRegistryPortal = 1232;
constexpr int kHelpRequest = 1245;

bool starts_with(std::string_view text, std::string_view start) { return text.substr(0, start.size()) == start; }

std::string percent_encoded(std::string_view text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        // isalnum is undefined for most negative values, and a plain char can be negative for
        // bytes above 127; the table index below needs the unsigned value too.
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += c;
        } else {
            out += '%';
            out += hex[u >> 4];
            out += hex[u & 15];
        }
    }
    return out;
}

}  // namespace

WebAddress web_address(const Command& command, const paths::InstallationSetting& setting,
                       std::string_view company_fiscal_code) {
    const std::string name(command.argument);
    if (!setting.problem.empty()) return {"", setting.problem};
    const std::string url = setting.value ? archives::trim(*setting.value) : "";
    if (url.empty())
        return {"", "Indirizzo non configurato per " + name + ": " + std::string(command.program) +
                        " in installation.conf."};
    const bool secure = starts_with(url, "https://");
    if (!secure && (command.id == kHelpRequest || !starts_with(url, "http://")))
        return {"", "L'indirizzo per " + name + " non e' un indirizzo web " +
                        (command.id == kHelpRequest ? "sicuro (https://)." : "(http:// o https://).")};
    // Trimming comes first, as padding blanks would otherwise be encoded as %20.
    if (command.id == kRegistryPortal) return {url + percent_encoded(archives::trim(company_fiscal_code)), ""};
    return {url, ""};
}

}  // namespace qira::mainhub
