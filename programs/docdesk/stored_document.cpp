// A stored document on the entry screen: its header (36000), its lines and
// totals (37000, 37500), and the clearing of the document in memory (31000).
#include "archives/numtext.h"
#include "documents/document_headers.h"
#include "documents/conversions.h"
#include "documents/document_types.h"
#include "documents/picklists.h"
#include "programs/docdesk/docdesk.h"
#include "framework/dates.h"
#include "framework/numbers.h"
#include "platform/paths/paths.h"

namespace qira::documents {

namespace {

using framework::format_mask;

// A code through its mask; an empty code prints blanks of the same width.
std::string code_text(std::string_view mask, float value) {
    // The blanks matter on a redraw: they wipe the digits an earlier document left in the same
    // columns.
    return value == 0 ? std::string(mask.size(), ' ') : format_mask(mask, value);
}


}  // namespace

// The party archive of a document type (customers or suppliers) on slot 2.
// Its additional records on slot 22 with it (the search may have left
// slot 22 on the other archive).
void DocDesk::open_party_archive(std::string_view doc_type) {
    // The cast gives the number that open_party_type_ is compared with and that selects the
    // archive's file names.
    const int type = static_cast<int>(party_archive_of(doc_type));
    // open_party_type_ records which archive slot 2 is on. The 0 set after CONSAL matches neither
    // customers nor suppliers, so the next call opens the slot again even though it is still open.
    if (!archive.is_open(archives::Party_slot) || type != open_party_type_) {
        // The type goes first because O receives only the slot number and has no other way to know
        // which party archive is meant.
        archive.set_party_type(type);
        archive.O(archives::Party_slot);
        open_party_type_ = type;
    }
    // open_party_type_ follows slot 2 only, so slot 22 is checked by file name: the name expected
    // for this type is built here and compared with the one the slot has open.
    const std::string additional = archives::file_name(archives::PartyAdditional_slot, archive.codes(),
                                                       archives::party_stems(type).additional);
    if (!archive.is_open(archives::PartyAdditional_slot) ||
        archive.name(archives::PartyAdditional_slot) != additional) {
        // Set again because the block above is skipped when slot 2 is already on the right
        // archive.
        archive.set_party_type(type);
        archive.O(archives::PartyAdditional_slot);
    }
}

// A party of any archive read by its code without disturbing slot 2.
archives::Party DocDesk::read_party(int party_type, long code) {
    archives::Party party;
    // Codes start at 1. An empty or zero code gives a blank party, so callers can draw its name
    // and address without testing the code first.
    if (code < 1) return party;
    // When slot 2 is already on this archive the record is read through it. The slot stays on the
    // same file, but its buffer now holds this record.
    if (party_type == open_party_type_ && archive.is_open(archives::Party_slot)) {
        archive.get(archives::Party_slot, code);
        archives::L_2(archive.buffer(archives::Party_slot), party);
        return party;
    }
    // Another archive is read through a local DataFile that lives only for this call, so slot 2
    // and open_party_type_ keep their archive.
    std::string name = archives::file_name(2, archive.codes(), archives::party_stems(party_type).party);
    archives::DataFile file(paths::resolve(name), archives::Party_length);
    archives::L_2(file.get(code), party);
    return party;
}

// The header records of document n and its party.
void DocDesk::read_document(long n) {
    // The order counts: the headers bring the document type, the type decides which archive slot 2
    // is put on, and only then can the party code be looked up there.
    read_headers(archive, n, state_.intfat, state_.tipfat, state_.datfat);
    open_party_archive(state_.tipfat.doc_type);
    state_.party = read_party(open_party_type_, archives::whole(state_.intfat.doc_party));
}

// 36000: the header values of the loaded records, drawn unless load-only.
void DocDesk::r36000(bool load_only) {
    trace.enter(36000);
    const archives::Tipfat& t = state_.tipfat;
    const archives::Intfat& i = state_.intfat;
    const archives::Datfat& d = state_.datfat;
    // These three values are set in both modes, since a load-only call needs them too. A number
    // "101" with the flag "A" becomes "101A".
    state_.loaded_type = archives::trim(t.doc_type);
    state_.doc_number_text = archives::trim(i.doc_number) + archives::trim(t.doc_type_flag);
    state_.party_values = r22000(state_.party);
    // From here on there is only drawing and the reads that serve it, so a load-only call leaves
    // the screen untouched.
    if (load_only) return;

    // An unknown type gives a null pointer here, and the label then falls back to the customer's.
    const DocumentType* type = find_document_type(t.doc_type);
    int party_type = static_cast<int>(party_archive_of(t.doc_type));
    auto value = [](std::string_view text) { return static_cast<float>(archives::read_number(text)); };
    show(1, 2, archives::fit(i.doc_variant, 1), 8, 7);
    show(1, 33, type ? type->party_label() : "CLIENTE  ", 1, 7);
    show(2, 8, archives::fit(t.doc_type, 2), 0, 7);
    show(2, 12, archives::fit(i.ddt_kind, 1), 0, 7);
    if (i.ddt_kind == "B") show(3, 2, "buono di consegna", 14, 12);
    show(2, 19, code_text("#####", value(i.doc_number)), 0, 7);
    show(2, 25, archives::fit(t.number_suffix, 5), 0, 7);
    long party_code = archives::whole(i.doc_party);
    show(2, 41, code_text("#####", static_cast<float>(party_code)), 0, 7);
    show(2, 50, code_text("####", d.doc_supplier.value), 0, 7);
    show(2, 77, code_text("#####", i.doc_linked_number.value), 0, 7);
    show(2, 123, format_mask("#####", static_cast<int>(state_.current_doc)), 15, 7);
    HeaderSteps(*this).load_party(party_type);
    // The principal, like the consignee below, is looked up in the archive of the document's own
    // party type: a supplier document takes both from the suppliers.
    long principal = archives::whole(d.doc_principal.value);
    show(3, 84, code_text("####", d.doc_principal.value), 0, 7);
    show(3, 89, archives::fit(read_party(party_type, principal).party_name, 20), 0, 7);
    show(3, 115, code_text("####", d.doc_spare_number.value), 0, 7);
    show(4, 8, framework::DATBAR(i.doc_date), 0, 7);
    // One stored mark has two labels: on a DD it follows "Fattur:", on an FT "Da DDT:". Other
    // types do not show it.
    if (t.doc_type == "DD") show(4, 20, "Fattur: " + archives::fit(t.invoiced_mark, 1), 1, 7);
    if (t.doc_type == "FT") show(4, 20, "Da DDT: " + archives::fit(t.invoiced_mark, 1), 1, 7);
    show(5, 84, archives::fit(d.doc_reason, 8), 0, 7);
    show(5, 93, archives::fit(d.doc_plant, 10), 0, 7);
    show(5, 104, archives::fit(d.doc_third_party, 1), 0, 7);
    show(5, 108, archives::fit(d.doc_label_flag, 1), 0, 7);
    show(5, 115, archives::fit(d.doc_vintage, 4), 0, 7);
    long consignee_code = archives::whole(d.doc_consignee.value);
    archives::Party consignee = read_party(party_type, consignee_code);
    show(8, 84, code_text("####", d.doc_consignee.value), 0, 7);
    show(8, 89, archives::fit(consignee.party_name, 20), 0, 7);
    show(9, 84, archives::fit(consignee.party_address, 25), 0, 7);
    show(10, 84, archives::fit(consignee.party_town, 25), 0, 7);
    show(9, 13, archives::fit(t.paid_status, 1), 0, 7);
    show(9, 17, archives::fit(i.paid_note, 13), 0, 7);

    // Without a payment code no record is read and the empty Pagame is drawn, which blanks the
    // fields of the previous document.
    long payment_code = archives::whole(t.doc_payment_code);
    archives::Pagame payment;
    if (payment_code >= 1) {
        archive.get(archives::Pagame_slot, payment_code);
        archives::L_13(archive.buffer(archives::Pagame_slot), payment);
    }
    show(14, 46, code_text("###", static_cast<float>(payment_code)), 0, 7);
    show(14, 50, archives::fit(payment.pay_description, 28), 0, 7);
    show(14, 85, code_text("##", payment.pay_instalments.value), 0, 7);
    show(14, 90, archives::fit(payment.pay_mode, 4), 0, 7);

    // The first agent is stored in a different header record from the other two. They go on rows
    // 15 to 17, with names from party archive 3; a zero code draws a blank code and name.
    const float agents[] = {t.agent1_code.value, i.agent2_code.value, i.agent3_code.value};
    for (int a = 0; a < 3; ++a) {
        show(15 + a, 46, code_text("###", agents[a]), 0, 7);
        show(15 + a, 50, archives::fit(read_party(3, static_cast<long>(agents[a])).party_name, 35), 0, 7);
    }
    show(17, 107, code_text("##.##", i.withholding_rate.value), 0, 7);
    show(17, 117, code_text("###", i.withholding_base.value), 0, 7);

    // The destination number is a slot of its owner's, the consignee or the
    // party, as the header picked it.
    long destination = archives::whole(t.doc_destination.value);
    std::string destination_text;
    if (destination >= 1) {
        // The consignee owns the destination when there is one, otherwise the party does. With
        // consignee 0 and party 12, destination 3 is the third of party 12; with consignee 8 it is
        // the third of party 8.
        const long consignee = archives::whole(d.doc_consignee.value);
        // Both destination archives are opened for this single read and closed straight after it.
        archive.O(archives::Kidest_slot);
        archive.O(archives::Destin_slot);
        const archives::Destin place = read_destination(archive, consignee > 0 ? consignee : party_code, destination);
        archive.close(archives::Kidest_slot);
        archive.close(archives::Destin_slot);
        destination_text = archives::trim(place.dest_address) + " " + archives::trim(place.dest_town);
    }
    show(18, 46, code_text("###", static_cast<float>(destination)), 0, 7);
    show(18, 50, archives::fit(destination_text, 44), 0, 7);
    show(19, 53, archives::fit(d.doc_destination_text, 20), 0, 7);
}

// 37000: the lines of the current document into the line table, their
// amounts and the totals; the first 25 lines and the totals drawn unless
// quiet.
void DocDesk::r37000(bool quiet) {
    trace.enter(37000);
    if (!quiet) MASRIGHE();
    // The table is emptied first so that nothing of the previous document stays in a slot,
    // including fields the two line records do not fill.
    clear_line_table(state_.lines);
    state_.line_count = 0;
    const DocumentType* type = find_document_type(state_.tipfat.doc_type);
    // A type that is not found counts as not unloading, so its lines reserve no stock.
    const bool unloads = type && type->stock == StockMove::unload;
    // Each line record of the document is read, blank ones included, because a blank line may
    // stand between two filled ones.
    for (int k = 1; k <= archives::lines_per_document; ++k) {
        LineSlot& slot = state_.lines[static_cast<size_t>(k - 1)];
        long record = state_.first_line_record + k - 1;
        archive.get(archives::Fattur_slot, record);
        archives::L_18(archive.buffer(archives::Fattur_slot), slot.fattur);
        archive.get(archives::Fatdor_slot, record);
        archives::L_19(archive.buffer(archives::Fatdor_slot), slot.fatdor);
        // The article and quantity as stored are kept beside the editable ones, so that a later
        // change can be compared with them.
        slot.previous_article = slot.fattur.line_article;
        slot.previous_qty = slot.fattur.line_qty.value;
        // What the stored line took from its article's stock, which a new
        // quantity of the same article may take again.
        slot.stock_reserved = unloads ? slot.previous_qty : 0;
        if (!archives::trim(slot.fattur.line_article).empty() ||
            !archives::trim(slot.fattur.line_description).empty() || slot.fattur.line_price.value != 0)
            state_.line_count = k;
    }
    TotalsHeader header{state_.tipfat.doc_type, state_.intfat.doc_variant, state_.intfat.withholding_rate.value,
                        state_.intfat.withholding_base.value, state_.datfat.doc_rounding.value};
    // The totals cover the whole table and must precede the posting below, which is worked out
    // from to_pay.
    state_.totals = compute_totals(header, state_.lines, archives::lines_per_document);
    // What the stored document posted: party, type, posting and a flag. The flag is false only for
    // a type starting with "RI" whose doc_receipt_unload is "N"; any other document gives true.
    state_.stored_posting = {archives::whole(state_.intfat.doc_party), archives::trim(state_.tipfat.doc_type),
                             party_posting(archive, state_.tipfat.doc_type, archives::whole(state_.tipfat.doc_payment_code),
                                     state_.totals.to_pay),
                             !(state_.tipfat.doc_type.starts_with("RI") && state_.datfat.doc_receipt_unload == "N")};
    // A quiet call ends with lines, totals and stored posting ready in state_ and the grid not
    // drawn.
    if (quiet) return;

    r39000(1, 25);
    show_totals();
}

// The totals under the grid (900).
void DocDesk::show_totals() {
    auto amount = [](double v) { return format_mask("#######.##", v); };
    show(47, 74, format_mask("####.##", state_.totals.rounding), 12, 0);
    show(47, 106, format_mask("###,###.##", state_.totals.taxable), 12, 0);
    // From now on show_bar draws the labels again after each function-key bar.
    state_.totals_shown = true;
    totals_labels();
    show(47, 121, amount(state_.totals.taxable), 15, 12);
    show(48, 121, amount(state_.totals.vat), 15, 12);
    show(49, 121, amount(state_.totals.withholding), 15, 12);
    show(50, 121, amount(state_.totals.to_pay), 15, 12);
    // An OF also shows the credit limit and the amount to pay less the margin: with a margin of 10
    // and 200.00 to pay, it shows 180.00. The program then waits for a key, so callers do not get
    // control back until one is pressed.
    if (state_.tipfat.doc_type == "OF") {
        float premium = state_.settings_numbers.tobacco_margin;
        show(24, 1,
             "Fido: " + format_mask("###,###.##", state_.settings_numbers.credit_limit) + " % Agio: " +
                 format_mask("##", premium) + " Totale da Pagare: " +
                 format_mask("###,###.##", state_.totals.to_pay * (1 - premium / 100.0f)),
             15, 12);
        beep();
        framework::wait_for_key(console);
    }
}

// The totals' labels share the rows of the function-key bar, which reaches
// their column: they are drawn again after every bar.
void DocDesk::totals_labels() {
    show(48, 117, "Imp", 15, 12);
    show(49, 117, "Iva", 15, 12);
    show(50, 117, "Tot", 15, 12);
}

void DocDesk::show_bar(const std::string& tags) {
    ConsoleProgram::show_bar(tags);
    // Before any totals have been shown there are no labels to restore, and the bar is left alone.
    if (state_.totals_shown) totals_labels();
}

// 37500: one line of the table on its screen row.
void DocDesk::r37500(int slot_number, int row) {
    // Slots are numbered from 1 and the number is not checked here: the caller must keep it
    // between 1 and lines_per_document.
    const LineSlot& slot = state_.lines[static_cast<size_t>(slot_number - 1)];
    const archives::Fattur& f = slot.fattur;
    const archives::Fatdor& d = slot.fatdor;
    // A text line leaves out quantity, unit, tank, lot and discounts, while its article,
    // description and price are still drawn when present. Empty fields are mostly skipped rather
    // than blanked, so the row must have been cleared beforehand.
    bool text_line = is_text_line(slot);
    auto put = [&](int col, std::string_view text) { show(row, col, text, 7, 0); };
    if (!text_line) put(1, format_mask("######.##", f.line_qty.value));
    float article = archives::read_single(f.line_article);
    if (article > 0) put(11, format_mask("#####", article));
    if (!archives::trim(f.line_description).empty()) put(17, archives::fit(f.line_description, 41));
    if (!text_line && !archives::trim(f.line_unit).empty()) put(59, f.line_unit);
    // With oil packing on, the oil kind is written even when blank; with only the pomace setting
    // on, it is written just for lines that have one.
    if (settings.par_mod_oil_packing == "S" ||
        (settings.par_mod_pomace == "S" && !archives::trim(d.line_oil_kind).empty()))
        put(62, archives::fit(d.line_oil_kind, 3));
    if (!text_line) {
        put(66, archives::fit(d.line_tank, 4));
        put(71, archives::fit(d.line_lot, 12));
    }
    if (f.line_price.value != 0) put(84, format_mask("#,###,###.##", f.line_price.value));
    if (!text_line) {
        put(97, code_text("##", f.line_discount1.value));
        put(100, code_text("##", f.line_discount2.value));
        put(102, code_text("#.#", d.line_discount3.value));
    }
    // The amount is kept as text in the slot and is only read here. r39000 computes it just before
    // calling this method.
    const double amount = archives::read_number(slot.amount);
    if (amount != 0) put(106, format_mask("###,###.##", amount));
    // The text of a line without a rate: its exemption nature.
    if (archives::read_single(f.line_vat_code) == 0 && !archives::trim(f.line_vat_code).empty())
        put(117, archives::fit(f.line_vat_code, 3));
    put(121, code_text("####", archives::read_single(d.line_packages)));
    put(126, code_text("#####", archives::read_single(d.line_calibre)));
}

// 39000: lines first to last of the table on the grid from row 22, each
// amount computed again from its slot.
void DocDesk::r39000(int first, int last) {
    trace.enter(39000);
    // The grid is cleared first because r37500 skips empty fields, and text of the lines shown
    // before would remain in them.
    clear_grid();
    // compute_line_amount needs a totals object to work on; a throwaway one keeps this redraw from
    // changing state_.totals.
    DocumentTotals scratch;
    const bool order_to_supplier = state_.tipfat.doc_type.starts_with("OF");
    for (int k = first; k <= last && k <= archives::lines_per_document; ++k) {
        compute_line_amount(state_.lines[static_cast<size_t>(k - 1)], order_to_supplier, scratch);
        r37500(k, 22 + k - first);
    }
}

// ARROTOND: the document's rounding amount, prefilled with the stored one;
// ESC keeps it.
void DocDesk::ARROTOND() {
    trace.enter("ARROTOND");
    archives::Num& rounding = state_.datfat.doc_rounding;
    // A zero rounding opens as an empty field, so the user does not have to delete a 0 before
    // typing.
    const int exit = edit(47, 74, 7, rounding.value == 0 ? "" : archives::trim(rounding.text));
    if (exit != framework::kExitEsc) {
        const float value = archives::read_single(edited());
        // number_field builds the whole field from the value, so its text and its number stay in
        // step.
        rounding = archives::number_field(value);
    }
    // Drawn from the stored field after ESC too, which replaces whatever was typed and then
    // abandoned. The document's totals are not computed again here.
    show(47, 74, format_mask("####.##", rounding.value), 15, 12);
}

// 31000: the document in memory cleared.
void DocDesk::r31000() {
    trace.enter(31000);
    // The header fields are cleared by name; those not listed keep their values until they are
    // read or set again.
    state_.tipfat.doc_type.clear();
    state_.intfat.doc_number.clear();
    // Six blanks rather than an empty text: the date keeps the width of a written one such as
    // "150325".
    state_.intfat.doc_date = "      ";
    state_.intfat.doc_party.clear();
    state_.tipfat.invoiced_mark.clear();
    state_.tipfat.number_suffix.clear();
    state_.tipfat.paid_status.clear();
    state_.tipfat.doc_type_flag.clear();
    state_.datfat.doc_vintage.clear();
    state_.party = {};
    clear_line_table(state_.lines);
    state_.line_count = 0;
    state_.totals = {};
    // The posting kept by r37000 belongs to the document just cleared and must not be carried over
    // to the next one.
    state_.stored_posting = {};
}

}  // namespace qira::documents
