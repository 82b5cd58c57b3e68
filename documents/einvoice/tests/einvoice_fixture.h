// A small document of each kind the e-invoice tests start from, the
// company that sends them, and the outside validator the files are checked
// with.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <regex>
#include <string>

#include "archives/numtext.h"
#include "documents/einvoice/einvoice.h"
#include "platform/process/process.h"
#include "testsupport/work_folder.h"

namespace qira::documents::einvoice::testing {

inline archives::Num num(float value) { return {archives::number_text(value), value}; }

inline void set_line(Source& s, int line, float qty, std::string article, std::string description, float price,
                     std::string unit, std::string vat) {
    archives::Fattur& f = s.lines[static_cast<size_t>(line - 1)].fattur;
    f.line_qty = num(qty);
    f.line_article = std::move(article);
    f.line_description = std::move(description);
    f.line_price = num(price);
    f.line_unit = std::move(unit);
    f.line_vat_code = std::move(vat);
}

inline void text_line(Source& s, int line, std::string description) {
    set_line(s, line, 0, "", std::move(description), 0, "", "");
}

// A payment term from the document date ('F') or its month end ('M'), one
// instalment for each of `days`.
inline PaymentTerm payment_term(char basis, std::initializer_list<int> days) {
    PaymentTerm t;
    t.basis = basis;
    t.instalments = static_cast<int>(days.size());
    std::copy(days.begin(), days.end(), t.days.begin());
    return t;
}

// The totals as document entry leaves them for the lines now in the source.
inline void recompute(Source& s) {
    LineTable lines = s.lines;
    s.totals = compute_totals({s.tipfat.doc_type, s.intfat.doc_variant, s.intfat.withholding_rate.value,
                               s.intfat.withholding_base.value, s.datfat.doc_rounding.value},
                              lines, archives::lines_per_document);
}

// Invoice 12 (record 12) of 05/03/25 to a customer in Noto: 10 l at 22 %
// and one line at 10 % less 10 %, with a note under the first line.
inline Source ordinary_invoice() {
    Source s;
    s.record = 12;
    clear_line_table(s.lines);
    archives::Dikta& c = s.company;
    c.company_name = "Frantoio Rossi & Figli";
    c.company_name2 = "s.r.l.";
    c.company_address = "Via Roma";
    c.company_street_number = "12";
    c.company_city = "Siracusa";
    c.company_vat_number = "01234567890";
    c.company_post_code = "96100";
    c.company_province = "SR";
    c.sender_fiscal_code = "01234567890";
    c.tax_regime = "RF01";
    c.attach_pdf = "S";
    archives::Party& p = s.party;
    p.party_name = "Bar Centrale";
    p.party_name2 = "";
    p.party_address = "Corso Italia 5";
    p.party_cap = "96017";
    p.party_town = "Noto";
    p.party_province = "sr";
    p.party_vat_no = "09876543210";
    p.party_tax_code = "09876543210";
    p.party_country = "IT";
    p.party_type = "N";
    s.party_additional.einv_recipient_code = "abc1234";
    s.tipfat.doc_type = "FT";
    s.intfat.doc_number = "12";
    s.intfat.doc_date = "050325";
    set_line(s, 1, 10, "3", "Olio extravergine", 5, "LT", "22");
    text_line(s, 2, "Lotto 24/1");
    set_line(s, 3, 1, "", "Trasporto", 100, "", "10");
    s.lines[2].fattur.line_discount1 = num(10);
    recompute(s);
    s.codes = {"TD01", "TP02", "MP05", "RT01"};
    s.bank = {"Banca Agricola", "000000123456", "05428", "11101", "X", "IT", "60"};
    s.work_date = "050325";
    s.pdf = std::string("%PDF-1.4\n\x01\x02\xFF binary\n%%EOF\n", 30);
    return s;
}

// The customer as a private person: no VAT number, the fiscal code given.
inline void private_person(Source& s, std::string fiscal_code) {
    s.party.party_vat_no = "";
    s.party.party_tax_code = std::move(fiscal_code);
}

// The company's files sent through an intermediary of the nation given.
inline void intermediary(Source& s, std::string country) {
    s.company.intermediary_code = "ABCDEF1";
    s.company.intermediary_name = "Studio Bianchi";
    s.company.intermediary_country = std::move(country);
    s.company.intermediary_vat_number = "11122233344";
}

// Fee 1000 with the fund at 4 %, VAT 22 %, withholding 20 % and 2.00 of
// expenses, as fee-note entry lays out its eight lines.
inline Source fee_note() {
    Source s = ordinary_invoice();
    clear_line_table(s.lines);
    s.tipfat.doc_type = "FA";
    s.codes.document_kind = "TD06";
    s.company.pension_fund_kind = "TC22";
    s.intfat.stamp_duty = "S";
    set_line(s, 1, 0, "", "Consulenza tecnica", 1000, "", "22");
    set_line(s, 2, 0, "", "CASSA DI PREVIDENZA  4%", 40, "", "");
    set_line(s, 3, 0, "", "IMPONIBILE", 1040, "", "");
    set_line(s, 4, 0, "", "IVA 22", 228.8f, "", "");
    set_line(s, 5, 0, "", "TOTALE FATTURA", 1268.8f, "", "");
    set_line(s, 6, 0, "", "RITENUTA D'ACCONTO 20%", 200, "", "");
    set_line(s, 7, 0, "", "Spese anticipate per Vs. conto (Escluse IVA N1 Ex Art.15)", 2, "", "");
    set_line(s, 8, 0, "", "NETTO A PAGARE", 1070.8f, "", "");
    text_line(s, 9, "Pratica 12/2025");
    recompute(s);
    return s;
}

// Company 001 in fresh working and root folders: what a test writes and
// sends, and the e-invoice folder the sent files land in.
struct Sender {
    testsupport::WorkAndRoot dirs;
    archives::Archive archive;

    Sender() { archive.codes().company = "001"; }
    Outcome send(const Source& s, Answer answer = Answer::send) { return write_einvoice(archive, s, answer); }
    std::filesystem::path folder() const { return dirs.root() / "C" / "QIRA_ELE"; }
};

// A file's text on one line, without line ends or indentation, so that a
// test names the elements it looks for as they follow each other.
inline std::string one_line(const std::string& xml) { return std::regex_replace(xml, std::regex("\r\n *"), ""); }

// What the outside validator says of a file: 0 when it is valid.
inline int xmllint(const std::filesystem::path& file) {
    const std::string dir = QIRA_SCHEMA_DIR;
    const testsupport::EnvVar catalog("XML_CATALOG_FILES", (dir + "/catalog.xml").c_str());
    process::RunOptions quiet;
    quiet.quiet = true;
    const process::RunResult r = process::run_and_wait(
        "xmllint", {"--nonet", "--noout", "--schema", dir + "/Schema_del_file_xml_FatturaPA_v1.2.2.xsd", file.string()},
        quiet);
    return r.started ? r.exit_status : -1;
}

}  // namespace qira::documents::einvoice::testing
