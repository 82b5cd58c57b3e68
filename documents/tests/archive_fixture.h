// A scratch working folder with an archive, and the small writers the
// header, search and cancellation tests fill their fixture files with.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "archives/archive.h"
#include "archives/layouts.h"
#include "archives/numtext.h"
#include "archives/document_lines.h"
#include "testsupport/company.h"
#include "testsupport/work_folder.h"

namespace qira::documents::testing {

namespace fs = std::filesystem;

// Gives a test a temporary working folder, an archive set to year 24, company 002, archive 002,
// and writers that store parties, document headers and document lines as records. A test class
// derives from the fixture, writes its records and then runs the code under test on archive(). A
// document takes two steps under the same number d: put_document for the headers, then put_line
// for each line. num() turns a plain float into the numeric field the record structs hold.
inline archives::Num num(float v) { return archives::number_field(v); }

class ScratchFolder : public ::testing::Test {
protected:
    void SetUp() override {
        folder_.emplace("qira-documents");
        dir_ = folder_->path();
        codes_.year = "24";
        codes_.company = "002";
        codes_.archive = "002";
        archive_.codes() = codes_;
    }
    // The archive is closed before the folder is released, so none of its files is still open when
    // the folder goes. A derived TearDown does its own work first and calls this one last.
    void TearDown() override {
        archive_.close_all();
        folder_.reset();
    }

    archives::Archive& archive() { return archive_; }

    // Party k of the archive of `type` (1 customers, 2 suppliers, 3 agents),
    // left open on that type, with its oil-registry code.
    void put_party(int type, long k, const archives::Party& party, std::string_view sian = {}) {
        // The type is set before the slots are opened, because customers, suppliers and agents
        // share the same slot numbers and the type decides which files these mean. It stays set on
        // return, so the order of put_party calls matters to a test.
        archive().set_party_type(type);
        archive().O(archives::Party_slot);
        archive().O(archives::PartyAdditional_slot);
        company_.put(archives::Party_slot, k, party, archives::W_2);
        company_.fields(archives::PartyAdditional_slot, k, {{"registry_code", std::string(sian)}});
    }

    struct Document {
        std::string type, number, date, party, paid = " ", note, invoiced = " ", ddt_kind = " ";
        float consignee = 0;
    };
    // Document d's three header records, its lines left to put_line.
    void put_document(long d, const Document& doc) {
        company_.fields(archives::Intfat_slot, d, {{"doc_party", doc.party}, {"doc_number", doc.number},
                                                   {"doc_date", doc.date}, {"paid_note", doc.note},
                                                   {"ddt_kind", doc.ddt_kind}});
        archives::Tipfat tipfat;
        tipfat.doc_type = doc.type;
        tipfat.invoiced_mark = doc.invoiced;
        tipfat.paid_status = doc.paid;
        company_.put(archives::Tipfat_slot, d, tipfat, archives::W_9);
        archives::Datfat datfat;
        datfat.doc_consignee = num(doc.consignee);
        company_.put(archives::Datfat_slot, d, datfat, archives::W_14);
    }
    // Line k of document d: quantity, article, price and VAT code.
    void put_line(long d, int k, float qty, long article, float price, std::string vat) {
        archives::Fattur line;
        line.line_qty = num(qty);
        // Article 0 gives an empty code, which is how a test writes a line without an article.
        line.line_article = article > 0 ? std::to_string(article) : "";
        line.line_description = "riga";
        line.line_price = num(price);
        line.line_vat_code = std::move(vat);
        company_.put(archives::Fattur_slot, archives::document_line_record(d, k), line, archives::W_18);
        archives::Fatdor more;
        more.line_lot = "LOTTO1";
        more.line_tank = "3";
        company_.put(archives::Fatdor_slot, archives::document_line_record(d, k), more, archives::W_19);
    }

    static std::string read_file(const fs::path& name) { return testsupport::read_file(name); }

    std::optional<testsupport::WorkFolder> folder_;
    fs::path dir_;
    archives::Codes codes_;
    archives::Archive archive_;
    // Built from archive_, so it has to stay declared after it: members are constructed in the
    // order of declaration.
    testsupport::Company company_{archive_};
};

inline archives::Party party(std::string name, std::string alt, std::string town, std::string tax = {},
                             std::string vat = {}) {
    archives::Party p;
    p.party_name = std::move(name);
    p.party_alt_code = std::move(alt);
    p.party_town = std::move(town);
    p.party_address = "Via Roma, 1";
    p.party_tax_code = std::move(tax);
    p.party_vat_no = std::move(vat);
    return p;
}

}  // namespace qira::documents::testing
