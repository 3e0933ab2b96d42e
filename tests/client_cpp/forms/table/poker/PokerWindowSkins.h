#pragma once

// The skins a table window test puts on its table ids: the checkout's
// shipped ones, or a copy of them under another root; the table skin is the
// base one unless another of the root is named.

#include <QString>

#include <cstdint>

#include "gui/base/guiskinsmanager.h"
#include "tvl/Core/StringUtf8.h"

namespace pokerwindowtest {

inline void applyPokerTableSkins(std::uint32_t table, const QString& root = QString(TVL_SOURCE_DIR) + "/skins/",
                                 const char* tableSkin = "table/base") {
    const auto at = [&root](const char* skin) { return tvl::base::CStringUtf8((root + skin).toUtf8().constData()); };
    Poker::gui::applySkinToTable(Poker::gui::CClientTableSkinsManager::instance(), table, at(tableSkin));
    Poker::gui::applySkinToTable(Poker::gui::CClientTableBackgroundSkinsManager::instance(), table,
                                 at("table_background/base"));
    Poker::gui::applySkinToTable(Poker::gui::CClientFeltSkinsManager::instance(), table, at("felt/base"));
    Poker::gui::applySkinToTable(Poker::gui::CClientCardsSkinsManager::instance(), table, at("cards/base"));
    Poker::gui::applySkinToTable(Poker::gui::CClientCardBackSkinsManager::instance(), table, at("card_back/base"));
}

}  // namespace pokerwindowtest
