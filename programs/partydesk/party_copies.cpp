// IMPOCF and IMPAZI: a party of the other archive of this company, or of
// the same archive of another company, copied as a new party with its
// additional record and its twenty note lines (its advances are its own
// and stay); the new number is taken under the counter's lock. PASSA: the
// list CLIENTI.TXT loaded into the separate files XCLIENT and XALCLIE.
#include <filesystem>

#include "archives/catalogue.h"
#include "archives/counters.h"
#include "archives/numtext.h"
#include "archives/record.h"
#include "documents/searches.h"
#include "framework/numbers.h"
#include "framework/pcl.h"
#include "framework/windows.h"
#include "programs/partydesk/party_copy.h"
#include "programs/partydesk/partydesk.h"
#include "tools/field_stream.h"

namespace qira::partydesk {

namespace {

using archives::trim;
constexpr int kCounters = archives::PartyCounters_slot, kParty = archives::Party_slot,
              kExtra = archives::PartyAdditional_slot, kNotes = archives::PartyNote_slot;
// Party n's notes start at record (n - 1) x 20 + 1. The notes card uses the same count in
// notes_card.h, so the two must change together.
constexpr long kNoteLines = 20;

std::string name_of(const archives::Record& party) {
    archives::Party p;
    archives::L_2(party, p);
    return trim(archives::nul_to_blank(p.party_name));
}

}  // namespace

// RICCLI over the archive `a` holds open for `party_type`.
long PartyDesk::search_in(archives::Archive& a, int party_type, long parties) {
    documents::SearchContext context(a);
    // Only the count of the archive being searched is filled in; the other stays 0.
    context.customer_count = party_type == 1 ? parties : 0;
    context.supplier_count = party_type == 2 ? parties : 0;
    context.doc_type = party_type == 2 ? "CA" : "";
    context.agents = party_type == 3;
    context.agent_count = parties;
    context.terminal = terminal_hooks();
    context.terminal_suffix = terminal_suffix();
    const long chosen = documents::RICCLI(context, documents::kSearchByAltCode);
    // The search leaves the customers' files open; the party chosen is read
    // from the archive that was searched.
    open_party_files(a, party_type);
    console.screen().mark_all_dirty();
    if (!context.message.empty()) notice("RICERCA", context.message);
    // A number outside 1 to parties becomes -1, so the callers need only test for a positive one
    // before reading the record.
    return chosen >= 1 && chosen <= parties ? chosen : -1;
}

// The window of both copies and its question; whether "S" was answered.
bool PartyDesk::confirm_copy(int top, int left, int bottom, int right, const std::string& title,
                             const std::string& word, long source, const std::string& source_name) {
    framework::SavedScreen window =
        framework::FINAPRI(console.screen(), framework::message_window(top, left, bottom, right), title);
    show(top + 2, 32, "ATTENZIONE! Stai leggendo il " + word, 0, 11);
    // The text starts at column 32 and is cut to right - 33 characters: with right at 90 that is
    // 57, ending at column 88, inside the frame.
    show(top + 4, 32, archives::fit("n. " + framework::format_mask("####", static_cast<int>(source)) + " " +
                                        source_name, right - 33), 0, 11);
    // The number is an announcement only. append_copy takes the real one from the counter after
    // the answer, so it can differ if another party was added meanwhile. Both callers refresh
    // count for their own archive before asking.
    show(top + 6, 32, "e stai creando un nuovo " + archives::trim(mode.word) + " con il n. " +
                          framework::format_mask("####", static_cast<int>(count + 1)), 0, 11);
    bool go = false;
    for (;;) {
        show(top + 8, 32, "PROCEDO [S/N]: ", 0, 11);
        if (edit(top + 8, 47, -1, "") == framework::kExitEsc) break;
        const std::string answer = trim(edited());
        if (answer == "N") break;
        if (answer == "S") {
            go = true;
            break;
        }
        beep();
    }
    framework::FINCHIU(console.screen(), std::move(window));
    return go;
}

int PartyDesk::IMPOCF() {
    trace.enter("IMPOCF");
    // Agents have no opposite archive to copy from, so they are turned away along with shared
    // company 999.
    if (mode.party_type == 3 || shared_company == 999) {
        beep();
        return kSelection;
    }
    const int other = mode.party_type == 1 ? 2 : 1;
    open_party_files(archive, other);
    const long chosen = search_in(archive, other, party_count(archive, other));
    PartyCopy copy;
    // The chosen party is lifted into memory while the other archive's files are still open,
    // because the next step puts this archive's files in the same slots.
    if (chosen > 0) copy = read_copy(archive, chosen);
    open_party_files(archive, mode.party_type);  // 102
    count = party_count(archive, mode.party_type);
    // This test comes after the files are switched back, so an abandoned search also leaves the
    // desk on its own archive with a fresh count.
    if (chosen <= 0) return kSelection;
    const std::string word = mode.party_type == 1 ? "FORNITORE" : "CLIENTE";
    if (!confirm_copy(11, 30, 21, 90, "IMPORT " + word, word, chosen, name_of(copy.party))) return kSelection;
    // The copy and the source naming it (R110), both or neither.
    save_whole([&] {
        // The two records end up pointing at each other. If supplier 5 becomes customer 31,
        // append_copy writes 5 into customer 31, and the change below writes 31 into supplier 5.
        // The number n is known only after the copy is made, hence the order.
        const long n = append_copy(archive, mode.party_type, copy, chosen);
        open_party_files(archive, other);
        archives::change_field(archive, kParty, chosen, "party_default_supplier",
                               [&](std::string_view) { return std::to_string(n); });
    });
    // The step above leaves the other archive's files open, so the desk's own must be opened again
    // before anything else uses the slots.
    open_party_files(archive, mode.party_type);
    count = party_count(archive, mode.party_type);
    return kSelection;
}

int PartyDesk::IMPAZI() {
    trace.enter("IMPAZI");
    if (mode.party_type == 3 || shared_company == 999) {
        beep();
        return kSelection;
    }
    const std::string word = mode.party_type == 1 ? "Cliente" : "Fornitore";
    framework::SavedScreen window =
        framework::FINAPRI(console.screen(), framework::message_window(10, 10, 22, 80), "IMPORTAZIONE " + word);
    // This closes the window by moving it away, so it can serve one exit only. Once the window has
    // been closed directly, further down, the method must return without it.
    const auto done = [&] {
        framework::FINCHIU(console.screen(), std::move(window));
        return kSelection;
    };
    std::string company;
    for (;;) {  // IMPA10
        show(12, 12, "Dall'Azienda: ", 0, 11);
        if (edit(12, 26, -3, "") == framework::kExitEsc) return done();
        const std::string typed = archives::upper_case(trim(edited()));
        if (typed == "DAT") {
            company = typed;
            break;
        }
        // Only digits with a value above 0 pass: "7" becomes "007", while "0" and an empty field
        // are refused. The padding relies on the typed text being no longer than three characters,
        // since a longer one would make the subtraction wrap round.
        if (!typed.empty() && typed.find_first_not_of("0123456789") == std::string::npos && std::stol(typed) > 0) {
            company = std::string(3 - typed.size(), '0') + typed;
            break;
        }
        beep();
    }
    archives::Codes codes = archive.codes();
    // The codes are a local copy, so pointing them at the other company does not move the desk's
    // own archive.
    codes.company = codes.archive = company;
    archives::Archive source(codes);
    source.set_party_type(mode.party_type);
    // A company without this archive is said; no empty files are made for it.
    std::string missing;
    const char* stem = mode.party_type == 1 ? "CLIENT" : mode.party_type == 2 ? "FORNIT" : "AGENTI";
    // The check runs before anything is opened, and the first name not found is the one reported.
    for (const std::string& name : {archives::file_name(kCounters, codes), archives::file_name(kParty, codes, stem)})
        if (missing.empty() && !std::filesystem::exists(name)) missing = name;
    if (!missing.empty()) {
        notice("IMPORTAZIONE", "Azienda " + company + ": file " + missing + " non trovato");
        return done();
    }
    open_party_files(source, mode.party_type);
    const long chosen = search_in(source, mode.party_type, party_count(source, mode.party_type));
    PartyCopy copy;
    // The copy has to be read before the source archive is closed on the next line; from then on
    // only the memory copy is used.
    if (chosen > 0) copy = read_copy(source, chosen);
    source.close_all();
    archive.set_party_type(mode.party_type);  // AZ102
    count = party_count(archive, mode.party_type);
    if (chosen <= 0) return done();
    framework::FINCHIU(console.screen(), std::move(window));
    if (confirm_copy(12, 10, 22, 80, "IMPORTAZIONE " + word, word, chosen, name_of(copy.party))) {
        // Only this company's archive is written. Unlike IMPOCF, no link back is stored in the
        // source party, though the copy still receives the source's number.
        save_whole([&] { append_copy(archive, mode.party_type, copy, chosen); });
        count = party_count(archive, mode.party_type);
    }
    return kSelection;
}

// PASSA: CLIENTI.TXT, seven fields a line, into XCLIENT and XALCLIE record
// by record, after a question with the number of lines; then the program
// ends (declined, the card stays).
int PartyDesk::PASSA(int step) {
    trace.enter("PASSA");
    std::string text;
    if (!framework::read_whole_file("CLIENTI.TXT", text)) {
        notice("CARICA ESTERNI", "File CLIENTI.TXT non trovato");
        return step;
    }
    std::vector<std::vector<std::string>> lines;
    for (tools::FieldStream in(text); !in.at_end();) {
        std::vector<std::string> fields = in.next_line();
        bool empty = true;
        for (const std::string& f : fields) empty = empty && trim(f).empty();
        // Lines with nothing but blank fields are dropped, so they take up no record and are not
        // in the count shown.
        if (empty) continue;
        // A short line is filled up with empty fields and a longer one is cut, so the fixed
        // indexes used when storing are valid for every line.
        fields.resize(7);
        lines.push_back(std::move(fields));
    }
    framework::SavedScreen window =
        framework::FINAPRI(console.screen(), framework::message_window(10, 10, 16, 70), "CARICA ESTERNI");
    show(11, 12, "CLIENTI.TXT: righe " + std::to_string(lines.size()), 0, 11);
    show(12, 12, "La scheda a video non salvata va persa", 14, 12);
    show(14, 12, "PROCEDO [S/N]: ", 0, 11);
    // With no lines the question is not asked at all, and the method returns to the card as if it
    // had been declined.
    const bool go = !lines.empty() && confirmed_at(14, 27);
    framework::FINCHIU(console.screen(), std::move(window));
    if (!go) return step;
    // A separate Archive object with its own file stems receives the list, so the party files the
    // desk has open are not the ones written. The stems must be set before the slots are opened.
    archives::Archive list(archive.codes());
    list.set_stem(kParty, "XCLIENT");
    list.set_stem(kExtra, "XALCLIE");
    list.O(kParty);
    list.O(kExtra);
    for (size_t i = 0; i < lines.size(); ++i) {
        const long r = static_cast<long>(i) + 1;
        const std::vector<std::string>& f = lines[i];
        // Line i goes to record i + 1. The record is read first, so fields the list does not carry
        // keep what the record already held.
        list.get(kParty, r);
        archives::Party p;
        archives::L_2(list.buffer(kParty), p);
        p.party_tax_code = trim(f[0]);
        p.party_name = trim(f[1]);
        p.party_address = trim(f[2]);
        p.party_town = trim(f[3]);
        p.party_province = trim(f[4]);
        p.party_cap = trim(f[5]);
        archives::W_2(p, list.buffer(kParty));
        list.put(kParty, r);
        // The additional record is read and written back unchanged, so that XALCLIE has a record
        // beside each party stored in XCLIENT.
        list.get(kExtra, r);
        list.put(kExtra, r);
    }
    list.close_all();
    notice("CARICA ESTERNI", "Caricati in XCLIENT: " + std::to_string(lines.size()));
    return framework::kExitStep;
}

void open_party_files(archives::Archive& a, int party_type) {
    // The party type is chosen before opening because it decides which files the slots stand for.
    // From here on they belong to that type, so a caller that switches to another archive has to
    // switch back itself.
    a.set_party_type(party_type);
    for (int slot : {kCounters, kParty, kExtra, kNotes}) a.O(slot);
}

long party_count(archives::Archive& a, int party_type) {
    // The counters file is indexed by party type, so the record number here is the type and not a
    // party.
    a.get(kCounters, party_type);
    archives::PartyCounters c;
    archives::L_1(a.buffer(kCounters), c);
    return archives::whole(c.party_count.value);
}

PartyCopy read_copy(archives::Archive& a, long k) {
    PartyCopy copy;
    a.get(kParty, k);
    // The record is kept raw rather than unpacked, so bytes outside the named fields travel with
    // the copy. Holding it apart from the slot also lets the caller open another archive before
    // writing.
    copy.party = a.buffer(kParty);
    a.get(kExtra, k);
    copy.extra = a.buffer(kExtra);
    a.file(kNotes).get_run((k - 1) * kNoteLines + 1, kNoteLines, copy.notes);
    for (char& c : copy.notes)
        if (c == '\0') c = ' ';
    return copy;
}

long append_copy(archives::Archive& a, int party_type, PartyCopy copy, long linked) {
    // The number is taken from the counter first, and everything below is stored under it. The
    // files of party_type must already be open in a, as the records go to whatever its slots stand
    // for.
    const long n = archives::take_next(a, kCounters, party_type, "party_count");
    archives::Party p;
    archives::L_2(copy.party, p);
    // This is the one field changed in the copy: it now holds the number of the party it came
    // from. The copy was passed by value, so the caller's own stays as read.
    p.party_default_supplier = archives::number_field(static_cast<float>(linked));
    archives::W_2(p, copy.party);
    a.buffer(kParty) = copy.party;
    a.put(kParty, n);
    a.buffer(kExtra) = copy.extra;
    a.put(kExtra, n);
    // The notes go out in one run at the new party's place: for n = 31 they fill records 601 to
    // 620.
    a.file(kNotes).put_run((n - 1) * kNoteLines + 1, copy.notes);
    return n;
}

}  // namespace qira::partydesk
