#include "gui/table/TableWindowGraphics.h"

#include <cstring>

namespace Poker {
namespace gui {

namespace {

// The table's text items by their names; the two game-type items share one
// setter of the graphics.
struct CTableTextItem {
    const char* name;
    void (CTableGraphicsDataBase::*set)(const tvl::base::CStringUtf8&);
};

const CTableTextItem kTableTextItems[] = {
    {"table-info", &CTableGraphicsDataBase::setTableInfoText},
    {"table-info-tournament", &CTableGraphicsDataBase::setTournamentInfoText},
    {"table-name", &CTableGraphicsDataBase::setTableNameText},
    {"club-name", &CTableGraphicsDataBase::setClubNameText},
    {"table-stakes", &CTableGraphicsDataBase::setStakesText},
    {"table-place-player", &CTableGraphicsDataBase::setPlacePlayerText},
    {"table-num-players-and-prizes", &CTableGraphicsDataBase::setPlayersAndPrizesText},
    {"table-restriction", &CTableGraphicsDataBase::setRestrictionText},
    {"table-game-type", &CTableGraphicsDataBase::setGameTypeText},
};

}  // namespace

void CTableWindowGraphics::setTableText(const char* item, const tvl::base::CStringUtf8& text) {
    // "table-game-type-tournament" is drawn by the same setter as "table-game-type".
    for (const CTableTextItem& entry : kTableTextItems) {
        if (std::strcmp(entry.name, item) == 0) {
            (this->*entry.set)(text);
            return;
        }
    }
}

void CTableWindowGraphics::setPotText(const tvl::base::CStringUtf8& text) { tableText(kPotValue).setText(text); }

void CTableWindowGraphics::setSeatItem(ESeatTextKind kind, std::uint64_t seat, const tvl::base::CStringUtf8& text) {
    setSeatText(kind, static_cast<std::size_t>(seat), text);
}

void CTableWindowGraphics::setSeatLabel(std::uint64_t seat, const tvl::base::CStringUtf8& text) {
    setSeatItem(kNameText, seat, text);
}

void CTableWindowGraphics::setSeatAction(std::uint64_t seat, std::uint32_t action, const tvl::base::CStringUtf8& text) {
    setSeatActionText(static_cast<std::size_t>(seat), action, text);
}

void CTableWindowGraphics::setSeatStatusText(std::uint64_t seat, const tvl::base::CStringUtf8& text) {
    setSeatItem(kStatusText, seat, text);
}

void CTableWindowGraphics::setSeatStack(std::uint64_t seat, const tvl::base::CStringUtf8& text, std::uint32_t colour) {
    setSeatItem(kStackText, seat, text);
    setSeatTextColor(kStackText, static_cast<std::size_t>(seat), colour);
}

void CTableWindowGraphics::setSeatStackInBlinds(std::uint64_t seat, const tvl::base::CStringUtf8& text,
                                                std::uint32_t colour) {
    setSeatItem(kStackInBlindsText, seat, text);
    setSeatTextColor(kStackInBlindsText, static_cast<std::size_t>(seat), colour);
}

void CTableWindowGraphics::setSeatBounty(std::uint64_t seat, const tvl::base::CStringUtf8& text) {
    setSeatItem(kBountyText, seat, text);
}

void CTableWindowGraphics::setSeatCallTime(std::uint64_t seat, const tvl::base::CStringUtf8& text) {
    setSeatItem(kTimerText, seat, text);
}

void CTableWindowGraphics::setSeatPoints(std::uint64_t seat, const tvl::base::CStringUtf8& text, std::uint32_t colour) {
    setSeatItem(kPointsText, seat, text);
    setSeatTextColor(kPointsText, static_cast<std::size_t>(seat), colour);
}

void CTableWindowGraphics::setSeatBalloon(std::uint64_t seat, std::uint32_t action,
                                          const tvl::base::CStringUtf8& text) {
    if (action == 0 && text.empty())
        m_balloons.erase(seat);
    else
        m_balloons[seat] = CBalloon{action, text};
}

std::uint32_t CTableWindowGraphics::seatBalloonAction(std::uint64_t seat) const {
    auto it = m_balloons.find(seat);
    return it == m_balloons.end() ? 0 : it->second.action;
}

void CTableWindowGraphics::setSeatBacklight(std::uint64_t seat, bool on, std::uint32_t colourIndex) {
    if (on)
        m_backlights[seat] = colourIndex;
    else
        m_backlights.erase(seat);
}

void CTableWindowGraphics::setSeatAvatar(std::uint64_t seat, bool ownSeat, std::uint32_t avatarId,
                                         const tvl::base::CStringUtf8& name, bool withFlag, std::uint32_t countryId) {
    m_avatars[seat] = CAvatar{ownSeat, avatarId, name, withFlag, countryId};
}

}  // namespace gui
}  // namespace Poker
