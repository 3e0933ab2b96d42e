#pragma once

// The table graphics data of a table window: the graphics loaded from the
// table skin, taking the texts the table logic writes (the table's texts,
// the pot, the seats' names, actions, status, stacks, bounties, call times
// and points with their colours) into the items the scene draws. Table
// windows create this one (createTableGraphicsData).

#include <map>
#include <set>

#include "gui/table/TableSceneInterfaces.h"
#include "gui/table/scene/TableGraphicsData.h"

namespace Poker {
namespace gui {

class CTableWindowGraphics : public CTableGraphicsData {
public:
    CTableWindowGraphics(const ITableGraphicsHelper& dataHelper, std::uint8_t helperMode)
        : CTableGraphicsData(dataHelper, helperMode) {}

    void setTableText(const char* item, const tvl::base::CStringUtf8& text) override;
    void setPotText(const tvl::base::CStringUtf8& text) override;
    void setSeatLabel(std::uint64_t seat, const tvl::base::CStringUtf8& text) override;
    void setSeatAction(std::uint64_t seat, std::uint32_t action, const tvl::base::CStringUtf8& text) override;
    void setSeatStatusText(std::uint64_t seat, const tvl::base::CStringUtf8& text) override;
    void setSeatStack(std::uint64_t seat, const tvl::base::CStringUtf8& text, std::uint32_t colour) override;
    void setSeatStackInBlinds(std::uint64_t seat, const tvl::base::CStringUtf8& text, std::uint32_t colour) override;
    void setSeatBounty(std::uint64_t seat, const tvl::base::CStringUtf8& text) override;
    void setSeatCallTime(std::uint64_t seat, const tvl::base::CStringUtf8& text) override;
    void setSeatPoints(std::uint64_t seat, const tvl::base::CStringUtf8& text, std::uint32_t colour) override;
    tvl::base::CStringUtf8 allInTextKey() const override { return m_allInText; }
    std::uint32_t allInColour() const override { return m_allInTextColor; }
    tvl::base::CStringUtf8 emptyStackTextKey() const override { return m_noCashText; }
    std::uint32_t emptyStackColour() const override { return m_noCashTextColor; }
    bool updateChineseRows() override { return syncChineseRowsFromGameState(); }
    bool hasChineseRowCards() const override { return !getChineseRowsCards().empty(); }
    void clearChineseRowCards() override { clearChineseRows(); }
    scl::CSize tableImageSize() const override { return scl::CSize(width(), height()); }
    void setSeatBalloon(std::uint64_t seat, std::uint32_t action, const tvl::base::CStringUtf8& text) override;
    std::uint32_t seatBalloonAction(std::uint64_t seat) const override;
    void setSeatBacklight(std::uint64_t seat, bool on, std::uint32_t colourIndex) override;
    void setSeatAvatar(std::uint64_t seat, bool ownSeat, std::uint32_t avatarId, const tvl::base::CStringUtf8& name,
                       bool withFlag, std::uint32_t countryId) override;
    void clearSeatAvatar(std::uint64_t seat) override { m_avatars.erase(seat); }
    void addWidowCard(std::int32_t card) override { m_widowCards.insert(card); }
    std::size_t widowCardsCount() const override { return m_widowCards.size(); }
    void setTableInfoImage(const scl::CImageWithPoint& image) override { m_tableInfoImage = image; }
    scl::CPoint tableInfoPoint() const override { return m_tableInfoPoint; }

    // What the scene draws beside the texts, per server seat: the balloon of
    // a betting action, the avatar backlight (a colour index of the
    // player's), the avatar to show; the client's cards moved to the widow.
    struct CBalloon {
        std::uint32_t action = 0;
        tvl::base::CStringUtf8 text;
    };
    struct CAvatar {
        bool ownSeat = false;
        std::uint32_t avatarId = 0;
        tvl::base::CStringUtf8 name;
        bool withFlag = false;
        std::uint32_t countryId = 0;
    };
    std::map<std::uint64_t, CBalloon> m_balloons;
    std::map<std::uint64_t, std::uint32_t> m_backlights;
    std::map<std::uint64_t, CAvatar> m_avatars;
    std::set<std::int32_t> m_widowCards;
    // The prize-pool picture of a spin-and-go table and where it goes.
    scl::CImageWithPoint m_tableInfoImage;
    scl::CPoint m_tableInfoPoint;

private:
    void setSeatItem(ESeatTextKind kind, std::uint64_t seat, const tvl::base::CStringUtf8& text);
};

}  // namespace gui
}  // namespace Poker
