// The party and the further header fields: party code with its panel, the
// hand-over to the party program, the oil-register fields, consignee,
// withholding, VAT chargeability, payment term, agents, destination and
// reference. Party codes are held to the count of their archive.
#include <algorithm>

#include "archives/amounts.h"
#include "archives/catalogue.h"
#include "archives/numtext.h"
#include "archives/record.h"
#include "documents/conversions.h"
#include "documents/document_types.h"
#include "programs/docdesk/header_entry.h"
#include "documents/picklists.h"
#include "documents/record_fields.h"
#include "documents/searches.h"
#include "programs/docdesk/docdesk.h"
#include "framework/numbers.h"
#include "documents/cancel.h"
#include "framework/windows.h"
#include "platform/process/process.h"
#include "reflists/reflists.h"

namespace qira::documents {

namespace {

using archives::whole;

constexpr int kParty = archives::Party_slot;
constexpr int kPartyExtra = archives::PartyAdditional_slot;
constexpr int kPaymentTerms = archives::Pagame_slot;
constexpr int kDestinations = archives::Destin_slot;
constexpr int kMenuRecord = archives::Qmenu_slot;
constexpr int kDestinationIndex = archives::Kidest_slot;
// These are party types, the number that selects which party archive is opened. Suppliers are type
// 2, written as a plain number in the code below.
constexpr int kCustomers = 1;
constexpr int kAgents = 3;

std::string code_text(const char* mask, long value) { return framework::format_mask(mask, static_cast<int>(value)); }

}  // namespace

int HeaderSteps::document_party_type() const {
    return static_cast<int>(party_archive_of(desk_.state_.tipfat.doc_type));
}

// The highest code a party of this type can have, used as the upper limit of the code fields. A
// type other than agents or suppliers is counted as customers.
long HeaderSteps::party_count(int party_type) const {
    const DocDeskState& s = desk_.state_;
    return party_type == kAgents ? s.agent_count : party_type == 2 ? s.supplier_count : s.customer_count;
}

// Runs the party search and returns the chosen code. A negative result means that nothing was
// chosen, and the callers then ask their field again.
long HeaderSteps::search_party(int exit_code, int party_type) {
    DocDeskState& s = desk_.state_;
    SearchContext context(desk_.archive);
    context.customer_count = s.customer_count;
    context.supplier_count = s.supplier_count;
    context.agent_count = s.agent_count;
    context.agents = party_type == kAgents;
    // The suppliers' list is the one of the supplier documents.
    context.doc_type = party_type == 2 ? "CA" : "";
    context.terminal = desk_.terminal_hooks();
    context.terminal_suffix = desk_.terminal_suffix();
    const long chosen = RICCLI(context, exit_code);
    // Since the search changes the open archive, the record of which type is open must follow it.
    // A supplier document therefore needs load_party again before its own party archive is back in
    // place.
    desk_.open_party_type_ = kCustomers;  // RICCLI leaves the customers open
    if (!context.message.empty()) notice(context.message);
    return chosen;
}

// The party and additional records of the document's party, from the
// archive of `party_type`, converted and shown in the panel.
void HeaderSteps::load_party(int party_type) {
    DocDeskState& s = desk_.state_;
    // The type has to be set before the two files are opened, because it decides which archive
    // they belong to. The open type is noted right after, to keep the two in step.
    desk_.archive.set_party_type(party_type);
    desk_.archive.O(kParty);
    desk_.archive.O(kPartyExtra);
    desk_.open_party_type_ = party_type;
    const long code = whole(s.intfat.doc_party);
    // Both records are emptied first, so a document without a party code shows a blank panel and
    // not the previous party's data.
    s.party = {};
    party_extra_ = {};
    if (code > 0) {
        desk_.archive.get(kParty, code);
        archives::L_2(desk_.archive.buffer(kParty), s.party);
        desk_.archive.get(kPartyExtra, code);
        archives::L_22(desk_.archive.buffer(kPartyExtra), party_extra_);
    }
    // The amounts are converted from the record just read, and the panel draws them, so these two
    // calls must stay in this order after the reads.
    s.party_values = r22000(s.party);
    PANCLI();
}

// Draws the party panel from the records load_party left in the state. It also has one effect on
// the document: the default for a blank VAT chargeability is set here.
void HeaderSteps::PANCLI() {
    DocDeskState& s = desk_.state_;
    const archives::Party& p = s.party;
    show(3, 32, archives::fit(p.party_name, 40), 0, 11);
    show(4, 32, archives::fit(p.party_address, 40), 0, 11);
    show(5, 32, archives::fit(p.party_town, 40), 0, 11);
    show(7, 32, archives::fit(p.party_tax_code, 16), 0, 11);
    show(7, 49, archives::fit(p.party_country, 2) + archives::fit(p.party_vat_no, 11), 0, 11);
    show(7, 68, archives::fit(p.party_price_list, 1), 0, 11);
    show(19, 37, archives::fit(party_extra_.einv_cig, 15), 0, 11);
    show(3, 72, archives::fit(p.party_alt_code, 10), 12, 7);
    show(7, 73, archives::fit(party_extra_.einv_recipient_code, 7), 12, 7);
    show(8, 32, archives::fit(party_extra_.einv_pec, 40), 12, 7);
    // A new document with no chargeability yet gets "I". A stored document keeps its blank, so
    // merely opening it does not change it.
    if (s.new_document && archives::trim(s.intfat.vat_chargeability).empty()) s.intfat.vat_chargeability = "I";
    show(9, 80, archives::fit(s.intfat.vat_chargeability, 1), 0, 15);
    // Without a note the 20 cells are drawn as a horizontal line, which also removes the note of a
    // party shown before.
    if (archives::trim(p.party_note).empty())
        show(1, 90, std::string(20, '\xC4'), 0, 7);
    else
        show(1, 90, archives::fit(p.party_note, 20), 14, 4);
    show(2, 65, "Stat " + framework::format_mask("##", p.party_statistics.value), 0, 7);
    const PartyValues& v = s.party_values;
    show(9, 48, framework::format_mask("###,###.##", v.opening), 1, 7);
    show(10, 48, framework::format_mask("###,###.##", v.debit), 1, 7);
    show(11, 48, framework::format_mask("###,###.##", v.credit), 1, 7);
    // The balance is opening plus debit less credit, worked out in Decimal so that it can be
    // compared with zero exactly: 100.10 plus 50.20 less 150.30 is zero, and the mark stays blank.
    // A positive balance is marked D, a negative one A.
    const archives::Decimal balance =
        archives::cents(v.debit) + archives::cents(v.opening) - archives::cents(v.credit);
    show(12, 48, framework::format_mask("###,###.##", balance.to_double()), 0, 15);
    show(12, 39, balance.is_zero() ? " " : balance.units > 0 ? "D" : "A", 1, 12);
    show(12, 70, archives::fit(p.party_email, 40), 8, 11);
}

// F5 on the party code: the party program takes over and, when it ends,
// starts this program afresh through the request in the menu record.
int HeaderSteps::hand_over_to_party_program() {
    archives::Archive& archive = desk_.archive;
    // The record is read before the one field is set, so its other fields go back as they were.
    // Closing it each time leaves the file free for the program that is about to start.
    auto write_request = [&](std::string_view value) {
        archive.O(kMenuRecord);
        archive.get(kMenuRecord, 1);
        set_field(archive.buffer(kMenuRecord), kMenuRecord, "return_mode", value);
        archive.put(kMenuRecord, 1);
        archive.close(kMenuRecord);
    };
    // The request must be on file before the other program starts, since control may not return
    // here afterwards.
    write_request("1");
    std::string failure;
    // A starter placed in the state takes the place of the real hand-over. Either way an empty
    // text means success and anything else is the reason for the failure.
    if (desk_.state_.header_entry.start_party_program) {
        failure = desk_.state_.header_entry.start_party_program();
    } else {
        process::TerminalHooks hooks;
        hooks.leave = [this] { desk_.console.backend().suspend(); };
        hooks.restore = [this] { desk_.console.backend().resume(); };
        failure = process::hand_over("partydesk", {}, hooks);
    }
    // Handed over: this program has ended (only a stand-in comes back here).
    if (failure.empty()) throw framework::ConsoleClosed();
    // The party program could not start: no request is left behind for it,
    // and the document stays on screen as it was.
    write_request("");
    // The console may have been suspended for the attempt, so the whole screen is marked for
    // redrawing before the notice appears.
    desk_.console.screen().mark_all_dirty();
    notice(failure);
    return party;
}

// Asks for the party code and stores it, leaving the reading of the record to the party_load step.
// Exits 2 and 5 go to the supplier field and the party program, 8 and 9 to the search.
int HeaderSteps::r520() {
    DocDeskState& s = desk_.state_;
    for (;;) {
        bar(s.bars.party);
        const int exit = edit(2, 41, 5, archives::trim(s.intfat.doc_party));
        long code = whole(edited());
        switch (exit) {
            case framework::kExitEsc: return leave(step::restart);
            case framework::kExitUp: return paid_code;
            case 2: return supplier;
            case 5: return hand_over_to_party_program();
            case 8:
            case 9:
                code = search_party(exit, document_party_type());
                // Here continue restarts the outer loop and asks again, while the break below only
                // leaves the switch, so a code found by the search goes through the same range
                // test as a typed one.
                if (code < 0) continue;
                break;
            default: break;
        }
        // A document must have a party: zero is refused here, unlike in the principal and
        // consignee fields, where it stands for none.
        if (code <= 0 || code > party_count(document_party_type())) {
            beep();
            continue;
        }
        s.intfat.doc_party = std::to_string(code);
        return party_load;
    }
}

// The supplier field is a side step from the party code and returns there. Esc keeps the stored
// supplier, and zero is accepted as no supplier.
int HeaderSteps::r525() {
    DocDeskState& s = desk_.state_;
    for (;;) {
        const int exit = edit(2, 50, 4, archives::trim(s.datfat.doc_supplier.text));
        const long code = whole(edited());
        if (exit != framework::kExitEsc && (code < 0 || code > s.supplier_count)) {
            beep();
            continue;
        }
        if (exit != framework::kExitEsc) {
            s.datfat.doc_supplier = archives::number_field(static_cast<float>(code));
            show(2, 50, code_text("####", code));
        }
        return party;
    }
}

int HeaderSteps::r530() {
    DocDeskState& s = desk_.state_;
    load_party(document_party_type());
    show(2, 41, code_text("#####", whole(s.intfat.doc_party)));
    // A new document takes the default supplier of the party just loaded, replacing one entered
    // before. A stored document keeps its own.
    if (s.new_document) {
        const long supplier = archives::whole(s.party.party_default_supplier.value);
        s.datfat.doc_supplier = archives::number_field(static_cast<float>(supplier));
        show(2, 50, code_text("####", archives::whole(s.datfat.doc_supplier.value)));
    }
    // With the oil packing setting on, the register fields come next, beginning with the reason;
    // otherwise they are skipped and the header goes on to the consignee.
    return desk_.settings.par_mod_oil_packing == "S" ? reason : consignee_check;
}

int HeaderSteps::r535() {
    DocDeskState& s = desk_.state_;
    for (;;) {
        bar(s.bars.register_codes);
        const int exit = edit(5, 84, -8, archives::trim(s.datfat.doc_reason));
        switch (exit) {
            case framework::kExitUp: return party;
            case framework::kExitEsc: return leave(step::restart);
            case 2: return principal;
            // After SPCOD the step goes back to the party code, not to this field.
            case 8:
                desk_.SPCOD();
                return party;
            case 9: {
                reflists::RefListState lists(desk_.screen);
                const int row = reflists::XCAUSA(lists);
                // Rows are counted from 1, so a lower number means no choice and the field is
                // asked again. The first three characters of the chosen row are the reason code.
                if (row < 1) continue;
                s.datfat.doc_reason = lists.pick_table[static_cast<size_t>(row)].substr(0, 3);
                break;
            }
            default: s.datfat.doc_reason = desk_.edited(); break;
        }
        show(5, 84, std::string(8, ' '));
        show(5, 84, archives::fit(s.datfat.doc_reason, 8));
        return plant;
    }
}

namespace {

// A number field takes the value entered; one entered as it stood keeps
// its stored text (a blank stays blank), so that a document saved again
// unchanged changes no byte.
void take_number(archives::Num& stored, float value) {
    if (archives::read_single(stored.text) == value) return;
    stored = archives::number_field(value);
}

}  // namespace

// The common entry of the principal and the consignee. It returns the code, zero for none, or no
// value when the user leaves; leave_at is set only in that second case and then holds the step to
// go to, so callers must test the result first.
std::optional<long> HeaderSteps::party_code(int row, archives::Num& stored, int back, int& leave_at) {
    DocDeskState& s = desk_.state_;
    const int type = document_party_type();
    for (;;) {
        bar(s.bars.party_search);
        const int exit = edit(row, 84, 4, archives::trim(stored.text));
        long code = whole(edited());
        if (exit == framework::kExitEsc) {
            leave_at = leave(step::restart);
            return std::nullopt;
        }
        if (exit == framework::kExitUp) {
            leave_at = back;
            return std::nullopt;
        }
        if (exit == 8 || exit == 9) {
            code = search_party(exit, type);
            if (code < 0) continue;
        }
        if (code < 0 || code > party_count(type)) {
            beep();
            continue;
        }
        // The value goes through take_number, which leaves the stored text alone if the number has
        // not changed.
        take_number(stored, static_cast<float>(code));
        show(row, 84, code_text("####", code));
        return code;
    }
}

int HeaderSteps::XCOM() {
    int leave_at = 0;
    const std::optional<long> code = party_code(3, desk_.state_.datfat.doc_principal, reason, leave_at);
    if (!code) return leave_at;
    const int type = document_party_type();
    // The name is drawn even for code zero, as an empty text, so that the name of a principal just
    // removed does not stay on screen.
    show(3, 89, archives::fit(*code > 0 ? desk_.read_party(type, *code).party_name : "", 20), 0, 11);
    return party;
}

int HeaderSteps::r537() {
    DocDeskState& s = desk_.state_;
    // For reason C5 a blank plant is filled from the settings before the field is edited, so the
    // user finds it proposed and can change it.
    if (archives::trim(s.datfat.doc_reason) == "C5" && archives::trim(s.datfat.doc_plant).empty())
        s.datfat.doc_plant = desk_.settings.par_plant_code;
    return text_field(5, 93, 10, s.datfat.doc_plant, reason, ter_mark);
}

int HeaderSteps::XCOT() {
    DocDeskState& s = desk_.state_;
    // A reason beginning with T sets the mark each time this step is entered, so a mark the user
    // removed comes back if the step is passed again.
    if (archives::trim(s.datfat.doc_reason).starts_with("T")) s.datfat.doc_third_party = "X";
    bar(s.bars.empty);
    return mark_field(5, 104, s.datfat.doc_third_party, {"X"}, plant, label_mark);
}

int HeaderSteps::XETI() {
    return mark_field(5, 108, desk_.state_.datfat.doc_label_flag, {"X"}, ter_mark, vintage);
}

int HeaderSteps::XANN() {
    DocDeskState& s = desk_.state_;
    const int exit = edit(5, 115, 4, archives::trim(s.datfat.doc_vintage));
    if (exit == framework::kExitUp) return label_mark;
    if (exit == framework::kExitEsc) return leave(step::restart);
    // The vintage is kept as typed text, with no check on its value.
    s.datfat.doc_vintage = edited();
    show(5, 115, archives::fit(s.datfat.doc_vintage, 4));
    return consignee_check;
}

int HeaderSteps::XDEST() {
    DocDeskState& s = desk_.state_;
    // An AU document for a party without a VAT number is numbered from the receipts: with 41 as
    // the last one it becomes 42. The counter itself is not advanced here; no_vat records that
    // this numbering was used. The party must be loaded already, as its VAT number decides.
    if (s.tipfat.doc_type == "AU" && archives::read_number(s.party.party_vat_no) == 0) {
        const long number = whole(s.counters.last_receipt_no) + 1;
        s.intfat.doc_number = std::to_string(number);
        show(2, 19, code_text("#####", number));
        s.header_entry.no_vat = true;
    }
    return consignee;
}

int HeaderSteps::XDEST10() {
    int leave_at = 0;
    // Up has to return to the field that really came before: the vintage when the register fields
    // are in use, the party code when they are skipped.
    const int back = desk_.settings.par_mod_oil_packing == "S" ? vintage : party;
    const std::optional<long> code = party_code(8, desk_.state_.datfat.doc_consignee, back, leave_at);
    if (!code) return leave_at;
    const int type = document_party_type();
    // Code zero gives an empty party, which blanks the three rows of a consignee shown earlier.
    const archives::Party consignee = *code > 0 ? desk_.read_party(type, *code) : archives::Party{};
    show(8, 89, archives::fit(consignee.party_name, 20), 0, 11);
    show(9, 84, archives::fit(consignee.party_address, 25), 0, 11);
    show(10, 84, archives::fit(consignee.party_town, 25), 0, 11);
    return withholding;
}

int HeaderSteps::XRIT() {
    DocDeskState& s = desk_.state_;
    const int exit = edit(17, 107, 5, archives::trim(s.intfat.withholding_rate.text));
    if (exit == framework::kExitUp) return consignee;
    if (exit == framework::kExitEsc) return leave(step::restart);
    const float rate = static_cast<float>(archives::read_number(edited()));
    // The rate is stored before the base is asked, so leaving the base field does not undo it.
    take_number(s.intfat.withholding_rate, rate);
    show(17, 107, framework::format_mask("##.##", rate));
    return withholding_base;
}

int HeaderSteps::XRIT1() {
    DocDeskState& s = desk_.state_;
    const int exit = edit(17, 117, 3, archives::trim(s.intfat.withholding_base.text));
    if (exit == framework::kExitUp) return withholding;
    if (exit == framework::kExitEsc) return leave(step::restart);
    const float base = static_cast<float>(archives::read_number(edited()));
    // A share of the taxable amount: more than all of it, or less than
    // nothing, is refused and asked again.
    if (base < 0 || base > 100) {
        beep();
        return withholding_base;
    }
    take_number(s.intfat.withholding_base, base);
    show(17, 117, framework::format_mask("###", base));
    return party_reload;
}

// The consignee's search may have left the customers open, so the document's own party is loaded
// and drawn again before the header goes on.
int HeaderSteps::A540() {
    load_party(document_party_type());
    return vat_chargeability;
}

// Accepts exactly I, S or D, in capitals, and asks again for anything else, a blank included.
int HeaderSteps::B540() {
    DocDeskState& s = desk_.state_;
    for (;;) {
        const int exit = edit(9, 80, -1, s.intfat.vat_chargeability);
        if (exit == framework::kExitUp)
            return desk_.settings.par_mod_oil_packing == "S" ? ter_mark : withholding_base;
        if (exit == framework::kExitEsc) return leave(step::restart);
        const std::string value = edited();
        if (value != "I" && value != "S" && value != "D") {
            beep();
            continue;
        }
        s.intfat.vat_chargeability = value;
        show(9, 80, value, 0, 15);
        return payment_term;
    }
}

int HeaderSteps::r540() {
    DocDeskState& s = desk_.state_;
    for (;;) {
        bar(s.bars.search);
        const int exit = edit(14, 46, 3, archives::trim(s.tipfat.doc_payment_code));
        long code = whole(edited());
        if (exit == framework::kExitUp) return vat_chargeability;
        if (exit == framework::kExitEsc) return leave(step::restart);
        if (exit == 9) {
            // With no payment terms on file there is no list to open, so the field is simply asked
            // again.
            if (s.payment_term_count < 1) continue;
            desk_.archive.O(kPaymentTerms);
            code = r6400(desk_.screen, s.bars.empty, desk_.archive, s.payment_term_count);
            if (code < 0) continue;
        }
        // The list's choice is tested like a typed code. Zero means no payment term and passes
        // unless the settings require one.
        if (code < 0 || code > s.payment_term_count || (code == 0 && desk_.settings.par_payment_required == "S")) {
            beep();
            continue;
        }
        s.tipfat.doc_payment_code = std::to_string(code);
        // The term starts empty and is read only for a code above zero, so choosing none clears
        // the description, instalments and mode on screen.
        archives::Pagame term;
        if (code > 0) {
            desk_.archive.O(kPaymentTerms);
            desk_.archive.get(kPaymentTerms, code);
            archives::L_13(desk_.archive.buffer(kPaymentTerms), term);
        }
        show(14, 50, archives::fit(term.pay_description, 28));
        show(14, 85, code > 0 ? framework::format_mask("##", term.pay_instalments.value) : "  ");
        show(14, 90, archives::fit(term.pay_mode, 4));
        show(14, 46, code_text("###", code));
        static constexpr std::string_view with_agents[] = {"FT", "DD", "FC", "NC", "FA", "FD"};
        // The agents are asked only for these document types. The others go straight to the
        // destination window, without passing the agent fields or the destination and reference
        // fields that follow them.
        const bool agents = std::find(std::begin(with_agents), std::end(with_agents), s.tipfat.doc_type) !=
                            std::end(with_agents);
        return agents ? agent1 : destination_window;
    }
}

// One step serves the three agents, on rows 15, 16 and 17. The first is kept in a different record
// from the other two; the reference lets the rest of the code treat them alike and write straight
// into the document.
int HeaderSteps::agent(int which) {
    DocDeskState& s = desk_.state_;
    archives::Num& field = which == 1 ? s.tipfat.agent1_code : which == 2 ? s.intfat.agent2_code : s.intfat.agent3_code;
    const int row = 14 + which;
    // A new document without a first agent takes the party's. As the test is made on each entry,
    // an agent set to zero is proposed again if the user comes back to this field.
    if (which == 1 && s.new_document && field.value == 0)
        field = archives::number_field(static_cast<float>(archives::whole(s.party.party_agent.value)));
    for (;;) {
        bar(s.bars.search);
        const int exit = edit(row, 46, 3, field.value > 0 ? archives::trim(field.text) : "");
        long code = whole(edited());
        if (exit == framework::kExitUp) return which == 1 ? party_reload : which == 2 ? agent1 : agent2;
        if (exit == framework::kExitEsc) return leave(step::restart);
        if (exit == 8 || exit == 9) {
            code = search_party(exit, kAgents);
            if (code < 0) continue;
        }
        // Zero is allowed and means no agent; the name beside it is then drawn blank.
        if (code < 0 || code > s.agent_count) {
            beep();
            continue;
        }
        field = archives::number_field(static_cast<float>(code));
        show(row, 46, code_text("###", code));
        show(row, 50, archives::fit(code > 0 ? desk_.read_party(kAgents, code).party_name : "", 35));
        return which == 1 ? agent2 : which == 2 ? agent3 : destination;
    }
}

int HeaderSteps::r547() {
    DocDeskState& s = desk_.state_;
    for (;;) {
        const int exit = edit(18, 46, 3, s.tipfat.doc_destination.value > 0 ? archives::trim(s.tipfat.doc_destination.text) : "");
        if (exit == framework::kExitUp) return payment_term;
        if (exit == framework::kExitEsc) return leave(step::restart);
        // A negative number becomes zero, which means no destination. A typed number has no upper
        // limit here; one from the list replaces it below.
        long n = std::max(0L, whole(edited()));
        if (exit == 9) {
            archives::Destin place;
            const int chosen = DESTI(desk_.screen, desk_.archive, destination_owner(), place);
            if (chosen < 0) continue;
            n = chosen;
            // The address is shown here only for a destination picked from the list. For a typed
            // number the details come later, in the destination window.
            show(18, 50, archives::fit(archives::trim(place.dest_address) + " " + archives::trim(place.dest_town), 44));
        }
        take_number(s.tipfat.doc_destination, static_cast<float>(n));
        show(18, 46, code_text("###", n));
        return reference;
    }
}

// The destinations belong to the consignee when there is one.
long HeaderSteps::destination_owner() const {
    const DocDeskState& s = desk_.state_;
    const long consignee = archives::whole(s.datfat.doc_consignee.value);
    return consignee > 0 ? consignee : whole(s.intfat.doc_party);
}

int HeaderSteps::r548() {
    DocDeskState& s = desk_.state_;
    const int exit = edit(19, 53, -20, archives::trim(s.datfat.doc_destination_text));
    if (exit == framework::kExitUp) return destination;
    if (exit == framework::kExitEsc) return leave(step::restart);
    s.datfat.doc_destination_text = desk_.edited();
    show(19, 53, archives::fit(s.datfat.doc_destination_text, 20));
    // The agent searches may have changed the open party archive, so the document's party is
    // loaded again before the destination is looked up.
    load_party(document_party_type());
    return destination_window;
}

// The destination's details, shown until a key is pressed.
int HeaderSteps::show_destination() {
    // Without a destination nothing is opened or shown, and the step passes directly to the
    // document lines.
    DocDeskState& s = desk_.state_;
    const long n = archives::whole(s.tipfat.doc_destination.value);
    if (n > 0) {
        archives::Archive& archive = desk_.archive;
        archive.O(kDestinationIndex);
        archive.O(kDestinations);
        // The number counts within its owner, so the owner is worked out again here and follows a
        // consignee changed in the meantime. The details are held in place, which lets both files
        // be closed before the window is drawn.
        const archives::Destin place = read_destination(archive, destination_owner(), n);
        archive.close(kDestinationIndex);
        archive.close(kDestinations);

        // Rows 7 to 9 the address, a blank row, rows 11 to 14 the rest.
        const std::pair<const char*, const std::string*> rows[] = {
            {"Indirizzo        1: ", &place.dest_address},   {"CAP              2: ", &place.dest_post_code},
            {"Comune           3: ", &place.dest_town},      {nullptr, nullptr},
            {"Responsabile      : ", &place.dest_contact},   {"Telefono          : ", &place.dest_phone},
            {"Orario di Apertura: ", &place.dest_opening_hours}, {"Giorno di Chiusura: ", &place.dest_closing_day}};
        std::string text;
        for (const auto& [label, value] : rows) {
            // A null label skips the text but not the line break, and that makes the blank row 10.
            if (label) text += label + archives::fit(*value, 40);
            text += '\n';
        }
        framework::MessageLayout layout;
        layout.row = 7;
        layout.column = 4;
        desk_.message_box(framework::message_window(5, 3, 15, 75), "DESTINAZIONE", text, layout);
    }
    return leave(step::lines);
}

}  // namespace qira::documents
