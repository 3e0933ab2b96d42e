#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QPixmap>

#include "../gui/base/SkinTestUtil.h"
#include "gui/base/guiresdataprovider.h"
#include "gui/base/guiresloader.h"
#include "tvl/Core/Exception.h"
#include "utils/SkinIconsTable.h"

using namespace Poker;
using tvl::base::CStringUtf8;

namespace {

// A strip of eight 10 x 10 icons; icon k is the grey (k * 30, k * 30, k * 30).
QByteArray stripPng() {
    QImage image(10, 80, QImage::Format_ARGB32);
    for (int k = 0; k < 8; ++k)
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x) image.setPixel(x, k * 10 + y, qRgb(k * 30, k * 30, k * 30));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

int iconRow(const utils::TSkinIconsTable& table, const char* code) {
    const auto it = table.find(code);
    if (it == table.end()) return -1;
    return qRed(it->second->getPixmap().toImage().pixel(5, 5)) / 30;
}

class SkinIconsTableTest : public ::testing::Test {
protected:
    void load(const QByteArray& xml) {
        m_tree.write("skins/client/base/strip.png", stripPng());
        m_tree.loadBaseSkin(xml, m_provider, m_loader);
    }
    skintest::CContentTree m_tree;
    gui::CResFSDataProviderWithNLS m_provider;
    gui::CResLoader m_loader{&m_provider, nullptr};
};

TEST_F(SkinIconsTableTest, RowsByRunningIndexAndIdx) {
    load(
        "<res><lobby><icons cols='1' rows='8'><img src='strip.png'/></icons>"
        "<rows><row code='a'/><row code='b' idx='5'/><row/><row code='c'/><row code='d' idx='1'/>"
        "<row code='d' idx='3'/><row code='far' idx='12'/></rows></lobby>"
        "<plain><rows><row code='a'/></rows></plain></res>");
    utils::TSkinIconsTable table;
    utils::loadSkinIconsTable(table, m_loader, "/lobby");
    EXPECT_EQ(iconRow(table, "a"), 0);
    EXPECT_EQ(iconRow(table, "b"), 5);
    EXPECT_EQ(iconRow(table, "c"), 6);  // a row without a code takes no index
    EXPECT_EQ(iconRow(table, "d"), 3);  // the later row of a code wins
    EXPECT_EQ(iconRow(table, "far"), -1);
    EXPECT_EQ(table.size(), 4u);
    EXPECT_EQ(table.at("a")->size(), scl::CSize(10, 10));

    utils::loadSkinIconsTable(table, m_loader, "/plain");  // no icons: emptied
    EXPECT_TRUE(table.empty());
    utils::loadSkinIconsTable(table, m_loader, "");
    EXPECT_TRUE(table.empty());
}

TEST_F(SkinIconsTableTest, BadIndexKeepsWhatWasRead) {
    load(
        "<res><n><icons cols='1' rows='8'><img src='strip.png'/></icons>"
        "<rows><row code='a'/><row code='b' idx='x'/></rows></n></res>");
    utils::TSkinIconsTable table;
    EXPECT_THROW(utils::loadSkinIconsTable(table, m_loader, "/n"), tvl::base::EConversionException);
    EXPECT_EQ(table.size(), 1u);
}

}  // namespace
