// INVIEM: the mail and FTP settings of the suite in INVISI.DAT, behind the
// access word of the installation. The presets (servers, address, accounts)
// are settings of the installation too; the program carries no value of
// them. The passwords are shown masked and go nowhere but their record and
// the mail server; the test mail goes through libcurl, its result said.
#include "platform/mail/mail.h"
#include "platform/paths/installation.h"
#include "programs/setupdesk/setupdesk.h"

namespace qira::setupdesk {

namespace {

constexpr int kText = 0, kBackground = 11, kCol = 32;
constexpr size_t kAccessLength = 7;

struct MailField {
    int row;
    int width;  // below 0 text, above 0 digits
    std::string archives::Invisi::*value;
    bool masked;
    std::string_view presets;  // the installation settings of F7, F8, F9 ("-" none, "" no presets)
};

// The fields in screen order.
const MailField kFields[] = {
    {6, -40, &archives::Invisi::smtp_server, false, "smtp_server_1 smtp_server_2 smtp_server_3"},
    {8, -40, &archives::Invisi::mail_from, false, "- mail_address mail_address"},
    {10, -40, &archives::Invisi::mail_to, false, "- mail_address mail_address"},
    {12, -40, &archives::Invisi::mail_subject, false, ""},
    {14, -40, &archives::Invisi::mail_body, false, ""},
    {16, -40, &archives::Invisi::smtp_user, false, "smtp_user_1 smtp_user_2 smtp_user_3"},
    {18, -40, &archives::Invisi::smtp_password, true, "smtp_password_1 smtp_password_2 smtp_password_3"},
    {22, -3, &archives::Invisi::smtp_ssl, false, ""},
    {24, 3, &archives::Invisi::smtp_port, false, ""},
    {26, -40, &archives::Invisi::ftp_user, false, ""},
    {28, -40, &archives::Invisi::ftp_password, true, ""},
    {30, -40, &archives::Invisi::ftp_folder1, false, ""},
    {31, -40, &archives::Invisi::ftp_folder2, false, ""},
    {32, -40, &archives::Invisi::ftp_folder3, false, ""},
    {34, -40, &archives::Invisi::ftp_host, false, ""},
};
constexpr size_t kSsl = 7, kPort = 8;

std::optional<std::string> setting(std::string_view name) {
    return paths::installation_setting("setupdesk." + std::string(name)).value;
}

// The preset of F7 (0), F8 (1) or F9 (2) in a field's list, if any.
std::optional<std::string> preset(std::string_view presets, int which) {
    size_t start = 0;
    for (int i = 0; i < which && start != std::string_view::npos; ++i) {
        start = presets.find(' ', start);
        if (start != std::string_view::npos) ++start;
    }
    if (presets.empty() || start == std::string_view::npos) return std::nullopt;
    const std::string_view name = presets.substr(start, presets.find(' ', start) - start);
    if (name == "-") return std::nullopt;
    return setting(name);
}

}  // namespace

// The access word: at least seven keys read without showing them.
bool SetupDesk::access_word_given() {
    const std::optional<std::string> word = setting("mail_access_word");
    if (!word || word->empty()) {
        notice("EMAIL", "Parola d'accesso non impostata nell'installazione");
        return false;
    }
    std::string typed;
    while (typed.size() < kAccessLength) {
        const console::Event e = console.read_event();
        if (e.type == console::Event::Type::Close) throw framework::ConsoleClosed();
        if (e.type != console::Event::Type::Key) continue;
        typed += e.key == console::Key::Char ? static_cast<char>(e.ch) : '\x01';
    }
    return typed == *word;
}

void SetupDesk::show_mail_field(size_t i, const archives::Invisi& mail) {
    const MailField& f = kFields[i];
    const std::string& value = mail.*f.value;
    const size_t width = static_cast<size_t>(std::abs(f.width));
    std::string shown = f.masked ? std::string(value.size(), '\xFE') : value;
    shown.resize(width, ' ');
    show(f.row, kCol, shown, kText, 7);
}

int SetupDesk::INVIEM() {
    trace.enter("INVIEM");
    framework::WindowDescriptor window = framework::message_window(4, 15, 40, 83);
    window.frame_colour = 128;
    window.title_colour = 142;
    framework::SavedScreen saved = framework::FINAPRI(screen.screen(), window, "EMAIL");
    if (access_word_given()) INV010();
    framework::FINCHIU(screen.screen(), std::move(saved));
    return step::form;
}

// INV010 to INV150: the fields one after the other; after the FTP server the
// record is written and editing starts again at the server.
void SetupDesk::INV010() {
    constexpr std::pair<int, std::string_view> kPrompts[] = {
        {6, "* Server SMTP:"}, {8, "* Email From :"}, {10, "  Email To   :"}, {12, "  Subject    :"},
        {14, "  Body       :"}, {16, "           -u:"}, {18, "          -pw:"}, {22, "          ssl:"},
        {24, "         port:"}, {26, "         user:"}, {28, "          pwd:"}, {30, "     cartella:"},
        {31, "     cartella:"}, {32, "     cartella:"}, {34, "          FTP:"},
    };
    for (const auto& [row, text] : kPrompts) show(row, 17, text, kText, kBackground);
    show(25, 16, " FTP " + std::string(62, ' '), 15, 8);
    show(39, 17, "  *  dati obbligatori.", 4, kBackground);

    make_private(archives::Invisi_slot);
    archives::Invisi mail;
    read_record_1(archives::Invisi_slot, mail, archives::L_88);
    for (size_t i = 0; i < std::size(kFields); ++i) show_mail_field(i, mail);

    for (size_t i = 0;;) {
        const MailField& f = kFields[i];
        show_bar(i == 0 ? bars_.test_mail : bars_.empty);
        field.masked = f.masked ? 1 : 0;
        const int code = edit(f.row, kCol, f.width, mail.*f.value);
        if (code == framework::kExitEsc) return;
        if (i == 0 && code == 5) {
            test_mail(mail);
            continue;
        }
        std::string value = edited();
        if (code >= 7 && code <= 9) {
            if (i == kSsl || i == kPort) value = code == 8 ? (i == kSsl ? "ssl" : "25") : "";
            else if (const auto p = preset(f.presets, code - 7)) value = *p;
        }
        mail.*f.value = archives::trim(value);
        show_mail_field(i, mail);
        if (code == framework::kExitUp && i > 0) {  // on the server F1 is taken as Enter
            --i;
            continue;
        }
        if (++i == std::size(kFields)) {
            write_record_1(archives::Invisi_slot, mail, archives::W_88);
            i = 0;
        }
    }
}

// The test mail with the settings as they stand: an empty account takes the
// installation's default one; the result is shown.
void SetupDesk::test_mail(archives::Invisi& mail) {
    const mail::Account account = mail::default_account();
    if (mail.smtp_user.empty()) mail.smtp_user = account.user;
    if (mail.smtp_password.empty()) mail.smtp_password = account.password;
    show_mail_field(5, mail);
    show_mail_field(6, mail);
    mail::Message message;
    message.from = console::cp437_to_utf8(mail.mail_from);
    message.to = {console::cp437_to_utf8(mail.mail_to)};
    message.subject = console::cp437_to_utf8(
        mail.mail_body.empty() ? "TEST SMPT " + archives::trim(company.company_name) + " " : mail.mail_body);
    message.body = "Prova di invio Email";
    mail::Server server;
    server.host = mail.smtp_server;
    server.port = mail.smtp_port;
    server.user = mail.smtp_user;
    server.password = mail.smtp_password;
    server.allow_plain = mail::plain_allowed();
    framework::WindowDescriptor window = framework::plain_window(1, 1, 10, 120, console::make_attr(15, 0));
    framework::SavedScreen saved = framework::FINAPRI(screen.screen(), window, "SENDEMAIL");
    show(3, 3, "Invio in corso...", 15, 0);
    if (server.allow_plain) show(4, 3, mail::kPlainWarning, 15, 0);
    console.flush();
    const std::string failure = mail::send(server, message);
    show(3, 3, std::string(110, ' '), 15, 0);
    show(3, 3, failure.empty() ? "Email inviata" : console::utf8_to_cp437("Email non inviata: " + failure).substr(0, 110),
         15, 0);
    if (!failure.empty()) beep();
    framework::wait_for_key(console);
    framework::FINCHIU(screen.screen(), std::move(saved));
}

}  // namespace qira::setupdesk
