// The empty seats a watching player sees invite him to take a random seat
// where the table window's skin has that button, and to sit down elsewhere.

#include <gtest/gtest.h>

#include <QtCore/QString>

#include "QuickSceneTestSupport.h"

namespace {

class TableQuickSceneRandomSeat : public quickscenetest::CSceneTest {
protected:
    QString emptySeatText(std::size_t seat) {
        Poker::gui::CTableQuickSceneItemGroup* group = m_scene->seatItemGroup(seat);
        auto* item = group != nullptr ? group->findItem("seatEmptyText") : nullptr;
        if (item == nullptr) return QStringLiteral("(no text)");
        tvl::base::CStringUtf8 text;
        item->getText(text);
        return QString::fromUtf8(text.c_str());
    }
};

TEST_F(TableQuickSceneRandomSeat, AWatchingPlayerIsInvitedToARandomSeatOnlyWhereTheSkinHasTheButton) {
    struct Case {
        const char* label;
        bool randomSeat;
        const char* shown;
    } const cases[] = {
        {"a skin without the take-random-seat button", false, "Sit here"},
        {"a skin with the button", true, "Take a random seat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        m_scene.reset();
        m_graphics.reset();
        makeScene(6);
        m_host->texts["dlg.table.tablegraphics.empty-seat-text"] = "Sit here";
        m_host->texts["dlg.table.tablegraphics.empty-seat-info-text"] = "Take a random seat";
        m_graphics->m_takeRandomSeat = c.randomSeat;
        m_scene->update();
        EXPECT_EQ(0, emptySeatText(3).compare(QString::fromUtf8(c.shown), Qt::CaseInsensitive))
            << emptySeatText(3).toStdString();
    }
}

}  // namespace
