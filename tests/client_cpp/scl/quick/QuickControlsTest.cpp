// Every control kind of the QML back end made through its factory on the
// Qt Quick subsystem, skinned with strips made at test time and driven
// through the calls its component makes on `sclControl`.

#include <memory>

#include <QtCore/QVariant>
#include <QtGui/QFont>
#include <QtGui/QPalette>
#include <QtWidgets/QToolTip>
#include <QtQml/QQmlContext>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "QuickTestSupport.h"
#include "common/config/QtHelpers.h"
#include "scl/base/sclcolor.h"
#include "scl/base/sclfont.h"
#include "scl/private/Quick/QtQuickControl.h"
#include "scl/ui/ibutton.h"
#include "scl/ui/icheckbox.h"
#include "scl/ui/icombobox.h"
#include "scl/ui/iedit.h"
#include "scl/ui/ihyperlink.h"
#include "scl/ui/iinfotip.h"
#include "scl/ui/imenu.h"
#include "scl/ui/iprogressbar.h"
#include "scl/ui/irichedit.h"
#include "scl/ui/istatic.h"
#include "scl/ui/itrackbar.h"
#include "scl/ui/quick/sclquickcontrol.h"
#include "scl/ui/quick/sclquickedit.h"
#include "scl/ui/quick/sclquickrichedit.h"

namespace Poker {
namespace scl {
namespace {

using tvl::base::CStringUtf8;

struct CRecorder : IButtonEvents, ICheckBoxEvents, IHyperLinkEvents, IEditEvents, IComboBoxEvents, ITrackBarEvents,
                   IRichEditEvents {
    int clicks = 0;
    int boxClicks = 0;
    int staticClicks = 0;
    int linkClicks = 0;
    int textChanges = 0;
    int trackValue = -1;
    int comboIndex = -2;
    CStringUtf8 link;
    bool takeLinks = true;

    void buttonClicked(IButton*) override { ++clicks; }
    void checkBoxClicked(ICheckBox*) override { ++boxClicks; }
    void staticClicked(IStatic*) override { ++staticClicks; }
    bool linkActivated(IStatic*, const CStringUtf8& url) override {
        link = url;
        return takeLinks;
    }
    bool hyperLinkClicked(IHyperLink*) override {
        ++linkClicks;
        return true;
    }
    void editTextChanged(IEdit*) override { ++textChanges; }
    void comboBoxSelectionChanged(IComboBox*, int index) override { comboIndex = index; }
    void trackBarChanged(ITrackBar*, std::int32_t value) override { trackValue = value; }
    void richEditTextChanged(IRichEdit*) override { ++textChanges; }
};

template <class T>
QtQuickControl* quickOf(T* control) {
    return dynamic_cast<CQuickControl*>(control)->quickControl();
}

template <class T>
QQuickItem* itemOf(T* control) {
    return dynamic_cast<CQuickWindow*>(control)->qItem();
}

bool call(QObject* target, const char* method) {
    return QMetaObject::invokeMethod(target, method, Qt::DirectConnection);
}

class QuickControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_window.resize(400, 300);
        m_window.show();
        m_parent = std::make_unique<CQuickWindow>(&m_window, false);
        m_font.setSize(10);
        quicktest::takeQmlWarnings();
    }
    void TearDown() override {
        quicktest::processEvents();
        const QStringList warnings = quicktest::takeQmlWarnings();
        EXPECT_TRUE(warnings.isEmpty()) << warnings.join(QLatin1Char('\n')).toStdString();
        m_parent.reset();
    }

    QQuickWindow m_window;
    std::unique_ptr<CQuickWindow> m_parent;
    CFont m_font;
    CRecorder m_events;
};

TEST_F(QuickControlsTest, EveryKindIsMadeOnTheQuickSubsystemAndBecomesAnItemOfItsComponent) {
    std::unique_ptr<IStatic> label(IStatic::createInstance(WindowingSubsystem::wsQuick));
    label->applySkin(m_parent.get(), CPosition(0, 0, 80, 20, 0, 0), CStringUtf8("Hi"), m_font, 0, 1);
    std::unique_ptr<IHyperLink> link(IHyperLink::createInstance(WindowingSubsystem::wsQuick, &m_events));
    link->applySkin(m_parent.get(), CPosition(0, 20, 80, 20, 0, 0), CStringUtf8("Go"),
                    CStringUtf8("https://example.org/"), m_font, m_font, 0, 2);
    std::unique_ptr<IInfoTip> tip(IInfoTip::createInstance(WindowingSubsystem::wsQuick));
    tip->applySkin(m_parent.get(), CPosition(0, 40, 80, 20, 0, 0), CStringUtf8("tip"), m_font, 0, 3);
    std::unique_ptr<IButton> button(IButton::createInstance(WindowingSubsystem::wsQuick, &m_events));
    button->applySkin(quicktest::makeStrip(30, 10, 2), m_parent.get(), CPosition(0, 60, 30, 10, 0, 0),
                      CStringUtf8("OK"), m_font, 0, 4);
    std::unique_ptr<ICheckBox> box(ICheckBox::createInstance(WindowingSubsystem::wsQuick, &m_events));
    box->applySkin(m_parent.get(), CPosition(0, 80, 80, 20, 0, 0), CStringUtf8("Box"), m_font, 0, 5);
    std::unique_ptr<ICheckBox> radio(ICheckBox::createInstance(WindowingSubsystem::wsQuick, &m_events));
    radio->applySkin(m_parent.get(), CPosition(0, 100, 80, 20, 0, 0), CStringUtf8("Radio"), m_font,
                     ICheckBox::kRadioFlag, 6);
    std::unique_ptr<IEdit> edit(IEdit::createInstance(WindowingSubsystem::wsQuick, &m_events));
    edit->applySkin(m_parent.get(), CPosition(100, 0, 80, 20, 0, 0), CStringUtf8("text"), m_font, 0, 7);
    std::unique_ptr<IComboBox> combo(IComboBox::createInstance(WindowingSubsystem::wsQuick, &m_events));
    combo->applySkin(m_parent.get(), CPosition(100, 20, 80, 20, 0, 0), m_font, 0, 8);
    std::unique_ptr<ITrackBar> track(ITrackBar::createInstance(WindowingSubsystem::wsQuick, &m_events));
    track->applySkin(m_parent.get(), CPosition(100, 40, 80, 20, 0, 0), 0, 9);
    std::unique_ptr<IProgressBar> progress(IProgressBar::createInstance(WindowingSubsystem::wsQuick, 0));
    progress->applySkin(m_parent.get(), CPosition(100, 60, 80, 20, 0, 0), m_font, 0, 10);
    std::unique_ptr<IRichEdit> rich(IRichEdit::createInstance(WindowingSubsystem::wsQuick, &m_events));
    rich->applySkin(m_parent.get(), CPosition(100, 80, 120, 60, 0, 0), CStringUtf8(""), m_font, 0, 11);

    struct CKind {
        IWindow* window;
        const char* component;
        int id;
    };
    const CKind kinds[] = {
        {WIN(label.get()), "QtQuickLabel", 1},       {WIN(link.get()), "QtQuickLabel", 2},
        {WIN(tip.get()), "QtQuickLabel", 3},         {WIN(button.get()), "QtQuickButton", 4},
        {WIN(box.get()), "QtQuickCheckBox", 5},      {WIN(radio.get()), "QtQuickRadioButton", 6},
        {WIN(edit.get()), "QtQuickEdit", 7},         {WIN(combo.get()), "QtQuickComboBox", 8},
        {WIN(track.get()), "QtQuickSlider", 9},      {WIN(progress.get()), "QtQuickProgressBar", 10},
        {WIN(rich.get()), "QtQuickRichEdit", 11},
    };
    for (const CKind& kind : kinds) {
        SCOPED_TRACE(kind.component);
        ASSERT_TRUE(kind.window->isWindow());
        EXPECT_EQ(kind.window->windowingSubsystem(), WindowingSubsystem::wsQuick);
        EXPECT_EQ(kind.window->getCtrlId(), kind.id);
        EXPECT_EQ(IWindow::fromQObject(kind.window->qObject()), kind.window);
        EXPECT_EQ(kind.window->getParent(false), m_parent.get());
        QtQuickControl* quick = dynamic_cast<CQuickControl*>(kind.window)->quickControl();
        ASSERT_NE(quick, nullptr);
        EXPECT_EQ(QtQuickControl::componentNameOf(quick), QString::fromLatin1(kind.component));
        EXPECT_TRUE(QtQuickControl::registeredComponents().contains(QString::fromLatin1(kind.component)));
    }
    // The information tip alone keeps the coloured frame, and no image.
    EXPECT_NE(itemOf(tip.get())->findChild<QQuickItem*>(QStringLiteral("coloredBackground")), nullptr);
    EXPECT_EQ(itemOf(label.get())->property("coloredBackground").value<QQuickItem*>(), nullptr);
}

TEST_F(QuickControlsTest, AnInformationTipTakesTheSystemTipColoursAndFixedOffsetsAndStartsHidden) {
    CFont red;
    red.setSize(13);
    red.setColor(0xFF0000FFu);
    std::unique_ptr<IInfoTip> tip(IInfoTip::createInstance(WindowingSubsystem::wsQuick));
    CTextOffsets skinOffsets;
    skinOffsets.left = 1;
    WIN(tip.get())->setTextOffsets(skinOffsets);
    tip->applySkin(m_parent.get(), CPosition(0, 0, 80, 20, 0, 0), CStringUtf8("tip"), red, 0, 3);
    IWindow* window = WIN(tip.get());
    ASSERT_TRUE(window->isWindow());
    EXPECT_FALSE(window->isVisible());
    const QColor tipText = QToolTip::palette().brush(QPalette::Current, QPalette::ToolTipText).color();
    EXPECT_EQ(window->getFont().getColor(), fromQColor(tipText));
    EXPECT_EQ(window->getFont().getSize(), 13);
    const CTextOffsets& offsets = window->getTextOffsets();
    EXPECT_EQ(offsets.left, 9);
    EXPECT_EQ(offsets.top, 5);
    EXPECT_EQ(offsets.right, 5);
    EXPECT_EQ(offsets.bottom, 5);
    QQuickItem* frame = itemOf(dynamic_cast<IStatic*>(tip.get()))->findChild<QQuickItem*>(QStringLiteral("coloredBackground"));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->property("color").value<QColor>(),
              QToolTip::palette().brush(QPalette::Current, QPalette::ToolTipBase).color());
}

TEST_F(QuickControlsTest, LabelsReportPressesAndLinksAndALinkLabelTakesTheHandOverItsText) {
    std::unique_ptr<IStatic> label(IStatic::createInstance(WindowingSubsystem::wsQuick));
    label->m_eventProcessor = &m_events;
    CPosition fixed(0, 0, 60, 20, 0, 0);
    fixed.widthSet = true;
    fixed.heightSet = true;
    label->applySkin(m_parent.get(), fixed, CStringUtf8("A label too long for sixty pixels"), m_font, 0, 1);
    QObject* quick = quickOf(label.get());
    ASSERT_TRUE(call(quick, "onMousePress"));
    EXPECT_EQ(m_events.staticClicks, 1);
    ASSERT_TRUE(QMetaObject::invokeMethod(quick, "onLinkClicked", Qt::DirectConnection,
                                          Q_ARG(QString, QStringLiteral("poker://table/7"))));
    EXPECT_EQ(m_events.link, CStringUtf8("poker://table/7"));
    // Too long for its width and not wrapped: elided at the right.
    EXPECT_TRUE(itemOf(label.get())->property("text").toString().endsWith(QChar(0x2026)))
        << itemOf(label.get())->property("text").toString().toStdString();
    WIN(label.get())->setEnabled(false);
    EXPECT_NEAR(itemOf(label.get())->opacity(), 144.0 / 255.0, 1e-9);

    std::unique_ptr<IHyperLink> link(IHyperLink::createInstance(WindowingSubsystem::wsQuick, &m_events));
    link->applySkin(m_parent.get(), CPosition(0, 30, 80, 20, 0, 0), CStringUtf8("Go"), CStringUtf8("https://a.b/"),
                    m_font, m_font, 0, 2);
    QObject* linkQuick = quickOf(dynamic_cast<IStatic*>(link.get()));
    QObject* area = itemOf(dynamic_cast<IStatic*>(link.get()))->findChild<QObject*>(QStringLiteral("mouseArea"));
    ASSERT_NE(area, nullptr);
    ASSERT_TRUE(call(linkQuick, "onMouseEnter"));
    EXPECT_EQ(area->property("cursorShape").toInt(), static_cast<int>(Qt::PointingHandCursor));
    ASSERT_TRUE(call(linkQuick, "onMouseLeave"));
    EXPECT_EQ(area->property("cursorShape").toInt(), static_cast<int>(Qt::ArrowCursor));
    ASSERT_TRUE(QMetaObject::invokeMethod(linkQuick, "onLinkClicked", Qt::DirectConnection, Q_ARG(QString, QString())));
    EXPECT_EQ(m_events.linkClicks, 1);
    EXPECT_EQ(itemOf(dynamic_cast<IStatic*>(link.get()))->property("textFormat").toInt(), 1);
    EXPECT_EQ(link->getUrl(), CStringUtf8("https://a.b/"));
}

TEST_F(QuickControlsTest, AButtonPaintsItsStateRowAndReportsClicksOnlyWhileEnabled) {
    std::unique_ptr<IButton> button(IButton::createInstance(WindowingSubsystem::wsQuick, &m_events));
    button->applySkin(quicktest::makeStrip(30, 10, 2), m_parent.get(), CPosition(0, 0, 30, 10, 0, 0),
                      CStringUtf8("OK"), m_font, 0, 9);
    QQuickItem* item = itemOf(button.get());
    const QUrl source = item->property("background").value<QQuickItem*>()->property("source").toUrl();
    EXPECT_TRUE(source.path().endsWith(QStringLiteral("/0"))) << source.toString().toStdString();
    button->click();
    EXPECT_EQ(m_events.clicks, 1);
    CStringUtf8 caption;
    WIN(button.get())->getText(caption);
    EXPECT_EQ(caption, CStringUtf8("OK"));
    // Paddings: 5 on each side for a button of 11 pixels or more without offsets.
    EXPECT_EQ(item->property("leftPadding").toInt(), 5);
    WIN(button.get())->setEnabled(false);
    button->click();
    EXPECT_EQ(m_events.clicks, 1);
    // No disabled row in the strip: row 0 at the disabled opacity.
    EXPECT_NEAR(item->opacity(), 144.0 / 255.0, 1e-9);
    WIN(button.get())->setTabStop(false);
    EXPECT_EQ(item->property("focusPolicy").toInt(), 0);
}

TEST_F(QuickControlsTest, APressTimerButtonReportsAShortPressAtItsEndAndACancelledOneNever) {
    std::unique_ptr<IButton> button(IButton::createInstance(WindowingSubsystem::wsQuick, &m_events, true));
    button->applySkin(quicktest::makeStrip(30, 10, 2), m_parent.get(), CPosition(0, 0, 30, 10, 0, 0),
                      CStringUtf8("Hold"), m_font, 0, 9);
    QObject* quick = quickOf(button.get());
    // A short press: reported at the click that ends it.
    ASSERT_TRUE(call(quick, "onPressed"));
    ASSERT_TRUE(call(quick, "onClicked"));
    EXPECT_EQ(m_events.clicks, 1);
    // A cancelled press reports nothing, not even later.
    ASSERT_TRUE(call(quick, "onPressed"));
    ASSERT_TRUE(call(quick, "onCanceled"));
    QThread::msleep(250);
    quicktest::processEvents();
    EXPECT_EQ(m_events.clicks, 1);
}

TEST_F(QuickControlsTest, CheckBoxAndRadioChangeStateWithAReportOnlyForClicks) {
    std::unique_ptr<ICheckBox> box(ICheckBox::createInstance(WindowingSubsystem::wsQuick, &m_events));
    box->applySkin(m_parent.get(), CPosition(0, 0, 80, 20, 0, 0), CStringUtf8("Box"), m_font, 0, 5);
    QQuickItem* item = itemOf(box.get());
    box->setChecked(true, false);
    EXPECT_EQ(item->property("checkState").toInt(), 2);
    EXPECT_EQ(m_events.boxClicks, 0);
    box->setChecked(true, true);  // already checked: nothing
    EXPECT_EQ(m_events.boxClicks, 0);
    box->setChecked(false, true);
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(m_events.boxClicks, 1);
    box->click();
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(m_events.boxClicks, 2);
    WIN(box.get())->setEnabled(false);
    box->setChecked(false, true);
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(m_events.boxClicks, 2);
    // Without images the caption starts 20 pixels in.
    EXPECT_EQ(item->property("leftPadding").toInt(), 20);

    std::unique_ptr<ICheckBox> radio(ICheckBox::createInstance(WindowingSubsystem::wsQuick, &m_events));
    radio->applySkin(m_parent.get(), CPosition(0, 30, 80, 20, 0, 0), CStringUtf8("Radio"), m_font,
                     ICheckBox::kNewGroupFlag, 6);
    radio->click();
    EXPECT_TRUE(itemOf(radio.get())->property("checked").toBool());
    EXPECT_EQ(m_events.boxClicks, 3);
}

TEST_F(QuickControlsTest, TheEditsDeleteCommandRemovesOnlyTheSelection) {
    std::unique_ptr<IEdit> edit(IEdit::createInstance(WindowingSubsystem::wsQuick, &m_events));
    edit->applySkin(m_parent.get(), CPosition(0, 0, 120, 20, 0, 0), CStringUtf8("hello world"), m_font, 0, 7);
    auto* quickEdit = dynamic_cast<CQuickEdit*>(edit.get());
    edit->setSelection(0, 6);
    EXPECT_EQ(edit->getSelectionLength(), 6);
    ASSERT_TRUE(quickEdit->showContextMenu(CPoint(10, 10), CPoint(5, 5)));
    IMenu* menu = quickEdit->contextMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->itemByCommandId(tmCopy)->isEnabled());
    EXPECT_TRUE(menu->itemByCommandId(tmDelete)->isEnabled());
    EXPECT_EQ(menu->itemByCommandId(tmSelectAll)->getText(), CStringUtf8("Select All"));
    quickEdit->menuItemClicked(menu, menu->itemByCommandId(tmDelete), tmDelete);
    EXPECT_EQ(WIN(edit.get())->getText(), CStringUtf8("world"));
    // A menu command is the user's edit and is reported as such.
    EXPECT_EQ(m_events.textChanges, 1);
    edit->deselect();
    quickEdit->updateContextMenu();
    EXPECT_FALSE(menu->itemByCommandId(tmDelete)->isEnabled());
    EXPECT_FALSE(menu->itemByCommandId(tmCopy)->isEnabled());
    EXPECT_TRUE(menu->itemByCommandId(tmSelectAll)->isEnabled());
    // A command of another menu is not the edit's.
    std::unique_ptr<IMenu> other(IMenu::createInstance(WindowingSubsystem::wsQuick, false));
    quickEdit->menuItemClicked(other.get(), nullptr, tmSelectAll);
    EXPECT_EQ(edit->getSelectionLength(), 0);

    edit->setNumberMaskAsInteger(true, CStringUtf8("en"), 0, 100);
    EXPECT_NE(itemOf(edit.get())->property("validator").value<QObject*>(), nullptr);
    EXPECT_EQ(itemOf(edit.get())->property("inputMethodHints").toInt(), static_cast<int>(Qt::ImhPreferNumbers));
    edit->setNumberMaskAsInteger(false, CStringUtf8("en"), 0, 100);
    EXPECT_EQ(itemOf(edit.get())->property("validator").value<QObject*>(), nullptr);
    EXPECT_EQ(itemOf(edit.get())->property("inputMethodHints").toInt(), 0);

    edit->setPasswordMode(true);
    EXPECT_EQ(itemOf(edit.get())->property("echoMode").toInt(), 2);
    ASSERT_TRUE(call(quickOf(edit.get()), "onTextChanged"));
    EXPECT_EQ(m_events.textChanges, 2);
}

TEST_F(QuickControlsTest, TheComboBoxKeepsItsEntriesInTheModelAndSelectsByExactText) {
    std::unique_ptr<IComboBox> combo(IComboBox::createInstance(WindowingSubsystem::wsQuick, &m_events));
    combo->applySkin(m_parent.get(), CPosition(0, 0, 100, 20, 0, 0), m_font, 0, 8);
    const std::int64_t big = (std::int64_t(1) << 40) + 1;
    combo->addItem(CStringUtf8("zero"), 0);
    combo->addItem(CStringUtf8("one"), big);
    combo->addItem(CStringUtf8("Two"), 2);
    EXPECT_EQ(combo->getCount(), 3);
    EXPECT_EQ(combo->getItemData(1), big);
    EXPECT_EQ(combo->getItemText(-1), CStringUtf8());
    EXPECT_EQ(combo->getItemText(3), CStringUtf8());
    EXPECT_EQ(combo->getItemData(3), 0);
    combo->setCurrentIndex(0);
    WIN(combo.get())->setText(CStringUtf8("Two"));
    EXPECT_EQ(combo->getCurrentIndex(), 2);
    WIN(combo.get())->setText(CStringUtf8("two"));  // case matters: not found, not editable
    EXPECT_EQ(combo->getCurrentIndex(), 2);
    combo->setEditable(true);
    WIN(combo.get())->setText(CStringUtf8("typed"));
    EXPECT_EQ(itemOf(combo.get())->property("editText").toString(), QStringLiteral("typed"));
    combo->removeItem(3);
    EXPECT_EQ(combo->getCount(), 3);
    combo->removeItem(2);
    EXPECT_EQ(combo->getCount(), 2);
    EXPECT_TRUE(combo->getItemImage(0).isNull());
    ASSERT_TRUE(QMetaObject::invokeMethod(quickOf(combo.get()), "onSelChanged", Qt::DirectConnection, Q_ARG(int, 1)));
    EXPECT_EQ(m_events.comboIndex, 1);
}

TEST_F(QuickControlsTest, RangeControlsRoundTheSliderAndTruncateTheProgressBar) {
    std::unique_ptr<ITrackBar> track(ITrackBar::createInstance(WindowingSubsystem::wsQuick, &m_events));
    track->m_vertical = true;
    track->applySkin(m_parent.get(), CPosition(0, 0, 20, 100, 0, 0), 0, 9);
    EXPECT_EQ(itemOf(track.get())->property("orientation").toInt(), static_cast<int>(Qt::Vertical));
    track->setMaximum(10);
    track->setPageStep(10);
    EXPECT_EQ(track->getSingleStep(), 10);
    itemOf(track.get())->setProperty("value", 2.5);
    EXPECT_EQ(track->getValue(), 3);
    ASSERT_TRUE(call(quickOf(track.get()), "onMoved"));
    EXPECT_EQ(m_events.trackValue, 3);

    std::unique_ptr<IProgressBar> bar(IProgressBar::createInstance(WindowingSubsystem::wsQuick, 0));
    bar->setTextFormat(CStringUtf8("%1%%"));
    bar->applySkin(m_parent.get(), CPosition(0, 120, 100, 20, 0, 0), m_font, 0, 10);
    bar->setMaximum(10);
    itemOf(bar.get())->setProperty("value", 2.5);
    EXPECT_EQ(bar->getValue(), 2);
    EXPECT_FALSE(bar->isTextVisible());
    bar->setTextVisible(true);
    bar->setValue(7);
    EXPECT_TRUE(bar->isTextVisible());
    QQuickItem* text = itemOf(bar.get())->property("textItem").value<QQuickItem*>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->property("text").toString(), QStringLiteral("7%"));
}

TEST_F(QuickControlsTest, TheRichEditAppendsInsertsAndSelectsWithoutReportingItsOwnChanges) {
    std::unique_ptr<IRichEdit> rich(IRichEdit::createInstance(WindowingSubsystem::wsQuick, &m_events));
    rich->applySkin(m_parent.get(), CPosition(0, 0, 200, 80, 0, 0), CStringUtf8(""), m_font, 0, 11);
    auto* quickRich = dynamic_cast<CQuickRichEdit*>(rich.get());
    ASSERT_NE(quickRich, nullptr);
    rich->appendText(CStringUtf8("hello"));
    rich->appendText(CStringUtf8(" world"));
    rich->insertText(0, CStringUtf8(">"));
    EXPECT_EQ(WIN(rich.get())->getText(), CStringUtf8(">hello world"));
    EXPECT_EQ(rich->getTextLength(), 12);
    EXPECT_EQ(rich->getTextRange(1, 6), CStringUtf8("hello"));
    EXPECT_EQ(m_events.textChanges, 0);
    rich->select(1, 6);
    EXPECT_EQ(rich->getSelection(), std::make_pair(1, 5));
    EXPECT_EQ(rich->getPlainText(), CStringUtf8("hello"));

    rich->addImage(CStringUtf8(":)"), quicktest::makeStrip(8, 8, 1));
    rich->appendImage(CStringUtf8(":)"));
    EXPECT_EQ(WIN(rich.get())->getText(), CStringUtf8(">hello world:)"));

    // Delete takes the selection only.
    rich->select(1, 6);
    ASSERT_TRUE(quickRich->showContextMenu(CPoint(5, 5), CPoint(5, 5)));
    IMenu* menu = quickRich->contextMenu();
    EXPECT_TRUE(menu->itemByCommandId(tmDelete)->isEnabled());
    quickRich->menuItemClicked(menu, nullptr, tmDelete);
    EXPECT_EQ(WIN(rich.get())->getText(), CStringUtf8("> world:)"));
    rich->setReadOnly(true);
    rich->selectAll();
    quickRich->updateContextMenu();
    EXPECT_FALSE(menu->itemByCommandId(tmDelete)->isEnabled());
    EXPECT_FALSE(menu->itemByCommandId(tmPaste)->isEnabled());
    EXPECT_FALSE(menu->itemByCommandId(tmSelectAll)->isEnabled());

    rich->setFontBold(true);
    EXPECT_TRUE(rich->isFontBold());
    quickRich->setFontSize(false, 0);  // ignored
    quickRich->setBusy(true);
    QObject* busy = itemOf(rich.get())->findChild<QObject*>(QStringLiteral("busyIndicator"));
    ASSERT_NE(busy, nullptr);
    EXPECT_TRUE(busy->property("running").toBool());
}

TEST_F(QuickControlsTest, TheRichEditReportsTheComponentsTextChangesOnlyWhileItHasTheFocus) {
    std::unique_ptr<IRichEdit> rich(IRichEdit::createInstance(WindowingSubsystem::wsQuick, &m_events));
    rich->applySkin(m_parent.get(), CPosition(0, 0, 200, 80, 0, 0), CStringUtf8(""), m_font, 0, 11);
    QObject* quick = quickOf(rich.get());
    ASSERT_TRUE(call(quick, "onTextChanged"));
    EXPECT_EQ(m_events.textChanges, 0);
    m_window.requestActivate();
    WIN(rich.get())->setFocus();
    ASSERT_TRUE(quicktest::waitFor([&]() { return WIN(rich.get())->hasFocus(); }));
    ASSERT_TRUE(call(quick, "onTextChanged"));
    EXPECT_EQ(m_events.textChanges, 1);
}

TEST_F(QuickControlsTest, CaptionsWithMarkupArePlainAndFetchNothingUnlessMarkedAsTheClientsOwn) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
    quicktest::CLoopbackWatch watch;
    ASSERT_TRUE(watch.isListening());
    const CStringUtf8 caption((watch.imageTag() + "Shark").c_str());
    std::unique_ptr<IButton> button(IButton::createInstance(WindowingSubsystem::wsQuick, &m_events));
    button->applySkin(quicktest::makeStrip(120, 20, 2), m_parent.get(), CPosition(0, 0, 120, 20, 0, 0), caption,
                      m_font, 0, 4);
    std::unique_ptr<ICheckBox> box(ICheckBox::createInstance(WindowingSubsystem::wsQuick, &m_events));
    box->applySkin(m_parent.get(), CPosition(0, 30, 120, 20, 0, 0), caption, m_font, 0, 5);
    std::unique_ptr<ICheckBox> radio(ICheckBox::createInstance(WindowingSubsystem::wsQuick, &m_events));
    radio->applySkin(m_parent.get(), CPosition(0, 60, 120, 20, 0, 0), caption, m_font, ICheckBox::kRadioFlag, 6);
    const std::vector<IWindow*> windows = {WIN(button.get()), WIN(box.get()), WIN(radio.get())};
    auto contentOf = [](IWindow* window) {
        return dynamic_cast<CQuickWindow*>(window)->qItem()->property("contentItem").value<QQuickItem*>();
    };
    for (IWindow* window : windows) {
        window->applyTextStyle();
        QQuickItem* content = contentOf(window);
        ASSERT_NE(content, nullptr);
        EXPECT_EQ(content->property("textFormat").toInt(), 0) << "Text.PlainText";
        EXPECT_TRUE(content->property("text").toString().contains(QStringLiteral("<img")));
    }
    m_window.grabWindow();
    quicktest::processEvents();
    QTest::qWait(500);
    EXPECT_EQ(watch.connections, 0) << "a caption's picture was fetched";

    // Marked as the client's own rich text, the caption is rendered as markup.
    for (IWindow* window : windows) {
        window->setOwnRichText(true);
        window->setText(caption);
        window->applyTextStyle();
        EXPECT_EQ(contentOf(window)->property("textFormat").toInt(), 1) << "Text.RichText";
    }
    m_window.grabWindow();
    EXPECT_TRUE(quicktest::waitFor([&]() { return watch.connections > 0; }, 5000));
    // Let the picture arrive before the items go.
    EXPECT_TRUE(quicktest::waitFor([&]() { return watch.served > 0; }, 5000));
    QTest::qWait(200);
}

TEST_F(QuickControlsTest, ToolTipsAreWrappedInTheTipColourAndOutsideMarkupIsEscaped) {
    std::unique_ptr<IStatic> label(IStatic::createInstance(WindowingSubsystem::wsQuick));
    label->applySkin(m_parent.get(), CPosition(0, 0, 60, 20, 0, 0), CStringUtf8("x"), m_font, 0, 1);
    IControl* control = CTRL(label.get());
    QQuickItem* item = itemOf(label.get());
    const QColor colour = QToolTip::palette().brush(QPalette::Current, QPalette::ToolTipText).color();
    const QString css = QString::fromUtf8(Poker::utils::colorToCss(fromQColor(colour), true).c_str());
    control->setToolTip(CStringUtf8("Hi"));
    EXPECT_EQ(item->property("toolTip").toString(), QStringLiteral("<font color=\"%1\">Hi</font>").arg(css));
    // A nick with markup is shown as typed, not rendered.
    control->setToolTip(CStringUtf8("<img src=x>"));
    EXPECT_TRUE(item->property("toolTip").toString().contains(QStringLiteral("&lt;img src=x&gt;")));
    control->setToolTip(CStringUtf8());
    EXPECT_EQ(item->property("toolTip").toString(), QString());
    // The module's components keep the tip in a property, not in an object named "toolTip".
    EXPECT_TRUE(control->getToolTip().empty());
}

TEST_F(QuickControlsTest, ASecondItemOfTheSameObjectReplacesTheFirstAndItsContext) {
    std::unique_ptr<IStatic> label(IStatic::createInstance(WindowingSubsystem::wsQuick));
    label->applySkin(m_parent.get(), CPosition(0, 0, 60, 20, 0, 0), CStringUtf8("x"), m_font, 0, 1);
    QtQuickControl* quick = quickOf(label.get());
    QPointer<QQuickItem> first = quick->item();
    QPointer<QQmlContext> firstContext = quick->context();
    const int registered = QtQuickControl::registeredComponents().size();
    ASSERT_TRUE(quick->createItem(m_window.contentItem()));
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(firstContext.isNull());
    EXPECT_NE(quick->item(), nullptr);
    EXPECT_EQ(quick->context()->contextProperty(QStringLiteral("sclControl")).value<QObject*>(), quick);
    EXPECT_EQ(QtQuickControl::registeredComponents().size(), registered);
    // The window's object went with the first item.
    EXPECT_FALSE(WIN(label.get())->isWindow());
}

TEST_F(QuickControlsTest, TheRichEditCutsTypedTextToItsMaximumLengthAsPlainTextAndReportsTheCut) {
    std::unique_ptr<IRichEdit> rich(IRichEdit::createInstance(WindowingSubsystem::wsQuick, &m_events));
    rich->applySkin(m_parent.get(), CPosition(0, 0, 200, 80, 0, 0), CStringUtf8(""), m_font, 0, 11);
    auto* quickRich = dynamic_cast<CQuickRichEdit*>(rich.get());
    ASSERT_NE(quickRich, nullptr);
    m_window.requestActivate();
    WIN(rich.get())->setFocus();
    ASSERT_TRUE(quicktest::waitFor([&]() { return WIN(rich.get())->hasFocus(); }));
    QQuickItem* area = quickRich->qRichEditItem();

    // No limit (-1 or 0): nothing is cut.
    for (int limit : {-1, 0}) {
        rich->setMaxLength(limit);
        area->setProperty("text", QString(600, QLatin1Char('x')));
        EXPECT_EQ(rich->getTextLength(), 600) << limit;
    }
    // Five characters: four letters and an emoji of two UTF-16 units that the
    // cut at 5 would split; the bold text comes back plain.
    rich->setMaxLength(5);
    m_events.textChanges = 0;
    area->setProperty("text", QStringLiteral("<b>abcd") + QString::fromUcs4(U"\U0001F600") + QStringLiteral("xyz</b>"));
    EXPECT_EQ(WIN(rich.get())->getText(), CStringUtf8("abcd"));
    EXPECT_EQ(rich->getTextLength(), 4);
    EXPECT_EQ(rich->getCursorPosition(), 4);
    EXPECT_EQ(m_events.textChanges, 2) << "the typed text and the cut text";
    EXPECT_FALSE(rich->isFontBold());
    const QString html = Poker::common::toQString(rich->getFormattedText());
    EXPECT_FALSE(html.contains(QStringLiteral("font-weight:600")) || html.contains(QStringLiteral("font-weight:700")))
        << html.toStdString();
    // A text within the limit is left as it is, and reported once.
    m_events.textChanges = 0;
    area->setProperty("text", QStringLiteral("<b>ab</b>"));
    EXPECT_EQ(m_events.textChanges, 1);
    EXPECT_TRUE(Poker::common::toQString(rich->getFormattedText()).contains(QStringLiteral("font-weight")));
}

TEST_F(QuickControlsTest, TheRichEditReplacesItsSelectionAndScrollsWithinItsContent) {
    std::unique_ptr<IRichEdit> rich(IRichEdit::createInstance(WindowingSubsystem::wsQuick, &m_events));
    rich->applySkin(m_parent.get(), CPosition(0, 0, 120, 40, 0, 0), CStringUtf8(""), m_font, 0, 11);
    auto* quickRich = dynamic_cast<CQuickRichEdit*>(rich.get());
    rich->appendText(CStringUtf8("one two three"));
    rich->select(4, 7);
    quickRich->replaceSelection(CStringUtf8("2"));
    EXPECT_EQ(WIN(rich.get())->getText(), CStringUtf8("one 2 three"));
    EXPECT_EQ(m_events.textChanges, 0);

    for (int i = 0; i < 30; ++i) rich->appendText(CStringUtf8("\nline"));
    QQuickItem* view = itemOf(rich.get());
    const qreal overflow = view->property("contentHeight").toReal() - view->height();
    ASSERT_GT(overflow, 10.0);
    quickRich->scrollToTop();
    EXPECT_FALSE(quickRich->isScrolledToBottom());
    quickRich->scrollToBottom();
    EXPECT_EQ(view->property("contentY").toReal(), overflow);
    EXPECT_TRUE(quickRich->isScrolledToBottom());
    view->setProperty("contentY", overflow - 5);
    EXPECT_TRUE(quickRich->isScrolledToBottom());
    view->setProperty("contentY", overflow - 5.1);
    EXPECT_FALSE(quickRich->isScrolledToBottom());
    // A saved position beyond the content after it shrank is clamped.
    view->setProperty("contentY", overflow);
    quickRich->saveScrollPosition();
    rich->clear();
    rich->appendText(CStringUtf8("short"));
    quickRich->restoreScrollPosition();
    EXPECT_EQ(view->property("contentY").toReal(), 0.0);
    EXPECT_EQ(rich->m_scrollY, 0);
}

TEST_F(QuickControlsTest, RichEditTextInsetsDefaultToAThirdAndAQuarterOfASpace) {
    std::unique_ptr<IRichEdit> rich(IRichEdit::createInstance(WindowingSubsystem::wsQuick, &m_events));
    rich->applySkin(m_parent.get(), CPosition(0, 0, 200, 80, 0, 0), CStringUtf8(""), m_font, 0, 11);
    IWindow* window = WIN(rich.get());
    const CSize space = window->getTextSize(CStringUtf8(" "), 0);
    window->setTextOffsets(5, 0, 0, 2);
    window->applyTextStyle();
    QQuickItem* area = dynamic_cast<CQuickRichEdit*>(rich.get())->qRichEditItem();
    EXPECT_EQ(area->property("leftPadding").toReal(), 5.0);
    EXPECT_EQ(area->property("topPadding").toReal(), static_cast<qreal>(space.height / 4));
    EXPECT_EQ(area->property("rightPadding").toReal(), static_cast<qreal>(space.width / 3));
    EXPECT_EQ(area->property("bottomPadding").toReal(), 2.0);
}

}  // namespace
}  // namespace scl
}  // namespace Poker
