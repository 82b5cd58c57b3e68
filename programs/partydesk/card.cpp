// The card: its fields edited in order, the keys of each step, the
// tax-code generation and the display of a party's values.
#include <cctype>
#include <cstdlib>
#include <string>

#include "archives/numtext.h"
#include "archives/record.h"
#include "documents/line_pricing.h"
#include "framework/dates.h"
#include "framework/numbers.h"
#include "framework/windows.h"
#include "platform/process/process.h"
#include "programs/partydesk/card_fields.h"
#include "programs/partydesk/partydesk.h"
#include "parties/taxchecks.h"
#include "parties/taxcode.h"

namespace qira::partydesk {

namespace {

// Every CardField must have exactly one of its four member pointers set, as the last is used
// untested. The result is a reference into the record, so store can write through it.
std::string& text_of(const CardField& f, archives::Party& p, archives::PartyAdditional& a) {
    if (f.text) return p.*f.text;
    if (f.extra_text) return a.*f.extra_text;
    if (f.number) return (p.*f.number).text;
    return (a.*f.extra_number).text;
}

// For a number both halves are written, the text as given and the value read from it, so that the
// two agree.
void store(const CardField& f, archives::Party& p, archives::PartyAdditional& a, const std::string& value) {
    text_of(f, p, a) = value;
    if (f.number) (p.*f.number).value = archives::read_single(value);
    if (f.extra_number) (a.*f.extra_number).value = archives::read_single(value);
}

// The sign of the width tells how a field is edited, not its size: -40 and 40 both take 40
// columns.
size_t edit_width(const CardField& f) { return static_cast<size_t>(f.width < 0 ? -f.width : f.width); }

std::string lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

// Whether this run asks for the field at all. The display in r23000, the walk forward and the walk
// back with the up key all go by this answer, so a field left out is neither drawn there nor
// stopped at.
bool PartyDesk::asked(size_t index) const {
    const CardField& f = card_fields()[index];
    if (f.oil_register && !oil_register()) return false;
    if (index == kCustomerType) return mode.party_type == 1 || settings.par_mod_deliveries == "S";
    if (index == kCollectionCentre) return settings.par_mod_deliveries == "S";
    return true;
}

// How a field's value stands on the card.
std::string PartyDesk::shown_value(size_t index) {
    const CardField& f = card_fields()[index];
    const std::string value = archives::nul_to_blank(text_of(f, party, extra));
    if (f.masked) {
        // Only the length of a masked value shows: six characters in a width of 10 give six marks
        // and four blanks. Trailing blanks are not counted.
        const size_t typed = archives::trim_right(value).size();
        return std::string(typed, '\xFE') + std::string(edit_width(f) - typed, ' ');
    }
    if (f.date) {
        // An empty date becomes eight blanks and does not go through DATBAR.
        const std::string t = archives::trim(value);
        return t.empty() ? std::string(8, ' ') : framework::DATBAR(t);
    }
    return archives::fit(archives::trim(value), edit_width(f));
}

// 23000: the party's values on the record screen.
void PartyDesk::r23000() {
    trace.enter(23000);
    for (size_t i = 0; i < card_fields().size(); ++i) {
        if (!asked(i)) continue;
        const CardField& f = card_fields()[i];
        show(f.row, f.column, shown_value(i), 1, 11);
    }
    // Drawn after the loop because it goes over the plain tax code and VAT number with colours
    // that tell whether their checks passed.
    show_tax_code();
    if (mode.party_type == 1) show_agent();
    if (asked(kCollectionCentre)) show_collection_centre();
    const double opening = party.party_opening_balance.value;
    const double debit = party.party_turnover1.value, credit = party.party_turnover2.value;
    // Debit raises the balance and credit lowers it: 100 + 50 - 180 gives -30, marked A. Zero or
    // more is marked D.
    const double balance = opening + debit - credit;
    show(35, 19, framework::format_mask("###,###,###.##", opening), 1, 11);
    show(36, 19, framework::format_mask("###,###,###.##", debit), 1, 11);
    show(37, 19, framework::format_mask("###,###,###.##", credit), 1, 11);
    show(38, 15, balance < 0 ? "A" : "D", 0, 12);
    show(38, 19, framework::format_mask("###,###,###.##", balance), 0, 12);
}

// The tax code in warning colours when its check fails; a numeric code is
// a firm's and is checked as a VAT number.
void PartyDesk::show_tax_code() {
    const std::string code = archives::trim(archives::nul_to_blank(party.party_tax_code));
    // Digits alone are not enough: a code of nothing but zeros reads as 0 and goes to r53000. An
    // empty code or VAT number counts as valid, so a blank card shows no warning.
    const bool numeric = !code.empty() && code.find_first_not_of("0123456789") == std::string::npos &&
                         archives::read_number(code) > 0;
    const bool valid = code.empty() || (numeric ? r54000(code) : r53000(code, tables)) == check_passed;
    show(17, 19, archives::fit(code, 16), valid ? 1 : 14, valid ? 11 : 12);
    const std::string vat = archives::trim(archives::nul_to_blank(party.party_vat_no));
    const bool vat_valid = vat.empty() || r54000(vat) == check_passed;
    show(17, 52, archives::fit(vat, 11), vat_valid ? 1 : 14, vat_valid ? 11 : 12);
}

// 61000 on the card: the code from name, sex, birth date and birth place.
void PartyDesk::r61000_on_card() {
    const TaxCodeInputs inputs{party.party_name, party.party_sex, extra.birth_date, extra.birth_place};
    // r61000 works on a copy, and the card takes it only when the call returns true; otherwise the
    // code already there stays.
    std::string code = party.party_tax_code;
    if (r61000(inputs, tables, archive, TaxCodeScreen{console, console::make_attr(14, 12)}, code))
        party.party_tax_code = code;
    console.screen().mark_all_dirty();
    show_tax_code();
}

// Edits one field and returns the step to go to next: kCard plus an index for a field, kLoad after
// a paging key, kRedraw after Esc. An index past the table means the last field is done, and r2900
// saves. Keys with an action of their own come before the checks; those that return early skip the
// store below, so the text typed in the field at that moment is not kept.
int PartyDesk::card_step(size_t index) {
    if (index >= card_fields().size()) return r2900();
    // A field not asked passes on as if Enter had been pressed, which leads to the next one asked
    // or to the save.
    if (!asked(index)) return card_step_after(index, framework::kExitEnter);
    const CardField& f = card_fields()[index];
    if (f.routine.empty()) trace.enter(f.label);
    else trace.enter(f.routine);
    switch (f.bar) {
        case Bar::unchanged: break;
        case Bar::blank: show_bar(bars.blank); break;
        case Bar::card: show_bar(bars.card); break;
        case Bar::name: show_bar(bars.name); break;
        case Bar::town: show_bar(bars.town_search); break;
        case Bar::tax_code: show_bar(bars.tax_code); break;
        case Bar::search: show_bar(bars.search); break;
        case Bar::registry: show_bar(bars.registry); break;
        case Bar::sent: show_bar(bars.sent); break;
        case Bar::foreign: show_bar(bars.foreign); break;
    }
    // Arriving on an empty tax code generates it at once; F9 further down does the same over a
    // code already present.
    if (index == kTaxCode && archives::trim(party.party_tax_code).empty()) r61000_on_card();
    std::string initial = archives::trim_right(archives::nul_to_blank(text_of(f, party, extra)));
    // Text fields have a negative width and keep their leading blanks in the editor; numbers and
    // dates lose the blanks on both sides.
    if (f.width > 0) initial = archives::trim(initial);
    // The customer type has no blank among its allowed values, so a value outside the list is
    // replaced by N and Enter alone gives a valid answer.
    if (index == kCustomerType && !value_allowed(initial, f.allowed)) initial = "N";
    // Set on every step, so the mask of the password does not carry over to the next field.
    field.masked = f.masked ? 1 : 0;
    framework::SavedScreen help = help_window(index);
    const int exit = f.date ? edit_date(f.row, f.column, initial, 1, 11)
                            : edit(f.row, f.column, f.width, initial, index == kAltCode ? 1 : 0);
    if (help.held()) framework::FINCHIU(console.screen(), std::move(help));
    // Case is settled before the checks: a small f typed for the sex becomes F and passes
    // "|X|F|M".
    const std::string value = f.lower_case ? lower(edited()) : f.upper_case ? archives::upper_case(edited()) : edited();

    switch (exit) {
        case framework::kExitEsc: return kRedraw;  // 8000: the card is not written
        case framework::kExitUp:
            // The up key drops what was typed: the stored value is shown again and the nearest
            // earlier field that is asked comes next. With none before it, the step stays where it
            // is.
            show(f.row, f.column, shown_value(index), 1, 11);
            for (size_t k = index; k-- > 0;)
                if (asked(k)) return kCard + static_cast<int>(k);
            return kCard + static_cast<int>(index);
        default: break;
    }
    // Keys of their own.
    if (index == kAltCode) {
        // A case that returns leaves the typed code unkept; one that breaks goes on to the steps
        // below. So F4 and F6 start nothing here outside the customers, and F5 runs the partner
        // program and then carries on with the field.
        switch (exit) {
            case framework::kExitPageUp:
                // At either end of the archive the number stays put and the card is loaded again,
                // which drops its unsaved changes. A number beyond count is not stepped back
                // either.
                if (current > 1 && current <= count) --current;
                return kLoad;
            case framework::kExitPageDown:
                if (current < count) ++current;
                return kLoad;
            case 4:
                if (mode.party_type != 1) break;
                DESTI();
                return kCard;
            case 5: partnerlink(); break;
            case 6:
                if (mode.party_type != 1) break;
                AGEN();
                return kCard;
            case 7: return ANNUL();
            case 2:
                // A card not yet saved has no notes: F2 saves it, as on
                // every other field.
                if (new_party()) break;
                NOTX();
                return kCard;
            case 8:
                PRIV();
                return kCard;
            case 9:
                RITIRX();
                return kCard;
            default: break;
        }
    }
    if (index == kRegistryCode) {
        // F8 of this field is taken further down, where it opens the balances.
        switch (exit) {
            case 3: return kCard + static_cast<int>(kEmail);
            case 4:
                INSVV();
                show(f.row, f.column, shown_value(index), 1, 11);
                return kCard + static_cast<int>(index);
            case 5:
                CSV();
                return kCard + static_cast<int>(index);
            case 6: return EXPO(kCard + static_cast<int>(index));
            case 7:
                farm_form();
                return kCard;
            case 9:
                create_registry_code();
                return kCard + static_cast<int>(index);
            default: break;
        }
    }
    if (index == kName && exit == 3) {
        extra.einv_doc_id.clear();
        extra.einv_cup.clear();
        extra.einv_cig.clear();
        // 31, 32 and 33 are the places of the document id, CUP and CIG in the table of
        // make_fields. A field added before them there shifts these numbers.
        for (size_t k : {size_t{31}, size_t{32}, size_t{33}}) show(card_fields()[k].row, card_fields()[k].column,
                                                                   shown_value(k), 1, 11);
        return kCard + static_cast<int>(index);
    }
    if ((index == kTown || index == kBirthPlace) && exit == 9) {
        if (const std::optional<archives::ComInps> town = r6500()) take_town(index, *town);
        return kCard + static_cast<int>(index);
    }
    // A true result means the key was dealt with, and an empty picked that there is nothing to
    // store. The field stays current in both cases.
    if (std::string picked; reference_pick(index, exit, picked)) {
        if (!picked.empty()) {
            store(f, party, extra, picked);
            show(f.row, f.column, shown_value(index), 1, 11);
        }
        return kCard + static_cast<int>(index);
    }
    if (index == kIstat && exit == 9) return r32000(kCard + static_cast<int>(index));
    if (index == kSentMark && exit == 4) return INSEE(kCard + static_cast<int>(index));
    if (index == kSentMark && exit == 8) return PASSA(kCard + static_cast<int>(index));
    if ((index == kSentMark || index == kSex) && exit == 9) return AZZINV(kCard + static_cast<int>(index));
    if (index == kCollectionCentre && exit == 9) {
        if (const long chosen = r6520(); chosen > 0) {
            store(f, party, extra, std::to_string(chosen));
            show(f.row, f.column, shown_value(index), 1, 11);
            show_collection_centre();
        }
        return kCard + static_cast<int>(index);
    }
    // The range runs from 0 to the number of centres, both included: with 12 centres, 12 passes
    // and 13 beeps.
    if (index == kCollectionCentre &&
        (archives::read_number(value) < 0 || archives::read_number(value) > collection_centre_count())) {
        beep();
        return kCard + static_cast<int>(index);
    }
    if (index == kRegistryCode && exit == 8) {
        r55000();
        return kCard + static_cast<int>(index);
    }
    if (index == kTaxCode && exit == 9) {
        r61000_on_card();
        return kCard + static_cast<int>(index);
    }
    if ((index == kId || index == kPwd) && exit == 9) {
        // F9 brings back the Id or password last accepted by this step, which may have been typed
        // on another card. Both are remembered below, where the value is stored.
        store(f, party, extra, index == kId ? last_id : last_pwd);
        show(f.row, f.column, shown_value(index), 1, 11);
        return kCard + static_cast<int>(index);
    }
    // The value is checked and kept.
    if (f.date && framework::r21000(archives::trim(value)) != 0) {
        beep();
        return kCard + static_cast<int>(index);
    }
    if (!value_allowed(value, f.allowed)) {
        beep();
        return kCard + static_cast<int>(index);
    }
    // The e-invoice refuses a generic exemption nature; better said here.
    if (f.text == &archives::Party::party_exemption_nature) {
        if (const std::string generic = documents::generic_nature_message(value); !generic.empty()) {
            beep();
            notice("NATURA IVA", generic);
            return kCard + static_cast<int>(index);
        }
    }
    // A blank name stops every key that gets this far except F2, which goes on to r2900 with the
    // name still blank.
    if (index == kName && archives::trim(value).empty() && exit != 2) {
        beep();
        return kCard + static_cast<int>(index);
    }
    // Placed after all the checks, so a typed value that was refused does not reach the card.
    store(f, party, extra, value);
    if (index == kId) last_id = archives::trim(value);
    if (index == kPwd) last_pwd = archives::trim(value);
    show(f.row, f.column, shown_value(index), 1, 11);
    // A new party without an alternative code gets the first ten characters of its name: AGRICOLA
    // VERDE gives "AGRICOLA V". A code already entered is left alone.
    if (index == kName && new_party() && archives::trim(party.party_alt_code).empty()) {
        party.party_alt_code = archives::trim(value).substr(0, 10);
        show(3, 50, shown_value(kAltCode), 1, 11);
    }
    if (index == kTaxCode || index == kVat) show_tax_code();
    if (index == kCollectionCentre) show_collection_centre();
    return card_step_after(index, exit);
}

// A town of the list: the town field takes its name and, beside it, its
// province, postal code and ISTAT code; the birth place only the name.
void PartyDesk::take_town(size_t index, const archives::ComInps& town) {
    if (index == kBirthPlace) {
        extra.birth_place = archives::trim(town.town_name.substr(0, 40));
    } else {
        party.party_town = archives::trim(town.town_name.substr(0, 35));
        party.party_province = town.town_province;
        party.party_cap = town.town_post_code;
        party.party_istat = town.town_istat_code;
    }
    // The whole card is drawn again, as one chosen town can change four fields.
    for (size_t k = 0; k < card_fields().size(); ++k)
        if (asked(k)) show(card_fields()[k].row, card_fields()[k].column, shown_value(k), 1, 11);
}

// F2 saves from here; every other key moves on by one. The next index may lie past the table or on
// a field not asked, and card_step deals with both.
int PartyDesk::card_step_after(size_t index, int exit) {
    if (exit == 2) return r2900();
    return kCard + static_cast<int>(index + 1);
}

// F5 on the first field: the partner program, outside the suite, started
// with the card's Id. The password never goes on a command line (every
// local user can read those): it is handed over in the environment, which
// only the same user can read.
void PartyDesk::partnerlink() {
    // Looked for first, so a missing program gives a message and the password is not put in the
    // environment.
    if (!process::find_program("partnerlink")) {
        notice("HUB", process::not_found_message("partnerlink"));
        return;
    }
    ::setenv("QIRA_PARTNER_PWD", archives::trim(extra.einv_pwd).c_str(), 1);
    // The variable is set for this one run and removed straight after, so programs started later
    // do not inherit it.
    const process::RunResult run =
        process::run_and_wait("partnerlink", {archives::trim(extra.einv_id)}, {terminal_hooks()});
    ::unsetenv("QIRA_PARTNER_PWD");
    // The partner program may have written on the terminal, so what stands there can no longer be
    // assumed to match the screen kept here.
    console.screen().mark_all_dirty();
    if (!run.started) notice("HUB", run.message);
}

}  // namespace qira::partydesk
