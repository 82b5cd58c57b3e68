// A mail that cannot go is said, never taken for sent. (Delivery to a real
// server is tested with the settings program's test mail.)
#include <gtest/gtest.h>

#include "platform/mail/mail.h"

TEST(Mail, AServerThatIsNotThereGivesItsReason) {
    qira::mail::Server server;
    server.host = "127.0.0.1";
    server.port = "1";  // nothing listens there
    qira::mail::Message message{"a@example.com", "b@example.com", "Prova", "Testo"};
    EXPECT_FALSE(qira::mail::send(server, message).empty());
}
