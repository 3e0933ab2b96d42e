// Country flags cut from a skin picture for the countries the room knows, the
// version texts and the debug texts of points and sizes.

#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>

#include "AppTestSupport.h"
#include "cdm/stores/CountriesStore.h"
#include "clientcore/app/CountryIcons.h"
#include "gui/base/guiskinenvironment.h"
#include "gui/base/guiskinsmanager.h"

namespace countryiconstest {

using Poker::cc::CCountryIcons;
using tvl::base::CStringUtf8;

CStringUtf8 u8(const QString& text) { return CStringUtf8(text.toUtf8().constData()); }

// Four flags, one per row, each of its own colour.
const QRgb kRowColours[] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 0)};

class CountryIconsTest : public ::testing::Test {
protected:
    void SetUp() override {
        apptest::app();
        m_savedEnv = Poker::gui::skinEnvironment();
        m_root = m_dir.path() + "/content/";
        Poker::gui::skinEnvironment().contentFolder = [this] { return u8(m_root); };
        QImage strip(8, 16, QImage::Format_ARGB32);
        for (int row = 0; row < 4; ++row)
            for (int y = row * 4; y < row * 4 + 4; ++y)
                for (int x = 0; x < 8; ++x) strip.setPixel(x, y, kRowColours[row]);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        strip.save(&buffer, "PNG");
        write("skins/table/base/flags.png", png);
        write("skins/table/base/description.xml", "<skin><title value=\"T\"/></skin>");
        write("skins/table/base/res.xml",
              "<res>"
              "<flags><icons cols='1' rows='4'><img src='flags.png'/></icons>"
              "<rows><row code='de'/><row/><row code='FR'/><row code='?\?'/></rows></flags>"
              "<indexed><icons cols='1' rows='4'><img src='flags.png'/></icons>"
              "<rows><row code='DE' idx='2'/><row code='xx' idx='0'/><row code='FR' idx='1'/></rows></indexed>"
              "<broken><icons cols='1' rows='4'><img src='flags.png'/></icons>"
              "<rows><row code='DE'/><row code='FR' idx='one'/></rows></broken>"
              "<noicons><rows><row code='DE'/></rows></noicons>"
              "</res>");
        m_skin = std::make_unique<Poker::gui::CTableSkinsManager>(9103, false);
        m_skin->SetSkinPath(u8(m_root + "skins/table/base"));
        std::vector<Poker::CCountryInfo> list(2);
        list[0].id = 49;
        list[0].isoCode = "DE";
        list[0].name = "Germany";
        list[1].id = 33;
        list[1].isoCode = "FR";
        list[1].name = "France";
        m_countries.setCountries(list);
    }
    void TearDown() override {
        m_skin.reset();
        Poker::gui::skinEnvironment() = m_savedEnv;
    }
    void write(const QString& relative, const QByteArray& bytes) const {
        const QString full = m_root + relative;
        QDir().mkpath(QFileInfo(full).path());
        QFile file(full);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    static QRgb colour(const std::shared_ptr<Poker::scl::CImage>& image) {
        return image ? image->getPixmap().toImage().pixel(1, 1) : 0;
    }

    QTemporaryDir m_dir;
    QString m_root;
    Poker::gui::CSkinEnvironment m_savedEnv;
    std::unique_ptr<Poker::gui::CTableSkinsManager> m_skin;
    Poker::cdm::CCountriesStore m_countries;
};

TEST_F(CountryIconsTest, CodedRowsTakeMatrixRowsInOrderOrByIndex) {
    CCountryIcons icons(m_skin->m_resLoader, "/flags", m_countries);
    ASSERT_EQ(icons.getIcons().size(), 2u);
    EXPECT_TRUE(icons.contains("DE")) << "lower-case codes are raised";
    EXPECT_EQ(colour(icons.getIcon("DE")), kRowColours[0]);
    EXPECT_EQ(colour(icons.getIcon("FR")), kRowColours[1]) << "a row without a code takes no matrix row";
    EXPECT_EQ(colour(icons.getDefaultIcon()), kRowColours[2]);
    EXPECT_EQ(colour(icons.getIcon("IT")), kRowColours[2]) << "unknown codes give the ?? icon";

    CCountryIcons indexed(m_skin->m_resLoader, "/indexed", m_countries);
    EXPECT_EQ(colour(indexed.getIcon("DE")), kRowColours[2]);
    EXPECT_EQ(colour(indexed.getIcon("FR")), kRowColours[1]);
    EXPECT_FALSE(indexed.contains("XX")) << "a code the room does not know";
    EXPECT_EQ(indexed.getIcon("IT"), nullptr) << "no ?? row: no default icon";
}

TEST_F(CountryIconsTest, NothingLoadsWithoutCountriesNodeOrPictureAndErrorsKeepWhatWasRead) {
    Poker::cdm::CCountriesStore empty;
    EXPECT_TRUE(CCountryIcons(m_skin->m_resLoader, "/flags", empty).isEmpty());
    EXPECT_TRUE(CCountryIcons(m_skin->m_resLoader, "/nowhere", m_countries).isEmpty());
    EXPECT_TRUE(CCountryIcons(m_skin->m_resLoader, "", m_countries).isEmpty());
    EXPECT_TRUE(CCountryIcons(m_skin->m_resLoader, "/noicons", m_countries).isEmpty());
    CCountryIcons broken(m_skin->m_resLoader, "/broken", m_countries);
    EXPECT_TRUE(broken.contains("DE"));
    EXPECT_FALSE(broken.contains("FR")) << "loading stops at the bad index";
}

TEST(VersionTextsTest, VersionsAndDebugTexts) {
    EXPECT_STREQ(Poker::cc::getClientVersion().c_str(), "1.0.0.100001");
    EXPECT_STREQ(Poker::cc::getPlatformFullVersion().c_str(), "1.0.0.1.100001");
    EXPECT_STREQ(Poker::cc::getPlatformVersion().c_str(), "1.0.0.1");
    EXPECT_STREQ(Poker::cc::sizeToText(Poker::scl::CSize(640, 480)).c_str(), "(640, 480)");
    EXPECT_STREQ(Poker::cc::pointToText(Poker::scl::CPoint(-3, 7)).c_str(), "(-3, 7)");
}

}  // namespace countryiconstest
