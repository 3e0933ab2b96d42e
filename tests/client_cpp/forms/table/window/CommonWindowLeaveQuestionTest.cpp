// Closing a table window where the player is seated asks first: the leave
// question comes over the window with the window's caption as title while
// the window's close button is off; No keeps the window (and, when the
// product always confirms the application's closing, cancels a pending
// quit), Yes closes it and the table is left on the wire, and Yes of the
// last asking window closes the main lobby when the quit is pending. An
// unseated player, the application's own quit and the program's own close
// ask nothing. A window closed by the program while its question is open
// goes once the question has returned. Both back ends, against the local
// test room.

#include <gtest/gtest.h>

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>

#include <functional>
#include <memory>
#include <string>

#include "cdm/ClientDataModel.h"
#include "client_cpp/forms/table/TableCommonRoom.h"
#include "client_cpp/forms/table/window/CommonWindowSupport.h"
#include "clientcore/app/AppManager.h"
#include "clientcore/app/Placeholders.h"
#include "common/config/PokerConfiguration.h"
#include "common/protocol/MessageFactory.h"

namespace leavequestiontest {

using Poker::forms::ITableDialogCommon;
using tvl::base::CStringUtf8;

class CQuestionManager : public Poker::cc::CAppManager {
public:
    explicit CQuestionManager(Poker::cc::IAppManagerHelper* helper) : CAppManager(helper) {}
};

// Answers the next message box of the application from inside the box's own
// event loop, and notes what the box and the table window showed then. The
// hook runs while the box is open, before the answer.
class CBoxAnswer {
public:
    CBoxAnswer(QMessageBox::StandardButton answer, std::function<void(QMessageBox&)> whileOpen = nullptr)
        : m_answer(answer), m_whileOpen(std::move(whileOpen)) {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { look(); });
        m_timer.start(20);
    }
    bool shown = false;
    QString title;
    QString text;

private:
    void look() {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            if (box == nullptr || !box->isVisible() || box->button(m_answer) == nullptr) continue;
            m_timer.stop();
            shown = true;
            title = box->windowTitle();
            text = box->text();
            QPointer<QMessageBox> guard(box);
            if (m_whileOpen) m_whileOpen(*box);
            // The hook may have closed the box (or its window) already.
            if (!guard.isNull() && guard->isVisible()) guard->button(m_answer)->click();
            return;
        }
    }
    QMessageBox::StandardButton m_answer;
    std::function<void(QMessageBox&)> m_whileOpen;
    QTimer m_timer;
};

template <class TWindow>
class CommonWindowLeaveQuestion : public tabletest::CCommonRoomTest {
protected:
    void SetUp() override {
        CCommonRoomTest::SetUp();
        m_manager = std::make_unique<CQuestionManager>(&m_helper);
        Poker::cc::g_appManager = m_manager.get();
        confirmQuit(false);
    }
    void TearDown() override {
        if (window && window->isWindow()) window->destroy();
        window.reset();
        if (lobby && lobby->isWindow()) lobby->destroy();
        lobby.reset();
        Poker::cc::g_appManager = nullptr;
        m_manager.reset();
        confirmQuit(false);
        CCommonRoomTest::TearDown();
    }
    static void confirmQuit(bool on) {
        Poker::common::CPokerConfiguration::instance()->setProperty("alwaysConfirmClosingApp", on);
    }

    // The table's window, shown; the player seated at seat 1 when asked.
    void open(bool seated, std::uint32_t tableId = kTable) {
        wintest::useCheckoutSkins(tableId);
        const Poker::CTableInfo info = wintest::table(tableId);
        model->tables().updateTable(info);
        window = wintest::openWindow<TWindow>(model.get(), pump.get(), info);
        window->m_deleteOnClose = false;
        ASSERT_TRUE(window->waitShown());
        if (seated)
            window->gameDataHelper()->setDrawingState(std::make_shared<Poker::CClientGameState>(
                tabletest::stateWith(tableId, {{kOther, Poker::SEAT_DEALT}, {kPlayerId, Poker::SEAT_DEALT}}, 1)));
        seen = received().size();
    }
    // The player closes the window: the close the window's menus and the
    // title bar's button run, with the player's close result.
    static void closeByUser(TWindow& w) {
        w.closeDialog(0);
        dlgtest::spin(50);
    }
    bool closeButtonEnabled() const { return ITableDialogCommon::isCloseButtonEnabled(*window); }
    CQuestionManager& manager() { return *m_manager; }
    // Whether the room received the table's leave since the last look.
    bool leftTheTable() {
        model->requestLobbyState(0);
        const std::string leave = Poker::CMessageFactory::instance().getTypeName(10).c_str();
        bool left = false;
        cdmtest::eventually([&] {
            const auto all = received();
            for (std::size_t i = seen; i < all.size(); ++i) {
                const std::string name = all[i]->getType().getName().c_str();
                if (name == leave && u32(*all[i], "tableId") == kTable) left = true;
                if (name == "GetLobbyState") {
                    seen = i + 1;
                    return true;
                }
            }
            return false;
        });
        return left;
    }

    std::unique_ptr<TWindow> window;
    std::unique_ptr<TWindow> lobby;

private:
    Poker::main::CAppManagerHelper m_helper;
    std::unique_ptr<CQuestionManager> m_manager;
};

using Windows = ::testing::Types<wintest::CWidgetWindow, wintest::CQuickWindow>;
TYPED_TEST_SUITE(CommonWindowLeaveQuestion, Windows, wintest::NameOfBackend);

TYPED_TEST(CommonWindowLeaveQuestion, NoKeepsTheWindowAndCancelsAPendingQuit) {
    this->confirmQuit(true);
    ASSERT_NO_FATAL_FAILURE(this->open(true));
    const QString caption = QString::fromUtf8(this->window->windowTitle().c_str());
    ASSERT_FALSE(caption.isEmpty());
    ASSERT_TRUE(this->closeButtonEnabled());
    bool closeButtonWhileOpen = true;
    int questionsWhileOpen = 0;
    CBoxAnswer answer(QMessageBox::No, [&](QMessageBox&) {
        closeButtonWhileOpen = this->closeButtonEnabled();
        questionsWhileOpen = this->manager().leaveQuestionCount();
        // The lobby is closed meanwhile: it finds the question open and
        // leaves the quit pending.
        this->manager().setQuitPending(true);
    });
    this->closeByUser(*this->window);

    ASSERT_TRUE(answer.shown) << "a seated player is asked";
    EXPECT_EQ(answer.title, caption) << "the window's caption is the question's title";
    EXPECT_EQ(answer.text.toStdString(),
              std::string(this->window->getText(CStringUtf8("confirmation-message.table.leave")).c_str()));
    EXPECT_FALSE(closeButtonWhileOpen) << "the close button is off while the question is open";
    EXPECT_EQ(questionsWhileOpen, 1);
    EXPECT_TRUE(this->window->isWindow()) << "No keeps the window";
    EXPECT_TRUE(this->closeButtonEnabled()) << "and its close button";
    EXPECT_FALSE(this->manager().isQuitPending()) << "No cancels the application's quit";
    EXPECT_EQ(this->manager().leaveQuestionCount(), 0);
    EXPECT_FALSE(this->leftTheTable());

    // While the quit is pending, a further close is refused without a question.
    this->manager().setQuitPending(true);
    CBoxAnswer none(QMessageBox::No);
    this->closeByUser(*this->window);
    EXPECT_FALSE(none.shown);
    EXPECT_TRUE(this->window->isWindow());
}

TYPED_TEST(CommonWindowLeaveQuestion, YesClosesTheWindowAndLeavesTheTable) {
    ASSERT_NO_FATAL_FAILURE(this->open(true));
    bool closeButtonWhileOpen = true;
    CBoxAnswer answer(QMessageBox::Yes, [&](QMessageBox&) { closeButtonWhileOpen = this->closeButtonEnabled(); });
    this->closeByUser(*this->window);
    ASSERT_TRUE(answer.shown);
    EXPECT_FALSE(closeButtonWhileOpen);
    EXPECT_TRUE(dlgtest::waitFor([&] { return !this->window->isWindow(); })) << "Yes closes the window";
    EXPECT_TRUE(this->leftTheTable());
    EXPECT_EQ(this->manager().leaveQuestionCount(), 0) << "counted only with the switch on";
}

TYPED_TEST(CommonWindowLeaveQuestion, YesOfTheLastAskingWindowClosesTheLobbyOfAPendingQuit) {
    this->confirmQuit(true);
    // Another table's window stands for the main lobby.
    wintest::useCheckoutSkins(TestFixture::kTable + 1);
    this->lobby = wintest::openWindow<TypeParam>(this->model.get(), this->pump.get(), wintest::table(TestFixture::kTable + 1));
    this->lobby->m_deleteOnClose = false;
    ASSERT_TRUE(this->lobby->waitShown());
    this->manager().setMainLobby(this->lobby.get());
    ASSERT_NO_FATAL_FAILURE(this->open(true));
    CBoxAnswer answer(QMessageBox::Yes, [&](QMessageBox&) { this->manager().setQuitPending(true); });
    this->closeByUser(*this->window);
    ASSERT_TRUE(answer.shown);
    EXPECT_TRUE(dlgtest::waitFor([&] { return !this->window->isWindow(); }));
    EXPECT_TRUE(dlgtest::waitFor([&] { return !this->lobby->isWindow(); })) << "the quit goes on";
    EXPECT_TRUE(this->leftTheTable());
}

// Closes that ask nothing: the window closes at once.
TYPED_TEST(CommonWindowLeaveQuestion, UnseatedPlayersTheApplicationsQuitAndTheProgramAskNothing) {
    const struct {
        const char* what;
        bool seated;
        bool confirm;
        int reason;  // -2: the player's close
    } cases[] = {
        {"an unseated player", false, false, -2},
        {"an unseated player, switch on", false, true, -2},
        {"the application's quit with the switch on", true, true, 7},
        {"the program's own close", true, false, -1},
    };
    for (const auto& c : cases) {
        this->confirmQuit(c.confirm);
        ASSERT_NO_FATAL_FAILURE(this->open(c.seated));
        CBoxAnswer answer(QMessageBox::No);
        if (c.reason == -2)
            this->closeByUser(*this->window);
        else
            this->window->closeDialog(c.reason);
        EXPECT_TRUE(dlgtest::waitFor([&] { return !this->window->isWindow(); })) << c.what;
        EXPECT_FALSE(answer.shown) << c.what;
        EXPECT_EQ(this->manager().leaveQuestionCount(), 0) << c.what;
        this->window.reset();
    }
}

// The window goes while the player's question is open: the program closes
// it (the server closed the table: its boxes end without an answer), or its
// native window is destroyed. The question returns without touching what
// went, the count of open questions goes back to zero, and the window
// object is deleted only afterwards.
TYPED_TEST(CommonWindowLeaveQuestion, AWindowThatGoesWhileItsQuestionIsOpenIsDeletedAfterwards) {
    const struct {
        const char* what;
        std::function<void(TypeParam&)> go;
    } cases[] = {
        {"closed by the program", [](TypeParam& w) { w.closeDialog(-1); }},
        {"native window destroyed", [](TypeParam& w) { w.destroy(); }},
    };
    this->confirmQuit(true);
    for (const auto& c : cases) {
        ASSERT_NO_FATAL_FAILURE(this->open(true));
        TypeParam* raw = this->window.release();
        raw->m_deleteOnClose = true;
        const void* address = static_cast<Poker::gui::IPokerDialog*>(raw);
        bool aliveWhileOpen = false;
        CBoxAnswer answer(QMessageBox::Yes, [&](QMessageBox&) {
            c.go(*raw);
            dlgtest::spin(100);
            aliveWhileOpen = Poker::gui::IPokerDialog::isPokerDialog(address);
        });
        raw->closeDialog(0);
        EXPECT_TRUE(dlgtest::waitFor([&] { return answer.shown; })) << c.what;
        EXPECT_TRUE(aliveWhileOpen) << c.what << ": the window object stays while its question is open";
        EXPECT_TRUE(dlgtest::waitFor([&] { return !Poker::gui::IPokerDialog::isPokerDialog(address); }, 10000))
            << c.what << ": and goes afterwards";
        EXPECT_EQ(this->manager().leaveQuestionCount(), 0) << c.what;
    }
}

}  // namespace leavequestiontest
