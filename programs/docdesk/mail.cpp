// SENDEMA: the PDF copy of a printed document mailed to its party, with the
// courtesy letter as the HTML text, through the house's SMTP sender. The
// settings' password is read here, when sending, and handed to libcurl
// only: no batch file, no command line. A send that fails is said with the
// server's or libcurl's words; "Email inviata" only when the server took it.
#include <algorithm>
#include <filesystem>

#include "archives/record.h"
#include "framework/pcl.h"
#include "framework/windows.h"
#include "framework/xml_text.h"
#include "platform/console/console.h"
#include "platform/mail/mail.h"
#include "platform/paths/installation.h"
#include "programs/docdesk/docdesk.h"
#include "programs/docdesk/field_walk.h"

namespace qira::documents {

namespace {

using archives::trim;

// A value of the files in the letter: the NUL bytes of a record never
// written read as blanks, trimmed, its reserved characters as references
// ("Rossi & Figli" stays a name, not markup).
std::string html(std::string cp437) {
    // The replacement has to come before the trim: a name followed by NUL bytes then ends in
    // blanks, which the trim can remove.
    std::replace(cp437.begin(), cp437.end(), '\0', ' ');
    return framework::xml_escaped(trim(cp437));
}

// The letter's text without its markup, one line a "<br>", for the preview.
std::vector<std::string> text_lines(const std::string& letter) {
    // One empty line is there from the start, so that back() is valid for text standing before the
    // first line break.
    std::vector<std::string> lines(1);
    for (size_t i = 0; i < letter.size(); ++i) {
        if (letter[i] == '<') {
            const size_t end = letter.find('>', i);
            // A tag that is not closed ends the scan, and the rest of the letter is left out of
            // the preview.
            if (end == std::string::npos) break;
            // Other tags vanish without a trace: "a<b>c</b><br>d" gives the two lines "ac" and
            // "d". A "<" inside a file's value does not get mixed up with them, because html() has
            // already turned it into a reference.
            if (letter.compare(i, 4, "<br>") == 0) lines.emplace_back();
            i = end;
            continue;
        }
        lines.back() += letter[i];
    }
    // The references are turned back after the tags are gone, or a restored "<" would be read as
    // markup. The ampersand comes last, so that "&amp;lt;" ends as the text "&lt;" and not as "<".
    for (std::string& line : lines)
        for (const auto& [entity, c] : {std::pair<std::string, char>{"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}})
            for (size_t at; (at = line.find(entity)) != std::string::npos;) line.replace(at, entity.size(), 1, c);
    // Blank lines are dropped because the preview has room for four rows, which are better spent
    // on text.
    lines.erase(std::remove_if(lines.begin(), lines.end(), [](const std::string& l) { return trim(l).empty(); }),
                lines.end());
    return lines;
}

}  // namespace

// The courtesy letter in the console's code page: the greeting, how the
// e-invoice was delivered, our details and our bank.
std::string courtesy_letter(const output::PrintSettings& print, const archives::PartyAdditional& extra) {
    std::string b = "<FONT FACE=\"Verdana\" SIZE=\"2\">";
    b += "Gentile Cliente,<br>";
    b += "in allegato alla presente Le inviamo la <i>Copia di cortesia</i> della fattura emessa a Vs. carico.<br>";
    b += "<br>";
    b += "Facciamo presente che il documento in allegato <u>non e' valido ai fini Fiscali</u>.<br>";
    b += "<br>";
    const std::string code = trim(extra.einv_recipient_code);
    // The two PEC fields are joined with nothing between them and read as one address. The
    // recipient code wins over it when both are filled, and with neither the letter names the
    // exchange system alone.
    const std::string pec = trim(extra.einv_pec) + trim(extra.einv_pec2);
    if (!code.empty())
        b += "La Fattura Elettronica Le e' stata recapitata all'indirizzo SDI: <b>" + html(code) + "</b>. <br>";
    else if (!pec.empty())
        b += "La Fattura Elettronica Le e' stata recapitata all'indirizzo PEC: <b>" + html(pec) + "</b>. <br>";
    else
        b += "La Fattura Elettronica e' stata recapitata allo SDI.<br>";
    b += "<br>";
    b += "In calce alla presente, e nel documento, trovera' le coordinate bancarie per il bonifico, pregandoLa di "
         "inviarci copia della ricevuta per Email.<br>";
    b += "<br>";
    b += "Restando a disposizione per qualsiasi chiarimento o problema porgiamo distinti saluti.<br>";
    b += "<br><br>";
    const output::SenderBlock& s = print.sender;
    // These four lines are written even when empty, leaving a bare line break, while the details
    // below are left out together with their label when they have no value.
    for (const std::string* line : {&s.name, &s.name2, &s.address, &s.postal}) b += html(*line) + "<br>";
    const std::pair<const char*, const std::string*> details[] = {{"Partita IVA: ", &s.vat_number},
                                                                  {"Codice Fiscale: ", &s.tax_code},
                                                                  {"Telefono: ", &s.phone},
                                                                  {"Email: ", &print.company.company_email}};
    for (const auto& [label, value] : details)
        if (!html(*value).empty()) b += label + html(*value) + "<br>";
    b += "<br>Coordinate Bancarie:<br>" + html(print.bank.name) + "<br>";
    const BankBlock& k = print.bank;
    b += "IBAN: <b>" + html(k.country) + " " + html(k.check) + " " + html(k.cin) + " " + html(k.abi) + " " +
         html(k.cab) + " " + html(k.account) + "</b> <br>";
    b += std::string(73, ' ') + "<FONT FACE=\"Arial\" SIZE=\"2\">\r\n";
    b += std::string(77, '_') + "<br>";
    // A setting that is not there becomes an empty text, and the closing line is written all the
    // same.
    auto maker = [](const char* name) { return paths::installation_setting(name).value.value_or(""); };
    b += "Questa email e' stata generata con il software <b>Olvenio</b>   " + html(maker("mail.maker_web")) + "   " +
         html(maker("mail.maker_email")) + "<br>";
    return b;
}

// The outcome tells the caller what is left to say. A PDF that cannot be read returns its message;
// a failed send returns false with an empty message, because the window here has already shown the
// reason; a refusal at the preview counts as success.
process::Outcome DocDesk::SENDEMA(const output::LoadedDocument& doc, const output::PrintSettings& print,
                                  const std::filesystem::path& copy) {
    trace.enter("SENDEMA");
    archives::Invisi settings;
    read_record_1(archives::Invisi_slot, settings, archives::L_88);
    const mail::Account fallback = mail::default_account();
    mail::Server server;
    server.host = trim(settings.smtp_server);
    server.port = trim(settings.smtp_port);
    // User and password fall back to the default account separately, each when its own setting is
    // blank. Host and port have no such fallback here.
    server.user = trim(settings.smtp_user).empty() ? fallback.user : trim(settings.smtp_user);
    server.password = trim(settings.smtp_password).empty() ? fallback.password : trim(settings.smtp_password);
    server.allow_plain = mail::plain_allowed();
    if (const auto ca = paths::installation_setting("mail.ca_file").value) server.ca_file = *ca;

    mail::Message message;
    // The files hold code page 437 and the message wants UTF-8, so addresses, subject and body are
    // converted here, and converted back where the window shows them.
    message.from = console::cp437_to_utf8(trim(settings.mail_from));
    message.to = {console::cp437_to_utf8(trim(doc.party.party_email))};
    if (!trim(doc.party.party_email2).empty()) message.to.push_back(console::cp437_to_utf8(trim(doc.party.party_email2)));
    message.subject = console::cp437_to_utf8("Fattura " + trim(print.company.company_name));
    const std::string letter = courtesy_letter(print, doc.party_extra);
    message.body = console::cp437_text_to_utf8(letter);
    message.html = true;
    mail::Attachment pdf{copy.filename().string(), "application/pdf", {}};
    // The attachment is read before the window opens, so this early return has no saved screen to
    // restore.
    if (!framework::read_whole_file(copy, pdf.bytes)) return {false, "PDF " + copy.filename().string() + " non letto"};
    message.attachments.push_back(std::move(pdf));

    auto& shown = screen.screen();
    framework::SavedScreen window =
        framework::FINAPRI(shown, framework::plain_window(1, 1, 10, 120, console::make_attr(0, 11)), "SENDEMAIL");
    auto line = [&](int row, const std::string& text) { show(row, 3, archives::fit(text, 116), 0, 11); };
    std::string recipients;
    for (const std::string& to : message.to) recipients += (recipients.empty() ? "" : ", ") + to;
    if (print.answer == "A") {  // the preview before sending
        line(2, "A: " + console::utf8_to_cp437(recipients));
        line(3, "Oggetto: Fattura " + trim(print.company.company_name));
        line(4, "Allegato: " + copy.filename().string());
        const std::vector<std::string> text = text_lines(letter);
        // At most four lines go on rows 5 to 8, which keeps row 9 free for the question.
        for (size_t k = 0; k < 4 && k < text.size(); ++k) line(5 + static_cast<int>(k), trim(text[k]));
        std::string answer;
        while (true) {
            line(9, "Invio [S/N]: ");
            const int exit = edit(9, 16, -1, "S");
            answer = edited();
            if (exit == framework::kExitEsc) answer = "N";
            if (one_of("SN")(answer)) break;
            beep();
        }
        if (answer == "N") {
            // The window must be closed on this path too, as it would otherwise stay on the screen
            // beneath it.
            framework::FINCHIU(shown, std::move(window));
            return {true, {}};
        }
        // The preview's rows are blanked first, or its text would remain around the progress
        // messages.
        for (int row = 2; row <= 9; ++row) line(row, "");
    }
    line(3, "Invio in corso...");
    if (server.allow_plain) line(4, mail::kPlainWarning);
    // The send holds the program until it is over, so the notice has to reach the screen before it
    // starts.
    console.flush();
    const std::string failure = mail::send(server, message);
    if (failure.empty()) {
        line(3, "Email inviata a " + console::utf8_to_cp437(recipients));
    } else {
        line(3, console::utf8_to_cp437("Invio email non riuscito: " + failure));
        beep();
    }
    // After a previewed send that succeeds the window closes at once. A failure, or a send made
    // without the preview, waits for a key so that the result can be read.
    if (!failure.empty() || print.answer != "A") framework::wait_for_key(console);
    framework::FINCHIU(shown, std::move(window));
    return {failure.empty(), {}};
}

}  // namespace qira::documents
