// The heading of the pre-printed accompanying forms (layout models 2 and 3):
// sender, destination, addressee, the document line, bank and due dates at
// the form's places. The two models differ only in where the addressee
// stands. The heading is made into a page of its own, so that the answer's
// step always has this document's LASER.PDF.
#include "archives/numtext.h"
#include "archives/record.h"
#include "documents/output/finishing.h"
#include "documents/output/page_heading.h"
#include "framework/dates.h"
#include "framework/numbers.h"

namespace qira::documents::output {

namespace {

using archives::trim;
using archives::trim_right;

// Keeps the first two characters of the setting, so "17.5" gives "17"; a text shorter than two
// falls back to "10".
std::string pitch_setting(const std::string& setting) { return setting.size() >= 2 ? setting.substr(0, 2) : "10"; }

void sender(PclPage& p, const PrintSettings& print) {
    const SenderBlock& s = print.sender;
    // The two name rows take the company size; the pitch changes once more for the address rows
    // below.
    p.pitch(pitch_setting(print.param.par_pcl_company_size));
    p.at(2, 1, s.name);
    p.at(3, 1, s.name2);
    p.pitch(pitch_setting(print.param.par_pcl_address_size));
    p.at(4, 1, s.address);
    p.at(5, 1, s.postal);
    p.at(6, 1, "P Iva: " + s.vat_number);
    if (!trim_right(s.tax_code).empty()) p.at(6, 19, " CF: " + s.tax_code);
    p.at(7, 1, "Tel  : " + s.phone);
    p.at(8, 1, "Email: " + print.company.company_email);
    p.at(9, 1, print.company.company_note);
}

void title(PclPage& p, const LoadedDocument& doc, const PrintSettings& print) {
    const std::string type = doc.tipfat.doc_type;
    const std::string immediate = trim(print.options.print_immediate);
    // The type DD is tested first, so a delivery note keeps its own place whatever the immediate
    // setting says.
    if (type == "DD")
        p.at(14, 17, 7, print.title);
    else if (immediate == "S" || immediate == "A")
        p.at(14, 40, 17, print.title);
    else if (type == "FA" || type == "FT")  // no stored header carries the deferred-invoice mark
        p.at(14, 29, 12, print.title);
    else
        p.at(14, 48, 20, print.title);
    // print_form_heading goes on at 12 after this call without setting the pitch itself, so it has
    // to be put back here.
    p.pitch(12);
}

}  // namespace

LayoutResult print_form_heading(const LoadedDocument& doc, PrintSettings& print, OutputTarget& target) {
    LayoutResult result;
    PclPage p;
    const std::string type = doc.tipfat.doc_type;
    p.pitch(10);
    if (trim(print.options.print_paper) == "B") sender(p, print);
    if (doc.tipfat.doc_destination.value > 0) {
        p.pitch(15);
        p.rows(10, 61, {doc.destination.dest_address, doc.destination.dest_post_code, doc.destination.dest_town});
    }
    p.pitch(12);
    const AddresseeBlock& a = print.addressee;
    const bool model_2 = print.layout_model == 2;
    // Model 2 puts the addressee at row 2, column 49; otherwise it stands at row 12, column 2.
    const int first = model_2 ? 2 : 12, column = model_2 ? 49 : 2;
    p.rows(first, column, {a.name, a.line2, a.address, a.postal_whole_town});
    const std::string& phone = doc.party.party_phone;
    // Digits and letters sort after '/', so a phone starting with a blank is left out. The cast
    // keeps characters above 127 from counting as negative.
    if (!phone.empty() && static_cast<unsigned char>(phone[0]) > '/') {
        p.pitch(15);
        p.at(model_2 ? 6 : 13, model_2 ? 61 : 2, "Telefono: " + phone);
        p.pitch(12);
    }
    p.at(8, 49, a.vat_number + std::string(14, ' ') + a.tax_code);
    p.at(14, 2, framework::format_mask("#####", archives::read_single(doc.intfat.doc_number)));
    if (!trim_right(doc.tipfat.number_suffix).empty()) p.at(14, 8, " /" + doc.tipfat.number_suffix);
    p.at(14, 17, framework::DATBAR10(doc.intfat.doc_date));
    if (type == "FA") p.at(13, 29, "FATTURA");
    title(p, doc, print);
    p.at(14, 44, framework::format_mask("#####", static_cast<float>(archives::whole(doc.intfat.doc_party))));
    p.at(14, 87, framework::format_mask("##", 1));
    p.pitch(15);
    p.at(15, 72, trim_right(print.bank.name));
    const long terms = archives::whole(doc.tipfat.doc_payment_code);
    // Without a payment code the text from the print options stands in for the payment's
    // description.
    p.at(15, 19, terms == 0 ? print.options.print_payment_text : doc.payment.pay_description);
    p.at(16, 72, iban_line(print.bank));
    // Due dates need a first due record, a payment basis other than C and type FD or FT; row 17 is
    // used only when later dates exist.
    if (doc.first_due_record > 0 && trim(doc.payment.pay_basis) != "C" && (type == "FD" || type == "FT")) {
        p.pitch(20);
        p.at(16, 2, due_dates_line(doc));
        const std::string later = later_due_dates_line(doc);
        if (!later.empty()) p.at(17, 2, later);
    }
    p.pitch(12);

    // end_page raises the counter, so starting from 0 makes this page number 1 and the result
    // counts one page.
    target.pipeline.page_counter = 0;
    result.outcome = end_page(p, target.pipeline);
    // After a failed page nothing is joined, and the outcome of end_page goes back as it is.
    if (result.outcome.ok) finish_output(doc, print, target, result);
    return result;
}

}  // namespace qira::documents::output
