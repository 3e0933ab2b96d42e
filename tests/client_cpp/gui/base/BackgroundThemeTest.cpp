// Background themes: which skin and folder give a form's theme picture.

#include <gtest/gtest.h>

#include "SkinTestUtil.h"
#include "gui/base/guiresloader.h"
#include "gui/base/guiskinenvironment.h"
#include "gui/base/guiskinsmanager.h"

using tvl::base::CStringUtf8;
using namespace Poker::gui;
using skintest::str;

TEST(BackgroundThemeTest, ClientAndTableThemes) {
    skintest::CContentTree tree;
    tree.writeSkin("skins/client/base");
    tree.writeSkin("skins/client_background/blue");
    tree.writeSkin("skins/table/base");
    tree.mkdir("client_backgrounds/blue");
    tree.mkdir("table_backgrounds/base");

    CClientSkinsManager::instance().SetSkinPath(tree.path("skins/client/base"));
    CClientBackgroundSkinsManager::instance().SetSkinPath(tree.path("skins/client_background/blue"));
    ASSERT_TRUE(CClientBackgroundSkinsManager::instance().m_isLoaded);
    CStringUtf8 name, folder;
    const CResLoader& client = CClientSkinsManager::instance().m_resLoader;
    ASSERT_TRUE(client.resolveBackgroundTheme(name, folder));
    EXPECT_EQ(str(name), "blue");
    EXPECT_EQ(str(folder), "../../../client_backgrounds/");

    skinEnvironment().idiom = ELayoutIdiom::tablet;  // no mobile themes: the name falls back to base
    ASSERT_TRUE(client.resolveBackgroundTheme(name, folder));
    EXPECT_EQ(str(folder), "../../../client_backgrounds_mobile/");
    EXPECT_EQ(str(name), "base");
    skinEnvironment().idiom = ELayoutIdiom::desktop;

    CClientBackgroundSkinsManager::instance().SetSkinPath(tree.path("skins/client_background/none"));
    EXPECT_FALSE(client.resolveBackgroundTheme(name, folder));

    // A table skin with no table-background manager at all gets the default theme.
    auto& backgrounds = CClientTableBackgroundSkinsManager::instance();
    backgrounds.removeAllButDefault();
    backgrounds.removeSkinsManager(0);
    auto& tables = CClientTableSkinsManager::instance();
    tables.addSkinsManager(31);
    tables.getSkinsManager(31)->SetSkinPath(tree.path("skins/table/base"));
    ASSERT_TRUE(tables.getSkinsManager(31)->m_resLoader.resolveBackgroundTheme(name, folder));
    EXPECT_EQ(str(name), "base");
    EXPECT_EQ(str(folder), "../../../table_backgrounds/");
    tables.removeSkinsManager(31);

    CSkinsManagerBase stray(CStringUtf8(), "res.xml");
    stray.SetSkinPath(tree.path("skins/table/base"));
    EXPECT_FALSE(stray.m_resLoader.resolveBackgroundTheme(name, folder));
}
