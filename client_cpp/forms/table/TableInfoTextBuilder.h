#pragma once

// The information text of one table, written into a rich edit (the table
// window's "/infowindow", or the table information panel's view). A cash
// table shows the lines of the skin's table information text, with the
// server's disconnect time put into the line that asks for it; a tournament
// table shows what the table knows of its tournament (seating, or the
// current stakes, the client's place, the disconnect time and the next
// level), then the pointer to the tournament lobby; a mixed-game table or
// tournament ends with the mixed game's title and one italic line per game.
// Each build rewrites the whole text and keeps the reader's scroll position.
// GUI thread only.

#include <cstdint>

#include "tvl/Core/StringUtf8.h"

namespace Poker {
namespace scl {
class IRichEdit;
}
namespace gui {
class CGameDataHelperBase;
class CResLoader;
class CSkinLSBase;
}  // namespace gui

namespace utils {

class CTableInfoTextBuilder {
public:
    // The node of the skin's table information text.
    static constexpr const char* kTextNode = "/texts/text[type=table-info]";

    // None of the pointers is owned; each may be null (nothing is written
    // without a window, nothing is read without the helper).
    CTableInfoTextBuilder(gui::CGameDataHelperBase* helper, const gui::CResLoader* loader,
                          const gui::CSkinLSBase* texts, scl::IRichEdit* window);
    virtual ~CTableInfoTextBuilder();
    CTableInfoTextBuilder(const CTableInfoTextBuilder&) = delete;
    CTableInfoTextBuilder& operator=(const CTableInfoTextBuilder&) = delete;

    // Rewrites the text; does nothing while the window has no window object.
    // At a cash table a skin text that cannot be read leaves the lines read
    // so far; at a tournament table errors reach the caller.
    void buildTableInfoText();

    // The skin loader the cash table's lines are read from.
    const gui::CResLoader* resLoader() const { return m_loader; }

protected:
    // Seconds since the epoch, the clock of the level updates' stamps; tests
    // fix it.
    virtual std::int64_t nowSeconds() const;

private:
    // Appends one line ("\n" added).
    void appendLine(const tvl::base::CStringUtf8& text);
    // The tournament's lines; answers the tournament's mixed-game name, or
    // nothing (false) when the data model does not know the tournament.
    bool writeTournamentLines(tvl::base::CStringUtf8& mixedGameName);
    void writeCashLines(std::uint32_t disconnectTimeout);
    void writeMixedGameLines(const tvl::base::CStringUtf8& mixedGameName);
    // The stakes text of a level: unit cost (and ante) in Chinese poker,
    // else blinds or stakes with or without ante.
    tvl::base::CStringUtf8 stakesText(bool chinese, bool anteOnly, std::int64_t blind, std::int64_t bigBlind,
                                      std::int64_t ante) const;
    tvl::base::CStringUtf8 string(const char* key) const;
    std::uint32_t disconnectTimeout() const;

    gui::CGameDataHelperBase* m_helper;
    const gui::CResLoader* m_loader;
    const gui::CSkinLSBase* m_texts;
    scl::IRichEdit* m_window;
};

}  // namespace utils
}  // namespace Poker
