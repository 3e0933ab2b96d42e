// The rummy parts of the table skin read through the table graphics loader:
// decks, finish slot, new-group slot, joker faces and practice hints, and
// what a rummy skin must have.

#include <gtest/gtest.h>

#include "RummyTestSupport.h"
#include "SceneTestSupport.h"
#include "client_cpp/gui/base/SkinTestUtil.h"
#include "gui/base/guiskinsmanager.h"
#include "gui/table/scene/CardImageSource.h"
#include "gui/table/scene/RummyGraphicsLoader.h"
#include "gui/table/scene/TableGraphicsData.h"
#include "gui/table/scene/TableGraphicsLoader.h"
#include "tvl/Core/Exception.h"

using namespace Poker::gui;
using Poker::scl::CPoint;
using Poker::scl::CPosition;
using rummytest::CFakeRummyTable;
using skintest::pngBytes;
using tvl::base::CStringUtf8;

namespace {

const QByteArray kRummyBase =
    "<table_bg><img src=\"bg.png\"/></table_bg><felt><img src=\"felt.png\"/></felt>"
    "<cards><params/>"
    "<second_set cols=\"14\" rows=\"4\"><img src=\"sheet.png\"/></second_set>"
    "<set cols=\"14\" rows=\"4\"><img src=\"sheet.png\"/></set>"
    "<jokercard><img src=\"joker.png\"/></jokercard>"
    "<jokermask><img src=\"/mask.png\"/></jokermask></cards>"
    "<chips><imgm cols=\"14\" rows=\"1\"><img src=\"chips.png\"/></imgm>"
    "<bet-chips><text><font face=\"Arial\" size=\"9\"/></text></bet-chips>"
    "<rake><pos x=\"10\" y=\"20\"/></rake><pots><pot x=\"1\" y=\"2\"/></pots></chips>"
    "<players><player id=\"1\"/></players>"
    "<cards-expand x=\"400\" y=\"480\" w=\"500\" align=\"center\"/>"
    "<wild-joker x=\"100\" y=\"200\"/>"
    "<closed-deck x=\"300\" y=\"200\" w=\"40\" h=\"56\"/>"
    "<finish-slot><img src=\"slot.png\"/><pos x=\"500\" y=\"200\"/></finish-slot>"
    "<opened-deck><img src=\"slot.png\"/><pos x=\"360\" y=\"200\"/></opened-deck>"
    "<new-group-slot><img src=\"newgroup.png\"/></new-group-slot>"
    "<opened-deck-frame><img src=\"frame.png\"/><pos x=\"358\" y=\"198\"/></opened-deck-frame>";

const QByteArray kLabels =
    "<finish-slot-label><pos x=\"520\" y=\"270\" w=\"80\" h=\"14\" align=\"center\"/>"
    "<font face=\"Arial\" size=\"9\"/></finish-slot-label>"
    "<new-group-slot-label><pos x=\"10\" y=\"10\"/></new-group-slot-label>";

const QByteArray kPractice =
    "<practice>"
    "<joker-bg><img src=\"hint.png\"/><pos x=\"90\" y=\"150\"/></joker-bg>"
    "<closed-deck-bg><img src=\"hint.png\"/><pos x=\"290\" y=\"150\"/></closed-deck-bg>"
    "<opened-deck-bg><img src=\"hint.png\"/><pos x=\"350\" y=\"150\"/></opened-deck-bg>"
    "<finish-slot-bg><img src=\"hint.png\"/><pos x=\"490\" y=\"150\"/></finish-slot-bg>"
    "<valid-group><img src=\"valid.png\"/><pos x=\"0\" y=\"-30\" w=\"90\" h=\"18\"/>"
    "<card-group-text><pos x=\"0\" y=\"-21\"/><font face=\"Arial\" size=\"9\"/></card-group-text></valid-group>"
    "<invalid-group><img src=\"invalid.png\"/>"
    "<card-group-text><pos x=\"0\" y=\"-21\"/></card-group-text></invalid-group>"
    "JOKER_TEXT"
    "<closed-deck-text><pos x=\"300\" y=\"160\"/></closed-deck-text>"
    "<opened-deck-text><pos x=\"360\" y=\"160\"/></opened-deck-text>"
    "<finish-slot-text><pos x=\"500\" y=\"160\"/></finish-slot-text>"
    "</practice>";

const QByteArray kJokerText = "<joker-text capitalize=\"true\"><pos x=\"100\" y=\"160\"/></joker-text>";

class RummyGraphicsLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* base = "skins/table/base/";
        m_tree.write(QString(base) + "table_backgrounds/base/bg.png", pngBytes(80, 60));
        m_tree.write(QString(base) + "Felt/base/felt.png", pngBytes(70, 50));
        m_tree.write(QString(base) + "Cards/face/base/sheet.png", pngBytes(14 * 10, 4 * 14));
        m_tree.write(QString(base) + "Cards/face/base/joker.png", pngBytes(11, 15));
        m_tree.write(QString(base) + "Cards/face/base/mask.png", pngBytes(12, 16));
        m_tree.write(QString(base) + "chips.png", pngBytes(14 * 8, 8));
        m_tree.write(QString(base) + "slot.png", pngBytes(44, 60));
        m_tree.write(QString(base) + "newgroup.png", pngBytes(45, 61));
        m_tree.write(QString(base) + "frame.png", pngBytes(48, 64));
        m_tree.write(QString(base) + "hint.png", pngBytes(30, 20));
        m_tree.write(QString(base) + "valid.png", pngBytes(90, 18));
        m_tree.write(QString(base) + "invalid.png", pngBytes(91, 18));
        m_tree.write(QString(base) + "strings.txt",
                     "dlg.table.tablegraphics.rummy.finish-slot:=Finish\n"
                     "dlg.table.tablegraphics.rummy.new-group:=New group\n"
                     "dlg.table.tablegraphics.rummy.opened-deck:=Open deck\n"
                     "dlg.table.tablegraphics.rummy.practice.joker:=This is the joker\n"
                     "dlg.table.tablegraphics.rummy.practice.closed-deck:=Draw here\n"
                     "dlg.table.tablegraphics.rummy.practice.opened-deck:=Or take the discard\n"
                     "dlg.table.tablegraphics.rummy.practice.finish-slot:=Finish here\n");
        for (const char* kind : {"table_background", "felt", "cards", "card_back"}) {
            m_tree.writeSkin(QString("skins/%1/base").arg(kind));
        }
        m_background.SetSkinPath(m_tree.path("skins/table_background/base"));
        m_felt.SetSkinPath(m_tree.path("skins/felt/base"));
        m_cards.SetSkinPath(m_tree.path("skins/cards/base"));
        m_back.SetSkinPath(m_tree.path("skins/card_back/base"));
    }

    void writeTable(QByteArray graphics) {
        m_tree.writeSkin("skins/table/base", "<res><table><tablegraphics>" + graphics +
                                                 "</tablegraphics></table></res>");
        m_skin.SetSkinPath(m_tree.path("skins/table/base"));
    }

    void load(CTableGraphicsDataBase& data) {
        Poker::scl::CResizeInfo rule;
        loadTableGraphics(nullptr, m_skin, m_background, m_felt, m_cards, m_back, data, "/table", 6, "background",
                          rule);
    }

    skintest::CContentTree m_tree;
    CFakeRummyTable m_table;
    CTableSkinsManager m_skin{0, false};
    CTableBackgroundSkinsManager m_background;
    CFeltSkinsManager m_felt;
    CCardsSkinsManager m_cards;
    CCardBackSkinsManager m_back;
};

QByteArray withJokerText(QByteArray practice, const QByteArray& jokerText) {
    return practice.replace("JOKER_TEXT", jokerText);
}

TEST_F(RummyGraphicsLoaderTest, RummySkinFillsTheRummyData) {
    writeTable(kRummyBase + kLabels + withJokerText(kPractice, kJokerText));
    CTableGraphicsDataRummy data(m_table, 0);
    load(data);

    EXPECT_EQ(data.m_cardsExpandPos.x, 400);
    EXPECT_EQ(data.m_cardsExpandPos.hAnchor, 1u);
    EXPECT_TRUE(data.m_cardsExpandPos.widthSet);
    EXPECT_FALSE(data.m_cardsExpandPos.heightSet);
    EXPECT_EQ(data.m_wildJokerPos.topLeft(), CPoint(100, 200));
    EXPECT_TRUE(data.isInClosedDeck(CPoint(339, 255)));
    EXPECT_EQ(data.m_finishSlot.getPoint(), CPoint(500, 200));
    EXPECT_TRUE(data.isInFinishSlot(CPoint(543, 259)));
    EXPECT_TRUE(data.isInOpenedDeck(CPoint(360, 200)));
    EXPECT_EQ(data.m_newGroupSlotImage.width(), 45);
    EXPECT_EQ(data.m_openedDeckFrame.width(), 48);
    EXPECT_TRUE(data.m_closedDeckFrame.isNull());
    EXPECT_TRUE(data.m_finishSlotFrame.isNull());
    EXPECT_EQ(data.m_finishSlotLabel.getText(), "Finish");
    EXPECT_EQ(data.m_finishSlotLabel.m_position.x, 560);  // the anchor point of a centred box
    EXPECT_EQ(data.m_newGroupSlotLabel.getText(), "New group");
    EXPECT_TRUE(data.m_openedDeckLabel.getText().empty());  // no label node

    // Joker faces come from the card face skin's folder.
    EXPECT_EQ(data.m_jokerCardImage.width(), 11);
    EXPECT_EQ(data.m_jokerMaskImage.width(), 12);
    EXPECT_EQ(&data.cardImage(53), &data.m_jokerCardImage);

    EXPECT_EQ(data.m_practiceJokerBg.getPoint(), CPoint(90, 150));
    EXPECT_EQ(data.m_practiceFinishSlotBg.getPoint(), CPoint(490, 150));
    EXPECT_EQ(data.m_practiceClosedDeckBg.width(), 30);
    EXPECT_EQ(data.m_validGroupImage.width(), 90);
    EXPECT_EQ(data.m_invalidGroupImage.width(), 91);
    EXPECT_EQ(data.m_practiceJokerText.getText(), "THIS IS THE JOKER");  // capitalize="true"
    EXPECT_EQ(data.m_practiceJokerText.m_position.x, 100);
    EXPECT_EQ(data.m_practiceClosedDeckText.getText(), "Draw here");
    EXPECT_EQ(data.m_practiceOpenedDeckText.getText(), "Or take the discard");
    EXPECT_EQ(data.m_practiceFinishSlotText.getText(), "Finish here");
    EXPECT_TRUE(data.m_validGroupText.getText().empty());
    EXPECT_EQ(data.m_invalidGroupText.m_position.y, -21);
    EXPECT_EQ(data.m_validGroupPos, CPosition(0, -30, 90, 18));
    EXPECT_EQ(data.m_validGroupPos.width, 90);
    // No pos: the reader's default place.
    EXPECT_EQ(data.m_invalidGroupPos.width, 100);
    EXPECT_EQ(data.m_invalidGroupPos.height, 20);
}

TEST_F(RummyGraphicsLoaderTest, HintWithoutPlaceStillGetsItsText) {
    writeTable(kRummyBase + kLabels + withJokerText(kPractice, "<joker-text/>"));
    CTableGraphicsDataRummy data(m_table, 0);
    const CPoint before = data.m_practiceJokerText.m_position.topLeft();
    load(data);
    EXPECT_EQ(data.m_practiceJokerText.getText(), "This is the joker");
    EXPECT_EQ(data.m_practiceJokerText.m_position.topLeft(), before);
}

TEST_F(RummyGraphicsLoaderTest, WithoutPracticeNodeNothingOfItIsRead) {
    writeTable(kRummyBase + kLabels);
    CTableGraphicsDataRummy data(m_table, 0);
    load(data);
    EXPECT_TRUE(data.m_practiceJokerBg.isNull());
    EXPECT_TRUE(data.m_practiceJokerText.getText().empty());
    EXPECT_EQ(data.m_jokerCardImage.width(), 11);
}

TEST_F(RummyGraphicsLoaderTest, WhatARummySkinMustHave) {
    struct CCase {
        const char* name;
        QByteArray graphics;
        const char* message;  // part of the error's text
    };
    QByteArray noJokerCard = kRummyBase;
    noJokerCard.replace("<jokercard><img src=\"joker.png\"/></jokercard>", "");
    const std::vector<CCase> cases = {
        {"a practice node without a hint element", kRummyBase + kLabels + withJokerText(kPractice, ""),
         "joker-text"},
        {"no finish-slot label", kRummyBase + "<new-group-slot-label/>", "Access to Null Xml Node"},
        {"no new-group-slot label", kRummyBase + "<finish-slot-label/>", "Access to Null Xml Node"},
        {"no joker card", noJokerCard + kLabels, "jokercard"},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.name);
        writeTable(c.graphics);
        CTableGraphicsDataRummy data(m_table, 0);
        try {
            load(data);
            ADD_FAILURE() << "the load succeeded";
        } catch (const tvl::base::EException& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

TEST_F(RummyGraphicsLoaderTest, PokerTablesReadNoRummyElements) {
    // A poker skin has none of the rummy elements and needs none.
    writeTable(kRummyBase);
    scenetest::CFakeTable poker;
    CTableGraphicsData data(poker, 0);
    EXPECT_NO_THROW(load(data));
    EXPECT_NO_THROW(loadRummyPracticeGraphics(m_skin, data, "/table/tablegraphics/practice"));
}

TEST_F(RummyGraphicsLoaderTest, CardFaceSources) {
    writeTable(kRummyBase + kLabels +
               "<extra><deck><rpath src=\"hd/\"/><img src=\"deck.png\"/></deck>"
               "<plain><img src=\"/deck.png\"/></plain><none><img/></none></extra>");
    const CResLoader& loader = m_skin.m_resLoader;
    const CStringUtf8 faces("../../../cards/face/classic");
    EXPECT_EQ(skintest::str(resolveCardFaceSource(loader, "/table/tablegraphics/extra", faces, "deck")),
              "../../../cards/face/classic/hd/deck.png");
    EXPECT_EQ(skintest::str(resolveCardFaceSource(loader, "/table/tablegraphics/extra", faces, "plain")),
              "../../../cards/face/classic/deck.png");
    EXPECT_TRUE(resolveCardFaceSource(loader, "/table/tablegraphics/extra", faces, "none").empty());
    EXPECT_THROW(resolveCardFaceSource(loader, "/table/tablegraphics/extra", faces, "missing"),
                 tvl::base::EException);
}

}  // namespace
