#pragma once

// What the common table window needs of the floating panels it keeps: the
// panels themselves belong to the table panels and the chat; the window only
// recognises them by these interfaces when they open and close.
//
// The second half declares the panels and dialogs the window's buttons open
// whose forms are not part of the program yet. Each has the factory the
// window calls; until the form exists the factory answers null, and the
// window opens nothing (it says so once in its log).

#include <cstdint>
#include <functional>

#include "tvl/Core/StringUtf8.h"

namespace Poker {
class CChatMessageInfo;
class CClientSeat;
class CTableInfoPermanent;
namespace cc {
class CNotificationPump;
}
namespace cdm {
class CClientDataModel;
}
namespace gui {
class CResLoader;
class IPokerDialog;
class IPokerPanel;
class ITableDialogBase;
}  // namespace gui
namespace scl {
class IButton;
class IControl;
class IWindow;
}  // namespace scl

namespace forms {

class ITableDialogCommon;
class ITableSitOutPanel;
class ITableChatViewProvider;

// The spin-and-go prize slot machine shown on a tournament sit-down.
class ISpinAndGoSlotMachinePanel {
public:
    virtual ~ISpinAndGoSlotMachinePanel() = default;
    // Stops the rolling before the panel is closed by a click outside it.
    virtual void stopRolling() = 0;
};

// What every side panel's factory is given: the window's back end (0
// widgets, 1 Qt Quick), its data model and pump, and the window itself.
struct CSidePanelHost {
    int uiKind = 0;
    cdm::CClientDataModel* dataModel = nullptr;
    cc::CNotificationPump* pump = nullptr;
    ITableDialogCommon* window = nullptr;
};

// What the chat panels are made over besides their host.
struct CChatPanelSources {
    const Poker::CTableInfoPermanent* table = nullptr;
    gui::ITableDialogBase* tableBase = nullptr;
    ITableChatViewProvider* viewProvider = nullptr;
    // "%1" the line's time, "%2" its author, "%3" the text.
    tvl::base::CStringUtf8 historyFormat;
    // Kept by the panel for its own use.
    bool keepValue = false;
    int extraValue = 0;
};

// The table chat in a panel of its own.
class ITableChatPanel {
public:
    virtual ~ITableChatPanel() = default;
    // The panel stays under the expand-chat button instead of over it.
    virtual bool keepsBelowExpandButton() const { return false; }
    static gui::IPokerPanel* create(const CSidePanelHost& host, const CChatPanelSources& sources);
};

// The table chat and the lobby chat in one panel with its own chat tabs.
class ITableChatSelectorPanel {
public:
    virtual ~ITableChatSelectorPanel() = default;
    // The control id of its pushed chat tab (11765 table chat, 11766 lobby chat).
    virtual int pushedChatTab() const = 0;
    // Pushes its chat tab of the control id.
    virtual void selectChatTab(int controlId) { static_cast<void>(controlId); }
    // The table chat lines the player has not read.
    virtual void setUnreadTableChat(std::uint32_t count) { static_cast<void>(count); }
    virtual bool keepsBelowExpandButton() const { return false; }
    static gui::IPokerPanel* create(const CSidePanelHost& host, const CChatPanelSources& sources);
};

// A text message of the server shown in a panel over the table.
class ICustomTextMessagePanel {
public:
    virtual ~ICustomTextMessagePanel() = default;
};

// --- panels and dialogs still to come ----------------------------------------------------------

// The in-table menu built from a skin node ("/popupmenu", "/popupsettingsmenu").
class ITableMenuPanel {
public:
    virtual ~ITableMenuPanel() = default;
    static gui::IPokerPanel* create(const CSidePanelHost& host, const tvl::base::CStringUtf8& node);
};

// The menu of one player at the table; `report` reports that player's chat
// by the seat it is given.
class ITablePlayerMenuPanel {
public:
    virtual ~ITablePlayerMenuPanel() = default;
    static gui::IPokerPanel* create(const CSidePanelHost& host, gui::CResLoader& loader,
                                    const Poker::CTableInfoPermanent& table, std::uint32_t playerId,
                                    bool reportAllowed, const std::function<void(std::uint64_t seat)>& report,
                                    const tvl::base::CStringUtf8& formNodePath);
};

// The special chat features (fast messages, seat emoji and the like).
class ISpecialChatFeaturesPanel {
public:
    virtual ~ISpecialChatFeaturesPanel() = default;
    static gui::IPokerPanel* create(const CSidePanelHost& host);
};

// The player's account pages, laid out with the main lobby's skin.
class IPlayerAccountNavControllerPanel {
public:
    virtual ~IPlayerAccountNavControllerPanel() = default;
    static gui::IPokerPanel* create(const CSidePanelHost& host);
};

// The wallet of the table ("/wallet_table_panel", "/wallet_table_panel_xphone").
class IWalletPanel {
public:
    virtual ~IWalletPanel() = default;
    static gui::IPokerPanel* create(const CSidePanelHost& host, const tvl::base::CStringUtf8& node);
};

// The help on the game's combinations.
class ITableCombinationsHelpPanel {
public:
    virtual ~ITableCombinationsHelpPanel() = default;
    static gui::IPokerPanel* create(const CSidePanelHost& host);
};

// The table chat's view: the chat history the chat panels show, rendered
// into the chat web view once it has loaded.
class ITableChatViewProvider {
public:
    virtual ~ITableChatViewProvider() = default;
    // Whether the view shows the dealer's lines; refreshes the view when it
    // has loaded.
    virtual void setShowDealerMessages(bool shown) = 0;
    virtual void addMessage(const Poker::CChatMessageInfo& record) = 0;
    virtual void clearQueuedItems() = 0;
    virtual void rebuildFromStoredMessages() = 0;
    // The table chat's processor takes the window's chat input controls
    // (each may be null; the second is reserved and always null) and
    // enables them by the chat's rules.
    virtual void enableControls(scl::IControl* edit, scl::IControl* reserved, scl::IButton* emoticons,
                                scl::IButton* specialFeatures) {
        static_cast<void>(edit);
        static_cast<void>(reserved);
        static_cast<void>(emoticons);
        static_cast<void>(specialFeatures);
    }
    // A skin load renews the web chat view: a live one is destroyed and the
    // view is made again, stacked below the given window.
    virtual void renewChatView(scl::IWindow* below) { static_cast<void>(below); }
    // The view of the window's table; null until the chat view exists.
    static ITableChatViewProvider* create(ITableDialogCommon& window);
};

// The sit-out panel of the away seat; null until the panel exists.
ITableSitOutPanel* createTableSitOutPanel(ITableDialogCommon& window, const Poker::CClientSeat& seat);

// The buy-in dialog in add-money mode and the return-cash dialog over the
// window (their outcome is read through ISeatCashDialog and
// ISeatReturnCashDialog when they close); null until the forms exist.
gui::IPokerDialog* createAddMoneyCashDialog(const CSidePanelHost& host, std::uint32_t tableId,
                                            std::uint32_t entryIdx, gui::ITableDialogBase* tableBase);
gui::IPokerDialog* createSeatReturnCashDialog(const CSidePanelHost& host, std::uint32_t tableId);

// The list of the table's hands to replay, and the options of a table (the
// single options dialog, made when missing); null until the forms exist.
gui::IPokerDialog* createTableGameSelectorDialog(cc::CNotificationPump* pump, std::uint32_t tableId,
                                                 std::uint32_t entryIdx, std::uint32_t seatRotation);
gui::IPokerDialog* showTableOptionsDialog(std::uint32_t tableId);

// The anti-bot code question, run modally over the table.
class IAntiBotCodeDialog {
public:
    virtual ~IAntiBotCodeDialog() = default;
    // Runs the question; 5 means the player wants no more questions.
    virtual int run() = 0;
    static IAntiBotCodeDialog* create(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                                      std::uint32_t tableId, std::uint32_t attempt);
};

}  // namespace forms
}  // namespace Poker
