// A scratch working folder with an address book in it, and the raw bytes of
// its files.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "programs/addrbook/book.h"
#include "testsupport/work_folder.h"

namespace qira::addrbook {

class BookTest : public ::testing::Test {
protected:
    testsupport::WorkFolder folder{"qira-addrbook"};
    Book book;

    void SetUp() override { book.open(1); }

    static Card card(const std::string& surname, const std::string& first_name = "",
                     const std::string& phone_1 = "") {
        Card c;
        c.contact.surname = surname;
        c.contact.first_name = first_name;
        c.phones.phone_number[0] = phone_1;
        return c;
    }
    std::string file(const std::string& name) const { return testsupport::read_file(folder / name); }
    std::string record(const std::string& name, size_t length, long k) const {
        return file(name).substr(static_cast<size_t>(k - 1) * length, length);
    }
};

}  // namespace qira::addrbook
