// The oil-mill tank file: line i is tank i, and only a sound line of nine
// values is taken; the others leave their tank alone and are named.
#include "programs/tankdesk/carcis.h"

#include <gtest/gtest.h>

namespace qira::tankdesk {
namespace {

TEST(Carcis, EachSoundLineGoesToItsTankAndABadLineShiftsNothing) {
    const CarcisFile f = read_carcis(
        "2,X,,X,,25000,SERBATOIO UNO,NOTE,S01\r\n"
        "1,,,,,5000,SERBATOIO DUE,NOTE\r\n"  // eight values
        "S, ,X,,,\"1000\",\"TRE, PICCOLO\",,S03\r\n",
        4);
    ASSERT_EQ(f.tanks.size(), 4u);
    ASSERT_TRUE(f.tanks[0]);
    EXPECT_EQ(f.tanks[0]->category, "2");
    EXPECT_EQ(f.tanks[0]->organic, "X");
    EXPECT_EQ(f.tanks[0]->cold_extracted, "");
    EXPECT_EQ(f.tanks[0]->pdo, "X");
    EXPECT_EQ(f.tanks[0]->capacity, "25000");
    EXPECT_EQ(f.tanks[0]->description, "SERBATOIO UNO");
    EXPECT_EQ(f.tanks[0]->code, "S01");
    EXPECT_FALSE(f.tanks[1]);
    ASSERT_TRUE(f.tanks[2]);
    EXPECT_EQ(f.tanks[2]->description, "TRE, PICCOLO");
    EXPECT_EQ(f.tanks[2]->code, "S03");
    EXPECT_FALSE(f.tanks[3]);  // the file ends before tank 4
    ASSERT_EQ(f.notes.size(), 2u);
    EXPECT_NE(f.notes[0].find("riga 2"), std::string::npos);
    EXPECT_NE(f.notes[1].find("cisterna 4"), std::string::npos);
}

TEST(Carcis, BadValuesRefuseTheirLine) {
    for (const char* line : {"12,,,,,1,A,B,C", "2,Y,,,,1,A,B,C", "2,,,,,1O00,A,B,C", "2,,,,,1,A,B,C,D"}) {
        const CarcisFile f = read_carcis(line, 1);
        EXPECT_FALSE(f.tanks[0]) << line;
        EXPECT_EQ(f.notes.size(), 1u) << line;
    }
    EXPECT_TRUE(read_carcis("anything", 0).tanks.empty());
}

}  // namespace
}  // namespace qira::tankdesk
