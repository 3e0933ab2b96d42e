// The factories of the panels and dialogs whose forms the program does not
// have yet. Each answers null: the window then opens nothing (the side
// panels say so once in the log) or keeps its plain fallback (the dialogs).
// A form that comes replaces its factory here.

#include "forms/table/ITableDialogCommon.h"
#include "forms/table/TablePanelInterfaces.h"

namespace Poker {
namespace forms {

gui::IPokerPanel* ITableChatPanel::create(const CSidePanelHost&, const CChatPanelSources&) { return nullptr; }

gui::IPokerPanel* ITableChatSelectorPanel::create(const CSidePanelHost&, const CChatPanelSources&) {
    return nullptr;
}

gui::IPokerPanel* ITableMenuPanel::create(const CSidePanelHost&, const tvl::base::CStringUtf8&) { return nullptr; }

gui::IPokerPanel* ITablePlayerMenuPanel::create(const CSidePanelHost&, gui::CResLoader&,
                                                const Poker::CTableInfoPermanent&, std::uint32_t, bool,
                                                const std::function<void(std::uint64_t)>&,
                                                const tvl::base::CStringUtf8&) {
    return nullptr;
}

gui::IPokerPanel* ISpecialChatFeaturesPanel::create(const CSidePanelHost&) { return nullptr; }

gui::IPokerPanel* IPlayerAccountNavControllerPanel::create(const CSidePanelHost&) { return nullptr; }

gui::IPokerPanel* IWalletPanel::create(const CSidePanelHost&, const tvl::base::CStringUtf8&) { return nullptr; }

gui::IPokerPanel* ITableCombinationsHelpPanel::create(const CSidePanelHost&) { return nullptr; }

ITableChatViewProvider* ITableChatViewProvider::create(ITableDialogCommon&) { return nullptr; }


gui::IPokerDialog* createSeatReturnCashDialog(const CSidePanelHost&, std::uint32_t) { return nullptr; }

gui::IPokerDialog* createTableGameSelectorDialog(cc::CNotificationPump*, std::uint32_t, std::uint32_t, std::uint32_t) {
    return nullptr;
}

gui::IPokerDialog* showTableOptionsDialog(std::uint32_t) { return nullptr; }

IAntiBotCodeDialog* IAntiBotCodeDialog::create(cdm::CClientDataModel*, cc::CNotificationPump*, std::uint32_t,
                                               std::uint32_t) {
    return nullptr;
}

}  // namespace forms
}  // namespace Poker
