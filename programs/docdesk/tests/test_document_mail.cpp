// The PDF copy of a printed invoice mailed through an SMTP server that the
// test starts on 127.0.0.1: the recipients, subject, the courtesy letter as
// escaped HTML, the attachment's bytes; a server that is not there; a server
// without TLS, refused unless the installation allows it; a server that
// demands STARTTLS and a login. Nothing is written beside the copy.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "documents/output/finishing.h"
#include "framework/pcl.h"
#include "platform/paths/installation.h"
#include "platform/mail/mail.h"
#include "platform/paths/paths.h"
#include "programs/docdesk/tests/docdesk_fixture.h"
#include "programs/docdesk/tests/scripted_desk.h"
#include "testsupport/smtp_server.h"

namespace qira::documents {
namespace {

using namespace desk_testing;

// One page with the title, LASER.PDF and the answer's step, as the layouts do.
OutputRoutines one_page_layout() {
    // Starts from the house routines and replaces the layout alone, so the steps that follow
    // printing are the program's own.
    OutputRoutines r = house_output_routines();
    r.layout = [](const output::LoadedDocument& doc, output::PrintSettings& print, output::OutputTarget& target) {
        output::LayoutResult result;
        output::PclPage page;
        page.at(5, 10, print.title);
        result.outcome = output::end_page(page, target.pipeline);
        // The closing step runs only when the page was written. After a failure the result goes
        // back with its error, and nothing is mailed from a page that does not exist.
        if (result.outcome.ok) output::finish_output(doc, print, target, result);
        return result;
    };
    return r;
}

// Undoes quoted-printable: "=3D" becomes "=", and a "=" at the end of a line disappears together
// with the line break. A "=" with fewer than two characters after it is copied as it stands, so
// the reads ahead stay inside the text.
std::string decoded_quoted_printable(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '=' || i + 2 >= text.size()) {
            out += text[i];
        } else if (text[i + 1] == '\r' || text[i + 1] == '\n') {  // a soft line break
            // Skips what follows the "=", two characters for CR LF and one for a bare LF; the
            // loop's own step then moves past the last of them.
            i += text[i + 1] == '\r' ? 2 : 1;
        } else {
            // Two hexadecimal digits make one byte. UTF-8 letters arrive as several such groups,
            // and their bytes join up again in the output.
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        }
    }
    return out;
}

// Collects six bits per character and gives out a byte as soon as eight are waiting. For "TWFu", T
// is 19 and W is 22: together 12 bits, of which the upper eight are 77, the letter M. Four bits
// wait for the next character, and the end result is "Man".
std::string decoded_base64(const std::string& text) {
    std::string out;
    unsigned v = 0;
    int bits = 0;
    for (char c : text) {
        const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        // `strchr` also finds the terminating zero of its string, so a NUL in the text would count
        // as digit 64. The test on `c` keeps it out.
        const char* at = c ? std::strchr(digits, c) : nullptr;
        // Line breaks and the "=" padding are not digits and are passed over, so a body wrapped
        // over many lines needs no preparation. Bits left over at the end are dropped.
        if (!at) continue;
        v = v << 6 | static_cast<unsigned>(at - digits);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((v >> bits) & 0xFF);
        }
    }
    return out;
}

// The body of the MIME part whose headers hold `marker`, up to the next boundary.
std::string part_after(const std::string& mail, const std::string& marker) {
    const size_t at = mail.find(marker);
    if (at == std::string::npos) return {};
    // A blank line ends the part's headers, and it may be written with LF or CR LF. The earlier of
    // the two wins, since the other kind could turn up further on, in a later part.
    size_t start = mail.find("\n\n", at);
    const size_t crlf = mail.find("\r\n\r\n", at);
    // Moves to the second CR LF, so that `start + 2` is the first character of the body for both
    // kinds of line end.
    if (crlf != std::string::npos && (start == std::string::npos || crlf < start)) start = crlf + 2;
    if (start == std::string::npos) return {};
    // Boundaries begin with two hyphens on a new line. When none follows, the body runs to the end
    // of the text.
    const size_t end = mail.find("\n--", start + 2);
    return mail.substr(start + 2, end == std::string::npos ? std::string::npos : end - start - 2);
}

// A working folder from which a printed invoice can be mailed: one document, a customer with two
// addresses, bank details for the letter and the mail settings. The arguments vary what the tests
// need, namely the port, the company name and the login.
struct MailFolder : DocdeskFolder {
    MailFolder(const std::string& name, int port, const std::string& company_name = "Oleificio Demo",
               const std::string& ssl = "", const std::string& user = "", const std::string& password = "")
        : DocdeskFolder(name) {
        // Comes first, so that the records put below stand in place of any it wrote under the same
        // numbers.
        company_with_documents(*this, 1);
        archives::Dikta company;
        company.company_name = company_name;
        company.company_email = "info@demo.it";
        company.create_xml = "N";
        put(60, 1, company, archives::W_60);
        archives::Parfat p;
        // The print choices are stored beforehand, so the script of keys needs only the answer
        // that picks the output. The bank fields below return in the letter as one line: IT 60 X
        // 05428 11101 000000123456.
        p.print_paper = "B";
        p.print_model = "1";
        p.print_copies = "1";
        p.bank_choice = "1";
        p.bank1_name = "Banca Rossi & C.";
        p.bank1_country = "IT";
        p.bank1_check = "60";
        p.bank1_cin = "X";
        p.bank1_abi = "05428";
        p.bank1_cab = "11101";
        p.bank1_account = "000000123456";
        put(archives::Parfat_slot, 1, p, archives::W_31);
        // The party type decides which parties slot 2 opens; it is set to 1, the customers, before
        // the slot is opened.
        archive().set_party_type(1);
        archive().O(2);
        archives::Party party;
        party.party_name = "Rossi Mario";
        // This code begins the name of the attachment: ROSSI, then the type FT, number 101 and
        // year 2025.
        party.party_alt_code = "ROSSI";
        party.party_email = "cliente@example.com";
        party.party_email2 = "amm@example.com";
        put(2, 1, party, archives::W_2);
        archives::Invisi mail;
        mail.mail_from = "fatture@demo.it";
        mail.smtp_server = "127.0.0.1";
        mail.smtp_port = std::to_string(port);
        mail.smtp_ssl = ssl;
        mail.smtp_user = user;
        mail.smtp_password = password;
        put(archives::Invisi_slot, 1, mail, archives::W_88);
        close();
        framework::pcl_to_pdf("\x1b&a1R\x1b&a1Cmodulo", paths::resolve("FATTURA.PDF"));
    }
};

// Walks from the selection to the print and back: document 1, F2, the answer under test, any
// further keys, one Enter and Esc. The desk gets the one-page layout before it runs. Since the run
// is over when the constructor returns, server and settings must be ready beforehand.
struct MailRun : HeaderRun {
    explicit MailRun(const std::string& answer, std::vector<Event> more = {})
        : HeaderRun(typed("1") + keys({Key::F2}) + typed(answer) + more + enters(1) + keys({Key::Esc}),
                    [](QuietDesk& desk) { desk.output_routines = one_page_layout(); }) {}
};

// Beside the work folders, which each test makes afresh.
std::string scratch(const std::string& name) { return (fs::temp_directory_path() / ("qira-" + name)).string(); }

// Tests with a server need both the Python module and a port that can be bound; port 0 means that
// none was found. Where either is missing they are skipped and do not fail.
bool can_serve() { return testsupport::aiosmtpd_installed() && testsupport::free_smtp_port() != 0; }

// Every file under `folder` that holds `text`.
std::vector<std::string> files_holding(const fs::path& folder, const std::string& text) {
    // Reads whole files in the folder and below it, and keeps only their names, so a test can
    // state exactly where a text may lie.
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && testsupport::read_file(entry.path()).find(text) != std::string::npos)
            found.push_back(entry.path().filename().string());
    return found;
}

void installation(const std::string& text) {
    testsupport::write_file(paths::installation_file(), text);
    ::chmod(paths::installation_file().c_str(), 0600);
}

// The installation's leave to use a server without TLS.
void allow_plain_mail() { installation("mail.plain=si\n"); }

// A letter as the customer reads it: no run of "?" where a field was
// blank, and none of the glyphs the console shows for control codes (the
// notes, arrows and shapes of U+2000 and above, whose UTF-8 begins with
// 0xE2; the letter itself holds nothing beyond Latin-1).
void expect_clean_letter(const std::string& letter) {
    EXPECT_EQ(letter.find("??"), std::string::npos) << letter;
    EXPECT_EQ(letter.find('\xE2'), std::string::npos) << letter;
    // The letter must still have CR LF line ends after decoding.
    EXPECT_NE(letter.find("\r\n"), std::string::npos) << letter;
}

TEST(DocumentMail, InvoiceCopyReachesBothAddressesWithItsLetter) {
    if (!can_serve()) GTEST_SKIP() << "python3-aiosmtpd is not installed or no port can be bound";
    // The log of an earlier run would already contain a mail and satisfy the wait below, so it is
    // removed before the server starts.
    fs::remove(scratch("mail-send.log"));
    testsupport::SmtpServer server(scratch("mail-send.log"));
    ASSERT_TRUE(server.running());
    // Needs the server's port, hence the order. The "&" in the company name shows the two
    // treatments: the subject keeps it as it is, the HTML letter must write "&amp;".
    MailFolder ready("mail-send", server.port, "Rossi & Figli");
    allow_plain_mail();
    MailRun run("E");
    // The mail is taken from the server's log once the attachment's type appears there, so the
    // checks read what arrived and not what the program meant to send.
    const std::string mail = server.wait_for("application/pdf");
    EXPECT_TRUE(testsupport::ever_shown(*run.backend, "Email inviata a cliente@example.com, amm@example.com"));
    EXPECT_TRUE(testsupport::ever_shown(*run.backend, mail::kPlainWarning));
    EXPECT_NE(mail.find("To: <cliente@example.com>, <amm@example.com>"), std::string::npos) << mail;
    EXPECT_NE(mail.find("Subject: Fattura Rossi & Figli"), std::string::npos) << mail;
    const std::string letter = decoded_quoted_printable(part_after(mail, "text/html; charset=UTF-8"));
    EXPECT_NE(letter.find("Le inviamo la <i>Copia di cortesia</i>"), std::string::npos) << letter;
    EXPECT_NE(letter.find("Rossi &amp; Figli<br>"), std::string::npos) << letter;
    EXPECT_NE(letter.find("IBAN: <b>IT 60 X 05428 11101 000000123456</b>"), std::string::npos) << letter;
    // The customer has neither a recipient code nor a certified address here, so the letter names
    // only the SDI.
    EXPECT_NE(letter.find("recapitata allo SDI.<br>"), std::string::npos) << letter;
    EXPECT_NE(mail.find("filename=\"ROSSI_FT_101_2025.PDF\""), std::string::npos) << mail;
    // The decoded attachment is compared whole with the copy in the working folder, so one lost or
    // changed byte fails the test.
    EXPECT_EQ(decoded_base64(part_after(mail, "filename=\"ROSSI_FT_101_2025.PDF\"")),
              testsupport::read_file("ROSSI_FT_101_2025.PDF"));
    EXPECT_TRUE(files_holding(ready.root(), "SMTPMAIL").empty());
    EXPECT_FALSE(fs::exists("EMAIL.BAT"));
}

TEST(DocumentMail, ServerThatIsNotThereIsSaidAndNothingIsSent) {
    // The port is free and no server is started on it, so the connection fails. The Python module
    // is not needed for this.
    const int port = testsupport::free_smtp_port();
    if (port == 0) GTEST_SKIP() << "no port can be bound";
    MailFolder folder("mail-down", port);
    MailRun run("M");
    EXPECT_TRUE(testsupport::ever_shown(*run.backend, "Invio email non riuscito: "));
    EXPECT_FALSE(testsupport::ever_shown(*run.backend, "Email inviata"));
    EXPECT_GE(run.beeps(), 1u);
}

TEST(DocumentMail, LoginOverStartTlsKeepsThePasswordToTheServer) {
    if (!can_serve()) GTEST_SKIP() << "python3-aiosmtpd is not installed or no port can be bound";
    std::string cert, key;
    if (!testsupport::make_test_certificate(fs::temp_directory_path(), cert, key))
        GTEST_SKIP() << "openssl is not installed";
    ::setenv("SMTP_USER", "fatture", 1);
    ::setenv("SMTP_PASSWORD", "Segreta-77", 1);
    fs::remove(scratch("mail-tls.log"));
    // The server gets its login from the environment, so both variables are set before it starts.
    // The password is removed straight afterwards, so during the run the program can take it only
    // from its own settings.
    testsupport::SmtpServer server(scratch("mail-tls.log"), cert, key);
    ::unsetenv("SMTP_PASSWORD");
    ASSERT_TRUE(server.running()) << server.read_log();
    // The SSL word left blank: STARTTLS all the same.
    MailFolder ready("mail-tls", server.port, "Frantoio \"Il Colle\"", "", "fatture", "Segreta-77");
    // The certificate is made for this test and no public authority vouches for it, so the
    // installation names it as the one to accept. Without this the TLS connection would be
    // refused.
    installation("mail.ca_file=" + cert + "\n");
    MailRun run("E");
    const std::string mail = server.wait_for("application/pdf");
    EXPECT_TRUE(testsupport::ever_shown(*run.backend, "Email inviata a ")) << mail;
    // Leave for plain mail was not given, and with TLS in use the warning has no place.
    EXPECT_FALSE(testsupport::ever_shown(*run.backend, mail::kPlainWarning));
    EXPECT_NE(mail.find("LOGIN fatture"), std::string::npos) << mail;
    EXPECT_NE(mail.find("filename=\"ROSSI_FT_101_2025.PDF\""), std::string::npos) << mail;
    EXPECT_TRUE(decoded_base64(part_after(mail, "filename=\"ROSSI_FT_101_2025.PDF\"")).starts_with("%PDF-"));
    expect_clean_letter(decoded_quoted_printable(part_after(mail, "text/html; charset=UTF-8")));
    EXPECT_NE(mail.find("Subject: Fattura Frantoio \"Il Colle\""), std::string::npos) << mail;
    // The password is in the settings record and nowhere else.
    EXPECT_EQ(files_holding(ready.work(), "Segreta-77"), std::vector<std::string>{"INVISI.DAT"});
    // The server's log must not show the password in readable form either.
    EXPECT_EQ(mail.find("Segreta-77"), std::string::npos);
    ::unsetenv("SMTP_USER");
}

TEST(DocumentMail, ServerWithoutTlsIsRefusedBeforeTheLogin) {
    if (!can_serve()) GTEST_SKIP() << "python3-aiosmtpd is not installed or no port can be bound";
    fs::remove(scratch("mail-plain.log"));
    // This server offers a login but no TLS. The test never calls `allow_plain_mail()`, so the
    // program has to stop by itself.
    testsupport::SmtpServer server(scratch("mail-plain.log"), testsupport::SmtpServer::PlainLogin{});
    ASSERT_TRUE(server.running()) << server.read_log();
    MailFolder ready("mail-plain", server.port, "Oleificio Demo", "", "fatture", "Segreta-77");
    MailRun run("E");
    EXPECT_TRUE(testsupport::ever_shown(*run.backend, "Invio email non riuscito: il server di posta non offre TLS"));
    EXPECT_FALSE(testsupport::ever_shown(*run.backend, "Email inviata"));
    // Finding EHLO proves that the program did connect. Only then do the missing AUTH and DATA
    // mean that it broke off before sending the login or the letter, and not that it never
    // arrived.
    const std::string log = server.wait_for("EHLO");
    EXPECT_NE(log.find("EHLO"), std::string::npos) << log;
    EXPECT_EQ(log.find("AUTH"), std::string::npos) << log;
    EXPECT_EQ(log.find("DATA"), std::string::npos) << log;
}

TEST(DocumentMail, PreviewAsksBeforeSending) {
    const int port = testsupport::free_smtp_port();
    if (port == 0) GTEST_SKIP() << "no port can be bound";
    MailFolder folder("mail-preview", port);
    // A shows the mail first, and N declines to send it.
    MailRun run("A", typed("N"));
    EXPECT_TRUE(testsupport::ever_shown(*run.backend, "A: cliente@example.com, amm@example.com", 2));
    EXPECT_TRUE(testsupport::ever_shown(*run.backend, "Oggetto: Fattura Oleificio Demo", 3));
    EXPECT_TRUE(testsupport::ever_shown(*run.backend, "Allegato: ROSSI_FT_101_2025.PDF", 4));
    EXPECT_TRUE(testsupport::ever_shown(*run.backend, "Invio [S/N]: ", 9));
    // Nothing listens on the port, so an attempt to send would have ended in this message. Its
    // absence, together with that of the success message, shows that no attempt was made.
    EXPECT_FALSE(testsupport::ever_shown(*run.backend, "Invio email non riuscito"));
    EXPECT_FALSE(testsupport::ever_shown(*run.backend, "Email inviata"));
}

// The first case fills both the code and the certified address, and the code wins. The second has
// an address split over two fields, which must be joined without a gap. The third has neither and
// falls back to the plain sentence.
TEST(CourtesyLetter, SaysHowTheEinvoiceWasDelivered) {
    struct Case {
        const char* code;
        const char* pec1;
        const char* pec2;
        const char* sentence;
    } cases[] = {
        {"ABC1234", "pec@pec.example.it", "", "all'indirizzo SDI: <b>ABC1234</b>. <br>"},
        {"", "fatture.rossi.mario.frantoio@pec.exampl", "e.it", "all'indirizzo PEC: <b>fatture.rossi.mario.frantoio@pec.example.it</b>. <br>"},
        {"", "", "", "La Fattura Elettronica e' stata recapitata allo SDI.<br>"},
    };
    for (const Case& c : cases) {
        output::PrintSettings print;
        archives::PartyAdditional extra;
        extra.einv_recipient_code = c.code;
        extra.einv_pec = c.pec1;
        extra.einv_pec2 = c.pec2;
        EXPECT_NE(courtesy_letter(print, extra).find(c.sentence), std::string::npos) << c.sentence;
    }
    output::PrintSettings print;
    // A phone number made of spaces counts as missing, and the letter leaves out its label too.
    print.sender.phone = "   ";
    EXPECT_EQ(courtesy_letter(print, {}).find("Telefono: "), std::string::npos);
}

TEST(CourtesyLetter, FieldsOfARecordNeverWrittenPrintBlank) {
    output::PrintSettings print;
    // A record that was never written holds zero bytes and not spaces. The first two fields are
    // runs of 30 and 12 such bytes, which must not reach the letter as question marks.
    print.bank = {std::string(30, '\0'), std::string(12, '\0'), "\0\0\0\0\0", "\0\0\0\0\0", "\0", "\0\0", "\0\0"};
    print.sender.phone = std::string(20, '\0');
    const std::string letter = courtesy_letter(print, {});
    EXPECT_EQ(letter.find('?'), std::string::npos) << letter;
    // The heading and the IBAN label stay even when the bank fields are blank, unlike the phone
    // label, which goes with its value.
    EXPECT_NE(letter.find("Coordinate Bancarie:<br><br>IBAN: <b>"), std::string::npos) << letter;
    EXPECT_EQ(letter.find("Telefono: "), std::string::npos) << letter;
}

}  // namespace
}  // namespace qira::documents
