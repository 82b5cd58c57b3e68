// The main menu's web pages: their addresses are installation settings
// (installation.conf), opened in the desktop's browser beside the menu.
#pragma once

#include <string>
#include <string_view>

#include "launcher/mainhub/commands.h"
#include "platform/paths/installation.h"

namespace qira::mainhub {

struct WebAddress {
    std::string url;      // empty when the page cannot be opened
    std::string message;  // why, in Italian
};

// The address of a web-page command from its setting. The registry portal
// gets the company's fiscal code (blanks removed, percent-encoded) appended
// as the portal's identification: its setting ends where the code goes. Only
// web addresses are opened (the desktop's opener would run a file or a
// program just as well); the help request only over HTTPS.
WebAddress web_address(const Command& command, const paths::InstallationSetting& setting,
                       std::string_view company_fiscal_code);

}  // namespace qira::mainhub
