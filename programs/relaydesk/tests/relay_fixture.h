// A working folder of company 001 in 2026 (work date 26/12/26): three
// article records (the second never written), two customers, ten documents
// stored, and the FTP settings of INVISI.DAT pointing where a test says.
#pragma once

#include <sys/stat.h>

#include <fstream>
#include <string>

#include "archives/counters.h"
#include "archives/document_lines.h"
#include "archives/layouts.h"
#include "archives/numtext.h"
#include "testsupport/records.h"

namespace qira::relaydesk {

// The tests count on from these two: the first order loaded becomes document 11 with progressive
// 41. Changing them moves the expected records, but the literal 41 and 12 in the tests must then
// change by hand.
inline constexpr long kStoredDocuments = 10;
inline constexpr long kStoredProgressive = 40;

// The constructor writes the whole archive through the record helpers, so a test starts from files
// on disk and adds just the FTP settings it needs.
class RelayFolder : public testsupport::RecordFolder {
public:
    explicit RelayFolder(const std::string& name) : RecordFolder(name, "26") {
        archives::Dikta c;
        c.company_name = "Frantoio Rossi";
        terminal().company_from_terminal().work_date("261226", "2026.1").company(c).settings();

        // The article with its fields filled: stock 10 + 5 - 3 = 12, and a price in the first list
        // alone.
        archives::Artico oil;
        oil.art_description = "Olio EVO 1 l";
        oil.art_alt_code = "A1";
        oil.art_unit = "LT";
        oil.art_vat_rate = archives::number_field(22);
        oil.art_price1_5[0] = {"8.50", 8.5};
        oil.art_stock_initial = archives::number_field(10);
        oil.art_stock_loaded = archives::number_field(5);
        oil.art_stock_unloaded = archives::number_field(3);
        article(1, oil);
        archives::Artico short_one;
        short_one.art_description = "Olive da tavola";
        short_one.art_unit = "KG";
        short_one.art_vat_rate = archives::number_field(10);
        // A VAT part that the oil lacks, so a test can see it copied to the order line of this
        // article.
        short_one.art_vat_decimals = archives::number_field(50);
        short_one.art_stock_unloaded = archives::number_field(3);
        // Number 3 leaves a gap at record 2, while the article count still has to reach 3: the
        // tests refuse article 4.
        article(3, short_one);

        archives::Party rossi;
        rossi.party_name = "ROSSI";
        rossi.party_name2 = "MARIO";
        // Rossi has an agent and Verdi has none, which lets the loading tests check both a copied
        // and a blank agent code.
        rossi.party_agent = archives::number_field(12);
        rossi.party_town = "Noto";
        archives::Party verdi;
        verdi.party_name = "VERDI SAS";
        verdi.party_vat_no = "01234567890";
        party(1, 1, rossi).party(1, 2, verdi);
        archives::PartyAdditional extra;
        extra.registry_code = {"SIAN123", 0};
        extra.einv_recipient_code = "ABC1234";
        put(archives::PartyAdditional_slot, 1, extra, archives::W_22);

        archives::Indfat f;
        f.doc_count = std::to_string(kStoredDocuments);
        // Kept apart from the partner's numbers 7 and 8, so a load that touched this counter would
        // show.
        f.last_order_no = archives::number_field(3);
        f.absolute_index = archives::number_field(kStoredProgressive);
        put(archives::Indfat_slot, 1, f, archives::W_11);
        // Real "FT" records stand behind the count of 10, so new orders must be added after them.
        for (long n = 1; n <= kStoredDocuments; ++n) {
            archives::Tipfat t;
            t.doc_type = "FT";
            put(archives::Tipfat_slot, n, t, archives::W_9);
        }
        // Nothing stays open here when a test starts another archive or the program itself on the
        // same files.
        archive().close_all();
    }

    // Writes record 1 of the settings from a blank structure, so a second call replaces the first
    // and a folder not given is blank.
    void ftp_settings(const std::string& host, const std::string& user, const std::string& password,
                      const std::string& folder1 = "", const std::string& folder3 = "") {
        archives::Invisi s;
        s.ftp_host = host;
        s.ftp_user = user;
        s.ftp_password = password;
        s.ftp_folder1 = folder1;
        s.ftp_folder3 = folder3;
        put(archives::Invisi_slot, 1, s, archives::W_88);
        archive().close_all();
    }

    // installation.conf with these lines, readable by its owner only.
    void installation(const std::string& lines) {
        // The stream is a temporary, closed at the end of its statement, so the mode is set on a
        // complete file. A second call replaces the earlier lines.
        const std::string path = (root() / "installation.conf").string();
        std::ofstream(path) << lines;
        ::chmod(path.c_str(), 0600);
    }

    // Field `name` of record k of slot, as stored.
    std::string field(int slot, long k, const char* name) {
        // Party slots depend on the type, so it is set to 1, the customers, before the file is
        // opened.
        archive().set_party_type(1);
        if (!archive().is_open(slot)) archive().O(slot);
        archive().get(slot, k);
        const archives::FieldLayout& f = archives::field_layout(slot, name);
        const std::string text(archive().buffer(slot).text(f.offset, f.width));
        // Closed after each read, so the next call opens the file again and sees what another
        // archive or process has written since.
        archive().close(slot);
        return text;
    }
    std::string line(long d, int k, const char* name) {
        return field(archives::Fattur_slot, archives::document_line_record(d, k), name);
    }
};

}  // namespace qira::relaydesk
