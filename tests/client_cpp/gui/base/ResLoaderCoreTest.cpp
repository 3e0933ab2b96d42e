// The resource loader's document, node paths with language variants,
// attributes, text resources and scaling context.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

#include "SkinTestUtil.h"
#include "common/config/StringBundle.h"
#include "gui/base/guiresdataprovider.h"
#include "gui/base/guiresloader.h"
#include "support/ExceptionText.h"

using tvl::base::CStringUtf8;
using namespace Poker::gui;
using skintest::str;

namespace {

class ResLoaderCoreTest : public ::testing::Test {
protected:
    void load(const QByteArray& xml) {
        m_tree.loadBaseSkin(xml, m_provider, m_loader);
    }
    void setLanguage(const char* code) { Poker::CStringsBundle::instance().setVariant(code); }

    skintest::CContentTree m_tree;
    CResFSDataProviderWithNLS m_provider;
    CNLSTagProvider m_tags;
    CResLoader m_loader{&m_provider, &m_tags};
};

}  // namespace

TEST_F(ResLoaderCoreTest, LanguageVariantsTagOneComponentAtATime) {
    load("<res><cashier id='plain'><st-cashier id='p'/><st-cashier.de id='second'/></cashier>"
         "<cashier.de id='first'><st-cashier id='de-first'/></cashier.de>"
         "<texts><text type='a' id='ta'/><text.de type='a' id='tde'/></texts><login id='only-plain'/></res>");
    auto idOf = [&](const char* path) { return str(m_loader.getNode(path).attribute("id").text()); };
    EXPECT_EQ(idOf("/cashier/st-cashier"), "p");
    setLanguage("de");
    EXPECT_EQ(idOf("/cashier/st-cashier"), "de-first");
    EXPECT_EQ(idOf("/texts/text[type=a]"), "tde");
    EXPECT_EQ(idOf("/login"), "only-plain");
    const std::vector<CStringUtf8> variants = m_loader.pathVariants("/texts/text[type=paymentsystems]");
    ASSERT_EQ(variants.size(), 2u);
    EXPECT_EQ(str(variants[0]), "/texts.de/text[type=paymentsystems]");
    EXPECT_EQ(str(variants[1]), "/texts/text.de[type=paymentsystems]");
}

TEST_F(ResLoaderCoreTest, MissingNodesRaiseAndEmptyPathIsTheRoot) {
    load("<res><a/></res>");
    setLanguage("de");
    EXPECT_EQ(str(m_loader.getNode("").name()), "res");
    EXPECT_FALSE(m_loader.hasNode(""));
    EXPECT_TRUE(m_loader.hasNode("/a"));
    EXPECT_FALSE(m_loader.hasNode("/a/b"));
    const std::string text = testsupport::whatOf<tvl::base::xml::EElementNotFound>([&] { m_loader.getNode("/a/b"); });
    EXPECT_EQ(text.rfind("CXmlElem: Child node /a/b not found in ", 0), 0u) << text;
    EXPECT_EQ(text.substr(text.size() - 4), "/res") << text;
    EXPECT_THROW(m_loader.hasNode("a"), tvl::base::xml::EXmlPathError);
}

TEST_F(ResLoaderCoreTest, BrokenDocumentRaisesWithRowAndColumn) {
    m_tree.write("bad.xml", "<res>\n  <a></b>\n</res>");
    const std::string text = testsupport::whatOf<tvl::base::xml::EXmlException>(
        [&] { m_loader.loadDocument(m_tree.path("bad.xml")); });
    EXPECT_NE(text.find(" at row 2 col "), std::string::npos) << text;
}

TEST_F(ResLoaderCoreTest, AttributeReaders) {
    load("<res><n s='x' i=' -12abc' b1='TRUE' b2='False' b3='yes' c='  ' d='#FF0000'>"
         "<v k='3'/><v/><v k='x9'/></n></res>");
    CStringUtf8 s("keep");
    EXPECT_TRUE(m_loader.readAttribute("/n", "s", s));
    EXPECT_EQ(str(s), "x");
    EXPECT_FALSE(m_loader.readAttribute("/n", "zz", s));
    EXPECT_FALSE(m_loader.readAttribute("/missing", "s", s));
    EXPECT_EQ(str(s), "x");
    std::int32_t i = 0;
    EXPECT_TRUE(m_loader.readIntAttribute("/n", "i", i));
    EXPECT_EQ(i, -12);
    bool b = false;
    EXPECT_TRUE(m_loader.readBoolAttribute("/n", "b1", b));
    EXPECT_TRUE(b);
    EXPECT_TRUE(m_loader.readBoolAttribute("/n", "b2", b));
    EXPECT_FALSE(b);
    b = true;
    EXPECT_FALSE(m_loader.readBoolAttribute("/n", "b3", b));
    EXPECT_TRUE(b);
    std::vector<std::int32_t> list{7};
    EXPECT_TRUE(m_loader.readIntList("/n", "v", "k", list));
    EXPECT_EQ(list, (std::vector<std::int32_t>{3, 0}));
    EXPECT_EQ(str(m_loader.getAttribute("/n", "none")), "");

    struct Colour {
        const char* text;
        std::uint32_t value;
    } colours[] = {{"  ", 0u}, {"#FF0000", 0xFF0000FFu}, {" #00ff00 ", 0xFF00FF00u}, {"#80102030", 0x80302010u},
                   {"FF0000", 0u}, {"#12345", 0u}, {"#GG0000", 0u}};
    for (const auto& c : colours) EXPECT_EQ(CResLoader::parseColorText(c.text), c.value) << c.text;
}

TEST_F(ResLoaderCoreTest, TextResourceKeepsTheLineAfterAByteOrderMark) {
    load("<res><rpath src='/texts/'/><texts><text type='t' text='rules.txt' main='m1'/>"
         "<text type='gone' text='nothing.txt'/><text type='notext'/></texts></res>");
    static const char kRules[] = "\xEF\xBB\xBF" "first\r\r\n\nb\n\xEF\xBB\xBF\n";
    m_tree.write("skins/client/base/texts/rules.txt", QByteArray(kRules, sizeof(kRules) - 1));
    CStringUtf8 main;
    const std::vector<CStringUtf8> lines = m_loader.readTextResource("/texts/text[type=t]", main);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(str(lines[0]), "first");
    EXPECT_EQ(str(lines[1]), "b");
    EXPECT_EQ(str(main), "m1");

    Poker::CStringsBundle::instance().withBundle([](Poker::CStringBundle& bundle) {
        bundle.setString("res-loader.error.resource-file-not-found", "Resource file not found: ");
    });
    EXPECT_EQ(testsupport::whatOf<tvl::base::EOSError>([&] { m_loader.readTextResource("/texts/text[type=gone]", main); }),
              "Resource file not found: ./texts/nothing.txt");
    EXPECT_THROW(m_loader.readTextResource("/texts/text[type=notext]", main), tvl::base::xml::EAttributeNotFound);
    Poker::CStringsBundle::instance().withBundle(
        [](Poker::CStringBundle& bundle) { bundle.removeString("res-loader.error.resource-file-not-found"); });
}

TEST_F(ResLoaderCoreTest, ScalingNeededAndScaler) {
    load("<res/>");
    EXPECT_FALSE(m_loader.isScalingNeeded());
    m_loader.setWindowSizes({1024, 768}, {1024, 768});
    EXPECT_FALSE(m_loader.isScalingNeeded());
    m_loader.setWindowSizes({0, 0}, {1024, 768});
    EXPECT_FALSE(m_loader.isScalingNeeded());
    m_loader.setWindowSizes({1024, 768}, {1280, 800});
    EXPECT_TRUE(m_loader.isScalingNeeded());
    m_loader.setWindowSizes({1024, 768}, {1024, 768});
    m_loader.setSafeAreaInsets(0, 44, 0, 34);
    EXPECT_TRUE(m_loader.isScalingNeeded());
    const Poker::scl::CImageResize scaler = m_loader.makeScaler();
    EXPECT_EQ(scaler.getOriginalSize(), Poker::scl::CSize(1024, 768));
    EXPECT_EQ(scaler.getCurrentSize(), Poker::scl::CSize(1024, 768 - 78));
    {
        CScalingContextGuard guard(m_loader);
        m_loader.clearSafeAreaInsets();
        m_loader.clearWindowSizes();
        EXPECT_FALSE(m_loader.isScalingNeeded());
    }
    EXPECT_EQ(m_loader.getSafeAreaInsets().top, 44);
}

TEST_F(ResLoaderCoreTest, AspectRatioClasses) {
    load("<res/>");
    // Without insets the default class serves, whatever the screen.
    m_loader.detectAspectRatio(nullptr);
    EXPECT_EQ(m_loader.getAspectRatioClass(), 9);
    EXPECT_DOUBLE_EQ(CResLoader::aspectRatioValue(0), 4.0 / 3.0);
    EXPECT_DOUBLE_EQ(CResLoader::aspectRatioValue(10), 4.0 / 3.0);
    EXPECT_DOUBLE_EQ(CResLoader::aspectRatioValue(4), 16.0 / 9.0);
    const char* names[] = {"4x3", "13x6", "185x9", "2x1", "16x9", "17x10", "5x3", "16x10", "3x2", "4x3", "4x3"};
    for (int c = 0; c <= 10; ++c) EXPECT_STREQ(CResLoader::aspectRatioName(c), names[c]) << c;
    // With insets the screen less the insets decides (the offscreen screen is 800 x 600).
    const QSize screen = QGuiApplication::primaryScreen()->size();
    struct Case {
        int top;
        int bottom;
        int ratioClass;
    } cases[] = {{screen.height() - screen.width() * 9 / 16, 0, 4}, {10, 0, 9}, {0, screen.height(), 9},
                 {screen.height() - screen.width() / 2, 0, 3}};
    for (const auto& c : cases) {
        m_loader.setSafeAreaInsets(0, c.top, 0, c.bottom);
        m_loader.detectAspectRatio(nullptr);
        EXPECT_EQ(m_loader.getAspectRatioClass(), c.ratioClass) << c.top << " " << c.bottom;
    }
    m_loader.clearSafeAreaInsets();
    m_loader.setAspectRatio(7);
    EXPECT_EQ(m_loader.getAspectRatioClass(), 7);
    EXPECT_STREQ(m_loader.aspectRatioName(), "16x10");
}
