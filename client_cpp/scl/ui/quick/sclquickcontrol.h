#pragma once

// The common base of every control of the QML back end: the control
// interface over a Qt Quick window, owning the QtQuickControl that makes and
// refreshes the control's item.

#include "scl/ui/icontrol.h"
#include "scl/ui/quick/sclquickwindow.h"

namespace Poker {
namespace scl {

class QtQuickControl;

class CQuickControl : public CControlImpl<CQuickWindow> {
public:
    CQuickControl();
    CQuickControl(QObject* object, bool owns);
    ~CQuickControl() override;

    tvl::base::CStringUtf8 getToolTip() const override;
    // A non-empty tip is wrapped in the tool-tip text colour; outside text
    // (nicks, table names) is escaped unless the window shows its own rich text.
    void setToolTip(const tvl::base::CStringUtf8& text) override;
    void postCreateControlAndRestoreParams(QObject* object, int ctrlId, TSavedParams& params) override;
    void destroy() override;
    void invalidate() override;
    void setWindowPosition(const CPosition& frame) override;

    QtQuickControl* quickControl() const { return m_quickControl; }

    QtQuickControl* m_quickControl = nullptr;

protected:
    // The text offsets as the item's four padding properties.
    static void setItemPadding(QObject* item, const CTextOffsets& offsets);
    // Steps 3 to 5 of creating a control: the new object replaces the old
    // one, makes its item under the parent's object and the item becomes the
    // window; without an item the object is dropped. True when the window exists.
    bool createQuickItem(QtQuickControl* fresh, IWindow* parent, int ctrlId, TSavedParams& params);
    // Forgets the item without deleting it, then the object (for detach).
    void releaseQuickControl();
};

}  // namespace scl
}  // namespace Poker
