/*
 * Builds one party's letter as a list of text lines and leaves the printing to the caller. The
 * fixed wording sits in constant arrays, which privacy_letter copies in between lines made from
 * the party and company records, in page order: address block, subject, notice, data controller,
 * consent, signature. Record fields pass through text() before they are joined to the wording. No
 * form feed is added, so the caller has to end the page itself.
 */
#include "programs/partydesk/privacy_letter.h"

#include "archives/record.h"

namespace qira::partydesk {

namespace {

// The notice of the firm as data controller, lines of up to 77 characters.
const char* const kNotice[] = {
    "  Con la presente Le comunichiamo che, per l'instaurazione e la gestione dei",
    "rapporti commerciali in corso, la nostra ditta e' in possesso di Suoi dati",
    "personali, acquisiti anche verbalmente, direttamente o tramite terzi.",
    "  Il trattamento dei suoi dati personali, effettuato con strumenti manuali ed",
    "elettronici, sara' improntato ai principi di correttezza, liceita' e",
    "trasparenza e di tutela della Sua riservatezza e dei Suoi diritti, nel rispetto",
    "del Regolamento UE 2016/679 (GDPR), con misure di sicurezza adeguate a",
    "prevenire la perdita, l'uso illecito o l'accesso non autorizzato ai dati.",
    "  I dati possono essere raccolti direttamente presso l'interessato oppure",
    "presso terzi, nell'ambito delle attivita' della nostra ditta.",
    "  La  natura  del  conferimento dei dati e' obbligatoria per quanto richiesto",
    "dagli obblighi di legge, contabili e fiscali, e facoltativa per il resto.",
    "L'eventuale rifiuto di fornire i dati obbligatori comporta l'impossibilita' di",
    "dare corso ai rapporti contrattuali.",
    "  I dati personali a noi conferiti , potranno essere comunicati, per le sole",
    "finalita' indicate, ai soggetti che seguono e da questi trattati nei limiti",
    "delle loro competenze:",
    "- enti ed amministrazioni pubbliche;",
    "- banche ed istituti di credito;",
    "- professionisti esterni, societa' e/o associazioni che prestano servizi di",
    "  consulenza, assistenza contabile, fiscale e informatica alla nostra ditta;",
    "- autorita' giudiziaria.",
    "",
    "  I diritti dell'interessato sono quelli degli artt. 15-22 del GDPR; in",
    "particolare Lei potra' in ogni momento:",
    "- conoscere, in ogni momento, quali sono i Suoi dati e come vengono",
    "  utilizzati;",
    "- farli aggiornare, integrare, rettificare o cancellare;",
    "- chiederne il blocco ed opporsi al loro trattamento.",
    "",
};

// Continues the sentence that privacy_letter opens with "Il sottoscritto" and the party's name, so
// it has to follow that line directly.
const char* const kConsent[] = {
    "avendo ricevuto,  a  norma di legge, l'informativa che precede, ed essendo",
    "consapevole dei diritti che gli sono riconosciuti, con riferimento ai dati:",
};

// Printed below the pair of consent boxes: one tick answers for all three points together.
const char* const kItems[] = {
    "1) il loro 'trattamento' per le finalita' indicate nell'informativa;",
    "2) che gli stessi siano comunicati ai soggetti indicati nell'informativa;",
    "3) che i soggetti precedemente citati possano a loro volta trattarli per le",
    "   sole finalita' per le quali i dati sono stati loro comunicati.",
};

// NULs become blanks before the trim, so NUL padding at the end of a field goes too: "ROSSI"
// followed by three NULs gives "ROSSI". A NUL inside the field stays as a blank.
std::string text(const std::string& t) { return archives::trim_right(archives::nul_to_blank(t)); }

}  // namespace

std::vector<std::string> privacy_letter(const archives::Party& party, const archives::Dikta& company,
                                        const std::string& date) {
    // 44 blanks line the block up with the name above it: 35 blanks plus the 9 characters of
    // "Spett.le " also make 44.
    const std::string block(44, ' ');
    std::vector<std::string> lines{
        std::string(35, ' ') + "Spett.le " + text(party.party_name),
        block + text(party.party_address),
        block + text(party.party_cap) + " " + text(party.party_town),
        block + "Codice Fiscale.: " + text(party.party_tax_code),
        block + "Partita I.V.A..: " + text(party.party_vat_no),
        "",
        "Oggetto : INFORMATIVA E RICHIESTA DI CONSENSO AL TRATTAMENTO DEI DATI",
        "          PERSONALI AI SENSI DELL'Art. 13 DEL GDPR 2016/679",
        "",
    };
    // The loop takes its length from the array, so wording can be added or removed without
    // changing a count.
    for (const char* line : kNotice) lines.emplace_back(line);
    // The controller's details come from the company record; the last line of this group names the
    // party again and opens the consent sentence.
    lines.insert(lines.end(), {"Il titolare del trattamento e' la ditta:", text(company.company_name),
                               "corrente in " + text(company.company_city), text(company.company_address),
                               "in persona del legale rappresentante pro tempore Signor:",
                               text(company.legal_rep_name) + " " + text(company.legal_rep_fiscal_code), "",
                               "  Il sottoscritto " + text(party.party_name)});
    for (const char* line : kConsent) lines.emplace_back(line);
    lines.push_back(std::string(77, ' '));
    lines.push_back("                 [  ] CONSENTE           [  ] NON CONSENTE                   ");
    for (const char* line : kItems) lines.emplace_back(line);
    lines.push_back("");
    // The date is joined as given, so the caller may pass underscores to be filled in by hand. The
    // signature rule has no fixed column: it moves right with a longer town or date.
    lines.push_back(text(company.company_city) + ", li " + date + "                         __________________________");
    lines.push_back("                                                         firma");
    return lines;
}

}  // namespace qira::partydesk
