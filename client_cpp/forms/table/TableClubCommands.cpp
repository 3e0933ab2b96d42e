// What the owner of a club table changes from the table window: the buy-in
// confirmation, the club option and the disbanding of the table.
//
// A change goes to the server and comes back as a table update. Until it
// does, the store still holds the old record: a second toggle made in the
// meantime starts from what this window sent, so that it sends the new value
// and not the stale one again.

#include "cdm/ClientDataModel.h"
#include "common/records/ClubInfo.h"
#include "forms/table/ITableDialogCommon.h"
#include "gui/ui/dialogs/ipokerdialog.h"
#include "scl/ui/imenu.h"
#include "utils/PokerFormatter.h"

using tvl::base::CStringUtf8;

namespace Poker {
namespace forms {

namespace {

const char kCaption[] = "tarvoline";

bool hasOption(const Poker::CTableInfo& table) {
    return (table.tableFlags & ITableDialogCommon::kTableFlagClubOption) != 0;
}

}  // namespace

Poker::CTableInfo ITableDialogCommon::clubTableRecord() {
    cdm::CClientDataModel* model = dataModel();
    if (model == nullptr) {
        Poker::CTableInfo none;
        none.tableId = tableId() + 1;
        return none;
    }
    Poker::CTableInfo table = model->tables().getTableInfo(tableId());
    if (table.tableId != tableId()) return table;
    // A sent change counts while the store still shows what it showed then;
    // once the store moved (the server's update, or another change), the
    // store is right again.
    if (m_sentOwnerConfirm.sent) {
        if (table.needClubOwnerConfirm == m_sentOwnerConfirm.storeValue)
            table.needClubOwnerConfirm = m_sentOwnerConfirm.value;
        else
            m_sentOwnerConfirm.sent = false;
    }
    if (m_sentClubOption.sent) {
        if (hasOption(table) == m_sentClubOption.storeValue) {
            if (m_sentClubOption.value)
                table.tableFlags |= kTableFlagClubOption;
            else
                table.tableFlags &= ~kTableFlagClubOption;
        } else {
            m_sentClubOption.sent = false;
        }
    }
    return table;
}

void ITableDialogCommon::sendClubTableUpdate(Poker::CTableInfo table) {
    cdm::CClientDataModel* model = dataModel();
    if (model == nullptr) return;
    const Poker::CTableInfo stored = model->tables().getTableInfo(tableId());
    m_sentOwnerConfirm = {true, stored.needClubOwnerConfirm, table.needClubOwnerConfirm};
    m_sentClubOption = {true, hasOption(stored), hasOption(table)};
    model->requestUpdateTableForClub(table, requester());
}

void ITableDialogCommon::buyInConfirmationMenuItemClicked() {
    Poker::CTableInfo table = clubTableRecord();
    if (table.tableId != tableId()) return;
    table.needClubOwnerConfirm = !table.needClubOwnerConfirm;
    sendClubTableUpdate(table);
}

void ITableDialogCommon::clubTableOptionMenuItemClicked() {
    Poker::CTableInfo table = clubTableRecord();
    scl::IMenuItem* item = m_playerContextMenu ? m_playerContextMenu->itemByCommandId(kCmdClubTableOption) : nullptr;
    if (item == nullptr || table.tableId != tableId()) return;
    item->setChecked(!item->isChecked());
    if (item->isChecked())
        table.tableFlags |= kTableFlagClubOption;
    else
        table.tableFlags &= ~kTableFlagClubOption;
    sendClubTableUpdate(table);
}

void ITableDialogCommon::disbandTableMenuItemClicked() {
    cdm::CClientDataModel* model = dataModel();
    if (model == nullptr) return;
    const Poker::CTableInfoPermanent& record = commonTableRecord();
    const Poker::CClubInfo club = model->clubs().getClubInfo(record.club);
    const CStringUtf8 text = tvl::base::formatArg(commonText("confirmation-message.clubs.disband-table"), club.name,
                                                  PokerFormatter::formatTableName(record, false));
    const CStepGuard guard = stepGuard();
    const std::uint32_t clubId = record.club;
    const std::uint32_t table = record.tableId;
    const std::uint32_t templateId = record.templateTableId;
    askTableQuestion(text, kCaption, CStringUtf8(), CStringUtf8(), [this, guard, clubId, table, templateId](int answer) {
        if (!isAccepted(answer) || !guard.alive()) return;
        cdm::CClientDataModel* m = dataModel();
        if (m == nullptr) return;
        if (templateId == 0) {
            m->requestDestroyTableForClub(clubId, table, requester());
            return;
        }
        askTableQuestion(commonText("confirmation-message.clubs.disband-table-template"), kCaption,
                         commonText("confirmation-message.clubs.disband-table-template.current"),
                         commonText("confirmation-message.clubs.disband-table-template.template"),
                         [this, guard, clubId, table, templateId](int second) {
                             if (!guard.alive()) return;
                             cdm::CClientDataModel* mm = dataModel();
                             if (mm == nullptr) return;
                             // Only a pressed button decides: a box closed
                             // without an answer deletes nothing.
                             if (isAccepted(second))
                                 mm->requestDestroyTableForClub(clubId, table, requester());
                             else if (second == 6)
                                 mm->requestDeleteTable(templateId, requester());
                         });
    });
}

}  // namespace forms
}  // namespace Poker
