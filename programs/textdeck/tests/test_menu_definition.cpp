/*
 * Checks that menu text is parsed into captions, hot letters, accelerators, submenus and item
 * numbers, and that the console's own menus and accelerators come out as expected.
 */
#include <gtest/gtest.h>

#include "programs/textdeck/menu_definition.h"

namespace qira::textdeck {
namespace {

TEST(MenuDefinition, ItemsOfEveryForm) {
    // The doubled backslash puts a backslash and a t in the text, not a tab character.
    const auto items = parse_menu("&Movimenti > 2 | &Data\\tCtrl-D=68 | - | Cr&eazione archivi =507 | &Parametri=512| - |");
    ASSERT_EQ(items.size(), 6u);
    EXPECT_EQ(items[0].caption, "Movimenti");
    EXPECT_EQ(items[0].hot, 1);
    EXPECT_EQ(items[0].submenu, 2);
    EXPECT_EQ(items[0].number, 0);
    EXPECT_EQ(items[1].caption, "Data");
    EXPECT_EQ(items[1].accelerator, "Ctrl-D");
    EXPECT_EQ(items[1].number, 68);
    EXPECT_TRUE(items[2].separator);
    EXPECT_EQ(items[3].caption, "Creazione archivi");
    // hot counts from 1 in the caption without its &: Cr&eazione gives 3.
    EXPECT_EQ(items[3].hot, 3);
    EXPECT_EQ(items[3].number, 507);
    EXPECT_EQ(items[4].number, 512);
    // The bar that ends the text adds no seventh item.
    EXPECT_TRUE(items[5].separator);
}

TEST(MenuDefinition, TrailingEmptyItemsAreDropped) {
    const auto& menus = console_menus();
    ASSERT_EQ(menus.size(), 6u);
    const size_t counts[] = {0, 6, 13, 10, 4, 18};
    // Menus are numbered from 1, so the size of menus[0] is not checked.
    for (size_t m = 1; m < menus.size(); ++m) {
        EXPECT_EQ(menus[m].size(), counts[m]) << "menu " << m;
        for (const MenuEntry& entry : menus[m])
            EXPECT_TRUE(entry.separator || entry.number > 0 || entry.submenu > 0) << entry.caption;
    }
    EXPECT_EQ(menus[3][3].caption, "Agenti");
    EXPECT_EQ(menus[3][3].hot, 2);
    EXPECT_EQ(menus[5].back().caption, "riaVvio");
}

TEST(MenuDefinition, AcceleratorsChooseTheirItems) {
    EXPECT_EQ(accelerator_item('f'), 70);
    EXPECT_EQ(accelerator_item('d'), 68);
    EXPECT_EQ(accelerator_item('v'), 86);
    // 0 means that no item has this accelerator.
    EXPECT_EQ(accelerator_item('x'), 0);
}

}  // namespace
}  // namespace qira::textdeck
