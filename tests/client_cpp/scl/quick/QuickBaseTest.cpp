// The QML window base, the control base's helpers and the image provider.

#include <memory>

#include <QtCore/QUrl>
#include <QtTest/QSignalSpy>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

#include "QuickTestSupport.h"
#include "common/config/QtHelpers.h"
#include "scl/base/sclfont.h"
#include "scl/private/Quick/QtQuickControl.h"
#include "scl/private/Quick/QtQuickImageProvider.h"
#include "scl/ui/istatic.h"
#include "scl/ui/quick/sclquickcontrol.h"
#include "scl/ui/widgets/sclwidgetwindow.h"

namespace Poker {
namespace scl {
namespace {

using tvl::base::CStringUtf8;

// A visible window with three sibling items, each behind a toolkit window.
class QuickWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_window.resize(300, 200);
        m_top = std::make_unique<CQuickWindow>(&m_window, false);
        for (int i = 0; i < 3; ++i) {
            auto* item = new QQuickItem(m_window.contentItem());
            item->setSize(QSizeF(50, 20));
            m_items.emplace_back(std::make_unique<CQuickWindow>(item, true));
        }
    }
    void TearDown() override {
        m_items.clear();
        m_top.reset();
    }

    QQuickWindow m_window;
    std::unique_ptr<CQuickWindow> m_top;
    std::vector<std::unique_ptr<CQuickWindow>> m_items;
};

TEST_F(QuickWindowTest, HidingMarksTheItemAndAnItemHiddenOnlyThroughItsParentIsNotHidden) {
    CQuickWindow& child = *m_items[0];
    QQuickItem* item = child.qItem();
    EXPECT_FALSE(child.isHidden());
    child.showWindowImmediately(false);
    EXPECT_TRUE(child.isHidden());
    EXPECT_TRUE(item->property("hidden").toBool());
    child.showWindowImmediately(true);
    EXPECT_FALSE(item->property("hidden").isValid());
    EXPECT_TRUE(item->isVisible());

    // A grandchild under a hidden parent is invisible but not hidden: showing it changes nothing.
    auto* grandItem = new QQuickItem(item);
    CQuickWindow grand(grandItem, true);
    child.showWindowImmediately(false);
    EXPECT_FALSE(grandItem->isVisible());
    EXPECT_FALSE(grand.isHidden());
    grand.showWindowImmediately(true);
    EXPECT_FALSE(grandItem->property("hidden").isValid());
    EXPECT_TRUE(child.isHidden());
}

TEST_F(QuickWindowTest, StackingKeepsTheOrderWhereNothingIsToMoveAndIgnoresTheOtherBackEnd) {
    QQuickItem* content = m_window.contentItem();
    const QList<QQuickItem*> before = content->childItems();
    m_items[2]->raise();
    m_items[0]->lower();
    EXPECT_EQ(content->childItems(), before);
    m_items[0]->raise();
    EXPECT_EQ(content->childItems().last(), m_items[0]->qItem());
    m_items[0]->lower();
    EXPECT_EQ(content->childItems().first(), m_items[0]->qItem());

    QWidget widget;
    CWidgetWindow widgetWindow(&widget, false);
    const QList<QQuickItem*> order = content->childItems();
    m_items[1]->stackUnder(&widgetWindow);
    m_items[1]->setParent(&widgetWindow);
    EXPECT_EQ(content->childItems(), order);
    EXPECT_EQ(m_items[1]->getParent(false), m_top.get());
    m_items[2]->stackUnder(m_items[0].get());
    const QList<QQuickItem*> after = content->childItems();
    EXPECT_LT(after.indexOf(m_items[2]->qItem()), after.indexOf(m_items[0]->qItem()));
}

TEST_F(QuickWindowTest, ItemsAnswerLikeChildWindows) {
    CQuickWindow& child = *m_items[1];
    EXPECT_TRUE(child.getStyleSheet().empty());
    EXPECT_FALSE(child.close());
    EXPECT_FALSE(child.isTopLevel());
    EXPECT_TRUE(m_top->isTopLevel());
    EXPECT_EQ(child.windowingSubsystem(), WindowingSubsystem::wsQuick);
    child.setPosition(CPosition(7, 9, 41, 13, 0, 0));
    const CPosition frame = child.getFramePosition();
    EXPECT_EQ(frame.x, 7);
    EXPECT_EQ(frame.y, 9);
    EXPECT_EQ(frame.width, 41);
    EXPECT_EQ(child.getPosition().height, 13);
    EXPECT_TRUE(m_top->isAncestorOf(&child));
    EXPECT_FALSE(child.isAncestorOf(m_top.get()));
}

TEST_F(QuickWindowTest, AGrabOfAShownItemDrawsItsPixels) {
    auto* rect = qobject_cast<QQuickItem*>([&]() {
        QQmlComponent component(QtQuickControl::sharedEngine());
        component.setData("import QtQuick 2.12\nRectangle { color: \"#ff0000\"; width: 20; height: 10 }", QUrl());
        return component.create();
    }());
    ASSERT_NE(rect, nullptr);
    rect->setParentItem(m_window.contentItem());
    CQuickWindow window(rect, true);
    m_window.show();
    ASSERT_TRUE(quicktest::waitFor([&]() { return m_window.isExposed(); }));
    CImage image;
    ASSERT_TRUE(window.grab(image, CPoint(0, 0)));
    EXPECT_EQ(image.width(), 20);
    EXPECT_EQ(image.getPixmap().toImage().pixelColor(5, 5), QColor(255, 0, 0));
}

TEST(QuickControlHelpers, SetItemTextTurnsAmpersandsLineBreaksAndMarkupAsTheControlsExpect) {
    struct CCase {
        const char* text;
        bool own;  // marked as the client's own rich text
        const char* shown;
        const char* wrapMode;  // null: not touched
        int format;            // Text.PlainText 0, Text.RichText 1
    };
    const CCase cases[] = {
        {"Fish && Chips", false, "Fish & Chips", "NoWrap", 0},
        {"two\nlines", false, "two\nlines", "Wrap", 0},
        {"<b>bold</b>\n", true, "<b>bold</b>", "Wrap", 1},
        {"<b>bold</b>\nmore", true, "<b>bold</b><br>more", "Wrap", 1},
        // Markup that is not the client's own stays as typed, line breaks included.
        {"<b>bold</b>\nmore", false, "<b>bold</b>\nmore", "Wrap", 0},
        {"<img src=\"http://127.0.0.1:1/x.png\"/>", false, "<img src=\"http://127.0.0.1:1/x.png\"/>", "NoWrap", 0},
        // Marked but without markup: plain.
        {"a < b", true, "a < b", "NoWrap", 0},
        {"", false, "", nullptr, 0},
    };
    QQmlComponent component(QtQuickControl::sharedEngine());
    component.setData("import QtQuick 2.12\nText { width: 400 }", QUrl());
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.text);
        std::unique_ptr<QObject> text(component.create());
        ASSERT_NE(text, nullptr);
        text->setProperty("wrapMode", 3);  // WrapAnywhere: neither value setItemText writes
        text->setProperty("textFormat", 2);  // AutoText: what a QML text starts with
        QtQuickControl::setItemText(text.get(), CStringUtf8(c.text), nullptr, c.own);
        EXPECT_EQ(text->property("text").toString(), QString::fromUtf8(c.shown));
        EXPECT_EQ(text->property("textFormat").toInt(), c.format);
        const int wrap = text->property("wrapMode").toInt();
        if (c.wrapMode == nullptr) {
            EXPECT_EQ(wrap, 3);
        } else {
            EXPECT_EQ(wrap, std::string(c.wrapMode) == "Wrap" ? 4 : 0);
        }
    }
}

TEST(QuickControlHelpers, AOneLineTextIsElidedToTheItemWidthWithTheGivenFont) {
    QQmlComponent component(QtQuickControl::sharedEngine());
    component.setData("import QtQuick 2.12\nText { width: 40 }", QUrl());
    std::unique_ptr<QObject> text(component.create());
    CFont font;
    font.setSize(12);
    QtQuickControl::setItemText(text.get(), CStringUtf8("a rather long caption for forty pixels"), &font);
    const QString shown = text->property("text").toString();
    EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
    EXPECT_LT(shown.size(), 20);
}

TEST(QuickControlHelpers, SetEnumPropertyChangesNothingForAnUnknownKeyOrEnumerator) {
    QQmlComponent component(QtQuickControl::sharedEngine());
    component.setData("import QtQuick 2.12\nText { wrapMode: Text.WordWrap }", QUrl());
    std::unique_ptr<QObject> text(component.create());
    EXPECT_FALSE(QtQuickControl::setEnumProperty(text.get(), "wrapMode", "WrapMode", "Sideways"));
    EXPECT_FALSE(QtQuickControl::setEnumProperty(text.get(), "wrapMode", "NoSuchEnum", "Wrap"));
    EXPECT_FALSE(QtQuickControl::setEnumProperty(nullptr, "wrapMode", "WrapMode", "Wrap"));
    EXPECT_EQ(text->property("wrapMode").toInt(), 1);
    EXPECT_TRUE(QtQuickControl::setEnumProperty(text.get(), "wrapMode", "WrapMode", "NoWrap"));
    EXPECT_EQ(text->property("wrapMode").toInt(), 0);
}

// A label gives the image helpers a control with a provider.
class QuickImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_window.resize(200, 100);
        m_top = std::make_unique<CQuickWindow>(&m_window, false);
        m_label.reset(IStatic::createInstance(WindowingSubsystem::wsQuick));
        m_label->applySkin(m_top.get(), CPosition(0, 0, 40, 20, 0, 0), CStringUtf8("x"), CFont(), 0, 7);
        ASSERT_TRUE(WIN(m_label.get())->isWindow());
        m_control = dynamic_cast<CQuickControl*>(m_label.get())->quickControl();
        QQmlComponent component(QtQuickControl::sharedEngine());
        component.setData("import QtQuick 2.12\nImage { cache: false }", QUrl());
        m_image.reset(qobject_cast<QQuickItem*>(component.create()));
        m_image->setParentItem(m_window.contentItem());
    }
    void TearDown() override {
        m_image.reset();
        m_label.reset();
        m_top.reset();
    }

    QQuickWindow m_window;
    std::unique_ptr<CQuickWindow> m_top;
    std::unique_ptr<IStatic> m_label;
    QtQuickControl* m_control = nullptr;
    std::unique_ptr<QQuickItem> m_image;
};

TEST_F(QuickImageTest, PublishingThePictureShownDoesNothingButAfterAClearItShowsAgain) {
    const CImage picture = quicktest::makeStrip(8, 8, 1);
    m_control->setImageSource(m_image.get(), picture, CStringUtf8("bg"));
    const QUrl url = m_image->property("source").toUrl();
    EXPECT_EQ(url.scheme(), QStringLiteral("image"));
    EXPECT_TRUE(url.path().endsWith(QStringLiteral("/bg")));
    ASSERT_TRUE(quicktest::waitFor([&]() { return m_image->property("status").toInt() == 1; }));

    QSignalSpy sourceChanges(m_image.get(), SIGNAL(sourceChanged(QUrl)));
    m_control->setImageSource(m_image.get(), picture, CStringUtf8("bg"));
    EXPECT_EQ(sourceChanges.count(), 0);
    EXPECT_EQ(m_image->property("source").toUrl(), url);

    m_control->setImageSource(m_image.get(), CImage(), CStringUtf8("bg"));
    EXPECT_TRUE(m_image->property("source").toUrl().isEmpty());
    // The same picture once more must show again, not be taken for the one shown.
    m_control->setImageSource(m_image.get(), picture, CStringUtf8("bg"));
    EXPECT_EQ(m_image->property("source").toUrl(), url);
    ASSERT_TRUE(quicktest::waitFor([&]() { return m_image->property("status").toInt() == 1; }));
    EXPECT_EQ(m_image->property("sourceSize").toSize(), QSize(8, 8));
}

TEST_F(QuickImageTest, TheProviderServesAPictureAsOftenAsItIsAskedAndKeepsTheLastOfAnId) {
    QtQuickImageProvider* provider = m_control->imageProvider();
    ASSERT_NE(provider, nullptr);
    provider->setImage(CStringUtf8("a"), quicktest::makeStrip(4, 4, 1));
    provider->setImage(CStringUtf8("a"), quicktest::makeStrip(6, 3, 1));
    QSize size;
    for (int round = 0; round < 2; ++round) {
        const QPixmap served = provider->requestPixmap(QStringLiteral("a"), &size, QSize(1, 1));
        EXPECT_EQ(served.size(), QSize(6, 3));
        EXPECT_EQ(size, QSize(6, 3));
    }
    provider->setImage(CStringUtf8("b"), CImage());
    EXPECT_FALSE(provider->hasImage(CStringUtf8("b")));
    provider->setImage(CStringUtf8("a"), CImage());
    EXPECT_TRUE(provider->requestPixmap(QStringLiteral("a"), &size, QSize()).isNull());
    EXPECT_TRUE(provider->providerId().startsWith(QStringLiteral("CQuickStatic-")));
}

}  // namespace
}  // namespace scl
}  // namespace Poker
