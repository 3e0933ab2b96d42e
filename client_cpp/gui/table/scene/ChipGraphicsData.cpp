#include "gui/table/scene/ChipGraphicsData.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "scl/ui/sclgraphicstext.h"
#include "tvl/Core/Exception.h"

namespace Poker {
namespace gui {

namespace chips {

namespace {
// Joining of columns: on, down to one column, at most this many chips in a
// joined column.
constexpr bool kJoinColumns = true;
constexpr std::size_t kJoinColumnLimit = 1;
constexpr std::size_t kJoinedColumnMaxChips = 1000;
}  // namespace

const std::vector<std::int64_t>& coins() {
    static const std::vector<std::int64_t> table = {1,     5,      25,     50,      100,      500,      2000,
                                                    10000, 50000,  100000, 500000,  2500000,  10000000, 100000000};
    return table;
}

void splitToColumns(CColumns& columns, std::int64_t funds, std::uint32_t moneyType) {
    columns.clear();
    if (funds <= 0) return;
    std::int64_t remaining = funds;
    if (moneyType == 'T') {
        // Tournament chips have no minor units; one chip counts as 100.
        remaining = funds > std::numeric_limits<std::int64_t>::max() / 100 ? std::numeric_limits<std::int64_t>::max()
                                                                            : funds * 100;
    }
    const auto& table = coins();
    for (std::size_t i = table.size(); i-- > 0 && remaining > 0;) {
        const std::int64_t d = table[i];
        if (d > remaining) continue;
        const std::int64_t count = remaining / d;
        remaining -= count * d;
        // A column never holds more than the drawable number of chips.
        const auto drawn = static_cast<std::size_t>(std::min<std::int64_t>(count, kMaxChipsPerColumn));
        columns.emplace_back(drawn, d);
    }
    if (!kJoinColumns) return;
    while (columns.size() > kJoinColumnLimit && columns.size() >= 2) {
        std::size_t smallest = 0;
        for (std::size_t i = 1; i < columns.size(); ++i) {
            if (columns[i].size() < columns[smallest].size()) smallest = i;
        }
        std::size_t partner;
        if (smallest == 0) {
            partner = 1;
        } else if (smallest == columns.size() - 1) {
            partner = columns.size() - 2;
        } else {
            const std::size_t left = smallest - 1;
            const std::size_t right = smallest + 1;
            partner = columns[right].size() < columns[left].size() ? right : left;
        }
        if (columns[smallest].size() + columns[partner].size() > kJoinedColumnMaxChips) break;
        joinFromTo(columns, std::min(smallest, partner), std::max(smallest, partner));
    }
}

void joinFromTo(CColumns& columns, std::size_t from, std::size_t to) {
    if (from >= to) throw tvl::base::ELogicError("internal error in chips::joinFromTo");
    CColumn& target = columns.at(to);
    const CColumn& source = columns.at(from);
    target.insert(target.end(), source.begin(), source.end());
    columns.erase(columns.begin() + static_cast<std::ptrdiff_t>(from));
}

std::size_t takeTallestColumn(const CColumns& columns, std::set<std::size_t>& used) {
    std::size_t best = std::numeric_limits<std::size_t>::max();
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (used.count(i) != 0 || columns[i].empty()) continue;
        if (best == std::numeric_limits<std::size_t>::max() || columns[i].size() > columns[best].size()) best = i;
    }
    if (best != std::numeric_limits<std::size_t>::max()) used.insert(best);
    return best;
}

}  // namespace chips

void stretchThreeSlice(std::int32_t width, std::int32_t height, const scl::CImage& source, scl::CImage& out,
                       bool horizontal) {
    // Lengths along the stretched axis and across it; the helpers turn them
    // back into widths, heights and points.
    const std::int32_t length = horizontal ? source.width() : source.height();
    const std::int32_t across = horizontal ? source.height() : source.width();
    const std::int32_t wanted = horizontal ? width : height;
    const std::int32_t wantedAcross = horizontal ? height : width;
    auto resize = [horizontal](const scl::CImage& image, std::int32_t along, std::int32_t side, scl::CImage& target) {
        if (horizontal) {
            image.resize(along, side, target);
        } else {
            image.resize(side, along, target);
        }
    };
    auto slice = [&](std::int32_t start, std::int32_t along, scl::CImage& target) {
        source.copyTo(horizontal ? scl::CPosition(start, 0, along, across) : scl::CPosition(0, start, across, along),
                      target);
    };
    if (length >= wanted) {
        if (across >= wantedAcross) {
            out = source;
        } else {
            resize(source, length, wantedAcross, out);
        }
        return;
    }
    scl::CImage result(width, height);
    auto draw = [&](const scl::CImage& image, std::int32_t start) {
        if (horizontal) {
            image.drawTo(start, 0, result);
        } else {
            image.drawTo(0, start, result);
        }
    };
    const double scale = horizontal ? source.getScaleX() : source.getScaleY();
    const std::int32_t m = std::max<std::int32_t>(2, static_cast<std::int32_t>(std::lround(2 * scale)));
    // The middle slice is at least two pixels long whatever the scale, so
    // that a picture scaled below a quarter of its size is still cut (a zero
    // slice would divide by zero).
    const std::int32_t middleLength = horizontal ? length % m + m : std::min(length, m - length % m);
    const std::int32_t firstLength = std::max(0, (length - middleLength) / 2);
    const std::int32_t lastLength = std::max(0, length - middleLength - firstLength);
    scl::CImage first, middle, last;
    slice(0, firstLength, first);
    slice(firstLength, middleLength, middle);
    slice(length - lastLength, lastLength, last);
    std::int32_t stretched = wanted - firstLength - lastLength;
    if (stretched < 0) stretched = middleLength;
    scl::CImage middleOut;
    resize(middle, stretched, wantedAcross, middleOut);
    if (across != wantedAcross) {
        scl::CImage firstOut, lastOut;
        resize(first, firstLength, wantedAcross, firstOut);
        resize(last, lastLength, wantedAcross, lastOut);
        first = firstOut;
        last = lastOut;
    }
    if (firstLength > 0) draw(first, 0);
    draw(middleOut, firstLength);
    if (lastLength > 0) draw(last, wanted - lastLength);
    out = result;
}

namespace {
scl::CSize measureText(const tvl::base::CStringUtf8& text, const scl::CFont& font) {
    scl::CGraphicsText item(text);
    item.setFont(font);
    scl::CSize size;
    item.getControlSize(size);
    return size;
}
}  // namespace

CChipGraphicsData::CChipGraphicsData(std::int64_t funds, std::uint32_t moneyType, std::int64_t smallBlind,
                                     const tvl::base::CStringUtf8& text, const CChipCreationInfo* pCreationInfo,
                                     bool drawText, std::uint32_t textPlacement, bool drawChips)
    : m_creationInfo(pCreationInfo),
      m_imagePtr(std::make_shared<scl::CImage>()),
      m_funds(funds),
      m_moneyType(moneyType),
      m_smallBlind(smallBlind),
      m_text(text),
      m_drawText(drawText || !drawChips),
      m_textPlacement(textPlacement),
      m_drawChips(drawChips) {
    if (m_creationInfo == nullptr || m_creationInfo->creationChipsInfo == nullptr) {
        throw tvl::base::ELogicError("CChipGraphicsData: no chip creation info");
    }
    if (m_creationInfo->creationChipsInfo->chipsImg.cols() != static_cast<int>(chips::coins().size())) {
        throw tvl::base::ELogicError("CChipGraphicsData: the chip picture must have one column per denomination");
    }
    if (m_drawText) calcTextSize();
    if (m_funds > 0) {
        chips::splitToColumns(m_parsedChips, m_funds, m_moneyType);
        const std::int32_t w = calcImgWidth();
        const std::int32_t h = calcImgHeight();
        m_imagePtr = std::make_shared<scl::CImage>(std::max(1, w), std::max(1, h));
        renderChips();
    }
}

const scl::CImage& CChipGraphicsData::image() const { return *m_imagePtr; }
std::int32_t CChipGraphicsData::width() const { return m_imagePtr->width(); }
std::int32_t CChipGraphicsData::height() const { return m_imagePtr->height(); }
bool CChipGraphicsData::isEmpty() const { return !m_imagePtr || m_imagePtr->isNull(); }
void CChipGraphicsData::clear() { m_imagePtr = std::make_shared<scl::CImage>(); }

scl::CPoint CChipGraphicsData::getTopLeft(const scl::CPosition& position) const {
    scl::CPosition placed(position.x, position.y, width(), height(), position.hAnchor, position.vAnchor);
    return placed.topLeft();
}

std::size_t CChipGraphicsData::chipIndexByFunds(std::int64_t denomination) {
    const auto& table = chips::coins();
    const auto it = std::find(table.begin(), table.end(), denomination);
    return static_cast<std::size_t>(it - table.begin());
}

void CChipGraphicsData::calcTextSize() {
    const scl::CSize measured = measureText(m_text, m_creationInfo->textFont);
    m_measuredTextHeight = measured.height;
    m_textWidth = measured.width + 1;
    m_textHeight = measured.height + 1;
    const scl::CImage& plate = m_creationInfo->textBackground;
    if (!plate.isNull()) {
        const scl::CSize zero = measureText("0", m_creationInfo->textFont);
        m_textWidth = std::max(m_textWidth + 2 * zero.width, plate.width());
        m_textHeight = std::max(m_textHeight, plate.height());
    }
}

std::int32_t CChipGraphicsData::calcChipsWidth() const {
    if (!m_drawChips) return 0;
    const CChipSetInfo& set = *m_creationInfo->creationChipsInfo;
    const auto n = static_cast<std::int32_t>(m_parsedChips.size());
    const std::int32_t w = set.chipsImg.cellWidth();
    const std::int32_t h = set.chipHSpacing;
    const std::int32_t rowColumns = n < 3 ? n : n - n / 2;
    const std::int32_t halfShift = (n >= 3 && n % 2 == 0) ? (h + w) / 2 : 0;
    const std::int32_t shadowExtra = std::max(0, set.chipShadow.width() - w);
    return rowColumns * w + std::max(0, rowColumns - 1) * h + halfShift + shadowExtra;
}

std::int32_t CChipGraphicsData::calcImgWidth() {
    m_chipsWidth = calcChipsWidth();
    if (!m_drawText) return m_chipsWidth;
    if (m_textPlacement == kTextBelow) return std::max(m_chipsWidth, m_textWidth);
    return m_textWidth + m_chipsWidth + (m_drawChips ? m_creationInfo->vSpace : 0);
}

std::int32_t CChipGraphicsData::calcChipsHeight() const {
    if (!m_drawChips) return 0;
    const CChipSetInfo& set = *m_creationInfo->creationChipsInfo;
    const std::int32_t v = set.chipVSpacing;
    const std::int32_t chipH = set.chipsImg.cellHeight();
    const std::int32_t c = set.columnVSpacing;
    const std::int32_t shadowH = set.chipShadow.height();
    std::int32_t tallest = 0;
    if (m_parsedChips.size() < 3) {
        for (std::size_t i = 0; i < m_parsedChips.size() && i < 2; ++i) {
            tallest = std::max(tallest, (static_cast<std::int32_t>(m_parsedChips[i].size()) - 1) * v + chipH);
        }
        tallest = std::max(tallest, shadowH);
    } else {
        for (const auto& column : m_parsedChips) {
            tallest = std::max(tallest, (static_cast<std::int32_t>(column.size()) - 1) * v + c + chipH);
        }
        tallest = std::max(tallest, shadowH + c);
    }
    return tallest + set.shadowVSpacing;
}

std::int32_t CChipGraphicsData::calcImgHeight() {
    m_chipsHeight = calcChipsHeight();
    if (!m_drawText) return m_chipsHeight;
    if (!m_drawChips) return m_textHeight;
    if (m_textPlacement != kTextBelow) {
        m_chipsHeight = std::max(m_chipsHeight, m_textHeight);
        return m_chipsHeight;
    }
    const std::int32_t sp = m_creationInfo->vSpace;
    if (sp >= 0) return m_chipsHeight + sp + m_textHeight;
    if (m_chipsHeight >= -sp) return m_chipsHeight + std::max(0, sp + m_textHeight);
    m_chipsHeight = -sp;
    return std::max(m_textHeight, -sp);
}

void CChipGraphicsData::renderChips() {
    scl::CImage& target = *m_imagePtr;
    if (m_drawChips) {
        const CChipSetInfo& set = *m_creationInfo->creationChipsInfo;
        scl::CImage chipsPicture(std::max(1, m_chipsWidth), std::max(1, m_chipsHeight));
        const std::int32_t hc = m_chipsHeight;
        const std::int32_t chipW = set.chipsImg.cellWidth();
        const std::int32_t chipH = set.chipsImg.cellHeight();
        const std::int32_t shadowW = set.chipShadow.width();
        const std::int32_t shadowH = set.chipShadow.height();
        const std::int32_t x0 = std::max(0, (shadowW - chipW) / 2);
        const std::int32_t xs = std::max(0, (chipW - shadowW) / 2);
        const std::int32_t step = set.chipHSpacing + chipW;
        const std::size_t n = m_parsedChips.size();
        const bool twoRows = n >= 3;
        const std::size_t backCount = twoRows ? n - n / 2 : 0;
        const std::size_t frontCount = twoRows ? n / 2 : n;
        if (!set.chipShadow.isNull()) {
            for (std::size_t i = 0; i < backCount; ++i) {
                set.chipShadow.drawTo(xs + static_cast<std::int32_t>(i) * step, hc - set.columnVSpacing - shadowH,
                                      chipsPicture);
            }
            const std::int32_t frontX = twoRows ? xs + step / 2 : xs;
            for (std::size_t i = 0; i < frontCount; ++i) {
                set.chipShadow.drawTo(frontX + static_cast<std::int32_t>(i) * step, hc - shadowH, chipsPicture);
            }
        }
        std::set<std::size_t> used;
        auto drawColumn = [&](std::size_t index, std::int32_t x, std::int32_t y) {
            for (std::int64_t value : m_parsedChips[index]) {
                const auto cell = static_cast<int>(chipIndexByFunds(value));
                set.chipsImg.imageAt(cell, 0).drawTo(x, y, chipsPicture);
                y -= set.chipVSpacing;
            }
        };
        std::int32_t x = x0;
        for (std::size_t i = 0; i < backCount; ++i) {
            const std::size_t column = chips::takeTallestColumn(m_parsedChips, used);
            if (column == std::numeric_limits<std::size_t>::max()) break;
            drawColumn(column, x, hc - set.columnVSpacing - chipH - set.shadowVSpacing);
            x += step;
        }
        x = twoRows ? x0 + step / 2 : x0;
        for (;;) {
            const std::size_t column = chips::takeTallestColumn(m_parsedChips, used);
            if (column == std::numeric_limits<std::size_t>::max()) break;
            drawColumn(column, x, hc - chipH - set.shadowVSpacing);
            x += step;
        }
        if (!m_drawText) {
            target = chipsPicture;
        } else {
            const std::int32_t w = target.width();
            const std::int32_t y = m_textHeight > m_chipsHeight ? (m_textHeight - m_chipsHeight) / 2 : 0;
            if (m_textPlacement == kTextRight) {
                chipsPicture.drawTo(0, y, target);
            } else if (m_textPlacement == kTextLeft) {
                chipsPicture.drawTo(w - m_chipsWidth, y, target);
            } else {
                chipsPicture.drawTo((w - m_chipsWidth) / 2, 0, target);
            }
        }
    }
    if (m_drawText) drawText(target);
}

void CChipGraphicsData::drawText(scl::CImage& target) {
    const scl::CImage& plate = m_creationInfo->textBackground;
    const bool hasPlate = !plate.isNull();
    const std::int32_t w = target.width();
    const std::int32_t boxW = hasPlate ? std::max(m_textWidth, plate.width()) : m_textWidth;
    const std::int32_t boxH = hasPlate ? plate.height() : m_textHeight;
    const std::int32_t chipsH = m_drawChips ? m_chipsHeight : 0;
    std::int32_t left;
    std::int32_t y;
    if (m_textPlacement == kTextBelow) {
        // The box is centred on the picture, so that text and plate stay
        // centred together whatever the width of the chips.
        left = (w - boxW) / 2;
        y = chipsH + (m_drawChips ? m_creationInfo->vSpace : 0);
    } else {
        left = m_textPlacement == kTextRight ? w - boxW : 0;
        y = chipsH > boxH ? (chipsH - boxH) / 2 : 0;
    }
    if (y < 0) y = 0;
    if (hasPlate) {
        if (plate.width() >= m_textWidth) {
            plate.drawTo(left, y, target);
        } else {
            scl::CImage stretched;
            stretchThreeSlice(boxW, boxH, plate, stretched, true);
            stretched.drawTo(left, y, target);
        }
        y += (plate.height() - m_measuredTextHeight) / 2;
    }
    m_textBox = scl::CPosition(left, y, boxW, hasPlate ? m_measuredTextHeight + 1 : boxH, 0, 0);
    scl::CGraphicsText item(m_text);
    item.setFont(m_creationInfo->textFont);
    const std::uint32_t anchor = m_textPlacement > kTextRight ? kTextRight : m_textPlacement;
    scl::CPosition textPos(left, y, boxW, m_textBox.height, 0, 0);
    if (anchor == kTextBelow) textPos = scl::CPosition(left + scl::halfExtent(boxW), y, boxW, m_textBox.height, 1, 0);
    if (anchor == kTextRight) textPos = scl::CPosition(left + boxW, y, boxW, m_textBox.height, 2, 0);
    item.setTextPosition(textPos);
    item.drawTo(target);
}

// --- multi-pot group ------------------------------------------------------------

CMultiPotGraphicsData::CMultiPotGraphicsData() : divider("|") {}
CMultiPotGraphicsData::~CMultiPotGraphicsData() = default;

void CMultiPotGraphicsData::reset() {
    vertical = false;
    useChipBackgrounds = false;
    drawChips = true;
    background = scl::CImage();
    font = scl::CFont();
    divider = "|";
    spacing = 5;
    align = 1;
    valign = 1;
    m_composed = scl::CImage();
    m_chips.clear();
}

std::unique_ptr<CChipGraphicsData> CMultiPotGraphicsData::createChips(std::int64_t funds, std::uint32_t moneyType,
                                                                      std::int64_t smallBlind,
                                                                      const tvl::base::CStringUtf8& text,
                                                                      const CChipCreationInfo* info, bool drawText,
                                                                      std::uint32_t textPlacement) const {
    if (info == nullptr) throw tvl::base::ELogicError("CMultiPotGraphicsData: no chip creation info");
    if (!useChipBackgrounds && !info->textBackground.isNull()) {
        CChipCreationInfo plain = *info;
        plain.textBackground = scl::CImage();
        return std::make_unique<CChipGraphicsData>(funds, moneyType, smallBlind, text, &plain, drawText,
                                                   textPlacement, drawChips);
    }
    return std::make_unique<CChipGraphicsData>(funds, moneyType, smallBlind, text, info, drawText, textPlacement,
                                               drawChips);
}

void CMultiPotGraphicsData::addChips(std::int64_t funds, std::uint32_t moneyType, std::int64_t smallBlind,
                                     const tvl::base::CStringUtf8& text, const CChipCreationInfo* info,
                                     bool drawText, std::uint32_t textPlacement) {
    m_chips.push_back(createChips(funds, moneyType, smallBlind, text, info, drawText, textPlacement));
    m_composed = scl::CImage();
}

void CMultiPotGraphicsData::replaceChips(std::size_t idx, std::int64_t funds, std::uint32_t moneyType,
                                         std::int64_t smallBlind, const tvl::base::CStringUtf8& text,
                                         const CChipCreationInfo* info, bool drawText,
                                         std::uint32_t textPlacement) {
    m_chips.at(idx) = createChips(funds, moneyType, smallBlind, text, info, drawText, textPlacement);
    m_composed = scl::CImage();
}

void CMultiPotGraphicsData::removeLastChips() {
    if (!m_chips.empty()) m_chips.pop_back();
    m_composed = scl::CImage();
}

void CMultiPotGraphicsData::clearChips() {
    m_chips.clear();
    m_composed = scl::CImage();
}

CChipGraphicsData* CMultiPotGraphicsData::chipsAt(std::size_t index) const {
    return index < m_chips.size() ? m_chips[index].get() : nullptr;
}

const scl::CImage& CMultiPotGraphicsData::getImage() {
    if (!m_composed.isNull()) return m_composed;
    std::int32_t count = 0;
    std::int32_t contentW = 0;
    std::int32_t contentH = 0;
    for (const auto& item : m_chips) {
        if (item->isEmpty()) continue;
        ++count;
        if (vertical) {
            contentH += item->height();
            contentW = std::max(contentW, item->width());
        } else {
            contentW += item->width();
            contentH = std::max(contentH, item->height());
        }
    }
    if (count == 0) return m_composed;
    (vertical ? contentH : contentW) += (count - 1) * spacing;
    std::int32_t plateW = contentW;
    std::int32_t plateH = contentH;
    if (background.isNull()) {
        m_composed = scl::CImage(contentW, contentH);
    } else {
        if (!useChipBackgrounds) {
            const scl::CSize zero = measureText("0", font);
            if (vertical) {
                plateH += 2 * zero.height;
            } else {
                plateW += 2 * zero.width;
            }
        }
        plateW = std::max(plateW, background.width());
        plateH = std::max(plateH, background.height());
        stretchThreeSlice(plateW, plateH, background, m_composed, !vertical);
        if (m_composed.width() != plateW || m_composed.height() != plateH) {
            scl::CImage canvas(plateW, plateH);
            m_composed.drawTo(0, 0, canvas);
            m_composed = canvas;
        }
    }
    std::int32_t x = align == 2 ? plateW - contentW : align == 1 ? (plateW - contentW) / 2 : 0;
    const std::int32_t freeH = plateH - contentH;
    std::int32_t y = valign == 2 ? freeH : valign == 1 ? freeH - freeH / 2 : 0;
    bool first = true;
    for (const auto& item : m_chips) {
        if (item->isEmpty()) continue;
        if (!first && !divider.empty()) {
            scl::CGraphicsText text(divider);
            text.setFont(font);
            if (vertical) {
                const std::int32_t cy = y - (spacing - spacing / 2);
                text.setTextPosition(scl::CPosition(x + scl::halfExtent(contentW), cy, contentW, spacing, 1, 1));
            } else {
                const std::int32_t cx = x - (spacing - spacing / 2);
                text.setTextPosition(scl::CPosition(cx, y + scl::halfExtent(contentH), spacing, contentH, 1, 1));
            }
            text.drawTo(m_composed);
        }
        first = false;
        item->image().drawTo(x, y, m_composed);
        if (vertical) {
            y += item->height() + spacing;
        } else {
            x += item->width() + spacing;
        }
    }
    return m_composed;
}

}  // namespace gui
}  // namespace Poker
