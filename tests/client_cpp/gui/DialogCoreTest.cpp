// The dialog logic base over both back ends: the registry of live dialogs,
// the deferred calls in passes, the holder, the back-end choice, the
// aspect-locked resize, the paired suspension of the expanding block, the
// show and hide notices, and each base form made on each back end.

#include <gtest/gtest.h>

#include <QtQuick/QQuickWindow>

#include "DialogTestSupport.h"
#include "cdm/Notification.h"
#include "forms/disconnectpanel.h"
#include "gui/base/guiresloader.h"
#include "gui/guipokerdialogsholder.h"
#include "scl/ui/istatic.h"

namespace dialogcoretest {

using Poker::gui::CPokerDialogsHolder;
using Poker::gui::IPokerDialog;
using Poker::gui::IPokerPanel;
using dlgtest::CQuickTestDialog;
using dlgtest::CWidgetTestDialog;
using tvl::base::CStringUtf8;

class DialogCoreTest : public ::testing::Test {
protected:
    void SetUp() override { dlgtest::app(); }
    dlgtest::CModel m;
};

TEST_F(DialogCoreTest, TheRegistryHoldsExactlyTheDialogsBetweenConstructorAndDestructor) {
    const std::size_t before = IPokerDialog::liveDialogCount();
    const void* address = nullptr;
    {
        CWidgetTestDialog dialog("/dlg_sample", m.model.get(), m.pump.get());
        address = static_cast<IPokerDialog*>(&dialog);
        EXPECT_TRUE(IPokerDialog::isPokerDialog(address));
        EXPECT_EQ(IPokerDialog::liveDialogCount(), before + 1);
        // No update has happened yet: the throttle reads one day.
        EXPECT_GE(dialog.getMsSinceLastUpdate(), 86400000);
        EXPECT_LT(dialog.getMsSinceLastUpdate(), 86400000 + 5000);
        dialog.markUpdated();
        EXPECT_LT(dialog.getMsSinceLastUpdate(), 5000);
    }
    EXPECT_FALSE(IPokerDialog::isPokerDialog(address));
    EXPECT_EQ(IPokerDialog::liveDialogCount(), before);
    EXPECT_FALSE(IPokerDialog::isPokerDialog(nullptr));
}

TEST_F(DialogCoreTest, DeferredCallsRunInOrderInOnePassAndCallsTheyQueueInTheNext) {
    auto* dialog = new CWidgetTestDialog("/dlg_sample", m.model.get(), m.pump.get());
    dialog->createTopLevelForm(nullptr);
    ASSERT_TRUE(dialog->isWindow());
    std::vector<int> order;
    bool nestedBeforeThird = true;
    dialog->invokeLater([&] { order.push_back(1); }, false);
    dialog->invokeLater(
        [&] {
            order.push_back(2);
            dialog->invokeLater([&] { order.push_back(4); }, false);
        },
        false);
    dialog->invokeLater(
        [&] {
            order.push_back(3);
            nestedBeforeThird = std::find(order.begin(), order.end(), 4) != order.end();
        },
        false);
    EXPECT_EQ(dialog->queuedCalls(), 3u);
    EXPECT_TRUE(order.empty()) << "nothing runs before the event loop turns";
    ASSERT_TRUE(dlgtest::waitFor([&] { return order.size() == 4; }));
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_FALSE(nestedBeforeThird) << "a call queued by a running call waits for the next pass";
    delete dialog;
}

TEST_F(DialogCoreTest, ACallThatDeletesItsDialogEndsThePassAndWindowBoundCallsGoWithTheWindow) {
    auto* dialog = new CWidgetTestDialog("/dlg_sample", m.model.get(), m.pump.get());
    dialog->createTopLevelForm(nullptr);
    bool after = false;
    bool deleted = false;
    dialog->invokeLater([&] { delete dialog; deleted = true; }, false);
    dialog->invokeLater([&] { after = true; }, false);
    ASSERT_TRUE(dlgtest::waitFor([&] { return deleted; }));
    dlgtest::spin(50);
    EXPECT_FALSE(after) << "the calls behind the one that destroyed the dialog do not run";

    auto* second = new CWidgetTestDialog("/dlg_sample", m.model.get(), m.pump.get());
    second->createTopLevelForm(nullptr);
    bool windowCall = false;
    bool plainCall = false;
    second->invokeLater([&] { windowCall = true; }, true);
    second->invokeLater([&] { plainCall = true; }, false);
    second->destroy();
    EXPECT_EQ(second->queuedCalls(), 1u);
    dlgtest::spin(50);
    // Without a window no timer runs; the plain call stays queued and is
    // dropped with the dialog without running.
    EXPECT_FALSE(windowCall);
    delete second;
    EXPECT_FALSE(windowCall);
}

TEST_F(DialogCoreTest, ClosingATopLevelDialogUnregistersItAndDeletesItLater) {
    CPokerDialogsHolder holder;
    auto* dialog = new CWidgetTestDialog("/dlg_sample", m.model.get(), m.pump.get(), &holder);
    dialog->createTopLevelForm(nullptr);
    ASSERT_TRUE(dialog->isWindow());
    EXPECT_EQ(holder.getPokerDialog(CStringUtf8("/dlg_sample"), false), dialog) << "registered at initialisation";
    const void* address = static_cast<IPokerDialog*>(dialog);
    dialog->closeDialog(5);
    EXPECT_TRUE(IPokerDialog::isPokerDialog(address)) << "never closed at once";
    ASSERT_TRUE(dlgtest::waitFor([&] { return !IPokerDialog::isPokerDialog(address); }));
    EXPECT_EQ(holder.getPokerDialog(CStringUtf8("/dlg_sample"), false), nullptr);
}

// A holder that records the results its dialogs close with.
struct CResultHolder : CPokerDialogsHolder {
    void unregisterPokerDialog(IPokerDialog* dialog, const CStringUtf8& id, int result) override {
        results.push_back(result);
        CPokerDialogsHolder::unregisterPokerDialog(dialog, id, result);
    }
    std::vector<int> results;
};

TEST_F(DialogCoreTest, ClosingWithABoxOpenClosesTheBoxFirstAndTheFormWithItsResultLater) {
    CResultHolder holder;
    auto* dialog = new CWidgetTestDialog("/dlg_sample", m.model.get(), m.pump.get(), &holder);
    dialog->createTopLevelForm(nullptr);
    dialog->show(true);
    int boxResult = -1;
    dialog->showInformationMessageAsync(CStringUtf8("Note"), CStringUtf8("tarvoline"),
                                        [&](int r, bool) { boxResult = r; });
    ASSERT_TRUE(dialog->hasMessageBoxes());
    const void* address = static_cast<IPokerDialog*>(dialog);
    dialog->closeDialog(5);
    EXPECT_EQ(boxResult, 0) << "the box is closed with 0";
    EXPECT_TRUE(dialog->isHidden()) << "and the window hidden";
    ASSERT_TRUE(dlgtest::waitFor([&] { return !IPokerDialog::isPokerDialog(address); }));
    ASSERT_FALSE(holder.results.empty());
    EXPECT_EQ(holder.results.front(), 5) << "the form closes with the result asked for";
}

TEST_F(DialogCoreTest, AnInitErrorOfATopLevelDialogClosesItWithMinusOneWhenTheBoxIsDismissed) {
    CResultHolder holder;
    auto* dialog = new CWidgetTestDialog("/dlg_sample", m.model.get(), m.pump.get(), &holder);
    dialog->createTopLevelForm(nullptr);
    dialog->show(true);
    const void* address = static_cast<IPokerDialog*>(dialog);
    dialog->HandleInitError(CStringUtf8("broken"), false, false);
    ASSERT_TRUE(dialog->hasMessageBoxes()) << "the box is over the dialog itself";
    EXPECT_TRUE(IPokerDialog::isPokerDialog(address)) << "open while the box is";
    dialog->closeLastMessageBox();
    ASSERT_TRUE(dlgtest::waitFor([&] { return !IPokerDialog::isPokerDialog(address); }));
    ASSERT_FALSE(holder.results.empty());
    EXPECT_EQ(holder.results.front(), -1);
}

TEST_F(DialogCoreTest, TheHolderKeepsOneDialogPerIdAndForgetsDialogsThatOutliveIt) {
    CWidgetTestDialog a("/dlg_sample", m.model.get(), m.pump.get());
    CWidgetTestDialog b("/dlg_sample", m.model.get(), m.pump.get());
    const CStringUtf8 one("one"), two("two"), three("three");
    {
        CPokerDialogsHolder holder;
        holder.registerPokerDialog(&a, one);
        holder.registerPokerDialog(&a, one);
        EXPECT_EQ(holder.pokerDialogs().size(), 1u) << "the same dialog twice under one id";
        holder.registerPokerDialog(&b, one);
        EXPECT_EQ(holder.getPokerDialog(one, false), &a) << "a second dialog does not take a taken id";
        holder.registerPokerDialog(&a, two);
        EXPECT_EQ(holder.pokerDialogs().size(), 1u) << "a dialog under a new id leaves its old one";
        EXPECT_EQ(holder.getPokerDialog(two, false), &a);
        holder.registerPokerDialog(&b, three);
        holder.unregisterPokerDialog(&a, three, 0);
        EXPECT_EQ(holder.getPokerDialog(three, false), nullptr) << "an id names the entry whatever its dialog";
        holder.unregisterPokerDialog(&a, CStringUtf8("unknown"), 0);
        EXPECT_TRUE(holder.pokerDialogs().empty()) << "an unknown id falls back to the pointer";
        holder.registerPokerDialog(&b, one);
        holder.changePokerDialogId(one, two);
        EXPECT_EQ(holder.getPokerDialog(two, false), &b);
        b.setOwner(&holder);
        holder.changePokerDialogId(CStringUtf8("missing"), one);
        EXPECT_EQ(holder.pokerDialogs().size(), 1u);
    }
    EXPECT_EQ(b.owner(), nullptr) << "a dialog that outlives its holder never calls back into it";
    EXPECT_EQ(Poker::gui::toDecimalStringWithP(17), "17_p");
    std::vector<IPokerDialog*> none = {&a, &b};
    CPokerDialogsHolder::sortByWindowOrder(none);
    EXPECT_EQ(none.size(), 2u) << "dialogs without windows stay in the list";
}

TEST_F(DialogCoreTest, TheWindowTypeAttributeChoosesTheBackEnd) {
    QTemporaryDir dir;
    QFile file(dir.path() + "/res.xml");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<res><a windowType=\"QuickWidget\"/><b windowType=\"Widgets\"/><c windowType=\"QUICK\"/>"
               "<d/><e windowType=\"other\"/></res>");
    file.close();
    Poker::gui::CSkinsManagerBase manager(CStringUtf8(), CStringUtf8("res.xml"));
    const CStringUtf8 folder(dir.path().toUtf8().constData());
    auto content = Poker::gui::skinEnvironment().contentFolder;
    Poker::gui::skinEnvironment().contentFolder = [folder] { return folder; };
    manager.SetSkinPath(folder);
    Poker::gui::skinEnvironment().contentFolder = content;
    const Poker::gui::CResLoader& loader = manager.m_resLoader;
    struct Case {
        const char* node;
        bool defaultQuick;
        bool expected;
    };
    for (const Case& c : {Case{"/a", false, true}, Case{"/b", true, false}, Case{"/c", false, true},
                          Case{"/d", true, true}, Case{"/d", false, false}, Case{"/e", true, true},
                          Case{"/missing", false, false}, Case{"/missing", true, true}})
        EXPECT_EQ(Poker::gui::isQuickWindowType(loader, CStringUtf8(c.node), c.defaultQuick), c.expected)
            << c.node << " default " << c.defaultQuick;
}

// The aspect lock keeps the part beyond the minimum size at the original ratio.
TEST_F(DialogCoreTest, ResizingKeepsTheAspectRatioAndSkipsTheLockWithoutAnOriginalSize) {
    CWidgetTestDialog dialog("/placeholder_lobby", m.model.get(), m.pump.get());
    dialog.createTopLevelForm(nullptr);
    ASSERT_TRUE(dialog.isWindow());
    const Poker::scl::CPosition window = dialog.getPosition();
    ASSERT_EQ(window.width, 480);
    ASSERT_EQ(window.height, 354);
    auto proposal = [&](int dx, int dy) {
        Poker::scl::CPosition p = window;
        p.width += dx;
        p.height += dy;
        return p;
    };
    struct Case {
        int edges, dx, dy, width, height;
    };
    // Minimum 480 x 354: a drag of the right edge by 120 adds 120 * 354 / 480 = 88.5, rounded 89.
    for (const Case& c : {Case{2, 120, 0, 600, 443}, Case{8, 0, 177, 720, 531}, Case{10, 100, 100, 616, 454},
                          Case{3, 50, 10, 530, 364}, Case{2, -100, 0, 480, 354}}) {
        Poker::scl::CPosition p = proposal(c.dx, c.dy);
        EXPECT_TRUE(dialog.formResizing(window, p, c.edges));
        EXPECT_EQ(p.width, c.width) << "edges " << c.edges;
        EXPECT_EQ(p.height, c.height) << "edges " << c.edges;
    }
    // Dragging the left edge below the minimum keeps the right edge.
    Poker::scl::CPosition left = window;
    left.x += 40;
    left.width -= 40;
    dialog.formResizing(window, left, 1);
    EXPECT_EQ(left.width, 480);
    EXPECT_EQ(left.x + left.width, window.x + window.width);

    // A form without an original size has no ratio: no division by zero.
    CWidgetTestDialog free("/placeholder_login", m.model.get(), m.pump.get());
    free.createTopLevelForm(nullptr);
    ASSERT_TRUE(free.isWindow());
    free.forgetOriginalSize();
    EXPECT_EQ(free.getOriginalSize(), QSize(0, 0));
    const Poker::scl::CPosition own = free.getPosition();
    Poker::scl::CPosition p = own;
    p.width += 33;
    p.height += 7;
    free.formResizing(own, p, 2);
    EXPECT_EQ(p.width, own.width + 33);
    EXPECT_EQ(p.height, own.height + 7);
}

TEST_F(DialogCoreTest, ABackgroundUpdateWithoutACollapseLeavesOtherSuspensionsInForce) {
    CWidgetTestDialog dialog("/dlg_sample", m.model.get(), m.pump.get());
    dialog.createTopLevelForm(nullptr);
    ASSERT_TRUE(dialog.isWindow());
    dialog.suspendEventProcessing();
    ASSERT_TRUE(dialog.isEventProcessingSuspended());
    // The update after an animation comes without a suspension of its own.
    dialog.updateBackgroundImage(false);
    dialog.updateBackgroundImage(true);
    EXPECT_TRUE(dialog.isEventProcessingSuspended()) << "an unpaired resume must not end another suspension";
    dialog.resumeEventProcessing();
    EXPECT_FALSE(dialog.isEventProcessingSuspended());
}

TEST_F(DialogCoreTest, ShowNoticesArePostedOnceAndReachTheDialogsThroughThePump) {
    CWidgetTestDialog dialog("/dlg_sample", m.model.get(), m.pump.get());
    dialog.createTopLevelForm(nullptr);
    ASSERT_TRUE(dialog.isWindow());
    m.pass();
    dialog.kinds.clear();
    dialog.PostWillShowHide(true);
    dialog.PostWillShowHide(true);
    m.pass();
    EXPECT_EQ(std::count(dialog.kinds.begin(), dialog.kinds.end(), 68u), 1) << "shown twice: posted once";
    ASSERT_FALSE(dialog.showHide.empty());
    EXPECT_TRUE(dialog.showHide.back().first);
    EXPECT_EQ(dialog.showHide.back().second, &dialog);
    dialog.showChildPanels(false);
    dialog.PostWillShowHide(false);
    m.pass();
    EXPECT_EQ(std::count(dialog.kinds.begin(), dialog.kinds.end(), 69u), 0) << "notices off: nothing posted";

    // A hidden notice for a dialog gone in the meantime still arrives, without it.
    auto gone = std::make_unique<Poker::cdm::CNotification>(69);
    gone->setTag("1234");
    dialog.showHide.clear();
    m.push(std::move(gone));
    m.pass();
    ASSERT_EQ(dialog.showHide.size(), 1u);
    EXPECT_EQ(dialog.showHide.front().second, nullptr);
}

// Forms hook in around every layout from the skin, the first and each one
// after, on both back ends; the controls are enabled after the layout.
TEST_F(DialogCoreTest, TheLayoutHooksEncloseEachLayoutFromTheSkin) {
    CWidgetTestDialog widget("/placeholder_lobby", m.model.get(), m.pump.get());
    CQuickTestDialog quick("/placeholder_lobby", m.model.get(), m.pump.get());
    const std::vector<std::string> once = {"before", "skin", "after", "enable"};
    for (auto* steps : {&widget.layoutSteps, &quick.layoutSteps}) {
        IPokerDialog* dialog = steps == &widget.layoutSteps ? static_cast<IPokerDialog*>(&widget)
                                                            : static_cast<IPokerDialog*>(&quick);
        dialog->dialogForm()->createTopLevelForm(nullptr);
        ASSERT_TRUE(dialog->hasWindow());
        EXPECT_EQ(*steps, once);
        steps->clear();
        dialog->ReinitDialog(false);
        EXPECT_EQ(*steps, once);
    }
}

// Each base form on each back end: created, initialised from its node, its
// background drawn.
TEST_F(DialogCoreTest, EachBaseFormIsMadeOnEachBackEnd) {
    Poker::gui::IPokerDialog::disconnectPanelFactory() = &Poker::forms::IDisconnectPanel::createPanel;
    CWidgetTestDialog widget("/placeholder_lobby", m.model.get(), m.pump.get());
    CQuickTestDialog quick("/placeholder_lobby", m.model.get(), m.pump.get());
    for (IPokerDialog* dialog : {static_cast<IPokerDialog*>(&widget), static_cast<IPokerDialog*>(&quick)}) {
        Poker::scl::IForm* form = dialog->dialogForm();
        form->createTopLevelForm(nullptr);
        ASSERT_TRUE(dialog->hasWindow());
        EXPECT_EQ(dialog->getOriginalDialogSize().width, 480);
        EXPECT_GT(dialog->m_defaultWidth, 0);
        EXPECT_TRUE(form->hasBackgroundStatic()) << "the skin's background is loaded";
        // A panel of the same back end, laid out from its node.
        auto lost = std::make_unique<Poker::cdm::CNotification>(3);
        lost->setTag("lobby");
        lost->setIntProperty("firstDisconnect", 1);
        dialog->deliverNotification(lost.get());
        IPokerPanel* panel = dialog->disconnectPanel();
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(panel->hasWindow());
        EXPECT_EQ(panel->dialogWindow()->windowingSubsystem(), dialog->dialogWindow()->windowingSubsystem());
        EXPECT_EQ(panel->m_position.width, 480);
        auto back = std::make_unique<Poker::cdm::CNotification>(2);
        back->setTag("lobby");
        dialog->deliverNotification(back.get());
        EXPECT_EQ(dialog->disconnectPanel(), nullptr);
    }
    EXPECT_EQ(Poker::forms::IDisconnectPanel::create(2, m.model.get(), m.pump.get(), CStringUtf8()), nullptr);
    std::unique_ptr<Poker::forms::IDisconnectPanel> bare(
        Poker::forms::IDisconnectPanel::create(0, m.model.get(), m.pump.get(), CStringUtf8()));
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(dynamic_cast<IPokerDialog*>(bare.get())->getFormNodeName(), "/disconnect_panel");
    EXPECT_EQ(dynamic_cast<IPokerDialog*>(bare.get())->getFormNodePath(), "/disconnect_panel");
}

}  // namespace dialogcoretest
