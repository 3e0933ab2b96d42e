#pragma once

// The geometry and the stored form of the table-window arrangements of the
// application manager: tiling over every screen, cascading down the primary
// screen and the named layouts the player saves. Everything here is plain
// arithmetic over rectangles and settings keys, so that the manager only
// collects its windows, measures the first one and moves each window to the
// rectangle it is given.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <QtCore/QRect>
#include <QtCore/QStringList>

#include "scl/base/sclposition.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {
namespace cc {

class CSettings;

namespace layouts {

// The arrangement in use: none, tile, cascade or a saved layout.
enum ELayoutKind : std::uint32_t { lkNone = 0, lkTile = 1, lkCascade = 2, lkSaved = 3 };

// What the current-layout key holds for the two computed arrangements.
extern const char* const kTileLayoutName;     // "TileLayout"
extern const char* const kCascadeLayoutName;  // "CascadeLayout"

// The cascade moves every next window this far right and down.
constexpr int kCascadeStep = 40;
// A tiling grid takes at most this many windows before grids are enlarged.
constexpr int kMaxWindowsPerGrid = 6;
// A saved layout is read back for at most this many windows.
constexpr int kMaxSavedWindows = 100;

// Measures of a table window for tiling.
struct TileMeasures {
    scl::CSize unit;    // smallest cell: minimum window size plus the frame
    double aspect = 1;  // width / height of the minimum content size
    scl::CSize fixed;   // the part of a window that does not scale (form and frame extras)
};

// From the first window: its minimum content size, its minimum window size
// (a side below 1 falls back to the content's), the frame extra (frame size
// less geometry size) and the form extra. False when the content size has no
// area: there is nothing to tile by.
bool tileMeasures(const scl::CSize& minContent, const scl::CSize& minWindow, const scl::CSize& frameExtra,
                  const scl::CSize& formExtra, TileMeasures& out);

// The window size that fits a cell of (cellWidth, cellHeight) keeping the aspect.
scl::CSize tileWindowSize(int cellWidth, int cellHeight, const TileMeasures& m);

struct TileGrid {
    QRect area;  // the screen's available geometry
    int cols = 1;
    int rows = 1;
    int count = 0;  // windows placed on this grid
};

// The grids, one per screen in the given order, that hold `windows` windows.
// Grids that lose all their windows to an enlarged grid keep a count of 0.
std::vector<TileGrid> planTileGrids(const std::vector<QRect>& screens, int windows, const TileMeasures& m);

// The frame rectangle of every window in arrangement order.
std::vector<QRect> tileRects(const std::vector<QRect>& screens, int windows, const TileMeasures& m);

// Measures of a table window for cascading.
struct CascadeMeasures {
    scl::CSize designSize;  // the size the table skin was designed for
    scl::CSize scaledSize;  // the size it is scaled to
    scl::CSize frameExtra;
    scl::CSize formExtra;
};

// The size every window of a cascade of `windows` windows gets on `screen`.
scl::CSize cascadeWindowSize(const QRect& screen, int windows, const CascadeMeasures& m);
// The frame rectangle of every window in arrangement order.
std::vector<QRect> cascadeRects(const QRect& screen, int windows, const CascadeMeasures& m);

// True when x, y, width and height each differ by at most `tolerance`.
bool positionsMatch(const scl::CPosition& a, const scl::CPosition& b, int tolerance);

// "PlayerSpecificOptions/<player id>/TablesLayouts".
tvl::base::CStringUtf8 layoutsBaseKey(std::uint32_t playerId);
// The current-layout key below the base: ".../CurrentLayout".
tvl::base::CStringUtf8 currentLayoutKey(std::uint32_t playerId);

void storeCurrentLayout(CSettings& settings, std::uint32_t playerId, const tvl::base::CStringUtf8& name);
tvl::base::CStringUtf8 readCurrentLayout(const CSettings& settings, std::uint32_t playerId);

// Replaces everything stored under the layout's name by the given frames,
// one group ".../<name>/Table<i>/x|y|w|h" per window, i from 0.
void saveLayout(CSettings& settings, std::uint32_t playerId, const tvl::base::CStringUtf8& name,
                const std::vector<scl::CPosition>& frames);
// The stored frames in order, up to the first group whose four values are
// all 0 (or absent), and never more than kMaxSavedWindows.
std::vector<scl::CPosition> readLayout(const CSettings& settings, std::uint32_t playerId,
                                       const tvl::base::CStringUtf8& name);
// The names of the saved layouts among the store's keys, each once in the
// order of first appearance; the current-layout key is no layout.
std::vector<tvl::base::CStringUtf8> savedLayoutNames(const QStringList& allKeys, std::uint32_t playerId);

// A window the arrangement moves: a table, preview, replay or casino window.
class IArrangedWindow {
public:
    virtual ~IArrangedWindow() = default;
    // The window with its frame.
    virtual scl::CPosition framePosition() const = 0;
    // Frame size less geometry size.
    virtual scl::CSize frameExtra() const = 0;
    // What the form adds around its content.
    virtual scl::CSize formExtra() const = 0;
    virtual scl::CSize minContentSize() const = 0;
    virtual scl::CSize minWindowSize() const = 0;
    // Restores the window from minimised or maximised state, moves its frame
    // to the rectangle (on that rectangle's screen) and raises it.
    virtual void placeFrame(const QRect& frame) = 0;
};

// The arrangement in use and its places: what the application manager keeps
// between its operations. The windows are given front-most first; the
// player's settings are written through a short-lived store each time.
class CTableArrangement {
public:
    using TSettingsFactory = std::function<std::unique_ptr<CSettings>()>;

    explicit CTableArrangement(TSettingsFactory settings) : m_settings(std::move(settings)) {}

    void tile(std::uint32_t playerId, const std::vector<IArrangedWindow*>& windows, const std::vector<QRect>& screens);
    void cascade(std::uint32_t playerId, const std::vector<IArrangedWindow*>& windows, const QRect& screen,
                 const CascadeMeasures& measures);
    void save(std::uint32_t playerId, const tvl::base::CStringUtf8& name, const std::vector<IArrangedWindow*>& windows);
    void apply(std::uint32_t playerId, const tvl::base::CStringUtf8& name,
               const std::vector<IArrangedWindow*>& windows);
    // Ends the arrangement when a window (other than the excepted one) lies
    // on none of its places, within one pixel. The stored name stays.
    void validate(const std::vector<IArrangedWindow*>& windows, const IArrangedWindow* except);
    // After the log-out closed the windows: a broken arrangement is
    // forgotten in the settings as well.
    void resetAfterLogout(std::uint32_t playerId, const std::vector<IArrangedWindow*>& windows);

    // The first place, in arrangement order, that none of the windows lies
    // on (within one pixel); false when all are taken.
    bool freePosition(const std::vector<IArrangedWindow*>& windows, scl::CPosition& out) const;

    // No arrangement and no places any more, the stored setting untouched
    // (the player has logged out).
    void forget() {
        m_kind = lkNone;
        m_positions.clear();
        m_name = tvl::base::CStringUtf8();
    }
    ELayoutKind kind() const { return m_kind; }
    const std::vector<scl::CPosition>& positions() const { return m_positions; }
    const tvl::base::CStringUtf8& name() const { return m_name; }

private:
    void start(std::uint32_t playerId, ELayoutKind kind, const tvl::base::CStringUtf8& name,
               const tvl::base::CStringUtf8& stored);

    TSettingsFactory m_settings;
    ELayoutKind m_kind = lkNone;
    std::vector<scl::CPosition> m_positions;
    tvl::base::CStringUtf8 m_name;
};

}  // namespace layouts
}  // namespace cc
}  // namespace Poker
