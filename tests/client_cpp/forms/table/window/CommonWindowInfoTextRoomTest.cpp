// A cash table window logged in at the local test room shows the table's
// information text once the player presses the information tab on the X
// server: the lines of the table skin's information text, with the
// disconnect time that the room's configuration leaves put into its line.
// The screenshot shows the text over the felt where nothing was before.

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtTest/QTest>

#include <memory>
#include <string>

#include "cdm/ClientDataModel.h"
#include "client_cpp/cdm/RoomFixture.h"
#include "client_cpp/forms/table/TableRoomSession.h"
#include "client_cpp/forms/table/window/CommonWindowSupport.h"
#include "common/config/MiniConfig.h"
#include "scl/ui/icontrol.h"

namespace infotextroom {

using Poker::scl::WIN;

constexpr std::uint32_t kPlayer = 4626;
// A cash table the room does not deal at.
constexpr std::uint32_t kCashTable = 9261;

template <class TWindow>
class CommonWindowInfoTextRoom : public ::testing::Test {
protected:
    void SetUp() override {
        dlgtest::app();
        room = std::make_unique<cdmtest::CRoom>("credentials player secret " + std::to_string(kPlayer) + "\n");
        ASSERT_TRUE(room->started()) << "the test room did not start: " << room->error();
        model = tabletest::roomModel(*room);
        {
            cdmtest::CNotificationLog log(*model);
            ASSERT_NO_FATAL_FAILURE(tabletest::logInAsPlayer(*model, log, kPlayer));
        }
        pump = std::make_unique<Poker::cc::CNotificationPump>(model.get());
        pump->resume();
    }
    void TearDown() override {
        if (window && window->isWindow()) window->destroy();
        window.reset();
        pump.reset();
        model.reset();
        room.reset();
    }

    // A left click on a control, as the X server delivers it.
    void click(Poker::scl::IWindow* control) { wintest::clickControl(*window, control); }

    // The near-white pixels (the view's text colour) in the information
    // view's place on the screenshot.
    int whitePixelsOfTheView(const QImage& shot) const {
        const Poker::scl::CPosition p = Poker::scl::CTRL(WIN(window->m_reInfo.get()))->m_position;
        int count = 0;
        for (int y = p.top(); y < p.top() + p.height && y < shot.height(); ++y)
            for (int x = p.left(); x < p.left() + p.width && x < shot.width(); ++x) {
                const QRgb c = shot.pixel(x, y);
                if (qRed(c) > 200 && qGreen(c) > 200 && qBlue(c) > 200) ++count;
            }
        return count;
    }

    std::unique_ptr<cdmtest::CRoom> room;
    std::unique_ptr<Poker::cdm::CClientDataModel> model;
    std::unique_ptr<Poker::cc::CNotificationPump> pump;
    std::unique_ptr<TWindow> window;
};

using Windows = ::testing::Types<wintest::CWidgetWindow, wintest::CQuickWindow>;
TYPED_TEST_SUITE(CommonWindowInfoTextRoom, Windows, wintest::NameOfBackend);

TYPED_TEST(CommonWindowInfoTextRoom, TheInformationTabShowsTheTablesInformationText) {
    // The room's configuration leaves the default disconnect time.
    ASSERT_EQ(this->model->miniConfig().getUInt(Poker::EMiniOption::TmpDisconnectTimeout), 30u);
    wintest::useCheckoutSkins(kCashTable);
    this->window =
        wintest::openWindow<TypeParam>(this->model.get(), this->pump.get(), wintest::table(kCashTable, 72));
    // The tab buttons do what the window does with them.
    this->window->takeCommands = false;
    ASSERT_TRUE(this->window->waitShown());
    auto& w = *this->window;
    Poker::scl::IWindow* view = WIN(w.m_reInfo.get());
    ASSERT_TRUE(view != nullptr && view->isWindow());

    // The chat tab is pressed first: the view is written but hidden.
    EXPECT_TRUE(view->isHidden());
    const std::string expected =
        "Welcome! Good luck.\n"
        "A disconnected player keeps the seat 30 s.\n"
        "Keep the chat friendly.";
    EXPECT_EQ(std::string(w.m_reInfo->getPlainText().c_str()), expected);
    dlgtest::spin(200);
    const int before = this->whitePixelsOfTheView(w.shot());

    this->click(WIN(w.m_btnTabInfo.get()));
    ASSERT_TRUE(dlgtest::waitFor([&] { return !view->isHidden(); }, 60000));
    EXPECT_TRUE(w.m_tabButtons.isPushedByDlgCtlId(Poker::forms::ITableDialogCommon::kTabInfo));
    dlgtest::spin(300);
    const QImage shot = w.shot();
    const std::string name = std::is_same<TypeParam, wintest::CQuickWindow>::value ? "quick" : "widgets";
    shot.save(QDir::tempPath() + "/tvl-table-info-tab-" + QString::fromStdString(name) + ".png");
    // The lines are drawn where the felt showed before.
    EXPECT_GT(this->whitePixelsOfTheView(shot), before + 100) << "before: " << before;
    EXPECT_EQ(std::string(w.m_reInfo->getPlainText().c_str()), expected);

    // Back to the chat: the view goes again.
    this->click(WIN(w.m_btnTabChat.get()));
    EXPECT_TRUE(dlgtest::waitFor([&] { return view->isHidden(); }, 60000));
}

}  // namespace infotextroom
