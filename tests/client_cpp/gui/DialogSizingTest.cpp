// The size a form is shown at: candidate sizes, sizes per aspect ratio and
// size templates, chosen from skin text; then dialogs on both back ends shown
// at the chosen size with their minimum, and Ctrl+F12 reaching the form's
// orientation hook.

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtGui/QWindow>
#include <QtQuick/QQuickItem>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QWidget>

#include "DialogTestSupport.h"
#include "gui/base/guiresdataprovider.h"
#include "gui/base/guiresloader.h"
#include "gui/ui/dialogs/dialogsizing.h"
#include "tvl/Core/Exception.h"

using Poker::gui::CDialogSizeInput;
using Poker::gui::CDialogSizeResult;
using Poker::gui::CResFSDataProvider;
using Poker::gui::CResLoader;
using Poker::scl::CSize;
using tvl::base::CStringUtf8;

namespace {

// A skin document of its own, loaded into a loader of its own.
class CSkinText {
public:
    explicit CSkinText(const QByteArray& xml) {
        const QString file = m_dir.path() + "/res.xml";
        QFile out(file);
        out.open(QIODevice::WriteOnly);
        out.write(xml);
        out.close();
        m_provider.setRootPath(CStringUtf8(m_dir.path().toUtf8().constData()));
        m_loader.loadDocument(CStringUtf8(file.toUtf8().constData()));
    }
    CResLoader& loader() { return m_loader; }

private:
    QTemporaryDir m_dir;
    CResFSDataProvider m_provider;
    CResLoader m_loader{&m_provider, nullptr};
};

struct CInput {
    const char* form;
    CSize available;
    CSize fullScreen;
    bool borderless = true;
    std::int32_t variant = 0;
    CSize original;
    CSize minimum;
    bool hasMin = false;
};

CDialogSizeResult choose(CSkinText& skin, const CInput& in) {
    CDialogSizeInput input;
    input.formNode = skin.loader().getNode(in.form);
    input.available = in.available;
    input.fullScreen = in.fullScreen;
    input.borderless = in.borderless;
    input.aspectVariant = in.variant;
    input.originalSize = in.original;
    return Poker::gui::chooseDialogSize(skin.loader(), input, in.minimum, in.hasMin);
}

const QByteArray kSkin = R"(<res>
  <numbered><default-size w="1024" h="768"/><default-size2 w="800" h="600"/></numbered>
  <factor screen-area-factor="0.5"><default-size w="1024" h="768"/><default-size2 w="400" h="300"/></factor>
  <none/>
  <aspect>
    <initial-size>
      <aspect ratio="4x3">
        <size><default><pos w="1024" h="768"/></default><min><pos w="500" h="400"/></min></size>
        <size><default><pos w="800" h="600"/></default></size>
      </aspect>
    </initial-size>
    <default-size w="300" h="200"/>
  </aspect>
  <aspect_empty>
    <initial-size><aspect ratio="4x3"><size><min><pos w="10" h="10"/></min></size></aspect></initial-size>
    <default-size w="300" h="200"/>
  </aspect_empty>
  <aspect_other>
    <initial-size><aspect ratio="16x9"><size><default><pos w="1600" h="900"/></default></size></aspect></initial-size>
    <default-size w="300" h="200"/>
  </aspect_other>
  <tpl_fit><default-size-template id="fit"/></tpl_fit>
  <tpl_keep><default-size-template id="keep"/></tpl_keep>
  <tpl_portrait><default-size-template id="portrait"/></tpl_portrait>
  <tpl_missing><default-size-template id="nowhere"/></tpl_missing>
  <default-size>
    <template id="fit"><original-size><pos w="1000" h="1000"/></original-size></template>
    <template id="keep" save-proportions="true"><original-size><pos w="1000" h="1000"/></original-size></template>
    <template id="portrait"><original-size orientation="portrait"><pos w="270" h="540"/></original-size></template>
  </default-size>
</res>)";

}  // namespace

TEST(DialogSizingTest, CandidateSizesTakeTheFirstThatFitsElseTheLast) {
    CSkinText skin(kSkin);
    struct Case {
        const char* form;
        CSize available;
        CSize shown;
        bool chosen;
    } cases[] = {
        {"/numbered", {1100, 800}, {1024, 768}, true},
        {"/numbered", {1000, 700}, {800, 600}, true},
        {"/numbered", {600, 400}, {800, 600}, true},  // nothing fits: the last one
        {"/factor", {2048, 1536}, {1024, 768}, true},  // half of the area is 1024 x 768
        {"/factor", {2000, 1536}, {400, 300}, true},
        {"/none", {600, 400}, {640, 480}, false},  // no candidates: the design size stays
    };
    for (const Case& c : cases) {
        const CDialogSizeResult r = choose(skin, {c.form, c.available, c.available, false, 0, {640, 480}, {640, 480}});
        EXPECT_EQ(r.shownSize, c.shown) << c.form << " " << c.available.width;
        EXPECT_EQ(r.sizeChosen, c.chosen) << c.form << " " << c.available.width;
        EXPECT_EQ(r.minimumSize, CSize(640, 480)) << c.form;
    }
    // The design size itself is no change.
    const CDialogSizeResult same = choose(skin, {"/numbered", {1100, 800}, {1100, 800}, false, 0, {1024, 768}, {}});
    EXPECT_FALSE(same.sizeChosen);
}

TEST(DialogSizingTest, AspectSizesCountTheFrameAndNeverFallBackOnceTheRatioMatches) {
    CSkinText skin(kSkin);
    struct Case {
        const char* form;
        CSize available;
        bool borderless;
        CSize shown;
        CSize minimum;
    } cases[] = {
        // Without a window the frame counts as 8 x 22.
        {"/aspect", {1032, 790}, false, {1024, 768}, {500, 400}},
        {"/aspect", {1031, 790}, false, {800, 600}, {640, 480}},
        {"/aspect", {1024, 768}, true, {1024, 768}, {500, 400}},  // borderless: no frame
        // The last entry is taken even when it does not fit.
        {"/aspect", {500, 400}, true, {800, 600}, {640, 480}},
        // A matching ratio without usable sizes sets nothing.
        {"/aspect_empty", {2000, 2000}, true, {640, 480}, {640, 480}},
        // No entry for the current ratio: the candidate sizes decide.
        {"/aspect_other", {2000, 2000}, true, {300, 200}, {640, 480}},
    };
    for (const Case& c : cases) {
        const CDialogSizeResult r =
            choose(skin, {c.form, c.available, c.available, c.borderless, 0, {640, 480}, {640, 480}});
        EXPECT_EQ(r.shownSize, c.shown) << c.form << " " << c.available.width;
        EXPECT_EQ(r.minimumSize, c.minimum) << c.form << " " << c.available.width;
    }
    // A taken size smaller than the minimum pulls it down.
    const CDialogSizeResult small = choose(skin, {"/aspect", {900, 700}, {900, 700}, true, 0, {640, 480}, {900, 650}});
    EXPECT_EQ(small.shownSize, CSize(800, 600));
    EXPECT_EQ(small.minimumSize, CSize(800, 600));
}

TEST(DialogSizingTest, TemplatesScaleByTheAreaAndAdjustTheMinimum) {
    CSkinText skin(kSkin);
    // Area 1200 x 1500 over a template of 1000 x 1000: factors 1.2 and 1.5.
    const CSize area(1200, 1500);
    CDialogSizeResult keep = choose(skin, {"/tpl_keep", area, area, true, 0, {500, 400}, {100, 100}});
    EXPECT_EQ(keep.shownSize, CSize(600, 480));  // both sides by 1.2
    EXPECT_EQ(keep.minimumSize, CSize(100, 100));
    EXPECT_TRUE(keep.sizeChosen);
    CDialogSizeResult fit = choose(skin, {"/tpl_fit", area, area, true, 0, {500, 400}, {100, 100}});
    EXPECT_EQ(fit.shownSize, CSize(600, 600));
    EXPECT_EQ(fit.minimumSize, CSize(80, 100));  // the width follows the area's ratio

    // Below the minimum: a skin minimum wins, else the minimum shrinks.
    const CDialogSizeResult withMin = choose(skin, {"/tpl_keep", area, area, true, 0, {500, 400}, {700, 500}, true});
    EXPECT_EQ(withMin.shownSize, CSize(700, 500));
    const CDialogSizeResult noMin = choose(skin, {"/tpl_keep", area, area, true, 0, {500, 400}, {700, 500}, false});
    EXPECT_EQ(noMin.shownSize, CSize(600, 480));
    EXPECT_EQ(noMin.minimumSize, CSize(600, 480));

    // A portrait template on a 1920 x 1080 landscape screen works in
    // 608 x 1080, which the 2:1 ratio makes 540 x 1080: twice 270 x 540.
    const CSize landscape(1920, 1080);
    const CDialogSizeResult turned = choose(skin, {"/tpl_portrait", landscape, landscape, true, 3, {300, 500}, {300, 500}});
    EXPECT_EQ(turned.shownSize, CSize(600, 1000));
    // With frame extras (no window yet) the area is 600 x 1058 before the
    // ratio: the height gives 529 for the width.
    const CDialogSizeResult framed =
        choose(skin, {"/tpl_portrait", landscape, landscape, false, 3, {270, 540}, {270, 540}});
    EXPECT_EQ(framed.shownSize, CSize(529, 1058));
}

TEST(DialogSizingTest, AMissingTemplateOrFormNodeRaises) {
    CSkinText skin(kSkin);
    try {
        choose(skin, {"/tpl_missing", {800, 600}, {800, 600}, true, 0, {640, 480}, {640, 480}});
        FAIL() << "no exception";
    } catch (const tvl::base::xml::EElementNotFound& error) {
        EXPECT_STREQ(error.what(), "CXmlElem: default-size-template node 'nowhere' not found!");
    }
    CDialogSizeInput input;
    EXPECT_THROW(Poker::gui::chooseDialogSize(skin.loader(), input, CSize(), false), tvl::base::xml::EXmlNullNode);
}

// --- dialogs on both back ends ---------------------------------------------------------------

namespace {

template <class Base>
class COrientationDialog : public dlgtest::CTestDialog<Base> {
public:
    using dlgtest::CTestDialog<Base>::CTestDialog;
    bool ApplyDeviceOrientation(std::uint32_t orientation) override {
        turns.push_back(orientation);
        return true;
    }
    void reloadSizes() {
        this->LoadFormSize();
    }
    std::vector<std::uint32_t> turns;
};

}  // namespace

class DialogSizingShowTest : public ::testing::Test {
protected:
    void SetUp() override { dlgtest::app(); }
    dlgtest::CModel m;
};

TEST_F(DialogSizingShowTest, ADialogIsShownAtItsChosenSizeWithItsMinimumOnEachBackEnd) {
    COrientationDialog<Poker::gui::CWidgetPokerDialog> widget("/dlg_sized_sample", m.model.get(), m.pump.get());
    COrientationDialog<Poker::gui::CQuickPokerDialog> quick("/dlg_sized_sample", m.model.get(), m.pump.get());
    for (Poker::gui::IPokerDialog* dialog :
         {static_cast<Poker::gui::IPokerDialog*>(&widget), static_cast<Poker::gui::IPokerDialog*>(&quick)}) {
        Poker::scl::IForm* form = dialog->dialogForm();
        form->createTopLevelForm(nullptr);
        ASSERT_TRUE(dialog->hasWindow());
        EXPECT_EQ(dialog->getOriginalDialogSize(), CSize(320, 240));
        EXPECT_EQ(dialog->getDialogMinimumSize(), CSize(200, 150));
        // 4000 x 3000 fits no screen of the test run: the second candidate.
        EXPECT_EQ(dialog->m_defaultWidth, 480);
        EXPECT_EQ(dialog->m_defaultHeight, 360);
        const Poker::scl::CPosition client = dialog->dialogWindow()->getPosition();
        EXPECT_EQ(client.width, 480 + form->getExtraWidth());
        EXPECT_EQ(client.height, 360 + form->getExtraHeight());
        const CSize minimumWindow(200 + form->getExtraWidth(), 150 + form->getExtraHeight());
        EXPECT_EQ(dialog->getMinimumWindowSize(), minimumWindow);
        EXPECT_EQ(dialog->dialogWindow()->getMinimumSize(), minimumWindow);
        // The loader is left unscaled for the next form.
        EXPECT_EQ(dialog->resLoader().getWindowSize().width, 0);
        // A new minimum reaches the window; the same one changes nothing.
        dialog->setDialogMinimumSize(CSize(250, 180));
        EXPECT_EQ(dialog->dialogWindow()->getMinimumSize(),
                  CSize(250 + form->getExtraWidth(), 180 + form->getExtraHeight()));
    }
}

TEST_F(DialogSizingShowTest, TheDesignSizeFallsBackToTheBackgroundImageNotToPos) {
    COrientationDialog<Poker::gui::CWidgetPokerDialog> dialog("/dlg_sized_image", m.model.get(), m.pump.get());
    dialog.reloadSizes();
    EXPECT_EQ(dialog.getOriginalDialogSize(), CSize(310, 230));
    EXPECT_EQ(dialog.getDialogMinimumSize(), CSize(310, 230));
    COrientationDialog<Poker::gui::CWidgetPokerDialog> sample("/dlg_sample", m.model.get(), m.pump.get());
    sample.reloadSizes();
    EXPECT_EQ(sample.getOriginalDialogSize(), CSize(640, 480));  // "pos" without "original-size"
}

TEST_F(DialogSizingShowTest, CtrlF12TurnsTheFormThroughItsOrientationHook) {
    COrientationDialog<Poker::gui::CWidgetPokerDialog> widget("/dlg_sized_sample", m.model.get(), m.pump.get());
    widget.createTopLevelForm(nullptr);
    auto* window = qobject_cast<QWidget*>(widget.dialogWindow()->qObject());
    ASSERT_NE(window, nullptr);
    window->show();
    QTest::keyClick(window, Qt::Key_F12, Qt::ControlModifier);
    ASSERT_EQ(widget.turns.size(), 1u);
    // A form in no orientation yet turns to portrait (1) first.
    EXPECT_EQ(widget.turns[0], widget.getOrientation() == 1 ? 2u : 1u);

    COrientationDialog<Poker::gui::CQuickPokerDialog> quick("/dlg_sized_sample", m.model.get(), m.pump.get());
    quick.createTopLevelForm(nullptr);
    EXPECT_TRUE(quick.dialogKeyPressed(Qt::Key_F12, Qt::ControlModifier));
    ASSERT_EQ(quick.turns.size(), 1u);
    // The base form cannot turn.
    EXPECT_FALSE(widget.Poker::gui::IPokerDialog::ApplyDeviceOrientation(2));
    EXPECT_TRUE(widget.onDeviceOrientationChanged(1));
    EXPECT_EQ(widget.turns.back(), 1u);
}

TEST_F(DialogSizingShowTest, TheOrientationNoticeReReadsTheScreenAndTheWindowGetsTheSkinsIcon) {
    COrientationDialog<Poker::gui::CWidgetPokerDialog> widget("/dlg_sized_sample", m.model.get(), m.pump.get());
    COrientationDialog<Poker::gui::CQuickPokerDialog> quick("/dlg_sized_sample", m.model.get(), m.pump.get());
    widget.createTopLevelForm(nullptr);
    quick.createTopLevelForm(nullptr);
    // The screen of the test run is wider than high: landscape (2).
    auto notice = std::make_unique<Poker::cdm::CNotification>(70);
    widget.deliverNotification(notice.get());
    quick.deliverNotification(notice.get());
    ASSERT_EQ(widget.turns.size(), 1u);
    EXPECT_EQ(widget.turns[0], 2u);
    ASSERT_EQ(quick.turns.size(), 1u);
    EXPECT_EQ(quick.turns[0], 2u);

    auto* widgetWindow = qobject_cast<QWidget*>(widget.dialogWindow()->qObject());
    ASSERT_NE(widgetWindow, nullptr);
    EXPECT_FALSE(widgetWindow->windowIcon().isNull());
    QObject* quickObject = quick.dialogWindow()->qObject();
    QWindow* quickWindow = qobject_cast<QWindow*>(quickObject);
    if (quickWindow == nullptr) {
        if (auto* item = qobject_cast<QQuickItem*>(quickObject)) quickWindow = item->window();
    }
    ASSERT_NE(quickWindow, nullptr);
    EXPECT_FALSE(quickWindow->icon().isNull());
}

TEST_F(DialogSizingShowTest, TheChosenSizeIsDrawnWithTheSkinBackgroundToItsCorner) {
    COrientationDialog<Poker::gui::CWidgetPokerDialog> dialog("/dlg_sized_sample", m.model.get(), m.pump.get());
    dialog.createTopLevelForm(nullptr);
    auto* widget = qobject_cast<QWidget*>(dialog.dialogWindow()->qObject());
    ASSERT_NE(widget, nullptr);
    widget->show();
    dlgtest::spin(100);
    const QImage shot = widget->grab().toImage();
    shot.save(QDir::tempPath() + "/tvl-dialogs-sized-" + QString::number(shot.width()) + ".png");
    ASSERT_EQ(shot.width(), 480 + dialog.getExtraWidth());
    ASSERT_EQ(shot.height(), 360 + dialog.getExtraHeight());
    // Beyond the design size of 320 x 240 the background is drawn too.
    const QRgb background = qRgb(0xee, 0xf2, 0xee);
    const QImage corner = shot.copy(380, 280, 80, 60);
    EXPECT_LT(dlgtest::shareDiffering(corner, background), 0.2) << "the background reaches the corner";
    // The skin's green header band is stretched across the wider window.
    const QImage header = shot.copy(380, 4, 80, 20);
    EXPECT_LT(dlgtest::shareDiffering(header, qRgb(0x1b, 0x6d, 0x3a)), 0.2) << "the header reaches the right edge";
}

// --- the safe area and the scaling set-up --------------------------------------------------

namespace {

// A form on a screen with unsafe margins, as a phone's notch would give.
template <class Base>
class CInsetDialog : public dlgtest::CTestDialog<Base> {
public:
    using dlgtest::CTestDialog<Base>::CTestDialog;
    QMargins getSafeAreaInsets() const override { return insets; }
    void sizeAgain() { this->LoadDefaultSize(); }
    QMargins insets;
};

bool sameInsets(const Poker::gui::CSafeAreaInsets& a, const QMargins& b) {
    return a.left == b.left() && a.top == b.top() && a.right == b.right() && a.bottom == b.bottom();
}

}  // namespace

class DialogSafeAreaTest : public DialogSizingShowTest {
protected:
    void TearDown() override {
        loader().clearSafeAreaInsets();
        loader().clearWindowSizes();
    }
    CResLoader& loader() { return Poker::gui::CClientSkinsManager::instance().m_resLoader; }
};

TEST_F(DialogSafeAreaTest, ADesktopFormHasNoUnsafeMargins) {
    dlgtest::CWidgetTestDialog widget("/dlg_sized_sample", m.model.get(), m.pump.get());
    dlgtest::CQuickTestDialog quick("/dlg_sized_sample", m.model.get(), m.pump.get());
    widget.createTopLevelForm(nullptr);
    quick.createTopLevelForm(nullptr);
    EXPECT_TRUE(widget.getSafeAreaInsets().isNull());
    EXPECT_TRUE(quick.getSafeAreaInsets().isNull());
}

TEST_F(DialogSafeAreaTest, TheSizingTakesTheInsetsOfTheTopLevelForm) {
    CInsetDialog<Poker::gui::CWidgetPokerDialog> dialog("/dlg_sized_sample", m.model.get(), m.pump.get());
    dialog.createTopLevelForm(nullptr);
    const std::int32_t plain = loader().getAspectRatioClass();
    dialog.insets = QMargins(0, 40, 0, 40);
    dialog.sizeAgain();
    EXPECT_TRUE(sameInsets(loader().getSafeAreaInsets(), dialog.insets));
    // The aspect ratio is read again from the screen less the margins.
    EXPECT_NE(loader().getAspectRatioClass(), plain);
    EXPECT_GE(loader().getAspectRatioClass(), 1);
    EXPECT_LE(loader().getAspectRatioClass(), 8);

    // A panel that keeps the safe area is sized by its parent alone; one
    // that ignores it takes its top-level form's insets.
    dlgtest::CTestDialog<Poker::gui::CWidgetPokerPanel>* panel = nullptr;
    dialog.createPanel(
        dialog.dialogWindow(),
        [&]() -> Poker::gui::IPokerPanel* {
            panel = new dlgtest::CTestDialog<Poker::gui::CWidgetPokerPanel>("/dlg_sized_sample/pnl_fade",
                                                                            m.model.get(), m.pump.get());
            return panel;
        },
        true, true);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->isLivePanel());
    loader().setSafeAreaInsets(1, 2, 3, 4);
    panel->setIgnoreSafeArea(false);
    panel->Poker::gui::IPokerDialog::LoadDefaultSize();
    EXPECT_TRUE(sameInsets(loader().getSafeAreaInsets(), QMargins(1, 2, 3, 4)));
    panel->setIgnoreSafeArea(true);
    panel->Poker::gui::IPokerDialog::LoadDefaultSize();
    EXPECT_TRUE(sameInsets(loader().getSafeAreaInsets(), dialog.insets));
}

TEST_F(DialogSafeAreaTest, TheLayoutIsScaledToTheStoredBackgroundSizeAndResetAfterwards) {
    CInsetDialog<Poker::gui::CWidgetPokerDialog> dialog("/dlg_sized_sample", m.model.get(), m.pump.get());
    dialog.createTopLevelForm(nullptr);
    dialog.insets = QMargins(5, 6, 7, 8);
    Poker::scl::IForm* form = dialog.dialogForm();
    EXPECT_EQ(form->m_originalSize, CSize(480, 360)) << "the background was laid out at the shown size";

    form->m_originalSize = CSize(400, 300);
    dialog.setupResLoader(loader(), nullptr);
    EXPECT_EQ(loader().getDesignWindowSize(), CSize(320, 240));
    EXPECT_EQ(loader().getWindowSize(), CSize(400, 300));
    EXPECT_TRUE(sameInsets(loader().getSafeAreaInsets(), dialog.insets));
    dialog.resetResLoader(loader(), nullptr);
    EXPECT_EQ(loader().getWindowSize(), CSize(0, 0));
    EXPECT_TRUE(loader().getSafeAreaInsets().isZero());

    // Without a stored size the window's content decides.
    form->m_originalSize = CSize();
    dialog.setupResLoader(loader(), nullptr);
    const Poker::scl::CPosition client = dialog.dialogWindow()->getPosition();
    EXPECT_EQ(loader().getWindowSize(),
              CSize(client.width - form->getExtraWidth(), client.height - form->getExtraHeight()));
    dialog.resetResLoader(loader(), nullptr);
}

TEST_F(DialogSafeAreaTest, APanelsControlsAreNotInsetButItsScreenIsReadWithTheInsets) {
    CInsetDialog<Poker::gui::CQuickPokerDialog> dialog("/dlg_sized_sample", m.model.get(), m.pump.get());
    dialog.createTopLevelForm(nullptr);
    dialog.insets = QMargins(0, 40, 0, 40);
    const std::int32_t plain = loader().getAspectRatioClass();
    auto* panel = dialog.createPanel(
        dialog.dialogWindow(),
        [&]() -> Poker::gui::IPokerPanel* {
            return new dlgtest::CTestDialog<Poker::gui::CQuickPokerPanel>("/dlg_sized_sample/pnl_fade", m.model.get(),
                                                                           m.pump.get());
        },
        true, true);
    ASSERT_NE(panel, nullptr);
    panel->setupResLoader(loader(), nullptr);
    EXPECT_TRUE(loader().getSafeAreaInsets().isZero());
    EXPECT_NE(loader().getAspectRatioClass(), plain);
    // Set up for the top-level window itself, the insets stay.
    panel->setupResLoader(loader(), dialog.dialogWindow());
    EXPECT_TRUE(sameInsets(loader().getSafeAreaInsets(), dialog.insets));
    panel->resetResLoader(loader(), nullptr);
    EXPECT_TRUE(loader().getSafeAreaInsets().isZero());
    EXPECT_EQ(loader().getAspectRatioClass(), plain);
}

namespace {

// Reads what the base keeps for the forms, and how the background counts
// while the form is laid out.
template <class Base>
class CLayoutProbeDialog : public CInsetDialog<Base> {
public:
    using CInsetDialog<Base>::CInsetDialog;
    void LoadSkin() override {
        loadingDuringLayout = this->dialogForm()->m_keepOriginalSize;
        CInsetDialog<Base>::LoadSkin();
    }
    QMargins savedInsets() const {
        return QMargins(this->m_safeAreaInsets[0], this->m_safeAreaInsets[1], this->m_safeAreaInsets[2],
                        this->m_safeAreaInsets[3]);
    }
    bool loadingDuringLayout = false;
};

}  // namespace

TEST_F(DialogSafeAreaTest, TheFirstLayoutKeepsTheInsetsAndCountsTheBackgroundAtItsStoredSize) {
    CLayoutProbeDialog<Poker::gui::CWidgetPokerDialog> dialog("/dlg_sized_sample", m.model.get(), m.pump.get());
    dialog.insets = QMargins(3, 20, 5, 34);
    dialog.createTopLevelForm(nullptr);
    EXPECT_EQ(dialog.savedInsets(), dialog.insets);
    EXPECT_TRUE(dialog.loadingDuringLayout);
    EXPECT_FALSE(dialog.m_keepOriginalSize) << "cleared after the layout";
    // The widget form's central widget lies below the form's other children
    // after the first layout.
    auto* main = qobject_cast<QMainWindow*>(dialog.dialogWindow()->qObject());
    ASSERT_NE(main, nullptr);
    ASSERT_NE(main->centralWidget(), nullptr);
    QWidget* lowest = nullptr;
    for (QObject* child : main->children()) {
        if (auto* widget = qobject_cast<QWidget*>(child)) {
            lowest = widget;
            break;
        }
    }
    EXPECT_EQ(lowest, main->centralWidget());
    dialog.loadingDuringLayout = false;
    dialog.ReinitDialog(true);
    EXPECT_TRUE(dialog.loadingDuringLayout);
    EXPECT_FALSE(dialog.m_keepOriginalSize);
}
