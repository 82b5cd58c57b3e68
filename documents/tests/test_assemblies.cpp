// The assemblies of an article on a small archive: which are offered, the
// lines naming their components, the check of one sold meanwhile and the
// marks a cancelled document gives back.
#include "documents/assemblies.h"

#include <gtest/gtest.h>

#include "archive_fixture.h"
#include "archives/record.h"
#include "documents/cancel.h"

namespace qira::documents {
namespace {

using testing::num;

// Stores article 3 with three assemblies built from articles 4 and 5, and checks which are offered
// for sale, how their components are named and how a sale mark is judged and taken back.
// assembly() and serial() place their records with assembly_record, and stored() reads an assembly
// back the same way. The mark in prasse_51 says whether an assembly is sold; prasse_61 and
// prasse_63 name the type and number of the document that sold it.
class Assemblies : public testing::ScratchFolder {
protected:
    void SetUp() override {
        ScratchFolder::SetUp();
        article(3, "Kit", "", "S");
        article(4, "Motore", "MOT-000001-LUNGO", "");
        article(5, "Telaio", "TEL-1", "");
        assembly(2, 4, 5, "9");  // sold
        assembly(7, 4, 0, "");
        assembly(9, 4, 5, "0");  // a mark of 0 is free
        serial(4, 1, "M-0001");
    }
    void article(long a, const std::string& description, const std::string& code2, const std::string& assembled) {
        archive().O(archives::Artico_slot);
        archives::Artico r;
        r.art_description = description;
        r.art_alt_code2 = code2;
        r.art_assembled = assembled;
        archives::W_6(r, archive().buffer(archives::Artico_slot));
        archive().put(archives::Artico_slot, a);
    }
    void assembly(long offset, long first, long second, const std::string& mark) {
        archive().O(archives::Prasse_slot);
        archives::Prasse p;
        p.prasse_text5[0] = std::to_string(first);
        // A second component of 0 is stored as an empty text, which makes an assembly of one
        // component.
        p.prasse_text5[1] = second ? std::to_string(second) : "";
        p.prasse_text4[0] = "1";
        p.prasse_51 = mark;
        archives::W_27(p, archive().buffer(archives::Prasse_slot));
        archive().put(archives::Prasse_slot, assembly_record(3, offset));
    }
    void serial(long a, long index, const std::string& number) {
        archive().O(archives::Matar_slot);
        archives::Matar m;
        m.serial_number = number;
        archives::W_28(m, archive().buffer(archives::Matar_slot));
        archive().put(archives::Matar_slot, assembly_record(a, index));
    }
    // Needs the slot already open, which assembly() sees to in SetUp. The record also stays in the
    // slot's buffer after the call, and a caller can write its changes over it.
    archives::Prasse stored(long offset) {
        archive().get(archives::Prasse_slot, assembly_record(3, offset));
        archives::Prasse p;
        archives::L_27(archive().buffer(archives::Prasse_slot), p);
        return p;
    }
};

TEST_F(Assemblies, FreeOnesAreOfferedInRecordOrder) {
    // Each article has a block of 2000 records: (3 - 1) * 2000 + 7 = 4007.
    EXPECT_EQ(assembly_record(3, 7), 4007);
    const std::vector<FreeAssembly> free = free_assemblies(archive(), 3);
    // Of offsets 2, 7 and 9 only the last two are free: 2 carries the mark 9, while an empty mark
    // and "0" both count as unsold.
    ASSERT_EQ(free.size(), 2u);
    EXPECT_EQ(free[0].offset, 7);
    EXPECT_EQ(free[0].row, "MOT-000001 " + std::string(10, ' ') + "     7");  // no second component
    // Each code fills ten columns, so MOT-000001-LUNGO is cut. TEL-1 takes 5 blanks to fill its
    // column and 5 more to bring the offset to the right edge.
    EXPECT_EQ(free[1].row, "MOT-000001 TEL-1" + std::string(10, ' ') + "9");
    EXPECT_TRUE(free_assemblies(archive(), 4).empty());  // an article without assemblies
    // Assembly 7 has one component and so one line. Its stored "1" matches the index under which
    // serial M-0001 of article 4 was written.
    EXPECT_EQ(assembly_component_lines(archive(), 4007), std::vector<std::string>{"-Motore (Matr: M-0001)"});
}

TEST_F(Assemblies, SoldElsewhereAndFreedByTheCancel) {
    // Assembly 2 is marked but names no document, so it counts as sold elsewhere for invoice 12.
    // Assembly 7 has no mark and is still free.
    EXPECT_TRUE(assembly_sold_elsewhere(archive(), assembly_record(3, 2), "FT", "12"));
    EXPECT_FALSE(assembly_sold_elsewhere(archive(), 4007, "FT", "12"));
    // Sold by invoice 12: not elsewhere for that invoice, elsewhere for another.
    archives::Prasse p = stored(7);
    // The mark alone would make it sold to everyone; type and number together let invoice 12
    // recognise its own sale, while 13 does not match.
    p.prasse_51 = "1";
    p.prasse_61 = "FT";
    p.prasse_63 = "12";
    archives::W_27(p, archive().buffer(archives::Prasse_slot));
    archive().put(archives::Prasse_slot, 4007);
    EXPECT_FALSE(assembly_sold_elsewhere(archive(), 4007, "FT", "12"));
    EXPECT_TRUE(assembly_sold_elsewhere(archive(), 4007, "FT", "13"));

    // Invoice 12 of record 1 with the kit on its line 1, cancelled.
    for (int slot : {archives::Tipfat_slot, archives::Intfat_slot, archives::Datfat_slot, archives::Fattur_slot,
                     archives::Fatdor_slot})
        archive().O(slot);
    archives::Intfat h;
    h.doc_number = "12";
    archives::W_12(h, archive().buffer(archives::Intfat_slot));
    archive().put(archives::Intfat_slot, 1);
    archives::Fattur l;
    l.line_article = "3";
    l.line_qty = num(1);
    archives::W_18(l, archive().buffer(archives::Fattur_slot));
    archive().put(archives::Fattur_slot, 1);
    AZZFAT(archive(), 1, "FT");
    EXPECT_EQ(archives::trim(stored(7).prasse_51), "");
    EXPECT_EQ(archives::trim(stored(7).prasse_63), "");
    EXPECT_EQ(archives::trim(stored(2).prasse_51), "9");  // another document's stays
}

}  // namespace
}  // namespace qira::documents
