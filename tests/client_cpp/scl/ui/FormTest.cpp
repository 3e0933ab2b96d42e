// Forms: creation in their three kinds, the close protocol, the event watcher,
// modal runs and message boxes, on the widget back end.

#include <gtest/gtest.h>

#include <QtCore/QTimer>
#include <QtGui/QWindow>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

#include "UiTestSupport.h"
#include "common/config/StringBundle.h"
#include "scl/base/sclfont.h"
#include "scl/private/QtFormEventWatcher.h"
#include "scl/ui/widgets/sclbutton.h"
#include "scl/ui/widgets/sclform.h"
#include "tvl/Core/Exception.h"

namespace Poker {
namespace scl {
namespace {

using tvl::base::CStringUtf8;
using test::waitFor;

// A form that records what the toolkit tells it.
class CRecordingForm : public CWidgetForm, public IButtonEvents {
public:
    bool formMayClose(int result) override {
        events.push_back("mayClose:" + std::to_string(result));
        return allowClose;
    }
    void formClosing(int result) override {
        events.push_back("closing:" + std::to_string(result));
        CWidgetForm::formClosing(result);
    }
    bool beginUpdate(const CPosition& frame) override {
        events.push_back("begin");
        return CWidgetForm::beginUpdate(frame);
    }
    bool endUpdate(const CPosition& frame, bool changed) override {
        events.push_back(changed ? "end:changed" : "end");
        return CWidgetForm::endUpdate(frame, changed);
    }
    bool formResizing(const CPosition&, CPosition&, int edge) override {
        events.push_back("resizing:" + std::to_string(edge));
        return false;
    }
    bool formKeyPressed(int key, unsigned, const CStringUtf8&) override {
        keys.push_back(key);
        return false;
    }
    void formResized(const QSize& oldSize, const QSize& newSize) override {
        ++resizes;
        CWidgetForm::formResized(oldSize, newSize);
    }
    bool doDataExchange(bool save) override {
        if (save) ++saves;
        return !save || acceptData;
    }
    void buttonClicked(IButton* button) override {
        clicked.push_back(WIN(*button).getCtrlId());
        if (closeOnClick) closeForm(WIN(*button).getCtrlId());
    }

    std::vector<std::string> events;
    std::vector<int> keys;
    std::vector<int> clicked;
    int resizes = 0;
    int saves = 0;
    bool isUpdating() const override { return m_isUpdating; }
    bool allowClose = true;
    bool acceptData = true;
    bool closeOnClick = true;
};

CWidgetButton* addButton(CRecordingForm& form, int id, bool visible = true) {
    auto* button = new CWidgetButton(&form, false, false);
    CPosition position(10 + 60 * id, 10, 50, 20, 0, 0);
    position.widthSet = true;
    position.heightSet = true;
    button->applySkin(&form, position, CStringUtf8("B"), CFont(), visible ? 0u : std::uint32_t(cfHidden), id);
    return button;
}

TEST(Form, FactoryGivesTheWidgetFormForWidgetsAndNullForUnknownKinds) {
    std::unique_ptr<IForm> form(IForm::createInstance(WindowingSubsystem::wsWidgets));
    EXPECT_NE(nullptr, dynamic_cast<CWidgetForm*>(form.get()));
    EXPECT_EQ(nullptr, IForm::createInstance(static_cast<WindowingSubsystem>(5)));
}

TEST(Form, KindsGetTheirObjectsFlagsAndStyle) {
    CWidgetForm top;
    top.createTopLevelForm(nullptr);
    ASSERT_TRUE(top.isWindow());
    EXPECT_NE(nullptr, top.qForm());
    EXPECT_TRUE(top.getWindowFlags() & 0x400000u);
    EXPECT_TRUE(top.buildStyleSheet().endsWith(CStringUtf8("background-color: black; }")));
    EXPECT_NE(nullptr, top.m_eventWatcher);
    CWidgetForm panel;
    panel.createPanel(&top);
    ASSERT_TRUE(panel.isWindow());
    EXPECT_TRUE(panel.qPanel()->isFlat());
    EXPECT_TRUE(panel.isHidden());
    EXPECT_EQ(0u, panel.getWindowFlags());
    panel.setWindowFlags(0x3);
    EXPECT_EQ(0u, panel.getWindowFlags());
    EXPECT_TRUE(panel.buildStyleSheet().endsWith(CStringUtf8("background-color: transparent; border: none; }")));
    // A second creation of the same form is a programming error.
    EXPECT_THROW(top.createTopLevelForm(nullptr), tvl::base::ELogicError);
    EXPECT_THROW(panel.createDialog(nullptr), tvl::base::ELogicError);
    // Borderless is applied once.
    top.setBorderless();
    EXPECT_EQ(0x803u, top.getWindowFlags() & 0xFFFu);
    top.setWindowFlags(top.getWindowFlags() | 0x4000);
    top.setBorderless();
    EXPECT_TRUE(top.getWindowFlags() & 0x4000u);
    EXPECT_TRUE(top.buildStyleSheet().endsWith(CStringUtf8("background-color: transparent; }")));
}

TEST(Form, OwnerOfATopLevelFormUnderAPanelIsThePanelsDialog) {
    CWidgetForm dialog;
    dialog.createDialog(nullptr);
    CWidgetForm panel;
    panel.createPanel(&dialog);
    CWidgetForm top;
    top.createTopLevelForm(&panel);
    ASSERT_TRUE(top.isWindow());
    EXPECT_EQ(dialog.qWidget(), top.qWidget()->parentWidget());
    EXPECT_EQ(&panel, panel.getHostForm() == &dialog ? &panel : nullptr);
}

TEST(Form, CloseProtocolByKind) {
    // A panel that refuses stays alive with its result set.
    CRecordingForm owner;
    owner.createTopLevelForm(nullptr);
    CRecordingForm panel;
    panel.createPanel(&owner);
    panel.allowClose = false;
    panel.closeForm(3);
    EXPECT_TRUE(panel.isWindow());
    EXPECT_EQ(3, panel.getModalResult());
    panel.allowClose = true;
    panel.closeForm(4);
    EXPECT_FALSE(panel.isWindow());
    EXPECT_EQ((std::vector<std::string>{"mayClose:3", "mayClose:4", "closing:4"}), panel.events);
    // A hidden dialog is destroyed at once.
    CRecordingForm dialog;
    dialog.createDialog(nullptr);
    dialog.closeForm(1);
    EXPECT_FALSE(dialog.isWindow());
    // A top-level form that refuses stays open and loses its result.
    owner.qWidget()->show();
    owner.allowClose = false;
    owner.closeForm(2);
    EXPECT_TRUE(owner.isWindow());
    EXPECT_EQ(0, owner.getModalResult());
    owner.allowClose = true;
    owner.closeForm(5);
    EXPECT_FALSE(owner.isWindow());
    test::processEvents();
}

TEST(Form, SetFormPositionBracketsAChangeOnly) {
    CRecordingForm form;
    form.createTopLevelForm(nullptr);
    form.qWidget()->show();
    const CPosition frame = form.getFramePosition();
    EXPECT_TRUE(form.setFormPosition(frame));
    EXPECT_TRUE(form.events.empty());
    form.setFormPosition(frame.x, frame.y, frame.width + 10, frame.height);
    EXPECT_EQ((std::vector<std::string>{"begin", "resizing:10", "end:changed"}), form.events);
    EXPECT_FALSE(form.m_isUpdating);
}

TEST(Form, AlignPositionKeepsARectangleOnTheArea) {
    CWidgetForm form;
    const CPosition area(0, 0, 1000, 800, 0, 0);
    struct {
        CPosition rect;
        int x;
        int y;
    } const cases[] = {
        {CPosition(-20, 10, 100, 100, 0, 0), 0, 10},
        {CPosition(950, 750, 100, 100, 0, 0), 900, 700},
        {CPosition(10, 10, 1200, 100, 0, 0), (1000 - (1200 + 8)) / 2, 10},
    };
    for (const auto& c : cases) {
        CPosition rect = c.rect;
        form.alignPosition(rect, area, 8, 22);
        EXPECT_EQ(c.x, rect.x);
        EXPECT_EQ(c.y, rect.y);
    }
}

TEST(Form, ScaleToSizeFitsTheAspectRatio) {
    CWidgetForm form;
    QSize size(1000, 1000);
    form.scaleToSize(size, QSize(800, 600));
    EXPECT_EQ(QSize(1000, 750), size);
    size = QSize(1000, 600);
    form.scaleToSize(size, QSize(800, 600));
    EXPECT_EQ(QSize(800, 600), size);
}

TEST(Form, ControlsFollowTheFormsSizeByTheirRule) {
    CRecordingForm form;
    form.m_originalSize = CSize(400, 400);
    form.createTopLevelForm(nullptr);
    form.qWidget()->resize(400, 400);
    CWidgetButton* button = addButton(form, 9);
    CPosition design(100, 100, 50, 20, 0, 0);
    design.widthSet = design.heightSet = true;
    button->setResizeInfo(CResizeInfo(2, 2, 2, 2));
    button->IControl::setPosition(design);
    // A portrait client with a 1:1 design: the layout is centred vertically.
    form.formResized(QSize(400, 400), QSize(400, 800));
    EXPECT_EQ(100, button->m_position.x);
    EXPECT_EQ(300, button->m_position.y);
    // While updating, the layout stretches over the whole client.
    form.m_isUpdating = true;
    form.formResized(QSize(400, 400), QSize(400, 800));
    EXPECT_EQ(200, button->m_position.y);
    EXPECT_EQ(40, button->m_position.height);
    delete button;
}

TEST(Watcher, EscapeAndReturnInAModalForm) {
    struct {
        const char* name;
        std::vector<std::pair<int, bool>> buttons;  // id, visible
        int key;
        std::vector<int> clicked;
        bool closed;
        bool hook;
    } const cases[] = {
        {"escape clicks id 0", {{0, true}, {6, true}}, Qt::Key_Escape, {0}, true, false},
        {"escape falls back to id 6", {{6, true}}, Qt::Key_Escape, {6}, true, false},
        {"escape without buttons closes", {}, Qt::Key_Escape, {}, true, false},
        {"return clicks id 5", {{5, true}}, Qt::Key_Return, {5}, true, false},
        {"return with a hidden default goes to the hooks", {{1, false}}, Qt::Key_Return, {}, false, true},
        {"other keys go to the hooks", {{0, true}}, Qt::Key_A, {}, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CRecordingForm form;
        form.createTopLevelForm(nullptr);
        std::vector<std::unique_ptr<CWidgetButton>> buttons;
        for (const auto& b : c.buttons) buttons.emplace_back(addButton(form, b.first, b.second));
        form.setModal(true, false);
        form.qWidget()->show();
        QTest::keyClick(form.qWidget(), static_cast<Qt::Key>(c.key));
        EXPECT_EQ(c.clicked, form.clicked);
        EXPECT_EQ(c.closed, !form.isWindow());
        EXPECT_EQ(c.hook, !form.keys.empty());
        buttons.clear();
        test::processEvents();
    }
}

TEST(Watcher, ControlPeriodActsAsEscapeButKeypadKeysGoToHooks) {
    CRecordingForm form;
    form.createTopLevelForm(nullptr);
    form.setModal(true, false);
    form.qWidget()->show();
    QTest::keyClick(form.qWidget(), Qt::Key_5, Qt::KeypadModifier);
    EXPECT_EQ(std::vector<int>{Qt::Key_5}, form.keys);
    QTest::keyClick(form.qWidget(), Qt::Key_Period, Qt::ControlModifier);
    EXPECT_FALSE(form.isWindow());
    test::processEvents();
}

TEST(Watcher, StaleResizesAreDroppedAndTheSnapWaitsForQuiet) {
    CRecordingForm form;
    form.m_originalSize = CSize(400, 300);
    form.m_manualResize = true;
    form.createTopLevelForm(nullptr);
    form.qWidget()->resize(400, 300);
    form.qWidget()->show();
    QCoreApplication::processEvents();
    auto* watcher = static_cast<QtFormEventWatcherBase*>(form.m_eventWatcher);
    const int before = form.resizes;
    watcher->handleResize(QSize(400, 300), QSize(390, 300));  // not the current size
    EXPECT_EQ(before, form.resizes);
    watcher->handleResize(QSize(-1, -1), QSize(400, 300));  // the first report
    EXPECT_EQ(before, form.resizes);
    watcher->handleResize(QSize(399, 300), QSize(400, 300));
    EXPECT_EQ(before + 1, form.resizes);
    EXPECT_TRUE(watcher->hasPendingTimer());
    ASSERT_TRUE(waitFor([&] { return !watcher->hasPendingTimer(); }, 1000));
}

TEST(Watcher, OrientationDropsContradictingResizes) {
    CRecordingForm form;
    form.createTopLevelForm(nullptr);
    form.setOrientation(1);
    form.qWidget()->resize(300, 200);
    auto* watcher = static_cast<QtFormEventWatcherBase*>(form.m_eventWatcher);
    const int before = form.resizes;
    watcher->handleResize(QSize(200, 300), QSize(300, 200));
    EXPECT_EQ(before, form.resizes);
}

TEST(Watcher, SuspendedWatcherDeliversNothing) {
    CRecordingForm form;
    form.createTopLevelForm(nullptr);
    form.setModal(true, false);
    form.qWidget()->show();
    form.suspendEventProcessing();
    form.suspendEventProcessing();
    EXPECT_TRUE(form.isEventProcessingSuspended());
    QTest::keyClick(form.qWidget(), Qt::Key_A);
    form.resumeEventProcessing();
    QTest::keyClick(form.qWidget(), Qt::Key_A);
    EXPECT_TRUE(form.keys.empty());
    form.resumeEventProcessing();
    QTest::keyClick(form.qWidget(), Qt::Key_A);
    EXPECT_EQ(1u, form.keys.size());
}

TEST(Watcher, SwipeRecognizerCountsStepsAndCancelsOnReversal) {
    QtGestureRecognizer recognizer;
    std::unique_ptr<QGesture> gesture(recognizer.create(nullptr));
    auto* swipe = static_cast<QtSwipeGesture*>(gesture.get());
    auto move = [&](QPoint to) {
        QMouseEvent event(QEvent::MouseMove, to, to, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        return recognizer.recognize(gesture.get(), nullptr, &event);
    };
    QMouseEvent press(QEvent::MouseButtonPress, QPoint(0, 0), QPoint(0, 0), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    EXPECT_EQ(QGestureRecognizer::MayBeGesture, recognizer.recognize(gesture.get(), nullptr, &press));
    EXPECT_EQ(QGestureRecognizer::MayBeGesture, move(QPoint(50, 0)));  // 50 pixels is not a step yet
    EXPECT_EQ(QGestureRecognizer::TriggerGesture, move(QPoint(51, 0)));
    EXPECT_EQ(int(QSwipeGesture::Right), swipe->horizontalDirection());
    EXPECT_EQ(QGestureRecognizer::CancelGesture, move(QPoint(0, 0)) & QGestureRecognizer::ResultState_Mask);
    EXPECT_FALSE(swipe->m_tracking);
}

// Clicks the Yes, No or OK button of the first Qt message box that shows up.
void answerNextBox(QMessageBox::StandardButton button) {
    QTimer::singleShot(0, [button]() {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            if (box == nullptr || !box->isVisible()) continue;
            if (box->checkBox() != nullptr) box->checkBox()->setChecked(true);
            box->button(button)->click();
            return;
        }
        answerNextBox(button);
    });
}

TEST(MessageBox, BlockingQuestionAnswersYesOnlyForYes) {
    CWidgetForm form;
    form.createTopLevelForm(nullptr);
    form.qWidget()->show();
    answerNextBox(QMessageBox::Yes);
    EXPECT_TRUE(form.askQuestion(CStringUtf8("Leave the table?"), CStringUtf8("Table")));
    answerNextBox(QMessageBox::No);
    EXPECT_FALSE(form.askQuestion(CStringUtf8("Leave the table?"), CStringUtf8("Table")));
    EXPECT_FALSE(form.hasMessageBoxes());
    bool checked = false;
    answerNextBox(QMessageBox::Yes);
    EXPECT_TRUE(form.askQuestion(CStringUtf8("Again?"), CStringUtf8(), CStringUtf8("Don't ask"), &checked));
    EXPECT_TRUE(checked);
}

TEST(MessageBox, BoxTextIsPlainText) {
    CWidgetForm form;
    QString shown;
    Qt::TextFormat format = Qt::AutoText;
    QTimer::singleShot(0, [&]() {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(widget)) {
                shown = box->text();
                format = box->textFormat();
                box->button(QMessageBox::Ok)->click();
            }
        }
    });
    form.showInformationMessage(CStringUtf8("<b>nick</b>"), CStringUtf8("Chat"));
    EXPECT_EQ(QStringLiteral("<b>nick</b>"), shown);
    EXPECT_EQ(Qt::PlainText, format);
}

TEST(MessageBox, AsyncResultsWithAndWithoutTheSkinnedFactory) {
    struct {
        bool factory;
        QMessageBox::StandardButton answer;
        int expected;
    } const cases[] = {{false, QMessageBox::Yes, 1}, {false, QMessageBox::No, 0},
                       {true, QMessageBox::Yes, 5},  {true, QMessageBox::No, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        // A factory that makes no form still switches the result codes.
        if (c.factory) {
            IForm::messageBoxFactory = [](int, const CStringUtf8&, const CStringUtf8&, bool, const CStringUtf8&, bool,
                                          const CStringUtf8&, const CStringUtf8&) -> IForm* { return nullptr; };
        }
        CWidgetForm form;
        form.createTopLevelForm(nullptr);
        form.qWidget()->show();
        int result = -1;
        form.askQuestionAsync(CStringUtf8("Rebuy?"), CStringUtf8(), [&](int r, bool) { result = r; });
        EXPECT_TRUE(form.hasMessageBoxes());
        answerNextBox(c.answer);
        ASSERT_TRUE(waitFor([&] { return result != -1; }));
        EXPECT_EQ(c.expected, result);
        EXPECT_FALSE(form.hasMessageBoxes());
        IForm::messageBoxFactory = nullptr;
        test::processEvents();
    }
}

TEST(MessageBox, CloseMessageBoxesCompletesEveryOpenBoxWithZero) {
    CWidgetForm form;
    form.createTopLevelForm(nullptr);
    form.qWidget()->show();
    std::vector<std::pair<int, bool>> results;
    form.showInformationMessageAsync(CStringUtf8("one"), CStringUtf8(), [&](int r, bool c) { results.push_back({r, c}); });
    form.showWarningMessageAsync(CStringUtf8("two"), CStringUtf8(), [&](int r, bool c) { results.push_back({r, c}); });
    EXPECT_EQ(2u, form.m_messageBoxes.size());
    form.closeMessageBoxes();
    test::processEvents();
    ASSERT_GE(results.size(), 2u);
    EXPECT_EQ(std::make_pair(0, false), results[0]);
    EXPECT_EQ(std::make_pair(0, false), results[1]);
    EXPECT_FALSE(form.hasMessageBoxes());
}

TEST(MessageBox, ClosingAllBoxesDeletesTheBoxFormsTheFactoryMade) {
    // A skinned box form is owned by its watcher; closing every box at once
    // must still hand it over, or it stays behind for the rest of the run.
    static int alive = 0;
    struct CCountedBoxForm : CWidgetForm, CMessageBoxFormData {
        CCountedBoxForm(const CStringUtf8& text)
            : CMessageBoxFormData(1, text, CStringUtf8(), false, CStringUtf8(), false, CStringUtf8(), CStringUtf8()) {
            ++alive;
        }
        ~CCountedBoxForm() override { --alive; }
    };
    IForm::messageBoxFactory = [](int, const CStringUtf8& text, const CStringUtf8&, bool, const CStringUtf8&, bool,
                                  const CStringUtf8&, const CStringUtf8&) -> IForm* {
        return new CCountedBoxForm(text);
    };
    {
        CWidgetForm form;
        form.createTopLevelForm(nullptr);
        form.qWidget()->show();
        std::vector<int> results;
        form.showInformationMessageAsync(CStringUtf8("one"), CStringUtf8(), [&](int r, bool) { results.push_back(r); });
        form.askQuestionAsync(CStringUtf8("two"), CStringUtf8(), [&](int r, bool) { results.push_back(r); });
        EXPECT_EQ(2, alive);
        form.closeMessageBoxes();
        test::processEvents();
        EXPECT_EQ((std::vector<int>{0, 0}), results);
        EXPECT_EQ(0, alive);

        // A box shown without a callback goes too once it is answered.
        form.showInformationMessageAsync(CStringUtf8("three"), CStringUtf8(), nullptr);
        EXPECT_EQ(1, alive);
        form.closeLastMessageBox();
        test::processEvents();
        EXPECT_EQ(0, alive);
    }
    IForm::messageBoxFactory = nullptr;
    test::processEvents();
}

TEST(MessageBox, FormDataAddsALineFeedToOneLineTexts) {
    struct {
        const char* text;
        const char* stored;
    } const cases[] = {{"Hello", "Hello\n"}, {"Two\nlines", "Two\nlines"}, {"", ""}};
    for (const auto& c : cases) {
        CMessageBoxFormData data(1, CStringUtf8(c.text), {}, false, {}, false, {}, {});
        EXPECT_EQ(CStringUtf8(c.stored), data.m_text);
    }
}

TEST(Modal, DialogRunsUntilItsButtonClosesIt) {
    CRecordingForm dialog;
    std::unique_ptr<CWidgetButton> ok;
    QTimer::singleShot(0, [&]() {
        ok.reset(addButton(dialog, 7));
        QTest::mouseClick(ok->qWidget(), Qt::LeftButton);
    });
    EXPECT_EQ(7, dialog.doModal(nullptr));
    EXPECT_FALSE(dialog.isWindow());
    EXPECT_EQ(std::vector<int>{7}, dialog.clicked);
}

TEST(Modal, RefusedDataKeepsTheDialogOpen) {
    CRecordingForm dialog;
    dialog.acceptData = false;
    int attempts = 0;
    std::function<void()> accept = [&]() {
        if (!dialog.isWindow()) return;
        ++attempts;
        if (attempts == 2) dialog.acceptData = true;
        qobject_cast<QDialog*>(dialog.qObject())->accept();
        if (attempts < 2) QTimer::singleShot(0, accept);
    };
    QTimer::singleShot(0, accept);
    EXPECT_EQ(1, dialog.doModal(nullptr));
    EXPECT_EQ(2, dialog.saves);
    EXPECT_EQ(2, attempts);
}

TEST(Modal, OpenModalReportsTheResultAndTheCheckBox) {
    CRecordingForm dialog;
    dialog.closeOnClick = false;
    int result = -1;
    dialog.openModal(nullptr, [&](int r, bool) { result = r; });
    ASSERT_TRUE(dialog.isWindow());
    EXPECT_TRUE(dialog.qWidget()->isVisible());
    dialog.endModal(4);
    EXPECT_EQ(4, result);
    ASSERT_TRUE(waitFor([&] { return !dialog.isWindow(); }));
}

TEST(DataExchange, NumbersKeepTheirDigits) {
    Poker::CStringsBundle::instance().setVariant(CStringUtf8("en"));
    struct {
        double value;
        const char* text;
    } const cases[] = {{0.1, "0.1"}, {1000000.0, "1000000"}, {1234567.0, "1234567"}, {2.5, "2.5"}, {-3.0, "-3"}};
    for (const auto& c : cases) {
        EXPECT_EQ(CStringUtf8(c.text), IForm::doubleToString(c.value)) << c.value;
        EXPECT_DOUBLE_EQ(c.value, IForm::stringToDouble(IForm::doubleToString(c.value)));
    }
    EXPECT_DOUBLE_EQ(0.0, IForm::stringToDouble(CStringUtf8()));
    try {
        IForm::stringToDouble(CStringUtf8("1,2.3.4"));
        FAIL() << "no exception";
    } catch (const tvl::base::EConversionException& e) {
        EXPECT_STREQ("Conversion to float: '1,2.3.4' has bad format.", e.what());
    }
}

TEST(DataExchange, GermanVariantFallsBackToEnglishForOneDecimalPoint) {
    const QLocale saved;
    QLocale::setDefault(QLocale::c());
    Poker::CStringsBundle::instance().setVariant(CStringUtf8("de"));
    EXPECT_DOUBLE_EQ(1.5, IForm::stringToDouble(CStringUtf8("1,5")));
    EXPECT_DOUBLE_EQ(1.5, IForm::stringToDouble(CStringUtf8("1.5")));
    Poker::CStringsBundle::instance().setVariant(CStringUtf8("en"));
    QLocale::setDefault(saved);
}

}  // namespace
}  // namespace scl
}  // namespace Poker
