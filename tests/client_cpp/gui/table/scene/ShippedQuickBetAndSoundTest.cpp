// Two things of the base table skin a new player meets at once: the quick
// bet-amount buttons hold their captions whole with a table's amounts (the
// last one read "All-in 1..."), and the sound box at the top left, which has
// no caption, shows a loudspeaker instead of an empty box.

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QString>

#include <string>

#include "ShippedSkinsFixture.h"
#include "gui/base/guiresloader.h"
#include "scl/base/sclfont.h"
#include "scl/ui/sclcontrolposition.h"

namespace shippedquickbettest {

using Poker::scl::CPosition;
using tvl::base::CStringUtf8;
using ShippedQuickBetAndSoundTest = scenetest::CShippedSkinsTest;

// A button's caption needs a little room on each side of its text.
constexpr int kCaptionMargin = 8;

TEST_F(ShippedQuickBetAndSoundTest, QuickBetButtonsHoldTheirCaptionsWhole) {
    const Poker::gui::CResLoader& loader = m_skin.m_resLoader;
    // The longer captions of the four presets with a four-digit amount.
    const char* const captions[] = {"All-in 1,000.00", "Pot 1,000.00", "Min 1,000.00", "2.5 BB"};
    for (int i = 1; i <= 4; ++i) {
        const CStringUtf8 node(("/table/btn_change_cash_" + std::to_string(i)).c_str());
        SCOPED_TRACE(node.c_str());
        CPosition place;
        ASSERT_TRUE(loader.readPosition(node, place, "pos"));
        Poker::scl::CFont font;
        ASSERT_TRUE(loader.readFont(node, font, "font"));
        const QFontMetrics metrics(font.getQFont());
        for (const char* caption : captions)
            EXPECT_LE(metrics.horizontalAdvance(QString::fromLatin1(caption)) + kCaptionMargin, place.width)
                << caption;
    }
}

TEST_F(ShippedQuickBetAndSoundTest, TheSoundBoxShowsALoudspeakerForOnAndOff) {
    const Poker::gui::CResLoader& loader = m_skin.m_resLoader;
    ASSERT_TRUE(loader.hasNode("/table/chk-sound"));
    EXPECT_TRUE(loader.getAttribute("/table/chk-sound", "useText").empty()) << "a box without a caption";
    const std::string own = loader.getAttribute("/table/chk-sound/img", "src").c_str();
    const std::string plain = loader.getAttribute("/table/chksitout/img", "src").c_str();
    EXPECT_NE(plain, own) << "not the empty box of the captioned boxes";
    const QImage picture(QString::fromStdString(scenetest::shippedSourceRoot().c_str() +
                                                std::string("skins/table/base/") + own));
    ASSERT_FALSE(picture.isNull()) << own;
    // The check box picture holds its states in rows: off, on, disabled.
    const int row = picture.height() / 3;
    ASSERT_GT(row, 0);
    const QImage off = picture.copy(0, 0, picture.width(), row);
    const QImage on = picture.copy(0, row, picture.width(), row);
    EXPECT_NE(off, on) << "on and off differ";
    int drawn = 0;
    for (int y = 0; y < row; ++y)
        for (int x = 0; x < picture.width(); ++x) drawn += qAlpha(on.pixel(x, y)) > 0 ? 1 : 0;
    EXPECT_GT(drawn, picture.width() * row / 8) << "something is drawn";
}

}  // namespace shippedquickbettest
