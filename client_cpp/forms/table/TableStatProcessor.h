#pragma once

// The statistics of one table, written into the table window's statistics
// views: a rich text ("/statwindow") and a list ("/statlistview"), either of
// which may be missing. At a cash table they sum what the data model has
// recorded of the client's games at the table (hands, flops or streets, pots
// won, balance); at a tournament table they show the client's entry in the
// tournament (place, players, stacks). The processor is the list's event
// receiver and answers its rows. GUI thread only.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "scl/ui/itouchedlistview.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {
struct TableStatisticsRow;
namespace scl {
class IRichEdit;
}
namespace gui {
class CGameDataHelperBase;
class CResLoader;
class CSkinLS;
}  // namespace gui

namespace utils {

// One row of the statistics list: the cell description it asks for, the
// key of its colour, and its left and right texts.
struct CTableStatRow {
    CTableStatRow(const tvl::base::CStringUtf8& style, const tvl::base::CStringUtf8& colourKey,
                  const tvl::base::CStringUtf8& left, const tvl::base::CStringUtf8& right)
        : style(style), colourKey(colourKey), left(left), right(right) {}
    tvl::base::CStringUtf8 style;
    tvl::base::CStringUtf8 colourKey;
    tvl::base::CStringUtf8 left;
    tvl::base::CStringUtf8 right;
};

class CTableStatProcessor : public scl::ITouchedListViewEvents {
public:
    // Colour indexes of the statistics text, in the order of the colour
    // names the window loads the text view with ("caption", "flop", "pot").
    static constexpr int kCaptionColour = 0;
    static constexpr int kFlopColour = 1;
    static constexpr int kPotColour = 2;
    static constexpr std::uint32_t kDefaultColour = 0xFF000000u;

    // None of the pointers is owned; the list, when given, reports here.
    CTableStatProcessor(gui::CGameDataHelperBase* helper, const gui::CSkinLS* texts, scl::IRichEdit* window,
                        scl::ITouchedListView* list);
    ~CTableStatProcessor() override;
    CTableStatProcessor(const CTableStatProcessor&) = delete;
    CTableStatProcessor& operator=(const CTableStatProcessor&) = delete;

    // False for the games that have no table statistics: 66 to 70, 73, 75
    // to 78, 81, 85 and 94 (the game played now at a mixed table).
    bool hasStatistics() const;
    static bool hasStatistics(const gui::CGameDataHelperBase* helper);
    static bool gameHasStatistics(std::int32_t gameType);

    void resetColorSet();
    // The colours of the list rows from the "colorset" child of the node;
    // without one the defaults stay.
    void loadColorSet(const gui::CResLoader& loader, const tvl::base::CStringUtf8& nodePath);
    // Rebuilds the live views; a game without statistics leaves them as
    // they are.
    void update();
    // From now on only the current game counts (the reset button).
    void resetToCurrentGame();
    void reset() { resetToCurrentGame(); }

    std::uint32_t gameFilter() const { return m_gameFilter; }
    const std::vector<CTableStatRow>& rows() const { return m_rows; }
    std::uint32_t colourOf(const tvl::base::CStringUtf8& key) const;
    // The cell description the list draws a row with: the row's style, or
    // the nearest the list has, or its default (empty).
    static tvl::base::CStringUtf8 cellDescFor(const tvl::base::CStringUtf8& style,
                                              const std::vector<tvl::base::CStringUtf8>& names);

    // The list's events.
    int listViewCellCount(scl::ITouchedListView* list) override;
    tvl::base::CStringUtf8 listViewCellDescName(scl::ITouchedListView* list, int row, int column) override;
    void listViewCellData(scl::ITouchedListView* list, int row, int column, bool selected,
                          scl::CTouchedListViewCellData& data) override;
    void listViewCellClicked(scl::ITouchedListView* list, int row, int column, const scl::CPoint& point) override;

private:
    void appendStyledText(int colourIndex, bool bold, const tvl::base::CStringUtf8& text);
    void rebuildWindow();
    void writeTournamentText();
    void rebuildList();
    void appendLineGroup(const std::vector<TableStatisticsRow>& lines, const char* colourKey);
    void appendWindowLines(const std::vector<TableStatisticsRow>& lines, int colourIndex, bool trailingBreak);
    tvl::base::CStringUtf8 cashCaption() const;
    const CTableStatRow& rowAt(int row) const;

    gui::CGameDataHelperBase* m_helper;
    const gui::CSkinLS* m_texts;
    std::uint32_t m_gameFilter = 0;
    std::unordered_map<tvl::base::CStringUtf8, std::uint32_t> m_colours;
    std::vector<CTableStatRow> m_rows;
    scl::IRichEdit* m_window;
    scl::ITouchedListView* m_list;
};

}  // namespace utils
}  // namespace Poker
