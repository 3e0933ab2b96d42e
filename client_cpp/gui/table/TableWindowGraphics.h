#pragma once

// The table graphics data of a table window: the graphics loaded from the
// table skin, taking the texts the table logic writes (the table's texts,
// the pot, the seats' names, actions, status, stacks, bounties, call times
// and points with their colours) into the items the scene draws. Table
// windows create this one (createTableGraphicsData).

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
    void setTableInfoImage(const scl::CImageWithPoint& image) override { m_tableInfoImage = image; }
    scl::CPoint tableInfoPoint() const override { return m_tableInfoPoint; }

    // The prize-pool picture of a spin-and-go table and where it goes.
    scl::CImageWithPoint m_tableInfoImage;
    scl::CPoint m_tableInfoPoint;

private:
    void setSeatItem(ESeatTextKind kind, std::uint64_t seat, const tvl::base::CStringUtf8& text);
};

}  // namespace gui
}  // namespace Poker
