#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QLocale>
#include <QSettings>

#include <memory>

#include "cdm/ClientDataModel.h"
#include "clientcore/app/LocalData.h"
#include "common/config/ValueTextConverter.h"
#include "common/records/TableInfo.h"
#include "scl/base/sclfont.h"
#include "scl/base/sclimage.h"
#include "scl/base/sclposition.h"
#include "scl/ui/iedit.h"
#include "scl/ui/widgets/sclform.h"
#include "utils/AppModel.h"
#include "utils/EditControlCurrencyFormatter.h"
#include "utils/QtPokerUtils/QtPokerUtils.h"
#include "UtilsFixture.h"

using namespace Poker;
using namespace Poker::utils;
using tvl::base::CStringUtf8;

namespace {

class MoneyTextsTest : public test::CUtilsFixture {
protected:
    void SetUp() override {
        test::CUtilsFixture::SetUp();
        initValueTextConverters();
        CCurrencyInfo& euro = m_currencies.add('E', 2, "%1 EUR");
        euro.decimalSep = ",";
        euro.digitGroupSep = ".";
        euro.flags |= 0x10000;  // separators of the player's language
        CCurrencyInfo& chips = m_currencies.add('C', 2, "%1");
        chips.flags |= 0x10000;
    }
};

TEST_F(MoneyTextsTest, PlainAndGroupedAmounts) {
    const struct {
        const char* language;
        std::int64_t amount;
        std::int32_t mt;
        const char* plain;
        const char* grouped;
    } cases[] = {
        {"en", 1234567, 'R', "12345.67", "12,345.67"},
        {"en", 100, 'R', "1", "1"},
        {"en", 5, 'R', "0.05", "0.05"},
        {"en", -250, 'R', "-2.50", "-2.50"},
        {"en", 1234567, 'E', "12345.67", "12,345.67"},  // the language's separators
        {"de", 1234567, 'E', "12345,67", "12.345,67"},
        {"de", 1234567, 'R', "12345.67", "12,345.67"},  // its own separators
        {"de", 1234567, 'C', "12345,67", "12.345,67"},
    };
    for (const auto& c : cases) {
        setLanguage(c.language);
        EXPECT_EQ(formatMoneyPlain(c.amount, c.mt), c.plain) << c.language << " " << c.amount;
        EXPECT_EQ(formatMoneyGrouped(c.amount, c.mt), c.grouped) << c.language << " " << c.amount;
    }
}

TEST_F(MoneyTextsTest, TableAmountsInBigBlindsWhereThePlayerWantsThem) {
    const struct {
        bool cashOption;
        bool tournamentOption;
        std::uint32_t tour;
        std::int32_t mt;
        std::int32_t gameType;
        std::int32_t ante;
        long long bigBlind;
        std::int64_t bbOverride;
        const char* plain;
        const char* grouped;
    } cases[] = {
        {true, false, 0, 'R', 72, '_', 200, 0, "6172.8", "6172.8"},        // the table's big blind
        {true, false, 0, 'R', 72, '_', 200, 100, "12345.6", "12345.6"},    // the override
        {true, false, 0, 'R', 72, '_', 0, 0, "1234567", "1234567"},        // no big blind: by 1
        {false, false, 0, 'R', 72, '_', 200, 0, "12345.67", "12,345.67"},  // option off: money
        {true, false, 0, 'R', 75, '_', 200, 0, "12345.67", "12,345.67"},   // ante-only game
        {true, false, 0, 'R', 72, 'D', 200, 0, "12345.67", "12,345.67"},   // dealer's ante
        {true, false, 0, 'R', 83, '_', 200, 0, "12345.67", "12,345.67"},   // stud has no blinds
        {false, true, 5, 'T', 72, '_', 200, 0, "6172.8", "6172.8"},        // tournament option
        {false, true, 0, 'R', 72, '_', 200, 0, "12345.67", "12,345.67"},   // not for cash tables
        {true, false, 5, 'P', 72, '_', 200, 0, "1234567", "1,234,567"},    // nor the cash one for tournaments
    };
    CQuietCore core;
    for (const auto& c : cases) {
        core.gui::CGameOptionsHolder::setConvertTableFundsToBBOption(c.cashOption);
        core.gui::CGameOptionsHolder::setConvertTournamentTableFundsToBBOption(c.tournamentOption);
        CTableInfo table;
        table.tour = c.tour;
        table.MT = c.mt;
        table.GT = c.gameType;
        table.gameAnteType = c.ante;
        table.blindsBig = c.bigBlind;
        EXPECT_EQ(formatTableAmountPlain(1234567, table, c.bbOverride), c.plain) << c.gameType << " " << c.mt;
        EXPECT_EQ(formatTableAmountGrouped(1234567, table, c.bbOverride), c.grouped) << c.gameType << " " << c.mt;
    }
}

TEST_F(MoneyTextsTest, WithoutAnApplicationCoreTableAmountsAreMoney) {
    CTableInfo table;
    table.MT = 'R';
    table.GT = 72;
    EXPECT_FALSE(tableShowsBigBlinds(table));
    EXPECT_EQ(formatTableAmountPlain(1250, table, 100), "12.50");
}

TEST_F(MoneyTextsTest, BigBlindCountsHaveOneDecimalCutTowardsZero) {
    const struct {
        std::int64_t amount;
        std::int64_t bigBlind;
        const char* text;
    } cases[] = {{1200, 100, "12"}, {50, 100, "0.5"}, {-325, 100, "-3.2"}, {99, 1000, "0"}, {7, 0, "7"}};
    for (const auto& c : cases) EXPECT_EQ(formatFundsInBigBlinds(c.amount, c.bigBlind, false), c.text) << c.amount;
    setText("dlg.table.funds-in-bb-format", "%1 BB");
    EXPECT_EQ(formatFundsInBigBlinds(1200, 100, true), "12 BB");
    EXPECT_EQ(formatFundsInBigBlinds(1200, 100, false), "12");
}

TEST_F(MoneyTextsTest, TournamentChipsKeepTheirSeparatorInPlainTexts) {
    CCurrencyInfo& chips = m_currencies.add('T', 2, "%1");
    chips.decimalSep = ".";
    chips.flags |= 0x10000;
    setLanguage("de");
    EXPECT_EQ(formatMoneyPlain(123456, 'T'), "1234.56");
    EXPECT_EQ(formatMoneyGrouped(123456, 'T'), "1.234,56");
}

TEST_F(MoneyTextsTest, NoSelectedMoneyTypeConvertsNothing) {
    CCurrencyInfo info;
    EXPECT_EQ(convertToSelectedMoneyType(1234, 'R', info), 1234);
    EXPECT_EQ(convertFromSelectedMoneyType(1234, 'R'), 1234);
    EXPECT_EQ(doubleToFunds('R', 12.34), 1234);
    EXPECT_TRUE(hasVisibleFunds(1, 'R'));
    EXPECT_FALSE(hasVisibleFunds(0, 'R'));
}

TEST_F(MoneyTextsTest, RunItTwiceModes) {
    EXPECT_EQ(runItTwiceModes(), (std::vector<char>{'_', 'P', 'A', 'S'}));
    EXPECT_EQ(runItTwiceModeIndex('A'), 2u);
    EXPECT_EQ(runItTwiceModeIndex('X'), 0u);
    EXPECT_EQ(runItTwiceModeText('S'), "Always ask");
    EXPECT_EQ(runItTwiceModeText('P'), "Player decides");
    setLanguage("de");
    EXPECT_EQ(runItTwiceModeText('P'), "Spieler entscheidet");
    removeText("common-string.run-it-twice-mode.player-decision");
    removeText("common-string.run-it-twice-mode.player-decision.de");
    EXPECT_EQ(runItTwiceModeText('P'), "Player decision");  // the converter's own text
    EXPECT_EQ(runItTwiceModeText('Z'), "unknown");
}

TEST_F(MoneyTextsTest, MixedGameSlots) {
    QCoreApplication::setOrganizationName("TarvolineUtilsTest");
    for (std::size_t slot = 0; slot < 4; ++slot) setMixedGameSlot(slot, "", "");
    setMixedGameSlot(1, "HORSE", "h,o,r,s,e");
    EXPECT_EQ(getMixedGameSlotName(1), "HORSE");
    EXPECT_EQ(getMixedGameSlotValue(1), "h,o,r,s,e");
    EXPECT_EQ(cc::CSettings().getString("SaveMixedGameSlot2Name", ""), "HORSE");
    setMixedGameSlot(4, "X", "Y");
    EXPECT_FALSE(cc::CSettings().contains("SaveMixedGameSlot5Name"));
    EXPECT_EQ(getMixedGameSlotName(4), "");
    setMixedGameSlot(1, "", "");
}

TEST_F(MoneyTextsTest, NickOrDisplayName) {
    const CStringUtf8 nick = "nick";
    const CStringUtf8 shown = "Shown";
    const CStringUtf8 none;
    EXPECT_EQ(&nickOrDisplayName(nick, shown), &nick);  // no model, no option
    auto model = std::make_unique<cdm::CClientDataModel>(CStringUtf8(), CStringUtf8(), false);
    setAppDataModel(model.get());
    EXPECT_EQ(&nickOrDisplayName(nick, shown), &nick);
    setAppDataModel(nullptr);
}

// A top-level widget form holding one money edit.
class CEditForm : public scl::CWidgetForm, public scl::IEditEvents {
public:
    CEditForm() {
        createTopLevelForm(nullptr);
        qWidget()->resize(300, 100);
    }
};

class CurrencyEditTest : public MoneyTextsTest {
protected:
    void SetUp() override {
        MoneyTextsTest::SetUp();
        m_form = std::make_unique<CEditForm>();
        m_edit.reset(scl::IEdit::createInstance(scl::WindowingSubsystem::wsWidgets, m_form.get(), false));
        scl::CPosition position(10, 10, 200, 24, 1, 1);
        position.widthSet = position.heightSet = true;
        m_edit->applySkin(m_form.get(), position, CStringUtf8(), scl::CFont(), scl::CImage(200, 24, 0xFFFFFFFFu), 0,
                          11);
    }
    void TearDown() override {
        m_edit.reset();
        m_form.reset();
        MoneyTextsTest::TearDown();
    }
    std::unique_ptr<CEditForm> m_form;
    std::unique_ptr<scl::IEdit> m_edit;
};

TEST_F(CurrencyEditTest, EditTextsAndAmounts) {
    CEditControlCurrencyFormatter dollars(m_edit.get(), nullptr, m_currencies.currencies['R']);
    EXPECT_EQ(dollars.getGroupSeparator(), ",");
    EXPECT_EQ(dollars.getDecimalSeparator(), ".");
    const struct {
        const char* in;
        const char* out;
    } cases[] = {{"1,250.00", "1250"}, {"1,250.50", "1250.50"}, {"1,250.", "1250"}, {"", ""}, {"7", "7"}};
    for (const auto& c : cases) EXPECT_EQ(dollars.toEditText(c.in), c.out) << c.in;
    CCurrencyInfo whole = m_currencies.currencies['R'];
    whole.prec = 0;
    CEditControlCurrencyFormatter units(m_edit.get(), nullptr, whole);
    EXPECT_EQ(units.toEditText("1,250.00"), "1250.00");

    double value = -1;
    EXPECT_TRUE(dollars.parseAmount("", value, nullptr));
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(dollars.parseAmount("1,250.50", value, nullptr));
    EXPECT_DOUBLE_EQ(value, 1250.5);
    EXPECT_FALSE(dollars.parseAmount("12abc", value, nullptr));
    EXPECT_EQ(dollars.formatText("12abc"), "12abc");
    EXPECT_EQ(dollars.formatText("1,250.5"), "1,250.50");
    EXPECT_EQ(dollars.formatText("3"), "3");
}

TEST_F(CurrencyEditTest, LanguageSeparators) {
    setLanguage("de");
    CEditControlCurrencyFormatter euros(m_edit.get(), nullptr, m_currencies.currencies['E']);
    EXPECT_EQ(euros.getGroupSeparator(), ".");
    EXPECT_EQ(euros.getDecimalSeparator(), ",");
    EXPECT_EQ(euros.toEditText("1.250,00"), "1250");
    EXPECT_EQ(euros.toEditText("1.250,50"), "1250,50");
    setLanguage("ru");
    CEditControlCurrencyFormatter roubles(m_edit.get(), nullptr, m_currencies.currencies['E']);
    EXPECT_EQ(roubles.getGroupSeparator(), CStringUtf8(QString(QLocale("ru").groupSeparator()).toUtf8().constData()));
    EXPECT_EQ(roubles.getDecimalSeparator(), ",");
}

}  // namespace

namespace {

TEST_F(MoneyTextsTest, GameTypeFilterFamilies) {
    cc::CSettings().setInt("Filters/TablesGameType", 0);
    const struct {
        std::int32_t filter;
        bool holdem, omaha, stud, draw, chinese, other, rummy;
    } cases[] = {
        // The product's default switches: hold'em, omaha (hi-lo) and stud (hi-lo) only.
        {72, true, false, false, false, false, false, false},
        {79, false, true, false, false, false, false, false},
        {83, false, false, true, false, false, true, false},
        {68, false, false, false, false, false, false, false},
        {65, false, false, false, false, false, false, false},
        {78, false, false, false, false, true, false, false},  // Chinese by the game's rules, not by a switch
        {0, false, false, false, false, false, true, false},
    };
    for (const auto& c : cases) {
        tablesGameTypeFilter() = c.filter;
        EXPECT_EQ(isHoldemGameTypeFiltered(), c.holdem) << c.filter;
        EXPECT_EQ(isOmahaGameTypeFiltered(), c.omaha) << c.filter;
        EXPECT_EQ(isStudGameTypeFiltered(), c.stud) << c.filter;
        EXPECT_EQ(isDrawGameTypeFiltered(), c.draw) << c.filter;
        EXPECT_EQ(isChineseGameTypeFiltered(), c.chinese) << c.filter;
        EXPECT_EQ(isOtherGameTypeFiltered(), c.other) << c.filter;
        EXPECT_EQ(isRummyGameTypeFiltered(), c.rummy) << c.filter;
    }
    // A kept 0 is read again from the settings.
    cc::CSettings().setInt("Filters/TablesGameType", 80);
    tablesGameTypeFilter() = 0;
    EXPECT_EQ(tablesGameTypeFilter(), 80);
    cc::CSettings().remove("Filters/TablesGameType");
}

}  // namespace
