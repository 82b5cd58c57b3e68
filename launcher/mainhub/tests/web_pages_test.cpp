/*
 * Checks web_address without a browser or a configuration file: settings are built in memory, and
 * each result is either an address or an Italian refusal.
 */
#include <gtest/gtest.h>

#include "launcher/mainhub/commands.h"
#include "launcher/mainhub/web_pages.h"

namespace qira::mainhub {
namespace {

paths::InstallationSetting set(std::string value) { return {std::move(value), ""}; }

TEST(WebPages, AddressFromTheSettingOrWhyNot) {
    struct Case {
        int id;
        paths::InstallationSetting setting;
        std::string url;      // empty: refused
        std::string message;  // part of the refusal
    } cases[] = {
        {1232, set("https://portale.example/login?cf="), "https://portale.example/login?cf=RSSMRA80A01H501U", ""},
        {1616, set("  http://vecchio.example/  "), "http://vecchio.example/", ""},
        {1255, {}, "", "mainhub.qr_code_url in installation.conf"},
        {1615, set("file:///etc/passwd"), "", "non e' un indirizzo web (http:// o https://)"},
        {1615, set("/usr/bin/xterm"), "", "non e' un indirizzo web"},
        {1245, set("http://aiuto.example/"), "", "sicuro (https://)"},
        {1245, set("https://aiuto.example/"), "https://aiuto.example/", ""},
        {1232, {std::nullopt, "installation.conf leggibile da altri"}, "", "leggibile da altri"},
    };
    for (const Case& c : cases) {
        // The fiscal code is padded with blanks, which must not reach the portal address, and the
        // other commands must leave it out altogether. The result of command() is dereferenced
        // unchecked, so a new case needs an id it knows.
        const WebAddress a = web_address(*command(c.id), c.setting, "RSSMRA80A01H501U   ");
        EXPECT_EQ(a.url, c.url) << c.id;
        if (!c.message.empty()) {
            EXPECT_NE(a.message.find(c.message), std::string::npos) << a.message;
        }
    }
}

TEST(WebPages, TheFiscalCodeIsPercentEncoded) {
    // The outer blanks are trimmed before encoding, so no %20 appears; & is byte 26 and = is byte
    // 3D in hexadecimal.
    EXPECT_EQ(web_address(*command(1232), set("https://p.example/?cf="), " AB&C=1 ").url,
              "https://p.example/?cf=AB%26C%3D1");
}

}  // namespace
}  // namespace qira::mainhub
