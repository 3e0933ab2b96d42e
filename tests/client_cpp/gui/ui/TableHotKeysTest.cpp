// The table hot keys as the table windows read them: every default, and
// sequences a player may set, survive the trip through Qt's key sequences
// in the native text form.

#include <gtest/gtest.h>

#include <QKeySequence>
#include <QString>

#include "gui/ui/gameoptionsholder.h"

namespace {

std::string roundTrip(const tvl::base::CStringUtf8& text) {
    const QKeySequence sequence = QKeySequence::fromString(QString::fromUtf8(text.c_str()), QKeySequence::NativeText);
    return sequence.toString(QKeySequence::NativeText).toStdString();
}

}  // namespace

TEST(TableHotKeys, DefaultsAndPlayerSequencesRoundTripThroughQKeySequence) {
    const Poker::gui::CTableHotKeys keys;
    const tvl::base::CStringUtf8* defaults[] = {
        &keys.m_checkHotKeySequence,        &keys.m_foldHotKeySequence,
        &keys.m_betHotKeySequence,          &keys.m_callHotKeySequence,
        &keys.m_allInHotKeySequence,        &keys.m_incrementBetAmountHotKeySequence,
        &keys.m_decrementBetAmountHotKeySequence, &keys.m_tableTileHotKeySequence,
        &keys.m_tableCascadeHotKeySequence, &keys.m_extraEntryHotKeySequence,
    };
    for (const tvl::base::CStringUtf8* text : defaults) {
        EXPECT_FALSE(QKeySequence::fromString(QString::fromUtf8(text->c_str()), QKeySequence::NativeText).isEmpty())
            << text->c_str();
        EXPECT_EQ(std::string(text->c_str()), roundTrip(*text));
    }
    for (const char* chosen : {"Ctrl+Shift+F", "Alt+B", "F5", "Space", "Ctrl+Up"})
        EXPECT_EQ(std::string(chosen), roundTrip(chosen));

    // A holder hands the sequences on unchanged.
    Poker::gui::CGameOptionsHolder holder;
    Poker::gui::CTableHotKeys changed;
    changed.m_foldHotKeySequence = "Ctrl+Shift+F";
    holder.setTableHotKeys(changed);
    EXPECT_EQ(std::string("Ctrl+Shift+F"), roundTrip(holder.m_tableHotKeys.m_foldHotKeySequence));
}
