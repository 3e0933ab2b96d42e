#pragma once

// The common table window: the table window base of one back end (widgets
// or Qt Quick) joined to the logic that every poker and rummy window shares.
// The two instantiations are the same code over different bases; the poker
// and rummy windows derive from them (the widget one through
// CWidgetTableDialogCommon). The template holds no data of its own.
// GUI thread only.

#include "forms/table/ITableDialogCommon.h"
#include "forms/table/TableCommonLoader.h"
#include "gui/table/TableDialogBaseImpl.h"
#include "gui/table/TableForegroundQueue.h"

namespace Poker {
namespace forms {

template <class B>
class CTableDialogCommonImpl : public B, public ITableDialogCommon {
public:
    // The arguments of the table window base, passed on unchanged; the table
    // description goes to the common part as well. Every control of the
    // common part is made here, for this window's back end, without a
    // native window: the skin load binds them later.
    CTableDialogCommonImpl(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                           const Poker::CTableInfoPermanent& table, gui::CPokerDialogsHolder* owner)
        : B(dataModel, pump, table, owner), ITableDialogCommon(table) {
        makeTableCommonControls(*this, *this, *this, static_cast<gui::ITableDialogBase*>(this));
    }

    // The native window goes, and the window leaves the foreground queue,
    // before the common part releases any control.
    ~CTableDialogCommonImpl() override {
        if (this->isWindow()) CTableDialogCommonImpl::destroy();
    }

    CTableDialogCommonImpl(const CTableDialogCommonImpl&) = delete;
    CTableDialogCommonImpl& operator=(const CTableDialogCommonImpl&) = delete;

    void destroy() override {
        gui::CTableForegroundQueue::removeForm(static_cast<scl::IForm*>(this));
        B::destroy();
    }
};

}  // namespace forms
}  // namespace Poker
