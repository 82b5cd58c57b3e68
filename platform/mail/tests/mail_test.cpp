// A mail that cannot go is said, never taken for sent. (Delivery to a real
// server is tested with the settings program's test mail.)
#include <gtest/gtest.h>

#include "platform/mail/mail.h"

TEST(Mail, AServerThatIsNotThereGivesItsReason) {
    qira::mail::Server server;
    server.host = "127.0.0.1";
    server.port = "1";  // nothing listens there
    qira::mail::Message message;
    message.from = "a@example.com";
    message.to = {"b@example.com"};
    message.subject = "Prova";
    message.body = "Testo";
    const std::string reason = qira::mail::send(server, message);
    EXPECT_FALSE(reason.empty());
    EXPECT_NE(reason, "libcurl non disponibile");  // the library was found and tried the server
}
