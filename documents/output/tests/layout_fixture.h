// A document to print: a company, a party, lines and totals as the print
// dialog hands them to the layouts, with a working folder that has the
// background forms, and the record reads answered from small tables.
#pragma once

#include <sys/stat.h>

#include <map>
#include <string>

#include "archives/numtext.h"
#include "documents/document_totals.h"
#include "documents/output/layout.h"
#include "testsupport/company.h"
#include "testsupport/tmux.h"
#include "testsupport/work_folder.h"

namespace qira::documents::output::testing {

namespace fs = std::filesystem;

inline archives::Num num(float v) { return archives::number_field(v); }

// One placed item of a layout's PCL.
inline std::string item(int row, int column, const std::string& text) {
    return "\x1B&a" + std::to_string(row) + "R\x1B&a" + std::to_string(column) + "C" + text + "\r\n";
}

// Line k (1-based) of the table: quantity, article record, description,
// price and VAT code; its amount as the totals routine computes it.
inline void set_line(LoadedDocument& doc, int k, float qty, long article, const std::string& description,
                     float price, const std::string& vat) {
    LineSlot& slot = doc.lines[static_cast<size_t>(k - 1)];
    slot.fattur.line_qty = num(qty);
    slot.fattur.line_article = article > 0 ? std::to_string(article) : "";
    slot.fattur.line_description = description;
    slot.fattur.line_price = num(price);
    slot.fattur.line_unit = "KG";
    slot.fattur.line_vat_code = vat;
}

// The totals of the document's lines as the print dialog reloads them.
inline void compute(LoadedDocument& doc) {
    TotalsHeader header;
    header.doc_type = doc.tipfat.doc_type;
    doc.totals = compute_totals(header, doc.lines, archives::lines_per_document);
}

inline LoadedDocument invoice_12() {
    LoadedDocument doc;
    clear_line_table(doc.lines);
    doc.number = 3;
    doc.tipfat.doc_type = "FT";
    doc.intfat.doc_party = "      7";
    doc.intfat.doc_number = "     12";
    doc.intfat.doc_date = "020325";
    doc.party.party_name = "ROSSI MARIO";
    doc.party.party_name2 = "AGRICOLTURA";
    doc.party.party_address = "VIA ROMA 1";
    doc.party.party_town = "BARI";
    doc.party.party_vat_no = "01234567890";
    doc.party.party_tax_code = "RSSMRA70A01A662X";
    doc.party.party_alt_code = "ROSSI";
    set_line(doc, 1, 1, 5, "OLIO EXTRAVERGINE", 100, "22");
    set_line(doc, 2, 1, 0, "SERVIZIO DI TRASPORTO", 50, "10");
    compute(doc);
    return doc;
}

inline archives::Dikta company() {
    return testsupport::firm_record({.name = "OLEIFICIO PROVA SRL", .address = "VIA DEL FRANTOIO 3",
                                     .city = "70100 BARI", .vat_number = "09876543210", .fiscal_code = "",
                                     .phone = "080123456"});
}

// The reads of the records a layout looks up, from maps.
struct Records {
    std::map<long, archives::Artico> articles;
    std::map<long, archives::Party> parties;
    std::map<long, archives::Destin> destinations;  // by owner * 1000 + slot

    Lookups lookups() const {
        Lookups l;
        l.article = [this](long k) {
            auto it = articles.find(k);
            return it == articles.end() ? archives::Artico{} : it->second;
        };
        l.party = [this](long k) {
            auto it = parties.find(k);
            return it == parties.end() ? archives::Party{} : it->second;
        };
        l.destination = [this](long owner, long slot, bool& found) {
            auto it = destinations.find(owner * 1000 + slot);
            found = it != destinations.end();
            return found ? it->second : archives::Destin{};
        };
        return l;
    }
};

// A stand-in for the desktop's viewer: copies the file it is given.
inline void fake_viewer(const fs::path& folder, const std::string& copy) {
    const fs::path path = folder / "xdg-open";
    testsupport::write_file(path, "#!/bin/sh\ncp \"$1\" " + copy + "\n");
    ::chmod(path.c_str(), 0755);
}

inline std::string pdf_text(const fs::path& pdf) {
    return testsupport::run_program({"pdftotext", "-layout", pdf.string(), "-"}, true);
}

inline std::string pdf_info(const fs::path& pdf) { return testsupport::run_program({"pdfinfo", pdf.string()}, true); }

inline int occurrences(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

}  // namespace qira::documents::output::testing
