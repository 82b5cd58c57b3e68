// The file's head and its FatturaElettronicaHeader: transmission data, the
// two parties (reversed for a self-invoice) and the intermediary.
#include <algorithm>
#include <cctype>

#include "archives/numtext.h"
#include "archives/record.h"
#include "documents/document_types.h"
#include "documents/einvoice/einvoice_text.h"
#include "documents/einvoice/file_builder.h"
#include "documents/einvoice_codes.h"

namespace qira::documents::einvoice {

using archives::trim;

namespace {

// Builds the e-invoice from its root element down and writes the header with the transmission data
// and the parties. The constructor settles what later methods rely on, such as the document type,
// its number and the VAT chargeability; build() then runs the steps in the order of the file on
// the shared writer x_. A self-invoice goes through reversed_parties(), with the supplier as
// seller and the company as customer, while other documents go through supplier_company(),
// customer_party() and intermediary(). A failed check on required data throws a Refusal, which
// ends the build without returning any text.
constexpr std::string_view kRoot =
    "xmlns:ds=\"http://www.w3.org/2000/09/xmldsig#\" "
    "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" versione=\"%\" "
    "xmlns:p=\"http://ivaservizi.agenziaentrate.gov.it/docs/xsd/fatture/v1.2\"";

// The cast to unsigned char matters: the <cctype> tests are undefined for negative values, which
// accented characters can have where char is signed.
bool all_of(std::string_view text, int (*test)(int)) {
    for (char c : text)
        if (!test(static_cast<unsigned char>(c))) return false;
    // Empty text passes, so a caller that needs content must test for it, as digits_only() does.
    return true;
}

bool digits_only(std::string_view text) { return !text.empty() && all_of(text, [](int c) { return std::isdigit(c); }); }
// The ranges are spelled out so that the locale cannot let other letters in. Lower case fails, so
// callers convert first.
bool upper_alnum(std::string_view text) {
    return all_of(text, [](int c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ? 1 : 0; });
}

// A province: two capital letters once upper-cased, else none.
std::string province(std::string_view stored) {
    const std::string p = upper(trim(stored));
    return two_capitals(p) ? p : std::string();
}

// Accepts 11 to 16 capitals or digits, which spans the 11 digits of a company's code and the 16
// characters of a person's. Anything else gives an empty string, and the caller decides whether
// that is an error.
std::string fiscal_code(std::string_view stored) {
    const std::string code = upper(trim(stored));
    return code.size() >= 11 && code.size() <= 16 && upper_alnum(code) ? code : std::string();
}

bool valid_email(std::string_view text) {
    if (text.size() < 7 || text.size() > 256) return false;
    const size_t at = text.find('@');
    if (at == 0 || at == std::string_view::npos) return false;
    // The search starts two places after the "@", so a dot directly behind it does not count.
    const size_t dot = text.find('.', at + 2);
    return dot != std::string_view::npos && dot + 1 < text.size();
}

}  // namespace

// Joins the last two characters of the work date, the document type and the number: a work date
// ending in 24, type AU and number 123 give "24AU123". The length is not limited here;
// transmission() refuses more than 10 characters.
std::string transmission_progressive(const Source& source) {
    const std::string& work = source.work_date;
    const std::string year = work.size() >= 2 ? work.substr(work.size() - 2) : "";
    return year + trim(source.tipfat.doc_type) + std::to_string(archives::whole(source.intfat.doc_number));
}

std::optional<float> share_capital(std::string_view typed) {
    std::string t;
    for (char ch : typed)
        if (ch != ' ') t += ch;
    // Currency signs, letters or a minus make the text unreadable as an amount; blanks were
    // already dropped.
    if (t.empty() || t.find_first_not_of("0123456789.,") != std::string::npos) return std::nullopt;
    // A comma is taken as the decimal sign, so points can only be grouping: "10.000,00" becomes
    // "10000.00".
    if (t.find(',') != std::string::npos) {
        std::erase(t, '.');
        // Without a comma, a point is grouping if exactly three characters follow the first one or
        // if there is a second point. In "10.000" the size 6 less the position 2 is 4, giving
        // 10000; "10000.00" gives 3 and keeps its decimals.
        std::replace(t.begin(), t.end(), ',', '.');
    } else if (const size_t dot = t.find('.');
               dot != std::string::npos && (t.size() - dot == 4 || t.find('.', dot + 1) != std::string::npos)) {
        std::erase(t, '.');  // "10.000": points that group thousands
    }
    // Catches what several commas leave behind, as "1,2,3" turned into "1.2.3", and a lone
    // separator without digits.
    if (std::count(t.begin(), t.end(), '.') > 1 || t == ".") return std::nullopt;
    return archives::read_single(t);
}

// The order of the steps matters: the text is converted and cut first and escaped last, so the
// limit counts real characters and no escape sequence is cut in half. With required set, blank
// text is refused in the name of the field; otherwise it comes back empty and the caller omits the
// element.
std::string FileBuilder::text(std::string_view cp437, size_t max, std::string_view field, bool required) const {
    std::string latin = trim(latin1_text(cp437));
    // Trimmed again because the cut may fall just after a blank.
    if (latin.size() > max) latin = trim(latin.substr(0, max));
    if (latin.empty() && required) throw Refusal("Manca " + std::string(field));
    return escaped(latin);
}

// lines_ starts as a copy of the stored lines, so a fee note can be re-expressed without touching
// the source. s_ is only a reference: the Source must outlive the builder.
FileBuilder::FileBuilder(const Source& source, std::string_view progressive)
    : s_(source), progressive_(progressive), lines_(source.lines) {
    type_ = trim(s_.tipfat.doc_type);
    self_invoice_ = type_ == "AU";
    // Either the kind chosen in the dialog or the document's own variant is enough to make it a
    // fee note.
    fee_note_ = trim(s_.codes.document_kind) == "TD06" || trim(s_.intfat.doc_variant) == "R";
    const std::string nation = upper(trim(s_.party.party_country));
    // A blank country counts as Italian, in step with party_nation(), which turns blank into "IT".
    foreign_party_ = !nation.empty() && nation != "IT";
    chargeability_ = upper(trim(s_.intfat.vat_chargeability));
    // The document's own choice comes first, then the company's default, then "I".
    if (chargeability_.empty()) chargeability_ = upper(trim(s_.company.company_vat_chargeability));
    if (chargeability_.empty()) chargeability_ = "I";
    if (chargeability_ != "I" && chargeability_ != "D" && chargeability_ != "S")
        throw Refusal("Esigibilita' IVA non valida: " + chargeability_);
    std::string series = trim(s_.tipfat.number_suffix);
    // A self-invoice without a series gets "AUT", so number 12 becomes "12/AUT" and stays distinct
    // from the ordinary invoice 12.
    if (self_invoice_ && series.empty()) series = "AUT";
    const long number = archives::whole(s_.intfat.doc_number);
    number_text_ = std::to_string(number) + (series.empty() ? "" : "/" + series);
    if (number <= 0) throw Refusal("Manca il numero del documento");
    // The limit of 20 covers number, slash and series together.
    if (number_text_.size() > 20 || !basic_latin(number_text_))
        throw Refusal("Serie del documento non valida: " + series);
}

std::string FileBuilder::build() {
    // Must come before any step that reads lines_, because it clears that table and fills it anew.
    if (fee_note_) reexpress_fee_note();
    // Room for the Base64 text, a third larger than the PDF, plus about two characters for each
    // 57-byte line, and 16 KB for the rest. It only avoids regrowth; a longer file still fits.
    x_.reserve(16384 + s_.pdf.size() * 4 / 3 + s_.pdf.size() / 28);
    const std::string format = trim(s_.party.party_type) == "P" ? "FPA12" : "FPR12";
    x_.raw("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    x_.raw("<?xml-stylesheet type=\"text/xsl\" href=\"" + escaped(s_.stylesheet) + "\"?>");
    std::string root(kRoot);
    // The format takes the place of the only "%" in the root attributes and must match the
    // FormatoTrasmissione that transmission() works out by the same rule.
    root.replace(root.find('%'), 1, format);
    x_.open("p:FatturaElettronica", root);
    x_.open("FatturaElettronicaHeader");
    transmission();
    if (self_invoice_) {
        reversed_parties();
        // Written here because a self-invoice skips intermediary(), which writes this element with
        // "TZ" in the other case.
        x_.leaf("SoggettoEmittente", "CC");
    } else {
        supplier_company();
        customer_party();
        intermediary();
    }
    x_.close();
    // general_data() has to precede payment() because the schema orders the body this way, and
    // payment() also relies on summary_total_ being final by then.
    x_.open("FatturaElettronicaBody");
    general_data();
    goods_and_services();
    payment();
    attachment();
    x_.close();
    x_.close();
    return x_.take();
}

void FileBuilder::transmission() {
    const archives::Dikta& c = s_.company;
    const std::string sender = upper(trim(c.sender_fiscal_code));
    if (sender.empty()) throw Refusal("Manca il codice fiscale del trasmittente");
    if (!basic_latin(sender)) throw Refusal("Codice fiscale del trasmittente non valido");
    const std::string progressive = transmission_progressive(s_);
    if (progressive.size() > 10 || !basic_latin(progressive)) throw Refusal("Numero del documento troppo lungo");
    const std::string format = trim(s_.party.party_type) == "P" ? "FPA12" : "FPR12";

    std::string recipient = upper(trim(s_.party_additional.einv_recipient_code));
    // The party's additional data take precedence; the IPA code is used only when they hold no
    // recipient code.
    if (recipient.empty()) recipient = upper(trim(s_.party.party_ipa_code));
    // A foreign party gets seven X whatever code is stored. A missing or too short code becomes
    // seven zeros, which later opens the way for the PEC address.
    if (foreign_party_)
        recipient = "XXXXXXX";
    else if (recipient.size() < 6)
        recipient = "0000000";
    if (recipient.size() > 7 || !upper_alnum(recipient))
        throw Refusal("Codice destinatario " + party_who() + " non valido");
    // An office code has exactly six characters, so neither of the two seven-character substitutes
    // above can pass for a public body.
    if (format == "FPA12" && recipient.size() != 6) throw Refusal("Manca il codice ufficio (iPA) " + party_who());

    x_.open("DatiTrasmissione");
    x_.open("IdTrasmittente");
    x_.leaf("IdPaese", "IT");
    x_.leaf("IdCodice", escaped(sender.substr(0, 28)));
    x_.close();
    x_.leaf("ProgressivoInvio", escaped(progressive));
    x_.leaf("FormatoTrasmissione", format);
    x_.leaf("CodiceDestinatario", recipient);
    // The contacts are a courtesy: one that the schema would refuse is left out.
    const std::string phone = trim(c.sender_phone);
    const bool phone_ok = phone.size() >= 5 && phone.size() <= 12 && basic_latin(phone);
    const std::string email = trim(c.sender_email);
    const bool email_ok = valid_email(email) && basic_latin(email);
    if (phone_ok || email_ok) {
        x_.open("ContattiTrasmittente");
        if (phone_ok) x_.leaf("Telefono", escaped(phone));
        if (email_ok) x_.leaf("Email", escaped(email));
        x_.close();
    }
    // The exchange system takes a PEC address only where no recipient code
    // says where the file goes.
    const std::string pec = trim(trim(s_.party_additional.einv_pec) + trim(s_.party_additional.einv_pec2));
    if (!pec.empty() && recipient == "0000000") {
        // Unlike the courtesy contacts above, a wrong PEC is refused and not dropped, since it
        // tells where the file is delivered.
        if (!valid_email(pec) || !basic_latin(pec)) throw Refusal("PEC " + party_who() + " non valida");
        x_.leaf("PECDestinatario", escaped(pec));
    }
    x_.close();
}

// The ending for messages about the party, so that an error names the supplier or the customer
// according to the archive the document type uses.
std::string FileBuilder::party_who() const {
    return party_archive_of(type_) == PartyArchive::suppliers ? "del fornitore" : "del cliente";
}

// Throws on a missing or malformed number, so callers can write the result as it is: exactly 11
// digits, hence no escaping.
std::string FileBuilder::company_vat() const {
    const std::string vat = trim(s_.company.company_vat_number);
    if (vat.empty()) throw Refusal("Manca la partita IVA della ditta");
    if (vat.size() != 11 || !digits_only(vat)) throw Refusal("Partita IVA della ditta non valida");
    return vat;
}

std::string FileBuilder::company_name() const {
    return text(trim(s_.company.company_name) + " " + trim(s_.company.company_name2), 80,
                "la ragione sociale della ditta", true);
}

std::string FileBuilder::party_nation() const {
    std::string nation = upper(trim(s_.party.party_country));
    if (nation.empty()) nation = "IT";
    if (!two_capitals(nation))
        throw Refusal("Codice nazione " + party_who() + " non valido");
    return nation;
}

// Shared by the company and the party. Address and town are required; an unusable street number or
// province only loses its own element. The checks run before Sede is opened.
void FileBuilder::seat(std::string_view who, std::string_view address, std::string_view number,
                       std::string_view cap, std::string_view town, std::string_view prov, std::string_view nation,
                       bool foreign) {
    const std::string who_s(who);
    const std::string a = text(address, 60, "l'indirizzo " + who_s, true);
    const std::string n = text(number, 8, "", false);
    std::string postcode = trim(cap);
    if (postcode.empty() && !foreign) throw Refusal("Manca il CAP " + who_s);
    // For a foreign seat, a postcode of five digits is kept, while "SW1A 1AA" or a blank one
    // becomes "00000". The same text on an Italian seat is refused.
    if (postcode.size() != 5 || !digits_only(postcode)) {
        if (!foreign) throw Refusal("CAP " + who_s + " non valido: " + postcode);
        postcode = "00000";  // a foreign postcode has no place in the Italian field
    }
    const std::string t = text(town, 60, "il comune " + who_s, true);
    const std::string p = province(prov);
    x_.open("Sede");
    x_.leaf("Indirizzo", a);
    if (!n.empty()) x_.leaf("NumeroCivico", n);
    x_.leaf("CAP", postcode);
    x_.leaf("Comune", t);
    if (!p.empty()) x_.leaf("Provincia", p);
    x_.leaf("Nazione", std::string(nation));
    x_.close();
}

void FileBuilder::supplier_company() {
    const archives::Dikta& c = s_.company;
    const std::string vat = company_vat();
    std::string regime = upper(trim(c.tax_regime));
    // A company without a stored regime is taken as RF01; one with an unknown regime is refused.
    if (regime.empty()) regime = "RF01";
    if (!valid_code(CodeList::tax_regime, regime)) throw Refusal("Regime fiscale della ditta non valido: " + regime);
    x_.open("CedentePrestatore");
    x_.open("DatiAnagrafici");
    x_.open("IdFiscaleIVA");
    x_.leaf("IdPaese", "IT");
    x_.leaf("IdCodice", vat);
    x_.close();
    x_.open("Anagrafica");
    x_.leaf("Denominazione", company_name());
    x_.close();
    x_.leaf("RegimeFiscale", regime);
    x_.close();
    seat("della ditta", c.company_address, c.company_street_number, c.company_post_code, c.company_city,
         c.company_province, "IT", false);
    if (s_.register_entry) register_entry();
    x_.close();
}

// The register entry, when its office is a province and its number is
// given; the share capital only when it reads as an amount ("10.000,00").
void FileBuilder::register_entry() {
    const archives::Dikta& c = s_.company;
    const std::string office = upper(trim(c.rea_province));
    const std::string number = upper(trim(c.rea_number));
    // Both fields empty means there is no entry to write; only one of them filled in counts as an
    // error.
    if (office.empty() && number.empty()) return;
    if (!two_capitals(office)) throw Refusal("Provincia REA della ditta non valida: " + office);
    if (number.empty()) throw Refusal("Manca il numero REA della ditta");
    if (!basic_latin(number)) throw Refusal("Numero REA della ditta non valido");
    x_.open("IscrizioneREA");
    x_.leaf("Ufficio", office);
    x_.leaf("NumeroREA", escaped(number));
    if (const std::optional<float> capital = share_capital(c.share_capital)) {
        // A capital that cannot be written with two decimals is dropped like one that cannot be
        // read, and the entry itself stays.
        if (const std::optional<std::string> text = decimal_text(*capital, 2)) x_.leaf("CapitaleSociale", *text);
    }
    x_.leaf("StatoLiquidazione", "LN");
    x_.close();
}

// Identifies the customer by VAT number if there is one, else by fiscal code, and refuses a party
// with neither. A malformed fiscal code is dropped beside a VAT number but refused when it stands
// alone, because then nothing else identifies the customer.
void FileBuilder::customer_party() {
    const archives::Party& p = s_.party;
    const std::string who = party_who();
    const std::string nation = party_nation();
    const std::string vat = upper(trim(p.party_vat_no));
    const std::string tax_code = upper(trim(p.party_tax_code));
    if (!basic_latin(vat) || vat.size() > 28) throw Refusal("Partita IVA " + who + " non valida");
    x_.open("CessionarioCommittente");
    x_.open("DatiAnagrafici");
    if (!vat.empty()) {
        x_.open("IdFiscaleIVA");
        x_.leaf("IdPaese", nation);
        x_.leaf("IdCodice", escaped(vat));
        x_.close();
        // Beside the VAT number only a fiscal code that says more than it.
        const std::string beside = fiscal_code(tax_code);
        // A company often has the same number in both fields; repeating it would add nothing.
        if (archives::read_number(tax_code) > 0 && tax_code != vat && !beside.empty())
            x_.leaf("CodiceFiscale", beside);
    } else if (!tax_code.empty()) {
        const std::string alone = fiscal_code(tax_code);
        if (alone.empty()) throw Refusal("Codice fiscale " + who + " non valido: " + tax_code);
        x_.leaf("CodiceFiscale", alone);
    } else {
        // The exchange system refuses a customer it cannot identify.
        throw Refusal("Manca la partita IVA o il codice fiscale " + who + " " +
                      trim(trim(p.party_name) + " " + trim(p.party_name2)));
    }
    x_.open("Anagrafica");
    x_.leaf("Denominazione",
            text(trim(p.party_name) + " " + trim(p.party_name2), 80, "la ragione sociale " + who, true));
    x_.close();
    x_.close();
    seat(who, p.party_address, "", p.party_cap, p.party_town, p.party_province, nation, foreign_party_);
    x_.close();
}

// The foreign or Italian supplier takes the seller's place and the company the customer's, the
// reverse of supplier_company() and customer_party(). A VAT number is compulsory here, with no
// fallback on the fiscal code.
void FileBuilder::reversed_parties() {
    const archives::Party& p = s_.party;
    const archives::Dikta& c = s_.company;
    const std::string nation = party_nation();
    const std::string vat = upper(trim(p.party_vat_no));
    if (vat.empty()) throw Refusal("Manca la partita IVA del fornitore");
    if (!basic_latin(vat) || vat.size() > 28) throw Refusal("Partita IVA del fornitore non valida");
    x_.open("CedentePrestatore");
    x_.open("DatiAnagrafici");
    x_.open("IdFiscaleIVA");
    x_.leaf("IdPaese", nation);
    x_.leaf("IdCodice", escaped(vat));
    x_.close();
    x_.open("Anagrafica");
    x_.leaf("Denominazione", text(p.party_name, 80, "la ragione sociale del fornitore", true));
    x_.close();
    x_.leaf("RegimeFiscale", "RF04");
    x_.close();
    // Only the supplier's seat may be foreign; the company's, further down, is always checked by
    // the Italian rules.
    seat("del fornitore", p.party_address, "", p.party_cap, p.party_town, p.party_province, nation, foreign_party_);
    x_.close();

    x_.open("CessionarioCommittente");
    x_.open("DatiAnagrafici");
    x_.open("IdFiscaleIVA");
    x_.leaf("IdPaese", "IT");
    x_.leaf("IdCodice", company_vat());
    x_.close();
    x_.open("Anagrafica");
    x_.leaf("Denominazione", company_name());
    x_.close();
    x_.close();
    seat("della ditta", c.company_address, c.company_street_number, c.company_post_code, c.company_city,
         c.company_province, "IT", false);
    x_.close();
}

// Code, name, country and VAT number must all be present; if one is blank the element is skipped
// without an error. Once they are complete, wrong values are refused.
void FileBuilder::intermediary() {
    const archives::Dikta& c = s_.company;
    const std::string name = trim(c.intermediary_name);
    const std::string country = upper(trim(c.intermediary_country));
    const std::string vat = upper(trim(c.intermediary_vat_number));
    if (trim(c.intermediary_code).empty() || name.empty() || country.empty() || vat.empty()) return;
    if (!two_capitals(country) || !basic_latin(vat) || vat.size() > 28)
        throw Refusal("Dati dell'intermediario non validi");
    x_.open("TerzoIntermediarioOSoggettoEmittente");
    x_.open("DatiAnagrafici");
    x_.open("IdFiscaleIVA");
    x_.leaf("IdPaese", country);
    x_.leaf("IdCodice", escaped(vat));
    x_.close();
    // The VAT number serves as fiscal code too when it has the form of one, with 11 to 16 capitals
    // or digits; a shorter or longer number leaves the element out.
    const std::string code = fiscal_code(vat);
    if (!code.empty()) x_.leaf("CodiceFiscale", code);
    x_.open("Anagrafica");
    x_.leaf("Denominazione", text(name, 80, "", true));
    x_.close();
    x_.close();
    x_.close();
    // Stands outside the intermediary's element, at the level of the header, and is written only
    // together with it.
    x_.leaf("SoggettoEmittente", "TZ");
}

}  // namespace qira::documents::einvoice
