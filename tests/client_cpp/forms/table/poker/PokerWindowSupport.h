#pragma once

// What the poker table window tests without a room share: the common
// set-up of the application and the checkout's skins, the table records
// they open windows at, a window opened on a table, a copy of the skins
// whose table skin a test changes, and a picture of a window as drawn.

#include <gtest/gtest.h>

#include <QtCore/QByteArray>
#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QString>
#include <QtCore/QTemporaryDir>
#include <QtCore/QRect>
#include <QtGui/QImage>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtWidgets/QWidget>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "PokerWindowSkins.h"
#include "cdm/MessageFields.h"
#include "cdm/Notification.h"
#include "client_cpp/gui/DialogTestSupport.h"
#include "common/config/PokerConfiguration.h"
#include "common/config/ValueTextConverter.h"
#include "common/game/ClientGameState.h"
#include "common/game/Seat.h"
#include "common/protocol/Message.h"
#include "common/protocol/MessageFactory.h"
#include "common/records/OfferRecords.h"
#include "forms/table/TableDialogImpl.h"
#include "gui/table/scene/TableGraphicsData.h"
#include "gui/base/guiskinenvironment.h"
#include "scl/ui/iwindow.h"

namespace pokerwindowtest {

// The two poker table windows a typed test runs over, and the back end in
// its cases' names: "widget"/"quick", or "Widgets"/"Quick" where a suite was
// named so from the start.
using BothPokerWindows = ::testing::Types<Poker::forms::CWidgetTableDialog, Poker::forms::CQuickTableDialog>;
template <bool Capitalised>
struct PokerWindowName {
    template <class T>
    static std::string GetName(int) {
        const bool widget = std::is_same<T, Poker::forms::CWidgetTableDialog>::value;
        if (Capitalised) return widget ? "Widgets" : "Quick";
        return widget ? "widget" : "quick";
    }
};

// The checkout as the content folder the skins are read from.
inline void useCheckoutContent() {
    Poker::gui::skinEnvironment().contentFolder = [] {
        return tvl::base::CStringUtf8((QString(TVL_SOURCE_DIR) + "/").toUtf8().constData());
    };
}

// The application, the value texts, no scene animations, the checkout's
// skins: what every poker window test starts from.
inline void setUpPokerWindowTest() {
    dlgtest::app();
    Poker::initValueTextConverters();
    Poker::common::CPokerConfiguration::instance()->setProperty("tableSceneAnimationDurationFactor", 0.0);
    useCheckoutContent();
}

// A no-limit hold'em table of six seats at 10/20 in tournament money; the
// tests change what they test.
inline Poker::CTableInfo pokerTable(std::uint32_t id, std::int32_t gameType = 72) {
    Poker::CTableInfo info;
    info.tableId = id;
    info.GT = gameType;
    info.PType = 'U';
    info.MT = 'T';
    info.seats = 6;
    info.blindsSmall = 10;
    info.blindsBig = 20;
    return info;
}

// The same at real money, with the table flags given and run it twice
// offered to the players.
inline Poker::CTableInfo realMoneyTable(std::uint32_t id, std::uint32_t flags) {
    Poker::CTableInfo info = pokerTable(id);
    info.MT = 'R';
    info.tableFlags = flags;
    info.runItTwiceMode = 'P';
    return info;
}

// The window of the table over the model, bound to it; with its form
// unless `form` is false. The table's skins are put on before; `beforeInit`
// sets what the window must know before it binds the table.
template <class TWindow>
std::unique_ptr<TWindow> openPokerWindow(Poker::cdm::CClientDataModel* model, Poker::cc::CNotificationPump* pump,
                                         const Poker::CTableInfo& table, bool form = true,
                                         const std::function<void(TWindow&)>& beforeInit = nullptr) {
    auto window = std::make_unique<TWindow>(model, pump, table, nullptr);
    if (beforeInit) beforeInit(*window);
    window->initTable(table, 0, false);
    if (form) window->createTopLevelForm(nullptr);
    return window;
}

// The Qt Quick window a form of either back end is drawn in, null for a
// widget form.
inline QQuickWindow* sceneOf(QObject* form) {
    if (auto* item = qobject_cast<QQuickItem*>(form)) return item->window();
    return qobject_cast<QQuickWindow*>(form);
}

// Whether the window is on the screen.
inline bool isExposed(Poker::scl::IWindow* window) {
    QObject* form = window != nullptr ? window->qObject() : nullptr;
    if (auto* widget = qobject_cast<QWidget*>(form))
        return widget->window()->windowHandle() != nullptr && widget->window()->windowHandle()->isExposed();
    QQuickWindow* scene = sceneOf(form);
    return scene != nullptr && scene->isExposed();
}

// A picture of the window as drawn, whichever the back end.
inline QImage pictureOf(Poker::scl::IWindow* window) {
    QObject* form = window != nullptr ? window->qObject() : nullptr;
    if (auto* widget = qobject_cast<QWidget*>(form)) return widget->grab().toImage();
    if (QQuickWindow* scene = sceneOf(form)) return scene->grabWindow();
    return QImage();
}

// The share of the area's pixels (the whole picture by default) that lie
// near the colour; 0 for an empty area or picture.
inline double shareNear(const QImage& picture, QRgb colour, const QRect& area = QRect()) {
    const QRect inside = (area.isNull() ? picture.rect() : area).intersected(picture.rect());
    long near = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QRgb p = picture.pixel(x, y);
            if (std::abs(qRed(p) - qRed(colour)) + std::abs(qGreen(p) - qGreen(colour)) +
                    std::abs(qBlue(p) - qBlue(colour)) <=
                30)
                ++near;
        }
    const double all = static_cast<double>(inside.width()) * inside.height();
    return inside.isEmpty() ? 0.0 : static_cast<double>(near) / all;
}

// A test of a poker window without a room, over a model that never
// connects.
class CPokerWindowTest : public ::testing::Test {
protected:
    void SetUp() override { setUpPokerWindowTest(); }

    // The window of the table with the skins under `skins` (the checkout's
    // by default); `beforeInit` as for `openPokerWindow`.
    template <class TWindow = Poker::forms::CWidgetTableDialog>
    std::unique_ptr<TWindow> open(const Poker::CTableInfo& table, bool form = true,
                                  const QString& skins = QString(TVL_SOURCE_DIR) + "/skins/",
                                  const std::function<void(TWindow&)>& beforeInit = nullptr) {
        applyPokerTableSkins(table.tableId, skins);
        return openPokerWindow<TWindow>(m.model.get(), m.pump.get(), table, form, beforeInit);
    }

    dlgtest::CModel m;
};

// A copy of the checkout's skins in a folder of its own, which is the
// content folder while the copy lives; `editTableSkin` changes the copy's
// base table skin (its res.xml) first.
class CSkinsCopy {
public:
    explicit CSkinsCopy(const std::function<void(QByteArray&)>& editTableSkin = nullptr) {
        const QString source = QString(TVL_SOURCE_DIR) + "/skins";
        QDirIterator it(source, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            const QString target = skinsRoot() + QDir(source).relativeFilePath(file);
            QDir().mkpath(QFileInfo(target).path());
            QFile::copy(file, target);
        }
        if (editTableSkin) {
            QFile res(skinsRoot() + "table/base/res.xml");
            m_edited = res.open(QIODevice::ReadOnly);
            QByteArray xml = res.readAll();
            res.close();
            editTableSkin(xml);
            m_edited = m_edited && res.open(QIODevice::WriteOnly | QIODevice::Truncate) && res.write(xml) == xml.size();
        }
        use();
    }
    ~CSkinsCopy() { useCheckoutContent(); }
    CSkinsCopy(const CSkinsCopy&) = delete;
    CSkinsCopy& operator=(const CSkinsCopy&) = delete;

    // Makes the copy the content folder again (a copy shared by the cases of
    // a suite, after a case went back to the checkout).
    void use() const {
        const tvl::base::CStringUtf8 content(root().toUtf8().constData());
        Poker::gui::skinEnvironment().contentFolder = [content] { return content; };
    }

    // Whether the copy was made and its table skin changed as asked.
    bool isValid() const { return m_dir.isValid() && m_edited; }

    // The content folder, which the skins must lie in, and its skins.
    QString root() const { return m_dir.path() + "/"; }
    QString skinsRoot() const { return root() + "skins/"; }

private:
    QTemporaryDir m_dir;
    bool m_edited = true;
};

// The table form of the base table skin names the window type.
inline void setWindowType(QByteArray& res, const QByteArray& type) {
    res.replace("<table resize=\"K\">", "<table resize=\"K\" windowType=\"" + type + "\">");
}

// ==== an all-in hand and the insurance offered in it =====================
// All in on the turn: the client (player 4242) at seat 0 and another player
// at seat 3, neither with chips behind; the client holds two cards unless
// `clientCards` is false.
inline std::shared_ptr<Poker::CClientGameState> allInOnTheTurn(std::uint32_t gameId = 0, std::uint32_t otherPlayer = 7,
                                                               bool clientCards = true) {
    auto state = std::make_shared<Poker::CClientGameState>(6);
    state->tableState = 1;
    state->clientIdx = 0;
    state->gameId = gameId;
    state->seats[0].playerId = 4242;
    state->seats[3].playerId = otherPlayer;
    for (std::size_t seat : {0u, 3u}) {
        state->seats[seat].stack = 0;
        state->seats[seat].status = Poker::SEAT_DEALT;
    }
    if (clientCards) {
        state->seats[0].addCard(0);
        state->seats[0].addCard(13);
    }
    return state;
}

// The room's insurance offer for the table as the model hands it on: the
// favoured seat, the pot (its first), two outs, a fifth of the pot as the
// price and the bet, even odds, the seconds to decide.
inline std::unique_ptr<Poker::cdm::CNotification> insuranceOfferNotice(std::uint32_t table, std::uint64_t seat = 0,
                                                                       long long pot = 1000,
                                                                       std::uint32_t timeout = 30) {
    Poker::CInsuranceOffer offer(seat, 0, pot, Poker::CCards{12, 25}, pot / 5, 0.5);
    offer.timeout = timeout;
    offer.bet = pot / 5;
    auto message = Poker::CMessageFactory::instance().createInstance(tvl::base::CStringUtf8("InsuranceOffer"));
    Poker::cdm::setField(*message, "tableId", static_cast<unsigned int>(table));
    Poker::cdm::setRecordField(*message, "offer", offer);
    auto notice = std::make_unique<Poker::cdm::CNotification>(Poker::cdm::ntMessage, 0u);
    notice->setMessage(message);
    return notice;
}
// ==== end of an all-in hand and the insurance offered in it ==============

// A Chinese poker window's graphics data.
template <class TWindow>
Poker::gui::CTableGraphicsData& chineseGraphics(TWindow& window) {
    return dynamic_cast<Poker::gui::CTableGraphicsData&>(*window.tableGraphics());
}

// A state shown at a Chinese poker window as a new state is: its rows, the
// window's follow-up and its controls.
template <class TWindow>
void showChineseState(TWindow& window, const std::shared_ptr<Poker::CClientGameState>& state) {
    window.dataHelper()->setDrawingState(state);
    window.tableGraphics()->updateChineseRows();
    window.onDrawingGameStateChanged(false);
    window.forceEnableControls();
}

}  // namespace pokerwindowtest
