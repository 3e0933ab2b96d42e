// Avatars and flags from the skin.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QColor>
#include <QImage>

#include "SkinTestUtil.h"
#include "gui/base/guiavatars.h"
#include "gui/base/guiresdataprovider.h"
#include "gui/base/guiresloader.h"
#include "gui/base/guiskinenvironment.h"
#include "scl/base/sclimage.h"

using tvl::base::CStringUtf8;
using namespace Poker::gui;
using Poker::scl::CImage;
using Poker::scl::CSize;
using skintest::pngBytes;
using skintest::str;

namespace {

CImage plain(int w, int h, QColor colour) {
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(colour);
    CImage out;
    out.setPixmap(QPixmap::fromImage(image));
    return out;
}

class AvatarsTest : public ::testing::Test {
protected:
    void load(const QByteArray& xml) {
        m_tree.write("skins/client/base/default.png", pngBytes(64, 64, Qt::blue));
        m_tree.loadBaseSkin(xml, m_provider, m_loader);
    }

    skintest::CContentTree m_tree;
    CResFSDataProvider m_provider;
    CResLoader m_loader{&m_provider, nullptr};
};

}  // namespace

TEST_F(AvatarsTest, DeviceVariantsOfTheAvatarsNode) {
    load("<res><avatars/><avatars_xphone/></res>");
    EXPECT_EQ(str(getAvatarsNodeName(m_loader)), "avatars");
    skinEnvironment().idiom = ELayoutIdiom::phone;
    EXPECT_EQ(str(getAvatarsNodeName(m_loader)), "avatars_xphone");
    skinEnvironment().idiom = ELayoutIdiom::tablet;
    EXPECT_EQ(str(getAvatarsNodeName(m_loader)), "avatars");  // the skin has no tablet node
}

TEST_F(AvatarsTest, PlayerPictureOrTheDefault) {
    load("<res><avatars><default_avatar src='default.png'/></avatars></res>");
    m_tree.write("cache/123/1123.png", pngBytes(50, 50, Qt::green));
    skinEnvironment().avatarCacheFolder = [this] { return m_tree.path("cache"); };
    CImage image;
    EXPECT_TRUE(loadPlayerAvatar(1123, image, m_loader));
    EXPECT_EQ(image.width(), 50);
    EXPECT_FALSE(loadPlayerAvatar(77, image, m_loader));  // not cached yet: the skin's default
    EXPECT_EQ(image.width(), 64);
}

TEST_F(AvatarsTest, FittingToTheSkinSize) {
    load("<res><t><avatars><avatar-min-size w='80' h='60'/></avatars></t><none/></res>");
    CImage square = plain(100, 100, Qt::red);
    fitAvatarImage(square, true, "/t", m_loader);  // own falls back to avatar-min-size
    ASSERT_EQ(square.size(), CSize(80, 60));
    const QImage pixels = square.getPixmap().toImage();
    EXPECT_EQ(pixels.pixelColor(5, 30).alpha(), 0);     // bar
    EXPECT_EQ(pixels.pixelColor(40, 30), QColor(Qt::red));
    CImage wide = plain(120, 90, Qt::red);
    fitAvatarImage(wide, false, "/t", m_loader);
    EXPECT_EQ(wide.size(), CSize(80, 60));
    EXPECT_EQ(wide.getPixmap().toImage().pixelColor(2, 30), QColor(Qt::red));  // stretched, no bars
    CImage fallback = plain(100, 100, Qt::red);
    fitAvatarImage(fallback, false, "/none", m_loader);  // no size elements: 100 x 20
    EXPECT_EQ(fallback.size(), CSize(100, 20));
}

TEST_F(AvatarsTest, NickLettersAndFlags) {
    struct Case {
        const char* nick;
        const char* letter;
    } cases[] = {{"_ace", "A"}, {"__", "_"}, {"", "?"}, {"9lives", "9"}, {"\xC3\xA9t\xC3\xA9", "\xC3\x89"}};
    for (const auto& c : cases) EXPECT_EQ(str(nickAbbreviation(c.nick)), c.letter) << c.nick;

    load("<res><avatars use-nick-abbreviation='True'/></res>");
    CImage avatar = plain(100, 100, Qt::white);
    drawNickAbbreviation(avatar, "ace", "", m_loader);  // True is not "true": nothing drawn
    EXPECT_EQ(avatar.getPixmap().toImage().pixelColor(50, 50), QColor(Qt::white));

    drawFlagOnAvatar(avatar, plain(40, 30, Qt::blue), "", m_loader);
    const QImage pixels = avatar.getPixmap().toImage();
    EXPECT_EQ(pixels.pixelColor(25, 80), QColor(Qt::blue));   // 50 x 38 ending at (50, 100)
    EXPECT_EQ(pixels.pixelColor(55, 80), QColor(Qt::white));
    EXPECT_EQ(pixels.pixelColor(25, 58), QColor(Qt::white));
}
