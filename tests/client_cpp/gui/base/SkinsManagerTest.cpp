// Skin lists, loading whole or not at all, the saved choice and the registries.

#include <gtest/gtest.h>

#include "SkinTestUtil.h"
#include "gui/base/guiskinsmanager.h"
#include "support/ExceptionText.h"

using tvl::base::CStringUtf8;
using namespace Poker::gui;
using skintest::str;

TEST(SkinsHolderTest, ScanListsTheDefaultFirstThenByBytesAndSkipsBrokenDescriptions) {
    skintest::CContentTree tree;
    for (const char* name : {"zeta", "base", "Alpha", "alpha"}) tree.writeSkin(QString("skins/felt/") + name);
    tree.write("skins/felt/broken/description.xml", "<skin><title value='x'/>");   // not well formed
    tree.write("skins/felt/nosetup/description.xml", "<skin><title value='x'/></skin>");
    tree.write("skins/felt/nodesc/res.xml", "<res/>");
    tree.write("skins/felt/nores/description.xml", "<skin><title value='R'/><setup src='s'/></skin>");
    tree.write("skins/felt/file.txt", "not a folder");

    CSkinsHolder holder("skins/felt", "base");
    holder.scanSkins(tree.root());
    std::vector<std::string> names;
    for (const auto& skin : holder.m_skins) names.push_back(str(skin.m_path).substr(str(tree.root()).size()));
    EXPECT_EQ(names, (std::vector<std::string>{"skins/felt/base", "skins/felt/Alpha", "skins/felt/alpha",
                                               "skins/felt/nores", "skins/felt/zeta"}));
    EXPECT_EQ(str(holder.m_skins[0].m_setupSource), "setup.xml");
    EXPECT_FALSE(isSkinFolder(holder.m_skins[3].m_path));  // listed, but not usable
    EXPECT_EQ(holder.indexOfSkin(tree.path("SKINS/FELT/ZETA")), 4u);
    EXPECT_EQ(holder.indexOfSkin(tree.path("skins/felt/none")), UINT32_MAX);
    EXPECT_EQ(str(holder.getDefaultSkinPath()), str(tree.path("skins/felt/base")));

    // Reading one description on its own still reports its fault.
    EXPECT_THROW(holder.addSkinFolder(tree.path("skins/felt/nosetup")), tvl::base::xml::EElementNotFound);
    CSkinsHolder missing("skins/none", "base");
    missing.scanSkins(tree.root());
    EXPECT_TRUE(missing.m_skins.empty());
}

TEST(SkinsHolderTest, IsPartOfSkin) {
    struct Case {
        const char* path;
        const char* content;
        bool inside;
    } cases[] = {
        {"/app/content/skins/a", "/app/content", true},
        {"/app/content/skins/a", "/app/content/", true},
        {"/app/content2/skins/a", "/app/content", false},
        {"/app/cont", "/app/content", false},
        {"/App/content/x", "/app/content", false},
    };
    for (const auto& c : cases) EXPECT_EQ(CSkinsHolder::IsPartOfSkin(c.path, c.content), c.inside) << c.path;
}

TEST(SkinsManagerTest, SwitchingIsWholeOrNothing) {
    skintest::CContentTree tree;
    tree.writeSkin("skins/client/base", "<res><form id='base'/></res>");
    tree.write("skins/client/base/strings.txt", "title:=Base\n");
    tree.writeSkin("skins/client/broken", "<res><form></res>");
    tree.write("skins/client/broken/strings.txt", "title:=Broken\n");
    tree.writeSkin("skins/client/bare", "<res><form id='bare'/></res>");

    CSkinsManagerBase manager("SelectedClientSkin", "res.xml");
    manager.SetSkinPath(tree.path("skins/client/base"));
    EXPECT_THROW(manager.SetSkinPath(tree.path("skins/client/broken")), tvl::base::xml::EXmlException);
    EXPECT_EQ(str(manager.getSkinRootPath()), str(tree.path("skins/client/base")));
    EXPECT_EQ(str(manager.m_textTable.getString("title")), "Base");
    EXPECT_EQ(str(manager.m_resLoader.getAttribute("/form", "id")), "base");

    const CResLoader* loaderIdentity = &manager.m_resLoader;
    manager.SetSkinPath(tree.path("skins/client/bare"));  // no strings.txt: empty table, no error
    EXPECT_EQ(&manager.m_resLoader, loaderIdentity);
    EXPECT_FALSE(manager.m_textTable.hasString("title"));
    EXPECT_EQ(str(manager.m_resLoader.getAttribute("/form", "id")), "bare");

    EXPECT_EQ(testsupport::whatOf<tvl::base::EInvalidArgument>([&] { manager.SetSkinPath(tree.path("../elsewhere")); }),
              "Skin folder refused, it lies outside the content folder: " + str(tree.path("../elsewhere")));
}

TEST(SkinsManagerTest, SavedChoiceRoundTripAndConfinement) {
    skintest::CContentTree tree;
    tree.writeSkin("skins/felt/base", "<res><f id='base'/></res>");
    tree.writeSkin("skins/felt/green", "<res><f id='green'/></res>");
    CFeltSkinsManager manager;
    const CStringUtf8 base = tree.path("skins/felt/base");
    auto loadedId = [&] { return str(manager.m_resLoader.getAttribute("/f", "id")); };

    manager.LoadSkinPath(tree.root(), base);  // no setting: the default
    EXPECT_EQ(loadedId(), "base");
    manager.SetSkinPath(tree.path("skins/felt/green"));
    manager.SaveSkinPath(tree.root());
    EXPECT_EQ(tree.m_settings["SelectedFeltSkin"], "skins/felt/green");
    manager.SetSkinPath(base);
    manager.LoadSkinPath(tree.root(), base);
    EXPECT_EQ(loadedId(), "green");

    struct Saved {
        const char* value;
        const char* expected;
    } saved[] = {
        {"skins/felt/deleted", "base"},
        {"", "base"},
        {"/etc", "base"},                          // absolute, outside the content folder
        {"skins/felt/../../../outside", "base"},   // leaves it through ".."
        {"skins/felt/./green", "green"},
    };
    tree.writeSkin("outside", "<res><f id='outside'/></res>");
    for (const auto& s : saved) {
        tree.m_settings["SelectedFeltSkin"] = s.value;
        manager.LoadSkinPath(tree.root(), base);
        EXPECT_EQ(loadedId(), s.expected) << s.value;
    }
    tree.m_settings["SelectedFeltSkin"] = str(tree.path("skins/felt/green"));  // absolute inside: kept
    manager.LoadSkinPath(tree.root(), base);
    EXPECT_EQ(loadedId(), "green");
}

TEST(SkinsManagerTest, ClientBackgroundSwallowsItsErrorsAndClientReloadsSounds) {
    skintest::CContentTree tree;
    tree.writeSkin("skins/client_background/bad", "<res>");
    tree.writeSkin("skins/client/base");
    CClientBackgroundSkinsManager background;
    EXPECT_NO_THROW(background.SetSkinPath(tree.path("skins/client_background/bad")));
    EXPECT_FALSE(background.m_isLoaded);
    CClientSkinsManager::instance().SetSkinPath(tree.path("skins/client/base"));
    EXPECT_EQ(tree.m_soundReloads, 1);
}

TEST(SkinsRegistryTest, TablesGetTheirOwnManagerOrTheDefault) {
    skintest::CContentTree tree;
    tree.writeSkin("skins/cards/base", "<res><c id='base'/></res>");
    tree.writeSkin("skins/cards/big", "<res><c id='big'/></res>");
    CClientCardsSkinsManager registry;
    EXPECT_EQ(registry.getSkinsManager(5), nullptr);
    registry.addSkinsManager(0);
    registry.getSkinsManager(0)->SetSkinPath(tree.path("skins/cards/base"));
    CCardsSkinsManager* fallback = registry.getSkinsManager(0);
    EXPECT_EQ(registry.getSkinsManager(77), fallback);
    registry.addSkinsManager(77);
    registry.addSkinsManager(12);
    CCardsSkinsManager* own = registry.getSkinsManager(77);
    EXPECT_NE(own, fallback);
    own->SetSkinPath(tree.path("skins/cards/big"));
    registry.addSkinsManager(77);  // kept, with its skin
    EXPECT_EQ(registry.getSkinsManager(77), own);
    EXPECT_EQ(str(own->m_resLoader.getAttribute("/c", "id")), "big");
    const auto all = registry.getSkinsManagers();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0], fallback);
    EXPECT_EQ(all[2], own);
    registry.setVariantAll("de");
    EXPECT_EQ(str(own->m_textTable.getVariant()), "de");
    registry.removeAllButDefault();
    EXPECT_EQ(registry.getSkinsManagers().size(), 1u);
    EXPECT_EQ(registry.getSkinsManager(77), fallback);

    CClientTableSkinsManager tables(1);
    tables.addSkinsManager(9);
    EXPECT_EQ(tables.getSkinsManager(9)->m_tableId, 9u);
    EXPECT_EQ(str(tables.getSkinsManager(9)->m_settingsKey), "SelectedChineseTableSkin");
}

TEST(SkinsRegistryTest, ApplyingFromTheOptions) {
    skintest::CContentTree tree;
    tree.writeSkin("skins/felt/base", "<res><f id='base'/></res>");
    tree.writeSkin("skins/felt/blue", "<res><f id='blue'/></res>");
    CClientFeltSkinsManager registry;
    registry.addSkinsManager(0);
    registry.getSkinsManager(0)->SetSkinPath(tree.path("skins/felt/base"));
    Poker::CStringsBundle::instance().setVariant("de");

    applySkinToTable(registry, 8, tree.path("skins/felt/blue"));
    EXPECT_NE(registry.getSkinsManager(8), registry.getSkinsManager(0));
    EXPECT_EQ(str(registry.getSkinsManager(8)->m_resLoader.getAttribute("/f", "id")), "blue");
    EXPECT_EQ(str(registry.getSkinsManager(8)->m_textTable.getVariant()), "de");
    EXPECT_EQ(str(registry.getSkinsManager(0)->m_resLoader.getAttribute("/f", "id")), "base");
    EXPECT_TRUE(tree.m_settings.empty());  // a per-table choice is not stored

    applySkinToAllTables(registry, tree.path("skins/felt/blue"), tree.root());
    EXPECT_EQ(str(registry.getSkinsManager(0)->m_resLoader.getAttribute("/f", "id")), "blue");
    EXPECT_EQ(tree.m_settings["SelectedFeltSkin"], "skins/felt/blue");
}
