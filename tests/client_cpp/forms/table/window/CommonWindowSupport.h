#pragma once

// A complete common table window over either back end, as the poker and
// rummy windows make one: the operations they supply are recorded or empty,
// the table graphics and the scene are those of the table window, drawn
// from the table's skins in the checkout.

#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <memory>
#include <string>
#include <vector>

#include "client_cpp/gui/DialogTestSupport.h"
#include "common/config/PokerConfiguration.h"
#include "forms/table/WidgetTableDialogCommon.h"
#include "gui/base/guiskinenvironment.h"
#include "gui/table/GameDataGraphicsHelper.h"
#include "gui/table/TableSceneHost.h"
#include "gui/table/TableWindowGraphics.h"

namespace wintest {

using tvl::base::CStringUtf8;

template <class TBase>
class CCommonWindowOf : public TBase {
public:
    CCommonWindowOf(dlgtest::CModel& m, const Poker::CTableInfo& table)
        : TBase(m.model.get(), m.pump.get(), table, nullptr) {}

    // --- the table base -----------------------------------------------------------------
    CStringUtf8 getFormNodeName() const override { return "/table"; }
    Poker::gui::ITableGraphics* createTableGraphicsData() override {
        m_views.push_back(std::make_unique<Poker::gui::CGameDataGraphicsHelper>(*this->gameDataHelper()));
        return new Poker::gui::CTableWindowGraphics(*m_views.back(), 0);
    }
    Poker::gui::ITableScene* createTableScene() override {
        return Poker::gui::createTableWindowScene(this->sceneHost(), this->tableGraphics());
    }
    bool hasPortraitTableNode() const override { return false; }

    // --- left to the poker and rummy windows ---------------------------------------------
    void updatePreActionControls() override { ++preActionUpdates; }
    bool isActionPanelVisible() override { return false; }
    void onActionTimer() override {}
    void updateBetControls() override {}
    void updateStakeControls() override {}
    void showBuyInForSeat(std::uint64_t) override {}
    void requestSitDown() override {}
    void showActionControls(int) override {}
    void onChildPanelEvent(int) override {}

    QWidget* widget() const { return qobject_cast<QWidget*>(this->dialogWindow()->qObject()); }

    int preActionUpdates = 0;

private:
    std::vector<std::unique_ptr<Poker::gui::CGameDataGraphicsHelper>> m_views;
};

using CWidgetWindow = CCommonWindowOf<Poker::forms::CWidgetTableDialogCommon>;
using CQuickWindow = CCommonWindowOf<Poker::forms::CQuickTableDialogCommon>;

// The skins of the checkout for a table id, as the client's skin managers
// would give them.
inline void useCheckoutSkins(std::uint32_t tableId, const std::string& tableSkin = "table/base") {
    Poker::common::CPokerConfiguration::instance()->setProperty("tableSceneAnimationDurationFactor", 0.0);
    Poker::gui::skinEnvironment().contentFolder = [] {
        return CStringUtf8((QString(TVL_SOURCE_DIR) + "/").toUtf8().constData());
    };
    const CStringUtf8 root((QString(TVL_SOURCE_DIR) + "/skins/").toUtf8().constData());
    Poker::gui::applySkinToTable(Poker::gui::CClientTableSkinsManager::instance(), tableId,
                                 root + tableSkin.c_str());
    Poker::gui::applySkinToTable(Poker::gui::CClientTableBackgroundSkinsManager::instance(), tableId,
                                 root + "table_background/base");
    Poker::gui::applySkinToTable(Poker::gui::CClientFeltSkinsManager::instance(), tableId, root + "felt/base");
    Poker::gui::applySkinToTable(Poker::gui::CClientCardsSkinsManager::instance(), tableId, root + "cards/base");
    Poker::gui::applySkinToTable(Poker::gui::CClientCardBackSkinsManager::instance(), tableId,
                                 root + "card_back/base");
}

inline Poker::CTableInfo table(std::uint32_t tableId, std::int32_t gameType = 72, std::uint32_t tournament = 0,
                               std::uint64_t seats = 6) {
    Poker::CTableInfo info;
    info.tableId = tableId;
    info.GT = gameType;
    info.seats = seats;
    info.tour = tournament;
    info.blindsSmall = 1;
    info.blindsBig = 2;
    return info;
}

}  // namespace wintest
