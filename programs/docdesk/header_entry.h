// The header steps of a document after its type field: delivery-voucher
// mark, number, suffix, date, paid section, invoiced mark, then the party,
// the register fields, consignee, withholding and the lower header fields
// (VAT chargeability, payment term, agents, destination, reference). They
// run one after another inside run(); what leaves the header (back to the
// type field, restart, the lines, the exit) goes back to the entry loop.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "archives/layouts.h"

namespace qira::documents {

class DocDesk;

namespace step {
constexpr int lines = 550;  // line entry
}  // namespace step

// What the header steps keep across the entry loop's steps.
struct HeaderEntryState {
    // A cancelled record taken up again: new, but no number is proposed.
    bool refilled = false;
    // A self-invoice to a party without VAT number: the lines carry no VAT.
    bool no_vat = false;
    // The printed number the header proposed (0: none); a save finding it
    // taken by another terminal gives the next free one.
    long proposed_number = 0;
    // F4 changed the type of the stored document (kept in memory until the
    // save); renumbered when the new type takes a number of its own series.
    bool transformed = false;
    bool renumbered = false;
    // The document is being written into the linked company: it moves no
    // stock there (nor marks assemblies or tanks).
    bool transfer = false;
    // Starts the party program in place of this one; returns only when it
    // could not, with the reason. Empty: the real hand-over. A stand-in
    // returning an empty text is taken as a hand-over that happened.
    std::function<std::string()> start_party_program;
};

class HeaderSteps {
public:
    explicit HeaderSteps(DocDesk& desk);

    // Step labels inside the header.
    enum Label {
        type_entered = 500,  // Enter on the type field: the type check
        voucher_mark = 504,
        number = 505,
        suffix = 506,
        date = 510,
        invoiced_mark = 515,
        paid_code = 517,
        paid_note = 518,
        party = 520,
        supplier = 525,
        party_load = 530,
        reason = 535,
        principal = 536,
        plant = 537,
        ter_mark = 538,
        label_mark = 539,
        vintage = 541,
        consignee_check = 560,
        consignee = 561,
        withholding = 562,
        withholding_base = 563,
        party_reload = 5400,
        vat_chargeability = 5401,
        payment_term = 540,
        agent1 = 545,
        agent2 = 5451,
        agent3 = 5452,
        destination = 547,
        reference = 548,
        destination_window = 549,
    };

    // Runs the header from `from` until a step leaves it; returns the entry
    // loop's next step.
    int run(int from);

    // F3 on the type field: a stored document is emptied after "S" to
    // "Annullo il Documento [S/N]: "; then entry starts over.
    int cancel_document();

    // Called when a document is chosen: the header flags start afresh and a
    // new document starts from a clean header work area (nothing of the
    // document viewed before it is kept).
    template <typename State>
    static void start_document(State& state) {
        state.header_entry.refilled = false;
        state.header_entry.no_vat = false;
        state.header_entry.proposed_number = 0;
        if (state.new_document) clear_new_header(state.tipfat, state.intfat, state.datfat);
    }
    static void clear_new_header(archives::Tipfat& tipfat, archives::Intfat& intfat, archives::Datfat& datfat);

    // The document's party and additional records read again from the
    // archive of `party_type`, converted, and drawn in the party panel
    // (PANCLI), as the header and the stored-document display show it.
    void load_party(int party_type);

private:
    static constexpr int kLeft = 0;  // the label after leave()
    int step(int label);
    int leave(int entry_step);

    // header_entry.cpp
    int r_type_entered();
    int r504();
    int r505();
    int r506();
    int r510();
    int r517();
    int r518();
    int r515();

    // party_fields.cpp
    int r520();
    int r525();
    int r530();
    int r535();
    int XCOM();
    int r537();
    int XCOT();
    int XETI();
    int XANN();
    int XDEST();
    int XDEST10();
    int XRIT();
    int XRIT1();
    int A540();
    int B540();
    int r540();
    int agent(int which);
    int r547();
    int r548();
    int show_destination();
    long destination_owner() const;
    void PANCLI();
    int hand_over_to_party_program();
    // A party code from a search key (8 by name, 9 by alternative code) over
    // the archive of `party_type`; -1 when nothing was chosen.
    long search_party(int exit_code, int party_type);
    // A party code of the document's archive at (row, 84), typed or found
    // with the search keys; a code beyond the archive beeps. Gives the code
    // stored in `stored`, or nothing with `leave_at` the step that Up
    // (`back`) or ESC leads to.
    std::optional<long> party_code(int row, archives::Num& stored, int back, int& leave_at);
    long party_count(int party_type) const;
    int document_party_type() const;

    // Shared field helpers.
    // A one-character mark: Enter stores one of `allowed` or blank (anything
    // else beeps and the field stays open), Up goes back, ESC abandons.
    int mark_field(int row, int col, std::string& stored,
                   std::initializer_list<std::string_view> allowed, int back, int next);
    // A free text of `width` characters: Enter stores it as typed, Up goes
    // back, ESC abandons.
    int text_field(int row, int col, int width, std::string& stored, int back, int next);
    int edit(int row, int col, int width, std::string initial, int navigation_mode = 0);
    std::string edited() const;  // the edited value, trimmed
    void show(int row, int col, std::string_view text, int foreground = 0, int background = 7);
    void bar(const std::string& tags);
    void beep();
    void notice(const std::string& message);

    DocDesk& desk_;
    int leave_to_ = 0;
    archives::PartyAdditional party_extra_;  // the shown party's additional record
};

}  // namespace qira::documents
