// Document records: where a document's records are, what the readers clean
// up, and the counters of INDFAT.
#include <gtest/gtest.h>

#include "archives/document_lines.h"
#include "archives/layouts.h"
#include "archives/numtext.h"

using namespace qira::archives;

TEST(DocumentLayouts, LinesOfDocumentNAreItsOwnHundredRecords) {
    EXPECT_EQ(document_line_record(1, 1), 1);
    EXPECT_EQ(document_line_record(1, 100), 100);
    EXPECT_EQ(document_line_record(3, 1), 201);
    EXPECT_EQ(document_line_record(3, 100), 300);
    EXPECT_EQ(document_line_record(4, 1), document_line_record(3, 100) + 1);
}

TEST(DocumentLayouts, HeaderWrittenFromValuesReadsBackTheSameAndCutsLongTexts) {
    Intfat header;
    header.doc_party = "12";
    header.doc_number = "345";
    header.doc_date = "311224";
    header.paid_note = "a note longer than thirteen characters";
    // Numbers go out through their text. Their value is filled when L_12 parses the record again,
    // which is why only the header read back is checked for 1234 and 20.5.
    header.doc_linked_number.text = number_text(1234);
    header.withholding_rate.text = number_text(20.5f);
    header.vat_chargeability = "S";
    header.stamp_duty = "S";
    Record buffer(std::string(Intfat_length, 'x'));
    W_12(header, buffer);
    // The first four fields are 7, 7, 6 and 13 bytes wide, 33 in all, so the note is cut after
    // "longer".
    EXPECT_EQ(buffer.text(0, 33), "12     345    311224a note longer");
    EXPECT_EQ(buffer.text(33, 5), "1234 ");
    EXPECT_EQ(buffer.text(56, 44), std::string(44, ' '));  // the filler is blanked

    Intfat back;
    L_12(buffer, back);
    EXPECT_EQ(back.paid_note, "a note longer");
    EXPECT_EQ(back.doc_linked_number.value, 1234);
    EXPECT_EQ(back.withholding_rate.value, 20.5f);
    EXPECT_EQ(back.vat_chargeability, "S");
    Record again(Intfat_length);
    W_12(back, again);
    // The first buffer began full of 'x' and this one blank. Equal results show that nothing of a
    // buffer's former content gets through W_12.
    EXPECT_EQ(again, buffer);
}

TEST(DocumentLayouts, BlankVatChargeabilityTakesTheProgramsDefault) {
    LayoutContext context;
    context.default_vat_chargeability = "D";
    Intfat header;
    L_12(Record(std::string(Intfat_length, ' ')), header, context);
    EXPECT_EQ(header.vat_chargeability, "D");
    Record immediate(std::string(Intfat_length, ' '));
    // The header still holds "D" from the read before, and the context still offers it, yet a
    // stored letter wins over both.
    immediate.set_text(44, 1, "I");
    L_12(immediate, header, context);
    EXPECT_EQ(header.vat_chargeability, "I");
}

TEST(DocumentLayouts, NeverWrittenLineReadsBlankWithZeroQuantityAndPrice) {
    Fattur line;
    L_18(Record(Fattur_length), line);
    EXPECT_EQ(line.line_description, std::string(59, ' '));
    EXPECT_EQ(line.line_qty.value, 0);
    EXPECT_EQ(line.line_price.value, 0);
    // The zero values were derived from blank text, and the text is what is written, so the line
    // stays blank instead of gaining "0" in its quantity and price.
    Record written(Fattur_length);
    W_18(line, written);
    EXPECT_EQ(written.bytes(), std::string(Fattur_length, ' '));
}

TEST(DocumentLayouts, LineVatCodeIsStoredTrimmed) {
    Fattur line;
    L_18(Record(Fattur_length), line);
    // The leading blank is dropped before the code is padded to its three bytes, so " 4" is stored
    // as "4  ".
    line.line_vat_code = " 4";
    Record buffer(Fattur_length);
    W_18(line, buffer);
    EXPECT_EQ(buffer.text(86, 3), "4  ");
}

TEST(DocumentLayouts, ExemptionCopyIsRefreshedOnlyWhileBlank) {
    auto line_with = [](std::string_view reference) {
        Record r(std::string(Fatdor_length, ' '));
        r.set_text(61, 30, reference);
        return r;
    };
    // One struct serves all three reads because L_19 looks at the copy already in it. The blank
    // copy takes "Art. 10", and "Art. 15" then changes the reference but not the copy. Use a new
    // struct, or blank the copy, when it has to follow the record.
    Fatdor line;
    L_19(line_with(""), line);
    EXPECT_EQ(trim(line.line_exemption_ref_copy), "");
    L_19(line_with("Art. 10"), line);
    EXPECT_EQ(trim(line.line_exemption_ref_copy), "Art. 10");
    L_19(line_with("Art. 15"), line);
    EXPECT_EQ(trim(line.line_exemption_ref), "Art. 15");
    EXPECT_EQ(trim(line.line_exemption_ref_copy), "Art. 10");
}

TEST(DocumentLayouts, HeaderContinuationKeepsTheNulsOfTheLabelFlagOnly) {
    Datfat header;
    L_14(Record(std::string(Datfat_length, '\0')), header);  // as an older release left it
    EXPECT_EQ(header.doc_reason, std::string(8, ' '));
    EXPECT_EQ(header.due_days[5].text, "    ");
    // Code that tests this flag for blank must reckon with a NUL too, since the reader passes it
    // through unchanged.
    EXPECT_EQ(header.doc_label_flag, std::string(1, '\0'));
}

TEST(DocumentLayouts, ProgressiveNumbersSitAtTheirOffsets) {
    Record record(std::string(Indfat_length, ' '));
    const std::pair<size_t, const char*> counters[] = {
        {0, "41"}, {5, "17"}, {10, "9"}, {20, "3"}, {47, "2"}, {57, "88"}, {62, "12"}, {67, "5"}, {97, "123456"},
        {103, "7"}};
    // The counter at 97 is six bytes wide and ends right before the one at 103; the others here
    // take five.
    for (const auto& [offset, text] : counters) record.set_text(offset, offset == 97 ? 6 : 5, text);
    Indfat counts;
    L_11(record, counts);
    EXPECT_EQ(trim(counts.doc_count), "41");
    EXPECT_EQ(trim(counts.last_invoice_no), "17");
    EXPECT_EQ(trim(counts.last_ddt_no), "9");
    EXPECT_EQ(trim(counts.last_receipt_no), "3");
    EXPECT_EQ(trim(counts.last_credit_no), "2");
    EXPECT_EQ(counts.register_move_count.value, 88);
    EXPECT_EQ(counts.last_lot_no.value, 12);
    EXPECT_EQ(counts.last_order_no.value, 5);
    EXPECT_EQ(counts.absolute_index.value, 123456);
    EXPECT_EQ(counts.last_voucher_no.value, 7);

    // Only text is raised to 123457 while value stays at 123456, and the record receives the text.
    counts.absolute_index.text = number_text(123457);
    counts.doc_count = "42";
    Record next = record;
    W_11(counts, next);
    EXPECT_EQ(next.text(97, 6), "123457");
    EXPECT_EQ(next.text(0, 5), "42   ");
    // Raising two counters must leave the bytes between them, 5 to 96, exactly as they were read.
    EXPECT_EQ(next.text(5, 92), record.text(5, 92));
}
