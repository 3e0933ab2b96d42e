#pragma once

// The objects every table window owns for the controls it shares with all
// other table windows: the table-layout menu, the lobby chat processor, and
// the event sinks through which the common part hears its check boxes, rich
// edits and combo boxes. The controls themselves are members of the common
// part (ITableDialogCommon); the window template makes them.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "common/records/ChatMessageInfo.h"
#include "scl/base/sclfont.h"
#include "scl/base/sclimage.h"
#include "scl/sclbuttonsgroup.h"
#include "scl/ui/ibutton.h"
#include "scl/ui/icheckbox.h"
#include "scl/ui/icombobox.h"
#include "scl/ui/imenu.h"
#include "scl/ui/irichedit.h"
#include "scl/ui/istatic.h"
#include "scl/ui/itouchedlistview.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {
namespace gui {
class CResLoader;
class IPokerDialog;
}  // namespace gui

namespace forms {

class ITableDialogCommon;

// The handlers the table window routes the data model's notifications to
// (one at most per notification).
enum class ETableNotification {
    none,
    connected, disconnected, sitDownBuyInRange, lobbyStateUpdated, authorizationStateUpdated, accountUpdated,
    seatReserved, playerSeated, customTextMessage, lobbyChatUnread, chatReply, playActionReply,
    destroyClubTableReply, reserveSeatReply, clubTableParticipationRequest, tournamentUpdated,
    tournamentLevelUpdate, gameUpdated, tableUpdated, playerTournamentStatus, tournamentCommandDone,
    tournamentCommandFailed, rebuyNotification, gameStepsStored, gameNew, gameNewRound, gameActionsChanged,
    gameWaitStarted, gameDealStarted, gameShowDownStarted, gameShowResultsStarted, mixedGameTypeChanged,
    playerDataChanged, tableWindowsChanged, lobbyCustomTextMessage, otherTableChanged, serverMessage,
};

// What a button, a hyperlink or a menu item of the table window asks for,
// once its id has been looked up (the value is the command's argument: a
// seat, an item's value, a control id, a player action).
enum class ETableCommand {
    // buttons
    actionButton, chatSettings, lobby, home, back, backAnywhere, sideTab, resetStatistics, replay, joinWaitList,
    leaveWaitList, standUp, combinationsHelp, sitOut, popupMenu, expandChat, options, emoticons,
    specialChatFeatures, rebuyAddon, takeRandomSeat, account, wallet, tournamentInfo, resumeClub,
    requestTableState, chatTab, authorizedToBuyIn, gameResults, miniGames, tableInfo, realTimeResults, casino,
    settingsMenu, waitingListPanel, addMoney, rebuy, returnMoney, rebuy2x,
    // hyperlinks
    handReplay,
    // menu items
    option, dealerChatToggle, transfer, avatar, playerNote, sitDownHere, favoriteSeat, sitOutOnAllTables,
    sitInOnAllTables, aboutStatistics, disableStatistics, hideAvatar, disableBacklight, chooseCustomColor,
    hidePopupChat, blockChat, reportChat, countAndExit, backlightColour,
};

// The table-layout menu of a table window (tile, cascade, saved layouts) and
// the buttons that open it.
class CTableLayoutMenuContainer {
public:
    static constexpr std::uint32_t kLayoutButtonId = 31690;
    static constexpr std::uint32_t kTileButtonId = 31691;
    static constexpr std::uint32_t kCascadeButtonId = 31692;

    explicit CTableLayoutMenuContainer(gui::IPokerDialog* owner);
    ~CTableLayoutMenuContainer();
    CTableLayoutMenuContainer(const CTableLayoutMenuContainer&) = delete;
    CTableLayoutMenuContainer& operator=(const CTableLayoutMenuContainer&) = delete;

    gui::IPokerDialog* owner() const { return m_owner; }
    // The layout button (required) and, where the skin has them, the tile
    // and cascade buttons, captioned for the Chinese games when asked.
    void LoadSkin(bool chinese);

    scl::IButton* layoutButton() const { return m_btnLayout.get(); }
    scl::IButton* tileButton() const { return m_btnTile.get(); }
    scl::IButton* cascadeButton() const { return m_btnCascade.get(); }
    scl::IMenu* menu() const { return m_menu.get(); }

private:
    gui::IPokerDialog* m_owner;
    std::unique_ptr<scl::IMenu> m_menu;
    std::unique_ptr<scl::IButton> m_btnLayout;
    std::unique_ptr<scl::IButton> m_btnTile;
    std::unique_ptr<scl::IButton> m_btnCascade;
};

// Routes the events of the common part's check boxes, rich edits, combo
// boxes and statistics list to the common part: to its own handlers of
// these interfaces when it has them, else to its plain hooks. (The toolkit
// wants a sink for every list; until the statistics fill it, it is empty.)
class CTableControlSinks : public scl::ICheckBoxEvents,
                           public scl::IRichEditEvents,
                           public scl::IComboBoxEvents,
                           public scl::ITouchedListViewEvents {
public:
    explicit CTableControlSinks(ITableDialogCommon& owner) : m_owner(owner) {}
    ~CTableControlSinks() override = default;

    void checkBoxClicked(scl::ICheckBox* checkBox) override;
    bool richEditLinkActivated(scl::IRichEdit* edit, const tvl::base::CStringUtf8& url) override;
    void richEditTextChanged(scl::IRichEdit* edit) override;
    void richEditContextMenuRequested(scl::IRichEdit* edit, const scl::CPoint& globalPos,
                                      const scl::CPoint& localPos) override;
    void comboBoxSelectionChanged(scl::IComboBox* comboBox, int index) override;
    void comboBoxPopupWillShow(scl::IComboBox* comboBox) override;
    int listViewCellCount(scl::ITouchedListView* list) override;
    void listViewCellData(scl::ITouchedListView* list, int row, int column, bool selected,
                          scl::CTouchedListViewCellData& data) override;

private:
    ITableDialogCommon& m_owner;
};

// What the table's chat panel (the plain one or the one with chat tabs)
// hears of the player's table options; a panel that shows dealer lines
// implements it beside its panel interface.
class ITableChatOptionsSink {
public:
    virtual ~ITableChatOptionsSink() = default;
    virtual void setDisableDealerChatMessages(bool disabled) = 0;
};

}  // namespace forms

namespace utils {

// The lobby chat as a table window shows it: the columns read from the
// skin and the messages written into the window's lobby chat view.
class LobbyChatProcessor {
public:
    // The skin's column texts, as the skin writes them.
    struct SColumn {
        tvl::base::CStringUtf8 id;
        tvl::base::CStringUtf8 width;
        tvl::base::CStringUtf8 textColor;
        tvl::base::CStringUtf8 align;
    };
    // At most this many of the newest lines are in the table.
    static constexpr std::uint64_t kMaxRows = 300;

    LobbyChatProcessor(gui::IPokerDialog* parent, scl::IRichEdit* chatView);
    ~LobbyChatProcessor();
    LobbyChatProcessor(const LobbyChatProcessor&) = delete;
    LobbyChatProcessor& operator=(const LobbyChatProcessor&) = delete;

    // Clears the columns and reads each "col" child of the node ("id",
    // "width", "align", "textColor"; a missing one stays empty).
    void loadColumns(const gui::CResLoader& loader, const tvl::base::CStringUtf8& path);
    const std::vector<SColumn>& columns() const { return m_columns; }
    gui::IPokerDialog* parent() const { return m_parent; }
    scl::IRichEdit* chatView() const { return m_chatView; }

    // A new table: no rows, the player's chat font, then every stored line.
    void init();
    // The view's font with the player's chat text size and weight.
    void loadFont();
    // Rows for the lines stored since the last call; the view shows them.
    void updateMessages();
    // The table and the font put on the view again (after its layout
    // changed).
    void applyToView();
    // The store index of the line in a row; -1 for a row not in the table.
    std::int32_t getMessageIndex(std::int32_t row) const;
    const tvl::base::CStringUtf8& html() const { return m_html; }

private:
    scl::IWindow* liveView() const;
    void appendRow(const Poker::CChatMessageInfo& line);

    gui::IPokerDialog* m_parent;
    scl::IRichEdit* m_chatView;
    scl::CFont m_font;
    bool m_fontLoaded = false;
    std::vector<SColumn> m_columns;
    tvl::base::CStringUtf8 m_html;
    std::int32_t m_nextMessage = 0;
    std::vector<std::int32_t> m_rowMessages;
};

}  // namespace utils
}  // namespace Poker
