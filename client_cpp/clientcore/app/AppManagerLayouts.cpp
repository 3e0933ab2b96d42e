#include "clientcore/app/AppManagerLayouts.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "clientcore/app/LocalData.h"

namespace Poker {
namespace cc {
namespace layouts {

using tvl::base::CStringUtf8;

const char* const kTileLayoutName = "TileLayout";
const char* const kCascadeLayoutName = "CascadeLayout";

namespace {

int roundToInt(double value) { return static_cast<int>(std::lround(value)); }

const char* const kSavedFields[4] = {"/x", "/y", "/w", "/h"};

CStringUtf8 tableKey(std::uint32_t playerId, const CStringUtf8& name, int index, int field) {
    return layoutsBaseKey(playerId) + "/" + name + "/Table" + CStringUtf8::fromUInt32(static_cast<std::uint32_t>(index)) +
           kSavedFields[field];
}

// Shrinks a screen's grid of (rows x cols) cells to about `want` windows,
// dropping rows before columns.
void shrinkGrid(int& rows, int& cols, int want) {
    while (rows * cols > want) {
        if (cols == 1) {
            rows = want;
            break;
        }
        if (rows == 1) {
            cols = want;
            break;
        }
        bool rowDropped = false;
        if ((rows - 1) * cols >= want) {
            --rows;
            rowDropped = true;
        }
        bool columnDropped = false;
        if (rows * (cols - 1) >= want) {
            --cols;
            columnDropped = true;
        }
        if (!columnDropped && !(rowDropped && rows * cols > want)) break;
    }
}

}  // namespace

bool tileMeasures(const scl::CSize& minContent, const scl::CSize& minWindow, const scl::CSize& frameExtra,
                  const scl::CSize& formExtra, TileMeasures& out) {
    if (minContent.width < 1 || minContent.height < 1) return false;
    scl::CSize window = minWindow;
    if (window.width < 1) window.width = minContent.width;
    if (window.height < 1) window.height = minContent.height;
    out.unit = scl::CSize(window.width + frameExtra.width, window.height + frameExtra.height);
    out.aspect = static_cast<double>(minContent.width) / static_cast<double>(minContent.height);
    out.fixed = scl::CSize(formExtra.width + frameExtra.width, formExtra.height + frameExtra.height);
    return true;
}

scl::CSize tileWindowSize(int cellWidth, int cellHeight, const TileMeasures& m) {
    int width = cellWidth;
    int height = m.fixed.height + roundToInt(static_cast<double>(cellWidth - m.fixed.width) / m.aspect);
    if (height > cellHeight) {
        height = cellHeight;
        width = m.fixed.width + roundToInt(static_cast<double>(cellHeight - m.fixed.height) * m.aspect);
    }
    return scl::CSize(width, height);
}

std::vector<TileGrid> planTileGrids(const std::vector<QRect>& screens, int windows, const TileMeasures& m) {
    std::vector<TileGrid> grids;
    if (windows <= 0 || m.unit.width < 1 || m.unit.height < 1) return grids;
    int left = windows;
    for (const QRect& screen : screens) {
        if (left <= 0) break;
        TileGrid grid;
        grid.area = screen;
        grid.cols = std::max(1, screen.width() / m.unit.width);
        grid.rows = std::max(1, screen.height() / m.unit.height);
        const int want = std::min(left, kMaxWindowsPerGrid);
        shrinkGrid(grid.rows, grid.cols, want);
        grid.count = std::min(grid.rows * grid.cols, want);
        left -= grid.count;
        grids.push_back(grid);
    }
    if (grids.empty()) return grids;

    // More windows than the grids take: grow the grids in turn.
    std::size_t g = 0;
    while (left > 0) {
        TileGrid& grid = grids[g];
        if (grid.count == grid.rows * grid.cols) {
            const int w1 = tileWindowSize(grid.area.width() / (grid.cols + 1), grid.area.height() / grid.rows, m).width;
            const int w2 = tileWindowSize(grid.area.width() / grid.cols, grid.area.height() / (grid.rows + 1), m).width;
            if (w1 < w2)
                ++grid.rows;
            else
                ++grid.cols;
        }
        const int take = std::min(grid.rows * grid.cols - grid.count, left);
        grid.count += take;
        left -= take;
        if (grid.count < grid.rows * grid.cols) {
            // The last windows did not fill this grid: pull windows of the
            // later grids into it, the last grid first.
            for (std::size_t later = grids.size() - 1; later > g; --later) {
                while (grids[later].count > 0 && grid.count < grid.rows * grid.cols) {
                    --grids[later].count;
                    ++grid.count;
                }
                if (grid.count == grid.rows * grid.cols) break;
            }
            break;
        }
        g = (g + 1) % grids.size();
    }
    return grids;
}

std::vector<QRect> tileRects(const std::vector<QRect>& screens, int windows, const TileMeasures& m) {
    std::vector<QRect> rects;
    for (const TileGrid& grid : planTileGrids(screens, windows, m)) {
        if (grid.count <= 0) break;
        const QRect& area = grid.area;
        scl::CSize size = tileWindowSize(area.width() / grid.cols, area.height() / grid.rows, m);
        int stepX = size.width;
        int stepY = size.height;
        if (size.width < m.unit.width || size.height < m.unit.height) {
            // Too small to be usable: windows keep the smallest size and overlap.
            size = m.unit;
            stepX = grid.cols >= 2 ? std::min(m.unit.width, (area.width() - m.unit.width) / (grid.cols - 1))
                                   : m.unit.width;
            stepY = grid.rows >= 2 ? std::min(m.unit.height, (area.height() - m.unit.height) / (grid.rows - 1))
                                   : m.unit.height;
        }
        for (int i = 0; i < grid.count; ++i) {
            int x = area.x() + (i % grid.cols) * stepX;
            int y = area.y() + (i / grid.cols) * stepY;
            if (grid.count == 1) {
                x += (area.width() - size.width) / 2;
                y += (area.height() - size.height) / 2;
            }
            rects.emplace_back(x, y, size.width, size.height);
        }
    }
    return rects;
}

scl::CSize cascadeWindowSize(const QRect& screen, int windows, const CascadeMeasures& m) {
    const int fx = m.frameExtra.width;
    const int fy = m.frameExtra.height;
    const int available = screen.height() - (std::max(windows, 1) - 1) * kCascadeStep;
    // Width for a given height at the design aspect; a design without
    // height has no aspect and gives only the fixed part.
    auto widthFor = [&](int height) {
        const float ratio = m.designSize.height > 0 ? static_cast<float>(m.designSize.width) /
                                                          static_cast<float>(m.designSize.height)
                                                    : 0.0f;
        return fx + m.formExtra.width +
               static_cast<int>(std::lround(static_cast<float>(height - fy - m.formExtra.height) * ratio));
    };
    scl::CSize size;
    if (available < m.designSize.height + fy) {
        size = scl::CSize(m.designSize.width + fx, m.designSize.height + fy);
        if (m.designSize.width + fx == 0) size.width = widthFor(available);
    } else if (available > m.scaledSize.height + fy) {
        size = scl::CSize(m.scaledSize.width + fx, m.scaledSize.height + fy);
        if (m.scaledSize.width + fx == 0) size.width = widthFor(available);
    } else {
        size = scl::CSize(widthFor(available), available);
    }
    return size;
}

std::vector<QRect> cascadeRects(const QRect& screen, int windows, const CascadeMeasures& m) {
    std::vector<QRect> rects;
    if (windows <= 0) return rects;
    const scl::CSize size = cascadeWindowSize(screen, windows, m);
    int x = screen.x();
    int y = screen.y();
    for (int i = 0; i < windows; ++i) {
        rects.emplace_back(x, y, size.width, size.height);
        if (x + kCascadeStep <= screen.x() + screen.width() - kCascadeStep) {
            x += kCascadeStep;
            y += kCascadeStep;
            if (y > screen.y() + screen.height() - size.height) y = screen.y();
        }
    }
    return rects;
}

bool positionsMatch(const scl::CPosition& a, const scl::CPosition& b, int tolerance) {
    return std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance &&
           std::abs(a.width - b.width) <= tolerance && std::abs(a.height - b.height) <= tolerance;
}

CStringUtf8 layoutsBaseKey(std::uint32_t playerId) {
    return CStringUtf8("PlayerSpecificOptions/") + CStringUtf8::fromUInt32(playerId) + "/TablesLayouts";
}

CStringUtf8 currentLayoutKey(std::uint32_t playerId) { return layoutsBaseKey(playerId) + "/CurrentLayout"; }

void storeCurrentLayout(CSettings& settings, std::uint32_t playerId, const CStringUtf8& name) {
    settings.setString(currentLayoutKey(playerId), name);
}

CStringUtf8 readCurrentLayout(const CSettings& settings, std::uint32_t playerId) {
    return settings.getString(currentLayoutKey(playerId), CStringUtf8());
}

void saveLayout(CSettings& settings, std::uint32_t playerId, const CStringUtf8& name,
                const std::vector<scl::CPosition>& frames) {
    settings.remove(layoutsBaseKey(playerId) + "/" + name);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const int index = static_cast<int>(i);
        settings.setInt(tableKey(playerId, name, index, 0), frames[i].x);
        settings.setInt(tableKey(playerId, name, index, 1), frames[i].y);
        settings.setInt(tableKey(playerId, name, index, 2), frames[i].width);
        settings.setInt(tableKey(playerId, name, index, 3), frames[i].height);
    }
}

std::vector<scl::CPosition> readLayout(const CSettings& settings, std::uint32_t playerId, const CStringUtf8& name) {
    std::vector<scl::CPosition> frames;
    for (int i = 0; i < kMaxSavedWindows; ++i) {
        const int x = settings.getInt(tableKey(playerId, name, i, 0), 0);
        const int y = settings.getInt(tableKey(playerId, name, i, 1), 0);
        const int w = settings.getInt(tableKey(playerId, name, i, 2), 0);
        const int h = settings.getInt(tableKey(playerId, name, i, 3), 0);
        if (x == 0 && y == 0 && w == 0 && h == 0) break;
        frames.emplace_back(x, y, w, h);
    }
    return frames;
}

std::vector<CStringUtf8> savedLayoutNames(const QStringList& allKeys, std::uint32_t playerId) {
    std::vector<CStringUtf8> names;
    const QString player = QString::number(playerId);
    QStringList seen;
    for (const QString& key : allKeys) {
        const QStringList parts = key.split(QLatin1Char('/'));
        if (parts.size() < 4 || parts[0] != QLatin1String("PlayerSpecificOptions") || parts[1] != player ||
            parts[2] != QLatin1String("TablesLayouts") || parts[3] == QLatin1String("CurrentLayout"))
            continue;
        if (seen.contains(parts[3])) continue;
        seen.append(parts[3]);
        const QByteArray utf8 = parts[3].toUtf8();
        names.emplace_back(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    }
    return names;
}

void CTableArrangement::start(std::uint32_t playerId, ELayoutKind kind, const CStringUtf8& name,
                              const CStringUtf8& stored) {
    m_kind = kind;
    m_positions.clear();
    m_name = name;
    if (std::unique_ptr<CSettings> settings = m_settings()) storeCurrentLayout(*settings, playerId, stored);
}

void CTableArrangement::tile(std::uint32_t playerId, const std::vector<IArrangedWindow*>& windows,
                             const std::vector<QRect>& screens) {
    start(playerId, lkTile, CStringUtf8(), kTileLayoutName);
    if (windows.empty()) return;
    const IArrangedWindow* first = windows.front();
    TileMeasures measures;
    if (!tileMeasures(first->minContentSize(), first->minWindowSize(), first->frameExtra(), first->formExtra(),
                      measures))
        return;
    const std::vector<QRect> rects = tileRects(screens, static_cast<int>(windows.size()), measures);
    for (std::size_t i = 0; i < rects.size() && i < windows.size(); ++i) {
        windows[i]->placeFrame(rects[i]);
        m_positions.push_back(windows[i]->framePosition());
    }
}

void CTableArrangement::cascade(std::uint32_t playerId, const std::vector<IArrangedWindow*>& windows,
                                const QRect& screen, const CascadeMeasures& measures) {
    start(playerId, lkCascade, CStringUtf8(), kCascadeLayoutName);
    if (windows.empty()) return;
    CascadeMeasures m = measures;
    m.frameExtra = windows.front()->frameExtra();
    m.formExtra = windows.front()->formExtra();
    const std::vector<QRect> rects = cascadeRects(screen, static_cast<int>(windows.size()), m);
    for (std::size_t i = 0; i < rects.size(); ++i) {
        windows[i]->placeFrame(rects[i]);
        m_positions.push_back(windows[i]->framePosition());
    }
}

void CTableArrangement::save(std::uint32_t playerId, const CStringUtf8& name,
                             const std::vector<IArrangedWindow*>& windows) {
    start(playerId, lkSaved, name, name);
    if (windows.empty()) return;
    for (const IArrangedWindow* window : windows) m_positions.push_back(window->framePosition());
    if (std::unique_ptr<CSettings> settings = m_settings()) saveLayout(*settings, playerId, name, m_positions);
}

void CTableArrangement::apply(std::uint32_t playerId, const CStringUtf8& name,
                              const std::vector<IArrangedWindow*>& windows) {
    start(playerId, lkSaved, name, name);
    std::vector<scl::CPosition> stored;
    if (std::unique_ptr<CSettings> settings = m_settings()) stored = readLayout(*settings, playerId, name);
    for (std::size_t i = 0; i < stored.size(); ++i) {
        if (i < windows.size()) {
            windows[i]->placeFrame(QRect(stored[i].x, stored[i].y, stored[i].width, stored[i].height));
            m_positions.push_back(windows[i]->framePosition());
        } else {
            // A place kept for a window opened later.
            m_positions.push_back(stored[i]);
        }
    }
}

void CTableArrangement::validate(const std::vector<IArrangedWindow*>& windows, const IArrangedWindow* except) {
    if (m_positions.empty() || windows.empty()) return;
    for (const IArrangedWindow* window : windows) {
        if (window == except) continue;
        const scl::CPosition frame = window->framePosition();
        const bool placed = std::any_of(m_positions.begin(), m_positions.end(),
                                        [&](const scl::CPosition& p) { return positionsMatch(frame, p, 1); });
        if (!placed) {
            m_kind = lkNone;
            m_positions.clear();
            m_name = CStringUtf8();
            return;
        }
    }
}

bool CTableArrangement::freePosition(const std::vector<IArrangedWindow*>& windows, scl::CPosition& out) const {
    for (const scl::CPosition& place : m_positions) {
        const bool taken = std::any_of(windows.begin(), windows.end(), [&](const IArrangedWindow* window) {
            return positionsMatch(window->framePosition(), place, 1);
        });
        if (!taken) {
            out = place;
            return true;
        }
    }
    return false;
}

void CTableArrangement::resetAfterLogout(std::uint32_t playerId, const std::vector<IArrangedWindow*>& windows) {
    validate(windows, nullptr);
    if (m_kind != lkNone) return;
    if (std::unique_ptr<CSettings> settings = m_settings()) storeCurrentLayout(*settings, playerId, CStringUtf8());
}

}  // namespace layouts
}  // namespace cc
}  // namespace Poker
