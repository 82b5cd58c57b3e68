// The pass in the working folder: the copies, the counter behind the file
// name, the attachment, and what stays behind when something fails.
#include <gtest/gtest.h>
#include <openssl/evp.h>


#include "documents/einvoice/tests/einvoice_fixture.h"

namespace qira::documents::einvoice {
namespace {

namespace fs = std::filesystem;
using testing::ordinary_invoice;

// Takes the Base64 text out of the file and gives back the bytes it stands for. The 12 is the
// length of the start tag, so the cut begins at the first character of the value.
std::string decoded_attachment(const std::string& xml) {
    const size_t from = xml.find("<Attachment>") + 12, to = xml.find("</Attachment>");
    std::string text;
    // The value is laid out over several lines, and EVP_DecodeBlock does not accept line breaks
    // inside its input.
    for (char c : xml.substr(from, to - from))
        if (c != '\r' && c != '\n') text += c;
    // Four characters decode to at most three bytes, so a buffer as long as the text is always
    // large enough.
    std::string bytes(text.size(), '\0');
    int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                            reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    // EVP_DecodeBlock counts padding as zero bytes: QQ== gives 3, and taking off the two signs
    // leaves the 1 real byte. Without this the result would be longer than the PDF.
    n -= static_cast<int>(std::count(text.end() - 2, text.end(), '='));
    bytes.resize(static_cast<size_t>(n));
    return bytes;
}

TEST(EinvoicePass, TheLastFilesCopyIsTheTerminalsOwn) {
    testing::Sender company;
    Source s = ordinary_invoice();
    // The suffix goes between the name and the extension, so this terminal does not overwrite the
    // copy that a terminal without a suffix would leave.
    s.terminal_suffix = "7";
    const Outcome out = company.send(s, Answer::view);
    ASSERT_TRUE(out.ok) << out.message;
    EXPECT_TRUE(fs::exists("ULTIMO7.XML"));
    EXPECT_FALSE(fs::exists("ULTIMO.XML"));
}

TEST(EinvoicePass, SendCopiesTheValidFileThreeTimesAndLeavesNoWorkingCopy) {
    testing::Sender company;
    const Source s = ordinary_invoice();
    const Outcome out = company.send(s);
    ASSERT_TRUE(out.ok) << out.message;
    EXPECT_EQ(out.file_name, "IT01234567890_00012.xml");
    // Paths without a folder are taken from the current directory, while this copy lies in the
    // company's own folder.
    const fs::path sent = company.folder() / out.file_name;
    EXPECT_EQ(out.einvoice_copy, sent);
    const std::string xml = testsupport::read_file(sent);
    EXPECT_EQ(testsupport::read_file(fs::path("XML") / out.file_name), xml);
    EXPECT_EQ(testsupport::read_file("ULTIMO.XML"), xml);
    EXPECT_FALSE(fs::exists(out.file_name));
    EXPECT_EQ(testing::xmllint(sent), 0);
    // The comparison is byte for byte, so a PDF cut short or padded in the encoding would show
    // here.
    EXPECT_EQ(decoded_attachment(xml), s.pdf);

    // The same document sent again, and next year's record 12, never take
    // the name of a file already sent.
    const Outcome again = company.send(s);
    ASSERT_TRUE(again.ok) << again.message;
    EXPECT_EQ(again.file_name, "IT01234567890_00013.xml");
    // The attachment is named after the same counter as the file, so the text is not simply the
    // first one under a new name.
    EXPECT_NE(testsupport::read_file(company.folder() / again.file_name).find("_00013.pdf<"),
              std::string::npos);
    EXPECT_EQ(testsupport::read_file(sent), xml);
}

TEST(EinvoicePass, TheFileADocumentWasSentWithIsFoundAgain) {
    testing::Sender company;
    const fs::path folder = company.folder();
    Source s = ordinary_invoice();
    // Before the first send there is nothing to find, and the empty result counts as false.
    EXPECT_FALSE(sent_file(s, folder));
    const Outcome out = company.send(s);
    ASSERT_TRUE(out.ok) << out.message;
    EXPECT_EQ(sent_file(s, folder), out.einvoice_copy);
    Source other = s;  // another number, and the same number on another date
    other.intfat.doc_number = "13";
    EXPECT_FALSE(sent_file(other, folder));
    other = s;
    // The date is day, month and two-digit year: this is 6 March 2025, a day after the invoice's
    // own.
    other.intfat.doc_date = "060325";
    EXPECT_FALSE(sent_file(other, folder));
}

// The occupying file is written by hand, with no send before it, so the next number must come from
// looking at the folder itself.
TEST(EinvoicePass, AFileAlreadyInTheFolderIsNeverReplaced) {
    testing::Sender company;
    const fs::path folder = company.folder();
    fs::create_directories(folder);
    testsupport::write_file(folder / "IT01234567890_00012.xml", "sent before");
    const Outcome out = company.send(ordinary_invoice());
    ASSERT_TRUE(out.ok) << out.message;
    EXPECT_EQ(out.file_name, "IT01234567890_00013.xml");
    EXPECT_EQ(testsupport::read_file(folder / "IT01234567890_00012.xml"), "sent before");
}

TEST(EinvoicePass, ViewWritesNoFileForTheExchangeAndTakesNoNumber) {
    testing::Sender company;
    const Outcome out = company.send(ordinary_invoice(), Answer::view);
    ASSERT_TRUE(out.ok) << out.message;
    EXPECT_FALSE(fs::exists(company.folder() / out.file_name));
    EXPECT_TRUE(fs::exists("ULTIMO.XML"));
    EXPECT_TRUE(fs::exists(fs::path("XML") / out.file_name));
    // The view left a copy in the XML folder, yet the first real send still gets 00012: that copy
    // does not hold the number.
    EXPECT_EQ(company.send(ordinary_invoice()).file_name, "IT01234567890_00012.xml");
}

TEST(EinvoicePass, AFailedCopyKeepsTheWorkingFileAndSaysSo) {
    testing::Sender company;
    // A plain file now has the path of the destination folder, so nothing can be copied into it.
    testsupport::write_file(company.folder(), "a file where the folder should be");
    const Outcome out = company.send(ordinary_invoice());
    EXPECT_FALSE(out.ok);
    EXPECT_NE(out.message.find("QIRA_ELE"), std::string::npos) << out.message;
    EXPECT_TRUE(fs::exists(out.file_name));
    // The copy for the last file is not made either, so ULTIMO.XML never shows a document that did
    // not go out.
    EXPECT_FALSE(fs::exists("ULTIMO.XML"));
}

TEST(EinvoicePass, ARefusedDocumentWritesNothing) {
    testing::Sender company;
    Source s = ordinary_invoice();
    s.party.party_cap = "";
    const Outcome out = company.send(s);
    EXPECT_FALSE(out.ok);
    EXPECT_EQ(out.message, "Manca il CAP del cliente");
    // The refusal comes before the first write: the work folder has neither an XML folder nor a
    // partial file.
    EXPECT_TRUE(fs::is_empty(company.dirs.work()));
}

}  // namespace
}  // namespace qira::documents::einvoice
