/*
 * Builds the PCL heading of one page, from the sender at the top to the line with number, date,
 * page and payment terms. page_heading sets up the page and passes it through the helpers in a
 * fixed order, choosing one of three addressee variants by the principal and the destination. The
 * helpers share the page's pitch, bold and line spacing, which stay in force until changed. Each
 * helper that switches to 12 lines per inch or bold therefore switches back before it returns, and
 * the row numbers of the next one rely on that.
 */
#include "documents/output/page_heading.h"

#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/dates.h"
#include "framework/numbers.h"

namespace qira::documents::output {

namespace {

using archives::trim;
using archives::trim_right;

bool blank(std::string_view text) { return trim(text).empty(); }

// A character that comes after "/" in the character order: a digit or a
// letter (a phone that starts with a blank or "+" is not printed).
bool after_slash(std::string_view text) { return !text.empty() && static_cast<unsigned char>(text[0]) > '/'; }

// Takes the first two characters, so "15 cpi" gives "15"; an empty or one-character setting falls
// back to "10".
std::string pitch_setting(const std::string& setting) { return setting.size() >= 2 ? setting.substr(0, 2) : "10"; }

// Three settings size the block: names, address, and contact lines. The last pitch stays in force
// on return, which is harmless because small_print sets its own.
void sender_block(PclPage& p, const PrintSettings& print) {
    const SenderBlock& s = print.sender;
    const archives::Param& param = print.param;
    p.pitch(pitch_setting(param.par_pcl_company_size));
    p.at(2, 0, s.name);
    p.at(3, 0, s.name2);
    p.pitch(pitch_setting(param.par_pcl_address_size));
    p.at(4, 0, s.address);
    p.at(5, 0, s.postal);
    p.pitch(pitch_setting(param.par_pcl_advert_size));
    p.at(6, 0, "P Iva: " + s.vat_number);
    // "P Iva: " and an 11-digit number fill columns 0 to 17, so column 19 clears them.
    if (!trim_right(s.tax_code).empty()) p.at(6, 19, " C.F: " + s.tax_code);
    p.at(7, 0, "Tel  : " + s.phone);
    p.at(8, 0, "Email: " + print.company.company_email);
    p.at(9, 0, print.company.company_note);
}

void small_print(PclPage& p, const LoadedDocument& doc, const PrintSettings& print, long principal) {
    // Shifts the whole block in half rows, as it prints at 12 lines per inch. A setting of 0
    // counts as 1, which puts the first note line on half row 22.
    int o = static_cast<int>(archives::whole(print.param.par_number_263.value));
    if (o == 0) o = 1;
    p.lines_per_inch(12);
    p.pitch(15);
    if (doc.tipfat.doc_type == "DD" && print.param.par_ddt_art62 == "S") {
        p.bold(true);
        p.rows(18 + o, 0, {"Assolve gli obblighi di cui ALL'Art. 62, comma 1, del D.L.",
                           "24.01.2012, n. 1,  convertito, CON modificazioni, dalla L.",
                           "24.03.2012 n. 27.  Durata: il contratto si conclude CON la",
                           "consegna.      MERCE DEPERIBILE."});
        if (principal > 0) {
            p.at(22 + o, 0, "Merce consegnata per ordine e per conto di:");
            p.at(23 + o, 0, trim(print.addressee.name) + " in conto commissione/vendita");
        }
        p.lines_per_inch(6);
        p.bold(false);
        // The statutory text replaces the note lines: its last line and the principal's two lines
        // take half rows 21 + o to 23 + o, where the notes would go.
        return;
    }
    // Note lines go in pairs, the second beside the first: i = 0 joins entries 0 and 1, i = 3
    // joins 6 and 7.
    for (int i = 0; i < 4; ++i)
        p.at(21 + i + o, 0,
             archives::fit(print.note_lines[static_cast<size_t>(2 * i)], 28) +
                 archives::fit(print.note_lines[static_cast<size_t>(2 * i + 1)], 28));
    p.lines_per_inch(6);
}

void supplier_notice(PclPage& p, const archives::Dikta& company) {
    // A blank firm, or one whose name starts with "GLOBAL", prints no notice.
    if (blank(company.po_firm) || trim(company.po_firm).rfind("GLOBAL", 0) == 0) return;
    p.bold(true);
    p.pitch(10);
    p.at(13, 0, "*** MERCE FORNITA DA ***");
    p.pitch(15);
    p.lines_per_inch(12);
    // At 12 lines per inch row 28 is row 14 of the normal spacing, directly below the title on row
    // 13.
    p.at(28, 0, trim(company.po_firm) + " " + trim(company.po_supplier));
    p.lines_per_inch(6);
    p.bold(false);
}

// Expects 6 lines per inch and pitch 12 from the caller, since both decide where a row and column
// land.
void addressee_block(PclPage& p, const LoadedDocument& doc, const PrintSettings& print) {
    const AddresseeBlock& a = print.addressee;
    p.at(8, 90, bare_number(static_cast<float>(archives::whole(doc.intfat.doc_party))));
    p.at(9, 49, a.name);
    p.at(10, 49, a.line2);
    p.at(11, 49, a.address);
    p.at(12, 49, a.postal_whole_town);
    if (after_slash(doc.party.party_phone)) {
        // Columns scale with the pitch: 61 at pitch 15 and 49 at pitch 12 are both about 4.1
        // inches from the left, so the phone lines up under the name.
        p.pitch(15);
        p.at(13, 61, "Telefono: " + doc.party.party_phone);
        p.pitch(12);
    }
}

// Prints the principal, or one of its destinations, on the left in half rows 26 to 36, then the
// usual addressee on the right.
void principal_variant(PclPage& p, const LoadedDocument& doc, const PrintSettings& print, const Lookups& lookups,
                       long principal) {
    const archives::Party party = lookups.party ? lookups.party(principal) : archives::Party{};
    const std::string type = doc.tipfat.doc_type;
    p.lines_per_inch(12);
    p.pitch(15);
    p.bold(true);
    if (doc.tipfat.invoiced_mark == "X")
        p.at(26, 0, type == "DD" ? "*** DESTINAZIONE  MERCE ***" : "* PER MERCE  CONSEGNATA A *");
    if (doc.datfat.doc_principal.value > 0 && type == "DD") {
        p.at(26, 30, "*** COMMITTENTE ***");
        p.at(27, 30, doc.committente_name);
    }
    p.pitch(10);
    p.at(28, 0, party.party_name);
    // The number is a slot among the principal's destinations, not the document party's, so it is
    // looked up here instead of using doc.destination.
    const long d = archives::whole(doc.tipfat.doc_destination.value);
    if (d <= 0) {
        p.at(30, 0, party.party_address);
        p.at(32, 0, party.party_cap + " " + trim(party.party_town) + "(" + party.party_province + ")");
        p.at(34, 0, "Partita IVA: " + party.party_vat_no);
        if (!blank(party.party_phone)) p.at(36, 0, "Telefono: " + party.party_phone);
    } else {
        // A slot of the principal's that points nowhere prints blank, never
        // a destination read for another party.
        bool found = false;
        const archives::Destin place =
            lookups.destination ? lookups.destination(principal, d, found) : archives::Destin{};
        const archives::Destin shown = found ? place : archives::Destin{};
        p.at(30, 0, shown.dest_address);
        p.at(32, 0, trim(shown.dest_post_code) + " " + trim(shown.dest_town) + "(" + trim(shown.dest_province) + ")");
        if (!blank(shown.dest_phone)) p.at(36, 0, "Telefono: " + trim(shown.dest_phone));
    }
    // Spacing, weight and pitch go back first, because addressee_block counts in normal rows at
    // pitch 12.
    p.lines_per_inch(6);
    p.bold(false);
    p.pitch(12);
    addressee_block(p, doc, print);
}

// Swaps the usual places: the destination takes the addressee's area on the right and the
// addressee moves to the left as registered office. It does not call addressee_block, so no party
// number or party phone prints.
void registered_office_variant(PclPage& p, const LoadedDocument& doc, const PrintSettings& print) {
    const AddresseeBlock& a = print.addressee;
    const archives::Destin& place = doc.destination;
    p.pitch(10);
    p.at(15, 0, "Sede Legale: " + a.name);
    // Thirteen blanks are the length of "Sede Legale: ", which aligns the address under the name.
    p.at(16, 0, std::string(13, ' ') + a.address);
    p.at(17, 0, std::string(13, ' ') + a.postal_whole_town);
    p.at(8, 47, "*** DESTINAZIONE MERCE ***");
    p.at(9, 44, place.dest_address);
    p.at(10, 44, place.dest_post_code);
    p.at(11, 44, place.dest_town);
    if (!blank(place.dest_phone)) p.at(12, 49, "Telefono: " + place.dest_phone);
    p.pitch(12);
}

void plain_variant(PclPage& p, const LoadedDocument& doc, const PrintSettings& print) {
    if (doc.tipfat.doc_destination.value > 0) {
        const archives::Destin& place = doc.destination;
        p.bold(true);
        p.pitch(15);
        p.at(13, 0, "*** DESTINAZIONE MERCE ***");
        p.lines_per_inch(12);
        // The seven lines fill half rows 28 to 34, blank ones included, so the phone has its fixed
        // place on 36.
        int row = 28;
        for (const std::string* line : {&place.dest_address, &place.dest_post_code, &place.dest_town,
                                        &place.dest_province, &place.dest_country, &place.dest_line6,
                                        &place.dest_contact})
            p.at(row++, 0, *line);
        if (!blank(place.dest_phone)) p.at(36, 0, "Telefono: " + place.dest_phone);
        p.lines_per_inch(6);
        p.bold(false);
    }
    p.pitch(12);
    addressee_block(p, doc, print);
}

void document_line(PclPage& p, const LoadedDocument& doc, const PrintSettings& print, int page) {
    const std::string type = doc.tipfat.doc_type;
    const AddresseeBlock& a = print.addressee;
    const std::string immediate = archives::trim(print.options.print_immediate);
    p.pitch(12);
    p.at(16, 49, a.vat_number + std::string(10, ' ') + a.tax_code);
    p.pitch(10);
    // The voucher copy prints without the document number.
    if (print.voucher_flag != 'X')
        p.at(20, 0, framework::format_mask("#####", archives::read_single(doc.intfat.doc_number)));
    // The number mask is five wide from column 0, so the suffix follows directly: 123 with suffix
    // "2" reads "  123/2".
    if (!trim_right(doc.tipfat.number_suffix).empty()) p.at(20, 5, "/" + doc.tipfat.number_suffix);
    p.at(20, 13, framework::DATBAR10(doc.intfat.doc_date));
    if (immediate == "A")
        p.at(20, 27, 12, print.title);
    else
        p.at(20, 20, 9, print.title);
    p.at(20, 74, 10, framework::format_mask("##", page));
    p.pitch(15);
    if (type == "DD" && print.company.shared_articles_company.value > 0)
        p.at(19, 67, "N. Bancali: " + print.transport.pallets);
    p.at(21, 72, trim(print.bank.name));
    p.at(22, 72, iban_line(print.bank));
    const long terms = archives::whole(doc.tipfat.doc_payment_code);
    // Payment code 0 has no terms record, so the text from the print options stands in.
    p.at(21, 19, terms == 0 ? print.options.print_payment_text : doc.payment.pay_description);
    // Due dates need a payment code, a stored schedule, a basis other than "C" and type FD or FT;
    // otherwise row 22 carries only the IBAN.
    if (terms > 0 && doc.first_due_record > 0 && trim(doc.payment.pay_basis) != "C" &&
        (type == "FD" || type == "FT")) {
        p.pitch(20);
        p.at(22, 2, due_dates_line(doc));
        const std::string later = later_due_dates_line(doc);
        if (!later.empty()) {
            // Between the due dates and the first body row, at half a row.
            p.lines_per_inch(12);
            p.at(45, 2, later);
            p.lines_per_inch(6);
        }
    }
    p.pitch(12);
}

}  // namespace

// The mask pads to five places and the blanks are dropped: 42 becomes "   42", then "42".
std::string bare_number(float value) {
    std::string out;
    for (char c : framework::format_mask("#####", value))
        if (c != ' ') out += c;
    return out;
}

std::string iban_line(const BankBlock& bank) {
    return "IBAN: " + bank.country + " " + bank.check + " " + bank.cin + " " + bank.abi + " " + bank.cab + " " +
           bank.account;
}

// The first three due dates keep their brackets even when empty, so a single one prints as "(...)
// () ()".
std::string due_dates_line(const LoadedDocument& doc) {
    return "Scadenze: (" + doc.due_dates[0] + ") (" + doc.due_dates[1] + ") (" + doc.due_dates[2] + ")";
}

std::string later_due_dates_line(const LoadedDocument& doc) {
    std::string line;
    // Entries 3 to 5 are the fourth to sixth due dates. Empty ones are skipped, and with none left
    // the line is empty, which tells document_line to print nothing. The ten blanks match
    // "Scadenze: ", so the brackets start under those of the first line.
    for (size_t i = 3; i < doc.due_dates.size(); ++i)
        if (!doc.due_dates[i].empty()) line += (line.empty() ? "          (" : " (") + doc.due_dates[i] + ")";
    return line;
}

PclPage page_heading(const LoadedDocument& doc, const PrintSettings& print, const Lookups& lookups,
                     const HeadingState& state) {
    PclPage p;
    // The reset comes first, as it would undo the settings after it. Margins are zero and
    // perforation skip is off, so rows count from the top edge; 12/120 inch per column and 8/48
    // inch per row give 10 characters and 6 lines per inch.
    p.set_up(std::string("E") + ESC + "&l26A" + ESC + "&a0P" + ESC + "&l0E" + ESC + "&a0L" + ESC + "&k12H" + ESC +
              "&l8C" + ESC + "*t300R" + ESC + "&l0L");
    p.pitch(10);
    const std::string type = doc.tipfat.doc_type;
    const std::string paper = archives::trim(print.options.print_paper);
    // This test precedes the paper test, so such a quote prints the one heading line whatever the
    // paper. Otherwise only paper "B" gets the sender block.
    if (type == "PX" && print.sender_heading == "N") {
        p.at(2, 0, print.company.phyto_producer_code);
    } else if (paper == "B") {
        sender_block(p, print);
    }
    small_print(p, doc, print, state.principal);
    supplier_notice(p, print.company);
    // A principal takes precedence over the registered office setting, which in turn applies only
    // when the document has a destination.
    if (state.principal > 0) {
        principal_variant(p, doc, print, lookups, state.principal);
    } else if (print.param.par_main_destination == "S" && doc.tipfat.doc_destination.value > 0) {
        registered_office_variant(p, doc, print);
    } else {
        plain_variant(p, doc, print);
    }
    // Runs last and leaves the page at pitch 12 and 6 lines per inch for whatever is printed below
    // the heading.
    document_line(p, doc, print, state.page);
    return p;
}

}  // namespace qira::documents::output
