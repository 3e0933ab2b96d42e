// The poker helper's stakes text, Chinese tables included, and the base's
// stakes and hand-number texts.

#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>
#include <QtCore/QFile>

#include <string>

#include "TableTestSupport.h"
#include "client_cpp/gui/DialogTestSupport.h"
#include "clientcore/app/AppManager.h"
#include "common/config/StringBundle.h"
#include "common/game/Money.h"
#include "gui/base/guiskinls.h"
#include "gui/table/GameDataHelper.h"

using Poker::gui::CGameDataHelper;
using tabletest::ModelFixture;

namespace {

// A skin without texts of its own: every key comes from the global bundle.
class CBareSkin : public Poker::gui::CSkinLS {
public:
    Poker::CStringsBundle& getTextTable() const override { return m_table; }

private:
    mutable Poker::CStringsBundle m_table;
};

void loadGlobalTexts() {
    static QTemporaryDir dir;
    const QString path = dir.path() + "/strings.txt";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("common-string.table-stakes-fmt:=%1/%2\n"
               "common-string.table-stakes-ante-only-fmt:=ante %1\n"
               "common-string.table-stakes-chinese-fmt-ext:=%1 a point\n"
               "dlg.table.window-caption.chinese-unit-limit:=, %1 points min\n"
               "dlg.table.tablegraphics.hand-current-val:=#%1\n");
    file.close();
    Poker::CStringsBundle::instance().loadFromFile(tvl::base::CStringUtf8(path.toUtf8().constData()));
}

std::string money(std::int64_t amount) {
    return Poker::formatMoney(amount, 'P', true, true, false, Poker::MONEY_TYPE_NONE).c_str();
}

}  // namespace

TEST(GameDataHelper, StakesTexts) {
    loadGlobalTexts();
    ModelFixture f;
    struct Case {
        std::int32_t gameType;
        std::int64_t smallBlind;
        std::int64_t minBuyIn;
        std::string expected;
    } const cases[] = {
        {72, 5, 1000, money(5) + "/" + money(10)},
        {75, 5, 1000, "ante " + money(5)},
        {70, 5, 1000, money(5) + " a point, 200 points min"},
        {85, 3, 1000, money(3) + " a point, 333 points min"},
        // No small blind: nothing to divide by, the text goes without the limit.
        {73, 0, 1000, money(0) + " a point"},
    };
    CBareSkin skin;
    for (const Case& c : cases) {
        Poker::CTableInfo table = f.table(6);
        table.GT = c.gameType;
        table.MT = 'P';
        table.blindsSmall = c.smallBlind;
        table.blindsBig = c.smallBlind * 2;
        table.club = 9;
        table.minBuyinAmount = c.minBuyIn;
        f.model.tables().updateTable(table);
        CGameDataHelper helper(table, 0, &f.model, false, false);
        EXPECT_EQ(c.expected, helper.formatStakes(skin).c_str()) << c.gameType << " " << c.smallBlind;
    }
}

TEST(GameDataHelper, HandNumberIsTheDrawnGame) {
    loadGlobalTexts();
    ModelFixture f;
    CBareSkin skin;
    CGameDataHelper helper(f.table(3), 0, &f.model, false, false);
    auto state = std::make_shared<Poker::CClientGameState>(3);
    state->gameId = 4711;
    helper.setDrawingState(state);
    EXPECT_EQ(std::string("#4711"), helper.formatHandNumber(skin).c_str());
}

TEST(GameDataHelper, ChineseHandNumberAddsThePlaceInTheBatch) {
    loadGlobalTexts();
    ModelFixture f;
    CBareSkin skin;
    Poker::CTableInfo table = f.table(3);
    table.GT = 70;
    CGameDataHelper helper(table, 0, &f.model, false, false);
    auto state = std::make_shared<Poker::CClientGameState>(3);
    state->gameId = 12;
    state->gameType = 70;
    state->chineseBatchCurrent = 0;
    state->chineseBatchTotal = 4;
    helper.setDrawingState(state);
    EXPECT_EQ(std::string("#12"), helper.formatHandNumber(skin).c_str()) << "first of the batch not yet known";
    state->chineseBatchCurrent = 3;
    EXPECT_EQ(std::string("#12 (3/4)"), helper.formatHandNumber(skin).c_str()) << "nothing stored: the drawing state";

    // A stored game of the table is the newer word on the batch.
    f.model.tables().addTableGame(ModelFixture::kTable, 0, 12);
    Poker::CClientGameState stored = ModelFixture::state(12, 1, 3);
    stored.gameType = 70;
    stored.chineseBatchCurrent = 4;
    stored.chineseBatchTotal = 4;
    f.model.games().applyGameState({}, stored);
    EXPECT_EQ(std::string("#12 (4/4)"), helper.formatHandNumber(skin).c_str());

    // Other games never show a batch.
    CGameDataHelper holdem(f.table(3), 0, &f.model, false, false);
    holdem.setDrawingState(state);
    EXPECT_EQ(std::string("#12"), holdem.formatHandNumber(skin).c_str());
}

TEST(GameDataHelper, FundsInBigBlinds) {
    struct Case {
        std::int64_t amount;
        std::int64_t bigBlind;
        const char* text;
    } const cases[] = {
        {1200, 100, "12"}, {50, 100, "0.5"}, {-320, 100, "-3.2"}, {1299, 100, "12.9"},
        {0, 100, "0"},     {7, 0, "7"},  // no big blind: counted in units, never divided by zero
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::string(c.text), Poker::gui::CGameDataHelperBase::formatFundsInBigBlinds(c.amount, c.bigBlind, false).c_str())
            << c.amount << "/" << c.bigBlind;
}

TEST(GameDataHelper, TableFundsFollowThePlayersBigBlindOptions) {
    dlgtest::app();
    Poker::cc::CAppManager manager(nullptr);
    Poker::cc::g_appManager = &manager;
    struct Case {
        bool cashOption;
        bool tournamentOption;
        std::uint32_t tour;
        std::int32_t moneyType;
        std::int32_t gameType;
        std::int32_t anteType;
        bool shown;
    } const cases[] = {
        {true, false, 0, 'P', 72, '_', true},   {false, false, 0, 'P', 72, '_', false},
        {true, false, 0, 'P', 75, '_', false},  {true, false, 0, 'P', 72, 'D', false},
        {true, false, 5, 'P', 72, '_', false},  {false, true, 5, 84, 72, '_', true},
        {false, true, 0, 84, 72, '_', false},   {true, false, 0, 'P', 65, '_', false},
    };
    for (const Case& c : cases) {
        manager.CGameOptionsHolder::setConvertTableFundsToBBOption(c.cashOption);
        manager.CGameOptionsHolder::setConvertTournamentTableFundsToBBOption(c.tournamentOption);
        Poker::CTableInfo table;
        table.tour = c.tour;
        table.MT = c.moneyType;
        table.GT = c.gameType;
        table.gameAnteType = c.anteType;
        table.blindsBig = 100;
        EXPECT_EQ(c.shown, Poker::gui::CGameDataHelperBase::isFundsInBigBlindsShown(table))
            << c.cashOption << c.tournamentOption << " " << c.tour << " " << c.gameType << " " << char(c.anteType);
        if (c.shown) {
            // The table's own big blind stands in for a missing current one.
            EXPECT_EQ(std::string("12.5"),
                      Poker::gui::CGameDataHelperBase::formatTableFunds(1250, table, 0, true).c_str());
        }
    }
    Poker::cc::g_appManager = nullptr;
}
