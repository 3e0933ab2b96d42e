#pragma once

// The QML form: a QQuickWindow when top-level, a QtCustomQuickItem when shown
// as a panel inside another form, wrapped in a Flickable scroll view while it
// does not fit its parent.

#include <QtCore/QPointer>
#include <QtQuick/QQuickItem>

#include "scl/ui/iform.h"
#include "scl/ui/quick/sclquickwindow.h"

namespace Poker {
namespace scl {

class CQuickForm : public CFormImpl<CQuickWindow> {
public:
    // The scroll-bar policies written into the scroll view's document.
    static const char* const kPolicyOn;
    static const char* const kPolicyOff;

    CQuickForm();
    ~CQuickForm() override;

    QObject* createUnderlyingObject(IWindow* owner) override;
    QObject* createEventWatcher() override;
    void checkForScrollable(bool showScrollBars) override;
    QObject* getContentObject() const override;
    CPosition getFrameGeometry() const override;
    void updateScrollBars() override {}
    void setMenuBar(IMenu*) override {}
    void removeMenuBar() override {}
    int getExtraHeight() override { return 0; }
    void formClosing(int result) override;
    IWindow* getParent(bool includeOwner) const override;
    void setWindowPosition(const CPosition& frame) override;
    void applyTextStyle() override;
    void invalidate() override;

    // Opens the menu of the focused text control of this form.
    bool showContextMenu(const CPoint& globalPos, const CPoint& localPos, bool checkPoint);
    QQuickItem* scrollView() const { return m_scrollView.data(); }

private:
    void unwrap(bool keepPlace);

    QPointer<QQuickItem> m_scrollView;
};

// The item of a panel form: reports hover and geometry changes to the form.
class QtCustomQuickItem : public QQuickItem {
    Q_OBJECT
public:
    QtCustomQuickItem(IForm* form, QQuickItem* parentItem);

protected:
    void hoverEnterEvent(QHoverEvent* event) override;
    void hoverLeaveEvent(QHoverEvent* event) override;
    void geometryChanged(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    bool reporting() const;

    IForm* m_form;
};

}  // namespace scl
}  // namespace Poker
