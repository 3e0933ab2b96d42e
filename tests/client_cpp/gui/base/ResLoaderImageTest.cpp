// Image elements: sources and rpath prefixes, plain boxes, image matrices
// with cell offsets, icons, character images and the choice among image sets.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QColor>
#include <QImage>

#include "SkinTestUtil.h"
#include "gui/base/guiresdataprovider.h"
#include "gui/base/guiresloader.h"
#include "scl/base/sclimage.h"
#include "scl/base/sclimagematrix.h"
#include "scl/base/sclimagewithpoint.h"

using tvl::base::CStringUtf8;
using tvl::base::xml::CXmlElem;
using namespace Poker::gui;
using Poker::scl::CImage;
using Poker::scl::CImageMatrix;
using Poker::scl::CSize;
using skintest::pngBytes;
using skintest::str;

namespace {

class ResLoaderImageTest : public ::testing::Test {
protected:
    void load(const QByteArray& xml) {
        m_tree.loadBaseSkin(xml, m_provider, m_loader);
    }
    void png(const QString& name, int width, int height) { m_tree.write("skins/client/base/" + name, pngBytes(width, height, Qt::red)); }
    CXmlElem img(const char* path) { return m_loader.getNode(path).child("img"); }

    skintest::CContentTree m_tree;
    CResFSDataProviderWithNLS m_provider;
    CResLoader m_loader{&m_provider, nullptr};
};

}  // namespace

TEST_F(ResLoaderImageTest, SourcesAndPrefixes) {
    load("<res><rpath src='images/'/>"
         "<form><rpath src='lobby/'/><a><img src='x.png'/></a><b><img src='/abs.png'/></b></form>"
         "<stop><rpath src='/top/'/><in><rpath src='mid/'/><c><img src='y.png'/></c></in></stop>"
         "<ov><rpath src='plain/' src-override='special/'/><d><img src='z.png'/></d></ov></res>");
    EXPECT_EQ(str(m_loader.imageSource(img("/form/a"), "")), "images/lobby/x.png");  // outer prefix first
    EXPECT_EQ(str(m_loader.imageSource(img("/form/b"), "")), "/abs.png");
    EXPECT_EQ(str(m_loader.imageSource(img("/stop/in/c"), "")), "/top/mid/y.png");  // an absolute rpath stops the climb
    EXPECT_EQ(str(m_loader.imageSource(img("/ov/d"), "")), "images/plain/z.png");    // the override file is missing
    png("images/special/z.png", 4, 4);
    EXPECT_EQ(str(m_loader.imageSource(img("/ov/d"), "")), "images/special/z.png");
    EXPECT_EQ(str(m_loader.imageSource(img("/ov/d"), "given.png")), "given.png");
}

TEST_F(ResLoaderImageTest, PlainBoxesAndSizes) {
    load("<res><box><img w='20' h='10'/></box><red><img w='20' h='10' color=' #FF0000 '/></red>"
         "<zero><img w='0' h='10'/></zero><wh><img src='big.png' w='30' h='12'><pos w='5' h='5'/></img></wh>"
         "<posonly><img src='missing.png'><pos x='2' y='2' w='7' h='9'/></img></posonly>"
         "<file><img src='big.png'/></file></res>");
    png("big.png", 40, 16);
    CImage image;
    ASSERT_TRUE(m_loader.readImage("/box", image, "img"));
    EXPECT_EQ(image.size(), CSize(20, 10));
    EXPECT_EQ(image.getPixmap().toImage().pixelColor(1, 1).alpha(), 0);  // colour 0 is fully transparent
    ASSERT_TRUE(m_loader.readImage("/red", image, "img"));
    EXPECT_EQ(image.getPixmap().toImage().pixelColor(1, 1), QColor(255, 0, 0));
    EXPECT_FALSE(m_loader.readImage("/zero", image, "img"));
    EXPECT_FALSE(m_loader.readImage("/zero", image, "nothing"));

    CSize size;
    ASSERT_TRUE(m_loader.readImageSize(img("/wh"), size));
    EXPECT_EQ(size, CSize(30, 12));
    ASSERT_TRUE(m_loader.readImageSize(img("/posonly"), size));  // the file is never opened
    EXPECT_EQ(size, CSize(7, 9));
    ASSERT_TRUE(m_loader.readImageSize(img("/file"), size));
    EXPECT_EQ(size, CSize(40, 16));
    ASSERT_TRUE(m_loader.readImage("/wh", image, "img"));
    EXPECT_EQ(image.size(), CSize(30, 12));
}

TEST_F(ResLoaderImageTest, MatricesWithCellOffsets) {
    load("<res><ctl><img src='strip.png'/><offsets>"
         "<offset row='1' col='0' l='2' t='1' r='3' b='4'/><offset row='3' col='0' l='9'/><offset row='0' col='0'/>"
         "</offsets></ctl>"
         "<m><imgm cols='2' rows='2'><img src='strip.png'/></imgm></m><bad><imgm cols='x' rows='1'><img src='strip.png'/></imgm></bad>"
         "<nocols><imgm rows='1'><img src='strip.png'/></imgm></nocols></res>");
    png("strip.png", 40, 60);
    CImageMatrix matrix;
    ASSERT_TRUE(m_loader.buildImageMatrix(img("/ctl"), matrix, 1, 3));
    EXPECT_EQ(matrix.rows(), 3);
    EXPECT_EQ(matrix.imageAt(0, 0).size(), CSize(40, 20));
    EXPECT_EQ(matrix.imageAt(0, 1).size(), CSize(35, 15));  // the row of the number of rows is ignored
    EXPECT_EQ(matrix.cellWidth(), 40);
    EXPECT_FALSE(m_loader.buildImageMatrix(img("/ctl"), matrix, 0, 3));

    ASSERT_TRUE(m_loader.readImageMatrix("/m", matrix, "imgm"));
    EXPECT_EQ(matrix.cols(), 2);
    EXPECT_EQ(matrix.imageAt(1, 1).size(), CSize(20, 30));
    EXPECT_THROW(m_loader.readImageMatrix("/bad", matrix, "imgm"), tvl::base::EConversionException);
    EXPECT_FALSE(m_loader.readImageMatrix("/nocols", matrix, "imgm"));
}

TEST_F(ResLoaderImageTest, IconsAndCharacterImages) {
    load("<res><ctl><icons><icon id='a' src='a.png'/><icon id='gone' src='none.png'/><icon src='a.png'/></icons></ctl>"
         "<chars><img char='1' src='a.png'/><img char='1' src='b.png'/><img src='a.png'/><img char='2' src='none.png'/></chars>"
         "<mx cols='1' rows='3'><img src='strip.png'/><e id='first' imgIndex='0'/><e id='far' imgIndex='7'/><e id='x'/></mx></res>");
    png("a.png", 8, 8);
    png("b.png", 9, 9);
    png("strip.png", 10, 30);
    std::vector<CSkinIcon> icons;
    m_loader.readIconList(m_loader.getNode("/ctl"), icons);
    ASSERT_EQ(icons.size(), 2u);
    EXPECT_EQ(str(icons[0].m_id), "a");
    EXPECT_EQ(str(icons[1].m_id), "");
    std::map<CStringUtf8, CImage> chars;
    ASSERT_TRUE(m_loader.readCharImages("/chars", chars));
    ASSERT_EQ(chars.size(), 1u);
    EXPECT_EQ(chars.begin()->second.width(), 9);  // the later image of the same character
    m_loader.readIconMatrix(m_loader.getNode("/mx"), icons);
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_EQ(str(icons[0].m_id), "first");
    EXPECT_EQ(icons[0].m_image->size(), CSize(10, 10));
}

TEST_F(ResLoaderImageTest, NameSuffixesAndAnchorOffset) {
    EXPECT_EQ(str(CResLoader::insertNameSuffix("cards/ace.png", "16x9", true)), "cards/ace.16x9.png");
    EXPECT_EQ(str(CResLoader::insertNameSuffix("cards/ace.png", 3, true)), "cards/ace.3.png");
    EXPECT_EQ(str(CResLoader::insertNameSuffix("cards/ace.png", "@2x", false)), "cards/ace@2x.png");
    EXPECT_EQ(str(CResLoader::insertNameSuffix("blue.set/back", "16x9", true)), "blue.16x9.set/back");
    EXPECT_EQ(str(CResLoader::insertNameSuffix("noext", "5", true)), "noext.5");
    Poker::scl::CPosition p(10, 0, 5, 0, 1, 0);
    p.widthSet = true;
    CResLoader::applyAnchorOffset(p);
    EXPECT_EQ(p.x, 12);
}

TEST_F(ResLoaderImageTest, ImageSetChoiceWhenScaled) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, CSize>> files;
        int ratioClass;
        const char* chosen;  // empty: the source itself
    } cases[] = {
        {"worked example", {{"btn.png", {100, 40}}, {"btn.1.png", {120, 48}}, {"btn.2.png", {150, 60}}, {"btn@2x.png", {200, 80}}}, 4, "btn.2.png"},
        {"aspect fallback", {{"btn.png", {100, 40}}, {"btn.16x10.png", {140, 56}}}, 4, "btn.16x10.png"},
        {"larger aspect file still taken", {{"btn.png", {100, 40}}, {"btn.4x3.png", {400, 160}}}, 9, "btn.4x3.png"},
        {"nothing but the source", {{"btn.png", {100, 40}}}, 9, ""},
        {"steps below the target", {{"btn.png", {100, 40}}, {"btn.1.png", {130, 52}}, {"btn.2.png", {160, 64}}}, 9, "btn.1.png"},
    };
    for (const auto& c : cases) {
        skintest::CContentTree tree;
        for (const auto& f : c.files) tree.write(QString("skins/client/base/") + f.first, pngBytes(f.second.width, f.second.height));
        CResFSDataProvider provider;
        CResLoader loader(&provider, nullptr);
        tree.loadBaseSkin("<res><b><resize w='K' h='K'/><img src='btn.png'/></b></res>", provider, loader);
        loader.setWindowSizes({1000, 800}, {1500, 1200});
        loader.setAspectRatio(c.ratioClass);
        Poker::scl::CImageResize scaler = loader.makeScaler();
        Poker::scl::CResizeInfo rule(0, 0, 2, 2);
        scaler.setResizeInfo(rule);
        bool templateUsable = false;
        const CXmlElem element = loader.getNode("/b").child("img");
        EXPECT_EQ(str(loader.chooseImageVariant(element, "btn.png", {100, 40}, scaler, 1, 1, "", templateUsable)), c.chosen)
            << c.name;
        EXPECT_TRUE(templateUsable);
    }
}

TEST_F(ResLoaderImageTest, ApplyToScaledResizesTheImage) {
    load("<res><b><resize w='K' h='K' apply-to-scaled='true'/><img src='btn.png'/></b>"
         "<f><resize w='K' h='K'/><img src='btn.png'/></f></res>");
    png("btn.png", 100, 40);
    m_loader.setWindowSizes({1000, 800}, {1500, 1200});
    CImage image;
    ASSERT_TRUE(m_loader.readImage("/b", image, "img"));
    EXPECT_EQ(image.size(), CSize(150, 60));
    ASSERT_TRUE(m_loader.readImage("/f", image, "img"));
    EXPECT_EQ(image.size(), CSize(100, 40));
}

TEST_F(ResLoaderImageTest, ImagesWithADrawingPoint) {
    load("<res><chip><img src='chip.png'/><pos x='50' y='40' align='center' valign='bottom'/></chip>"
         "<lost><img src='none.png'/><pos x='5' y='6'/></lost><nopos><img src='chip.png'/></nopos></res>");
    png("chip.png", 20, 10);
    Poker::scl::CImageWithPoint chip;
    ASSERT_TRUE(m_loader.readImageWithPoint("/chip", chip));
    EXPECT_EQ(chip.getPoint(), Poker::scl::CPoint(40, 30));  // the top-left corner after the anchors, at the image's size
    Poker::scl::CImageWithPoint lost;
    EXPECT_FALSE(m_loader.readImageWithPoint("/lost", lost));
    EXPECT_TRUE(m_loader.parseImageWithPoint(m_loader.getNode("/lost"), lost));  // the point counts without the image
    EXPECT_EQ(lost.getPoint(), Poker::scl::CPoint(5, 6));
    EXPECT_FALSE(m_loader.parseImageWithPoint(m_loader.getNode("/nopos"), lost));
}
