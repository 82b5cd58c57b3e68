// A company of 2,000 customers, 500 suppliers and 20,000 documents of three
// lines in their 100 line slots (FT, FT, NC, DD, CA in turn, dated 15/03/25),
// written once for a benchmark's run in a scratch folder that is also the
// working folder: what the balance check and the document summary read.
#pragma once

#include <string>

#include "archives/archive.h"
#include "archives/document_lines.h"
#include "archives/layouts.h"
#include "archives/numtext.h"
#include "testsupport/work_folder.h"

namespace qira::bench {

constexpr long kCustomers = 2000, kSuppliers = 500, kDocuments = 20000;

struct SampleDocuments {
    qira::testsupport::WorkFolder dir;
    archives::Archive archive;
    explicit SampleDocuments(const char* folder) : dir(folder) {
        const auto num = [](float v) { return archives::number_field(v); };
        archive.codes().year = "25";
        archive.codes().company = "001";
        archive.codes().archive = "001";
        for (int slot : {1, 9, 11, 12, 14, 18, 19}) archive.O(slot);
        const long counts[] = {kCustomers, kSuppliers};
        for (int t = 1; t <= 2; ++t) {
            archives::PartyCounters c;
            c.party_count = num(static_cast<float>(counts[t - 1]));
            archives::W_1(c, archive.buffer(1));
            archive.put(1, t);
            archive.set_party_type(t);
            archive.O(2);
            archives::Party p;
            p.party_name = "PARTE";
            for (long k = 1; k <= counts[t - 1]; ++k) {
                archives::W_2(p, archive.buffer(2));
                archive.put(2, k);
            }
        }
        archives::Indfat counters;
        counters.doc_count = std::to_string(kDocuments);
        archives::W_11(counters, archive.buffer(11));
        archive.put(11, 1);
        const char* types[] = {"FT", "FT", "NC", "DD", "CA"};
        for (long d = 1; d <= kDocuments; ++d) {
            const std::string type = types[d % 5];
            archives::Tipfat t;
            t.doc_type = type;
            archives::W_9(t, archive.buffer(9));
            archive.put(9, d);
            archives::Intfat i;
            const long party = type == "CA" ? d % kSuppliers + 1 : d % kCustomers + 1;
            i.doc_party = std::to_string(party);
            i.doc_number = std::to_string(d);
            i.doc_date = "150325";
            archives::W_12(i, archive.buffer(12));
            archive.put(12, d);
            archives::W_14(archives::Datfat{}, archive.buffer(14));
            archive.put(14, d);
            for (int k = 1; k <= 3; ++k) {
                archives::Fattur f;
                f.line_qty = num(static_cast<float>(k));
                f.line_price = num(12.5f);
                f.line_vat_code = "22";
                f.line_description = "OLIO";
                archives::W_18(f, archive.buffer(18));
                archive.put(18, archives::document_line_record(d, k));
                archives::W_19(archives::Fatdor{}, archive.buffer(19));
                archive.put(19, archives::document_line_record(d, k));
            }
        }
        // The last slot of the last document, so that every line file is
        // as long as the documents' 100 slots make it.
        archives::W_18(archives::Fattur{}, archive.buffer(18));
        archive.put(18, archives::document_line_record(kDocuments, archives::lines_per_document));
        archives::W_19(archives::Fatdor{}, archive.buffer(19));
        archive.put(19, archives::document_line_record(kDocuments, archives::lines_per_document));
        archive.close_all();
    }
};

}  // namespace qira::bench
