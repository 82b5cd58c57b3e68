// SCRIVIDO: F3 on the number writes the document on the screen into the
// linked company's archives as that company's next document, and the
// program ends. Every record the transfer writes is opened under the
// target company, its numbers are taken from the target's own counters
// under their lock, and it moves no stock (the goods stay in the books of
// the company that holds them; the user is told). Nothing is written, and
// the user is told why, when the target's archives are missing or no party
// is named for it.
#include <filesystem>

#include "archives/catalogue.h"
#include "archives/datafile.h"
#include "archives/layouts.h"
#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/windows.h"
#include "documents/document_totals.h"
#include "documents/document_types.h"
#include "programs/docdesk/docdesk.h"

namespace qira::documents {

namespace {

using archives::whole;

std::string three_digits(long n) {
    const std::string digits = std::to_string(n);
    return std::string(digits.size() < 3 ? 3 - digits.size() : 0, '0') + digits;
}

// The target company of a linked-company number: 1 to 998 that company,
// 999 the one before this one (company 0 is "DAT"); empty for none.
std::string target_company(long linked, const std::string& current) {
    if (linked >= 1 && linked <= 998) return three_digits(linked);
    if (linked != 999 || current == "DAT" || current == "DIS") return {};
    const long before = whole(current) - 1;
    return before == 0 ? "DAT" : before > 0 ? three_digits(before) : std::string();
}

}  // namespace

int DocDesk::SCRIVIDO() {
    trace.enter("SCRIVIDO");
    const auto tell = [this](const std::string& text) {
        message_box(framework::message_window(10, 10, 15, 80), "TRASFERIMENTO", text);
    };
    const long linked = whole(company.shared_articles_company.text);
    const archives::Codes source = archive.codes();
    const std::string target = target_company(linked, source.company);
    archives::Codes codes = source;
    codes.company = target;
    codes.archive = archives::archive_code(target, settings.par_single_archive);
    if (target.empty() || target == source.company ||
        !std::filesystem::is_regular_file(archives::file_name(archives::Indfat_slot, codes))) {
        tell("Archivio della ditta " + (target.empty() ? std::to_string(linked) : target) +
                                    " assente: documento non trasferito");
        return step::restart;
    }
    // The party in the target: for a named company the code kept in the
    // consignee field (which the transfer empties); for the company before,
    // party 1, the document's own party kept in that field.
    long party = 1;
    if (linked <= 998) {
        party = whole(state_.datfat.doc_consignee.text);
        if (party <= 0) {
            tell("Nessun cliente della ditta " + target + " indicato: documento non trasferito");
            return step::restart;
        }
        state_.datfat.doc_consignee = {};
    } else {
        const long own = whole(state_.intfat.doc_party);
        state_.datfat.doc_consignee = {std::to_string(own), static_cast<float>(own)};
    }
    TotalsHeader header{state_.tipfat.doc_type, state_.intfat.doc_variant, state_.intfat.withholding_rate.value,
                        state_.intfat.withholding_base.value, state_.datfat.doc_rounding.value};
    state_.totals = compute_totals(header, state_.lines, archives::lines_per_document);

    archive.close_all();
    archive.codes() = codes;
    open_party_type_ = 0;
    std::string message;
    try {
        for (int slot : {archives::Indfat_slot, archives::Intfat_slot, archives::Tipfat_slot, archives::Datfat_slot,
                         archives::Fattur_slot, archives::Fatdor_slot, archives::Pagame_slot})
            archive.O(slot);
        archive.get(archives::Indfat_slot, 1);
        archives::Indfat counters;
        archives::L_11(archive.buffer(archives::Indfat_slot), counters);
        // A new document of the target, numbered from the target's counters.
        state_.current_doc = whole(counters.doc_count) + 1;
        state_.new_document = true;
        state_.stored_posting = {};
        state_.header_entry.transfer = true;
        state_.intfat.doc_party = std::to_string(party);
        state_.tipfat.number_suffix = counters.invoice_suffix;
        const DocumentType* type = find_document_type(state_.tipfat.doc_type);
        const long counter = type ? series_counter(type->series, counters, state_.intfat.ddt_kind == "B") : -1;
        state_.header_entry.proposed_number = counter >= 0 ? counter + 1 : 0;
        if (counter >= 0) state_.intfat.doc_number = std::to_string(counter + 1);
        reserve();
        post_party();
        WDOC();
        r920();
        message = "Documento scritto nella ditta " + target + "\ncon il numero " +
                  archives::trim(state_.intfat.doc_number) + ", magazzino non movimentato";
    } catch (const archives::DataFileError& e) {
        message = std::string("Documento non trasferito: ") + e.what();
    } catch (const std::runtime_error& e) {
        message = std::string("Documento non trasferito: ") + e.what();
    }
    archive.close_all();
    archive.codes() = source;
    tell(message);
    return step::exit;
}

}  // namespace qira::documents
