// Resource data providers: path joins, language-tagged files, bounded reads
// and the existence caches.

#include <gtest/gtest.h>

#include <vector>

#include "SkinTestUtil.h"
#include "common/config/StringBundle.h"
#include "gui/base/guilanguages.h"
#include "gui/base/guiresdataprovider.h"
#include "gui/base/guiskinenvironment.h"
#include "scl/base/sclimage.h"
#include "support/ExceptionText.h"

using tvl::base::CStringUtf8;
using namespace Poker::gui;
using skintest::str;

namespace {

struct CacheLevelGuard {
    ~CacheLevelGuard() {
        while (isFileSystemCacheEnabled()) enableFileSystemCache(false);
        clearFileSystemCache();
    }
};

std::string readAll(const IResDataProvider& provider, const char* name) {
    const std::int32_t size = provider.getFileSize(name);
    if (size <= 0) return "<missing>";
    std::vector<char> buffer(static_cast<std::size_t>(size));
    if (!provider.readFile(name, buffer.data(), size)) return "<unread>";
    return std::string(buffer.begin(), buffer.end());
}

}  // namespace

TEST(ResDataProviderTest, JoinPathAndTagging) {
    struct Case {
        const char* root;
        const char* name;
        const char* joined;
    } joins[] = {
        {"skins/client/base", "res.xml", "skins/client/base/res.xml"},
        {"skins/client/base/", "res.xml", "skins/client/base/res.xml"},
        {"", "res.xml", "res.xml"},
        {"skins/a/", "/x.png", "skins/a//x.png"},
        {"skins\\a", "b\\c.png", "skins/a/b/c.png"},
    };
    for (const auto& c : joins) EXPECT_EQ(str(joinPath(c.root, c.name)), c.joined) << c.root << " + " << c.name;

    struct Tag {
        const char* name;
        const char* tag;
        const char* tagged;
    } tags[] = {
        {"res.xml", "de", "res.de.xml"},
        {"images/btn", "de", "images/btn.de"},
        {"blue.set/felt", "de", "blue.de.set/felt"},
        {"images/ok.png", "", "images/ok.png"},
        {"a.b.c.png", "ru", "a.b.c.ru.png"},
    };
    for (const auto& t : tags) EXPECT_EQ(str(insertNLSTag(t.name, t.tag)), t.tagged) << t.name;

    CNLSTagProvider nodes;
    EXPECT_EQ(str(nodes.getTaggedName("btn-ok")), "btn-ok");
    Poker::CStringsBundle::instance().setVariant("de");
    EXPECT_EQ(str(nodes.getTaggedName("btn-ok")), "btn-ok.de");
    Poker::CStringsBundle::instance().setVariant("");
}

TEST(ResDataProviderTest, TaggedFileFirstThenPlain) {
    skintest::CContentTree tree;
    tree.write("skins/client/base/res.xml", "plain");
    tree.write("skins/client/base/strings.de.txt", "german");
    tree.write("skins/client/base/strings.txt", "plainer");
    tree.write("skins/client/base/empty.txt", "");
    CResFSDataProviderWithNLS provider;
    provider.setRootPath(tree.path("skins/client/base"));

    EXPECT_EQ(readAll(provider, "strings.txt"), "plainer");
    Poker::CStringsBundle::instance().setVariant("de");  // read at every call
    EXPECT_EQ(readAll(provider, "strings.txt"), "german");
    EXPECT_EQ(readAll(provider, "res.xml"), "plain");
    EXPECT_EQ(provider.getFileSize("empty.txt"), -1);
    EXPECT_EQ(provider.getFileSize("missing.txt"), -1);
    EXPECT_EQ(str(provider.getNLSFileName("res.xml")), "res.de.xml");
}

TEST(ResDataProviderTest, ReadIsBoundedByTheBuffer) {
    skintest::CContentTree tree;
    tree.write("skins/client/base/a.txt", "12345");
    CResFSDataProvider provider;
    provider.setRootPath(tree.path("skins/client/base"));
    const std::int32_t size = provider.getFileSize("a.txt");
    ASSERT_EQ(size, 5);
    // The file grows between the size query and the read: nothing is read past the buffer.
    tree.write("skins/client/base/a.txt", "1234567890");
    std::vector<char> buffer(static_cast<std::size_t>(size) + 8, 'x');
    EXPECT_FALSE(provider.readFile("a.txt", buffer.data(), size));
    EXPECT_EQ(std::string(buffer.begin() + size, buffer.end()), std::string(8, 'x'));
    EXPECT_FALSE(provider.readFile("missing.txt", buffer.data(), size));
}

TEST(ResDataProviderTest, UnreadableTaggedFileFallsBackToThePlainOne) {
    skintest::CContentTree tree;
    tree.mkdir("skins/client/base/data.de.txt");  // exists, but a folder cannot be read as a file
    tree.write("skins/client/base/data.txt", "plain");
    CResFSDataProviderWithNLS provider;
    provider.setRootPath(tree.path("skins/client/base"));
    Poker::CStringsBundle::instance().setVariant("de");
    std::vector<char> buffer(5);
    EXPECT_TRUE(provider.readFile("data.txt", buffer.data(), 5));
    EXPECT_EQ(std::string(buffer.begin(), buffer.end()), "plain");
}

TEST(ResDataProviderTest, NamesThatLeaveTheContentFolderAreRefused) {
    skintest::CContentTree tree;
    tree.write("skins/cards/base/a.png", "x");
    CResFSDataProvider provider;
    provider.setRootPath(tree.path("skins/table/base"));
    // Shared folders of the content folder stay reachable.
    EXPECT_NO_THROW(provider.getFullPath("../../cards/base/a.png"));
    EXPECT_NO_THROW(provider.getFullPath("../../../client_backgrounds/base/bg.png"));
    const std::string text = testsupport::whatOf<tvl::base::EInvalidArgument>(
        [&] { provider.getFullPath("../../../../etc/passwd"); });
    EXPECT_EQ(text, "Skin file name refused, it leads out of the content folder: ../../../../etc/passwd");
    std::vector<char> buffer(4);
    EXPECT_THROW(provider.readFile("../../../../etc/passwd", buffer.data(), 4), tvl::base::EInvalidArgument);
}

TEST(ResDataProviderTest, ExistenceCacheNestsAndGoesStale) {
    CacheLevelGuard guard;
    skintest::CContentTree tree;
    const CStringUtf8 file = tree.path("late.txt");
    EXPECT_FALSE(fileExists(file));
    enableFileSystemCache(true);
    EXPECT_FALSE(fileExists(file));  // remembered as missing
    tree.write("late.txt", "now");
    EXPECT_FALSE(fileExists(file));
    CResFSDataProvider provider;
    provider.setRootPath(tree.root());
    EXPECT_EQ(provider.getFileSize("late.txt"), 3);  // the size query asks the file system

    enableFileSystemCache(true);
    enableFileSystemCache(false);  // still on: the tables are kept
    EXPECT_TRUE(isFileSystemCacheEnabled());
    EXPECT_FALSE(fileExists(file));

    enableFileSystemCache(false);
    enableFileSystemCache(true);  // off and on again empties them
    EXPECT_TRUE(fileExists(file));
    EXPECT_TRUE(directoryExists(tree.root()));
    EXPECT_FALSE(directoryExists(file));
}

TEST(ResDataProviderTest, SkinFolderPaths) {
    EXPECT_EQ(str(getResXmlPath("skins/felt/green")), "skins/felt/green/res.xml");
    EXPECT_EQ(str(getPreviewPath("skins/felt/green/")), "skins/felt/green/preview.png");
    EXPECT_EQ(str(getParentLogoPath("skins/felt/green")), "skins/felt/green/../logo.png");
}

TEST(InterfaceLanguagesTest, FixedTableOfSixInMenuOrder) {
    const auto& first = interfaceLanguages().list();
    const auto& second = interfaceLanguages().list();
    EXPECT_EQ(&first, &second);
    ASSERT_EQ(second.size(), 6u);
    const char* codes[] = {"", "ru", "de", "it", "tr", "ko"};
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(str(second[i].m_code), codes[i]);
    EXPECT_EQ(str(second[0].m_textKey), "language.english");
    EXPECT_EQ(str(second[5].m_textKey), "language.korean");
}

TEST(ResDataProviderTest, LanguageTaggedImagesFirst) {
    skintest::CContentTree tree;
    tree.write("skins/client/base/images/ok.png", skintest::pngBytes(10, 10));
    tree.write("skins/client/base/images/ok.de.png", skintest::pngBytes(12, 10));
    tree.write("skins/client/base/images/only.png", skintest::pngBytes(7, 7));
    CResFSDataProviderWithNLS provider;
    provider.setRootPath(tree.path("skins/client/base"));
    Poker::scl::CImage image;
    Poker::scl::CSize size;
    ASSERT_TRUE(provider.loadImage("images/ok.png", image));
    EXPECT_EQ(image.width(), 10);
    Poker::CStringsBundle::instance().setVariant("de");
    ASSERT_TRUE(provider.loadImage("images/ok.png", image));
    EXPECT_EQ(image.width(), 12);
    ASSERT_TRUE(provider.getImageSize("images/only.png", size));  // no German picture: the plain one
    EXPECT_EQ(size.width, 7);
    EXPECT_FALSE(provider.getImageSize("images/none.png", size));
    EXPECT_EQ(size.width, 0);
}
