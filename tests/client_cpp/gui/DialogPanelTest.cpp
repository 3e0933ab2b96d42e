// Panels coming and going: the choice between slide and fade, and panels
// of both back ends shown and closed through their view-stack controller,
// ending with the result of their first close.

#include <gtest/gtest.h>

#include <QtWidgets/QWidget>

#include "DialogTestSupport.h"
#include "client_cpp/clientcore/app/ProductSwitches.h"
#include "clientcore/GoogleAnalytics.h"
#include "clientcore/app/CoreAppManager.h"
#include "gui/ui/dialogs/ipokerdialog.h"
#include "gui/ui/dialogs/pokerdialogimpl.h"
#include "scl/ui/sclviewstackcontroller.h"

using Poker::gui::CPanelAnimation;
using Poker::gui::IPokerDialog;
using Poker::gui::IPokerPanel;
using Poker::scl::CViewStackController;

TEST(PanelAnimationTest, AnchorsChooseBetweenSlideAndFade) {
    struct Case {
        std::uint32_t anchors;
        std::uint32_t vAnchor;
        bool fade;
        int edges;
    } cases[] = {
        {0, 0, false, CViewStackController::eTop},     // no anchors: from the top
        {0, 2, false, CViewStackController::eBottom},  // a bottom position slides from the bottom
        {0, 1, true, 0},                               // a centred one fades
        {3, 0, true, 0},                               // centred horizontally
        {12, 2, true, 0},                              // centred vertically
        {15, 0, true, 0},
        {8, 0, false, 8},  // "v-anchor" bottom alone
        {6, 1, false, 6},  // right and top; the position's anchor does not count
        {1, 0, false, 1},
    };
    for (const Case& c : cases) {
        const CPanelAnimation a = Poker::gui::panelAnimation(c.anchors, c.vAnchor);
        EXPECT_EQ(a.fade, c.fade) << c.anchors << "/" << c.vAnchor;
        EXPECT_EQ(a.edges, c.edges) << c.anchors << "/" << c.vAnchor;
    }
}

namespace {

class PanelShowTest : public ::testing::Test {
protected:
    void SetUp() override { dlgtest::app(); }

    // Shows the panel of `node` inside a dialog of the same back end, then
    // closes it twice; the first close's result ends it.
    template <class Dialog, class Panel>
    void showAndClose(const char* node, std::uint32_t anchors) {
        dlgtest::CTestDialog<Dialog> parent("/dlg_sized_sample", m.model.get(), m.pump.get());
        parent.createTopLevelForm(nullptr);
        ASSERT_TRUE(parent.hasWindow());
        parent.dialogWindow()->showWindowImmediately(true);
        dlgtest::CTestDialog<Panel>* panel = nullptr;
        parent.createPanel(
            parent.dialogWindow(),
            [&]() -> IPokerPanel* {
                panel = new dlgtest::CTestDialog<Panel>(node, m.model.get(), m.pump.get());
                return panel;
            },
            true, true);
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(panel->hasWindow());
        EXPECT_EQ(panel->getAnchors(), anchors);
        const IPokerDialog* address = panel;

        panel->showPanel();
        ASSERT_NE(panel->viewStackController(), nullptr);
        EXPECT_TRUE(dlgtest::waitFor([&] { return !panel->viewStackController()->isAnimating(); }));
        EXPECT_TRUE(panel->dialogWindow()->isVisible());
        EXPECT_FALSE(panel->isClosing());

        panel->closePanel(5);
        EXPECT_TRUE(panel->isClosing());
        CViewStackController* closing = panel->viewStackController();
        panel->closePanel(7);  // ignored: the first close is running
        EXPECT_EQ(panel->viewStackController(), closing);
        EXPECT_EQ(panel->getModalResult(), 5);
        // The dialog ends once the animation has hidden the panel: its form
        // closes and the panel goes with it.
        EXPECT_TRUE(dlgtest::waitFor([&] { return !IPokerDialog::isPokerDialog(address); }, 5000));
        if (IPokerDialog::isPokerDialog(address)) {
            IPokerPanel* doomed = panel;
            Poker::gui::destroyPanel(doomed);
            EXPECT_EQ(doomed, nullptr);
        }
    }

    dlgtest::CModel m;
};

}  // namespace

TEST_F(PanelShowTest, AWidgetPanelSlidesFromTheBottomAndEndsWithItsFirstResult) {
    showAndClose<Poker::gui::CWidgetPokerDialog, Poker::gui::CWidgetPokerPanel>("/dlg_sized_sample/pnl_bottom", 8);
}

TEST_F(PanelShowTest, AWidgetPanelCentredHorizontallyFades) {
    showAndClose<Poker::gui::CWidgetPokerDialog, Poker::gui::CWidgetPokerPanel>("/dlg_sized_sample/pnl_fade", 3);
}

TEST_F(PanelShowTest, AQuickPanelSlidesFromTheBottomAndEndsWithItsFirstResult) {
    showAndClose<Poker::gui::CQuickPokerDialog, Poker::gui::CQuickPokerPanel>("/dlg_sized_sample/pnl_bottom", 8);
}

TEST_F(PanelShowTest, AQuickPanelCentredHorizontallyFades) {
    showAndClose<Poker::gui::CQuickPokerDialog, Poker::gui::CQuickPokerPanel>("/dlg_sized_sample/pnl_fade", 3);
}

TEST_F(PanelShowTest, ClosingAPanelWithoutAWindowDoesNothing) {
    dlgtest::CTestDialog<Poker::gui::CWidgetPokerPanel> panel("/dlg_sized_sample/pnl_fade", m.model.get(),
                                                             m.pump.get());
    panel.closePanel(3);
    EXPECT_FALSE(panel.isClosing());
    EXPECT_EQ(panel.viewStackController(), nullptr);
    IPokerPanel* none = nullptr;
    Poker::gui::destroyPanel(none);
    EXPECT_EQ(none, nullptr);
}

TEST_F(PanelShowTest, TogglingOpensAPanelAndClosesOrDestroysIt) {
    dlgtest::CTestDialog<Poker::gui::CWidgetPokerDialog> parent("/dlg_sized_sample", m.model.get(), m.pump.get());
    parent.createTopLevelForm(nullptr);
    parent.dialogWindow()->showWindowImmediately(true);
    const auto factory = [&]() -> IPokerPanel* {
        return new dlgtest::CTestDialog<Poker::gui::CWidgetPokerPanel>("/dlg_sized_sample/pnl_fade", m.model.get(),
                                                                      m.pump.get());
    };
    IPokerPanel* panel = nullptr;
    // At once: shown without animation, then destroyed with the pointer cleared.
    parent.togglePanel(false, panel, factory);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->dialogWindow()->isVisible());
    EXPECT_EQ(panel->viewStackController(), nullptr);
    const IPokerDialog* first = panel;
    parent.togglePanel(false, panel, factory);
    EXPECT_EQ(panel, nullptr);
    EXPECT_FALSE(IPokerDialog::isPokerDialog(first));

    // Animated: the panel fades in, and closes itself with the pointer kept.
    parent.togglePanel(true, panel, factory);
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->viewStackController(), nullptr);
    EXPECT_TRUE(dlgtest::waitFor([&] { return !panel->viewStackController()->isAnimating(); }));
    const IPokerDialog* second = panel;
    parent.togglePanel(true, panel, factory);
    EXPECT_EQ(panel, second);
    EXPECT_TRUE(panel->isClosing());
    EXPECT_TRUE(dlgtest::waitFor([&] { return !IPokerDialog::isPokerDialog(second); }, 5000));
}

TEST_F(PanelShowTest, AMenuBarShiftMovesTheChildPanelsWithTheirSavedPlace) {
    dlgtest::CTestDialog<Poker::gui::CWidgetPokerDialog> parent("/dlg_sized_sample", m.model.get(), m.pump.get());
    parent.createTopLevelForm(nullptr);
    IPokerPanel* panel = nullptr;
    parent.togglePanel(false, panel, [&]() -> IPokerPanel* {
        return new dlgtest::CTestDialog<Poker::gui::CWidgetPokerPanel>("/dlg_sized_sample/pnl_fade", m.model.get(),
                                                                      m.pump.get());
    });
    ASSERT_NE(panel, nullptr);
    const Poker::scl::CPosition before = panel->m_originalPosition;
    auto* widget = qobject_cast<QWidget*>(panel->dialogWindow()->qObject());
    ASSERT_NE(widget, nullptr);
    parent.applyToChildWindows(20);
    EXPECT_EQ(panel->m_originalPosition.y, before.y + 20);
    EXPECT_EQ(widget->y(), before.y + 20) << "the panel's window moved with it";
    parent.togglePanel(false, panel, nullptr);
    EXPECT_EQ(panel, nullptr);
}

namespace {

// An application core whose usage statistics go to a reporter that keeps
// them queued (its https endpoint is a closed port), for a logged-in player.
struct CCountingCore : Poker::cc::CCoreAppManager {
    CCountingCore() {
        m_dataModel.reset(new Poker::cdm::CClientDataModel(tvl::base::CStringUtf8(), tvl::base::CStringUtf8(), false));
        m_dataModel->credentials().markLoggedIn();
        Poker::cc::CAnalyticsConfig config;
        config.trackingId = "UA-7";
        config.batchEndpoint = "https://127.0.0.1:9/batch";
        m_analytics.reset(new Poker::cc::CGoogleAnalytics(getNetworkClient(), config));
        Poker::cc::g_appManager = this;
    }
    ~CCountingCore() override { Poker::cc::g_appManager = nullptr; }
    using Text = tvl::base::CStringUtf8;
    void showInfoAlertMessage(const Text&, const Text&, const std::function<void(bool)>&, bool) override {}
    void showWarningAlertMessage(const Text&, const Text&, const std::function<void(bool)>&, bool) override {}
    void showErrorAlertMessage(const Text&, const Text&, const std::function<void(bool)>&, bool) override {}
    void showYesNoQuestionDialog(const Text&, const Text&, const std::function<void(bool)>&, const Text&, const Text&,
                                 bool) override {}
    // The screen names of the screen views reported, in order.
    std::vector<std::string> screens() const {
        std::vector<std::string> out;
        for (const tvl::base::CStringUtf8& hit : m_analytics->queuedHits()) {
            const std::string text = hit.c_str();
            if (text.find("t=screenview") == std::string::npos) continue;
            const std::size_t at = text.find("&cd=");
            out.push_back(at == std::string::npos ? std::string() : text.substr(at + 4, text.find('&', at + 4) - at - 4));
        }
        return out;
    }
};

}  // namespace

TEST_F(PanelShowTest, ShownFormsAndPanelsAreCountedByTheirNodeNameOnlyWithStatisticsOn) {
    CCountingCore core;
    apptest::CProductSwitches switches;
    switches.set("useGoogleAnalytics", false);
    {
        dlgtest::CTestDialog<Poker::gui::CWidgetPokerDialog> off("/dlg_sample", m.model.get(), m.pump.get());
        off.createTopLevelForm(nullptr);
    }
    EXPECT_TRUE(core.screens().empty()) << "nothing is counted with the statistics off";

    switches.set("useGoogleAnalytics", true);
    dlgtest::CTestDialog<Poker::gui::CQuickPokerDialog> parent("/dlg_sized_sample", m.model.get(), m.pump.get());
    parent.createTopLevelForm(nullptr);
    parent.dialogWindow()->showWindowImmediately(true);
    IPokerPanel* panel = parent.createPanel(
        parent.dialogWindow(),
        [&]() -> IPokerPanel* {
            return new dlgtest::CTestDialog<Poker::gui::CQuickPokerPanel>("/dlg_sized_sample/pnl_fade",
                                                                         m.model.get(), m.pump.get());
        },
        true, true);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(core.screens(), (std::vector<std::string>{"dlg_dlg_sized_sample"})) << "a panel's layout is not a showing";
    panel->showPanel();
    EXPECT_EQ(core.screens(), (std::vector<std::string>{"dlg_dlg_sized_sample", "dlg_dlg_sized_samplepnl_fade"}));
    IPokerPanel* doomed = panel;
    Poker::gui::destroyPanel(doomed);
}

namespace {

// Counts its own layouts.
template <class Base>
class CCountingPanel : public dlgtest::CTestDialog<Base> {
public:
    using dlgtest::CTestDialog<Base>::CTestDialog;
    void LoadSkin() override {
        ++layouts;
        Base::LoadSkin();
    }
    int layouts = 0;
};

template <class Dialog, class Panel>
void checkPanelRules(dlgtest::CModel& m) {
    SCOPED_TRACE(Dialog::backEnd() == Poker::scl::WindowingSubsystem::wsQuick ? "quick" : "widgets");
    dlgtest::CTestDialog<Dialog> parent("/dlg_sized_sample", m.model.get(), m.pump.get());
    parent.createTopLevelForm(nullptr);
    CCountingPanel<Panel>* panel = nullptr;
    parent.createPanel(
        parent.dialogWindow(),
        [&]() -> IPokerPanel* {
            panel = new CCountingPanel<Panel>("/dlg_sized_sample/pnl_auto", m.model.get(), m.pump.get());
            return panel;
        },
        true, true);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->isLivePanel());
    EXPECT_EQ(panel->getDialogMinimumSize(), Poker::scl::CSize(10, 10)) << "whatever the skin says";

    // The parent lays it out: its own re-layout changes nothing.
    const int layouts = panel->layouts;
    panel->ReinitDialog(true);
    panel->safeReinitDialog();
    EXPECT_EQ(panel->layouts, layouts);

    // Without a size in its skin the panel takes its background's; scaled
    // by its own rule while the parent is shown scaled, the saved size
    // staying the unscaled one.
    Poker::scl::CSize size;
    ASSERT_TRUE(panel->getControlSize(size));
    EXPECT_EQ(size, Poker::scl::CSize(100, 30));
    EXPECT_EQ(panel->m_position.width, 100);
    Poker::scl::IForm* parentForm = parent.dialogForm();
    const Poker::scl::CSize shown = parentForm->m_originalSize;
    parentForm->m_originalSize = Poker::scl::CSize(shown.width / 2, shown.height / 2);
    EXPECT_TRUE(panel->isParentFormScaled());
    ASSERT_TRUE(panel->getControlSize(size));
    EXPECT_EQ(size, Poker::scl::CSize(200, 60));
    const Poker::scl::CPosition saved = panel->m_originalPosition;
    Poker::scl::CPosition unsized = saved;
    unsized.widthSet = unsized.heightSet = false;
    panel->m_position = unsized;
    panel->updatePosition();
    EXPECT_EQ(panel->m_position.width, 200);
    EXPECT_EQ(panel->m_position.height, 60);
    EXPECT_EQ(panel->m_originalPosition.width, saved.width) << "the saved size is the unscaled one";
    parentForm->m_originalSize = shown;
    EXPECT_FALSE(panel->isParentFormScaled());

    // A panel is updating between the begin and the end of a resize; the
    // top-level form answers as the toolkit does.
    EXPECT_FALSE(panel->isUpdating());
    panel->beginUpdate(panel->dialogWindow()->getFramePosition());
    EXPECT_TRUE(panel->isUpdating());
    parent.beginUpdate(parent.dialogWindow()->getFramePosition());
    EXPECT_FALSE(parent.isUpdating());
    panel->endUpdate(panel->dialogWindow()->getFramePosition(), false);
    parent.endUpdate(parent.dialogWindow()->getFramePosition(), false);
    EXPECT_FALSE(panel->isUpdating());
    IPokerPanel* doomed = panel;
    Poker::gui::destroyPanel(doomed);
}

}  // namespace

TEST_F(PanelShowTest, APanelIsSizedAndLaidOutByItsParentOnEachBackEnd) {
    checkPanelRules<Poker::gui::CWidgetPokerDialog, Poker::gui::CWidgetPokerPanel>(m);
    checkPanelRules<Poker::gui::CQuickPokerDialog, Poker::gui::CQuickPokerPanel>(m);
}

namespace {

// A panel with a label that has no width of its own.
template <class Base>
class CLabelPanel : public dlgtest::CTestDialog<Base> {
public:
    CLabelPanel(Poker::cdm::CClientDataModel* model, Poker::cc::CNotificationPump* pump)
        : dlgtest::CTestDialog<Base>("/dlg_sized_sample/pnl_narrow", model, pump),
          label(Poker::scl::IStatic::createInstance(Base::backEnd())) {}
    ~CLabelPanel() override { label.reset(); }
    void LoadSkin() override {
        Base::LoadSkin();
        this->getResLoader().loadStatic(this, 5, tvl::base::CStringUtf8("/dlg_sized_sample/pnl_narrow/st_label"), 0,
                                        tvl::base::CStringUtf8("A text much wider than the strip"), label.get());
    }
    std::unique_ptr<Poker::scl::IStatic> label;
};

}  // namespace

TEST_F(PanelShowTest, APanelsLabelsFollowItsNewPlace) {
    dlgtest::CTestDialog<Poker::gui::CWidgetPokerDialog> parent("/dlg_sized_sample", m.model.get(), m.pump.get());
    parent.createTopLevelForm(nullptr);
    CLabelPanel<Poker::gui::CWidgetPokerPanel>* panel = nullptr;
    parent.createPanel(
        parent.dialogWindow(),
        [&]() -> IPokerPanel* {
            panel = new CLabelPanel<Poker::gui::CWidgetPokerPanel>(m.model.get(), m.pump.get());
            return panel;
        },
        false, false);
    ASSERT_NE(panel, nullptr);
    Poker::scl::IWindow* label = Poker::scl::WIN(panel->label.get());
    ASSERT_TRUE(label->isWindow());
    EXPECT_LE(label->getPosition().width, 40) << "kept inside the narrow strip";
    Poker::scl::CPosition wide(0, 0, 300, 20);
    wide.widthSet = wide.heightSet = true;
    static_cast<IPokerPanel*>(panel)->setPosition(wide);
    EXPECT_EQ(panel->dialogWindow()->getPosition().width, 300);
    EXPECT_EQ(panel->m_originalPosition.width, 300);
    EXPECT_GT(label->getPosition().width, 40) << "the label takes the room the panel has now";
    IPokerPanel* doomed = panel;
    Poker::gui::destroyPanel(doomed);
}

TEST_F(PanelShowTest, APanelLaidOutAgainByItsParentGetsANewWindowAndKeepsItsVisibility) {
    dlgtest::CTestDialog<Poker::gui::CQuickPokerDialog> parent("/dlg_sized_sample", m.model.get(), m.pump.get());
    parent.createTopLevelForm(nullptr);
    IPokerPanel* panel = parent.createPanel(
        parent.dialogWindow(),
        [&]() -> IPokerPanel* {
            return new dlgtest::CTestDialog<Poker::gui::CQuickPokerPanel>("/dlg_sized_sample/pnl_fade", m.model.get(),
                                                                         m.pump.get());
        },
        false, false);
    ASSERT_NE(panel, nullptr);
    panel->dialogWindow()->showWindowImmediately(true);
    for (bool shown : {true, false}) {
        panel->dialogWindow()->showWindowImmediately(shown);
        EXPECT_NO_THROW(parent.getResLoader().loadControl(parent.dialogWindow(), static_cast<std::uint32_t>(-1), 0,
                                                          panel));
        ASSERT_TRUE(panel->hasWindow());
        EXPECT_TRUE(panel->isLivePanel());
        EXPECT_EQ(panel->dialogWindow()->isVisible(), shown);
    }
    Poker::gui::destroyPanel(panel);
}
