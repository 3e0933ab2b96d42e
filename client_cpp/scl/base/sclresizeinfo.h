#pragma once

// Stretch rules of skins and the mapping of coordinates, sizes and font sizes
// from a form's designed size to its current one.

#include <cstdint>
#include <utility>
#include <vector>

#include "scl/base/sclposition.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {
namespace scl {

class CResizeInfo {
public:
    // Modes of one coordinate or size: fixed, shifted by the window's growth
    // (skin letter "D") or proportional to it ("K").
    enum EMode : std::uint32_t { rmFixed = 0, rmDelta = 1, rmProportional = 2 };

    std::uint32_t m_xMode = rmFixed;
    std::uint32_t m_yMode = rmFixed;
    std::uint32_t m_widthMode = rmFixed;
    std::uint32_t m_heightMode = rmFixed;
    bool m_applyToScaled = false;
    bool m_saveProportions = false;
    bool m_scalePosOnProportionalResizing = false;
    tvl::base::CStringUtf8 m_scalingTemplate;
    bool m_round = false;
    // (from, factor), sorted by from, no two equal froms.
    std::vector<std::pair<float, float>> m_scaling;

    CResizeInfo() = default;
    CResizeInfo(std::uint32_t xMode, std::uint32_t yMode, std::uint32_t widthMode, std::uint32_t heightMode);

    // The mode of a skin letter: "K" proportional, "D" shifted, else fixed.
    static std::uint32_t modeFromText(const tvl::base::CStringUtf8& text);

    void addScaling(float from, float factor);
    void clearScaling() { m_scaling.clear(); }
    // The table's correction factor for a ratio (1 when none applies).
    float scalingFactor(float ratio) const;

    std::int32_t scaleProportional(std::int32_t v, float ratio) const;
    std::int32_t scaleByDelta(std::int32_t v, std::int32_t delta) const;
};

class CImageResize {
public:
    CImageResize() = default;
    CImageResize(const CSize& original, const CSize& current) : m_original(original), m_current(current) {}
    CImageResize(const CSize& original, const CSize& current, const CResizeInfo& rule)
        : m_original(original), m_current(current), m_rule(rule) {}

    void setSizes(const CSize& original, const CSize& current) {
        m_original = original;
        m_current = current;
    }
    void setResizeInfo(const CResizeInfo& rule) { m_rule = rule; }
    const CResizeInfo& getResizeInfo() const { return m_rule; }
    const CSize& getOriginalSize() const { return m_original; }
    const CSize& getCurrentSize() const { return m_current; }

    std::int32_t scaleX(std::int32_t x) const;
    std::int32_t scaleY(std::int32_t y) const;
    std::int32_t scaleWidth(std::int32_t w) const;
    std::int32_t scaleHeight(std::int32_t h) const;
    void scalePoint(CPoint& point) const;
    void scaleSize(CSize& size) const;
    void scalePosition(CPosition& position) const;
    double scaleFontSize(double size) const;

private:
    float ratioX() const;
    float ratioY() const;

    CSize m_original;
    CSize m_current;
    CResizeInfo m_rule;
};

}  // namespace scl
}  // namespace Poker
