// The scene's item groups, its QML documents' functions, the seat tooltip
// and redraws: what is made, kept, replaced or removed.

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <QQuickItem>
#include <QPointF>
#include <QVariant>
#include <QVector3D>

#include <algorithm>

#include "QuickSceneTestSupport.h"
#include "common/config/QtHelpers.h"

namespace quickscenetest {
namespace {

using Poker::gui::CTableQuickSceneItemGroup;
using Poker::scl::CGraphicsText;
using Poker::scl::CImage;
using Poker::scl::CImageWithPoint;
using Poker::scl::CPoint;
using Poker::scl::CPosition;

CImage solid(int width, int height, QColor colour) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    CImage out;
    out.setPixmap(QPixmap::fromImage(image));
    return out;
}

CGraphicsText textAt(const char* text, int x, int y, int width, int height) {
    CPosition place(x, y, width, height, 0, 0);
    place.widthSet = true;
    place.heightSet = true;
    return CGraphicsText(CStringUtf8(text), place);
}

QObject* callFunction(QObject* target, const char* function, const QVariant& a = QVariant(),
                      const QVariant& b = QVariant()) {
    QVariant result;
    bool ok = false;
    if (!a.isValid()) {
        ok = QMetaObject::invokeMethod(target, function, Qt::DirectConnection, Q_RETURN_ARG(QVariant, result));
    } else if (!b.isValid()) {
        ok = QMetaObject::invokeMethod(target, function, Qt::DirectConnection, Q_RETURN_ARG(QVariant, result),
                                      Q_ARG(QVariant, a));
    } else {
        ok = QMetaObject::invokeMethod(target, function, Qt::DirectConnection, Q_RETURN_ARG(QVariant, result),
                                      Q_ARG(QVariant, a), Q_ARG(QVariant, b));
    }
    EXPECT_TRUE(ok) << function;
    return result.value<QObject*>();
}

QVariant object(QObject* item) { return QVariant::fromValue(item); }

using TableQuickSceneItemsTest = CSceneTest;

TEST_F(TableQuickSceneItemsTest, EveryFactoryOfTheSceneDocumentMakesItsNamedObject) {
    makeScene(6);
    QObject* scene = m_scene->rootItem();
    const std::pair<const char*, const char*> kFactories[] = {
        {"createXAnimator", "xAnimator"},           {"createYAnimator", "yAnimator"},
        {"createPauseAnimation", "pauseAnimation"}, {"createNumberAnimation", "numberAnimation"},
        {"createOpacityAnimator", "opacityAnimator"}, {"createRotationAnimator", "rotationAnimator"},
        {"createRotation", "rotation"},             {"createScale", "scale"},
        {"createTranslate", "translate"},           {"createParallelAnimationGroup", "parallelAnimation"},
        {"createSequentialAnimationGroup", "sequentialAnimation"},
    };
    for (const auto& factory : kFactories) {
        QObject* made = callFunction(scene, factory.first);
        ASSERT_NE(made, nullptr) << factory.first;
        EXPECT_EQ(made->objectName(), QString::fromLatin1(factory.second));
        EXPECT_EQ(made->parent(), scene) << factory.first;
    }
}

TEST_F(TableQuickSceneItemsTest, GroupsAddCountAndRemoveTheirAnimationsAndSayWhatTheyCannotFind) {
    makeScene(6);
    QObject* group = m_scene->createSequentialAnimationGroup();
    ASSERT_NE(group, nullptr);
    QObject* first = callFunction(m_scene->rootItem(), "createPauseAnimation");
    QObject* second = callFunction(m_scene->rootItem(), "createXAnimator");
    EXPECT_TRUE(m_scene->addAnimation(first, group));
    EXPECT_TRUE(m_scene->addAnimation(second, group));
    EXPECT_EQ(m_scene->animationCount(group), 2);
    EXPECT_EQ(m_scene->animationAt(group, 1), second);
    EXPECT_EQ(m_scene->animationAt(group, 2), nullptr);
    EXPECT_EQ(m_scene->animationAt(group, -1), nullptr);
    takeDebugLines();
    EXPECT_EQ(m_scene->removeAnimationAt(group, 5), nullptr);
    EXPECT_TRUE(takeDebugLines().contains(QStringLiteral("removeAnimationAt(): invalid item index 5")));
    EXPECT_EQ(m_scene->removeAnimationAt(group, 0), first);
    EXPECT_EQ(m_scene->animationCount(group), 1);
    QVariant removed;
    ASSERT_TRUE(QMetaObject::invokeMethod(group, "removeAnimation", Qt::DirectConnection,
                                          Q_RETURN_ARG(QVariant, removed), Q_ARG(QVariant, object(first))));
    EXPECT_FALSE(removed.toBool());
    EXPECT_TRUE(takeDebugLines().contains(QStringLiteral("removeAnimation(): the item not found!")));
    ASSERT_TRUE(QMetaObject::invokeMethod(group, "removeAnimation", Qt::DirectConnection,
                                          Q_RETURN_ARG(QVariant, removed), Q_ARG(QVariant, object(second))));
    EXPECT_TRUE(removed.toBool());
    EXPECT_EQ(m_scene->animationCount(group), 0);
    delete first;
    delete second;
}

TEST_F(TableQuickSceneItemsTest, ATransformReplacesTheOneOfItsNameAndARotationAnimationTurnsTheItem) {
    makeScene(6);
    QObject* scene = m_scene->rootItem();
    auto* probe = m_scene->tableItemGroup()->updateImageItem("probe", std::uint64_t{0}, solid(10, 10, Qt::red),
                                                            CPoint(0, 0), 1, 255);
    QObject* item = probe->qItem();
    QObject* scale = callFunction(scene, "createScale");
    QObject* rotation = callFunction(scene, "createRotation");
    QObject* otherScale = callFunction(scene, "createScale");
    callFunction(scene, "addItemTransform", object(item), object(scale));
    callFunction(scene, "addItemTransform", object(item), object(rotation));
    callFunction(scene, "addItemTransform", object(item), object(otherScale));
    QVariant list;
    ASSERT_TRUE(QMetaObject::invokeMethod(scene, "itemTransform", Qt::DirectConnection, Q_RETURN_ARG(QVariant, list),
                                          Q_ARG(QVariant, object(item))));
    const QVariantList transforms = list.toList();
    ASSERT_EQ(transforms.size(), 2);
    EXPECT_EQ(transforms[0].value<QObject*>(), rotation);
    EXPECT_EQ(transforms[1].value<QObject*>(), otherScale);
    callFunction(scene, "resetItemScalingTransform", object(item));
    ASSERT_TRUE(QMetaObject::invokeMethod(scene, "itemTransform", Qt::DirectConnection, Q_RETURN_ARG(QVariant, list),
                                          Q_ARG(QVariant, object(item))));
    EXPECT_EQ(list.toList().size(), 1) << "only the rotation stays";

    QVariant made;
    ASSERT_TRUE(QMetaObject::invokeMethod(scene, "createItemRotationAnimation", Qt::DirectConnection,
                                          Q_RETURN_ARG(QVariant, made), Q_ARG(QVariant, object(item)),
                                          Q_ARG(QVariant, QVariant::fromValue(QVector3D(0, 1, 0))),
                                          Q_ARG(QVariant, QVariant::fromValue(QPointF(5, 5))), Q_ARG(QVariant, 30)));
    QObject* animation = made.value<QObject*>();
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->objectName(), QStringLiteral("numberAnimation"));
    EXPECT_EQ(animation->property("property").toString(), QStringLiteral("angle"));
    QObject* turned = animation->property("target").value<QObject*>();
    ASSERT_NE(turned, nullptr);
    EXPECT_EQ(turned->property("angle").toDouble(), 30.0);
}

TEST_F(TableQuickSceneItemsTest, TextItemsAreRemovedWhenEmptyOrWithoutRoomAndUpdatedInPlace) {
    makeScene(6);
    CTableQuickSceneItemGroup& group = *m_scene->tableItemGroup();
    auto* made = group.updateTextItem("label", std::uint64_t{1}, textAt("Hello", 10, 10, 80, 16), 1000);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->qItem()->z(), 1000);
    const std::uint64_t created = group.createdCount();
    EXPECT_EQ(group.updateTextItem("label", std::uint64_t{1}, textAt("Again", 20, 12, 80, 16),
                                   CTableQuickSceneItemGroup::kKeepZ),
              made);
    EXPECT_EQ(group.createdCount(), created) << "updated in place";
    EXPECT_EQ(made->qItem()->position(), QPointF(20, 12));
    EXPECT_EQ(made->qItem()->z(), 1000) << "kept";
    const struct {
        const char* what;
        CGraphicsText text;
    } kRemoving[] = {
        {"empty text", textAt("", 10, 10, 80, 16)},
        {"no width", textAt("Hello", 10, 10, 0, 16)},
        {"no height", textAt("Hello", 10, 10, 80, 0)},
    };
    for (const auto& entry : kRemoving) {
        group.updateTextItem("label", std::uint64_t{1}, textAt("Hello", 10, 10, 80, 16), 1000);
        EXPECT_EQ(group.updateTextItem("label", std::uint64_t{1}, entry.text, 1000), nullptr) << entry.what;
        EXPECT_EQ(group.findItem("label", std::uint64_t{1}), nullptr) << entry.what;
    }
}

TEST_F(TableQuickSceneItemsTest, ImageItemsReloadOnlyAChangedPictureAndATagChangeMakesANewItem) {
    makeScene(6);
    CTableQuickSceneItemGroup& group = *m_scene->tableItemGroup();
    const CImage red = solid(20, 10, Qt::red);
    const CImage blue = solid(20, 10, Qt::blue);
    group.updateImageItem("chip", std::uint64_t{0}, CImageWithPoint(CPoint(5, 5), red), "a", 6000, 128);
    const std::uint64_t created = group.createdCount();
    const std::uint64_t loaded = group.loadedPictureCount();
    auto* moved = group.updateImageItem("chip", std::uint64_t{0}, CImageWithPoint(CPoint(50, 60), red), "a", 6000, 255);
    EXPECT_EQ(group.createdCount(), created);
    EXPECT_EQ(group.loadedPictureCount(), loaded) << "the same pixmap is not loaded again";
    EXPECT_EQ(moved->qItem()->position(), QPointF(50, 60));
    EXPECT_DOUBLE_EQ(moved->qItem()->opacity(), 1.0);
    group.updateImageItem("chip", std::uint64_t{0}, CImageWithPoint(CPoint(50, 60), blue), "a", 6000, 255);
    EXPECT_EQ(group.createdCount(), created);
    EXPECT_EQ(group.loadedPictureCount(), loaded + 1) << "a changed picture is loaded";
    group.updateImageItem("chip", std::uint64_t{0}, CImageWithPoint(CPoint(50, 60), blue), "b", 6000, 255);
    EXPECT_EQ(group.createdCount(), created + 1) << "another tag, another item";
    EXPECT_EQ(group.size(), 1u);
    EXPECT_EQ(group.updateImageItem("chip", std::uint64_t{0}, CImageWithPoint(), "b", 6000, 255), nullptr);
    EXPECT_TRUE(group.empty()) << "a null picture removes the item";
}

TEST_F(TableQuickSceneItemsTest, NamesAddressTheirOwnFamilyOnly) {
    makeScene(6);
    CTableQuickSceneItemGroup& group = *m_scene->tableItemGroup();
    const CImage red = solid(4, 4, Qt::red);
    for (std::uint64_t i = 0; i < 3; ++i) group.updateImageItem("card", i, red, CPoint(0, 0), 1, 255);
    group.updateImageItem("cardBack", std::uint64_t{0}, red, CPoint(0, 0), 1, 255);
    EXPECT_EQ(group.itemsWithName("card").size(), 3u);
    group.removeItemsWithName("card");
    EXPECT_EQ(group.size(), 1u);
    EXPECT_NE(group.findItem("cardBack", std::uint64_t{0}), nullptr) << "a longer name is another family";
    // The form without an index is the text index left empty.
    auto* plain = group.updateImageItem("single", CImageWithPoint(CPoint(0, 0), red), 1, 255);
    EXPECT_EQ(group.findItem("single", CStringUtf8()), plain);
    const auto list = group.itemList();
    const bool listed = std::any_of(list.begin(), list.end(), [](const CTableQuickSceneItemGroup::CEntry& e) {
        return e.name == CStringUtf8("cardBack") && e.index == CStringUtf8("0");
    });
    EXPECT_TRUE(listed);
}

TEST_F(TableQuickSceneItemsTest, TheSceneScalesUniformlyOnlyWhileTheProportionsHold) {
    makeScene(6);
    QQuickItem* root = m_scene->rootItem();
    const int width = m_graphics->width();
    const int height = m_graphics->height();
    m_scene->setSceneScale(Poker::scl::CSize(width * 3 / 2, static_cast<int>(height * 1.505)));
    EXPECT_NEAR(root->scale(), 1.5, 1e-9);
    m_scene->setSceneScale(Poker::scl::CSize(width * 3 / 2, static_cast<int>(height * 1.52 + 0.5)));
    EXPECT_DOUBLE_EQ(root->scale(), 1.0);
    QVariant list;
    ASSERT_TRUE(QMetaObject::invokeMethod(root, "itemTransform", Qt::DirectConnection, Q_RETURN_ARG(QVariant, list),
                                          Q_ARG(QVariant, object(root))));
    ASSERT_EQ(list.toList().size(), 1);
    QObject* scale = list.toList().front().value<QObject*>();
    EXPECT_EQ(scale->objectName(), QStringLiteral("scale"));
    EXPECT_NEAR(scale->property("xScale").toDouble(), 1.5, 1e-9);
    EXPECT_NEAR(scale->property("yScale").toDouble(), 1.52, 0.005);
    m_scene->setSceneScale(Poker::scl::CSize(width, height));
    ASSERT_TRUE(QMetaObject::invokeMethod(root, "itemTransform", Qt::DirectConnection, Q_RETURN_ARG(QVariant, list),
                                          Q_ARG(QVariant, object(root))));
    EXPECT_TRUE(list.toList().isEmpty()) << "the table's own size drops every scaling";
    EXPECT_DOUBLE_EQ(root->scale(), 1.0);
}

TEST_F(TableQuickSceneItemsTest, RedrawingAnUnchangedStateMakesNoItemAndLoadsNoPicture) {
    makeScene(10);
    for (std::size_t seat = 0; seat < 10; ++seat) {
        seatPlayer(m_host->state, seat, "Same", 100 + static_cast<std::int64_t>(seat));
        m_host->state.seats[seat].cards.addCard(-1);
        m_host->state.seats[seat].bet = 10;
    }
    m_host->state.gameId = 3;
    m_host->state.dealerIdx = 4;
    m_host->state.desk.m_boardCards = {1, 2, 3};
    m_host->state.desk.m_pot = 50;
    m_graphics->refreshFromState(m_host->state);
    m_scene->update();
    const std::uint64_t created = m_scene->createdItemCount();
    const std::uint64_t loaded = m_scene->loadedPictureCount();
    for (int i = 0; i < 3; ++i) m_scene->update();
    EXPECT_EQ(m_scene->createdItemCount(), created);
    EXPECT_EQ(m_scene->loadedPictureCount(), loaded);

    // A changed stack updates its text in place.
    auto* money = m_scene->seatItemGroup(4)->findItem("seatMoneyText");
    m_host->state.seats[4].stack = 999;
    m_scene->update();
    EXPECT_EQ(m_scene->seatItemGroup(4)->findItem("seatMoneyText"), money);
    CStringUtf8 shown;
    money->getText(shown);
    EXPECT_EQ(shown, CStringUtf8("$999"));
    EXPECT_EQ(m_scene->createdItemCount(), created);
}

TEST_F(TableQuickSceneItemsTest, ASeatThatFillsOrEmptiesLosesTheOtherDrawingFirst) {
    makeScene(6);
    m_host->texts["dlg.table.tablegraphics.empty-seat-text"] = "Sit here";
    m_scene->update();
    auto& group = *m_scene->seatItemGroup(3);
    ASSERT_NE(group.findItem("seatEmptyText"), nullptr);
    seatPlayer(m_host->state, 3, "Comer", 100);
    m_host->state.seats[3].cards.addCard(-1);
    m_scene->update();
    EXPECT_EQ(group.findItem("seatEmptyText"), nullptr);
    EXPECT_NE(group.findItem("seatNickText"), nullptr);
    EXPECT_NE(group.findItem("playersHiddenCards", std::uint64_t{0}), nullptr) << "drawn after the switch";
    m_host->state.seats[3] = Poker::CClientSeat();
    m_scene->update();
    EXPECT_EQ(group.findItem("seatNickText"), nullptr);
    EXPECT_EQ(group.findItem("seatMoneyText"), nullptr);
    EXPECT_EQ(group.findItem("playersHiddenCards", std::uint64_t{0}), nullptr);
    EXPECT_NE(group.findItem("seatEmptyText"), nullptr);
}

// Nicks, countries and notes come from other players: each part is escaped
// before the parts are joined with the tip's own line breaks.
TEST_F(TableQuickSceneItemsTest, TheSeatTooltipEscapesEveryPartFromOutside) {
    makeScene(6);
    m_host->texts["dlg.table.tablegraphics.nick-tooltip"] = "Player: %1";
    m_host->texts["dlg.table.tablegraphics.stack-tooltip"] = "Stack: %1";
    Poker::CClientSeat& seat = m_host->state.seats[2];
    seatPlayer(m_host->state, 2, "<b>Eve</b>\n&co", 40);
    seat.countryId = 7;
    m_host->countries[7] = "<i>Land</i>";
    m_host->notes[seat.playerId] = "bluffs <img src=x>\nalways";
    m_scene->update();
    const CStringUtf8 tip = m_scene->seatTooltip(2);
    EXPECT_EQ(tip, CStringUtf8("Player: &lt;b&gt;Eve&lt;/b&gt; &amp;co (&lt;i&gt;Land&lt;/i&gt;)<br>Stack: $40"
                               "<br><br>bluffs &lt;img src=x&gt;<br>always"));
    auto* nick = m_scene->seatItemGroup(2)->findItem("seatNickText");
    ASSERT_NE(nick, nullptr);
    EXPECT_EQ(nick->qItem()->property("toolTip").toString(), Poker::common::toQString(tip));

    // The client's own seat has no note part; hidden names drop name and note.
    m_host->state.clientIdx = 2;
    EXPECT_EQ(m_scene->seatTooltip(2),
              CStringUtf8("Player: &lt;b&gt;Eve&lt;/b&gt; &amp;co (&lt;i&gt;Land&lt;/i&gt;)<br>Stack: $40"));
    m_host->state.clientIdx = 255;
    m_host->anonymous = true;
    EXPECT_EQ(m_scene->seatTooltip(2), CStringUtf8("Stack: $40"));
    EXPECT_EQ(m_scene->seatTooltip(0), CStringUtf8()) << "an empty seat";
}

}  // namespace
}  // namespace quickscenetest
