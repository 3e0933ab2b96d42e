#include "scl/base/sclresizeinfo.h"

#include <algorithm>
#include <cmath>

namespace Poker {
namespace scl {

namespace detail_resizeinfo {

std::int32_t toInt(float value, bool round) {
    return static_cast<std::int32_t>(round ? std::round(value) : std::trunc(value));
}

}  // namespace detail_resizeinfo

CResizeInfo::CResizeInfo(std::uint32_t xMode, std::uint32_t yMode, std::uint32_t widthMode, std::uint32_t heightMode)
    : m_xMode(xMode), m_yMode(yMode), m_widthMode(widthMode), m_heightMode(heightMode) {}

std::uint32_t CResizeInfo::modeFromText(const tvl::base::CStringUtf8& text) {
    if (text == tvl::base::CStringUtf8("K")) return rmProportional;
    if (text == tvl::base::CStringUtf8("D")) return rmDelta;
    return rmFixed;
}

void CResizeInfo::addScaling(float from, float factor) {
    auto same = std::find_if(m_scaling.begin(), m_scaling.end(),
                             [from](const std::pair<float, float>& entry) { return entry.first == from; });
    if (same != m_scaling.end())
        same->second = factor;
    else
        m_scaling.emplace_back(from, factor);
    std::sort(m_scaling.begin(), m_scaling.end(),
              [](const std::pair<float, float>& a, const std::pair<float, float>& b) { return a.first < b.first; });
}

float CResizeInfo::scalingFactor(float ratio) const {
    // NaN (0 / 0) compares false everywhere and so takes no factor.
    if (ratio > 1.0f) {
        for (auto it = m_scaling.rbegin(); it != m_scaling.rend(); ++it)
            if (it->first <= ratio) return it->second;
    } else if (ratio < 1.0f) {
        for (const auto& entry : m_scaling)
            if (entry.first >= ratio) return entry.second;
    }
    return 1.0f;
}

std::int32_t CResizeInfo::scaleProportional(std::int32_t v, float ratio) const {
    float result = static_cast<float>(v) * ratio;
    result *= scalingFactor(ratio);
    return detail_resizeinfo::toInt(result, m_round);
}

std::int32_t CResizeInfo::scaleByDelta(std::int32_t v, std::int32_t delta) const {
    const std::int32_t w = v + delta;
    const float ratio = static_cast<float>(w) / static_cast<float>(v);
    return detail_resizeinfo::toInt(static_cast<float>(w) * scalingFactor(ratio), m_round);
}

float CImageResize::ratioX() const {
    return static_cast<float>(static_cast<double>(m_current.width) / static_cast<double>(m_original.width));
}

float CImageResize::ratioY() const {
    return static_cast<float>(static_cast<double>(m_current.height) / static_cast<double>(m_original.height));
}

std::int32_t CImageResize::scaleX(std::int32_t x) const {
    if (m_rule.m_xMode == CResizeInfo::rmDelta) return m_rule.scaleByDelta(x, m_current.width - m_original.width);
    if (m_rule.m_xMode == CResizeInfo::rmProportional) {
        float r = ratioX();
        if (m_rule.m_saveProportions && m_rule.m_scalePosOnProportionalResizing) r = std::min(r, ratioY());
        return m_rule.scaleProportional(x, r);
    }
    return x;
}

std::int32_t CImageResize::scaleY(std::int32_t y) const {
    if (m_rule.m_yMode == CResizeInfo::rmDelta) return m_rule.scaleByDelta(y, m_current.height - m_original.height);
    if (m_rule.m_yMode == CResizeInfo::rmProportional) {
        float r = ratioY();
        if (m_rule.m_saveProportions && m_rule.m_scalePosOnProportionalResizing) r = std::min(r, ratioX());
        return m_rule.scaleProportional(y, r);
    }
    return y;
}

std::int32_t CImageResize::scaleWidth(std::int32_t w) const {
    std::int32_t result = w;
    if (m_rule.m_widthMode == CResizeInfo::rmDelta) {
        result = m_rule.scaleByDelta(w, m_current.width - m_original.width);
    } else if (m_rule.m_widthMode == CResizeInfo::rmProportional) {
        float r = ratioX();
        if (m_rule.m_saveProportions) r = std::min(r, ratioY());
        result = m_rule.scaleProportional(w, r);
        // A full-width control stays exactly full width.
        if (w == m_original.width && std::abs(result - m_current.width) == 1) result = m_current.width;
    }
    if (w >= 1 && result < 1) result = 1;
    return result;
}

std::int32_t CImageResize::scaleHeight(std::int32_t h) const {
    std::int32_t result = h;
    if (m_rule.m_heightMode == CResizeInfo::rmDelta) {
        result = m_rule.scaleByDelta(h, m_current.height - m_original.height);
    } else if (m_rule.m_heightMode == CResizeInfo::rmProportional) {
        float r = ratioY();
        if (m_rule.m_saveProportions) r = std::min(r, ratioX());
        result = m_rule.scaleProportional(h, r);
        if (h == m_original.height && std::abs(result - m_current.height) == 1) result = m_current.height;
    }
    if (h >= 1 && result < 1) result = 1;
    return result;
}

void CImageResize::scalePoint(CPoint& point) const {
    point.x = scaleX(point.x);
    point.y = scaleY(point.y);
}

void CImageResize::scaleSize(CSize& size) const {
    size.width = scaleWidth(size.width);
    size.height = scaleHeight(size.height);
}

void CImageResize::scalePosition(CPosition& position) const {
    position.x = scaleX(position.x);
    position.y = scaleY(position.y);
    position.width = scaleWidth(position.width);
    position.height = scaleHeight(position.height);
}

double CImageResize::scaleFontSize(double size) const {
    if (m_rule.m_heightMode != CResizeInfo::rmProportional) return size;
    double r = ratioY();
    if (m_rule.m_saveProportions) r = std::min(r, static_cast<double>(ratioX()));
    const double result = size * r;
    if (size > 0.0 && result <= 0.0) return 1.0;
    return result;
}

}  // namespace scl
}  // namespace Poker
