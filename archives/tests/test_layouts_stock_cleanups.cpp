// What the record readers of the company, hand-over, tank, register, pomace,
// schedule and operation-code files do beyond copying.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "archives/layouts.h"

using namespace qira::archives;

namespace {

// A record of `length` NUL bytes with `text` stored at `offset`.
Record with(size_t length, std::initializer_list<std::pair<size_t, std::string_view>> pieces) {
    Record r(std::string(length, '\0'));
    // Replaces just as many bytes as the piece has and adds no padding, so the rest of a field
    // stays NUL. A piece must end inside the record, or the replacement would lengthen it.
    for (const auto& [offset, text] : pieces) r.bytes().replace(offset, text.size(), text);
    return r;
}

std::string blanks(size_t n) { return std::string(n, ' '); }

}  // namespace

TEST(LayoutsB, CompanyRecordWrittenBeforeTheNewerFields) {
    // Bytes from 490 on are NUL, as in a record written by an older release.
    Record r = with(Dikta_length, {{0, "ACME OLIVE"}, {480, std::string_view("IT\0\0\0\0\0\0\0\0", 10)}});
    Dikta d;
    L_60(r, d);
    EXPECT_EQ(d.company_name, "ACME OLIVE" + std::string(30, '\0'));  // before 490: as it stands
    // The length is given because a string built from the bare literal would stop at the first NUL
    // and hold only "IT".
    EXPECT_EQ(d.plant_id, std::string("IT\0\0\0\0\0\0\0\0", 10));
    EXPECT_EQ(d.chain_supplier_code, blanks(15));
    EXPECT_EQ(d.main_layout, "");
    EXPECT_EQ(d.second_layout, "");
    // From here on empty fields read as fixed defaults, not as blanks.
    EXPECT_EQ(d.tax_regime, "RF01");
    EXPECT_EQ(d.default_document_kind, "TD01");
    EXPECT_EQ(d.payment_terms, "TP02");
    EXPECT_EQ(d.payment_method, "MP05");
    EXPECT_EQ(d.company_vat_chargeability, "I");
    EXPECT_EQ(d.e_invoice_folder, "C:\\QIRA_ELE");
    EXPECT_EQ(d.shared_articles_company.text, blanks(3));
    EXPECT_EQ(d.shared_articles_company.value, 0);
}

TEST(LayoutsB, CompanyRecordKeepsWhatIsSet) {
    Record r = with(Dikta_length, {{490, " MAIN   "}, {649, " RF2"}, {653, "TD04"}, {665, "12 "},
                                   {668, "S"}, {736, "/srv/xml"}, {967, "SECOND  "}});
    Dikta d;
    L_60(r, d);
    // Both layout names lose the blanks around them, unlike the tax regime below.
    EXPECT_EQ(d.main_layout, "MAIN");
    EXPECT_EQ(d.second_layout, "SECOND");
    EXPECT_EQ(d.tax_regime, " RF2");  // not blank: kept untrimmed
    EXPECT_EQ(d.default_document_kind, "TD04");
    // Not set in this record, so it takes its default although its neighbours hold values: each
    // field is decided by itself.
    EXPECT_EQ(d.payment_terms, "TP02");
    EXPECT_EQ(d.company_vat_chargeability, "S");
    // Only the default comes without padding. A stored folder keeps its full width, 8 characters
    // and 52 blanks.
    EXPECT_EQ(d.e_invoice_folder, "/srv/xml" + blanks(52));
    EXPECT_EQ(d.shared_articles_company.value, 12);
}

TEST(LayoutsB, PomaceNetWeight) {
    Movs m;
    L_71(with(Movs_length, {{33, "12000"}, {41, "2500"}}), m);
    // Gross less tare: 12000 - 2500 = 9500.
    EXPECT_EQ(m.pom_net_kg, 9500);
    // The same structure is read into again, so the net weight must be worked out anew and not
    // stay at 9500.
    L_71(Record(Movs_length), m);  // never written
    EXPECT_EQ(m.pom_entry_date, blanks(6));
    EXPECT_EQ(m.pom_gross_kg.text, blanks(8));
    EXPECT_EQ(m.pom_net_kg, 0);
}

TEST(LayoutsB, TankStock) {
    Cister t;
    L_82(with(Cister_length, {{40, "200"}, {50, "300"}, {60, "150"}, {146, "2"}, {162, "1000"}}), t);
    // The first two amounts and the one at 162 are added and the one at 60 is taken off: 1000 +
    // 200 + 300 - 150 = 1350.
    EXPECT_EQ(t.tank_stock, 1350);
    EXPECT_EQ(t.tank_category.value, 2);
    L_82(Record(Cister_length), t);  // a tank beyond the count
    EXPECT_EQ(t.tank_stock, 0);
    EXPECT_EQ(t.tank_category.text, "  ");
    EXPECT_EQ(t.tank_note1, blanks(30));
}

TEST(LayoutsB, RegisterMovementWithoutDestinationTank) {
    // Four stored forms of no tank: zeros, blanks, a field left as NULs by the empty piece, and a
    // single zero followed by NULs.
    for (std::string_view end_tank : {"0000", "    ", "", "0"}) {
        Morego m;
        L_84(with(Morego_length, {{51, "0003"}, {66, end_tank}}), m);
        EXPECT_EQ(m.reg_end_tank, "    ") << "'" << end_tank << "'";
        // Zeros in front are part of a tank number and stay.
        EXPECT_EQ(m.reg_tank, "0003");
    }
    Morego m;
    L_84(with(Morego_length, {{17, "9012"}, {66, "0012"}}), m);
    EXPECT_EQ(m.reg_end_tank, "0012");
    EXPECT_EQ(m.reg_certificate_number, blanks(15));  // NUL bytes in every field
    // The NUL after the four digits becomes a blank, and the number is still read from them.
    EXPECT_EQ(m.reg_party_code.text, "9012 ");
    EXPECT_EQ(m.reg_party_code.value, 9012);
    EXPECT_EQ(m.reg_article.text, blanks(5));
}

TEST(LayoutsB, MailSettings) {
    Invisi v;
    L_88(Record(Invisi_length), v);  // never written
    EXPECT_EQ(v.mail_from, "");
    EXPECT_EQ(v.ftp_host, "");
    // The port has a default where the other empty mail fields read as empty text.
    EXPECT_EQ(v.smtp_port, "25");

    // 12 + 38 = 50 bytes, the size of the reserved block. The NUL in the middle shows that the
    // block is not cut or cleaned as text.
    const std::string reserved = std::string("old\0settings", 12) + std::string(38, 'x');
    Record r = with(Invisi_length, {{0, "  shop@example.it" + blanks(23)}, {40, "\x01smtp" + blanks(35)},
                                    {280, reserved}, {333, "587"}});
    L_88(r, v);
    EXPECT_EQ(v.mail_from, "shop@example.it");
    // The stored server name starts with a control byte, and the whole field then reads as empty.
    EXPECT_EQ(v.smtp_server, "");
    EXPECT_EQ(v.smtp_port, "587");
    W_88(v, r);  // the reserved block is carried as read
    EXPECT_EQ(r.text(280, 50), reserved);
    // The trimmed sender is written from the start of the field: 15 characters and 25 blanks fill
    // the 40 bytes.
    EXPECT_EQ(r.text(0, 40), "shop@example.it" + blanks(25));
    L_88(with(Invisi_length, {{333, "abc"}}), v);
    // A port that is not a number falls back to the default as an empty one does.
    EXPECT_EQ(v.smtp_port, "25");
}

TEST(LayoutsB, MenuHandOverNumbers) {
    Qmenu q;
    L_90(with(Qmenu_length, {{0, "2"}, {6, "1  "}, {107, "4 "}, {109, "12"}}), q);
    EXPECT_EQ(q.product_line.value, 2);
    EXPECT_EQ(q.return_mode, "1  ");
    EXPECT_EQ(q.requested_menu.value, 4);
    EXPECT_EQ(q.requested_item.value, 12);
    L_90(with(Qmenu_length, {{0, "S"}}), q);  // the reminder mark reads as 0
    // The text keeps the mark although the value is 0, so the two cases can still be told apart.
    EXPECT_EQ(q.product_line.text, "S");
    EXPECT_EQ(q.product_line.value, 0);
}

TEST(LayoutsB, TerminalNumberTrimmed) {
    Qterm t;
    L_91(with(Qterm_length, {{0, " 12 "}}), t);
    EXPECT_EQ(t.terminal_number, "12");
}

TEST(LayoutsB, OperationCodeFieldLists) {
    Codope c;
    // Entries are five bytes wide: "1" lands at 10, "3" at 15 and "12" at 20. Index 29 of the
    // second list starts at 160 + 145 = 305.
    L_191(with(Codope_length, {{0, "7"}, {5, "A1"}, {10, "1    3    12"}, {160 + 29 * 5, "49"}}), c);
    EXPECT_EQ(c.code_count.value, 7);
    EXPECT_EQ(c.operation_code, "A1   ");
    EXPECT_EQ(c.mandatory_fields[0].value, 1);
    EXPECT_EQ(c.mandatory_fields[2].text, "12   ");
    EXPECT_EQ(c.mandatory_fields[2].value, 12);
    // Entries after the last code read as blanks, not as NULs.
    EXPECT_EQ(c.mandatory_fields[3].text, blanks(5));
    EXPECT_EQ(c.optional_fields[29].value, 49);
    EXPECT_EQ(c.operation_description, blanks(50));
}

TEST(LayoutsB, InstalmentStillDueAndPaid) {
    Scaatt s;
    L_38(with(Scaatt_length, {{109, "1000"}, {243, "300"}, {253, "200"}}), s);
    // The payments add up to 300 + 200 = 500, which leaves 1000 - 500 = 500 due. A payment never
    // written counts as nothing.
    EXPECT_EQ(s.inst_still_due, 500);
    EXPECT_EQ(s.inst_total_paid, 500);
    EXPECT_EQ(s.inst_paid[2].text, blanks(10));
    EXPECT_EQ(s.inst_tail, std::string(90, '\0'));  // the last field keeps its bytes
}

TEST(LayoutsB, CashMovementKeepsItsDateSortNumber) {
    LayoutContext context;
    // Any other text gives -1, so the expected number appears only if the reader passes exactly
    // the six date bytes.
    context.date_sort_number = [](std::string_view ddmmyy) { return ddmmyy == "311299" ? 1991231.0f : -1.0f; };
    Cassa c;
    L_45(with(Cassa_length, {{0, "311299"}}), c, context);
    EXPECT_EQ(c.cash_date_number, 1991231.0f);
}
