// A view stack of widget views whose titles and captions come from a skin's
// text file, read through the skins' text class once it is handed to the
// toolkit.

#include <gtest/gtest.h>

#include <memory>

#include <QApplication>

#include "SkinTestUtil.h"
#include "common/config/StringBundle.h"
#include "gui/base/guiskinls.h"
#include "gui/base/guiskinsmanager.h"
#include "gui/base/guiviewstacktexts.h"
#include "scl/base/sclfont.h"
#include "scl/private/QtViewStackAnimator.h"  // the controller header needs its animator whole
#include "scl/ui/sclviewstackcontroller.h"
#include "scl/ui/widgets/sclbutton.h"
#include "scl/ui/widgets/sclform.h"
#include "scl/ui/widgets/sclstatic.h"

using tvl::base::CStringUtf8;
using namespace Poker::gui;
using skintest::str;

namespace {

namespace scl = Poker::scl;

class CStackButtons : public scl::IButtonEvents {
public:
    void buttonClicked(scl::IButton*) override {}
};

class ViewStackTextsTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_tree.writeSkin("skins/client/base");
        m_tree.write("skins/client/base/strings.txt",
                     "nav.lobby.title:=Lobby\n"
                     "nav.lobby.title.de:=Lobby DE\n"
                     "nav.lobby.back:=Lobby\n"
                     "nav.table.title:=Table %1 & friends\n"
                     "nav.table.title.de:=Tisch %1\n"
                     "nav.table.back:=Tables\n"
                     "nav.table.back.de:=Tische\n"
                     "nav.cash.right:=Deposit\n");
        m_manager.SetSkinPath(m_tree.path("skins/client/base"));
        installViewStackTexts();

        m_dialog.createTopLevelForm(nullptr);
        m_dialog.qWidget()->resize(400, 400);
        m_dialog.qWidget()->show();
        m_back.reset(new scl::CWidgetButton(&m_buttons, false, false));
        scl::CPosition backPosition(10, 10, 60, 20, 0, 0);
        backPosition.widthSet = backPosition.heightSet = true;
        m_back->applySkin(&m_dialog, backPosition, CStringUtf8(), scl::CFont(), scl::cfHidden, 1);
        m_right.reset(new scl::CWidgetButton(&m_buttons, false, false));
        m_right->applySkin(&m_dialog, scl::CPosition(330, 10, 60, 20, 0, 0), CStringUtf8(), scl::CFont(), scl::cfHidden,
                           2);
        m_title.reset(new scl::CWidgetStatic());
        m_title->applySkin(&m_dialog, scl::CPosition(100, 10, 200, 20, 0, 0), CStringUtf8(), scl::CFont(), 0, 3);
    }
    void TearDown() override {
        m_stack.reset();
        QApplication::processEvents();
        scl::setViewStackTextLookup(nullptr);
        m_manager.m_textTable.setVariant(CStringUtf8());
    }
    scl::IWindow* makeView() {
        auto* panel = new scl::CWidgetForm();
        panel->createPanel(&m_dialog);
        panel->setGeometry(0, 40, 400, 360);
        panel->showWindowImmediately(true);
        return panel;
    }
    scl::CViewStackItemInfo* info(const char* title, const char* back, const char* right) {
        return new scl::CViewStackItemInfo(&m_texts, CStringUtf8(title), CStringUtf8(back), CStringUtf8(right));
    }
    void makeStack(bool rootShowsBack) {
        m_stack.reset(new scl::CViewStackController(makeView(), info("nav.lobby.title", "nav.lobby.back", ""),
                                                    m_back.get(), m_title.get(), m_right.get(), rootShowsBack));
    }

    skintest::CContentTree m_tree;
    CSkinsManagerBase m_manager{"SelectedClientSkin", "res.xml"};
    CSkinLSImpl m_texts{&m_manager};
    scl::CWidgetForm m_dialog;
    CStackButtons m_buttons;
    std::unique_ptr<scl::CWidgetButton> m_back;
    std::unique_ptr<scl::CWidgetButton> m_right;
    std::unique_ptr<scl::CWidgetStatic> m_title;
    std::unique_ptr<scl::CViewStackController> m_stack;
};

}  // namespace

TEST_F(ViewStackTextsTest, TitlesAndCaptionsComeFromTheSkinTexts) {
    makeStack(true);
    EXPECT_EQ(str(m_title->getText()), "Lobby");
    EXPECT_FALSE(m_back->isHidden());
    EXPECT_EQ(str(m_back->getText()), "Lobby");

    scl::CViewStackItemInfo* table = info("nav.table.title", "nav.table.back", "");
    table->m_titleArgs.push_back(CStringUtf8("Oslo"));
    m_stack->pushView(makeView(), table, false);
    EXPECT_EQ(str(m_title->getText()), "Table Oslo && friends");
    EXPECT_EQ(str(m_back->getText()), "Lobby");
    EXPECT_TRUE(m_right->isHidden());

    m_stack->pushView(makeView(), info("", "", "nav.cash.right"), false);
    EXPECT_EQ(str(m_back->getText()), "Tables");
    EXPECT_FALSE(m_right->isHidden());
    EXPECT_EQ(str(m_right->getText()), "Deposit");
    // A view without a title key shows no title.
    EXPECT_EQ(str(m_title->getText()), "");
}

TEST_F(ViewStackTextsTest, TheSkinsLanguageVariantAndTheGlobalBackTextApply) {
    makeStack(false);
    m_manager.m_textTable.setVariant(CStringUtf8("de"));
    m_stack->pushView(makeView(), info("nav.table.title", "nav.table.back", ""), false);
    m_stack->pushView(makeView(), info("nav.lobby.title", "", ""), false);
    EXPECT_EQ(str(m_title->getText()), "Lobby DE");
    EXPECT_EQ(str(m_back->getText()), "Tische");

    Poker::CStringsBundle::instance().withBundle(
        [](Poker::CStringBundle& b) { b.setString("common-string.only.btn-back", "Back"); });
    m_stack->popView(false);
    Poker::CStringsBundle::instance().withBundle(
        [](Poker::CStringBundle& b) { b.removeString("common-string.only.btn-back"); });
    EXPECT_EQ(str(m_title->getText()), "Tisch %1");
    EXPECT_EQ(str(m_back->getText()), "Back");
}

TEST_F(ViewStackTextsTest, WithoutTheLookUpTheTextsStayEmpty) {
    scl::setViewStackTextLookup(nullptr);
    makeStack(true);
    EXPECT_EQ(str(m_title->getText()), "");
    EXPECT_EQ(str(m_back->getText()), "");
}
