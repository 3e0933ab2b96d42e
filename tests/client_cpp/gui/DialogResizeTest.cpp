// A form resized after its layout: the child panels follow their stretch
// rules, the end of a resize lays the form out again when its background
// size changed, and a block that collapses cuts its band out of the form's
// background and brings the whole background back when it expands.

#include <gtest/gtest.h>

#include <stdexcept>

#include <QtGui/QImage>

#include "DialogTestSupport.h"
#include "gui/base/guiresloader.h"
#include "scl/base/sclimagematrix.h"
#include "scl/ui/istatic.h"
#include "scl/ui/sclviewstackcontroller.h"

namespace dialogresizetest {

// The size the form's background was last laid out at.
template <class Dialog>
Poker::scl::CSize storedOf(Dialog& dialog) {
    return dialog.dialogForm()->m_originalSize;
}

using Poker::gui::IPokerDialog;
using Poker::gui::IPokerPanel;
using Poker::scl::CPosition;
using Poker::scl::CSize;
using tvl::base::CStringUtf8;

// Counts its re-layouts; can be told to fail them with a text key.
template <class Base>
class CRelayoutDialog : public dlgtest::CTestDialog<Base> {
public:
    using dlgtest::CTestDialog<Base>::CTestDialog;
    void ReinitDialog(bool rescale) override {
        relayouts.push_back(rescale);
        if (!failWith.empty()) throw std::runtime_error(failWith.c_str());
        Base::ReinitDialog(rescale);
    }
    bool useAlternativeResizeRule() const override { return alternative; }
    std::vector<bool> relayouts;
    CStringUtf8 failWith;
    bool alternative = false;
};

class DialogResizeTest : public ::testing::Test {
protected:
    void SetUp() override { dlgtest::app(); }

    template <class Dialog>
    IPokerPanel* addPanel(Dialog& parent, const char* node) {
        return parent.createPanel(
            parent.dialogWindow(),
            [&]() -> IPokerPanel* {
                return new dlgtest::CTestDialog<typename Dialog::PanelBase>(node, m.model.get(), m.pump.get());
            },
            true, true);
    }

    dlgtest::CModel m;
};

template <class DialogBase, class Panel>
struct CPair : CRelayoutDialog<DialogBase> {
    using CRelayoutDialog<DialogBase>::CRelayoutDialog;
    using PanelBase = Panel;
};
using CWidgetPair = CPair<Poker::gui::CWidgetPokerDialog, Poker::gui::CWidgetPokerPanel>;
using CQuickPair = CPair<Poker::gui::CQuickPokerDialog, Poker::gui::CQuickPokerPanel>;

// The panel's saved rectangle is mapped from the form's stored background
// size onto the new content size: x and width proportionally ("K"), y by the
// growth ("D"), the height kept; the alternative rule swaps the modes.
template <class Dialog>
void checkPanelsFollowTheirRules(Dialog& dialog, IPokerPanel* panel) {
    ASSERT_NE(panel, nullptr);
    Poker::scl::IForm* form = dialog.dialogForm();
    const CSize stored = form->m_originalSize;
    ASSERT_GT(stored.width, 0);
    const CPosition saved = panel->m_originalPosition;
    const CSize grown(stored.width * 2, stored.height + 50);
    const CSize extra(form->getExtraWidth(), form->getExtraHeight());
    const auto plus = [&](const CSize& a) { return CSize(a.width + extra.width, a.height + extra.height); };
    dialog.placeChildPanels(plus(stored), plus(grown));
    EXPECT_EQ(panel->m_position.x, saved.x * 2);
    EXPECT_EQ(panel->m_position.width, saved.width * 2);
    EXPECT_EQ(panel->m_position.y, saved.y + 50);
    EXPECT_EQ(panel->m_position.height, saved.height);
    const CPosition frame = panel->dialogWindow()->getFramePosition();
    EXPECT_EQ(frame.x, saved.x * 2);
    EXPECT_EQ(frame.y, saved.y + 50);
    EXPECT_EQ(frame.width, saved.width * 2);
    // The saved rectangle stays what the layout made.
    EXPECT_EQ(panel->m_originalPosition, saved);

    dialog.alternative = true;
    dialog.placeChildPanels(plus(stored), plus(CSize(stored.width + 30, stored.height * 2)));
    EXPECT_EQ(panel->m_position.x, saved.x + 30);
    EXPECT_EQ(panel->m_position.y, saved.y * 2);
    EXPECT_EQ(panel->m_position.width, saved.width);
    EXPECT_EQ(panel->m_position.height, saved.height * 2);
    dialog.alternative = false;

    // No old size, or no change: nothing moves.
    const CPosition before = panel->m_position;
    dialog.placeChildPanels(CSize(0, 0), plus(grown));
    dialog.placeChildPanels(plus(grown), plus(grown));
    EXPECT_EQ(panel->m_position, before);
}

TEST_F(DialogResizeTest, ChildPanelsFollowTheirStretchRulesOnEachBackEnd) {
    CWidgetPair widget("/dlg_sized_sample", m.model.get(), m.pump.get());
    widget.createTopLevelForm(nullptr);
    checkPanelsFollowTheirRules(widget, addPanel(widget, "/dlg_sized_sample/pnl_stretch"));
    CQuickPair quick("/dlg_sized_sample", m.model.get(), m.pump.get());
    quick.createTopLevelForm(nullptr);
    checkPanelsFollowTheirRules(quick, addPanel(quick, "/dlg_sized_sample/pnl_stretch"));
}

TEST_F(DialogResizeTest, AUserResizeOfTheWindowPlacesThePanels) {
    CWidgetPair dialog("/dlg_sized_sample", m.model.get(), m.pump.get());
    dialog.createTopLevelForm(nullptr);
    dialog.dialogWindow()->showWindowImmediately(true);
    IPokerPanel* panel = addPanel(dialog, "/dlg_sized_sample/pnl_stretch");
    ASSERT_NE(panel, nullptr);
    const CSize stored = storedOf(dialog);
    const CPosition saved = panel->m_originalPosition;
    // As the window system resizes it: the window's own resize event.
    dialog.dialogWindow()->setClientSize(stored.width * 2 + dialog.getExtraWidth(),
                                         stored.height + 50 + dialog.getExtraHeight());
    EXPECT_TRUE(dlgtest::waitFor([&] { return panel->m_position.width == saved.width * 2; }, 3000));
    EXPECT_EQ(panel->m_position.y, saved.y + 50);
}

TEST_F(DialogResizeTest, TheEndOfAResizeLaysTheFormOutAgainByItsBackgroundSize) {
    CWidgetPair dialog("/dlg_sized_sample", m.model.get(), m.pump.get());
    dialog.createTopLevelForm(nullptr);
    dialog.dialogWindow()->showWindowImmediately(true);
    dlgtest::spin(50);
    const CPosition frame = dialog.dialogWindow()->getFramePosition();
    const CSize stored = storedOf(dialog);

    // The background size unchanged: a moved form is not laid out; one whose
    // size changed is re-laid as it stands (safeReinitDialog rescales).
    dialog.relayouts.clear();
    dialog.beginUpdate(frame);
    dialog.endUpdate(frame, false);
    EXPECT_TRUE(dialog.relayouts.empty());
    dialog.endUpdate(frame, true);
    ASSERT_EQ(dialog.relayouts.size(), 1u);
    EXPECT_TRUE(dialog.relayouts[0]);
    EXPECT_EQ(storedOf(dialog), stored);
    EXPECT_FALSE(dialog.m_isUpdating);

    // A larger window: the stored background size becomes the current one
    // and the form is laid out at it.
    dialog.relayouts.clear();
    dialog.setFormPosition(frame.x, frame.y, frame.width + 200, frame.height + 150);
    ASSERT_EQ(dialog.relayouts.size(), 1u);
    EXPECT_TRUE(dialog.relayouts[0]);
    EXPECT_EQ(storedOf(dialog), dialog.getBackgroundSize());
    EXPECT_NE(storedOf(dialog), stored);
    EXPECT_FALSE(QGuiApplication::overrideCursor() != nullptr) << "the wait cursor is removed";
}

TEST_F(DialogResizeTest, ALayoutThatFailsAtTheEndOfAResizeClosesTheForm) {
    auto* dialog = new CWidgetPair("/dlg_sized_sample", m.model.get(), m.pump.get());
    const IPokerDialog* address = dialog;
    dialog->createTopLevelForm(nullptr);
    dialog->dialogWindow()->showWindowImmediately(true);
    dlgtest::spin(50);
    dialog->failWith = "error-message.dialog-data.incorrect-value-entered";
    const CPosition frame = dialog->dialogWindow()->getFramePosition();
    dialog->setFormPosition(frame.x, frame.y, frame.width + 200, frame.height + 150);
    ASSERT_EQ(dialog->relayouts.size(), 1u);
    // Closed at once, deleted by the event loop.
    EXPECT_FALSE(dialog->hasWindow());
    EXPECT_TRUE(dlgtest::waitFor([&] { return !IPokerDialog::isPokerDialog(address); }, 5000));
    if (IPokerDialog::isPokerDialog(address)) delete dialog;
}

namespace {

template <class Base>
class CFailingSizesDialog : public dlgtest::CTestDialog<Base> {
public:
    using dlgtest::CTestDialog<Base>::CTestDialog;
    void LoadFormSize() override {
        if (fail) throw std::runtime_error("sizes");
        Base::LoadFormSize();
    }
    bool fail = false;
};

}  // namespace

TEST_F(DialogResizeTest, AReloadedLayoutThatFailsLeavesTheFormWorking) {
    CFailingSizesDialog<Poker::gui::CWidgetPokerDialog> dialog("/dlg_sized_sample", m.model.get(), m.pump.get());
    dialog.createTopLevelForm(nullptr);
    dialog.reloadLayout();
    EXPECT_EQ(storedOf(dialog), CSize(480, 360)) << "laid out again at the shown size";
    dialog.fail = true;
    EXPECT_THROW(dialog.reloadLayout(), std::runtime_error);
    EXPECT_FALSE(dialog.isEventProcessingSuspended());
    EXPECT_TRUE(dialog.isAnnouncingShowHide());
    EXPECT_EQ(dialog.resLoader().getWindowSize(), CSize(0, 0)) << "the shared loader is left unscaled";
}

// --- the collapsing block -------------------------------------------------------------

template <class Base>
class CExpandingDialog : public dlgtest::CTestDialog<Base> {
public:
    CExpandingDialog(Poker::cdm::CClientDataModel* model, Poker::cc::CNotificationPump* pump)
        : dlgtest::CTestDialog<Base>("/dlg_expanding_sample", model, pump),
          head(Poker::scl::IStatic::createInstance(Base::backEnd())),
          block(Poker::scl::IStatic::createInstance(Base::backEnd())),
          anchor(Poker::scl::IStatic::createInstance(Base::backEnd())) {}
    void LoadSkin() override {
        Base::LoadSkin();
        Poker::gui::CResLoader& loader = this->getResLoader();
        const CStringUtf8 node("/dlg_expanding_sample");
        loader.loadStatic(this, 1, node + "/st_head", 0, CStringUtf8(), head.get());
        loader.loadStatic(this, 2, node + "/st_block", 0, CStringUtf8(), block.get());
        loader.loadStatic(this, 3, node + "/st_anchor", 0, CStringUtf8(), anchor.get());
    }
    void setUpBlock() {
        this->AddExpandingControl(Poker::scl::WIN(block.get()));
        this->SetExpandingAnchor(Poker::scl::WIN(anchor.get()));
    }
    int backgroundRows() const { return this->backgroundImages()->rows(); }
    QImage backgroundCell(int row) const { return this->backgroundImages()->imageAt(0, row).getPixmap().toImage(); }
    std::unique_ptr<Poker::scl::IStatic> head;
    std::unique_ptr<Poker::scl::IStatic> block;
    std::unique_ptr<Poker::scl::IStatic> anchor;
};

// The colour of the background cell at a logical height, in its middle.
QRgb colourAt(const QImage& image, double logicalY) {
    const double scale = image.devicePixelRatio();
    return image.pixel(image.width() / 2, static_cast<int>(logicalY * scale)) & 0xffffff;
}

const QRgb kRed = 0xc00000;
const QRgb kGreen = 0x00a000;
const QRgb kBlue = 0x0000c0;

template <class Dialog>
void collapseAndExpand(Dialog& dialog, dlgtest::CModel& m) {
    SCOPED_TRACE(Dialog::backEnd() == Poker::scl::WindowingSubsystem::wsQuick ? "quick" : "widgets");
    dialog.createTopLevelForm(nullptr);
    ASSERT_TRUE(dialog.hasWindow());
    dialog.dialogWindow()->showWindowImmediately(true);
    dialog.setUpBlock();
    ASSERT_EQ(dialog.expandingHeight(), 60);
    const CPosition client = dialog.dialogWindow()->getPosition();
    const CSize minimum = dialog.getDialogMinimumSize();
    const int anchorY = Poker::scl::WIN(dialog.anchor.get())->getFramePosition().y;
    ASSERT_EQ(dialog.backgroundRows(), 1);

    dialog.LoadResizeRules();
    EXPECT_TRUE(dialog.isCollapsed());
    EXPECT_EQ(Poker::scl::WIN(dialog.anchor.get())->getFramePosition().y, anchorY - 60);
    EXPECT_EQ(Poker::scl::CTRL(dialog.anchor.get())->m_originalPosition.y, anchorY - 60);
    EXPECT_EQ(Poker::scl::WIN(dialog.head.get())->getFramePosition().y, 10) << "above the block nothing moves";
    EXPECT_EQ(dialog.dialogWindow()->getPosition().height, client.height - 60);
    EXPECT_EQ(dialog.getDialogMinimumSize().height, minimum.height - 60);
    EXPECT_EQ(storedOf(dialog).height, 140) << "the stored background height follows";
    // The background is cut once the deferred update has run, which also
    // ends the suspension that the toggle took.
    EXPECT_TRUE(dialog.isEventProcessingSuspended());
    ASSERT_TRUE(dlgtest::waitFor([&] { return dialog.backgroundRows() == 2; }, 3000));
    EXPECT_FALSE(dialog.isEventProcessingSuspended());
    const QImage collapsed = dialog.backgroundCell(0);
    EXPECT_EQ(colourAt(collapsed, 30), kRed);
    EXPECT_EQ(colourAt(collapsed, 65), kBlue) << "the block's green band is cut out";
    EXPECT_EQ(colourAt(collapsed, 135), kBlue);
    const QImage full = dialog.backgroundCell(1);
    EXPECT_EQ(colourAt(full, 30), kRed);
    EXPECT_EQ(colourAt(full, 90), kGreen);
    EXPECT_EQ(colourAt(full, 180), kBlue);

    dialog.LoadResizeRules();
    EXPECT_FALSE(dialog.isCollapsed());
    EXPECT_EQ(Poker::scl::WIN(dialog.anchor.get())->getFramePosition().y, anchorY);
    EXPECT_EQ(dialog.dialogWindow()->getPosition().height, client.height);
    EXPECT_EQ(dialog.getDialogMinimumSize().height, minimum.height);
    EXPECT_EQ(storedOf(dialog).height, 200);
    ASSERT_EQ(dialog.backgroundRows(), 1) << "the whole background is back at once";
    EXPECT_EQ(colourAt(dialog.backgroundCell(0), 90), kGreen);
    m.pass();
    EXPECT_FALSE(dialog.isEventProcessingSuspended());
}

TEST_F(DialogResizeTest, ACollapsedBlockIsCutOutOfTheBackgroundAndComesBackOnEachBackEnd) {
    {
        CExpandingDialog<Poker::gui::CWidgetPokerDialog> widget(m.model.get(), m.pump.get());
        collapseAndExpand(widget, m);
    }
    {
        CExpandingDialog<Poker::gui::CQuickPokerDialog> quick(m.model.get(), m.pump.get());
        collapseAndExpand(quick, m);
    }
}

TEST_F(DialogResizeTest, TheCollapsedBackgroundIsWhatTheWindowShows) {
    CExpandingDialog<Poker::gui::CWidgetPokerDialog> dialog(m.model.get(), m.pump.get());
    dialog.createTopLevelForm(nullptr);
    auto* widget = qobject_cast<QWidget*>(dialog.dialogWindow()->qObject());
    ASSERT_NE(widget, nullptr);
    widget->show();
    dialog.setUpBlock();
    dialog.LoadResizeRules();
    ASSERT_TRUE(dlgtest::waitFor([&] { return dialog.backgroundRows() == 2; }, 3000));
    dlgtest::spin(100);
    const QImage shot = widget->grab().toImage();
    shot.save(QDir::tempPath() + "/tvl-dialogs-collapsed.png");
    ASSERT_EQ(shot.height(), static_cast<int>(140 * shot.devicePixelRatio()));
    EXPECT_EQ(colourAt(shot, 30), kRed);
    EXPECT_EQ(colourAt(shot, 100), kBlue);
    EXPECT_EQ(colourAt(shot, 139), kBlue);
}

TEST_F(DialogResizeTest, ABackgroundUpdateAfterAPanelAnimationLeavesOtherSuspensionsInForce) {
    CWidgetPair dialog("/dlg_sized_sample", m.model.get(), m.pump.get());
    dialog.createTopLevelForm(nullptr);
    dialog.dialogWindow()->showWindowImmediately(true);
    IPokerPanel* panel = addPanel(dialog, "/dlg_sized_sample/pnl_bottom");
    ASSERT_NE(panel, nullptr);
    panel->showPanel();
    Poker::scl::CViewStackController* controller = panel->viewStackController();
    ASSERT_NE(controller, nullptr);
    Poker::scl::IForm* form = panel->dialogForm();
    form->suspendEventProcessing();
    // Another controller's report, or one about another view, is ignored;
    // the panel's own one defers a background update without a resume.
    Poker::scl::CViewStackController other;
    panel->viewStackDidResizeView(&other, panel->dialogWindow(), true);
    panel->viewStackDidResizeView(controller, dialog.dialogWindow(), true);
    EXPECT_EQ(panel->queuedCalls(), 0u);
    controller->notifyResizeView(false, panel->dialogWindow(), true);
    EXPECT_EQ(panel->queuedCalls(), 1u);
    EXPECT_TRUE(dlgtest::waitFor([&] { return panel->queuedCalls() == 0; }, 3000));
    EXPECT_TRUE(form->isEventProcessingSuspended());
    form->resumeEventProcessing();
    EXPECT_FALSE(form->isEventProcessingSuspended());
}

}  // namespace dialogresizetest
