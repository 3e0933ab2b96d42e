// Every control kind of the widget back end: made through its createInstance,
// skinned with a strip and a font made here, driven with QTest input.

#include <gtest/gtest.h>

#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtGui/QPainter>
#include <QtTest/QTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolTip>

#include "UiTestSupport.h"
#include "common/config/QtHelpers.h"
#include "scl/base/sclfont.h"
#include "scl/ui/ihyperlink.h"
#include "scl/ui/iinfotip.h"
#include "scl/ui/imenu.h"
#include "scl/ui/widgets/sclbutton.h"
#include "scl/ui/widgets/sclcheckbox.h"
#include "scl/ui/widgets/sclform.h"
#include "scl/ui/widgets/sclhyperlink.h"
#include "scl/ui/widgets/sclstatic.h"
#include "tvl/Core/Exception.h"

namespace Poker {
namespace scl {
namespace {

using tvl::base::CStringUtf8;
using test::makeStrip;
using test::stripColour;
using test::waitFor;

CPosition fixedPosition(int x, int y, int width, int height) {
    CPosition position(x, y, width, height, 0, 0);
    position.widthSet = true;
    position.heightSet = true;
    return position;
}

// A form that owns controls and hears all their events.
class CHostForm : public CWidgetForm,
                  public IButtonEvents,
                  public ICheckBoxEvents,
                  public IHyperLinkEvents {
public:
    CHostForm() {
        createTopLevelForm(nullptr);
        qWidget()->resize(400, 300);
        qWidget()->show();
    }
    void buttonClicked(IButton* button) override { buttonClicks.push_back(button); }
    void checkBoxClicked(ICheckBox* box) override { boxClicks.push_back(box); }
    void staticClicked(IStatic* label) override { labelClicks.push_back(label); }
    bool linkActivated(IStatic*, const CStringUtf8& link) override {
        links.push_back(link);
        return takeLinks;
    }
    bool hyperLinkClicked(IHyperLink*) override { return takeLinks; }
    void menuItemClicked(IMenu* menu, IMenuItem*, int commandId) override { menuClicks.push_back({menu, commandId}); }

    std::vector<IButton*> buttonClicks;
    std::vector<ICheckBox*> boxClicks;
    std::vector<IStatic*> labelClicks;
    std::vector<CStringUtf8> links;
    std::vector<std::pair<IMenu*, int>> menuClicks;
    bool takeLinks = false;
};

// Every URL the desktop would have been asked to open.
std::vector<QUrl>& openedUrls() {
    static std::vector<QUrl> urls;
    return urls;
}

class CNoDesktop : public ::testing::Test {
protected:
    void SetUp() override {
        openedUrls().clear();
        m_previous = Poker::common::setUrlOpener([](const QUrl& url) { openedUrls().push_back(url); });
    }
    void TearDown() override {
        Poker::common::setUrlOpener(m_previous);
        test::processEvents();
    }
    Poker::common::TUrlOpener m_previous = nullptr;
};

QImage grabWidget(QWidget* widget) { return widget->grab().toImage(); }

TEST(ControlKinds, UnknownKindsGiveNullAndProcessorsAreRequired) {
    CHostForm form;
    const auto other = static_cast<WindowingSubsystem>(9);
    EXPECT_EQ(nullptr, IButton::createInstance(other, &form));
    EXPECT_EQ(nullptr, IStatic::createInstance(other));
    EXPECT_EQ(nullptr, IHyperLink::createInstance(other, &form));
    EXPECT_EQ(nullptr, IInfoTip::createInstance(other));
    EXPECT_THROW(ICheckBox::createInstance(WindowingSubsystem::wsWidgets, nullptr), tvl::base::ELogicError);
    EXPECT_THROW(IButton::createInstance(WindowingSubsystem::wsWidgets, nullptr), tvl::base::ELogicError);
}

TEST(Button, ImageCountsAndPaintedRows) {
    struct {
        std::uint32_t flags;
        int rows;
    } const counts[] = {{0, 2}, {0x2 | 0x8, 3}, {0x2 | 0x8 | 0x20, 4}, {0x20, 3}, {0x8 | 0x20 | 0x1000, 5}, {0x4000, 1}};
    for (const auto& c : counts) EXPECT_EQ(c.rows, IButton::getImageCount(c.flags)) << c.flags;
    struct {
        unsigned hit;
        std::uint32_t flags;
        bool timer;
        int row;
        bool dimmed;
    } const rows[] = {
        {htEnabled, 0, false, 0, false},
        {htEnabled | htHover, 0x8, false, 2, false},
        {htEnabled | htHover, 0, false, 0, false},
        {htEnabled | htPressed, 0, false, 1, false},
        {htEnabled | htPressed | htHover, 0x1000, false, 4, false},
        {htEnabled | htPressed, 0, true, 0, false},
        {htDisabled, 0x20, false, 2, false},
        {htDisabled, 0x28, false, 3, false},
        {htDisabled, 0, false, 0, true},
        {htDisabled | htPressed, 0x4000, false, 0, false},
    };
    for (const auto& c : rows) {
        double opacity = 0;
        EXPECT_EQ(c.row, IButton::paintRow(c.hit, c.flags, c.timer, opacity)) << c.hit << "/" << c.flags;
        EXPECT_DOUBLE_EQ(c.dimmed ? 144.0 / 255.0 : 1.0, opacity);
    }
}

TEST(Button, SkinnedButtonReportsClicksAndPaintsItsRows) {
    CHostForm form;
    std::unique_ptr<IButton> button(IButton::createInstance(WindowingSubsystem::wsWidgets, &form));
    // hasHot and hasDisabled: normal, pressed, hot, disabled.
    const std::uint32_t flags = 0x2 | 0x8 | 0x20;
    button->applySkin(makeStrip(40, 20, IButton::getImageCount(flags)), &form, CPosition(30, 40, 0, 0, 0, 0),
                      CStringUtf8(""), CFont(), flags, 12);
    IWindow& window = WIN(*button);
    ASSERT_TRUE(window.isWindow());
    EXPECT_EQ(12, window.getCtrlId());
    // Auto-sized from its state images.
    EXPECT_EQ(40, window.getPosition().width);
    EXPECT_EQ(20, window.getPosition().height);
    auto* widget = qobject_cast<QtImageButton*>(window.qObject());
    QTest::mouseClick(widget, Qt::LeftButton);
    ASSERT_EQ(1u, form.buttonClicks.size());
    EXPECT_EQ(button.get(), form.buttonClicks[0]);
    EXPECT_EQ(stripColour(0), grabWidget(widget).pixelColor(20, 10));
    button->setPushed(true);
    EXPECT_TRUE(CTRL(*button).hitTest() & htPressed);
    EXPECT_EQ(stripColour(1), grabWidget(widget).pixelColor(20, 10));
    button->setPushed(false);
    window.setEnabled(false);
    EXPECT_EQ(stripColour(3), grabWidget(widget).pixelColor(20, 10));
    // A disabled click is not reported.
    button->click();
    EXPECT_EQ(1u, form.buttonClicks.size());
}

TEST(Button, DisabledWithoutADisabledImageIsDimmed) {
    CHostForm form;
    std::unique_ptr<IButton> button(IButton::createInstance(WindowingSubsystem::wsWidgets, &form));
    button->applySkin(makeStrip(40, 20, 2), &form, CPosition(0, 0, 0, 0, 0, 0), CStringUtf8(), CFont(), 0, 3);
    WIN(*button).setEnabled(false);
    auto* widget = qobject_cast<QWidget*>(WIN(*button).qObject());
    QImage image(widget->size(), QImage::Format_ARGB32);
    image.fill(Qt::black);
    widget->render(&image);
    const QColor painted = image.pixelColor(20, 10);
    const QColor full = stripColour(0);
    EXPECT_NEAR(full.red() * 144 / 255, painted.red(), 2);
    EXPECT_NEAR(full.blue() * 144 / 255, painted.blue(), 2);
}

TEST(Button, PressTimerModeReportsOnceAtTheRightMoment) {
    CHostForm form;
    std::unique_ptr<IButton> button(IButton::createInstance(WindowingSubsystem::wsWidgets, &form, true, false));
    button->applySkin(makeStrip(40, 20, 2), &form, CPosition(0, 0, 0, 0, 0, 0), CStringUtf8(), CFont(), 0, 3);
    auto* widget = qobject_cast<QWidget*>(WIN(*button).qObject());
    // A short click reports at the release.
    QTest::mousePress(widget, Qt::LeftButton);
    EXPECT_TRUE(form.buttonClicks.empty());
    QTest::mouseRelease(widget, Qt::LeftButton);
    EXPECT_EQ(1u, form.buttonClicks.size());
    // Held past 200 ms: reported by the timer, not again at the release.
    QTest::mousePress(widget, Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return form.buttonClicks.size() == 2; }, 1000));
    QTest::mouseRelease(widget, Qt::LeftButton);
    test::processEvents();
    EXPECT_EQ(2u, form.buttonClicks.size());
}

// The press delay and the state row live in the button interface; the back
// ends only hand on what their native button does.
TEST(Button, ThePressDelayOfTheInterfaceReportsEachPressOnceAndShowsTheNormalRowMeanwhile) {
    CHostForm form;
    std::unique_ptr<IButton> button(IButton::createInstance(WindowingSubsystem::wsWidgets, &form, true, false));
    button->applySkin(makeStrip(40, 20, 2), &form, CPosition(0, 0, 0, 0, 0, 0), CStringUtf8(), CFont(), 0, 3);
    ASSERT_TRUE(WIN(*button).isWindow());

    // Held: the normal row while the delay runs, then the click and the pressed row.
    button->setDown(true);
    button->onNativePressed();
    EXPECT_TRUE(button->isPressTimerRunning());
    EXPECT_EQ(0, button->imageState());
    EXPECT_TRUE(form.buttonClicks.empty());
    ASSERT_TRUE(waitFor([&] { return form.buttonClicks.size() == 1; }, 1000));
    EXPECT_FALSE(button->isPressTimerRunning());
    EXPECT_EQ(1, button->imageState());
    // The release after the delay reports nothing more.
    button->setDown(false);
    button->onNativeClicked();
    EXPECT_EQ(1u, form.buttonClicks.size());

    // Released within the delay: reported at the release, once.
    button->setDown(true);
    button->onNativePressed();
    button->setDown(false);
    button->onNativeClicked();
    EXPECT_EQ(2u, form.buttonClicks.size());
    EXPECT_FALSE(button->isPressTimerRunning());

    // Cancelled, or no longer down when the delay ends: never reported.
    button->setDown(true);
    button->onNativePressed();
    button->onNativeCanceled();
    EXPECT_FALSE(button->isPressTimerRunning());
    button->setDown(false);
    button->onNativePressed();
    QTest::qWait(IButton::kPressDelayMs + 150);
    EXPECT_EQ(2u, form.buttonClicks.size());
}

TEST(Button, APlainButtonReportsItsClickAtOnceAndRunsNoDelay) {
    CHostForm form;
    std::unique_ptr<IButton> button(IButton::createInstance(WindowingSubsystem::wsWidgets, &form));
    button->applySkin(makeStrip(40, 20, 2), &form, CPosition(0, 0, 0, 0, 0, 0), CStringUtf8(), CFont(), 0, 3);
    button->setDown(true);
    button->onNativePressed();
    EXPECT_FALSE(button->isPressTimerRunning());
    EXPECT_EQ(1, button->imageState());
    button->onNativeClicked();
    EXPECT_EQ(1u, form.buttonClicks.size());
    // Without images there is no row to choose.
    std::unique_ptr<IButton> bare(IButton::createInstance(WindowingSubsystem::wsWidgets, &form));
    bare->applySkin(&form, CPosition(0, 30, 40, 20, 0, 0), CStringUtf8("OK"), CFont(), 0, 4);
    bare->setDown(true);
    double opacity = 0;
    EXPECT_EQ(0, bare->imageState(&opacity));
    EXPECT_DOUBLE_EQ(1.0, opacity);
}

TEST(Button, DialogButtonsCloseTheirDialog) {
    struct CDialog : CWidgetForm, IButtonEvents {
        void buttonClicked(IButton*) override { ++reported; }
        int reported = 0;
    } dialog;
    dialog.createDialog(nullptr);
    std::unique_ptr<IButton> cancel(IButton::createInstance(WindowingSubsystem::wsWidgets, &dialog));
    cancel->applySkin(&dialog, fixedPosition(0, 0, 40, 20), CStringUtf8("Cancel"), CFont(), 0, 0);
    std::unique_ptr<IButton> other(IButton::createInstance(WindowingSubsystem::wsWidgets, &dialog));
    other->applySkin(&dialog, fixedPosition(50, 0, 40, 20), CStringUtf8("Yes"), CFont(), 0, 5);
    EXPECT_TRUE(qobject_cast<QPushButton*>(WIN(*other).qObject())->isDefault());
    other->click();
    EXPECT_EQ(1, dialog.reported);
    int result = -1;
    dialog.openModal(nullptr, [&](int r, bool) { result = r; });
    cancel->click();
    EXPECT_EQ(0, result);
    EXPECT_EQ(1, dialog.reported);
    test::processEvents();
}

TEST(Button, FitImagesToTextWidensTheStripAroundItsMiddle) {
    CHostForm form;
    std::unique_ptr<IButton> button(IButton::createInstance(WindowingSubsystem::wsWidgets, &form, false, true));
    CImage strip = makeStrip(100, 20, 2);
    button->applySkin(strip, &form, CPosition(0, 0, 0, 0, 0, 0), CStringUtf8(), CFont(), 0, 3);
    const int textWidth = WIN(*button).getTextSize(CStringUtf8("Sit out next hand please"), 0).width;
    button->fitImagesToText(CStringUtf8("Sit out next hand please"));
    EXPECT_EQ(textWidth + 25, button->m_images.cellWidth());
    EXPECT_EQ(20, button->m_images.cellHeight());
    // A caption with a line break never changes the images.
    const int width = button->m_images.cellWidth();
    WIN(*button).setText(CStringUtf8("two\nlines"));
    EXPECT_EQ(width, button->m_images.cellWidth());
}

TEST(Button, PushedStateSurvivesASecondSkin) {
    CHostForm form;
    std::unique_ptr<IButton> button(IButton::createInstance(WindowingSubsystem::wsWidgets, &form));
    button->applySkin(makeStrip(40, 20, 2), &form, CPosition(), CStringUtf8(), CFont(), 0, 3);
    button->setPushed(true);
    QObject* first = WIN(*button).qObject();
    button->applySkin(&form, CPosition(), CStringUtf8(), CFont(), 0, 3);
    EXPECT_NE(first, WIN(*button).qObject());
    EXPECT_TRUE(button->isPushed());
    EXPECT_TRUE(CTRL(*button).hitTest() & htPressed);
}

TEST(Button, TextRectLeavesRoomOnlyForWideButtons) {
    CHostForm form;
    std::unique_ptr<IButton> button(IButton::createInstance(WindowingSubsystem::wsWidgets, &form));
    button->applySkin(&form, fixedPosition(0, 0, 10, 20), CStringUtf8(), CFont(), 0, 3);
    EXPECT_EQ(CPosition(0, 0, 10, 20, 0, 0), button->getTextRect(CPosition()));
    EXPECT_EQ(CPosition(5, 0, 1, 20, 0, 0), button->getTextRect(CPosition(0, 0, 11, 20, 0, 0)));
    WIN(*button).setTextOffsets(2, 3, 4, 5);
    EXPECT_EQ(CPosition(2, 3, 4, 12, 0, 0), button->getTextRect(CPosition()));
}

TEST(Label, MarkupTestAndAmpersands) {
    CHostForm form;
    std::unique_ptr<IStatic> label(IStatic::createInstance(WindowingSubsystem::wsWidgets));
    label->applySkin(&form, fixedPosition(0, 0, 200, 20), CStringUtf8("x"), CFont(), 0, 2);
    WIN(*label).setOwnRichText(true);
    struct {
        const char* text;
        bool rich;
    } const cases[] = {{"a<b", false}, {"<b>x</b>", true}, {"x<br/>", true}, {"x<br />", true}, {"", false}};
    for (const auto& c : cases) {
        WIN(*label).setText(CStringUtf8(c.text));
        EXPECT_EQ(c.rich, label->isRichText()) << c.text;
    }
    struct {
        const char* in;
        const char* escaped;
        const char* removed;
    } const amps[] = {{"A&B", "A&&B", "AB"}, {"A&&B", "A&&B", "A&B"}, {"&", "&&", ""},
                      {"&Open & Save", "&&Open && Save", "Open & Save"}, {"none", "none", "none"}};
    for (const auto& c : amps) {
        EXPECT_EQ(CStringUtf8(c.escaped), IStatic::escapeAmpersands(CStringUtf8(c.in)));
        EXPECT_EQ(CStringUtf8(c.removed), IStatic::removeFirstAmpersand(CStringUtf8(c.in)));
    }
}

TEST(Label, OtherPlayersTextIsPlainOwnTextMayBeRich) {
    CHostForm form;
    std::unique_ptr<IStatic> label(IStatic::createInstance(WindowingSubsystem::wsWidgets));
    label->applySkin(&form, fixedPosition(0, 0, 300, 20), CStringUtf8(), CFont(), 0, 2);
    auto* widget = qobject_cast<QLabel*>(WIN(*label).qObject());
    const CStringUtf8 nick("<img src=\"http://127.0.0.1/x.png\"/><a href=\"file:///etc\">me</a>");
    WIN(*label).setText(nick);
    EXPECT_EQ(Qt::PlainText, widget->textFormat());
    EXPECT_FALSE(label->isRichText());
    WIN(*label).setOwnRichText(true);
    WIN(*label).setText(CStringUtf8("<b>Welcome</b>"));
    EXPECT_EQ(Qt::RichText, widget->textFormat());
}

TEST(Label, TextUpdatesAndWordWrap) {
    CHostForm form;
    std::unique_ptr<IStatic> label(IStatic::createInstance(WindowingSubsystem::wsWidgets));
    label->applySkin(&form, CPosition(10, 10, 0, 0, 0, 0), CStringUtf8("one"), CFont(), 0, 2);
    EXPECT_FALSE(label->isWordWrap());
    WIN(*label).setText(CStringUtf8("one\ntwo"));
    EXPECT_TRUE(label->isWordWrap());
    WIN(*label).setText(CStringUtf8("single"));
    EXPECT_FALSE(label->isWordWrap());
    // Auto-sized from its text.
    const CSize measured = WIN(*label).getTextSize(CStringUtf8("single"), 0);
    EXPECT_EQ(measured.width, CTRL(*label).m_position.width);
    // Upper case applies to what is stored and shown.
    WIN(*label).setUpperCase(true);
    WIN(*label).setText(CStringUtf8("fold"));
    EXPECT_EQ(CStringUtf8("FOLD"), WIN(*label).getText());
}

TEST(Label, ClicksAndTheDisabledRow) {
    CHostForm form;
    std::unique_ptr<IStatic> label(IStatic::createInstance(WindowingSubsystem::wsWidgets));
    label->m_eventProcessor = &form;
    const std::uint32_t flags = 0x8 | 0x20;
    label->m_images.loadImage(makeStrip(30, 30, 3), 1, 3);
    label->applySkin(&form, CPosition(0, 0, 0, 0, 0, 0), CStringUtf8(), CFont(), flags, 2);
    QTest::mouseClick(qobject_cast<QWidget*>(WIN(*label).qObject()), Qt::LeftButton);
    EXPECT_EQ(1u, form.labelClicks.size());
    WIN(*label).setEnabled(false);
    EXPECT_EQ(2, label->m_imageRow);
    WIN(*label).setEnabled(true);
    EXPECT_EQ(0, label->m_imageRow);
    EXPECT_EQ(stripColour(0), grabWidget(qobject_cast<QWidget*>(WIN(*label).qObject())).pixelColor(15, 15));
}

TEST(Label, ImageRectsInFitAndFillModes) {
    QRect target;
    QRect source;
    QtCustomLabel::imageRects(QRect(0, 0, 200, 100), QSize(100, 100), true, false, target, source);
    EXPECT_EQ(QRect(50, 0, 100, 100), target);
    QtCustomLabel::imageRects(QRect(0, 0, 200, 100), QSize(100, 100), false, true, target, source);
    EXPECT_EQ(QRect(0, 0, 200, 100), target);
    EXPECT_EQ(QRect(0, 25, 100, 50), source);
    CHostForm form;
    std::unique_ptr<IStatic> label(IStatic::createInstance(WindowingSubsystem::wsWidgets));
    label->m_images.loadImage(makeStrip(50, 50, 1), 1, 1);
    label->setKeepAspectRatio(true);
    label->applySkin(&form, fixedPosition(0, 0, 200, 100), CStringUtf8(), CFont(), 0, 2);
    EXPECT_EQ(CPosition(50, 0, 100, 100, 0, 0), label->getImageRect());
    CTRL(*label).setPosition(fixedPosition(0, 0, 100, 200));
    EXPECT_EQ(CPosition(0, 50, 100, 100, 0, 0), label->getImageRect());
}

TEST_F(CNoDesktop, LinksNobodyTakesReachTheDesktopOnlyForWebAndMail) {
    CHostForm form;
    std::unique_ptr<IStatic> label(IStatic::createInstance(WindowingSubsystem::wsWidgets));
    label->m_eventProcessor = &form;
    label->applySkin(&form, fixedPosition(0, 0, 300, 20), CStringUtf8(), CFont(), 0, 2);
    auto* widget = qobject_cast<QLabel*>(WIN(*label).qObject());
    for (const char* link : {"https://127.0.0.1/help", "mailto:support@127.0.0.1", "file:///etc/passwd",
                             "javascript:alert(1)", "poker://open-table/1"}) {
        emit widget->linkActivated(QString::fromUtf8(link));
    }
    EXPECT_EQ(5u, form.links.size());
    ASSERT_EQ(2u, openedUrls().size());
    EXPECT_EQ(QStringLiteral("https"), openedUrls()[0].scheme());
    EXPECT_EQ(QStringLiteral("mailto"), openedUrls()[1].scheme());
    form.takeLinks = true;
    emit widget->linkActivated(QStringLiteral("https://127.0.0.1/other"));
    EXPECT_EQ(2u, openedUrls().size());
}

TEST_F(CNoDesktop, HyperLinkRendersEscapesAndKeepsItsUrl) {
    CHostForm form;
    std::unique_ptr<IHyperLink> link(IHyperLink::createInstance(WindowingSubsystem::wsWidgets, &form));
    link->applySkin(&form, CPosition(10, 10, 0, 0, 0, 0), CStringUtf8("Rules"), CStringUtf8("rules.html"), CFont(),
                    CFont(), 0, 4);
    EXPECT_EQ(CStringUtf8("rules.html"), link->getUrl());
    EXPECT_EQ(CStringUtf8("Rules"), WIN(*link).getText());
    auto* label = dynamic_cast<IStatic*>(link.get());
    EXPECT_TRUE(label->m_text.startsWith(CStringUtf8("<style type=text/css>a { ")));
    link->setLink(CStringUtf8("Terms & conditions"), CStringUtf8("https://127.0.0.1/terms"));
    const std::string html(label->m_text.c_str());
    EXPECT_NE(std::string::npos, html.find("Terms&nbsp;&amp;&nbsp;conditions"));
    // setText keeps the URL, setUrl keeps the text.
    WIN(*link).setText(CStringUtf8("Terms"));
    EXPECT_EQ(CStringUtf8("https://127.0.0.1/terms"), link->getUrl());
    link->setUrl(CStringUtf8("https://127.0.0.1/t2"));
    EXPECT_EQ(CStringUtf8("Terms"), WIN(*link).getText());
    // Re-skinning keeps the URL through the saved parameters.
    link->applySkin(&form, CPosition(10, 10, 0, 0, 0, 0), CStringUtf8(), CStringUtf8(), CFont(), CFont(), 0, 4);
    EXPECT_EQ(CStringUtf8("https://127.0.0.1/t2"), link->getUrl());
    link->activateLink();
    ASSERT_EQ(1u, openedUrls().size());
    // A link to a local file is not handed to the desktop.
    link->setUrl(CStringUtf8("file:///etc/passwd"));
    link->activateLink();
    EXPECT_EQ(1u, openedUrls().size());
}

TEST(HyperLink, LabelShowsTheLinkButNeverOpensItItself) {
    CHostForm form;
    std::unique_ptr<IHyperLink> link(IHyperLink::createInstance(WindowingSubsystem::wsWidgets, &form));
    CFont underlined;
    underlined.setUnderline(true);
    link->applySkin(&form, CPosition(100, 10, 0, 0, 2, 0), CStringUtf8("Help"), CStringUtf8("https://127.0.0.1/h"),
                    CFont(), underlined, 0, 4);
    auto* label = qobject_cast<QLabel*>(WIN(*link).qObject());
    EXPECT_FALSE(label->openExternalLinks());
    EXPECT_EQ(Qt::RichText, label->textFormat());
    EXPECT_EQ(Qt::AlignRight | Qt::AlignTop, label->alignment());
    EXPECT_TRUE(CTRL(*link).m_flags & 0x4);
    EXPECT_TRUE(WIN(*link).getStyleSheet().endsWith(CStringUtf8("text-decoration: none;")));
}

TEST(ToolTip, OutsideTextIsEscapedInsideTheColourWrapper) {
    CHostForm form;
    std::unique_ptr<IButton> button(IButton::createInstance(WindowingSubsystem::wsWidgets, &form));
    button->applySkin(&form, fixedPosition(0, 0, 40, 20), CStringUtf8("B"), CFont(), 0, 3);
    QPalette palette = QToolTip::palette();
    palette.setColor(QPalette::ToolTipText, Qt::black);
    QToolTip::setPalette(palette);
    IControl& control = CTRL(*button);
    control.setToolTip(CStringUtf8("Fold"));
    EXPECT_EQ(CStringUtf8("<font color=\"rgba( 0, 0, 0, 1 )\">Fold</font>"), control.getToolTip());
    control.setToolTip(CStringUtf8("<img src=x>"));
    EXPECT_EQ(CStringUtf8("<font color=\"rgba( 0, 0, 0, 1 )\">&lt;img src=x&gt;</font>"), control.getToolTip());
    WIN(*button).setOwnRichText(true);
    control.setToolTip(CStringUtf8("<b>mine</b>"));
    EXPECT_EQ(CStringUtf8("<font color=\"rgba( 0, 0, 0, 1 )\"><b>mine</b></font>"), control.getToolTip());
    control.setToolTip(CStringUtf8());
    EXPECT_TRUE(control.getToolTip().empty());
}

TEST(InfoTip, HiddenUntilPositionedWithRoomAroundItsText) {
    CHostForm form;
    std::unique_ptr<IInfoTip> tip(IInfoTip::createInstance(WindowingSubsystem::wsWidgets));
    tip->applySkin(&form, CPosition(100, 100, 0, 0, 0, 0), CStringUtf8("Pot: 120"), CFont(), 0, 6);
    IWindow& window = WIN(*tip);
    EXPECT_TRUE(window.isHidden());
    auto* label = dynamic_cast<CWidgetStatic*>(tip.get());
    const CSize plain = label->CWidgetStatic::getTextSize(CStringUtf8("Pot: 120"), 0);
    EXPECT_EQ(CSize(plain.width + 14, plain.height + 10), tip->getTipSize());
    tip->setTipText(CStringUtf8("one line"));
    EXPECT_EQ(1u, CTRL(*tip).m_position.hAnchor);
    EXPECT_TRUE(window.isHidden());
    tip->setTipText(CStringUtf8("two\nlines"));
    EXPECT_EQ(0u, CTRL(*tip).m_position.hAnchor);
    CTRL(*tip).setPosition(CPosition(50, 60, 0, 0, 0, 1));
    EXPECT_FALSE(window.isHidden());
}

TEST(CheckBox, StateChangesReportOnlyWhenTheUserMakesThem) {
    CHostForm form;
    std::unique_ptr<ICheckBox> box(ICheckBox::createInstance(WindowingSubsystem::wsWidgets, &form));
    box->applySkin(&form, CPosition(10, 10, 0, 0, 0, 0), CStringUtf8("Auto-post blinds"), CFont(),
                   makeStrip(16, 16, 2), 0, 9);
    EXPECT_EQ(2, ICheckBox::getImageCount(0));
    box->setChecked(true, false);
    EXPECT_TRUE(box->isChecked());
    EXPECT_TRUE(form.boxClicks.empty());
    box->setChecked(true, true);  // the current state: nothing
    EXPECT_TRUE(form.boxClicks.empty());
    box->setChecked(false, true);
    EXPECT_EQ(1u, form.boxClicks.size());
    WIN(*box).setEnabled(false);
    box->setChecked(true, true);  // disabled: silent
    EXPECT_EQ(1u, form.boxClicks.size());
    WIN(*box).setEnabled(true);
    QTest::mouseClick(qobject_cast<QWidget*>(WIN(*box).qObject()), Qt::LeftButton, Qt::NoModifier, QPoint(4, 8));
    EXPECT_EQ(2u, form.boxClicks.size());
    EXPECT_FALSE(box->isChecked());
    // The caption starts after the 16-pixel indicator and two pixels of room.
    EXPECT_EQ(CPoint(18, 0), WIN(*box).getTopLeftTextOffset());
    // A checked box stays checked through a second skin, silently.
    box->setChecked(true, false);
    box->applySkin(&form, CPosition(10, 10, 0, 0, 0, 0), CStringUtf8("Auto-post blinds"), CFont(), 0, 9);
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(2u, form.boxClicks.size());
}

TEST(CheckBox, PlatformDrawnSizeAndRadioGroups) {
    CHostForm form;
    std::unique_ptr<ICheckBox> plain(ICheckBox::createInstance(WindowingSubsystem::wsWidgets, &form));
    plain->applySkin(&form, CPosition(0, 0, 0, 0, 0, 0), CStringUtf8("Mute"), CFont(), 0, 1);
    EXPECT_EQ(CPoint(20, 0), WIN(*plain).getTopLeftTextOffset());
    const CSize text = WIN(*plain).getTextSize(CStringUtf8("Mute"), 0);
    EXPECT_EQ(20 + text.width, CTRL(*plain).m_position.width);
    EXPECT_EQ(std::max(20, text.height), CTRL(*plain).m_position.height);
    std::vector<std::unique_ptr<ICheckBox>> radios;
    for (int i = 0; i < 3; ++i) {
        radios.emplace_back(ICheckBox::createInstance(WindowingSubsystem::wsWidgets, &form));
        radios.back()->applySkin(&form, CPosition(0, 30 * i, 0, 0, 0, 0), CStringUtf8("r"), CFont(),
                                 i == 0 ? ICheckBox::kNewGroupFlag : ICheckBox::kRadioFlag, 20 + i);
        EXPECT_TRUE(radios.back()->isRadioStyle());
    }
    form.boxClicks.clear();
    radios[0]->click();
    radios[1]->click();
    EXPECT_FALSE(radios[0]->isChecked());
    EXPECT_TRUE(radios[1]->isChecked());
    // Only becoming checked is reported, not the unchecking by the group.
    EXPECT_EQ((std::vector<ICheckBox*>{radios[0].get(), radios[1].get()}), form.boxClicks);
}

TEST(Menu, ItemsCommandsAndClicksReachTheNearestProcessor) {
    CHostForm form;
    std::unique_ptr<IMenu> menu(IMenu::createInstance(WindowingSubsystem::wsWidgets, CStringUtf8("Table")));
    IMenuItem* fold = IMenuItem::createInstance(WindowingSubsystem::wsWidgets, CStringUtf8("Fold"), 10);
    menu->addMenuItem(fold);
    menu->addMenuItem(fold);
    EXPECT_EQ(1u, menu->items().size());
    menu->addSeparator();
    EXPECT_TRUE(menu->itemAt(1)->isSeparator());
    menu->itemAt(1)->setText(CStringUtf8("Sit out"));
    EXPECT_FALSE(menu->itemAt(1)->isSeparator());
    IMenu* sub = IMenu::createInstance(WindowingSubsystem::wsWidgets, CStringUtf8("More"));
    IMenu* subSub = IMenu::createInstance(WindowingSubsystem::wsWidgets, CStringUtf8("Even more"));
    IMenuItem* deep = IMenuItem::createInstance(WindowingSubsystem::wsWidgets, CStringUtf8("Deep"), 30);
    subSub->addMenuItem(deep);
    sub->addMenuItem(IMenuItem::createInstance(subSub));
    sub->addMenuItem(IMenuItem::createInstance(WindowingSubsystem::wsWidgets, CStringUtf8("Dup"), 10));
    IMenuItem* subItem = IMenuItem::createInstance(sub);
    EXPECT_EQ(-1, subItem->getCommandId());
    menu->addMenuItem(subItem);
    EXPECT_EQ(fold, menu->itemByCommandId(10));
    EXPECT_EQ(deep, menu->itemByCommandId(30));
    menu->checkMenuItem(10, true);
    EXPECT_TRUE(fold->isChecked());
    menu->setEventProcessor(&form);
    deep->qObject()->trigger();
    ASSERT_EQ(1u, form.menuClicks.size());
    EXPECT_EQ(menu.get(), form.menuClicks[0].first);
    EXPECT_EQ(30, form.menuClicks[0].second);
    EXPECT_TRUE(menu->clickMenuItem(10));
    EXPECT_FALSE(menu->clickMenuItem(99));
    // A removed item outlives the menu and deletes its action itself.
    IMenuItem* removed = menu->removeMenuItem(std::size_t(0));
    EXPECT_EQ(fold, removed);
    menu.reset();
    EXPECT_EQ(CStringUtf8("Fold"), removed->getText());
    delete removed;
    std::unique_ptr<IMenu> bar(IMenu::createInstance(WindowingSubsystem::wsWidgets, true));
    EXPECT_THROW(bar->getTitle(), tvl::base::ELogicError);
    EXPECT_EQ(nullptr, IMenu::createInstance(WindowingSubsystem::wsQuick, true));
}

TEST(Menu, PopupMenuAnswersZeroWhenDismissed) {
    std::unique_ptr<IMenu> menu(IMenu::createInstance(WindowingSubsystem::wsWidgets, CStringUtf8("Seat")));
    menu->addMenuItem(IMenuItem::createInstance(WindowingSubsystem::wsWidgets, CStringUtf8("Take seat"), 4));
    auto* qmenu = qobject_cast<QMenu*>(menu->qObject());
    QTimer::singleShot(0, [qmenu]() { qmenu->close(); });
    EXPECT_EQ(0, menu->popupMenu(CPoint(10, 10)));
    QTimer::singleShot(0, [qmenu]() {
        qmenu->setActiveAction(qmenu->actions().first());
        QTest::keyClick(qmenu, Qt::Key_Return);
    });
    EXPECT_EQ(4, menu->popupMenu(CPoint(10, 10)));
}

}  // namespace
}  // namespace scl
}  // namespace Poker
