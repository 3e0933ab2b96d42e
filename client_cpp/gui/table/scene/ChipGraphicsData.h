#pragma once

// One amount on the table (a bet, an ante, a win, a pot, the rake) drawn as
// chip stacks with an optional amount text, and the group of several pots
// composed into one row or column. Look and feel come from the chips section
// of the table skin through a creation info per kind of chips. GUI thread only.

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "scl/base/sclfont.h"
#include "scl/base/sclimage.h"
#include "scl/base/sclimagematrix.h"
#include "scl/base/sclposition.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {
namespace gui {

// The chip pictures and spacings shared by every kind of chips of a table.
struct CChipSetInfo {
    std::int32_t chipVSpacing = 0;
    std::int32_t chipHSpacing = 0;
    std::int32_t columnVSpacing = 0;
    std::int32_t shadowVSpacing = 0;
    scl::CImageMatrix chipsImg;  // 14 columns, one per denomination
    scl::CImage chipShadow;
};

// How one kind of chips (bet, ante, pot, rake, win) is drawn.
struct CChipCreationInfo {
    CChipSetInfo* creationChipsInfo = nullptr;
    scl::CFont textFont;
    scl::CImage textBackground;
    std::int32_t vSpace = 0;
};

namespace chips {
using CColumn = std::vector<std::int64_t>;
using CColumns = std::vector<CColumn>;

// The denominations in minor units, smallest first; the index is the column
// of the chip's picture in the chip matrix.
const std::vector<std::int64_t>& coins();
// No column holds more chips than this: a larger amount is drawn with its
// tallest column cut to this height, so that a huge or corrupt amount cannot
// make the client allocate and draw millions of chips.
constexpr std::size_t kMaxChipsPerColumn = 1000;

void splitToColumns(CColumns& columns, std::int64_t funds, std::uint32_t moneyType);
void joinFromTo(CColumns& columns, std::size_t from, std::size_t to);
std::size_t takeTallestColumn(const CColumns& columns, std::set<std::size_t>& used);
}  // namespace chips

// Stretches `source` to width x height keeping both ends (or top and bottom)
// and stretching the middle slice; a picture that is already large enough is
// returned unchanged.
void stretchThreeSlice(std::int32_t width, std::int32_t height, const scl::CImage& source, scl::CImage& out,
                       bool horizontal);

class CChipGraphicsData {
public:
    enum ETextPlacement : std::uint32_t { kTextLeft = 0, kTextBelow = 1, kTextRight = 2 };

    CChipGraphicsData(std::int64_t funds, std::uint32_t moneyType, std::int64_t smallBlind,
                      const tvl::base::CStringUtf8& text, const CChipCreationInfo* pCreationInfo, bool drawText,
                      std::uint32_t textPlacement, bool drawChips);
    CChipGraphicsData(const CChipGraphicsData&) = delete;
    CChipGraphicsData& operator=(const CChipGraphicsData&) = delete;

    const scl::CImage& image() const;
    std::int32_t width() const;
    std::int32_t height() const;
    bool isEmpty() const;
    scl::CPoint getTopLeft(const scl::CPosition& position) const;
    void clear();

    std::int64_t funds() const { return m_funds; }
    std::uint32_t moneyType() const { return m_moneyType; }
    std::int64_t smallBlind() const { return m_smallBlind; }
    bool drawText() const { return m_drawText; }
    const chips::CColumns& parsedChips() const { return m_parsedChips; }
    std::int32_t chipsWidth() const { return m_chipsWidth; }
    std::int32_t chipsHeight() const { return m_chipsHeight; }
    std::int32_t textWidth() const { return m_textWidth; }
    std::int32_t textHeight() const { return m_textHeight; }
    // The box the amount text was drawn in (valid once rendered with text).
    const scl::CPosition& textBox() const { return m_textBox; }

    static std::size_t chipIndexByFunds(std::int64_t denomination);

private:
    void calcTextSize();
    std::int32_t calcChipsWidth() const;
    std::int32_t calcImgWidth();
    std::int32_t calcChipsHeight() const;
    std::int32_t calcImgHeight();
    void renderChips();
    void drawText(scl::CImage& target);

    const CChipCreationInfo* m_creationInfo;
    chips::CColumns m_parsedChips;
    std::shared_ptr<scl::CImage> m_imagePtr;
    std::int32_t m_textWidth = 0;
    std::int32_t m_textHeight = 0;
    std::int32_t m_measuredTextHeight = 0;
    std::int64_t m_funds;
    std::uint32_t m_moneyType;
    std::int64_t m_smallBlind;
    tvl::base::CStringUtf8 m_text;
    bool m_drawText;
    std::uint32_t m_textPlacement;
    bool m_drawChips;
    std::int32_t m_chipsWidth = 0;
    std::int32_t m_chipsHeight = 0;
    scl::CPosition m_textBox;
};

// The pots of a hand composed into one picture with dividers between them.
class CMultiPotGraphicsData {
public:
    CMultiPotGraphicsData();
    ~CMultiPotGraphicsData();
    CMultiPotGraphicsData(const CMultiPotGraphicsData&) = delete;
    CMultiPotGraphicsData& operator=(const CMultiPotGraphicsData&) = delete;

    void reset();
    std::unique_ptr<CChipGraphicsData> createChips(std::int64_t funds, std::uint32_t moneyType,
                                                   std::int64_t smallBlind, const tvl::base::CStringUtf8& text,
                                                   const CChipCreationInfo* info, bool drawText,
                                                   std::uint32_t textPlacement) const;
    void addChips(std::int64_t funds, std::uint32_t moneyType, std::int64_t smallBlind,
                  const tvl::base::CStringUtf8& text, const CChipCreationInfo* info, bool drawText,
                  std::uint32_t textPlacement);
    void replaceChips(std::size_t idx, std::int64_t funds, std::uint32_t moneyType, std::int64_t smallBlind,
                      const tvl::base::CStringUtf8& text, const CChipCreationInfo* info, bool drawText,
                      std::uint32_t textPlacement);
    void removeLastChips();
    void clearChips();
    CChipGraphicsData* chipsAt(std::size_t index) const;
    std::size_t chipsCount() const { return m_chips.size(); }
    const scl::CImage& getImage();

    bool vertical = false;
    bool useChipBackgrounds = false;
    bool drawChips = true;
    scl::CImage background;
    scl::CFont font;
    tvl::base::CStringUtf8 divider;
    std::int32_t spacing = 5;
    std::int32_t align = 1;
    std::int32_t valign = 1;

private:
    scl::CImage m_composed;
    std::vector<std::unique_ptr<CChipGraphicsData>> m_chips;
};

}  // namespace gui
}  // namespace Poker
